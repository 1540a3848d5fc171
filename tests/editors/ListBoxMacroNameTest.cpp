// The entry name list: marking by clicks and its frame, refilling, the
// shown button numbers, Up and Down, and rows that show the main window's
// background under them, also after the list scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BtnMenu.h"
#include "EditorsFixture.h"
#include "ListBoxMacroName.h"
#include "SkinGlobals.h"

using namespace edtest;

namespace {

// The list owner-draws its rows but keeps their strings itself (LBS_HASSTRINGS). WS_VSCROLL is
// needed by the scrolling test.
constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY;
constexpr int kRow = CListBoxMacroName::kRowHeight;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The main window's background: every pixel tells where it was taken from,
// and none has a colour the rows draw with.
COLORREF SkinPixel(int x, int y) { return RGB((x * 3) & 0xFF, (y * 5) & 0xFF, 90); }

// Fills the global g_bmSkin before a list exists and frees it at the end, so each test starts with
// a fresh background. The destructor body runs before the members go, so the menu is closed while
// host and list are still there.
struct NameList : ::testing::Test {
    SkinFonts fonts;
    CHostWnd host{420, 300};
    CListBoxMacroName list;
    const CRect place{30, 20, 340, 20 + 4 * kRow};  // four rows visible

    NameList() {
        void* bits = nullptr;
        // A positive height makes a bottom-up DIB: picture row y lies at memory row 399 - y.
        g_bmSkin.CreateDIB32(500, 400, &bits);
        auto* px = static_cast<uint32_t*>(bits);
        for (int y = 0; y < 400; ++y)  // bottom-up rows
            for (int x = 0; x < 500; ++x) {
                const COLORREF c = SkinPixel(x, y);
                // A COLORREF holds red in its low byte, the 32-bit DIB holds blue there, so the
                // channels are put together anew. Pixel (10, 20) is RGB(30, 100, 90) and goes to
                // index 379 * 500 + 10 as 0xFF1E645A.
                px[(399 - y) * 500 + x] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
    }
    ~NameList() override {
        if (g_pBtnMenu) CloseBtnMenu();
        g_bmSkin.DeleteObject();
    }
    // Created, filled and placed as the main window does it.
    void Make(int rows) {
        // The first rectangle is only a placeholder; MoveWindow below gives the real one. An
        // ASSERT in this helper ends Make, not the test that called it.
        ASSERT_TRUE(list.Create(kListStyle, CRect(0, 0, 10, 10), &host, 0));
        Fill(rows);
        // Set before the move, so that the painting which follows already looks up the background
        // at the list's final place in the host.
        list.rcBackground = place;
        list.MoveWindow(&place);
        // The tests measure ink up to kTextRight. A narrower client area would cut it off and make
        // those measurements meaningless.
        ASSERT_GE(list.GetClientRect().Width(), CListBoxMacroName::kTextRight);
        list.UpdateWindow();
        PumpTranslated();
        // Drops what creating and filling sent, so Received() later holds only what the test
        // itself caused.
        host.ClearLog();
    }
    // Also called on a list already in use, to refill it. Names count from 1 while rows count from
    // 0: row 0 is M1.
    void Fill(int rows) {
        list.DeleteAllItems();
        for (int i = 0; i < rows; ++i) {
            CString name;
            name.Format(L"M%d", i + 1);
            EXPECT_EQ(i, list.AddItem(name));
        }
    }
    CRect RowRect(int row) {
        CRect rc;
        list.GetItemRect(row, rc);
        return rc;
    }
    // Pass WM_LBUTTONDBLCLK as `down` for the second press of a double click. The mouse messages
    // are sent and handled at once; the pump then delivers what the list posted to the host.
    void Click(int row, UINT down = WM_LBUTTONDOWN) {
        const CPoint p = RowRect(row).CenterPoint();
        list.SendMessage(down, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
        PumpTranslated();
    }
    // Posted, not sent, so that the pump takes the keys from the queue and offers them to the
    // translation chain. In 0xC0000001 the two top bits mark a key that was down and is now
    // released; the low bits are a repeat count of 1.
    void Key(UINT vk) {
        list.PostMessage(WM_KEYDOWN, vk, 1);
        list.PostMessage(WM_KEYUP, vk, 0xC0000001);
        PumpTranslated();
    }
    // What the screen shows once pending paints are done: no repaint of our own,
    // so what was not invalidated stays as it was.
    guitest::Capture Shown() {
        list.UpdateWindow();
        return guitest::CaptureClient(list);
    }
    // One pixel of the exact frame colour is enough. This works because the background never has a
    // colour that rows draw with.
    bool FrameIn(const guitest::Capture& cap, int row) {
        const CRect rc = RowRect(row);
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (cap.Pixel(x, y) == CListBoxMacroName::kFrameColor) return true;
        return false;
    }
    // The left margin of every row, and the rest of the client area, is the
    // background that lies under it.
    void ExpectBackgroundColumn(const guitest::Capture& cap, int x) {
        // Without a picture the loop below would run zero times and the check would pass
        // unnoticed.
        ASSERT_FALSE(cap.Empty());
        // With the list at (30, 20), client pixel (5, 0) must be SkinPixel(35, 20), which is
        // RGB(105, 100, 90). Green changes by 5 per pixel row, so background that was moved along
        // with scrolled rows shows up as a mismatch.
        for (int y = 0; y < cap.height; ++y) {
            ::testing::AssertionResult same = guitest::PixelIs(cap, x, y, SkinPixel(place.left + x, place.top + y));
            if (!same) {
                ADD_FAILURE() << same.message();
                return;  // the first wrong pixel tells enough
            }
        }
    }
};

// A click on the marked row takes the mark away, a click on another row moves it. The selection
// stays in both cases.
TEST_F(NameList, ClickMarksARowAndASecondClickUnmarksIt) {
    Make(5);
    Click(1);
    EXPECT_EQ(1, list.nMarkedRow);
    EXPECT_EQ(1, list.GetCurSel());
    guitest::Capture cap = Shown();
    EXPECT_TRUE(FrameIn(cap, 1));
    EXPECT_FALSE(FrameIn(cap, 0));

    Click(1);
    EXPECT_EQ(-1, list.nMarkedRow);
    EXPECT_EQ(1, list.GetCurSel());  // still selected, no longer framed
    EXPECT_FALSE(FrameIn(Shown(), 1));

    Click(1);
    Click(3);
    EXPECT_EQ(3, list.nMarkedRow);
    cap = Shown();
    EXPECT_TRUE(FrameIn(cap, 3));
    EXPECT_FALSE(FrameIn(cap, 1));
    // The unmarking click is reported too: three clicks on row 1 and one on row 3 give four
    // messages.
    EXPECT_EQ((std::vector<WPARAM>{1, 1, 1, 3}), host.Received(WM_NAMELIST_SELECT));
}

// Windows delivers the second press as WM_LBUTTONDBLCLK. If it counted as a click, it would unmark
// the row again and post a second message.
TEST_F(NameList, SecondClickOfADoubleClickIsNoClick) {
    Make(5);
    Click(2);
    Click(2, WM_LBUTTONDBLCLK);
    EXPECT_EQ(2, list.nMarkedRow);
    EXPECT_EQ(2, list.GetCurSel());
    EXPECT_EQ((std::vector<WPARAM>{2}), host.Received(WM_NAMELIST_SELECT));
}

// The menu is handed over through g_pBtnMenu and not deleted here; a null pointer afterwards shows
// that the list closed it. Destroying the list must do the same as a click.
TEST_F(NameList, ClickClosesTheOpenMenu) {
    Make(3);
    g_pBtnMenu = new CBtnMenu(&host);
    Click(0);
    EXPECT_EQ(nullptr, g_pBtnMenu);

    g_pBtnMenu = new CBtnMenu(&host);
    list.DestroyWindow();
    EXPECT_EQ(nullptr, g_pBtnMenu);
}

// Refilling removes all rows first, so the mark has to outlast a moment in which row 2 does not
// exist. The new rows start with value 0.
TEST_F(NameList, RefillingKeepsTheMark) {
    Make(5);
    Click(2);
    Fill(4);
    EXPECT_EQ(2, list.nMarkedRow);
    EXPECT_EQ(4, list.GetCount());
    EXPECT_EQ(0, list.GetItemValue(3));
}

// The steps build on each other: each starts from the selection the one before left, so their
// order matters. Having no selection counts as row 0, which is why the first Down lands on row 1.
TEST_F(NameList, UpAndDownMoveTheSelectionNotTheMark) {
    Make(4);
    struct Step {
        const char* what;
        UINT key;
        int selected;  // afterwards
        int posted;    // -1: nothing posted
    } steps[] = {
        {"Down without a selection goes to row 1", VK_DOWN, 1, 1},
        {"Up", VK_UP, 0, 0},
        {"Up on row 0", VK_UP, 0, -1},
        {"Down", VK_DOWN, 1, 1},
        {"Down", VK_DOWN, 2, 2},
        {"Down", VK_DOWN, 3, 3},
        {"Down on the last row", VK_DOWN, 3, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        host.ClearLog();
        Key(s.key);
        EXPECT_EQ(s.selected, list.GetCurSel());
        const std::vector<WPARAM> posted = host.Received(WM_NAMELIST_SELECT);
        // At either end the selection cannot move, and then the host must not hear of it.
        if (s.posted < 0) EXPECT_TRUE(posted.empty());
        else EXPECT_EQ((std::vector<WPARAM>{static_cast<WPARAM>(s.posted)}), posted);
    }
    EXPECT_EQ(-1, list.nMarkedRow);
}

// nMarkedRow only decides whether a frame is drawn; the selected row decides where. After Down the
// mark is still 1 but the frame is on row 2.
TEST_F(NameList, FrameFollowsTheSelectionWhileARowIsMarked) {
    Make(4);
    Click(1);
    Key(VK_DOWN);
    EXPECT_EQ(1, list.nMarkedRow);
    EXPECT_EQ(2, list.GetCurSel());
    guitest::Capture cap = Shown();
    EXPECT_TRUE(FrameIn(cap, 2));
    EXPECT_FALSE(FrameIn(cap, 1));
}

// Ink as text art, one line per pixel row: '#' where the pixel is `color`.
std::string InkIn(const guitest::Capture& cap, const CRect& rc, COLORREF color) {
    std::string art;
    for (int y = rc.top; y < rc.bottom; ++y) {
        // Only exact matches count. Glyph edges blended with the background become '.', so texts
        // drawn over different backgrounds can still be compared.
        for (int x = rc.left; x < rc.right; ++x) art += cap.Pixel(x, y) == color ? '#' : '.';
        art += '\n';
    }
    return art;
}

// The ink of `text` as a row draws it into a rectangle of w x h, in `color`.
std::string ReferenceInk(const wchar_t* text, int w, int h, COLORREF color) {
    CDC mem;
    mem.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CBitmap dib;
    // The negative height makes the DIB top-down.
    dib.CreateDIB32(w, -h);
    // Both guards are declared after the DC and the bitmap, so they are destroyed first and undo
    // their selections while both still exist.
    CSelectGuard sel(mem, dib);
    CRect rc(0, 0, w, h);
    // The new bitmap gets a known background that differs from the ink colour, or leftover pixels
    // could count as ink.
    mem.FillSolidRect(&rc, RGB(0, 0, 0));
    CSelectGuard font(mem, g_fontSmall);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(color);
    // The flags have to agree with those the row uses for its number: another alignment or way of
    // cutting would shift pixels and break the comparison.
    mem.DrawText(text, -1, rc, DT_WORDBREAK | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS);
    return InkIn(guitest::CaptureDC(mem, rc), rc, color);
}

// The right edge of `color` in the row, or -1.
int InkRight(const guitest::Capture& cap, const CRect& row, COLORREF color) {
    int right = -1;
    for (int y = row.top; y < row.bottom; ++y)
        for (int x = row.left; x < row.right; ++x)
            if (cap.Pixel(x, y) == color) right = std::max(right, x + 1);
    return right;
}

TEST_F(NameList, AssignedRowShowsTheButtonNumberAsTheMouseCountsIt) {
    Make(1);
    list.DeleteAllItems();
    // A name this long fills all the room it gets, so its right edge tells where the row cuts it.
    list.AddItem(L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");  // wider than the row
    // Stored values and shown numbers part in the middle: 4 is shown as 6, 5 as 4 and 6 as 5. The
    // others are shown as they are, and 0 shows nothing.
    struct Case {
        int value;
        const wchar_t* shown;  // null: no number
    } cases[] = {{0, nullptr}, {1, L"1"}, {2, L"2"}, {3, L"3"}, {4, L"6"}, {5, L"4"}, {6, L"5"}, {7, L"7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Shown() does not invalidate, so the new number appears only if SetItemValue asks for the
        // repaint itself.
        list.SetItemValue(0, c.value);
        EXPECT_EQ(c.value, list.GetItemValue(0));
        guitest::Capture cap = Shown();
        const CRect row = RowRect(0);
        const CRect number(CListBoxMacroName::kNumberLeft, row.top + CListBoxMacroName::kTextTop,
                           CListBoxMacroName::kTextRight, row.bottom);
        const int nameRight = InkRight(cap, row, kWhite);
        if (!c.shown) {
            EXPECT_EQ(-1, InkRight(cap, row, CListBoxMacroName::kNumberColor));
            // Without a number the name may run on into the number's column; with one, the check
            // below has it end before that column.
            EXPECT_GT(nameRight, CListBoxMacroName::kNumberLeft);
        } else {
            EXPECT_EQ(ReferenceInk(c.shown, number.Width(), number.Height(), CListBoxMacroName::kNumberColor),
                      InkIn(cap, number, CListBoxMacroName::kNumberColor));
            EXPECT_LE(nameRight, CListBoxMacroName::kNumberLeft);
        }
        EXPECT_LE(nameRight, CListBoxMacroName::kTextRight);
    }
}

// Writes past the end and before the start must be ignored. Row 1, next to the first bad index,
// keeps its 0.
TEST_F(NameList, RowsThatDoNotExistHaveNoValue) {
    Make(2);
    list.SetItemValue(2, 5);
    list.SetItemValue(-1, 5);
    for (int row : {-1, 2, 100}) EXPECT_EQ(-1, list.GetItemValue(row)) << row;
    EXPECT_EQ(0, list.GetItemValue(1));
}

TEST_F(NameList, RowsShowTheBackgroundUnderThemAlsoAfterScrolling) {
    // A top of -1 means only that the list moved: how many lines a wheel notch scrolls is a system
    // setting.
    struct Case {
        const char* what;
        std::function<void(CListBoxMacroName&)> scroll;
        int top;  // the first row shown afterwards
    } cases[] = {
        {"not scrolled", [](CListBoxMacroName&) {}, 0},
        {"a line down", [](CListBoxMacroName& l) { l.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); }, 1},
        {"the wheel", [](CListBoxMacroName& l) { l.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0); }, -1},
        {"Down past the last row shown", [](CListBoxMacroName& l) {
             // Row 3 is the last of the four visible rows. Down selects row 4, and the list has to
             // scroll by one to show it.
             l.SetCurSel(3);
             l.PostMessage(WM_KEYDOWN, VK_DOWN, 1);
             l.PostMessage(WM_KEYUP, VK_DOWN, 0xC0000001);
             PumpTranslated();
         }, 1},
    };
    Make(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the top, unselected and fully painted, so wrong pixels can only
        // come from its own scroll.
        list.SetTopIndex(0);
        list.SetCurSel(-1);
        list.RedrawWindow();
        c.scroll(list);
        if (c.top >= 0) EXPECT_EQ(c.top, list.GetTopIndex());
        else EXPECT_GT(list.GetTopIndex(), 0);
        ExpectBackgroundColumn(Shown(), 5);
    }
}

TEST_F(NameList, EmptyListShowsOnlyTheBackgroundAndMarksNothing) {
    Make(0);
    guitest::Capture cap = Shown();
    // With no rows there is no text to avoid, so columns across the whole width must match.
    for (int x : {5, 100, 250}) ExpectBackgroundColumn(cap, x);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
    PumpTranslated();
    EXPECT_EQ(-1, list.nMarkedRow);
    EXPECT_TRUE(host.Received(WM_NAMELIST_SELECT).empty());
}

// Nothing is pumped between the two messages, so no queued mouse message can change the row.
TEST_F(NameList, HoverRowFollowsThePointerUntilItLeaves) {
    Make(4);
    const CPoint p = RowRect(2).CenterPoint();
    list.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(2, list.GetHoverRow());
    list.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(-1, list.GetHoverRow());
}

}  // namespace
