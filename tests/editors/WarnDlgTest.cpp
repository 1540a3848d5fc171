// The warning dialog, run modally as the program runs it: which buttons each
// type shows and what each button, key and an outside WM_CLOSE return; its
// picture, text and title.
#include <gtest/gtest.h>

#include <functional>

#include "EditorsFixture.h"
#include "ModalDriver.h"
#include "SkinGlobals.h"
#include "WarnDlg.h"

using namespace edtest;

namespace {

constexpr COLORREF kBack = RGB(20, 30, 40);
constexpr COLORREF kClosePic = RGB(200, 0, 0);
constexpr COLORREF kOkPic = RGB(0, 180, 0);
constexpr COLORREF kCancelPic = RGB(0, 0, 190);
constexpr COLORREF kWarnPic = RGB(230, 200, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Button places as the skin file below gives them.
const CRect kCloseRect(270, 4, 294, 28);
const CRect kOk2Rect(100, 150, 200, 180);
const CRect kOk3Rect(40, 150, 140, 180);
const CRect kCancelRect(160, 150, 260, 180);
const CRect kTextRect(20, 40, 280, 120);
const CRect kPicRect(10, 10, 30, 30);

// The buttons' captions (their entries' texts) are drawn over their middles:
// their pictures are looked for at their top-left corners. The text entry has
// a text of its own, which the dialog must never show in place of a missing
// warning text.
constexpr char kSkin[] =
    "[MAINSCREEN]\r\nMain2=warn_bg.bmp\r\n"
    "[WARN_POS]\r\n"
    "1=Close,270,4,24,24,close,TRUE\r\n"
    "2=Ok,100,150,100,30,ok,TRUE\r\n"
    "3=Ok,40,150,100,30,ok,TRUE\r\n"
    "4=Cancel,160,150,100,30,cancel,TRUE\r\n"
    "12=Text,20,40,260,80,entry text,FALSE\r\n"
    "[WARN_PIC]\r\n1=Pic,10,10,20,20,warn.png,FALSE\r\n"
    "[WARN_TEXT]\r\n11=Eleven\r\n19=Reset the profile?\r\n";

struct WarnFixture : DialogSkin {
    explicit WarnFixture(const std::string& skin = kSkin)
        : DialogSkin(skin, {{L"warn_bg.bmp", 300, 200, kBack},
                            {L"close_normal.png", 24, 24, kClosePic},
                            {L"ok_normal.png", 100, 30, kOkPic},
                            {L"cancel_normal.png", 100, 30, kCancelPic},
                            {L"DefaultPic\\warn.png", 20, 20, kWarnPic}}) {}
};

// Runs the dialog modally; `act` runs inside its loop once the window is
// shown, found by its title as the main window finds it. A dialog still open
// after `act` is ended with kTimedOut.
INT_PTR RunWarning(int type, const std::function<void(CWarnDlg&, HWND)>& act) {
    CWarnDlg dlg(nullptr);
    dlg.m_nType = type;
    return RunModal(dlg, L"Nebrix_Warning", {[&](HWND wnd) { act(dlg, wnd); }});
}

TEST(CWarnDlg, EachButtonKeyAndCloseGivesItsResult) {
    enum Action { kClose, kOk, kCancel, kEnter, kEscape, kOutsideClose };
    struct Case {
        const char* what;
        int type;
        Action action;
        INT_PTR result;
    } cases[] = {
        {"reset: OK button", 19, kOk, IDOK},
        {"reset: Enter", 19, kEnter, IDOK},
        {"reset: Cancel button", 19, kCancel, IDCANCEL},
        {"reset: first button", 19, kClose, IDCANCEL},
        {"reset: Escape", 19, kEscape, IDCANCEL},
        {"reset: WM_CLOSE from outside", 19, kOutsideClose, IDCANCEL},
        {"notice: OK button", 11, kOk, IDOK},
        {"notice: first button", 11, kClose, IDCANCEL},
        {"notice: Enter", 11, kEnter, IDOK},
        {"notice: WM_CLOSE from outside", 11, kOutsideClose, IDCANCEL},
    };
    WarnFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const INT_PTR result = RunWarning(c.type, [&](CWarnDlg& dlg, HWND wnd) {
            switch (c.action) {
            case kClose: Press(dlg.m_btnClose); break;
            case kOk: Press(dlg.m_btnOK); break;
            case kCancel: Press(dlg.m_btnCancel); break;
            case kEnter: PostKey(wnd, VK_RETURN); break;
            case kEscape: PostKey(wnd, VK_ESCAPE); break;
            case kOutsideClose: SendMessageW(wnd, WM_CLOSE, 0, 0); break;
            }
        });
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(nullptr, FindWindowW(nullptr, L"Nebrix_Warning"));
    }
}

TEST(CWarnDlg, ResetConfirmationShowsOkAndCancelOtherTypesOkOnly) {
    struct Case {
        int type;
        CRect ok;
        bool cancel;
        bool text;
    } cases[] = {
        {19, kOk3Rect, true, true},
        {11, kOk2Rect, false, true},
        {12, kOk2Rect, false, false},  // no [WARN_TEXT] entry
    };
    WarnFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RunWarning(c.type, [&](CWarnDlg& dlg, HWND wnd) {
            EXPECT_EQ(CString(L"Nebrix_Warning"), dlg.GetWindowText());
            EXPECT_EQ(CRect(0, 0, 300, 200), dlg.GetClientRect());  // the background's size
            EXPECT_TRUE(dlg.m_btnClose.IsWindowVisible());
            EXPECT_TRUE(dlg.m_btnOK.IsWindowVisible());
            EXPECT_EQ(c.cancel, dlg.m_btnCancel.IsWindowVisible() != FALSE);

            CRect ok = dlg.m_btnOK.GetWindowRect();
            dlg.ScreenToClient(&ok);
            EXPECT_EQ(c.ok, ok);

            guitest::Capture cap = Painted(wnd);
            EXPECT_PIXEL(cap, kCloseRect.left + 1, kCloseRect.top + 1, kClosePic);
            EXPECT_PIXEL(cap, c.ok.left + 1, c.ok.top + 1, kOkPic);
            EXPECT_EQ(c.cancel, InkIn(cap, kCancelRect, kCancelPic));
            EXPECT_PIXEL(cap, kPicRect.CenterPoint().x, kPicRect.CenterPoint().y, kWarnPic);
            EXPECT_PIXEL(cap, 5, 100, kBack);
            EXPECT_EQ(c.text, InkIn(cap, kTextRect, kWhite));
            dlg.EndDialog(IDCANCEL);
        });
    }
}

TEST(CWarnDlg, MissingBackgroundGivesAnEmptyWindowThatEscapeStillEnds) {
    std::string skin = kSkin;
    skin.replace(skin.find("warn_bg.bmp"), 11, "none.bmp");
    WarnFixture f(skin);
    bool empty = false;
    const INT_PTR result = RunWarning(11, [&](CWarnDlg& dlg, HWND wnd) {
        empty = dlg.GetWindowRect().IsRectEmpty();
        PostKey(wnd, VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(empty);
}

}  // namespace
