// The main window's layout from the language skin file: building every
// control once, re-placing them, the language choice and switch, and the
// DPI and light-type menus.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BtnMenu.h"
#include "MainFixture.h"
#include "AppGlobals.h"
#include "Printers.h"
#include "SkinFixtures.h"
#include "SkinGlobals.h"
#include "settings/IniFile.h"

namespace maintest {
namespace {

std::wstring Num(int n) { return std::to_wstring(n); }

// Where a child window is, in its parent's client coordinates.
CRect PlaceOf(const CWnd& w) {
    // GetWindowRect gives screen coordinates. MapWindowPoints with a null source window converts
    // from the screen, and the rectangle is passed as its two corner points, hence the count of 2.
    CRect rc = w.GetWindowRect();
    ::MapWindowPoints(nullptr, ::GetParent(w.m_hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// A control and the skin entry that places it.
struct Placed {
    std::wstring section, key;
    // Points into the dialog that was listed, so the entry must not outlive it.
    CWnd* wnd;
    bool firstBuildOnly;  // keeps its first place on a language switch
};

// Every control the skin places, read the way the window reads its keys.
std::vector<Placed> PlacedControls(CZucfgDlg& d) {
    // The order is fixed, so index i names the same control in two lists made before and after a
    // change. The [MOUSE] keys are looked up in g_skinIni at the time of the call, so the right
    // skin file must be set by then.
    std::vector<Placed> v;
    auto add = [&](const wchar_t* sec, const std::wstring& key, CWnd& w, bool once = false) {
        v.push_back({sec, key, &w, once});
    };
    // The order matters: element i is placed by [MAIN] entry 1 + i.
    CWnd* frame[] = {&d.m_btnOptions, &d.m_btnMinimize, &d.m_btnClose, &d.m_btnOK, &d.m_btnApply,
                     &d.m_btnCancel, &d.m_btnPage[0], &d.m_btnPage[1], &d.m_btnPage[2]};
    for (int i = 0; i < 9; ++i) add(L"MAIN", Num(1 + i), *frame[i]);
    for (int i = 0; i < 6; ++i) {
        add(L"MAIN", Num(12 + i), d.m_btnProfilePic[i]);
        add(L"MAIN", Num(51 + i), d.m_btnProfileName[i]);
    }
    add(L"MAIN", L"24", d.m_listMacro);
    CWnd* list[] = {&d.m_btnListNew, &d.m_btnListEdit, &d.m_btnListDelete, &d.m_btnListImport, &d.m_btnListExport};
    for (int i = 0; i < 5; ++i) add(L"MAIN", Num(31 + i), *list[i]);
    add(L"MAIN", L"41", d.m_btnImportProfile);
    add(L"MAIN", L"42", d.m_btnExportProfile);
    for (int n = 1; n <= 6; ++n) {
        // The function cells are placed indirectly: F1 to F6 hold the name of the entry that has
        // the rectangle, and F21 to F26 do the same for the tags. The mouse tags use the entries
        // 31 to 36 directly.
        add(L"MOUSE", g_skinIni.GetString(L"MOUSE", (L"F" + Num(n)).c_str(), L""), d.m_btnFunction[n - 1]);
        add(L"MOUSE", g_skinIni.GetString(L"MOUSE", (L"F" + Num(20 + n)).c_str(), L""), d.m_btnFunctionTag[n - 1]);
        add(L"MOUSE", Num(30 + n), d.m_btnMouseTag[n - 1]);
    }
    CWnd* sliders[] = {&d.m_sliderDpi, &d.m_sliderPointer, &d.m_sliderScroll, &d.m_sliderDblClick, &d.m_sliderPolling};
    for (int k = 0; k < 5; ++k) add(L"SENSITIVITY", Num(1 + k), *sliders[k]);
    // These seven are marked as first build only, as are the three colour edits further down. A
    // language switch must leave them where they are.
    for (int i = 0; i < 7; ++i) add(L"SENSITIVITY", Num(11 + i), d.m_btnDpiValue[i], true);
    add(L"SENSITIVITY", L"61", d.m_btnEnhanceOn);
    add(L"SENSITIVITY", L"62", d.m_btnEnhanceOff);
    add(L"SENSITIVITY", L"63", d.m_btnPageScrollOn);
    add(L"SENSITIVITY", L"64 ", d.m_btnPageScrollOff);  // the key ends in a blank
    add(L"LIGHT", L"1", d.m_sliderBright);
    add(L"LIGHT", L"2", d.m_sliderSpeed);
    add(L"LIGHT", L"3", d.m_editRed, true);
    add(L"LIGHT", L"4", d.m_editGreen, true);
    add(L"LIGHT", L"5", d.m_editBlue, true);
    add(L"LIGHT", L"6 ", d.m_btnLightType);  // so does this one
    add(L"LIGHT", L"7", d.m_btnCycleOn);
    add(L"LIGHT", L"8", d.m_btnCycleOff);
    add(L"LIGHT", L"9", d.m_btnResetProfile);
    // The 24 swatches take the entries 21 to 44. No other control in this list has a [LIGHT] key
    // of 21 or more, which a test below uses to pick them out.
    for (int i = 0; i < 24; ++i) add(L"LIGHT", Num(21 + i), d.m_swatch[i]);
    return v;
}

// The layout rectangles that are no controls.
struct Rects {
    CRect dpiValue[7], dpiColor[7], dpiText[7], polling[4], dpiArea, pollingArea;  // first build only
    // Unlike those above, these follow the skin file at every layout.
    CRect profileName[6], lightColor, colorWheel, colorIndex[7], colorIndexArea;
};

// Takes copies, so the result can be compared with the dialog's rectangles after a later layout.
Rects RectsOf(const CZucfgDlg& d) {
    Rects r;
    for (int i = 0; i < 7; ++i) {
        r.dpiValue[i] = d.m_rcDpiValue[i];
        r.dpiColor[i] = d.m_rcDpiColor[i];
        r.dpiText[i] = d.m_rcDpiText[i];
        r.colorIndex[i] = d.m_rcColorIndex[i];
    }
    for (int i = 0; i < 4; ++i) r.polling[i] = d.m_rcPolling[i];
    for (int i = 0; i < 6; ++i) r.profileName[i] = d.m_rcProfileName[i];
    r.dpiArea = d.m_rcDpiArea;
    r.pollingArea = d.m_rcPollingArea;
    r.lightColor = d.m_rcLightColor;
    r.colorWheel = d.m_rcColorWheel;
    r.colorIndexArea = d.m_rcColorIndexArea;
    return r;
}

// For tests in which no rectangle may change, neither the ones kept from the first build nor the
// ones read again.
void ExpectSameRects(const Rects& a, const Rects& b) {
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(a.dpiValue[i], b.dpiValue[i]) << i;
        EXPECT_EQ(a.dpiColor[i], b.dpiColor[i]) << i;
        EXPECT_EQ(a.dpiText[i], b.dpiText[i]) << i;
        EXPECT_EQ(a.colorIndex[i], b.colorIndex[i]) << i;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.polling[i], b.polling[i]) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.profileName[i], b.profileName[i]) << i;
    EXPECT_EQ(a.dpiArea, b.dpiArea);
    EXPECT_EQ(a.pollingArea, b.pollingArea);
    EXPECT_EQ(a.lightColor, b.lightColor);
    EXPECT_EQ(a.colorWheel, b.colorWheel);
    EXPECT_EQ(a.colorIndexArea, b.colorIndexArea);
}

// Direct children only, in Z order. Two equal results mean the same windows in the same order, not
// just the same number.
std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> out;
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
}

// A copy of a skin file with every entry's rectangle moved by (dx, dy) and
// the window picture `mainPicture`.
std::string MovedSkin(const std::string& text, int dx, int dy, const std::string& mainPicture) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        // The last line may lack its line feed; it then runs to the end of the text. `at` moves
        // past the end and the loop stops.
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // The lines keep the carriage return that stands before the line feed, so the replaced
        // line needs one as well.
        if (line.rfind("Main=", 0) == 0) line = "Main=" + mainPicture + "\r";
        // If there is no equals sign, the search for the comma starts at npos and finds nothing,
        // so the line is copied unchanged.
        const size_t eq = line.find('='), c1 = line.find(',', eq);
        int x = 0, y = 0, w = 0, h = 0, used = 0;
        // Only lines with four numbers after the first comma are entries to move. %n stores how
        // many characters were read and is not counted in the result, so 4 is a full match.
        if (eq != std::string::npos && c1 != std::string::npos &&
            std::sscanf(line.c_str() + c1 + 1, "%d,%d,%d,%d%n", &x, &y, &w, &h, &used) == 4) {
            // Only x and y change; size and the rest of the line are kept. Moved by (3, 5),
            // "4=e,10,20,30,40,fresh" becomes "4=e,13,25,30,40,fresh".
            line = line.substr(0, c1 + 1) + std::to_string(x + dx) + "," + std::to_string(y + dy) + "," +
                   std::to_string(w) + "," + std::to_string(h) + line.substr(c1 + 1 + static_cast<size_t>(used));
        }
        out += line + "\n";
    }
    return out;
}

