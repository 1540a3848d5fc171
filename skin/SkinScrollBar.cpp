/*
 * Draws and runs a scroll bar whose look comes from one bitmap of cells and whose values live in
 * m_si. Layout turns range, page and position into pixels along the bar, and drawing and hit
 * testing both take their rectangles from it through PartRect. A press starts either a drag, held
 * in m_si.nTrackPos, or a timed repeat, held in m_nPressed, and Send reports the actions to the
 * parent. Input never changes m_si.nPos: the owner has to answer by setting a new position. The
 * cell size from SetBitmap and the length from WM_SIZE must both be there before a part has an
 * area to draw.
 */
#include "SkinScrollBar.h"

#include <algorithm>

namespace {
// The states double as row numbers of the cell picture, see CellRect.
constexpr int kNormal = 0, kHover = 1, kPressed = 2;
// Two ends of kThumbEnd pixels just fit into the shortest thumb. A track shorter than this gets no
// thumb at all.
constexpr int kMinThumb = 12;
constexpr int kThumbEnd = 6;  // pixels of the thumb cell kept at each end

// The cell picture selected into a memory DC for as long as it lives.
class CCellDC {
public:
    explicit CCellDC(HBITMAP cells) : m_dc(CreateCompatibleDC(nullptr)), m_sel(m_dc, cells) {}
    ~CCellDC() { DeleteDC(m_dc); }
    CCellDC(const CCellDC&) = delete;
    CCellDC& operator=(const CCellDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    // Must stay declared before m_sel: members are initialised in declaration order, and m_sel
    // needs the finished DC.
    HDC m_dc;
    CSelectGuard m_sel;
};

bool IsArrow(int part) { return part == CSkinScrollBar::kFirstArrow || part == CSkinScrollBar::kSecondArrow; }
}  // namespace

CSkinScrollBar::CSkinScrollBar() {
    m_si.cbSize = sizeof m_si;
    // -1 means that no drag is going on, and Layout then places the thumb by nPos.
    m_si.nTrackPos = -1;
}

const fw::MessageMap* CSkinScrollBar::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_SIZE, &CSkinScrollBar::OnSize>(),
        fw::OnMessage<WM_PAINT, &CSkinScrollBar::OnPaint>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CSkinScrollBar::OnLButtonDown>(),
        fw::OnMessage<WM_MOUSEMOVE, &CSkinScrollBar::OnMouseMove>(),
        fw::OnMessage<WM_LBUTTONUP, &CSkinScrollBar::OnLButtonUp>(),
        fw::OnMessage<WM_TIMER, &CSkinScrollBar::OnTimer>(),
        fw::OnMessage<WM_MOUSELEAVE, &CSkinScrollBar::OnMouseLeave>(),
    };
    static const fw::MessageMap map(CScrollBar::GetMessageMap(), entries);
    return &map;
}

