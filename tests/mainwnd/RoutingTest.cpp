// The main window's input: commands told apart by their sender, menus that a
// click closes, keys, timers, presses in the client area, page switching.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BtnMenu.h"
#include "HelpCountingApp.h"
#include "AppGlobals.h"
#include "PagesFixture.h"
#include "SkinGlobals.h"
#include "WinApp.h"
#include "settings/GamingMouse.h"

#include <windowsx.h>

namespace maintest {
namespace {

using Dlg = CTestDlg;
constexpr int kButtonPage = CZucfgDlg::PAGE_BUTTONS;
constexpr int kSensitivity = CZucfgDlg::PAGE_SENSITIVITY;
constexpr int kLight = CZucfgDlg::PAGE_LIGHT;

// Reads the file into a struct of its own, so a test sees what reached the disk and not the
// dialog's working copy. InitSetting comes first, so LoadSetting never starts on indeterminate
// memory.
MouseSetting Saved(const std::wstring& path) {
    MouseSetting s;
    InitSetting(s);
    LoadSetting(s, path);
    return s;
}

// ---- Each control's command runs its own action ----

struct RouteCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores, as gtest demands.
    const char* name;
    // A function and not a reference, because the table is built before any dialog exists; the
    // test calls it once the fixture's dialog is there.
    CWnd& (*control)(Dlg&);
    UINT code;                     // BN_CLICKED, or BN_DOUBLECLICKED for a click then a double click
    // Runs before the click, check after it. Both are plain function pointers, so the lambdas in
    // the table can capture nothing, and whatever passes from one to the other has to live in the
    // dialog or the fixture.
    void (*prepare)(PagesTest&, Dlg&);
    void (*check)(PagesTest&, Dlg&);
};

// The lambdas in the table are not members of the fixture, so the using declarations make public
// what they need to call.
class RoutingTest : public PagesTest, public ::testing::WithParamInterface<RouteCase> {
public:
    // Helpers the cases reach through the fixture.
    using PagesTest::Click;
    using PagesTest::Cur;
    using PagesTest::folder;
    using PagesTest::Result;
    using PagesTest::Service;
    using PagesTest::ShowPage;
    using PagesTest::SetLighting;
};

// Fills the prepare slot of rows that start from the freshly opened dialog, so the test can call
// the pointer without a null check.
void NoPrep(PagesTest&, Dlg&) {}

// The cast holds because RoutingTest is the one fixture that runs the table; calling a row's
// functions with a different PagesTest would be undefined behaviour.
RoutingTest& T(PagesTest& t) { return static_cast<RoutingTest&>(t); }

// Mouse_Speed 9 in the working copy only; the file keeps the default.
void EditPointer(PagesTest& t, Dlg&) {
    // Service() is called before the click whose messages ExpectSaved counts afterwards.
    T(t).Service();
    // The value has to differ from kProfileDefaults.Mouse_Speed, otherwise ExpectSaved could not
    // tell a saved edit from a discarded one.
    T(t).Cur().Mouse_Speed = 9;
}

// Checks both effects of applying, and relies on EditPointer having run. Saved means 9 in the file
// and exactly one WM_APPLY_SETTINGS; discarded means the default speed in the file and no message.
// A second message for the same click fails too.
void ExpectSaved(PagesTest& t, bool saved) {
    EXPECT_EQ(saved ? 9 : kProfileDefaults.Mouse_Speed, Saved(T(t).folder->SettingsPath()).Profile[0].Mouse_Speed);
    EXPECT_EQ(saved ? 1 : 0, T(t).Service().Count(WM_APPLY_SETTINGS));
}

// Each row becomes a test with a fixture of its own, so no row sees the state another one left.
// Several rows click a control whose page is not the one shown: the command is told apart by its
// sender, whatever page is up.
const RouteCase kRoutes[] = {
    {"PageSensitivity", [](Dlg& d) -> CWnd& { return d.m_btnPage[1]; }, BN_CLICKED, NoPrep,
     [](PagesTest&, Dlg& d) {
         // The index of a tab in m_btnPage goes with its page: 0 is buttons, 1 sensitivity, 2
         // lighting. A switch has to move the check mark as well as the controls.
         EXPECT_EQ(kSensitivity, d.m_nPage);
         EXPECT_TRUE(d.m_btnPage[1].IsChecked());
         EXPECT_FALSE(d.m_btnPage[0].IsChecked());
         EXPECT_TRUE(Visible(d.m_sliderDpi));
     }},
    {"PageLight", [](Dlg& d) -> CWnd& { return d.m_btnPage[2]; }, BN_CLICKED, NoPrep,
     [](PagesTest&, Dlg& d) {
         EXPECT_EQ(kLight, d.m_nPage);
         EXPECT_TRUE(Visible(d.m_btnResetProfile));
         EXPECT_FALSE(Visible(d.m_sliderDpi));
     }},
    {"PageButtons", [](Dlg& d) -> CWnd& { return d.m_btnPage[0]; }, BN_CLICKED,
     [](PagesTest& t, Dlg&) { T(t).ShowPage(kLight); },
     [](PagesTest&, Dlg& d) {
         // The dialog opens on the button page, so the row goes to the lighting page first;
         // without that, these checks would hold even if the click did nothing.
         EXPECT_EQ(kButtonPage, d.m_nPage);
         EXPECT_TRUE(Visible(d.m_btnFunction[0]));
         EXPECT_FALSE(Visible(d.m_btnResetProfile));
     }},
    {"OptionsChangeLanguage", [](Dlg& d) -> CWnd& { return d.m_btnOptions; }, BN_CLICKED,
     [](PagesTest&, Dlg& d) {
         // Sets the answer the test dialog gives in place of the real preference dialog: accepted,
         // with language 0. The dialog starts with language 1, so the change can be seen.
         d.preferenceResult = IDOK;
         d.preferenceLanId = 0;
     },
     [](PagesTest&, Dlg& d) {
         EXPECT_EQ(1, d.preferenceCalls);
         EXPECT_EQ(0, d.m_Setting.lan_id);
         // The language id alone is not enough: the skin file has to be switched too, and the
         // button texts read again from it, which the next check shows on the OK button.
         EXPECT_EQ(std::wstring(g_szAppDir) + L"Lan\\skin_Sp.ini", g_skinIni.GetPath());
         EXPECT_EQ(CString(kSpanishOk), d.m_btnOK.GetText());
     }},
    {"OptionsCancelled", [](Dlg& d) -> CWnd& { return d.m_btnOptions; }, BN_CLICKED, NoPrep,
     [](PagesTest&, Dlg& d) {
         // The counter proves that the click arrived; the other three checks expect what was there
         // before and would pass without any click.
         EXPECT_EQ(1, d.preferenceCalls);
         EXPECT_EQ(1, d.m_Setting.lan_id);
         EXPECT_EQ(std::wstring(g_szAppDir) + L"Lan\\skin_En.ini", g_skinIni.GetPath());
         EXPECT_EQ(CString(kEnglishOk), d.m_btnOK.GetText());
     }},
    {"CloseDiscards", [](Dlg& d) -> CWnd& { return d.m_btnClose; }, BN_CLICKED, EditPointer,
     [](PagesTest& t, Dlg&) {
         // Result() gives -1 as long as the dialog runs, and its end code after that. Here the
         // edit made by EditPointer has to be lost on the way out.
         EXPECT_EQ(IDCANCEL, T(t).Result());
         ExpectSaved(t, false);
     }},
    {"OkAppliesAndEnds", [](Dlg& d) -> CWnd& { return d.m_btnOK; }, BN_CLICKED, EditPointer,
     [](PagesTest& t, Dlg&) {
         EXPECT_EQ(IDOK, T(t).Result());
         ExpectSaved(t, true);
     }},
    {"Minimise", [](Dlg& d) -> CWnd& { return d.m_btnMinimize; }, BN_CLICKED, NoPrep,
     [](PagesTest& t, Dlg& d) {
         // Minimising must leave the dialog running, hence the -1 next to the iconic state.
         EXPECT_TRUE(d.IsIconic());
         EXPECT_EQ(-1, T(t).Result());
     }},
    {"CancelDiscards", [](Dlg& d) -> CWnd& { return d.m_btnCancel; }, BN_CLICKED, EditPointer,
     [](PagesTest& t, Dlg&) {
         EXPECT_EQ(IDCANCEL, T(t).Result());
         ExpectSaved(t, false);
     }},
    {"ApplyKeepsRunningAndRefreshes", [](Dlg& d) -> CWnd& { return d.m_btnApply; }, BN_CLICKED,
     [](PagesTest& t, Dlg& d) {
         EditPointer(t, d);
         // Empties the name of the second profile behind the dialog's back. The button can show
         // the fallback text only if Apply refreshes the controls: index 1 gives "Profile 2".
         d.m_Setting.Profile[1].Profil_Name[0] = 0;
     },
     [](PagesTest& t, Dlg& d) {
         EXPECT_EQ(-1, T(t).Result());
         ExpectSaved(t, true);
         EXPECT_EQ(CString(L"Profile 2"), d.m_btnProfileName[1].GetText());
     }},
    {"ResetConfirmed", [](Dlg& d) -> CWnd& { return d.m_btnResetProfile; }, BN_CLICKED, EditPointer,
     [](PagesTest& t, Dlg& d) {
         // Comparing the whole list also fails when the question is asked twice. The row leaves
         // warningResult alone, so it rests on the test dialog's initial answer being the one that
         // confirms.
         EXPECT_EQ(std::vector<int>{19}, d.warnings);
         EXPECT_EQ(kProfileDefaults.Mouse_Speed, T(t).Cur().Mouse_Speed);
         EXPECT_EQ(1, T(t).Service().Count(WM_RESET_PROFILE));
     }},
    {"ResetRefused", [](Dlg& d) -> CWnd& { return d.m_btnResetProfile; }, BN_CLICKED,
     [](PagesTest& t, Dlg& d) {
         EditPointer(t, d);
         // With the question refused, the edited speed of 9 has to survive in the working copy and
         // the service must hear nothing.
         d.warningResult = IDCANCEL;
     },
     [](PagesTest& t, Dlg& d) {
         EXPECT_EQ(std::vector<int>{19}, d.warnings);
         EXPECT_EQ(9, T(t).Cur().Mouse_Speed);
         EXPECT_EQ(0, T(t).Service().Count(WM_RESET_PROFILE));
     }},
    {"EnhanceOn", [](Dlg& d) -> CWnd& { return d.m_btnEnhanceOn; }, BN_CLICKED,
     [](PagesTest& t, Dlg&) { T(t).ShowPage(kSensitivity); },
     [](PagesTest& t, Dlg& d) {
         // On and Off are two buttons of which one is shown at a time, so the click has to change
         // the value and swap them. The sensitivity page must be up, since both are hidden on the
         // others.
         EXPECT_EQ(1, T(t).Cur().mouse_enhance);
         EXPECT_FALSE(Visible(d.m_btnEnhanceOn));
         EXPECT_TRUE(Visible(d.m_btnEnhanceOff));
     }},
    {"EnhanceOff", [](Dlg& d) -> CWnd& { return d.m_btnEnhanceOff; }, BN_CLICKED,
     [](PagesTest& t, Dlg& d) {
         T(t).ShowPage(kSensitivity);
         // Turns the option on by its own button first, so the Off click has a 1 to bring back to
         // 0.
         T(t).Click(d.m_btnEnhanceOn);
     },
     [](PagesTest& t, Dlg& d) {
         EXPECT_EQ(0, T(t).Cur().mouse_enhance);
         EXPECT_TRUE(Visible(d.m_btnEnhanceOn));
         EXPECT_FALSE(Visible(d.m_btnEnhanceOff));
     }},
    {"PageScrollOn", [](Dlg& d) -> CWnd& { return d.m_btnPageScrollOn; }, BN_CLICKED,
     [](PagesTest& t, Dlg&) { T(t).ShowPage(kSensitivity); },
     [](PagesTest& t, Dlg& d) {
         EXPECT_EQ(1, T(t).Cur().scroll_page);
         // While whole pages are scrolled the slider is disabled but stays on the page; the Off
         // row checks that it comes back to life.
         EXPECT_FALSE(d.m_sliderScroll.IsWindowEnabled());
         EXPECT_FALSE(Visible(d.m_btnPageScrollOn));
         EXPECT_TRUE(Visible(d.m_btnPageScrollOff));
     }},
    {"PageScrollOff", [](Dlg& d) -> CWnd& { return d.m_btnPageScrollOff; }, BN_CLICKED,
     [](PagesTest& t, Dlg& d) {
         T(t).ShowPage(kSensitivity);
         T(t).Click(d.m_btnPageScrollOn);
     },
     [](PagesTest& t, Dlg& d) {
         EXPECT_EQ(0, T(t).Cur().scroll_page);
         EXPECT_TRUE(d.m_sliderScroll.IsWindowEnabled());
         EXPECT_TRUE(Visible(d.m_btnPageScrollOn));
         EXPECT_FALSE(Visible(d.m_btnPageScrollOff));
     }},
    {"CycleOn", [](Dlg& d) -> CWnd& { return d.m_btnCycleOn; }, BN_CLICKED,
     [](PagesTest& t, Dlg&) {
         T(t).ShowPage(kLight);
         // Only the last argument differs from the CycleOff row: 0 starts with cycling off, 1 with
         // cycling on.
         T(t).SetLighting(0, 1, 0);
     },
     [](PagesTest& t, Dlg& d) {
         EXPECT_EQ(1, T(t).Cur().Cycle_enable);
         EXPECT_FALSE(Visible(d.m_btnCycleOn));
         EXPECT_TRUE(Visible(d.m_btnCycleOff));
         // The colour edits give way while the colours cycle, and return in the CycleOff row.
         EXPECT_FALSE(Visible(d.m_editRed));
     }},
    {"CycleOff", [](Dlg& d) -> CWnd& { return d.m_btnCycleOff; }, BN_CLICKED,
     [](PagesTest& t, Dlg&) {
         T(t).ShowPage(kLight);
         T(t).SetLighting(0, 1, 1);
     },
     [](PagesTest& t, Dlg& d) {
         EXPECT_EQ(0, T(t).Cur().Cycle_enable);
         EXPECT_TRUE(Visible(d.m_btnCycleOn));
         EXPECT_FALSE(Visible(d.m_btnCycleOff));
         EXPECT_TRUE(Visible(d.m_editRed));
     }},
    {"LightTypeMenu", [](Dlg& d) -> CWnd& { return d.m_btnLightType; }, BN_CLICKED, NoPrep,
     [](PagesTest&, Dlg&) {
         // A failed ASSERT leaves this lambda at once, which keeps the lines below from going
         // through a null menu pointer.
         ASSERT_NE(nullptr, g_pBtnMenu);
         ASSERT_EQ(7, g_pBtnMenu->GetItemCount());
         // The menu values count up from 0x40 with the light type, so choosing 0x42 sets type 2,
         // as MenuChoiceClosesTheMenuFirst shows.
         EXPECT_EQ(0x40, g_pBtnMenu->GetItem(0).nValue);
     }},
    {"Swatch", [](Dlg& d) -> CWnd& { return d.m_swatch[5]; }, BN_CLICKED,
     [](PagesTest& t, Dlg& d) {
         T(t).ShowPage(kLight);
         // Marks another swatch beforehand, so the check can see the mark leave swatch 2 as well
         // as reach swatch 5.
         T(t).Click(d.m_swatch[2]);
     },
     [](PagesTest& t, Dlg& d) {
         for (int i = 0; i < kPaletteSize; ++i) EXPECT_EQ(i == 5, d.m_swatch[i].IsChecked() != FALSE) << i;
         // A swatch sets every entry of light_Color, not just the first one.
         for (uint32_t c : T(t).Cur().light_Color) EXPECT_EQ(k_Palette[5], c);
     }},
    {"ProfileSelect", [](Dlg& d) -> CWnd& { return d.m_btnProfilePic[2]; }, BN_CLICKED,
     [](PagesTest&, Dlg& d) { d.m_Setting.Profile[2].Mouse_Speed = 8; },
     [](PagesTest&, Dlg& d) {
         // Profile 2 was given speed 8 before the click, so the pointer slider at 8 shows that the
         // controls were loaded from the newly selected profile. A single click must not open the
         // file browser.
         EXPECT_EQ(2, d.m_Setting.Current);
         EXPECT_TRUE(d.m_btnProfilePic[2].IsChecked());
         EXPECT_FALSE(d.m_btnProfilePic[0].IsChecked());
         EXPECT_EQ(8, d.m_sliderPointer.GetPos());
         EXPECT_EQ(0, d.browseCalls);
     }},
    {"ProfilePicture", [](Dlg& d) -> CWnd& { return d.m_btnProfilePic[0]; }, BN_DOUBLECLICKED,
     [](PagesTest& t, Dlg& d) { d.browseResult = T(t).folder->UserPicture(L"mine.jpg", RGB(1, 2, 3)).c_str(); },
     [](PagesTest&, Dlg& d) {
         // The click that precedes the double click must not browse as well, so the count is
         // exactly one.
         EXPECT_EQ(1, d.browseCalls);
         EXPECT_EQ(d.browseResult, CString(d.m_Setting.Profile[0].SYNCFilesPath));
     }},
    {"ProfilePictureOfAnother", [](Dlg& d) -> CWnd& { return d.m_btnProfilePic[3]; }, BN_DOUBLECLICKED,
     [](PagesTest& t, Dlg& d) { d.browseResult = T(t).folder->UserPicture(L"mine.jpg", RGB(1, 2, 3)).c_str(); },
     [](PagesTest&, Dlg& d) {
         // The first click of the pair selects profile 3 and the double click then browses for the
         // current profile. So the path lands in profile 3, and that of profile 0 stays empty.
         EXPECT_EQ(3, d.m_Setting.Current);
         EXPECT_EQ(1, d.browseCalls);
         EXPECT_EQ(d.browseResult, CString(d.m_Setting.Profile[3].SYNCFilesPath));
         EXPECT_EQ(0, d.m_Setting.Profile[0].SYNCFilesPath[0]);
     }},
    {"ProfilePictureCancelled", [](Dlg& d) -> CWnd& { return d.m_btnProfilePic[0]; }, BN_DOUBLECLICKED,
     [](PagesTest&, Dlg& d) { wcscpy_s(d.m_Setting.Profile[0].SYNCFilesPath, L"C:\\kept.jpg"); },
     [](PagesTest&, Dlg& d) {
         // Nothing sets browseResult here, so the browser hands back no file, and the path stored
         // before must stay as it was.
         EXPECT_EQ(1, d.browseCalls);
         EXPECT_EQ(CString(L"C:\\kept.jpg"), CString(d.m_Setting.Profile[0].SYNCFilesPath));
     }},
    {"FunctionCell", [](Dlg& d) -> CWnd& { return d.m_btnFunction[3]; }, BN_CLICKED, NoPrep,
     [](PagesTest&, Dlg& d) {
         // The dialog remembers which cell opened the menu, since the choice comes later and has
         // to be assigned to that row; -1 stands for none.
         EXPECT_EQ(3, d.m_nAssignButton);
         ASSERT_NE(nullptr, g_pBtnMenu);
         ASSERT_EQ(11, g_pBtnMenu->GetItemCount());
         // The eleven entries carry consecutive values, 0xA0 to 0xAA, in the order they are shown.
         for (int i = 0; i < 11; ++i) EXPECT_EQ(0xA0 + i, g_pBtnMenu->GetItem(i).nValue);
         // Pairs of menu entry and expected length of its submenu: entry 7 opens 11 items, entry 8
         // opens 8 and entry 9 opens 7.
         const std::pair<int, size_t> subs[] = {{7, 11}, {8, 8}, {9, 7}};
         for (auto [item, count] : subs) {
             const BmpMenuList* list = g_pBtnMenu->GetItem(item).pSubItems;
             ASSERT_NE(nullptr, list) << item;
             EXPECT_EQ(count, list->size()) << item;
         }
         EXPECT_EQ(0xC7, g_pBtnMenu->GetItem(8).pSubItems->back()->nValue);
         // It opens beside the cell, at its top-right corner.
         const CRect cell = d.m_btnFunction[3].GetWindowRect();
         // Both rectangles are in screen coordinates, so the edges can be compared directly.
         const CRect menu = g_pBtnMenu->GetWindowRect();
         EXPECT_EQ(cell.right, menu.left);
         EXPECT_EQ(cell.top, menu.top);
     }},
    {"DpiValueButton", [](Dlg& d) -> CWnd& { return d.m_btnDpiValue[4]; }, BN_CLICKED, NoPrep,
     [](PagesTest&, Dlg&) {
         ASSERT_NE(nullptr, g_pBtnMenu);
         EXPECT_EQ(10, g_pBtnMenu->GetItemCount());
     }},
    {"NameDoubleClickRenames", [](Dlg& d) -> CWnd& { return d.m_btnProfileName[0]; }, BN_DOUBLECLICKED, NoPrep,
     [](PagesTest&, Dlg& d) {
         // The edit takes the place of the name button, so one has to appear as the other goes.
         EXPECT_TRUE(d.m_bRenaming);
         EXPECT_TRUE(Visible(d.m_editRename));
         EXPECT_FALSE(Visible(d.m_btnProfileName[0]));
     }},
    {"NameClickDoesNothing", [](Dlg& d) -> CWnd& { return d.m_btnProfileName[0]; }, BN_CLICKED, NoPrep,
     [](PagesTest&, Dlg& d) { EXPECT_FALSE(d.m_bRenaming); }},
    {"NameOfAnotherDoesNothing", [](Dlg& d) -> CWnd& { return d.m_btnProfileName[2]; }, BN_DOUBLECLICKED, NoPrep,
     [](PagesTest&, Dlg& d) {
         // Only the current profile's name can be renamed. Unlike a click on a picture, one on the
         // name does not select the profile either, so Current stays 0.
         EXPECT_FALSE(d.m_bRenaming);
         EXPECT_EQ(0, d.m_Setting.Current);
     }},
};

TEST_P(RoutingTest, SenderRunsItsAction) {
    const RouteCase& c = GetParam();
    // Prepare runs before the control is looked up and clicked, so a row can switch pages or store
    // answers for the dialogs the click will open.
    c.prepare(*this, *dlg);
    CWnd& control = c.control(*dlg);
    // The sender is recognised by its window handle, so a control without a window could not be
    // told apart.
    ASSERT_NE(nullptr, control.m_hWnd);
    // DoubleClick sends the plain click first, as Windows does, so such a row also goes through
    // the control's single click action.
    if (c.code == BN_DOUBLECLICKED)
        DoubleClick(control);
    else
        Click(control);
    c.check(*this, *dlg);
}

// Uses the row's name in place of its index, so a failure reads as SenderRunsItsAction/PageLight
// and a single row can be run by a filter.
INSTANTIATE_TEST_SUITE_P(ByTable, RoutingTest, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<RouteCase>& i) { return std::string(i.param.name); });