class LayoutTest : public MainDlgTest {
protected:
    std::wstring LanFile(const wchar_t* name) const { return folder->Dir() + L"Lan\\" + name; }
    // The display text of a code in a landed language file.
    CString FuncText(const wchar_t* lanFile, int code) const {
        wchar_t key[8];
        // The keys are upper-case hexadecimal without a prefix: code 0xC0 is looked up as "C0".
        swprintf(key, 8, L"%X", code);
        // Reads the named file through an object of its own, so the expected text does not depend
        // on which file g_skinIni is set to.
        return CString(CIniFile(LanFile(lanFile)).GetString(L"FUNC_STRING", key, L""));
    }
};

// ---- Building ----

TEST_F(LayoutTest, FirstBuildCreatesEveryControlOnceAndLaterBuildsNone) {
    ASSERT_TRUE(Open());
    // The list has 96 controls: 29 in [MAIN], 18 in [MOUSE], 16 in [SENSITIVITY] and 33 in
    // [LIGHT]. With the rename edit the window must have 97 children.
    const std::vector<Placed> placed = PlacedControls(*dlg);
    std::vector<HWND> children = ChildrenOf(dlg->m_hWnd);
    // Every placed control and the rename edit, nothing else.
    EXPECT_EQ(placed.size() + 1, children.size());
    for (const Placed& p : placed) {
        EXPECT_NE(nullptr, p.wnd->m_hWnd) << p.section.c_str() << " " << p.key.c_str();
        EXPECT_EQ(dlg->m_hWnd, ::GetParent(p.wnd->m_hWnd));
    }
    EXPECT_EQ(dlg->m_hWnd, ::GetParent(dlg->m_editRename.m_hWnd));
    // The rename edit is built with the rest but has no skin entry, and it stays hidden after
    // opening.
    EXPECT_FALSE(dlg->m_editRename.IsWindowVisible());

    // Counts the windows of the thread, so tooltips are included, which the list of children would
    // miss.
    const int windows = guitest::ThreadWindowCount();
    EXPECT_TRUE(dlg->LoadSkin());
    // The handles themselves are compared. A control that was destroyed and built again would show
    // up here even though the count is the same.
    EXPECT_EQ(children, ChildrenOf(dlg->m_hWnd));
    EXPECT_EQ(windows, guitest::ThreadWindowCount());  // no second tooltip or value tip either
}