void CSkinScrollBar::SetBitmap(HBITMAP cells) {
    m_hCells = cells;
    // Stays zeroed for a null picture, which makes the cell size 0 x 0 and the bar zero pixels
    // across.
    BITMAP bm{};
    if (cells) ::GetObjectW(cells, sizeof bm, &bm);
    // Whole cells only: a picture of 144 x 48 gives cells of 16 x 16, and leftover pixels at the
    // right or bottom are ignored.
    m_cx = bm.bmWidth / 9;
    m_cy = bm.bmHeight / 3;
    CRect rc = GetClientRect();
    if (Vertical()) rc.right = m_cx;
    else rc.bottom = m_cx;
    SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Geometry ----

int CSkinScrollBar::TrackLength() const { return std::max(m_nLength - 2 * m_cx, 0); }

// A page larger than the range scrolls no more than an exact one.
int CSkinScrollBar::Scrollable() const {
    return std::max(m_si.nMax - m_si.nMin - static_cast<int>(m_si.nPage) + 1, 0);
}

// The thumb takes the page's share of the track: with a track of 168, a range of 0..99 and a page
// of 10 it is 10 * 168 / 100 = 16 pixels. The result is kept between kMinThumb and the whole
// track. For drawing, an empty range has no thumb; for hit tests it keeps one, and a page as large
// as the range then covers the whole track, so a click there pages nothing.
int CSkinScrollBar::ThumbLength(bool forHitTest) const {
    const int T = TrackLength();
    if (T < kMinThumb) return 0;
    if (!forHitTest && Scrollable() == 0) return 0;
    // The count of positions can wrap to 0, as for a range of 0..-1, so it is checked before the
    // division.
    const unsigned range = static_cast<unsigned>(m_si.nMax - m_si.nMin + 1);
    int thumb = range ? static_cast<int>(m_si.nPage * static_cast<unsigned>(T) / range) : 0;
    return std::min(std::max(thumb, kMinThumb), T);
}

// Positions count from the minimum, so a range that does not start at 0 lays
// out like one that does.
CSkinScrollBar::Spans CSkinScrollBar::Layout(bool forHitTest) const {
    const int T = TrackLength();
    Spans s;
    s.thumb = ThumbLength(forHitTest);
    // Without room for a track the arrows halve the bar. At an odd length such as 31 each gets 15
    // pixels, and the one left over falls to kTrackAfter.
    s.arrow = T == 0 ? m_nLength / 2 : m_cx;
    const int R = Scrollable();
    const int p = (m_si.nTrackPos != -1 ? m_si.nTrackPos : m_si.nPos) - m_si.nMin;
    // Position 0 puts the thumb at the start of the track and the last one at its end. With a
    // track of 168, a thumb of 16 and 90 scrollable positions, position 45 gives 152 * 45 / 90 =
    // 76. With nothing to scroll the offset is the middle, where the two track pieces meet when no
    // thumb is drawn.
    s.offset = R ? (T - s.thumb) * p / R : (T - s.thumb) / 2;
    return s;
}

CRect CSkinScrollBar::Span(int from, int to) const {
    return Vertical() ? CRect(0, from, m_cx, to) : CRect(from, 0, to, m_cx);
}

CRect CSkinScrollBar::PartRect(int part, const Spans& s) const {
    const int thumbStart = s.arrow + s.offset, thumbEnd = thumbStart + s.thumb;
    switch (part) {
    case kFirstArrow: return Span(0, s.arrow);
    case kTrackBefore: return Span(s.arrow, thumbStart);
    case kThumb: return Span(thumbStart, thumbEnd);
    case kTrackAfter: return Span(thumbEnd, m_nLength - s.arrow);
    case kSecondArrow: return Span(m_nLength - s.arrow, m_nLength);
    default: return CRect();
    }
}

CRect CSkinScrollBar::GetPartRect(int part) const { return PartRect(part, Layout(false)); }

int CSkinScrollBar::HitTest(CPoint client) const {
    // Only the coordinate along the bar counts, so a point beside the bar still hits a part. The
    // negative point that OnMouseLeave passes gives kNone.
    const int a = Along(client);
    if (a < 0) return kNone;
    const Spans s = Layout(true);
    for (int part : {kFirstArrow, kTrackBefore, kThumb, kTrackAfter, kSecondArrow}) {
        CRect rc = PartRect(part, s);
        const int from = Vertical() ? rc.top : rc.left, to = Vertical() ? rc.bottom : rc.right;
        // Half-open stretches: a pixel on a border belongs to the later part, and an empty part is
        // never hit.
        if (a >= from && a < to) return part;
    }
    return kNone;
}

CRect CSkinScrollBar::CellRect(int column, int state) const {
    return CRect(column * m_cx, state * m_cy, (column + 1) * m_cx, (state + 1) * m_cy);
}

int CSkinScrollBar::Column(int part) const {
    const int base = Vertical() ? 0 : 4;
    switch (part) {
    case kFirstArrow: return base;
    case kSecondArrow: return base + 1;
    case kThumb: return base + 2;
    default: return base + 3;
    }
}

// ---- Drawing ----

void CSkinScrollBar::DrawArrow(HDC dc, HDC cells, int part, int state) {
    const CRect rc = GetPartRect(part);
    const CRect cell = CellRect(Column(part), state);
    // The sizes differ when the cells are not square, since an arrow is m_cx long and not m_cy, or
    // when a short bar has halved the arrows.
    if (rc.Size() == cell.Size())
        ::BitBlt(dc, rc.left, rc.top, rc.Width(), rc.Height(), cells, cell.left, cell.top, SRCCOPY);
    else
        ::StretchBlt(dc, rc.left, rc.top, rc.Width(), rc.Height(), cells, cell.left, cell.top, cell.Width(),
                     cell.Height(), SRCCOPY);
}

// From the piece's top-left corner; the last row and column of tiles are cut.
void CSkinScrollBar::TileBlt(HDC dc, HDC cells, const CRect& piece, const CRect& cell) {
    // A cell without width or height would keep the loops below from ever advancing.
    if (cell.IsRectEmpty()) return;
    for (int y = piece.top; y < piece.bottom; y += cell.Height())
        for (int x = piece.left; x < piece.right; x += cell.Width())
            ::BitBlt(dc, x, y, std::min<int>(cell.Width(), piece.right - x), std::min<int>(cell.Height(), piece.bottom - y),
                     cells, cell.left, cell.top, SRCCOPY);
}

// Both ends of the cell kept, its middle tiled between them. A cell too short
// for a middle between two 6-pixel ends lends its centre line instead.
void CSkinScrollBar::DrawThumb(HDC dc, HDC cells, int state) {
    const CRect rc = GetPartRect(kThumb);
    if (rc.IsRectEmpty()) return;
    const bool v = Vertical();
    const CRect cell = CellRect(Column(kThumb), state);
    const int cellLen = v ? cell.Height() : cell.Width();
    const int len = v ? rc.Height() : rc.Width();
    // Half the thumb at most, so that the two ends never overlap.
    const int end = std::min({kThumbEnd, cellLen, len / 2});
    // (from, to) along the cell and along the thumb, as rectangles.
    auto cellPart = [&](int from, int to) {
        return v ? CRect(cell.left, cell.top + from, cell.right, cell.top + to)
                 : CRect(cell.left + from, cell.top, cell.left + to, cell.bottom);
    };
    auto thumbPart = [&](int from, int to) {
        return v ? CRect(rc.left, rc.top + from, rc.right, rc.top + to)
                 : CRect(rc.left + from, rc.top, rc.left + to, rc.bottom);
    };
    auto copy = [&](const CRect& to, const CRect& from) {
        ::BitBlt(dc, to.left, to.top, to.Width(), to.Height(), cells, from.left, from.top, SRCCOPY);
    };
    CRect middle = cellPart(end, cellLen - end);
    if (middle.IsRectEmpty()) middle = cellPart(cellLen / 2, cellLen / 2 + 1);
    TileBlt(dc, cells, thumbPart(end, len - end), middle);
    copy(thumbPart(0, end), cellPart(0, end));
    copy(thumbPart(len - end, len), cellPart(cellLen - end, cellLen));
}

void CSkinScrollBar::DrawPart(HDC dc, int part, int state) {
    if (!m_hCells) return;
    CCellDC cells(m_hCells);
    // Track pieces have no hover or pressed look; their state is ignored.
    if (IsArrow(part)) DrawArrow(dc, cells, part, state);
    else if (part == kThumb) DrawThumb(dc, cells, state);
    else if (part != kNone) TileBlt(dc, cells, GetPartRect(part), CellRect(Column(part), kNormal));
}

// The arrows are left out because range, page and position do not affect them.
void CSkinScrollBar::RedrawTrackAndThumb() {
    CClientDC dc(this);
    DrawPart(dc, kTrackBefore, kNormal);
    DrawPart(dc, kThumb, kNormal);
    DrawPart(dc, kTrackAfter, kNormal);
}

void CSkinScrollBar::OnPaint() {
    CPaintDC dc(this);
    for (int part : {kFirstArrow, kSecondArrow, kThumb, kTrackBefore, kTrackAfter}) DrawPart(dc, part, kNormal);
}

void CSkinScrollBar::OnSize(UINT, int cx, int cy) {
    Default();
    // The base for all geometry; until the first WM_SIZE the length is 0 and the parts are empty.
    m_nLength = Vertical() ? cy : cx;
}

// ---- Scroll information ----

LRESULT CSkinScrollBar::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_LBUTTONDBLCLK:
        return 1;  // the second press of a double click does nothing
    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<const SCROLLINFO*>(lp);
        if (!si) return 0;
        // Fields not named in the mask keep their values, and nTrackPos cannot be set from
        // outside. An owner that stores a new nPos during a drag does not shift the thumb, because
        // Layout prefers nTrackPos until the button is released.
        if (si->fMask & SIF_PAGE) m_si.nPage = si->nPage;
        if (si->fMask & SIF_POS) m_si.nPos = si->nPos;
        if (si->fMask & SIF_RANGE) {
            m_si.nMin = si->nMin;
            m_si.nMax = si->nMax;
        }
        if (wp) RedrawTrackAndThumb();
        return 1;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<SCROLLINFO*>(lp);
        if (!si) return 0;
        if (si->fMask & SIF_PAGE) si->nPage = m_si.nPage;
        if (si->fMask & SIF_POS) si->nPos = m_si.nPos;
        if (si->fMask & SIF_TRACKPOS) si->nTrackPos = m_si.nTrackPos;
        if (si->fMask & SIF_RANGE) {
            si->nMin = m_si.nMin;
            si->nMax = m_si.nMax;
        }
        return 1;
    }
    // The older messages reach the same record, so that every standard
    // function (GetScrollPos, SetScrollRange, ...) sees one set of values.
    case SBM_SETPOS: {
        const int old = m_si.nPos;
        m_si.nPos = static_cast<int>(wp);
        if (lp) RedrawTrackAndThumb();
        return old;
    }
    case SBM_GETPOS:
        return m_si.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        m_si.nMin = static_cast<int>(wp);
        m_si.nMax = static_cast<int>(lp);
        if (msg == SBM_SETRANGEREDRAW) RedrawTrackAndThumb();
        return m_si.nPos;
    case SBM_GETRANGE:
        if (wp) *reinterpret_cast<int*>(wp) = m_si.nMin;
        if (lp) *reinterpret_cast<int*>(lp) = m_si.nMax;
        return 0;
    default:
        return CScrollBar::WindowProc(msg, wp, lp);
    }
}