// ---- Commands without a sender ----

TEST_F(PagesTest, CommandsWithoutSenderMatchNoControl) {
    // A result of -1 means the dialog must still be running after the command; IDCANCEL means it
    // ended without saving.
    struct Case {
        WPARAM wParam;
        INT_PTR result;
    } const cases[] = {
        {MAKEWPARAM(0, BN_CLICKED), -1},   // id 0 is every control's id, yet none sent it
        {ID_SERVICE_EXIT, IDCANCEL},       // the service ends the program
        {MAKEWPARAM(IDCANCEL, 0), IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wParam);
        // Two of the three commands end the dialog, so each case gets a new one. The first Close
        // ends the dialog that the fixture had opened.
        Close();
        ASSERT_TRUE(Open());
        Cur().Mouse_Speed = 9;
        // An lParam of 0 names no sender. It also equals the handle of any control that has no
        // window yet, so a bare comparison of handles could run that control's action; the checks
        // below look for an opened menu, a chosen cell or a changed page.
        Send(WM_COMMAND, c.wParam, 0);
        EXPECT_EQ(c.result, Result());
        EXPECT_EQ(nullptr, g_pBtnMenu);
        EXPECT_EQ(-1, dlg->m_nAssignButton);
        EXPECT_EQ(kButtonPage, dlg->m_nPage);
        // The working copy holds 9, so the default in the file shows that none of the commands
        // saved, not even those that end the dialog.
        EXPECT_EQ(kProfileDefaults.Mouse_Speed, Saved(folder->SettingsPath()).Profile[0].Mouse_Speed);
        Close();
    }
}

