#include "ButtonHover.h"

bool HoverOnMouseMove(CButton& button, BOOL& hover, UINT flags, CPoint point) {
    const HWND hwnd = button.m_hWnd;
    const bool held = flags & MK_LBUTTON;
    if (held && !hover) return false;
    if (::GetCapture() != hwnd && ::GetActiveWindow() && button.GetOwner()) {
        if (!hover) {
            TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&tme);
        }
        hover = TRUE;
        button.SetCapture();
        button.Invalidate();
        return true;
    }
    CPoint screen = point;
    button.ClientToScreen(&screen);
    if (::WindowFromPoint(screen) == hwnd) return false;
    if (hover) {
        hover = FALSE;
        button.Invalidate();
    }
    if (!held) ReleaseCapture();
    return false;
}

void HoverOnCaptureChanged(CButton& button, BOOL hover, CWnd* next) {
    // Wine also reports the standard press taking the capture the button
    // already holds; that is no move away, and releasing there would drop
    // the press.
    if (hover && CWnd::SafeHwnd(next) != button.m_hWnd) {
        // Hover stays set until the mouse is seen outside or leaves.
        ReleaseCapture();
        button.Invalidate();
    }
}

void HoverEnd(CButton& button, BOOL& hover) {
    hover = FALSE;
    button.Invalidate();
}

void ActivateOwnerOnPress(CButton& button) {
    if (CWnd* owner = button.GetOwner())
        if (::GetActiveWindow() != owner->m_hWnd) owner->SetActiveWindow();
}
