// The macro selection dialog, run modally as the function assignment runs
// it: the names it lists, the preselected position, what clicks choose, what
// each button and key returns, what it draws, and the popup menu it closes.
#include <gtest/gtest.h>

#include "BtnMenu.h"
#include "EditorsFixture.h"
#include "ModalDriver.h"
#include "SelMacroDlg.h"
#include "SkinGlobals.h"

using namespace edtest;

namespace {

constexpr COLORREF kBack = RGB(20, 30, 40);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(4, 95, 153);  // the selected name's frame
constexpr int kItem = 40;                     // tall items
constexpr int kAny = -1000;                   // a position not looked at

// Places as the skin file below gives them: the list shows five names.
const CRect kList(20, 40, 220, 240);
// Entries give left, top, width and height, these rectangles left, top, right and bottom:
// 20,6,180,24 becomes 20,6 to 200,30. The list is 200 high, which is five items of 40.
const CRect kText(20, 6, 200, 30);

constexpr char kSkin[] =
    "[MAINSCREEN]\r\nMain3=list_bg.bmp\r\n"
    "[MACRO_SEL_POS]\r\n"
    "1=Close,210,4,24,24,close,TRUE\r\n"
    "2=Ok,20,260,90,30,ok,TRUE\r\n"
    "3=Cancel,130,260,90,30,cancel,TRUE\r\n"
    "6=List,20,40,200,200,list,FALSE\r\n"
    "11=Text,20,6,180,24,Choose a macro,FALSE\r\n";

// The first `count` names, in a fixed order. The count must lie between 0 and 7, the length of the
// array, as nothing checks it here.
std::vector<CString> Names(int count) {
    static const wchar_t* const all[] = {L"Fire", L"Fire-1", L"Work", L"Work(1)", L"Jump", L"Reload", L"Crouch"};
    return std::vector<CString>(all, all + count);
}

struct SelFixture : ::testing::Test, DialogSkin {
    SelFixture()
        : DialogSkin(kSkin, {{L"list_bg.bmp", 240, 300, kBack},
                             {L"close_normal.png", 24, 24, RGB(200, 0, 0)},
                             {L"ok_normal.png", 90, 30, RGB(0, 180, 0)},
                             {L"cancel_normal.png", 90, 30, RGB(0, 0, 190)}}) {}
    ~SelFixture() override {
        // The menu pointer is global, so a menu left open by a failed test is closed here before
        // the next test starts.
        if (g_pBtnMenu) CloseBtnMenu();
    }
};

// Keys go where a user's keys go: to the window that has the focus.
HWND Focused(HWND dlg) {
    // A click in the list moves the focus there, so a key after it takes another way to the dialog
    // than a key without one. GetFocus gives null when no window of this thread has the focus; the
    // dialog then gets the key.
    HWND focus = GetFocus();
    return focus ? focus : dlg;
}

enum Kind { kClick, kDoubleClick, kOk, kClose, kCancel, kEnter, kEscape };
struct Action {
    Kind kind;
    int y = 0;  // clicks: client y in the list
};
// Aims at the middle of the row: row 3 gives 3 * 40 + 20 = 140. This holds while the list is
// scrolled to its top, and only rows 0 to 4 are in view.
Action ClickRow(int row) { return {kClick, row * kItem + kItem / 2}; }

// The action is captured by value because the parameter is gone when the step runs. The dialog is
// captured by reference and must outlive the run.
Step StepFor(CSelMacroDlg& dlg, Action a) {
    return [&dlg, a](HWND wnd) {
        switch (a.kind) {
        case kClick: PostClick(dlg.m_list.m_hWnd, CPoint(60, a.y)); break;
        case kDoubleClick: {
            const LPARAM at = MAKELPARAM(60, a.y);
            // Posted directly, so the result does not hang on the system's double-click time. The
            // cursor is not moved here: the case puts a ClickRow on the same row first, which
            // leaves it there.
            PostMessageW(dlg.m_list.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
            PostMessageW(dlg.m_list.m_hWnd, WM_LBUTTONUP, 0, at);
            break;
        }
        case kOk: Press(dlg.m_btnOK); break;
        case kClose: Press(dlg.m_btnClose); break;
        case kCancel: Press(dlg.m_btnCancel); break;
        case kEnter: PostKey(Focused(wnd), VK_RETURN); break;
        case kEscape: PostKey(Focused(wnd), VK_ESCAPE); break;
        }
    };
}

TEST_F(SelFixture, PreselectionClicksButtonsAndKeysGiveTheChosenPosition) {
    struct Case {
        const char* what;
        int names;
        int preselect;
        // The list's own selection, -1 when the preselection is no valid position. With 5 names
        // the positions are 0 to 4, so a preselection of 5 selects nothing, OK then returns
        // IDCANCEL, and the dialog's index stays 5.
        int selectedAtStart;
        std::vector<Action> actions;
        INT_PTR result;
        // A click changes the index at once, whatever ends the dialog: row 2 and then Cancel
        // leaves 2 with IDCANCEL. A caller must therefore look at the result before it uses the
        // index. A click at 180, below three names that end at 120, takes the last one, 2.
        int index;
    } cases[] = {
        {"preselection 2, OK", 5, 2, 2, {{kOk}}, IDOK, 2},
        {"constructor's preselection, Enter", 3, 0, 0, {{kEnter}}, IDOK, 0},
        {"preselection beyond the end: nothing to choose", 5, 5, -1, {{kOk}}, IDCANCEL, 5},
        {"preselection -1", 5, -1, -1, {{kOk}}, IDCANCEL, -1},
        {"preselection -1, Enter", 5, -1, -1, {{kEnter}}, IDCANCEL, -1},
        {"empty list", 0, 0, -1, {{kOk}}, IDCANCEL, 0},
        {"empty list, a click on it", 0, 0, -1, {{kClick, 20}, {kOk}}, IDCANCEL, kAny},
        {"a click on the fourth name", 5, 0, 0, {ClickRow(3), {kOk}}, IDOK, 3},
        {"a click after a preselection beyond the end", 5, 7, -1, {ClickRow(1), {kOk}}, IDOK, 1},
        {"a click below the last name", 3, 0, 0, {{kClick, 180}, {kOk}}, IDOK, 2},
        {"two clicks: the second counts", 5, 0, 0, {ClickRow(4), ClickRow(1), {kOk}}, IDOK, 1},
        {"a double click adds nothing", 5, 0, 0, {ClickRow(2), {kDoubleClick, 2 * kItem + 20}, {kOk}}, IDOK, 2},
        {"Enter in the list after a click", 5, 0, 0, {ClickRow(3), {kEnter}}, IDOK, 3},
        {"first button", 5, 1, 1, {ClickRow(2), {kClose}}, IDCANCEL, 2},
        {"Cancel button", 5, 1, 1, {ClickRow(2), {kCancel}}, IDCANCEL, 2},
        {"Escape", 5, 1, 1, {{kEscape}}, IDCANCEL, 1},
        {"Escape in the list after a click", 5, 1, 1, {ClickRow(2), {kEscape}}, IDCANCEL, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSelMacroDlg dlg(nullptr, Names(c.names));
        // Set before the run, because the list already has its selection when the first step
        // looks.
        dlg.m_nSelIndex = c.preselect;
        // The starting selection is checked in a step of its own, before any action can change it.
        std::vector<Step> steps = {[&](HWND) { EXPECT_EQ(c.selectedAtStart, dlg.m_list.GetCurSel()); }};
        for (const Action& a : c.actions) steps.push_back(StepFor(dlg, a));
        // The null title makes the driver find the window by the dialog's handle. Each case ends
        // with a button or key that closes the dialog; if it did not, kTimedOut would come back
        // and fail the comparison.
        EXPECT_EQ(c.result, RunModal(dlg, nullptr, std::move(steps)));
        if (c.index != kAny) {
            EXPECT_EQ(c.index, dlg.m_nSelIndex);
        }
        EXPECT_EQ(nullptr, dlg.m_hWnd);
    }
}

TEST_F(SelFixture, ListsTheNamesInOrderAndDrawsItsText) {
    const std::vector<CString> names = Names(7);  // more than the five that fit
    CSelMacroDlg dlg(nullptr, names);
    dlg.m_nSelIndex = 1;
    RunModal(dlg, nullptr, {[&](HWND wnd) {
                 EXPECT_EQ(CRect(0, 0, 240, 300), dlg.GetClientRect());  // the background's size
                 CRect list = dlg.m_list.GetWindowRect();
                 dlg.ScreenToClient(&list);
                 EXPECT_EQ(kList, list);
                 // Stops the step on a wrong count, since the loop below reads seven entries by
                 // position.
                 ASSERT_EQ(7, dlg.m_list.GetCount());
                 for (int i = 0; i < 7; ++i) {
                     CString text;
                     dlg.m_list.GetText(i, text);
                     EXPECT_EQ(names[static_cast<size_t>(i)], text) << i;
                 }

                 guitest::Capture cap = Painted(wnd);
                 // This point is left of the list, which starts at x = 20, so the bare background
                 // shows there.
                 EXPECT_PIXEL(cap, 5, 150, kBack);
                 EXPECT_TRUE(InkIn(cap, kText, kWhite));
                 // The second name is framed, its text white; the first is not framed.
                 const CRect second(kList.left, kList.top + kItem, kList.left + 180, kList.top + 2 * kItem);
                 // With items 40 high, the first name takes y 40 to 80 and the second, at position
                 // 1, y 80 to 120. Both rectangles leave out the rightmost 20 pixels of the list.
                 const CRect first(kList.left, kList.top, kList.left + 180, kList.top + kItem);
                 EXPECT_TRUE(InkIn(cap, second, kFrame));
                 EXPECT_TRUE(InkIn(cap, second, kWhite));
                 // Without this check, a frame drawn around every name would pass as well.
                 EXPECT_FALSE(InkIn(cap, first, kFrame));
                 EXPECT_TRUE(InkIn(cap, first, kWhite));
                 dlg.EndDialog(IDCANCEL);
             }});
}

// On a press on the dialog, on any command and when the dialog ends.
TEST_F(SelFixture, ClosesTheOpenPopupMenu) {
    {
        SCOPED_TRACE("a press on the background");
        CSelMacroDlg dlg(nullptr, Names(3));
        RunModal(dlg, nullptr, {[&](HWND wnd) {
                                    // The test puts the menu into the global itself and never
                                    // deletes it: closing it and clearing the pointer is left to
                                    // the dialog.
                                    g_pBtnMenu = new CBtnMenu(&dlg);
                                    // The click is only posted and gets handled after this step
                                    // returns, so its effect is checked in the next step.
                                    PostClick(wnd, CPoint(5, 150));
                                },
                                [&](HWND) {
                                    EXPECT_EQ(nullptr, g_pBtnMenu);
                                    dlg.EndDialog(IDCANCEL);
                                }});
    }
    {
        SCOPED_TRACE("a command without a sender");
        CSelMacroDlg dlg(nullptr, Names(3));
        RunModal(dlg, nullptr, {[&](HWND wnd) {
                                    g_pBtnMenu = new CBtnMenu(&dlg);
                                    // Sent, so the command has been handled when the call returns
                                    // and the same step can check the pointer. The zero last
                                    // argument means that no control sent it.
                                    SendMessageW(wnd, WM_COMMAND, 1234, 0);
                                    EXPECT_EQ(nullptr, g_pBtnMenu);
                                    dlg.EndDialog(IDCANCEL);
                                }});
    }
    {
        SCOPED_TRACE("the end of the dialog");
        CSelMacroDlg dlg(nullptr, Names(3));
        RunModal(dlg, nullptr, {[&](HWND) {
                                    g_pBtnMenu = new CBtnMenu(&dlg);
                                    dlg.EndDialog(IDCANCEL);
                                }});
        // Checked after the run, as here nothing but the end of the dialog can have closed the
        // menu.
        EXPECT_EQ(nullptr, g_pBtnMenu);
    }
}

}  // namespace
