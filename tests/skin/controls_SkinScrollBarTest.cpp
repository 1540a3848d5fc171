/*
 * Tests a scroll bar that draws itself from a picture of cells and keeps its own range, page and
 * position. Like a standard bar it only sends WM_VSCROLL codes; the position changes when the
 * owner answers with SetScrollPos, which OwnerTakesActions does for the tests that need it. Most
 * tests use a bar 60 long with range 0 to 19 and page 6: two arrows of 9 leave 42 pixels, the
 * thumb takes 42 * 6 / 20 = 12 of them, and the other 30 are its travel over 14 positions. Repeat
 * timers are recorded, and Tick plays their messages by hand.
 */
#include "ControlsResource.h"
#include "SkinScrollBar.h"
#include "controls_fixture.h"

#include <utility>

namespace {

using ctltest::CParentWnd;

// Red tells the column and green the state, so one pixel identifies its cell: column 5 in state 0
// is (135, 40, 100). The tests expect state 0 for normal, 1 for hover and 2 for pressed.
COLORREF CellColor(int column, int state) { return RGB(10 + column * 25, 40 + state * 80, 100); }

// 81 x 27: each of the 9 x 3 cells in its own colour.
HBITMAP CellPicture() {
    HBITMAP bmp = ctltest::MakeBitmap(81, 27, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < 9; ++c) {
            RECT rc{c * 9, s * 9, c * 9 + 9, s * 9 + 9};
            HBRUSH b = CreateSolidBrush(CellColor(c, s));
            FillRect(dc, &rc, b);
            DeleteObject(b);
        }
    // A bitmap can be selected into only one memory DC at a time, so it is freed here before the
    // bar draws from it. The caller owns the returned handle.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

using CTestScrollBar = ctltest::RecordedTimers<CSkinScrollBar>;

struct BarFixture : ::testing::Test {
    CParentWnd parent;
    CBitmap cells;
    CTestScrollBar bar;

    void Make(int length, int min, int max, int page, int pos, bool vertical = true) {
        cells.Attach(CellPicture());
        // The bar is made 12 across although a cell is 9; the expected rectangles are 9 across
        // because the bar shrinks to one cell.
        CRect rc = vertical ? CRect(20, 10, 32, 10 + length) : CRect(20, 10, 20 + length, 22);
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | (vertical ? SBS_VERT : SBS_HORZ), rc, &parent, 101));
        bar.SetBitmap(cells);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, min, max, static_cast<UINT>(page), pos, 0};
        bar.SetScrollInfo(&si, TRUE);
    }
    // Like the popup menu: every action moves the position, within the range.
    void OwnerTakesActions() {
        parent.onMessage = [this](UINT msg, WPARAM wp, LPARAM) {
            if (msg != WM_VSCROLL) return;
            SCROLLINFO si{};
            bar.GetScrollInfo(&si);
            // The last position is the one where the page ends at nMax: 19 - 6 + 1 = 14.
            const int last = si.nMax - static_cast<int>(si.nPage) + 1, page = static_cast<int>(si.nPage);
            int pos = si.nPos;
            switch (LOWORD(wp)) {
            case SB_LINEUP: pos = std::max(si.nMin, pos - 1); break;
            case SB_LINEDOWN: pos = std::min(last, pos + 1); break;
            case SB_PAGEUP: pos = std::max(si.nMin, pos - page); break;
            case SB_PAGEDOWN: pos = std::min(last, pos + page); break;
            // What remains are the thumb codes, which carry their position in the high word.
            default: pos = HIWORD(wp); break;
            }
            bar.SetScrollPos(pos, TRUE);
        };
    }
    // The codes received, and the positions of the thumb codes.
    std::vector<UINT> Codes() const {
        std::vector<UINT> out;
        for (const auto& m : parent.Messages(WM_VSCROLL)) {
            // A scroll bar control names itself in lParam, by which an owner tells several bars
            // apart.
            EXPECT_EQ(reinterpret_cast<LPARAM>(bar.m_hWnd), m.lp);
            out.push_back(LOWORD(m.wp));
        }
        return out;
    }
    std::vector<std::pair<UINT, int>> ThumbCodes() const {
        std::vector<std::pair<UINT, int>> out;
        for (const auto& m : parent.Messages(WM_VSCROLL)) out.emplace_back(LOWORD(m.wp), static_cast<int>(HIWORD(m.wp)));
        return out;
    }
    // The real cursor goes there too: leave tracking and the track timers read it.
    void Mouse(UINT msg, CPoint client) {
        CPoint screen = client;
        bar.ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
        // The queue is not pumped here, and the tests read the codes straight afterwards, so the
        // bar has to send its notifications and not post them.
        bar.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    void Tick(UINT_PTR id) { bar.SendMessage(WM_TIMER, id, 0); }
};

