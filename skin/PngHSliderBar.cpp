/*
 * A slider whose thumb does not follow the mouse by itself: a drag posts WM_SLIDER_POS to the
 * parent, and the thumb moves when SetPos is called with the new value. A press takes the capture
 * and starts the drag, and the release ends it. Outside a drag, mouse moves show or hide the value
 * tip, with a timer as the fallback. Painting and hit testing share Step, so range, thumb size and
 * m_rect must be set before either gives useful results.
 */
#include "PngHSliderBar.h"

// GDI+ needs the OLE types that WIN32_LEAN_AND_MEAN leaves out.
#include <ole2.h>
#include <gdiplus.h>

#include "SkinGlobals.h"
#include "SkinPicture.h"

const fw::MessageMap* CPngHSliderBar::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CPngHSliderBar::OnCreate>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CPngHSliderBar::OnLButtonDown>(),
        fw::OnMessage<WM_LBUTTONUP, &CPngHSliderBar::OnLButtonUp>(),
        fw::OnMessage<WM_PAINT, &CPngHSliderBar::OnPaint>(),
        fw::OnMessage<WM_DESTROY, &CPngHSliderBar::OnDestroy>(),
        fw::OnMessage<WM_ERASEBKGND, &CPngHSliderBar::OnEraseBkgnd>(),
        fw::OnMessage<WM_ENABLE, &CPngHSliderBar::OnEnable>(),
        fw::OnMessage<WM_MOUSEMOVE, &CPngHSliderBar::OnMouseMove>(),
        fw::OnMessage<WM_TIMER, &CPngHSliderBar::OnTimer>(),
        fw::OnMessage<WM_SHOWWINDOW, &CPngHSliderBar::OnShowWindow>(),
    };
    static const fw::MessageMap map(CWnd::GetMessageMap(), entries);
    return &map;
}