TEST_F(PagesTest, F1ReachesTheApplication) {
    HelpCountingApp app;
    // Constructing the object is what makes it the current application; without that the help call
    // would go elsewhere and the count would stay 0.
    ASSERT_EQ(&app, AfxGetApp());
    // The key goes to a child control and not to the dialog, so it has to be caught before the
    // button handles it. A true result means the key was consumed.
    EXPECT_TRUE(Key(dlg->m_btnOK.m_hWnd, WM_KEYDOWN, VK_F1));
    EXPECT_EQ(1, app.helps);
    EXPECT_EQ(-1, Result());
}

// ---- A click that closed a menu opens none ----

TEST_F(PagesTest, ClickThatClosesAMenuOpensNone) {
    struct Case {
        const char* name;
        CWnd& (*control)(Dlg&);
    } const cases[] = {
        {"FunctionCell", [](Dlg& d) -> CWnd& { return d.m_btnFunction[0]; }},
        {"LightType", [](Dlg& d) -> CWnd& { return d.m_btnLightType; }},
        {"DpiValue", [](Dlg& d) -> CWnd& { return d.m_btnDpiValue[3]; }},
    };
    // Each pass opens the menu, closes it with the same control, opens it again and closes it with
    // another one. It ends without a menu, which the next pass needs for its first click to open
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd& control = c.control(*dlg);
        Click(control);
        ASSERT_NE(nullptr, g_pBtnMenu);
        Click(control);
        EXPECT_EQ(nullptr, g_pBtnMenu);
        // Only the click that closed the menu is swallowed. If that state outlasted it, this click
        // would open nothing.
        Click(control);
        EXPECT_NE(nullptr, g_pBtnMenu);
        Click(dlg->m_btnFunction[1]);  // another opener closes it too, and opens nothing
        EXPECT_EQ(nullptr, g_pBtnMenu);
        // The swallowed click must not make cell 1 the target of a later menu choice either.
        EXPECT_NE(1, dlg->m_nAssignButton);
    }
}