// ---- Input ----

void CSkinScrollBar::Send(UINT code, int pos) {
    // The message has 16 bits for the position, so 70000 arrives as 4464. During a drag the owner
    // can read the full value through SBM_GETSCROLLINFO with SIF_TRACKPOS. The send is
    // synchronous: the owner has handled the action when this returns.
    const bool thumbCode = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    ::SendMessageW(::GetParent(m_hWnd), Vertical() ? WM_VSCROLL : WM_HSCROLL,
                   MAKEWPARAM(code, thumbCode ? pos : 0), reinterpret_cast<LPARAM>(m_hWnd));
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point) {
    // Keeps moves and the release coming here while the pointer is outside the bar.
    SetCapture();
    const int part = HitTest(point);
    if (part == kThumb) {
        m_bDragging = true;
        m_ptDrag = point;
        // Moves are measured from this position and point, not from the previous move, so rounding
        // errors do not add up.
        m_nDragPos = m_si.nPos;
        m_si.nTrackPos = m_si.nPos;
        return;
    }
    if (part == kNone) return;
    m_nPressed = part;
    Send(static_cast<UINT>(part));
    // The action is sent once at the press, again after 500 ms, and from then on every 100 ms, see
    // OnTimer.
    StartTimer(kSlowTimer, 500);
    m_bPaused = false;
    if (IsArrow(part)) {
        CClientDC dc(this);
        DrawPart(dc, part, kPressed);
    }
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point) {
    // A leave request is used up by one WM_MOUSELEAVE, so it is renewed on the first move after
    // that. If it fails, the next move tries again.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
        m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    HandleMove(point);
}