BOOL CPngHSliderBar::Create(UINT id, CWnd* parent, const RECT& rect) {
    m_nId = id;
    m_pParent = parent;
    m_rect = rect;
    // A range or position set before Create is lost here, so SetRange and SetPos have to follow
    // it.
    m_nMin = 0;
    m_nMax = 10;
    m_nPos = 0;
    // No CS_DBLCLKS: a quick second press is a press like the first.
    const wchar_t* cls = fw::RegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    // The tip is made when it is first shown: a top-level window is dear.
    return CWnd::CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CPngHSliderBar::OnCreate(LPCREATESTRUCTW cs) { return CWnd::OnCreate(cs) == -1 ? -1 : 0; }

void CPngHSliderBar::SetTrackBitmaps(CBitmap* empty, CBitmap* filled, const RECT& crop) {
    CopyBitmapRect(&m_bmTrackEmpty, nullptr, empty, crop.left, crop.top, crop.right, crop.bottom);
    CopyBitmapRect(&m_bmTrackFilled, nullptr, filled, crop.left, crop.top, crop.right, crop.bottom);
}

void CPngHSliderBar::SetThumbBitmaps(CBitmap* normal, CBitmap* disabled, BOOL topAligned) {
    if (normal) {
        const CSize size = normal->GetSize();
        CopyBitmapRect(&m_bmThumb, nullptr, normal, 0, 0, size.cx, size.cy);
        m_szThumb = size;
    }
    if (disabled) {
        const CSize size = disabled->GetSize();
        // This size is not kept: the disabled thumb is drawn at the normal thumb's size, so both
        // pictures should match.
        CopyBitmapRect(&m_bmThumbDisabled, nullptr, disabled, 0, 0, size.cx, size.cy);
    }
    m_bThumbTop = topAligned;
}

void CPngHSliderBar::SetRange(int min, int max) {
    // Has to compare before the members are overwritten. Lowering the range to 0..5 with the
    // position at 8 moves the position to 5 without telling the parent.
    if ((min != m_nMin || max != m_nMax) && m_hWnd) Invalidate();
    m_nMin = min;
    m_nMax = max;
    if (m_nPos < m_nMin) m_nPos = m_nMin;
    if (m_nPos > m_nMax) m_nPos = m_nMax;
}

void CPngHSliderBar::SetPos(int pos) {
    if (pos == m_nPos) return;
    // Stored without a range check. The caller keeps it between m_nMin and m_nMax, or the thumb is
    // drawn beyond its travel.
    m_nPos = pos;
    if (m_hWnd) Invalidate();
}

void CPngHSliderBar::SetBackground(const RECT& rect) {
    CopyBitmapRect(&m_bmBack, nullptr, &g_bmSkin, rect.left, rect.top, rect.right, rect.bottom);
}

// ---- Geometry ----

// A range of one value has no steps: the thumb stays at the left end.
float CPngHSliderBar::Step() const {
    if (m_nMax == m_nMin) return 0.f;
    // A travel of 90 pixels over a range of 0 to 10 gives 9 pixels a step.
    return static_cast<float>(Travel()) / static_cast<float>(m_nMax - m_nMin);
}

CPoint CPngHSliderBar::GetThumbPos() const {
    // Measured from m_nMin, so a range need not start at 0. The fraction is cut off: three steps
    // of 12.86 pixels put the thumb at 38.
    const int x = static_cast<int>(Step() * static_cast<float>(m_nPos - m_nMin));
    return CPoint(x, m_bThumbTop ? 0 : m_rect.Height() - m_szThumb.cy);
}

CRect CPngHSliderBar::GetThumbRect() const { return CRect(GetThumbPos(), m_szThumb); }

int CPngHSliderBar::PointToValue(CPoint client) const {
    CPoint p = client;
    ::ClientToScreen(m_hWnd, &p);
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    // m_rect is in the parent's coordinates, so the point was converted to those, and m_rect must
    // match where the window really is. Taking off half the thumb puts its centre under the
    // pointer: left edge 100, thumb 20 wide and pointer at 150 give 40.
    const int c = p.x - m_rect.left - m_szThumb.cx / 2;
    if (c > Travel()) return m_nMax;
    if (c < m_szThumb.cx / 2) return m_nMin;  // half a thumb of dead zone at the left end
    const float step = Step();
    // Guards the division below when the range has a single value.
    if (step == 0.f) return m_nMin;
    // With 9 pixels a step, 41 pixels are 4.56 steps; m_fRound decides where the next value
    // begins, so 0 would give 4 and 0.5 would give 5.
    const int value = m_nMin + static_cast<int>(static_cast<float>(c) / step + m_fRound);
    // Near the right end the added m_fRound can carry the result past the last value.
    return value > m_nMax ? m_nMax : value;
}

// ---- Input ----

void CPngHSliderBar::OnLButtonDown(UINT, CPoint) {
    // Moves during a drag neither update nor hide the tip, so it would go on showing the old
    // value.
    if (m_bTipShown) HideTip();
    m_bDragging = true;
    SetCapture();
    Default();
}

void CPngHSliderBar::OnLButtonUp(UINT, CPoint point) {
    m_bDragging = false;
    ::ReleaseCapture();
    // Posted even when the value has not changed, so a click without movement still reaches the
    // parent. Moves post only differences.
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, WM_SLIDER_POS, PointToValue(point), m_nId);
    Default();
}

void CPngHSliderBar::OnMouseMove(UINT, CPoint point) {
    if (m_bDragging) {
        const int value = PointToValue(point);
        // m_nPos stays the same until the parent answers with SetPos, so several moves may post
        // the same value before then.
        if (value != m_nPos)
            if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, WM_SLIDER_POS, value, m_nId);
    } else if (m_bShowTip) {
        const bool onThumb = GetThumbRect().PtInRect(point);
        if (onThumb && !m_bTipShown) ShowTip();
        else if (!onThumb && m_bTipShown) HideTip();
    }
    Default();
}

CTipDlg& CPngHSliderBar::Tip() {
    if (!m_tip.m_hWnd && m_tip.Create()) m_tip.ShowWindow(SW_HIDE);
    return m_tip;
}