TEST_F(LayoutTest, ControlsSitAtTheirEntriesAfterTheFirstPaint) {
    ASSERT_TRUE(Open());
    // Opening already includes the first paint, so the places checked below are the final ones.
    EXPECT_FALSE(dlg->m_bFirstPaint);
    for (const Placed& p : PlacedControls(*dlg)) {
        const CRect want = SkinRectOf(p.section.c_str(), p.key.c_str());
        // Guards the comparison after it: a missing entry and a control that was never placed
        // could otherwise agree on an empty rectangle.
        EXPECT_FALSE(want.IsRectEmpty()) << p.section.c_str() << " [" << p.key.c_str() << "]";
        EXPECT_EQ(want, PlaceOf(*p.wnd)) << p.section.c_str() << " [" << p.key.c_str() << "]";
    }
    // The window takes the window picture's size.
    EXPECT_EQ(CSize(1170, 700), dlg->GetClientRect().Size());
    const Rects r = RectsOf(*dlg);
    // Each row of rectangles uses consecutive entries: 21 to 27 for the DPI colours, 41 to 47 for
    // the DPI texts, and 51 to 57 in [LIGHT] for the colour index.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(SkinRectOf(L"SENSITIVITY", Num(21 + i).c_str()), r.dpiColor[i]);
        EXPECT_EQ(SkinRectOf(L"SENSITIVITY", Num(41 + i).c_str()), r.dpiText[i]);
        EXPECT_EQ(SkinRectOf(L"LIGHT", Num(51 + i).c_str()), r.colorIndex[i]);
    }
    // The four polling rectangles are entries 50 to 53, and the area around them is the next one,
    // 54.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(SkinRectOf(L"SENSITIVITY", Num(50 + i).c_str()), r.polling[i]);
    EXPECT_EQ(SkinRectOf(L"SENSITIVITY", L"18"), r.dpiArea);
    EXPECT_EQ(SkinRectOf(L"SENSITIVITY", L"54"), r.pollingArea);
    // The rectangle shares entry 51 with the first profile name button.
    EXPECT_EQ(SkinRectOf(L"MAIN", L"51"), r.profileName[0]);
    EXPECT_EQ(SkinRectOf(L"LIGHT", L"11"), r.lightColor);
    EXPECT_EQ(SkinRectOf(L"LIGHT_PIC", L"1"), r.colorWheel);
    EXPECT_EQ(SkinRectOf(L"LIGHT", L"50"), r.colorIndexArea);
}

