// CScrollBar: the system SCROLLBAR control.
#pragma once
#include "Wnd.h"

// Wraps a scroll bar that is a window of its own rather than part of another window's frame, which
// is why the range, position and visibility calls pass SB_CTL with m_hWnd.
class CScrollBar : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
        return CWnd::CreateEx(0, L"SCROLLBAR", L"", style, rc, parent, id);
    }
    BOOL SetScrollInfo(LPSCROLLINFO si, BOOL redraw = TRUE) {
        // The caller fills fMask and the fields it selects; only the size is set here.
        si->cbSize = sizeof *si;
        ::SetScrollInfo(m_hWnd, SB_CTL, si, redraw);
        return TRUE;
    }
    BOOL GetScrollInfo(LPSCROLLINFO si, UINT mask = SIF_ALL) const {
        si->cbSize = sizeof *si;
        // Overwrites the caller's fMask, so mask alone selects the fields.
        si->fMask = mask;
        return ::GetScrollInfo(m_hWnd, SB_CTL, si);
    }
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
    void SetScrollRange(int lo, int hi, BOOL redraw = TRUE) { ::SetScrollRange(m_hWnd, SB_CTL, lo, hi, redraw); }
    void GetScrollRange(int* lo, int* hi) const { ::GetScrollRange(m_hWnd, SB_CTL, lo, hi); }
    void ShowScrollBar(BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
};
