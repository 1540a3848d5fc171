/*
 * Draws a push button from four cropped pictures and a caption, and turns mouse input into
 * notifications for the parent. The setters only store state and, where needed, invalidate; the
 * next DrawItem picks the picture and text colour from it. Focus, capture and mouse handlers pass
 * the hover flag to shared hover functions, while clicks and double clicks share one time stamp
 * that filters repeats. The tooltip window is made late, from PreTranslateMessage, so the message
 * loop has to route messages through that method.
 */
#include "BitmapBtn.h"

#include "ButtonHover.h"
#include "Clock.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

CBitmapBtn::CBitmapBtn() = default;
CBitmapBtn::~CBitmapBtn() = default;

const fw::MessageMap* CBitmapBtn::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_KILLFOCUS, &CBitmapBtn::OnKillFocus>(),
        fw::OnMessage<WM_MOUSEMOVE, &CBitmapBtn::OnMouseMove>(),
        fw::OnMessage<WM_CAPTURECHANGED, &CBitmapBtn::OnCaptureChanged>(),
        fw::OnMessage<WM_ERASEBKGND, &CBitmapBtn::OnEraseBkgnd>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CBitmapBtn::OnLButtonDown>(),
        fw::OnMessage<WM_LBUTTONDBLCLK, &CBitmapBtn::OnLButtonDblClk>(),
        fw::OnMessage<WM_LBUTTONUP, &CBitmapBtn::OnLButtonUp>(),
        fw::OnMessage<WM_MOUSELEAVE, &CBitmapBtn::OnMouseLeave>(),
        // Handled here, so a routed double-click command never reaches the parent's map.
        fw::OnReflectCommand<BN_DOUBLECLICKED, &CBitmapBtn::OnDoubleClicked>(),
    };
    static const fw::MessageMap map(CButton::GetMessageMap(), entries);
    return &map;
}

// ---- Operations ----

void CBitmapBtn::LoadStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const RECT& rc) {
    // The crops are DIB sections, which need no window's DC (asking for one costs a server trip).
    CBitmap* from[] = {normal, over, down, disabled};
    CBitmap* to[] = {&m_bmNormal, &m_bmOver, &m_bmDown, &m_bmDisabled};
    for (int i = 0; i < 4; ++i) CopyBitmapRect(to[i], nullptr, from[i], rc.left, rc.top, rc.right, rc.bottom);
    ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
}

void CBitmapBtn::SetText(const CString& text, int indent, BOOL keepRight) {
    if (text == m_strText && indent == m_nIndent) return;
    m_strText = text;
    m_nIndent = indent;
    m_bKeepRight = keepRight ? 1 : 0;
    // Before the window exists the values are just stored, and the first paint uses them.
    if (m_hWnd) Invalidate();
}

void CBitmapBtn::SetTextColors(COLORREF normal, COLORREF second) {
    m_crText = normal;
    m_crSecond = second;
    if (m_hWnd) Invalidate();
}

void CBitmapBtn::SetTextRect(int left, int top, int right, int bottom) {
    SetRect(&m_rcText, left, top, right, bottom);
    // From now on DrawItem lays the caption out in this rectangle instead of the client area. No
    // repaint is requested here.
    m_bTextRect = TRUE;
}

void CBitmapBtn::EnsureTooltip() {
    if (m_tooltip.m_hWnd || !m_hWnd) return;
    // The tip starts inactive; MakeActiveTooltip switches it on after adding its tool.
    if (m_tooltip.Create(this)) m_tooltip.Activate(FALSE);
}

// A tip shows only once the pointer rests on the button, so its window (a
// top-level pop-up, the dearest thing a button makes) waits for the pointer.
void CBitmapBtn::SetTooltipText(const CString* text, BOOL activate) {
    if (!text || !m_hWnd) return;
    m_strTooltip = *text;
    m_bTipActive = activate;
    // Without a tip window the stored text and flag are enough: MakeActiveTooltip reads them when
    // the window is made.
    if (!m_tooltip.m_hWnd) return;
    m_tooltip.UpdateTipText(m_strTooltip, this, 1);
    m_tooltip.Activate(activate);
}

void CBitmapBtn::MakeActiveTooltip() {
    if (m_tooltip.m_hWnd || !m_bTipActive) return;
    EnsureTooltip();
    // If creation failed, the active flag is still set, so the next mouse message tries again.
    if (!m_tooltip.m_hWnd) return;
    CRect rc = GetClientRect();
    m_tooltip.AddTool(this, m_strTooltip, rc, 1);
    m_tooltip.Activate(TRUE);
}

CToolTipCtrl& CBitmapBtn::GetTooltip() {
    MakeActiveTooltip();
    return m_tooltip;
}

void CBitmapBtn::SetCheck(BOOL check) {
    m_bChecked = check;
    // Hover is dropped too, because it would otherwise keep the caption lit after unchecking. It
    // comes back through later mouse input.
    m_bHover = FALSE;
    if (m_hWnd) Invalidate();
}

void CBitmapBtn::SetHover(BOOL hover) {
    if (hover == m_bHover) return;
    m_bHover = hover;
    if (m_hWnd) Invalidate();
}

// ---- Framework hooks ----

void CBitmapBtn::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // Without the owner-draw style Windows would paint the button itself and DrawItem would not be
    // called.
    SetButtonStyle(BS_OWNERDRAW, TRUE);
    ModifyStyle(WS_TABSTOP, 0);
}