// Each pair is a start and an end one past the last pixel. The test reads the pairs by index, so
// their order has to match its parts array.
struct Spans { int a0, a1, t0, t1, th0, th1, u0, u1, b0, b1; };  // parts 0, 2, 5, 3, 1 along the bar

TEST_F(BarFixture, PartsLayOutAlongTheBar) {
    // At position 14 the thumb has used all 30 pixels of travel: 9 + 30 = 39. A page of 2 would
    // give a thumb of 42 * 2 / 20 = 4, hence the minimum of 12. In a bar of 17 each arrow gets 17
    // / 2 = 8, and one pixel is left between them. Without a thumb the track splits at the middle,
    // (9 + 51) / 2 = 30.
    struct Case { const char* what; int length, min, max, page, pos; Spans s; } cases[] = {
        {"thumb at the last position", 60, 0, 19, 6, 14, {0, 9, 9, 39, 39, 51, 51, 51, 51, 60}},
        {"thumb at the first position", 60, 0, 19, 6, 0, {0, 9, 9, 9, 9, 21, 21, 51, 51, 60}},
        {"short thumb raised to 12", 60, 0, 19, 2, 0, {0, 9, 9, 9, 9, 21, 21, 51, 51, 60}},
        {"range from 5 lays out like from 0", 60, 5, 24, 6, 19, {0, 9, 9, 39, 39, 51, 51, 51, 51, 60}},
        {"shorter than two cells: half arrows", 17, 0, 19, 6, 0, {0, 8, 8, 8, 8, 8, 8, 9, 9, 17}},
        {"nothing to scroll: no thumb", 60, 0, 5, 6, 0, {0, 9, 9, 30, 30, 30, 30, 51, 51, 60}},
    };
    for (const Case& c : cases) {
        // The cases share one bar object, which has to give up its window before Create can make
        // the next.
        if (bar.m_hWnd) bar.DestroyWindow();
        Make(c.length, c.min, c.max, c.page, c.pos);
        const int parts[] = {CSkinScrollBar::kFirstArrow, CSkinScrollBar::kTrackBefore, CSkinScrollBar::kThumb,
                             CSkinScrollBar::kTrackAfter, CSkinScrollBar::kSecondArrow};
        const int* want = &c.s.a0;
        for (int i = 0; i < 5; ++i) {
            CRect rc = bar.GetPartRect(parts[i]);
            EXPECT_EQ(CRect(0, want[2 * i], 9, want[2 * i + 1]), rc) << c.what << ", part " << parts[i];
        }
    }
}

TEST_F(BarFixture, HitTestFindsThePartUnderThePoint) {
    Make(60, 0, 19, 6, 14);  // thumb 39..51, nothing after it
    // A part includes its first pixel and not its end: 8 is still the arrow and 9 the track. At 51
    // the empty track after the thumb is passed over and the second arrow answers. Points off
    // either end give -1.
    struct Case { int y; int part; } cases[] = {
        {-1, -1}, {0, 0}, {8, 0}, {9, 2}, {38, 2}, {39, 5}, {50, 5}, {51, 1}, {59, 1}, {60, -1}};
    for (const Case& c : cases) EXPECT_EQ(c.part, bar.HitTest(CPoint(4, c.y))) << "y " << c.y;

    // Without a range there is no thumb to draw, but its middle stretch still counts as one.
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 5, 0, 0, 0};
    bar.SetScrollInfo(&si, FALSE);
    EXPECT_TRUE(bar.GetPartRect(CSkinScrollBar::kThumb).IsRectEmpty());
    EXPECT_EQ(CSkinScrollBar::kThumb, bar.HitTest(CPoint(4, 30)));
}