TEST_F(LayoutTest, SlidersGetTheirIdsAndRanges) {
    ASSERT_TRUE(Open());
    struct Case {
        CPngHSliderBar* slider;
        int id, max;
        // Whether the slider shows its value in a tip. The DPI and polling sliders do not.
        bool tip;
    } cases[] = {
        {&dlg->m_sliderDpi, 10005, 6, false},     {&dlg->m_sliderPointer, 10000, 10, true},
        {&dlg->m_sliderScroll, 10001, 10, true},  {&dlg->m_sliderDblClick, 10002, 10, true},
        {&dlg->m_sliderPolling, 10006, 3, false}, {&dlg->m_sliderBright, 10003, 5, true},
        {&dlg->m_sliderSpeed, 10004, 5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.id, c.slider->GetDlgCtrlID());
        EXPECT_EQ(c.tip, c.slider->m_bShowTip != FALSE) << c.id;
        // The range shows at the ends of the track.
        const CRect client = c.slider->GetClientRect();
        // `right` lies one past the client area, so right - 1 is its last column. The value there
        // has to be the top of the range.
        EXPECT_EQ(c.max, c.slider->PointToValue(CPoint(client.right - 1, 1))) << c.id;
    }
}

// ---- The language ----

TEST_F(LayoutTest, TheLanguageFileFollowsTheLanguageId) {
    struct Case {
        int lanId;
        const wchar_t* file;
        const wchar_t* ok;
    } cases[] = {{1, L"skin_En.ini", kEnglishOk}, {0, L"skin_SP.ini", kSpanishOk}, {2, L"skin_SP.ini", kSpanishOk}};
    // English belongs to id 1 alone among these; 0 and 2 both lead to the Spanish file.
    for (const Case& c : cases) {
        // The settings have to be written before the window opens, as the language id is taken
        // from them then. Closing at the end of the round lets the next id take effect.
        WriteSettings(DefaultSettings(c.lanId));
        ASSERT_TRUE(Open());
        EXPECT_EQ(LanFile(c.file), g_skinIni.GetPath()) << c.lanId;
        EXPECT_EQ(CString(c.ok), dlg->m_btnOK.GetText()) << c.lanId;
        Close();
    }
}