BOOL CBitmapBtn::PreTranslateMessage(MSG* msg) {
    // Keyboard and other messages do not create the tip. Creation precedes the relay so that the
    // very mouse message that caused it already reaches the tip.
    if (msg->hwnd == m_hWnd && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) MakeActiveTooltip();
    if (m_tooltip.m_hWnd) m_tooltip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

// ---- Painting ----

CBitmap* CBitmapBtn::PictureFor(UINT itemState) {
    // The order of the tests is the precedence: a disabled button looks disabled even when
    // checked, and a checked one keeps the down picture while held or hovered.
    if (itemState & ODS_DISABLED) return &m_bmDisabled;
    if (m_bChecked) return &m_bmDown;
    if (itemState & ODS_SELECTED) return &m_bmNormal;  // held: the normal picture, lit text
    if (m_bHover) return &m_bmOver;
    return &m_bmNormal;
}

void CBitmapBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDCHandle dc(dis->hDC);
    const bool selected = dis->itemState & ODS_SELECTED;
    const bool disabled = dis->itemState & ODS_DISABLED;
    CBitmap* picture = PictureFor(dis->itemState);
    CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();

    CDC pictureDC;
    pictureDC.CreateCompatibleDC(dc);
    // Declared after pictureDC, so the guard is destroyed before the DC it works on.
    CSelectGuard pictureSel(pictureDC, picture->GetSafeHandle());
    const bool havePicture = picture->GetSafeHandle() != nullptr;
    // A lone picture is a single copy and can go straight to the screen. With a caption, picture
    // and text are first combined in memory, so the bare picture does not flash.
    if (m_strText.IsEmpty()) {
        if (havePicture) dc.BitBlt(0, 0, w, h, pictureDC, 0, 0, SRCCOPY);
        return;
    }

    CMemDC mem(dc, w, h);
    if (havePicture) mem.BitBlt(0, 0, w, h, pictureDC, 0, 0, SRCCOPY);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(disabled ? kGreyTextColor : (selected || m_bHover || m_bChecked) ? kLitTextColor : m_crText);
    CFont font;
    font.CreateFont(m_nFontHeight, 0, 0, 0, m_nFontWeight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                    g_strFontFace);
    CSelectGuard fontSel(mem, font);

    CRect rc = m_bTextRect ? CRect(m_rcText) : client;
    // Measured in the paint request's DC, with whatever font it holds.
    const int textHeight = dc.GetTextExtent(m_strText).cy;
    // DT_VCENTER works only together with DT_SINGLELINE, so the modes without that flag are
    // centred by this shift. A rectangle 30 high with text 16 high moves its top down by (30 - 16)
    // / 2 - 1 = 6.
    rc.top += (rc.Height() - textHeight) / 2 - 1;
    // The right edge is taken from the client area even when a text rectangle is set: a width of
    // 100 and an indent of 10 give 90.
    if (!m_bKeepRight) rc.right = client.right - m_nIndent;
    UINT format = DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    switch (m_nAlign) {
    case 0:
        rc.right -= 1;
        rc.left += m_nIndent + 3;
        format |= DT_LEFT;
        break;
    case 1: format |= DT_CENTER; break;
    case 100: format |= DT_WORDBREAK; break;
    default: format |= DT_RIGHT | DT_SINGLELINE; break;
    }
    mem.DrawText(m_strText, rc, format);
    mem.CopyTo(dc);
}

// ---- Input ----

BOOL CBitmapBtn::OnEraseBkgnd(CDC*) { return FALSE; }

void CBitmapBtn::OnKillFocus(CWnd* next) {
    CButton::OnKillFocus(next);
    HoverEnd(*this, m_bHover);
}

void CBitmapBtn::OnMouseLeave() { HoverEnd(*this, m_bHover); }

void CBitmapBtn::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    HoverOnMouseMove(*this, m_bHover, flags, point);
}

void CBitmapBtn::OnCaptureChanged(CWnd* next) {
    HoverOnCaptureChanged(*this, m_bHover, next);
    CButton::OnCaptureChanged(next);
}

void CBitmapBtn::OnLButtonDown(UINT flags, CPoint point) {
    ActivateOwnerOnPress(*this);
    CButton::OnLButtonDown(flags, point);
}

void CBitmapBtn::Notify(UINT code) {
    ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// Not given to the standard handling: the button keeps its pressed look and
// the capture until the mouse leaves it.
void CBitmapBtn::OnLButtonUp(UINT, CPoint) {
    DWORD now = fw::GetTickCount();
    // Unsigned subtraction keeps working when the tick count wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms, so that click passes. A gap of exactly 500 ms is still dropped.
    if (now - m_dwLastClick <= kClickGuardMs) return;
    // Stored before Notify, which returns only after the parent has handled the click. A release
    // that arrives during that handling is thus measured against this one.
    m_dwLastClick = now;
    Notify(BN_CLICKED);
}

void CBitmapBtn::OnLButtonDblClk(UINT, CPoint) {
    DWORD now = fw::GetTickCount();
    if (now == m_dwLastClick) return;
    // This stamp also swallows the release that ends the double click. With a release at 1000 ms,
    // the second press at 1200 and its release at 1280, the parent gets one click and one double
    // click, since 80 ms is within the guard.
    m_dwLastClick = now;
    Notify(BN_DOUBLECLICKED);
}