TEST_F(BarFixture, HorizontalBarTakesXAndItsOwnCells) {
    Make(60, 0, 19, 6, 14, false);
    EXPECT_EQ(CRect(0, 0, 60, 9), bar.GetClientRect());  // one cell high
    EXPECT_EQ(CRect(39, 0, 51, 9), bar.GetPartRect(CSkinScrollBar::kThumb));
    // Only the coordinate along the bar counts; y 100 is far outside its 9 pixels and still hits
    // the track.
    EXPECT_EQ(CSkinScrollBar::kTrackBefore, bar.HitTest(CPoint(20, 100)));
    bar.RedrawWindow();
    auto cap = guitest::CaptureClient(bar);
    // Columns 4 to 7 hold the horizontal arrows, thumb and track, as 0 to 3 do for a vertical bar.
    EXPECT_PIXEL(cap, 4, 4, CellColor(4, 0));
    EXPECT_PIXEL(cap, 55, 4, CellColor(5, 0));
    EXPECT_PIXEL(cap, 45, 4, CellColor(6, 0));
    EXPECT_PIXEL(cap, 20, 4, CellColor(7, 0));
}

TEST_F(BarFixture, StandardFunctionsReadAndWriteTheBarsOwnRecord) {
    Make(60, 0, 19, 6, 3);
    SCROLLINFO si{};
    ASSERT_TRUE(bar.GetScrollInfo(&si));
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ(19, si.nMax);
    EXPECT_EQ(6u, si.nPage);
    EXPECT_EQ(3, si.nPos);
    // -1 means that no drag is under way; a real track position can be 0.
    EXPECT_EQ(-1, si.nTrackPos);

    bar.SetScrollPos(50);  // not clamped: the owner keeps it in range
    EXPECT_EQ(50, bar.GetScrollPos());
    bar.SetScrollRange(2, 40);
    int lo = 0, hi = 0;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(2, lo);
    EXPECT_EQ(40, hi);
    // The 99s stand in fields the mask leaves out, so any of them turning up below would show that
    // the mask was ignored.
    SCROLLINFO pageOnly{sizeof pageOnly, SIF_PAGE, 99, 99, 4, 99, 99};
    bar.SetScrollInfo(&pageOnly);
    bar.GetScrollInfo(&si);
    EXPECT_EQ(2, si.nMin);
    EXPECT_EQ(40, si.nMax);
    EXPECT_EQ(4u, si.nPage);
    EXPECT_EQ(50, si.nPos);
}

TEST_F(BarFixture, ProductCellsAreNinePixelsAndTheBarOneCellWide) {
    CBitmap product;
    ASSERT_TRUE(product.LoadBitmap(IDB_SCROLL_CELLS));
    EXPECT_EQ(CSize(81, 27), product.GetSize());
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(30, 5, 42, 105), &parent, 101));
    bar.SetBitmap(product);
    // The cell size comes from the picture: 81 / 9 columns and 27 / 3 states. The bar then narrows
    // from 12 to 9 and keeps its corner and its length.
    EXPECT_EQ(CSize(9, 9), bar.CellSize());
    CRect rc = bar.GetWindowRect();
    parent.ScreenToClient(rc);
    EXPECT_EQ(CRect(30, 5, 39, 105), rc);
}

TEST_F(BarFixture, PartsAreDrawnFromTheirCellsInTheirStates) {
    Make(60, 0, 19, 6, 0);  // thumb 9..21
    bar.RedrawWindow();
    auto cap = guitest::CaptureClient(bar);
    EXPECT_PIXEL(cap, 4, 4, CellColor(0, 0));
    EXPECT_PIXEL(cap, 4, 55, CellColor(1, 0));
    EXPECT_PIXEL(cap, 4, 15, CellColor(2, 0));
    EXPECT_PIXEL(cap, 4, 40, CellColor(3, 0));

    // The steps build on each other, as hover and press carry over from one message to the next.
    // Moving off the pressed arrow draws it normal and moving back draws it pressed again. The
    // release leaves it in state 0 although the pointer is still over it.
    struct Step { UINT msg; int y; COLORREF arrow2; COLORREF thumb; } steps[] = {
        {WM_MOUSEMOVE, 55, CellColor(1, 1), CellColor(2, 0)},   // hover the second arrow
        {WM_MOUSEMOVE, 15, CellColor(1, 0), CellColor(2, 1)},   // hover the thumb
        {WM_MOUSEMOVE, 55, CellColor(1, 1), CellColor(2, 0)},
        {WM_LBUTTONDOWN, 55, CellColor(1, 2), CellColor(2, 0)},  // pressed
        {WM_MOUSEMOVE, 30, CellColor(1, 0), CellColor(2, 0)},   // pressed, pointer outside
        {WM_MOUSEMOVE, 55, CellColor(1, 2), CellColor(2, 0)},
        {WM_LBUTTONUP, 55, CellColor(1, 0), CellColor(2, 0)},
    };
    for (const Step& s : steps) {
        Mouse(s.msg, CPoint(4, s.y));
        auto now = guitest::CaptureClient(bar);
        EXPECT_PIXEL(now, 4, 55, s.arrow2) << "message " << s.msg << " at " << s.y;
        EXPECT_PIXEL(now, 4, 15, s.thumb) << "message " << s.msg << " at " << s.y;
    }
}