TEST_F(LayoutTest, ASwitchTakesTheNewCaptionsAndKeepsTheFirstBuildsPlaces) {
    ASSERT_TRUE(Open());
    const CSize size = dlg->GetWindowRect().Size();
    const Rects before = RectsOf(*dlg);

    // The path comes first, because ApplyLanguage lays the window out from whatever file g_skinIni
    // names.
    g_skinIni.SetPath(LanFile(L"skin_SP.ini"));
    dlg->ApplyLanguage();
    // ApplyLanguage asks for a first paint again, and the rest of the layout is done in it. The
    // checks therefore wait for Paint.
    EXPECT_TRUE(dlg->m_bFirstPaint);
    Paint();
    EXPECT_EQ(CString(kSpanishOk), dlg->m_btnOK.GetText());
    EXPECT_EQ(CString(L"Tab1_es"), dlg->m_btnPage[0].GetText());
    const ProfileInfo& p = dlg->CurrentProfile();
    for (int i = 0; i < 6; ++i) {
        // Without this, a code that is missing from the file would compare as two empty texts and
        // pass.
        EXPECT_FALSE(dlg->m_btnFunction[i].GetText().IsEmpty()) << i;
        EXPECT_EQ(FuncText(L"skin_SP.ini", p.Button[i].FuncCode), dlg->m_btnFunction[i].GetText()) << i;
    }
    EXPECT_EQ(size, dlg->GetWindowRect().Size());
    // This covers the rectangles that are read again too. They stay equal because both language
    // files place them alike; the next test moves them to tell the two kinds apart.
    ExpectSameRects(before, RectsOf(*dlg));
}

TEST_F(LayoutTest, ASwitchMovesEveryControlButTheFirstBuildsOnes) {
    ASSERT_TRUE(Open());
    const CSize size = dlg->GetWindowRect().Size();
    const Rects before = RectsOf(*dlg);
    // Taken before the path changes, in the fixed order of PlacedControls, so that places[i]
    // belongs to placed[i] below.
    std::vector<CRect> places;
    for (const Placed& p : PlacedControls(*dlg)) places.push_back(PlaceOf(*p.wnd));

    // The same skin with every rectangle moved, and a smaller window picture.
    const int dx = 3, dy = 5;
    const std::wstring moved = LanFile(L"skin_moved.ini");
    ASSERT_TRUE(skintest::WriteText(moved, MovedSkin(ReadFile(LanFile(L"skin_En.ini")), dx, dy, "dlg.bmp")));
    g_skinIni.SetPath(moved);
    dlg->ApplyLanguage();
    Paint();

    const std::vector<Placed> placed = PlacedControls(*dlg);
    for (size_t i = 0; i < placed.size(); ++i) {
        CRect want = places[i];
        // Only the DPI value buttons and the three colour edits keep their old place; everything
        // else must have moved by exactly (3, 5).
        if (!placed[i].firstBuildOnly) want.OffsetRect(dx, dy);
        EXPECT_EQ(want, PlaceOf(*placed[i].wnd)) << placed[i].section.c_str() << " [" << placed[i].key.c_str() << "]";
    }
    // The window keeps the size from its first build, although the new picture is smaller.
    EXPECT_EQ(size, dlg->GetWindowRect().Size());
    const Rects after = RectsOf(*dlg);
    // The DPI rectangles stay with their first build, while the colour index rectangles of the
    // same loop move with the file.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(before.dpiValue[i], after.dpiValue[i]);
        EXPECT_EQ(before.dpiColor[i], after.dpiColor[i]);
        EXPECT_EQ(before.dpiText[i], after.dpiText[i]);
        CRect index = before.colorIndex[i];
        index.OffsetRect(dx, dy);
        EXPECT_EQ(index, after.colorIndex[i]);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(before.polling[i], after.polling[i]);
    EXPECT_EQ(before.dpiArea, after.dpiArea);
    EXPECT_EQ(before.pollingArea, after.pollingArea);
    CRect light = before.lightColor, name = before.profileName[2];
    light.OffsetRect(dx, dy);
    name.OffsetRect(dx, dy);
    EXPECT_EQ(light, after.lightColor);
    EXPECT_EQ(name, after.profileName[2]);
    ::DeleteFileW(moved.c_str());
}

