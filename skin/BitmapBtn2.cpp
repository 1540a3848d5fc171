/*
 * Draws an owner-drawn button from a state picture and a centred caption, and tells its owner
 * about hovering with a posted message. Setters store the state and invalidate, and DrawItem reads
 * it at the next paint. Mouse, focus and capture handlers run the standard button code as well as
 * the shared hover functions, both working on the same press and capture. Clicks are therefore
 * left to the standard button. Pictures can be loaded only once the window exists.
 */
#include "BitmapBtn2.h"

#include "ButtonHover.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

CBitmapBtn2::CBitmapBtn2() = default;
CBitmapBtn2::~CBitmapBtn2() = default;

const fw::MessageMap* CBitmapBtn2::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_KILLFOCUS, &CBitmapBtn2::OnKillFocus>(),
        fw::OnMessage<WM_MOUSEMOVE, &CBitmapBtn2::OnMouseMove>(),
        fw::OnMessage<WM_CAPTURECHANGED, &CBitmapBtn2::OnCaptureChanged>(),
        fw::OnMessage<WM_ERASEBKGND, &CBitmapBtn2::OnEraseBkgnd>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CBitmapBtn2::OnLButtonDown>(),
        fw::OnMessage<WM_LBUTTONUP, &CBitmapBtn2::OnLButtonUp>(),
        fw::OnMessage<WM_MOUSELEAVE, &CBitmapBtn2::OnMouseLeave>(),
        fw::OnMessage<WM_SETCURSOR, &CBitmapBtn2::OnSetCursor>(),
    };
    static const fw::MessageMap map(CButton::GetMessageMap(), entries);
    return &map;
}

// ---- Operations ----

void CBitmapBtn2::LoadStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const RECT& rc) {
    // A call made before the window is created or attached is ignored and has to be repeated
    // afterwards.
    if (!m_hWnd) return;
    CBitmap* from[] = {normal, over, down, disabled};
    CBitmap* to[] = {&m_bmNormal, &m_bmOver, &m_bmDown, &m_bmDisabled};
    for (int i = 0; i < 4; ++i) CopyBitmapRect(to[i], nullptr, from[i], rc.left, rc.top, rc.right, rc.bottom);
    ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
    // The new pictures start from the state without hover.
    m_bHover = FALSE;
}

void CBitmapBtn2::SetText(const CString& text, int textMode) {
    m_strText = text;
    // The mode is only kept here; this class's DrawItem centres the caption whatever its value.
    m_nTextMode = textMode;
    if (m_hWnd) Invalidate();
}

void CBitmapBtn2::SetCheck(BOOL check) {
    // Both sides are reduced to true or false, so going from 1 to 2 is no change and costs no
    // repaint.
    if ((check != FALSE) == (m_bChecked != FALSE)) return;
    m_bChecked = check;
    if (m_hWnd) Invalidate();
}

// ---- Framework hooks ----

void CBitmapBtn2::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // DrawItem is called only for an owner-drawn button, whatever style the window was created
    // with.
    SetButtonStyle(BS_OWNERDRAW, TRUE);
    ModifyStyle(WS_TABSTOP, 0);
    // The class style is shared: from here on no BUTTON of the process draws
    // with its parent's DC.
    ULONG_PTR style = GetClassLongPtrW(m_hWnd, GCL_STYLE);
    // Testing the bit first means that once one button has cleared it, the following ones write
    // nothing.
    if (style & CS_PARENTDC) SetClassLongPtrW(m_hWnd, GCL_STYLE, style & ~static_cast<ULONG_PTR>(CS_PARENTDC));
}

BOOL CBitmapBtn2::PreTranslateMessage(MSG* msg) {
    // Any message passing through makes the tip, not just mouse input, and a failed creation is
    // tried again at the next message. It starts inactive.
    if (!m_tooltip.m_hWnd && m_hWnd && m_tooltip.Create(this)) m_tooltip.Activate(FALSE);
    if (m_tooltip.m_hWnd) m_tooltip.RelayEvent(msg);
    return CButton::PreTranslateMessage(msg);
}

// ---- Painting ----

// Only the swatch's drawing is used in the program; this one shows the state
// picture and the caption.
void CBitmapBtn2::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDCHandle dc(dis->hDC);
    CBitmap* picture = &m_bmNormal;
    COLORREF color = m_crNormal;
    // Disabled wins over checked or held, and those win over hover. A button that is hovered and
    // held therefore shows the down picture with the down colour, while a disabled one keeps the
    // normal text colour.
    if (dis->itemState & ODS_DISABLED) {
        picture = &m_bmDisabled;
    } else if (m_bChecked || (dis->itemState & ODS_SELECTED)) {
        picture = &m_bmDown;
        color = m_crDown;
    } else if (m_bHover) {
        picture = &m_bmOver;
        color = m_crHover;
    }
    CRect client = GetClientRect();
    CMemDC mem(dc, client.Width(), client.Height());
    // Without a picture for this state the copy is skipped, and the caption is still drawn.
    if (picture->GetSafeHandle()) {
        CDC pictureDC;
        pictureDC.CreateCompatibleDC(dc);
        CSelectGuard sel(pictureDC, *picture);
        mem.BitBlt(0, 0, client.Width(), client.Height(), pictureDC, 0, 0, SRCCOPY);
    }
    if (!m_strText.IsEmpty()) {
        CFont font;
        font.CreateFont(m_nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, g_strFontFace);
        CSelectGuard fontSel(mem, font);
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(color);
        // DT_SINGLELINE is what makes DT_VCENTER take effect, so no text height has to be
        // measured. DT_NOPREFIX shows an ampersand as itself, and a caption that is too long ends
        // in an ellipsis.
        mem.DrawText(m_strText, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Picture and caption reach the screen in one copy, which avoids flicker between the two.
    mem.CopyTo(dc);
}

// ---- Input ----

BOOL CBitmapBtn2::OnEraseBkgnd(CDC*) { return FALSE; }

// The cursor stays as it is.
BOOL CBitmapBtn2::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CBitmapBtn2::OnKillFocus(CWnd* next) {
    CButton::OnKillFocus(next);
    HoverEnd(*this, m_bHover);
}

void CBitmapBtn2::OnMouseLeave() { HoverEnd(*this, m_bHover); }

// The hover message is posted, so the owner handles it after this mouse move has finished. Without
// an owner window nothing is posted.
void CBitmapBtn2::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    // Each time the capture is taken, not only when hover begins.
    if (HoverOnMouseMove(*this, m_bHover, flags, point))
        if (CWnd* owner = GetOwner(); owner && owner->m_hWnd)
            ::PostMessageW(owner->m_hWnd, WM_BTN_HOVER, static_cast<WPARAM>(GetDlgCtrlID()),
                           reinterpret_cast<LPARAM>(m_hWnd));
}

void CBitmapBtn2::OnCaptureChanged(CWnd* next) {
    HoverOnCaptureChanged(*this, m_bHover, next);
    CButton::OnCaptureChanged(next);
}

void CBitmapBtn2::OnLButtonDown(UINT flags, CPoint point) {
    // The owner is activated before the standard code starts the press, which takes focus and
    // capture.
    ActivateOwnerOnPress(*this);
    CButton::OnLButtonDown(flags, point);
}

// The standard handling: it sends BN_CLICKED on a release over the button.
void CBitmapBtn2::OnLButtonUp(UINT flags, CPoint point) { CButton::OnLButtonUp(flags, point); }