void CSkinScrollBar::HandleMove(CPoint point) {
    CClientDC dc(this);
    if (m_bDragging) {
        // The reverse of Layout's offset: with 152 free pixels and 90 scrollable positions, a move
        // of 10 pixels from position 45 gives 45 + 900 / 152 = 50. When the thumb fills the track
        // there are no free pixels, and the position stays.
        const int denom = TrackLength() - ThumbLength(true);
        const int distance = Along(point) - Along(m_ptDrag);
        int pos = m_nDragPos + (denom ? distance * Scrollable() / denom : 0);
        pos = std::max(m_si.nMin, std::min(pos, LastPos()));
        if (pos == m_si.nTrackPos) return;
        // Has to come before nTrackPos changes, as GetPartRect finds the old thumb through it. The
        // block also ends the memory DC before DrawPart selects the same bitmap again; GDI allows
        // a bitmap in one DC at a time.
        if (m_hCells) {  // track over the old thumb; the new one covers its share
            CCellDC cells(m_hCells);
            TileBlt(dc, cells, GetPartRect(kThumb), CellRect(Column(kTrackBefore), kNormal));
        }
        m_si.nTrackPos = pos;
        DrawPart(dc, kThumb, kPressed);
        Send(SB_THUMBTRACK, pos);
        return;
    }
    if (m_nPressed == kNone) {
        const int part = HitTest(point);
        // Redraws only when the pointer changes parts, not on every move.
        if (part == m_nHover) return;
        if (IsArrow(m_nHover) || m_nHover == kThumb) DrawPart(dc, m_nHover, kNormal);
        if (IsArrow(part) || part == kThumb) DrawPart(dc, part, kHover);
        m_nHover = part;
        return;
    }
    // Leaving the pressed part pauses the repeat without stopping its timer, and coming back
    // resumes it. Unlike HitTest, this test also looks at the coordinate across the bar.
    const bool inside = GetPartRect(m_nPressed).PtInRect(point);
    m_bPaused = !inside;
    if (IsArrow(m_nPressed)) DrawPart(dc, m_nPressed, inside ? kPressed : kNormal);
}

