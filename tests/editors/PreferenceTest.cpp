// The options dialog, run modally as the main window runs it, in a program
// folder with two language files of its own: the language menu it opens, the
// live preview a choice makes (the other file, the dialog laid out again in
// place, the opener told), what each button and key returns, and what it
// draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BtnMenu.h"
#include "EditorsFixture.h"
#include "ModalDriver.h"
#include "Preference.h"
#include "SkinGlobals.h"

using namespace edtest;

namespace {

constexpr wchar_t kTitle[] = L"Nebrix_Preference";
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Each language has its own background, of its own size, and its own
// button pictures and places; only the pictures' normal states exist.
struct Language {
    const char* file;
    const char* skin;
    COLORREF back;
    SIZE size;
    COLORREF cancel, ok, language;
    CRect cancelRc, okRc, languageRc;
};

const Language kSp = {
    "skin_Sp.ini",
    "[MAINSCREEN]\r\nMain2=opt_sp.bmp\r\n"
    "[OPTION_POS]\r\n"
    "1=Cancel,200,150,80,30,cancelar,TRUE\r\n"
    "2=Ok,100,150,80,30,aceptar,TRUE\r\n"
    "3=Lan,40,60,160,28,idioma,TRUE\r\n"
    "[OPTION_POS_TEXT]\r\n"
    "1=Title,10,4,200,24,Opciones,FALSE\r\n"
    "2=Text,10,96,280,20,Elija el idioma,FALSE\r\n"
    "3=Note,10,120,280,24,Nota,FALSE\r\n"
    "4=Label,200,30,90,24,Id,FALSE\r\n"
    "[FUNC_STRING]\r\n80=Espanol\r\n81=Ingles\r\n",
    RGB(20, 30, 40), {300, 200},
    RGB(200, 0, 0), RGB(0, 180, 0), RGB(0, 0, 190),
    CRect(200, 150, 280, 180), CRect(100, 150, 180, 180), CRect(40, 60, 200, 88)};

const Language kEn = {
    "skin_En.ini",
    "[MAINSCREEN]\r\nMain2=opt_en.bmp\r\n"
    "[OPTION_POS]\r\n"
    "1=Cancel,210,160,70,30,cancel,TRUE\r\n"
    "2=Ok,110,160,70,30,ok,TRUE\r\n"
    "3=Lan,50,64,150,28,language,TRUE\r\n"
    "[OPTION_POS_TEXT]\r\n"
    "1=Title,10,4,200,24,Options,FALSE\r\n"
    "2=Text,10,100,280,20,Choose the language,FALSE\r\n"
    "3=Note,10,124,280,24,Note,FALSE\r\n"
    "4=Label,200,30,90,24,La,FALSE\r\n"
    "[FUNC_STRING]\r\n80=Spanish\r\n81=English\r\n",
    RGB(60, 10, 70), {340, 230},
    RGB(250, 120, 0), RGB(0, 200, 200), RGB(120, 120, 0),
    CRect(210, 160, 280, 190), CRect(110, 160, 180, 190), CRect(50, 64, 200, 92)};

std::wstring Wide(const char* s) { return std::wstring(s, s + strlen(s)); }

// Every reading a second later: the buttons' guard against repeated clicks
// lets each press of a step through.
DWORD SecondsApart() {
    static DWORD now = 0;
    return now += 1000;
}

struct PrefFixture : ::testing::Test {
    ProgramFolder folder;
    SkinFonts fonts;
    std::wstring dir = g_szAppDir;

    PrefFixture() {
        CreateDirectoryW((dir + L"Lan").c_str(), nullptr);
        CreateDirectoryW((folder.Skins() + L"Menu").c_str(), nullptr);
        for (const Language* lan : {&kSp, &kEn}) EXPECT_TRUE(skintest::WriteText(PathOf(*lan), lan->skin));
        folder.WritePictures({{L"opt_sp.bmp", kSp.size.cx, kSp.size.cy, kSp.back},
                              {L"opt_en.bmp", kEn.size.cx, kEn.size.cy, kEn.back},
                              {L"cancelar_normal.png", 80, 30, kSp.cancel},
                              {L"aceptar_normal.png", 80, 30, kSp.ok},
                              {L"idioma_normal.png", 160, 28, kSp.language},
                              {L"cancel_normal.png", 70, 30, kEn.cancel},
                              {L"ok_normal.png", 70, 30, kEn.ok},
                              {L"language_normal.png", 150, 28, kEn.language},
                              // BMPs under the names the dialog asks for.
                              {L"Menu\\lan_menu_normal.jpg", 160, 56, RGB(10, 10, 20)},
                              {L"Menu\\lan_menu_over.jpg", 160, 56, RGB(10, 60, 90)}});
        // The main window's working language when it opens the dialog: Spanish.
        g_skinIni.SetPath(PathOf(kSp));
        m_prevClock = fw::SetTickSource(&SecondsApart);
    }
    ~PrefFixture() override {
        if (g_pBtnMenu) CloseBtnMenu();
        fw::SetTickSource(m_prevClock);
    }