TEST_F(PagesTest, ProfileClickThatClosesAMenuMovesOnlyTheMark) {
    Click(dlg->m_btnLightType);
    ASSERT_NE(nullptr, g_pBtnMenu);
    Click(dlg->m_btnProfilePic[4]);
    EXPECT_EQ(nullptr, g_pBtnMenu);
    // The click was spent on closing the menu, so profile 4 is not selected although its picture
    // was hit.
    EXPECT_EQ(0, dlg->m_Setting.Current);
    Click(dlg->m_btnLightType);
    DoubleClick(dlg->m_btnProfileName[0]);  // its click closed the menu; the double click is a command of its own
    EXPECT_TRUE(dlg->m_bRenaming);
}

TEST_F(PagesTest, MenuChoiceClosesTheMenuFirst) {
    Click(dlg->m_btnLightType);
    ASSERT_NE(nullptr, g_pBtnMenu);
    // The value is resolved to a type by its distance from the first entry: 0x42 less 0x40 gives
    // type 2.
    ChooseMenuValue(0x42);
    EXPECT_EQ(nullptr, g_pBtnMenu);
    EXPECT_EQ(2, Cur().light_type);
}

// ---- Keys ----

TEST_F(PagesTest, EnterIsConsumedEverywhere) {
    // Enter must not act as a click on a default button, whichever window has the focus: the
    // dialog itself, a button, an edit or the list.
    for (HWND target : {dlg->m_hWnd, dlg->m_btnOK.m_hWnd, dlg->m_editRed.m_hWnd, dlg->m_listMacro.m_hWnd}) {
        EXPECT_TRUE(Key(target, WM_KEYDOWN, VK_RETURN));
        // Lets any message the key may have posted be handled first, so an end of the dialog that
        // comes late is still seen.
        guitest::PumpPending();
        EXPECT_EQ(-1, Result());
    }
}