TEST_F(BarFixture, DraggingTheThumbTracksWithinTheRange) {
    Make(60, 0, 19, 6, 0);  // thumb 9..21; 30 pixels of travel for 14 positions
    Mouse(WM_LBUTTONDOWN, CPoint(4, 15));
    EXPECT_TRUE(Codes().empty());
    // Divisions truncate: 16 pixels give 16 * 14 / 30 = 7, the same as 15, and 29 give 13. A code
    // goes out only when the result changes, so the second move past either end adds nothing.
    Mouse(WM_MOUSEMOVE, CPoint(4, 30));   // 15 pixels: 15 x 14 / 30 = 7
    Mouse(WM_MOUSEMOVE, CPoint(4, 31));   // still 7: nothing sent
    Mouse(WM_MOUSEMOVE, CPoint(4, 200));  // past the end: the last position
    Mouse(WM_MOUSEMOVE, CPoint(4, 300));
    Mouse(WM_MOUSEMOVE, CPoint(4, -80));  // past the start
    Mouse(WM_MOUSEMOVE, CPoint(4, -150));
    SCROLLINFO si{};
    bar.GetScrollInfo(&si, SIF_TRACKPOS | SIF_POS);
    EXPECT_EQ(0, si.nTrackPos);
    Mouse(WM_MOUSEMOVE, CPoint(4, 44));   // 29 pixels: 13
    // The release sends SB_THUMBPOSITION even though 13 was already reported by the last track
    // code.
    Mouse(WM_LBUTTONUP, CPoint(4, 44));
    std::vector<std::pair<UINT, int>> want = {
        {SB_THUMBTRACK, 7}, {SB_THUMBTRACK, 14}, {SB_THUMBTRACK, 0}, {SB_THUMBTRACK, 13}, {SB_THUMBPOSITION, 13}};
    EXPECT_EQ(want, ThumbCodes());
    bar.GetScrollInfo(&si, SIF_TRACKPOS | SIF_POS);
    EXPECT_EQ(-1, si.nTrackPos);
    EXPECT_EQ(0, si.nPos);  // nobody took it over
    auto cap = guitest::CaptureClient(bar);
    // During the drag the thumb stood at 9 + 29 = 38 to 50, covering y 40. With the position still
    // 0 it returns to 9..21, and y 40 shows track again.
    EXPECT_PIXEL(cap, 4, 15, CellColor(2, 0));  // the thumb is back at the position
    EXPECT_PIXEL(cap, 4, 40, CellColor(3, 0));
}

TEST_F(BarFixture, HeldArrowRepeatsAfter500ThenEvery100UntilTheEnd) {
    Make(60, 0, 19, 6, 10);
    OwnerTakesActions();
    Mouse(WM_LBUTTONDOWN, CPoint(4, 55));
    EXPECT_EQ(std::vector<UINT>{SB_LINEDOWN}, Codes());  // at once
    using Timers = std::vector<std::pair<UINT_PTR, UINT>>;
    EXPECT_EQ((Timers{{CSkinScrollBar::kSlowTimer, 500}}), bar.started);

    // The first tick ends the slow timer, starts the fast one and scrolls once itself. From 10 the
    // press gives 11, this tick 12 and the two fast ones 13 and 14.
    Tick(CSkinScrollBar::kSlowTimer);
    EXPECT_EQ((Timers{{CSkinScrollBar::kSlowTimer, 500}, {CSkinScrollBar::kFastTimer, 100}}), bar.started);
    EXPECT_EQ(std::vector<UINT_PTR>{CSkinScrollBar::kSlowTimer}, bar.stopped);
    EXPECT_EQ(2u, Codes().size());
    Tick(CSkinScrollBar::kFastTimer);
    Tick(CSkinScrollBar::kFastTimer);  // position 14, the last
    EXPECT_EQ(4u, Codes().size());
    EXPECT_EQ(14, bar.GetScrollPos());
    Tick(CSkinScrollBar::kFastTimer);  // at the end: the timer stops, nothing is sent
    EXPECT_EQ(4u, Codes().size());
    EXPECT_EQ((std::vector<UINT_PTR>{CSkinScrollBar::kSlowTimer, CSkinScrollBar::kFastTimer}), bar.stopped);

    Mouse(WM_LBUTTONUP, CPoint(4, 55));  // the fast phase's timer goes
    EXPECT_EQ(CSkinScrollBar::kFastTimer, bar.stopped.back());
    // A tick that comes after the release must not scroll.
    Tick(CSkinScrollBar::kFastTimer);
    EXPECT_EQ(4u, Codes().size());
}