    std::wstring PathOf(const Language& lan) const { return dir + L"Lan\\" + Wide(lan.file); }

private:
    fw::TickSource m_prevClock = nullptr;
};

CRect ClientRectOf(CWnd& dlg, CWnd& child) {
    CRect rc = child.GetWindowRect();
    dlg.ScreenToClient(&rc);
    return rc;
}

// The window as it shows itself, without forcing a repaint: what changed
// must have asked for one.
guitest::Capture Shown(HWND wnd) {
    RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return guitest::CaptureClient(wnd);
}

// The dialog's place, its buttons' windows and how it looks in `lan`.
void ExpectLaidOutIn(CPreference& dlg, HWND wnd, const Language& lan, const CString& languageName) {
    EXPECT_EQ(lan.cancelRc, ClientRectOf(dlg, dlg.m_btnCancel));
    EXPECT_EQ(lan.okRc, ClientRectOf(dlg, dlg.m_btnOK));
    EXPECT_EQ(lan.languageRc, ClientRectOf(dlg, dlg.m_btnLanguage));
    EXPECT_EQ(languageName, dlg.m_btnLanguage.GetText());
    const guitest::Capture cap = Shown(wnd);
    EXPECT_PIXEL(cap, 5, 190, lan.back);
    EXPECT_PIXEL(cap, lan.cancelRc.left + 1, lan.cancelRc.top + 1, lan.cancel);
    EXPECT_PIXEL(cap, lan.okRc.left + 1, lan.okRc.top + 1, lan.ok);
    EXPECT_PIXEL(cap, lan.languageRc.left + 1, lan.languageRc.top + 1, lan.language);
    EXPECT_TRUE(InkIn(cap, lan.languageRc, kWhite)) << "the language's name";
}

// A click on a row of the open menu, as a user makes it.
Step ChooseRow(int row) {
    return [row](HWND) {
        ASSERT_TRUE(g_pBtnMenu);
        ASSERT_TRUE(g_pBtnMenu->GetRow(row));
        Press(*g_pBtnMenu->GetRow(row));
    };
}

Step OpenMenu(CPreference& dlg) {
    return [&dlg](HWND) { Press(dlg.m_btnLanguage); };
}

TEST_F(PrefFixture, TheLanguageButtonOpensTheMenuOfBothNamesBelowItself) {
    CPreference dlg;
    RunModal(dlg, kTitle,
             {[&](HWND wnd) {
                  EXPECT_EQ(CString(kTitle), dlg.GetWindowText());
                  EXPECT_EQ(CRect(0, 0, 300, 200), dlg.GetClientRect());  // the background's size
                  ExpectLaidOutIn(dlg, wnd, kSp, L"Espanol");
                  Press(dlg.m_btnLanguage);
                  ASSERT_TRUE(g_pBtnMenu);
                  ASSERT_EQ(2, g_pBtnMenu->GetItemCount());
                  EXPECT_STREQ(L"Espanol", g_pBtnMenu->GetItem(0).szText);
                  EXPECT_STREQ(L"Ingles", g_pBtnMenu->GetItem(1).szText);
                  EXPECT_EQ(0x80, g_pBtnMenu->GetItem(0).nValue);
                  EXPECT_EQ(0x81, g_pBtnMenu->GetItem(1).nValue);
                  EXPECT_TRUE(g_pBtnMenu->IsWindowVisible());
                  const CRect button = dlg.m_btnLanguage.GetWindowRect();
                  const CRect menu = g_pBtnMenu->GetWindowRect();
                  EXPECT_EQ(CPoint(button.left, button.bottom), menu.TopLeft());
                  EXPECT_EQ(56, menu.Height());  // two rows of 28
                  EXPECT_EQ(CString(L"Ingles"), g_pBtnMenu->GetRow(1)->GetText());
              },
              [&](HWND) {
                  Press(dlg.m_btnLanguage);  // closes the menu and opens none
                  EXPECT_EQ(nullptr, g_pBtnMenu);
              },
              OpenMenu(dlg),
              [&](HWND wnd) {
                  ASSERT_TRUE(g_pBtnMenu);
                  PostClick(wnd, CPoint(5, 190));  // the background
              },
              [&](HWND) {
                  EXPECT_EQ(nullptr, g_pBtnMenu);
                  Press(dlg.m_btnLanguage);
                  ASSERT_TRUE(g_pBtnMenu);
                  dlg.EndDialog(IDCANCEL);
              }});
    EXPECT_EQ(nullptr, g_pBtnMenu) << "closed with the dialog";
}

TEST_F(PrefFixture, AChoicePreviewsTheOtherFileInPlaceAndTellsTheOpener) {
    CHostWnd owner(400, 300);
    CPreference dlg(&owner);
    int told = 0;
    std::wstring fileWhenTold;
    dlg.m_onLanguageChanged = [&] {
        ++told;
        fileWhenTold = g_skinIni.GetPath();
    };
    CRect place;
    HWND buttons[3] = {};
    const INT_PTR result = RunModal(
        dlg, kTitle,
        {[&](HWND) {
             place = dlg.GetWindowRect();
             buttons[0] = dlg.m_btnCancel.m_hWnd;
             buttons[1] = dlg.m_btnOK.m_hWnd;
             buttons[2] = dlg.m_btnLanguage.m_hWnd;
         },
         OpenMenu(dlg), ChooseRow(1),
         [&](HWND wnd) {
             EXPECT_EQ(nullptr, g_pBtnMenu);
             EXPECT_EQ(1, dlg.m_nLanId);
             EXPECT_EQ(PathOf(kEn), g_skinIni.GetPath());
             EXPECT_EQ(1, told);
             EXPECT_EQ(PathOf(kEn), fileWhenTold) << "the opener lays out from the new file";
             // The window keeps its size and place though the new picture is larger.
             EXPECT_EQ(place, dlg.GetWindowRect());
             EXPECT_EQ(buttons[0], dlg.m_btnCancel.m_hWnd);
             EXPECT_EQ(buttons[1], dlg.m_btnOK.m_hWnd);
             EXPECT_EQ(buttons[2], dlg.m_btnLanguage.m_hWnd);
             EXPECT_EQ(CString(L"cancel"), dlg.m_btnCancel.GetText());
             EXPECT_EQ(CString(L"ok"), dlg.m_btnOK.GetText());
             // The new file's name for the language, not the old file's "Ingles".
             ExpectLaidOutIn(dlg, wnd, kEn, L"English");
         },
         OpenMenu(dlg),
         [&](HWND) {
             ASSERT_TRUE(g_pBtnMenu);
             EXPECT_STREQ(L"Spanish", g_pBtnMenu->GetItem(0).szText);
         },
         ChooseRow(0),
         [&](HWND wnd) {
             EXPECT_EQ(0, dlg.m_nLanId);
             EXPECT_EQ(PathOf(kSp), g_skinIni.GetPath());
             EXPECT_EQ(2, told);
             EXPECT_EQ(place, dlg.GetWindowRect());
             ExpectLaidOutIn(dlg, wnd, kSp, L"Espanol");
             Press(dlg.m_btnOK);
         }});
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, dlg.m_nLanId);
}