TEST_F(PagesTest, EnterCommitsAndEscCancelsTheRename) {
    // The name is the one expected afterwards: Enter keeps the typed "Work", Esc brings back
    // "Old".
    struct Case {
        WPARAM key;
        const wchar_t* name;
    } const cases[] = {{VK_RETURN, L"Work"}, {VK_ESCAPE, L"Old"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The first pass leaves "Work" in the profile, so the old name is restored and shown again
        // before each rename.
        wcscpy_s(Cur().Profil_Name, L"Old");
        dlg->RefreshAll();
        DoubleClick(dlg->m_btnProfileName[0]);
        ASSERT_TRUE(dlg->m_bRenaming);
        dlg->m_editRename.SetWindowText(L"Work");
        EXPECT_TRUE(Key(dlg->m_editRename.m_hWnd, WM_KEYDOWN, c.key));
        guitest::PumpPending();
        EXPECT_FALSE(dlg->m_bRenaming);
        EXPECT_FALSE(Visible(dlg->m_editRename));
        EXPECT_STREQ(c.name, Cur().Profil_Name);
        // Esc is used up by the rename; only without one does it close the window, as
        // EscOutsideTheRenameEndsTheWindowUnsaved checks.
        EXPECT_EQ(-1, Result());
    }
}

TEST_F(PagesTest, ClicksElsewhereCommitTheRename) {
    // Two ways of clicking elsewhere that reach the dialog by different messages: a command from
    // another control, and a press on the bare client area.
    for (bool press : {false, true}) {
        SCOPED_TRACE(press ? "press" : "command");
        wcscpy_s(Cur().Profil_Name, L"Old");
        dlg->RefreshAll();
        DoubleClick(dlg->m_btnProfileName[0]);
        ASSERT_TRUE(dlg->m_bRenaming);
        dlg->m_editRename.SetWindowText(L"Work");
        // The edit's own notifications keep it open.
        Send(WM_COMMAND, MAKEWPARAM(0, EN_CHANGE), reinterpret_cast<LPARAM>(dlg->m_editRename.m_hWnd));
        ASSERT_TRUE(dlg->m_bRenaming);
        // The point lies below the band that drags the window. The command pass has run by then,
        // so this press happens on the sensitivity page.
        if (press)
            Press(CPoint(1150, 690));
        else
            Click(dlg->m_btnPage[1]);
        EXPECT_FALSE(dlg->m_bRenaming);
        EXPECT_STREQ(L"Work", Cur().Profil_Name);
        EXPECT_TRUE(Visible(dlg->m_btnProfileName[0]));
    }
}

// The painting writes the shown colour into the edits; their change notices
// are no click elsewhere, so the rename stays open.
TEST_F(PagesTest, ReloadDuringARenameShowsTheNewColourInTheEditsAndKeepsTheRename) {
    MouseSetting s = DefaultSettings(1);
    s.Profile[0].light_type = 6;  // the edits shown
    s.Profile[0].Enable_light = 1;
    for (uint32_t& color : s.Profile[0].light_Color) color = RGB(1, 2, 3);
    Reopen(s);
    ShowPage(kLight);
    Paint();
    ASSERT_EQ(L"1", dlg->m_editRed.GetWindowText().str());
    // A copy taken before the rename, because the text typed into the edit must not reach the
    // profile during the reload.
    const CString name = Cur().Profil_Name;
    DoubleClick(dlg->m_btnProfileName[0]);
    ASSERT_TRUE(dlg->m_bRenaming);
    dlg->m_editRename.SetWindowText(L"Typed");

    // Changes the same settings in the file and announces it, so the new colour can reach the
    // edits only through the reload and the painting after it.
    for (uint32_t& color : s.Profile[0].light_Color) color = RGB(40, 50, 60);
    WriteSettings(s);
    Send(WM_RELOAD_SETTINGS);
    Paint();
    EXPECT_EQ(L"40", dlg->m_editRed.GetWindowText().str());
    EXPECT_EQ(L"50", dlg->m_editGreen.GetWindowText().str());
    EXPECT_EQ(L"60", dlg->m_editBlue.GetWindowText().str());
    EXPECT_TRUE(dlg->m_bRenaming);
    EXPECT_TRUE(Visible(dlg->m_editRename));
    EXPECT_EQ(L"Typed", dlg->m_editRename.GetWindowText().str());
    EXPECT_EQ(name, CString(Cur().Profil_Name));
    // and the colour the edits were given is not taken as typed
    Send(WM_TIMER, kColorEditTimer);
    // The timer is delivered by hand. The edits hold 40, 50, 60 because the painting put them
    // there, so the handler must see no change by the user and leave the colours alone.
    EXPECT_EQ(RGB(40, 50, 60), Cur().light_Color[0]);
}

TEST_F(PagesTest, EscOutsideTheRenameEndsTheWindowUnsaved) {
    // The targets are functions because every Open makes new windows with new handles. The unary
    // plus turns each lambda into a plain function pointer, which gives the braced list the single
    // type it needs.
    for (HWND (*target)(Dlg&) : {+[](Dlg& d) { return d.m_hWnd; }, +[](Dlg& d) { return d.m_btnOK.m_hWnd; },
                                  +[](Dlg& d) { return d.m_editRed.m_hWnd; }}) {
        Close();
        ASSERT_TRUE(Open());
        Cur().Mouse_Speed = 9;
        Key(target(*dlg), WM_KEYDOWN, VK_ESCAPE);
        // The end may arrive through later messages, so the test pumps until there is a result or
        // the time is up.
        EXPECT_TRUE(guitest::PumpUntil([&] { return Result() != -1; }, 2000));
        EXPECT_EQ(IDCANCEL, Result());
        EXPECT_EQ(kProfileDefaults.Mouse_Speed, Saved(folder->SettingsPath()).Profile[0].Mouse_Speed);
    }
}

// ---- Timers ----

TEST_F(PagesTest, ColorEditsAreClampedIntoBytes) {
    // Values beyond a byte go to the nearest end, 300 and 999 to 255 and -5 to 0; an empty or
    // non-numeric text counts as 0.
    struct Case {
        const wchar_t *r, *g, *b;
        COLORREF color;
    } const cases[] = {
        {L"300", L"20", L"30", RGB(255, 20, 30)},
        {L"-5", L"20", L"30", RGB(0, 20, 30)},
        {L"", L"7", L"255", RGB(0, 7, 255)},
        {L"12", L"x", L"999", RGB(12, 0, 255)},
    };
    ShowPage(kLight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        // Sets the state that counts as unchanged. A row whose texts were exactly 1, 2, 3 would be
        // ignored by the timer, so every row has to differ from it.
        dlg->SetColorEdits(1, 2, 3);
        dlg->m_editRed.SetWindowText(c.r);
        dlg->m_editGreen.SetWindowText(c.g);
        dlg->m_editBlue.SetWindowText(c.b);
        Send(WM_TIMER, kColorEditTimer);
        // One edited colour is written to all entries of light_Color.
        for (uint32_t color : Cur().light_Color) EXPECT_EQ(c.color, color);
    }
}

TEST_F(PagesTest, KeyUpAnywhereAppliesTheColorEditsOnce) {
    ShowPage(kLight);
    Paint();  // painting writes the shown colour into the edits
    for (uint32_t& color : Cur().light_Color) color = RGB(1, 2, 3);
    // Stored colours and edits agree at the start, so the 300 typed into green is the only change
    // to pick up.
    dlg->SetColorEdits(1, 2, 3);
    dlg->m_editGreen.SetWindowText(L"300");
    Key(dlg->m_btnOK.m_hWnd, WM_KEYUP, 'A');  // the key went to another control
    // The key only starts the timer, so the colours are still the old ones right after it.
    EXPECT_EQ(RGB(1, 2, 3), Cur().light_Color[6]);
    // Here the real timer has to fire, unlike in the tests that send WM_TIMER themselves. Green
    // 300 arrives clamped to 255.
    EXPECT_TRUE(guitest::PumpUntil([&] { return Cur().light_Color[6] == RGB(1, 255, 3); }, 3000));
    EXPECT_FALSE(TimerRuns(dlg->m_hWnd, kColorEditTimer));  // one shot
}

// Typing elsewhere must not pour the shown colour into all seven colours.
TEST_F(PagesTest, UnchangedEditsKeepTheSevenColors) {
    ShowPage(kLight);
    // Seven different values, so that a single colour poured over them would show. The edits are
    // set to RGB(1, 0, 0), which is the value 1 and thus matches the first entry.
    const uint32_t distinct[kColours] = {1, 2, 3, 4, 5, 6, 7};
    std::memcpy(Cur().light_Color, distinct, sizeof distinct);
    dlg->SetColorEdits(1, 0, 0);
    Send(WM_TIMER, kColorEditTimer);
    EXPECT_EQ(0, std::memcmp(distinct, Cur().light_Color, sizeof distinct));
}

TEST_F(PagesTest, RowHoverTimerRunsOnlyOnTheButtonPage) {
    const struct {
        // The button page comes last: the dialog opens on it with the timer running, so this order
        // shows that leaving stops the timer and coming back starts it again.
        int page;
        bool runs;
    } cases[] = {{kSensitivity, false}, {kLight, false}, {kButtonPage, true}};
    for (const auto& c : cases) {
        ShowPage(c.page);
        EXPECT_EQ(c.runs, TimerRuns(dlg->m_hWnd, kRowHoverTimer)) << c.page;
    }
}

TEST_F(PagesTest, RowHoverMarksTheRowUnderTheCursor) {
    dlg->SetForegroundWindow();
    dlg->SetActiveWindow();
    // Stops here if the window could not be made active, so a missing mark below is not put down
    // to the hover code.
    ASSERT_EQ(dlg->m_hWnd, ::GetActiveWindow());
    // Two rows in turn, so the second pass also shows that the mark left row 2.
    for (int row : {2, 4}) {
        SCOPED_TRACE(row);
        const CRect cell = dlg->m_btnMouseTag[row].GetWindowRect();
        ::SetCursorPos(Centre(cell).x, Centre(cell).y);
        // Sent by hand so that the test need not wait for the interval; the handler finds the row
        // from the cursor's real position.
        Send(WM_TIMER, kRowHoverTimer);
        for (int r = 0; r < CZucfgDlg::kRows; ++r) {
            // A row consists of two buttons, and both have to carry the mark together.
            EXPECT_EQ(r == row, dlg->m_btnFunctionTag[r].IsChecked() != FALSE) << r;
            EXPECT_EQ(r == row, dlg->m_btnMouseTag[r].IsChecked() != FALSE) << r;
        }
    }
}

// ---- Presses in the client area ----

TEST_F(PagesTest, TopBandDragsTheWindow) {
    // The band covers x from 0 to 1199 and y from 0 to 126, the same on every page. The cases sit
    // on its edges: y 126 drags and 127 does not, x 1199 drags and 1200 does not.
    const struct {
        int page;
        CPoint point;
        bool drags;
    } cases[] = {
        {kButtonPage, {600, 60}, true},      {kSensitivity, {5, 0}, true}, {kLight, {1199, 126}, true},
        {kButtonPage, {600, 127}, false},    {kLight, {1200, 10}, false},  {kSensitivity, {600, 400}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        ShowPage(c.page);
        // Empties the queue first, so a message found after the press comes from the press.
        guitest::PumpPending();
        Press(c.point);
        MSG m{};
        // The dialog drags by posting itself a press on the caption. Taking the message off the
        // queue also keeps Windows from handling it, which would start its move loop in the middle
        // of the test.
        const bool posted = ::PeekMessageW(&m, dlg->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
        EXPECT_EQ(c.drags, posted);
        if (!posted) continue;
        EXPECT_EQ(static_cast<WPARAM>(HTCAPTION), m.wParam);
        // Messages for the non-client area carry screen coordinates, so the client point has to be
        // converted. The GET_X and GET_Y macros keep the sign, which matters when the window lies
        // left of or above the primary screen.
        CPoint screen = c.point;
        dlg->ClientToScreen(&screen);
        EXPECT_EQ(screen.x, GET_X_LPARAM(m.lParam));
        EXPECT_EQ(screen.y, GET_Y_LPARAM(m.lParam));
    }
}

TEST_F(PagesTest, PressOnADpiSwatchPicksItsColor) {
    ShowPage(kSensitivity);
    // The stored value is a step and not the DPI itself: step 4 appears as 1000 in the caption
    // below.
    Cur().DPI_Value[2] = 4;  // 1000 DPI
    Cur().DPI_Value[5] = 0;  // off
    dlg->pickerResult = TRUE;
    dlg->pickerColor = RGB(9, 8, 7);
    Press(Centre(dlg->m_rcDpiColor[2]));
    // The caption names the DPI of the pressed stage, so it also proves that the right rectangle
    // was hit.
    EXPECT_EQ(std::vector<CString>{CString(L"1000 DPI: ")}, dlg->pickerCaptions);
    EXPECT_EQ(RGB(9, 8, 7), Cur().DPI_Color[2]);
    Press(Centre(dlg->m_rcDpiColor[5]));
    // Stage 5 is off, so its swatch opens no picker and the count stays at 1.
    EXPECT_EQ(1u, dlg->pickerCaptions.size());
    dlg->pickerResult = FALSE;
    Press(Centre(dlg->m_rcDpiColor[3]));
    // The picker did open for stage 3, as the count rises to 2, but it was cancelled and the
    // colour has to stay at its default.
    EXPECT_EQ(2u, dlg->pickerCaptions.size());
    EXPECT_EQ(kProfileDefaults.DPI_Color[3], Cur().DPI_Color[3]);
}

TEST_F(PagesTest, PressOnTheShownStagesValueOpensTheDpiMenu) {
    ShowPage(kSensitivity);
    // Moves the slider to position 4, which makes stage 4 the one shown. Only its value opens the
    // menu; a press on stage 2 before that opens none.
    Send(WM_SLIDER_POS, 4, 10005);
    Press(Centre(dlg->m_rcDpiValue[2]));
    EXPECT_EQ(nullptr, g_pBtnMenu);
    Press(Centre(dlg->m_rcDpiValue[4]));
    EXPECT_EQ(10, MenuItems());
    Press(CPoint(1150, 690));
    EXPECT_EQ(nullptr, g_pBtnMenu);
}

TEST_F(PagesTest, PressesOnOtherPagesDoNotReachThePageRectangles) {
    // Gives the stage a DPI that is not off. Otherwise the picker would stay shut for that reason,
    // and the test would say nothing about the page.
    Cur().DPI_Value[2] = 4;
    Press(Centre(dlg->m_rcDpiColor[2]));  // button page
    ShowPage(kLight);
    Press(Centre(dlg->m_rcDpiColor[2]));
    EXPECT_TRUE(dlg->pickerCaptions.empty());
}

// ---- The picker cursor ----

// The window hears a move onto the wheel, but not the one that leaves it for
// a control: what the pointer is over decides the cursor.
TEST_F(PagesTest, PickerCursorShowsOnlyOverTheWheelOnTheLightingPage) {
    const HCURSOR picker = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_PICKER_CURSOR));
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // A missing resource would give null, which is also what the loop sets the cursor to, so the
    // comparison would mean nothing.
    ASSERT_NE(nullptr, picker);
    const struct {
        const char* name;
        bool overTab;  // the pointer left the wheel straight onto the sensitivity tab
        int pageAfter;  // the page shown when the cursor is set
        bool shows;
    } cases[] = {
        {"on the wheel", false, kLight, true},
        {"onto a tab", true, kLight, false},
        {"onto a tab, then its click", true, kSensitivity, false},
        {"page switched under the pointer", false, kButtonPage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(kLight);
        CPoint wheel = Centre(dlg->m_rcColorWheel);
        // Tells the dialog that the pointer is on the wheel. This needs client coordinates, so it
        // must come before ClientToScreen changes the point in place.
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(wheel.x, wheel.y));
        dlg->ClientToScreen(&wheel);
        CWnd& tab = dlg->m_btnPage[1];
        // The dialog gets no further move message when the pointer goes to the tab; only the real
        // cursor position set next and the window named in WM_SETCURSOR tell of it.
        const CPoint at = c.overTab ? Centre(tab.GetWindowRect()) : wheel;
        ::SetCursorPos(at.x, at.y);
        // Switches the page after the move over the wheel, so what the dialog remembers from that
        // move is out of date. The cursor is then cleared, so one left by the previous case cannot
        // pass for the answer.
        if (c.pageAfter != kLight) ShowPage(c.pageAfter);
        ::SetCursor(nullptr);
        CWnd& under = c.overTab ? tab : *dlg;
        // wParam names the window under the pointer, which is the tab or the dialog itself; the
        // message goes to the dialog in both cases.
        Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(under.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(c.shows ? picker : arrow, ::GetCursor());
    }
}

// ---- Page switching shows each page's controls ----

TEST_F(PagesTest, SwitchPageShowsThePagesControls) {
    // Edits, cycleOn and cycleOff are the expected visibility, the other fields the state set
    // before. On the lighting page the edits need type 0 or 6 without cycling, so type 2 hides
    // them. The cycle buttons need the lighting on: type 6 with lighting off shows the edits but
    // neither button.
    const struct {
        int page;
        int type, enable, cycle;
        int enhance, scroll;
        bool edits, cycleOn, cycleOff;
    } cases[] = {
        {kButtonPage, 0, 1, 0, 0, 0, false, false, false},   {kButtonPage, 6, 0, 0, 1, 1, false, false, false},
        {kSensitivity, 0, 1, 0, 0, 0, false, false, false}, {kSensitivity, 5, 1, 1, 1, 1, false, false, false},
        {kLight, 0, 1, 0, 0, 0, true, true, false},          {kLight, 5, 1, 1, 1, 0, false, false, true},
        // With the lighting off the edits still follow the type.
        {kLight, 6, 0, 0, 0, 0, true, false, false},         {kLight, 0, 0, 1, 0, 0, false, false, false},
        {kLight, 2, 0, 0, 0, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " type " << c.type << " on " << c.enable
                                        << " cycle " << c.cycle);
        Cur().light_type = c.type;
        Cur().Enable_light = c.enable;
        Cur().Cycle_enable = c.cycle;
        Cur().mouse_enhance = c.enhance;
        Cur().scroll_page = c.scroll;
        // Sets the page directly and calls UpdateControls, so what is shown must follow from the
        // stored state alone and not from the steps that led there.
        dlg->m_nPage = c.page;
        dlg->UpdateControls();

        const bool buttons = c.page == kButtonPage, sens = c.page == kSensitivity, light = c.page == kLight;
        // Exactly one tab is checked, the one of the page shown.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(i == (buttons ? 0 : sens ? 1 : 2), dlg->m_btnPage[i].IsChecked() != FALSE);
        for (int row = 0; row < CZucfgDlg::kRows; ++row) {
            EXPECT_EQ(buttons, Visible(dlg->m_btnFunction[row])) << row;
            EXPECT_EQ(buttons, Visible(dlg->m_btnFunctionTag[row])) << row;
            EXPECT_EQ(buttons, Visible(dlg->m_btnMouseTag[row])) << row;
        }
        EXPECT_EQ(light, Visible(dlg->m_btnResetProfile));
        EXPECT_EQ(light, Visible(dlg->m_btnLightType));
        EXPECT_EQ(light, Visible(dlg->m_sliderBright));
        EXPECT_EQ(light, Visible(dlg->m_sliderSpeed));
        EXPECT_EQ(light, Visible(dlg->m_swatch[0]) && Visible(dlg->m_swatch[23]));
        EXPECT_EQ(c.edits, Visible(dlg->m_editRed));
        EXPECT_EQ(c.edits, Visible(dlg->m_editGreen));
        EXPECT_EQ(c.edits, Visible(dlg->m_editBlue));
        EXPECT_EQ(c.cycleOn, Visible(dlg->m_btnCycleOn));
        EXPECT_EQ(c.cycleOff, Visible(dlg->m_btnCycleOff));
        // The flag has to agree with what is visible: set when either of the two cycle buttons is
        // shown, clear when both are hidden.
        EXPECT_EQ(c.cycleOn || c.cycleOff, dlg->m_bCycleButtons != FALSE);
        for (CWnd* s : {&dlg->m_sliderDpi, &dlg->m_sliderPolling, &dlg->m_sliderScroll, &dlg->m_sliderDblClick,
                        &dlg->m_sliderPointer})
            EXPECT_EQ(sens, Visible(*s));
        // The two pairs of switches follow their own values and not each other, so the row with
        // enhance 0 and scroll 0 and the one with both at 1 between them show all four buttons.
        EXPECT_EQ(sens && c.enhance == 0, Visible(dlg->m_btnEnhanceOn));
        EXPECT_EQ(sens && c.enhance == 1, Visible(dlg->m_btnEnhanceOff));
        EXPECT_EQ(sens && c.scroll == 0, Visible(dlg->m_btnPageScrollOn));
        EXPECT_EQ(sens && c.scroll == 1, Visible(dlg->m_btnPageScrollOff));
        // These buttons stay hidden in every row, even on the sensitivity page; the DPI menu is
        // reached there by pressing the value's rectangle in the client area.
        for (const CPngListBtn& v : dlg->m_btnDpiValue) EXPECT_FALSE(Visible(v));
    }
}

}  // namespace
}  // namespace maintest