void CSkinScrollBar::OnTimer(UINT_PTR id) {
    // The first tick swaps the slow timer for the fast one and then goes on to repeat the action
    // itself.
    if (id == kSlowTimer) {
        m_bFast = true;
        StopTimer(kSlowTimer);
        StartTimer(kFastTimer, 100);
    } else if (id != kFastTimer) {
        return;
    }
    if (m_bPaused || m_nPressed < kFirstArrow || m_nPressed > kTrackAfter) return;
    switch (m_nPressed) {
    case kFirstArrow:
        // At the end of the range the repeat stops for good until the next press. This relies on
        // the owner having stored the new position.
        if (m_si.nPos == m_si.nMin) StopTimer(kFastTimer);
        else Send(SB_LINEUP);
        break;
    case kSecondArrow:
        if (m_si.nPos == LastPos()) StopTimer(kFastTimer);
        else Send(SB_LINEDOWN);
        break;
    default: {  // a track piece pages until the thumb reaches the pointer
        CPoint p;
        ::GetCursorPos(&p);
        // WM_TIMER carries no pointer position, so the current one is asked for and converted.
        ScreenToClient(&p);
        if (GetPartRect(kThumb).PtInRect(p)) StopTimer(kFastTimer);
        else Send(static_cast<UINT>(m_nPressed));
        break;
    }
    }
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint) {
    ::ReleaseCapture();
    if (m_bDragging) {
        m_bDragging = false;
        // Sent while nTrackPos is still set, so the owner can read the full position from it.
        Send(SB_THUMBPOSITION, m_si.nTrackPos);
        // The owner left the position elsewhere, so the dragged thumb is painted over with track.
        // GetPartRect still finds it through nTrackPos, which is why this precedes the reset.
        if (m_si.nPos != m_si.nTrackPos && m_hCells) {
            CClientDC dc(this);
            CCellDC cells(m_hCells);
            TileBlt(dc, cells, GetPartRect(kThumb), CellRect(Column(kTrackBefore), kNormal));
        }
        m_si.nTrackPos = -1;
        // The thumb back at the position, whether or not the owner took the new one.
        RedrawTrackAndThumb();
        return;
    }
    if (m_nPressed == kNone) return;
    // m_bFast tells which of the two timers the press has reached. Stopping the fast one is also
    // right after OnTimer has already ended it.
    if (m_bFast) {
        StopTimer(kFastTimer);
        m_bFast = false;
    } else {
        StopTimer(kSlowTimer);
    }
    if (IsArrow(m_nPressed)) {
        CClientDC dc(this);
        DrawPart(dc, m_nPressed, kNormal);
    }
    m_nPressed = kNone;
}

// The pointer is gone: as a move to nowhere. A drag keeps its thumb where the
// last real move put it.
void CSkinScrollBar::OnMouseLeave() {
    m_bTracking = false;
    // With no press this clears the hover look; with one it pauses the repeat.
    if (!m_bDragging) HandleMove(CPoint(-1, -1));
}