// What the menu may post: the set language, codes beside the language
// range, and a sub-item's form (value in the low word) change nothing.
TEST_F(PrefFixture, AChoiceOfTheSetLanguageOrOutsideTheRangeOnlyClosesTheMenu) {
    struct Case {
        const char* what;
        LPARAM lp;
    } cases[] = {
        {"the language already set", MAKELPARAM(0, 0x80)},
        {"below the range", MAKELPARAM(0, 0x7F)},
        {"above the range", MAKELPARAM(0, 0x90)},
        {"a sub-item's value", MAKELPARAM(0x81, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPreference dlg;
        int told = 0;
        dlg.m_onLanguageChanged = [&] { ++told; };
        RunModal(dlg, kTitle,
                 {OpenMenu(dlg),
                  [&](HWND wnd) {
                      ASSERT_TRUE(g_pBtnMenu);
                      PostMessageW(wnd, WM_BTNMENU_SELECT, MAKEWPARAM(0xFFFF, 0), c.lp);
                  },
                  [&](HWND wnd) {
                      EXPECT_EQ(nullptr, g_pBtnMenu);
                      EXPECT_EQ(0, dlg.m_nLanId);
                      EXPECT_EQ(PathOf(kSp), g_skinIni.GetPath());
                      EXPECT_EQ(0, told);
                      ExpectLaidOutIn(dlg, wnd, kSp, L"Espanol");
                      dlg.EndDialog(IDCANCEL);
                  }});
    }
}

TEST_F(PrefFixture, OkAndEnterReturnTheChoiceCancelEscapeAndCloseDoNot) {
    enum Action { kOk, kCancel, kEnter, kEscape, kOutsideClose };
    struct Case {
        const char* what;
        bool choose;  // English first
        Action action;
        INT_PTR result;
        int lanId;
    } cases[] = {
        {"OK without a choice", false, kOk, IDOK, 0},
        {"Enter without a choice", false, kEnter, IDOK, 0},
        {"English, then OK", true, kOk, IDOK, 1},
        {"English, then Enter", true, kEnter, IDOK, 1},
        {"English, then Cancel", true, kCancel, IDCANCEL, 1},
        {"English, then Escape", true, kEscape, IDCANCEL, 1},
        {"English, then WM_CLOSE from outside", true, kOutsideClose, IDCANCEL, 1},
        {"Escape without a choice", false, kEscape, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_skinIni.SetPath(PathOf(kSp));
        CPreference dlg;
        std::vector<Step> steps;
        if (c.choose) {
            steps.push_back(OpenMenu(dlg));
            steps.push_back(ChooseRow(1));
        }
        steps.push_back([&](HWND wnd) {
            switch (c.action) {
            case kOk: Press(dlg.m_btnOK); break;
            case kCancel: Press(dlg.m_btnCancel); break;
            case kEnter: PostKey(wnd, VK_RETURN); break;
            case kEscape: PostKey(wnd, VK_ESCAPE); break;
            case kOutsideClose: SendMessageW(wnd, WM_CLOSE, 0, 0); break;
            }
        });
        EXPECT_EQ(c.result, RunModal(dlg, kTitle, std::move(steps)));
        // After Cancel the caller keeps its own index and file; the dialog
        // hands back only what OK returns.
        EXPECT_EQ(c.lanId, dlg.m_nLanId);
        EXPECT_EQ(nullptr, FindWindowW(nullptr, kTitle));
    }
}

TEST_F(PrefFixture, TheOsdMessageIsAnsweredAndChangesNothing) {
    CPreference dlg;
    const INT_PTR result = RunModal(dlg, kTitle,
                                    {[&](HWND wnd) {
                                         EXPECT_EQ(TRUE, SendMessageW(wnd, CPreference::kShowOsd, 0, 0));
                                         EXPECT_TRUE(IsWindowVisible(wnd));
                                     },
                                     [&](HWND wnd) {
                                         EXPECT_TRUE(IsWindowVisible(wnd));
                                         Press(dlg.m_btnOK);
                                     }});
    EXPECT_EQ(IDOK, result);
}

// Texts 1 to 3 start at their rectangles' left edge, text 4 ends at its right.
TEST_F(PrefFixture, DrawsItsTextsWhiteWithTheFourthRightAligned) {
    struct Case {
        const char* key;
        CRect left, right;  // the two halves of the entry's rectangle
        bool inkLeft, inkRight;
    } cases[] = {
        {"1", CRect(10, 4, 110, 28), CRect(110, 4, 210, 28), true, false},
        {"2", CRect(10, 96, 150, 116), CRect(150, 96, 290, 116), true, false},
        {"3", CRect(10, 120, 150, 144), CRect(150, 120, 290, 144), true, false},
        {"4", CRect(200, 30, 245, 54), CRect(245, 30, 290, 54), false, true},
    };
    CPreference dlg;
    RunModal(dlg, kTitle, {[&](HWND wnd) {
                               const guitest::Capture cap = Painted(wnd);
                               for (const Case& c : cases) {
                                   SCOPED_TRACE(c.key);
                                   EXPECT_EQ(c.inkLeft, InkIn(cap, c.left, kWhite));
                                   EXPECT_EQ(c.inkRight, InkIn(cap, c.right, kWhite));
                               }
                               dlg.EndDialog(IDCANCEL);
                           }});
}

}  // namespace