void CPngHSliderBar::ShowTip() {
    CTipDlg& tip = Tip();
    CString text;
    text.Format(L"%d", m_nPos);
    tip.SetTipText(text);
    // The thumb position is in client coordinates, but the tip is a top-level window placed in
    // screen coordinates.
    CPoint corner = GetThumbPos();
    ClientToScreen(&corner);
    // Shown without taking the activation from the window being worked in.
    tip.SetWindowPos(HWND_TOPMOST, corner.x - 9, corner.y - 36, 0, 0,
                       SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_bTipShown = true;
    // No capture is held outside a drag, so a mouse that leaves the slider sends it no further
    // moves; the timer notices that and hides the tip.
    StartTimer(kTipTimer, 500);
}

void CPngHSliderBar::HideTip() {
    // Uses m_tip directly, because Tip() would create the window just to hide it.
    if (m_tip.m_hWnd) m_tip.ShowWindow(SW_HIDE);
    m_bTipShown = false;
    StopTimer(kTipTimer);
}

void CPngHSliderBar::OnTimer(UINT_PTR id) {
    if (id != kTipTimer || !m_bTipShown) return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect thumb = GetThumbRect();
    ClientToScreen(thumb);
    if (!thumb.PtInRect(cursor)) HideTip();
}

void CPngHSliderBar::OnShowWindow(BOOL show, UINT) {
    // A top-level tip does not disappear with the slider. m_bTipShown stays set here, and a later
    // timer tick clears it once the cursor is off the thumb.
    if (!show && m_tip.m_hWnd) m_tip.ShowWindow(SW_HIDE);
    Default();
}

void CPngHSliderBar::OnEnable(BOOL enabled) {
    m_bEnabled = enabled;
    Invalidate();
}

// ---- Painting ----

void CPngHSliderBar::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CDibCanvas mem(dc, client.Width(), client.Height());

    if (m_bmBack.GetSafeHandle()) {
        CDC back;
        back.CreateCompatibleDC(&dc);
        CSelectGuard sel(back, m_bmBack);
        const CSize size = m_bmBack.GetSize();
        mem.BitBlt(0, 0, size.cx, size.cy, back, 0, 0, SRCCOPY);
    }

    {  // opaque white, alpha included, through GDI+
        Gdiplus::GpGraphics* g = nullptr;
        if (Gdiplus::DllExports::GdipCreateFromHDC(mem, &g) == Gdiplus::Ok) {
            Gdiplus::GpSolidFill* white = nullptr;
            Gdiplus::DllExports::GdipCreateSolidFill(0xFFFFFFFF, &white);
            // Three rows about the middle: a height of 20 fills rows 9 to 11. A plain GDI fill
            // would leave the alpha bytes at zero. The thumb is drawn later and covers the line.
            Gdiplus::DllExports::GdipFillRectangleI(g, white, 0, client.Height() / 2 - 1, client.Width(), 3);
            Gdiplus::DllExports::GdipDeleteBrush(white);
            Gdiplus::DllExports::GdipDeleteGraphics(g);
        }
    }

    // Without a disabled picture, a disabled slider keeps its normal thumb.
    CBitmap& thumb = (!m_bEnabled && m_bmThumbDisabled.GetSafeHandle()) ? m_bmThumbDisabled : m_bmThumb;
    if (thumb.GetSafeHandle()) {
        CDC src;
        src.CreateCompatibleDC(&dc);
        CSelectGuard sel(src, thumb);
        const CPoint at = GetThumbPos();
        BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        mem.AlphaBlend(at.x, at.y, m_szThumb.cx, m_szThumb.cy, src, 0, 0, m_szThumb.cx, m_szThumb.cy, bf);
    }
    mem.CopyTo(dc);
}

void CPngHSliderBar::OnDestroy() {
    Default();
    // After this, a window created again on the same object needs its track and thumb pictures set
    // again; m_bmBack is not released here.
    m_bmTrackEmpty.DeleteObject();
    m_bmTrackFilled.DeleteObject();
    m_bmThumb.DeleteObject();
    m_bmThumbDisabled.DeleteObject();
}