TEST_F(BarFixture, ReleaseBeforeTheFirstRepeatStopsTheSlowTimer) {
    Make(60, 0, 19, 6, 5);
    OwnerTakesActions();
    Mouse(WM_LBUTTONDOWN, CPoint(4, 4));
    Mouse(WM_LBUTTONUP, CPoint(4, 4));
    EXPECT_EQ(std::vector<UINT_PTR>{CSkinScrollBar::kSlowTimer}, bar.stopped);
    EXPECT_EQ(std::vector<UINT>{SB_LINEUP}, Codes());
    EXPECT_EQ(4, bar.GetScrollPos());
}

TEST_F(BarFixture, HeldTrackPagesUntilTheThumbReachesThePointer) {
    Make(60, 0, 19, 6, 0);  // thumb 9..21
    OwnerTakesActions();
    Mouse(WM_LBUTTONDOWN, CPoint(4, 45));  // page to 6: thumb 21..33
    // Each page moves the thumb by position * 30 / 14: 6 gives 12 pixels, so 21..33, and 12 gives
    // 25, so 34..46. That covers y 45, and a held press stops there, short of the last position.
    Tick(CSkinScrollBar::kSlowTimer);       // page to 12: thumb 34..46, under the pointer
    Tick(CSkinScrollBar::kFastTimer);       // stops
    Tick(CSkinScrollBar::kFastTimer);
    EXPECT_EQ((std::vector<UINT>{SB_PAGEDOWN, SB_PAGEDOWN}), Codes());
    EXPECT_EQ(12, bar.GetScrollPos());
    EXPECT_EQ(CSkinScrollBar::kFastTimer, bar.stopped.back());
    Mouse(WM_LBUTTONUP, CPoint(4, 45));
}

TEST_F(BarFixture, RepeatPausesWhileThePointerIsOffThePressedPart) {
    Make(60, 0, 19, 6, 10);
    OwnerTakesActions();
    Mouse(WM_LBUTTONDOWN, CPoint(4, 4));   // line up to 9
    Mouse(WM_MOUSEMOVE, CPoint(4, 30));
    // Neither tick scrolls while the pointer is away, but the press stays in force: once it is
    // back on the arrow, the next tick goes from 9 to 8.
    Tick(CSkinScrollBar::kSlowTimer);
    Tick(CSkinScrollBar::kFastTimer);
    EXPECT_EQ(9, bar.GetScrollPos());
    Mouse(WM_MOUSEMOVE, CPoint(4, 5));
    Tick(CSkinScrollBar::kFastTimer);
    EXPECT_EQ(8, bar.GetScrollPos());
    Mouse(WM_LBUTTONUP, CPoint(4, 5));
}

TEST_F(BarFixture, DoubleClickScrollsOnce) {
    Make(60, 0, 19, 6, 5);
    OwnerTakesActions();
    Mouse(WM_LBUTTONDOWN, CPoint(4, 55));
    Mouse(WM_LBUTTONUP, CPoint(4, 55));
    // Windows sends this in place of the second press of a double click. The bar does not take it
    // as a press, so only the first one scrolls, from 5 to 6.
    Mouse(WM_LBUTTONDBLCLK, CPoint(4, 55));
    Mouse(WM_LBUTTONUP, CPoint(4, 55));
    EXPECT_EQ(std::vector<UINT>{SB_LINEDOWN}, Codes());
    EXPECT_EQ(6, bar.GetScrollPos());
}

}  // namespace