// The skin file changed under the window, and a background change asks for
// a first paint: the controls it re-places go to the file's entries.
TEST_F(LayoutTest, TheFirstPaintPlacesTheControlsAtTheFilesEntries) {
    ASSERT_TRUE(Open());
    std::vector<CRect> places;
    for (const Placed& p : PlacedControls(*dlg)) places.push_back(PlaceOf(*p.wnd));
    const CString label = dlg->m_btnFunction[0].GetText();
    const int dx = -2, dy = 4;
    const std::wstring moved = LanFile(L"skin_moved2.ini");
    ASSERT_TRUE(skintest::WriteText(moved, MovedSkin(ReadFile(LanFile(L"skin_En.ini")), dx, dy, "main.bmp")));
    g_skinIni.SetPath(moved);
    // Requests the first paint without going through ApplyLanguage, so what moves below was moved
    // by the paint alone.
    dlg->SetBackgroundPicture(CString());
    ASSERT_TRUE(dlg->m_bFirstPaint);
    Paint();

    const std::vector<Placed> placed = PlacedControls(*dlg);
    for (size_t i = 0; i < placed.size(); ++i) {
        const std::wstring& sec = placed[i].section;
        const CWnd* w = placed[i].wnd;
        // The [LIGHT] controls have the keys 1 to 9 and 21 to 44, so 21 and up selects exactly the
        // swatches.
        const bool swatch = sec == L"LIGHT" && _wtoi(placed[i].key.c_str()) >= 21;
        // The first paint re-places fewer controls than a language switch does. The light type
        // button, the macro list and the swatches also stay here, though all of them move in the
        // test above.
        const bool stays = placed[i].firstBuildOnly || w == &dlg->m_btnLightType || w == &dlg->m_listMacro || swatch;
        CRect want = places[i];
        if (!stays) want.OffsetRect(dx, dy);
        EXPECT_EQ(want, PlaceOf(*placed[i].wnd)) << sec.c_str() << " [" << placed[i].key.c_str() << "]";
    }
    // Re-placing a button must not replace its function text with the caption of its skin entry.
    EXPECT_EQ(label, dlg->m_btnFunction[0].GetText());
    ::DeleteFileW(moved.c_str());
}

TEST_F(LayoutTest, ASwitchRelabelsFromTheSettingsAndTheFirstPaintKeepsTheLabels) {
    MouseSetting s = DefaultSettings(1);
    // Three profiles are in use, at positions 0 to 2, and the one at position 1 is current.
    s.Totle = 3;
    s.Current = 1;
    s.Profile[1].light_type = 4;
    WriteSettings(s);
    ASSERT_TRUE(Open());
    // Written straight into the settings of the open dialog, so the buttons still show the old
    // texts until ApplyLanguage relabels them.
    wcscpy_s(dlg->m_Setting.Profile[0].Profil_Name, L"Work");
    dlg->m_Setting.Profile[1].Profil_Name[0] = 0;  // the current one gets a default name
    wcscpy_s(dlg->m_Setting.Profile[2].Profil_Name, L"Play");
    dlg->m_Setting.Profile[1].Button[2].FuncCode = 0xC0;
    // Position 4 lies past the three profiles in use. Its caption is noted before the switch to be
    // compared afterwards.
    const CString beyond = dlg->m_btnProfileName[4].GetText();

    g_skinIni.SetPath(LanFile(L"skin_SP.ini"));
    dlg->ApplyLanguage();
    // A default name is the text of code 0x10 and the profile's number counted from one, so
    // position 1 gets " 2".
    const CString defaultName = FuncText(L"skin_SP.ini", 0x10) + L" 2";
    // The name is written back to the settings, not only shown on the button.
    EXPECT_EQ(defaultName, CString(dlg->m_Setting.Profile[1].Profil_Name));
    Paint();  // the first paint re-places every labelled control

    const CString names[] = {L"Work", defaultName, L"Play"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(names[i], dlg->m_btnProfileName[i].GetText()) << i;
    // Positions past the profiles in use keep the caption they had, not the entry's text.
    EXPECT_EQ(beyond, dlg->m_btnProfileName[4].GetText());
    EXPECT_NE(CString(L"Name_es"), beyond);
    const CString label = FuncText(L"skin_SP.ini", 0xC0);
    EXPECT_EQ(label, dlg->m_btnFunction[2].GetText());
    // The light type's text has the code 0x40 plus the type: type 4 gives 0x44.
    EXPECT_EQ(FuncText(L"skin_SP.ini", 0x44), dlg->m_btnLightType.GetText());

    // The labels' tooltips survive the re-placing as well.
    wchar_t tip[64] = L"";
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // The tooltip finds a tool by window and id together; the button's own tool has id 1. The text
    // is copied into `tip`, whose size of 64 is passed as wParam.
    ti.hwnd = dlg->m_btnFunction[2].m_hWnd;
    ti.uId = 1;
    ti.lpszText = tip;
    dlg->m_btnFunction[2].GetTooltip().SendMessage(TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&ti));
    EXPECT_EQ(label, CString(tip));
}

