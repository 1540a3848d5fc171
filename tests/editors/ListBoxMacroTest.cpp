// The macro event list: what a row draws (icon, separator, grey text), the
// selection after a delete, Up and Down at the ends, and the hover mark.
#include <gtest/gtest.h>

#include "EditorsFixture.h"
#include "ListBoxMacro.h"

using namespace edtest;

namespace {

constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY;
// Two plain colours that differ from each other, so that one pixel tells which picture was drawn.
constexpr COLORREF kPressPic = RGB(240, 20, 20);
constexpr COLORREF kDelayPic = RGB(20, 240, 20);
constexpr int kRow = CListBoxMacro::kRowHeight;

// Stops at the first exact match; blended glyph edges do not count.
bool InkIn(const guitest::Capture& cap, const CRect& rc, COLORREF color) {
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (cap.Pixel(x, y) == color) return true;
    return false;
}

struct EventList : ::testing::Test {
    ProgramFolder folder;
    SkinFonts fonts;
    CHostWnd host{400, 300};
    // A pointer, because the pictures must be in the folder before the list is constructed. As a
    // direct member it would be constructed before the fixture's constructor body writes them.
    std::unique_ptr<CListBoxMacro> list;
    CImageList images;

    EventList() {
        folder.WritePictures({{L"icon_press.png", 16, 16, kPressPic}, {L"icon_delay.png", 16, 16, kDelayPic}});
        // Loaded by the constructor, from the folder above.
        list = std::make_unique<CListBoxMacro>();
        // The image list holds no images, so the icon colours the tests find must come from the
        // picture files.
        images.Create(16, 16, ILC_COLOR32, 0, 1);
        ::SetCursorPos(1270, 1010);  // away from the list
    }
    // Each pair is a row's text and its icon code; -1 stands for no icon. The list is five rows
    // high, so shorter lists leave free space below.
    void Make(std::initializer_list<std::pair<const wchar_t*, int>> rows) {
        ASSERT_TRUE(list->Create(kListStyle, CRect(20, 20, 320, 20 + 5 * kRow), &host, 0));
        list->SetImageList(&images);
        for (const auto& r : rows) list->AddItem(r.first, r.second);
        PumpTranslated();
        host.ClearLog();
    }
    CRect RowRect(int row) const {
        CRect rc;
        list->GetItemRect(row, rc);
        return rc;
    }
    guitest::Capture Shown() {
        // Forces a full repaint, so these tests check what a row draws but not whether the list
        // invalidates it by itself.
        list->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return guitest::CaptureClient(*list);
    }
    // Posted so that the keys pass through the translation chain when the pump takes them from the
    // queue.
    void Key(UINT vk) {
        list->PostMessage(WM_KEYDOWN, vk, 1);
        list->PostMessage(WM_KEYUP, vk, 0xC0000001);
        PumpTranslated();
    }
};

TEST_F(EventList, RowsShowTheirIconSeparatorAndText) {
    Make({{L"A", CListBoxMacro::kIconPress}, {L"Delay 50 ms", CListBoxMacro::kIconDelay}, {L"", -1}});
    const guitest::Capture cap = Shown();
    const CRect press = RowRect(0), delay = RowRect(1), blank = RowRect(2);
    // The pictures are 16 pixels wide and high, so an offset of 8 hits their middle.
    EXPECT_PIXEL(cap, press.left + CListBoxMacro::kIconLeft + 8, press.top + CListBoxMacro::kIconTop + 8, kPressPic);
    EXPECT_PIXEL(cap, delay.left + CListBoxMacro::kIconLeft + 8, delay.top + CListBoxMacro::kIconTop + 8, kDelayPic);
    // Sampled well right of the short text "A", so that only the separator can colour this pixel.
    EXPECT_PIXEL(cap, press.left + 100, press.bottom - 2, CListBoxMacro::kLineColor);
    EXPECT_TRUE(InkIn(cap, CRect(press.left + 44, press.top, press.left + 80, press.bottom), CListBoxMacro::kTextColor));
    // The blank row: only its band, no icon, no line, no text.
    for (int y = blank.top + 1; y < blank.bottom - 1; ++y)
        for (int x = blank.left; x < blank.right; ++x)
            if (cap.Pixel(x, y) != CListBoxMacro::kRowColor) {
                ADD_FAILURE() << "blank row drawn at " << x << "," << y;
                return;
            }
    // Below the rows the list's own background.
    EXPECT_PIXEL(cap, 10, 4 * kRow + 5, CListBoxMacro::kBackColor);
}

// Both checks are needed: the grey must replace the normal colour, not just be added to it.
TEST_F(EventList, DisabledListDrawsGreyText) {
    Make({{L"WWWW", CListBoxMacro::kIconPress}});
    list->EnableWindow(FALSE);
    const guitest::Capture cap = Shown();
    const CRect text(44, 0, 120, kRow);
    EXPECT_TRUE(InkIn(cap, text, ::GetSysColor(COLOR_GRAYTEXT)));
    EXPECT_FALSE(InkIn(cap, text, CListBoxMacro::kTextColor));
}

// After a delete the selection goes to the deleted index, not to the row selected before. Deleting
// row 3 of four leaves rows 0 to 2, so 2 is taken; deleting row 0 then selects row 0, although 2
// was selected.
TEST_F(EventList, DeleteKeepsTheIndexOrTakesTheNewLastRow) {
    Make({{L"0", 0x89}, {L"1", 0x80}, {L"2", 0x8A}, {L"3", 0x89}});
    list->SetCurSel(3);
    list->DeleteItem(3);
    EXPECT_EQ(3, list->GetCount());
    EXPECT_EQ(2, list->GetCurSel());
    list->DeleteItem(0);
    EXPECT_EQ(0, list->GetCurSel());
    CString text;
    list->GetText(0, text);
    EXPECT_EQ(CString(L"1"), text);
    // The icon moves up together with its text: row "1" was added with 0x80 and is now row 0.
    EXPECT_EQ(CListBoxMacro::kIconDelay, list->GetItemIcon(0));
    // An index of -1 removes nothing but does clear the selection.
    list->DeleteItem(-1);
    EXPECT_EQ(2, list->GetCount());
    EXPECT_EQ(LB_ERR, list->GetCurSel());
}

// Only real moves are posted. The third Down, SetCurSel and the Up on row 0 add nothing, which
// leaves 1 and 2 in the log.
TEST_F(EventList, UpAndDownStopAtTheEnds) {
    Make({{L"0", 0x89}, {L"1", 0x80}, {L"2", 0x8A}});
    list->SetFocus();
    Key(VK_DOWN);  // no selection: from row 0
    EXPECT_EQ(1, list->GetCurSel());
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(2, list->GetCurSel());
    list->SetCurSel(0);
    Key(VK_UP);
    EXPECT_EQ(0, list->GetCurSel());
    EXPECT_EQ((std::vector<WPARAM>{1, 2}), host.Received(WM_EVENTLIST_SELECT));
}

// The real pointer is moved as well, so that mouse messages the system makes by itself agree with
// those sent here. It is taken away again before WM_MOUSELEAVE, or a later move could light the
// row once more.
TEST_F(EventList, LeavingTheListRemovesTheHoverMark) {
    Make({{L"0", 0x89}, {L"1", 0x8A}});
    CPoint at = RowRect(1).CenterPoint();
    CPoint screen = at;
    list->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    list->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(1, list->GetHoverRow());
    // The same pixel is read before and after leaving, at the left edge and near the row's top.
    EXPECT_PIXEL(Shown(), 5, RowRect(1).top + 3, CListBoxMacro::kLitColor);
    ::SetCursorPos(1270, 1010);
    list->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, list->GetHoverRow());
    EXPECT_PIXEL(Shown(), 5, RowRect(1).top + 3, CListBoxMacro::kRowColor);
}

}  // namespace