// The options dialog lays the window out again whatever it ends with.
TEST_F(LayoutTest, ProfileRowsPastTotleKeepTheirCaptionsThroughTheOptionsDialog) {
    // Covers both ways out of the dialog: cancelled with the language unchanged, and confirmed
    // with id 0, which loads the Spanish file.
    const struct {
        const char* name;
        INT_PTR result;
        int lanId;
    } cases[] = {{"cancelled", IDCANCEL, 1}, {"other language", IDOK, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MouseSetting s = DefaultSettings(1);
        // Two profiles are in use, so the rows from position 2 on are the ones at risk of taking
        // the entry's caption.
        s.Totle = 2;
        WriteSettings(s);
        ASSERT_TRUE(Open());
        Paint();
        CString before[kMaxProfiles];
        for (int i = 0; i < kMaxProfiles; ++i) before[i] = dlg->m_btnProfileName[i].GetText();
        // Scripts the options dialog before the click that runs it.
        dlg->preferenceResult = c.result;
        dlg->preferenceLanId = c.lanId;
        Click(dlg->m_btnOptions);
        // Makes sure that the dialog really ran; otherwise unchanged captions would prove nothing.
        ASSERT_EQ(1, dlg->preferenceCalls);
        Paint();
        for (int i = 0; i < kMaxProfiles; ++i) {
            EXPECT_EQ(before[i], dlg->m_btnProfileName[i].GetText()) << i;
            // Blank captions before and after would be equal too, so each row must also have a
            // text.
            EXPECT_FALSE(dlg->m_btnProfileName[i].GetText().IsEmpty()) << i;
        }
        Close();
    }
}

// A layout takes a button's pictures from their files as they are now.
TEST_F(LayoutTest, ALayoutShowsTheButtonPicturesTheFilesHoldNow) {
    ASSERT_TRUE(Open());
    const std::wstring skins = folder->Dir() + L"skins\\", skin = LanFile(L"skin_fresh.ini");
    std::string text = ReadFile(LanFile(L"skin_En.ini"));
    // The leading line feed ties the match to the start of a line, so that a key such as 14 or 24
    // is not taken for 4.
    const std::string ok = "\n4=e,";  // [MAIN] 4 names the set "fresh"
    const size_t at = text.find(ok);
    ASSERT_NE(std::string::npos, at);
    // Starts one further on, since the match itself begins with a line feed. The replacement stops
    // before the next one and so has to bring its own carriage return.
    const size_t end = text.find('\n', at + 1);
    const CRect rc = SkinRectOf(L"MAIN", L"4");
    // The rectangle stays the same, so only the picture name changes what the button shows.
    text.replace(at, end - at, "\n4=e," + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
                                   std::to_string(rc.Width()) + "," + std::to_string(rc.Height()) + ",fresh,FALSE\r");
    ASSERT_TRUE(skintest::WriteText(skin, text));
    g_skinIni.SetPath(skin);

    // Both rounds write the same path. The second colour appears only if the layout reads the file
    // again instead of keeping the picture loaded in the first round.
    for (COLORREF color : {RGB(200, 30, 30), RGB(30, 200, 30)}) {
        // The same file written again, as an update of the program's pictures would.
        ASSERT_TRUE(skintest::WritePng(skins + L"fresh_normal.png",
                                       skintest::Pixels(rc.Width(), rc.Height(), skintest::Argb(255, color)), true));
        dlg->ApplyLanguage();
        // Paints the window and all its children at once, so the capture below does not show the
        // old picture.
        dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        guitest::PumpPending();
        const guitest::Capture cap = guitest::CaptureClient(dlg->m_btnOK.m_hWnd);
        // The picture has a single colour, so one pixel near the corner is enough to tell which
        // version is shown.
        EXPECT_PIXEL(cap, 2, 2, color);
    }
    ::DeleteFileW((skins + L"fresh_normal.png").c_str());
    ::DeleteFileW(skin.c_str());
}

// ---- The level menus ----

class LevelMenuTest : public LayoutTest {
protected:
    // A test may end with its menu still open. It is closed while the window is still there,
    // before the base class takes that down.
    void TearDown() override {
        CloseBtnMenu();
        LayoutTest::TearDown();
    }
    void ExpectBelow(CWnd& sender) {
        ASSERT_NE(nullptr, g_pBtnMenu);
        CRect s = sender.GetClientRect();
        // Turns the sender's client rectangle into screen coordinates, in which the menu's
        // rectangle is given. The menu's top left corner must meet the sender's bottom left one.
        sender.ClientToScreen(s);
        const CRect menu = g_pBtnMenu->GetWindowRect();
        EXPECT_EQ(CPoint(s.left, s.bottom), CPoint(menu.left, menu.top));
        EXPECT_TRUE(g_pBtnMenu->IsWindowVisible());
    }
};

TEST_F(LevelMenuTest, TheDpiMenuListsTheDpiTable) {
    ASSERT_TRUE(Open());
    dlg->ShowLevelMenu(&dlg->m_btnDpiValue[2]);
    ExpectBelow(dlg->m_btnDpiValue[2]);
    // The value of an item is its index in this table: "X" is 0, "250" is 1 and "1000" is 4. The
    // steps are 250 up to 2000, followed by 4000.
    const wchar_t* texts[] = {L"X", L"250", L"500", L"750", L"1000", L"1250", L"1500", L"1750", L"2000", L"4000"};
    ASSERT_EQ(10, g_pBtnMenu->GetItemCount());
    for (int k = 0; k < 10; ++k) {
        EXPECT_STREQ(texts[k], g_pBtnMenu->GetItem(k).szText);
        EXPECT_EQ(k, g_pBtnMenu->GetItem(k).nValue);
        EXPECT_TRUE(g_pBtnMenu->GetItem(k).bEnabled);
    }
    ASSERT_NE(nullptr, g_pBtnMenu->GetRow(0));
    EXPECT_EQ(24, g_pBtnMenu->GetRow(0)->GetClientRect().Height());
}

TEST_F(LevelMenuTest, TheLightTypeMenuListsTheSevenTypes) {
    ASSERT_TRUE(Open());
    dlg->ShowLevelMenu(&dlg->m_btnDpiValue[0]);
    ASSERT_NE(nullptr, g_pBtnMenu);
    // Keeps the handle and not the pointer, because the second call closes this menu. IsWindow can
    // still be asked about a handle whose window is gone.
    const HWND first = g_pBtnMenu->m_hWnd;
    dlg->ShowLevelMenu(&dlg->m_btnLightType);
    ExpectBelow(dlg->m_btnLightType);
    EXPECT_FALSE(::IsWindow(first));  // one menu at a time
    ASSERT_EQ(7, g_pBtnMenu->GetItemCount());
    for (int i = 0; i < 7; ++i) {
        // The seven types are the codes 0x40 to 0x46, and each item posts its code, not its index
        // as in the DPI menu.
        EXPECT_EQ(FuncText(L"skin_En.ini", 0x40 + i), CString(g_pBtnMenu->GetItem(i).szText));
        EXPECT_EQ(0x40 + i, g_pBtnMenu->GetItem(i).nValue);
    }
    // The rows are lower than the 24 pixels of the DPI menu.
    EXPECT_EQ(21, g_pBtnMenu->GetRow(0)->GetClientRect().Height());
}

TEST_F(LevelMenuTest, NoOtherControlOpensALevelMenu) {
    ASSERT_TRUE(Open());
    // A control that is neither a DPI value button nor the light type button is ignored without a
    // menu being created.
    dlg->ShowLevelMenu(&dlg->m_btnOK);
    EXPECT_EQ(nullptr, g_pBtnMenu);
}

}  // namespace
}  // namespace maintest
