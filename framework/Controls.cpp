/*
 * Turns the owner-draw messages that a parent reflects into calls of the control's own virtuals.
 * Each OnChildNotify lets CWnd's version go first and stops if that handled the message; otherwise
 * it stores the reply in *result and returns TRUE, or returns FALSE for messages it does not know.
 * The list box also reads item text and finds items by position.
 */
#include "Button.h"
#include "ListBox.h"
#include "Static.h"

// Reflected entries in a control's map come first; owner drawing then reaches
// the control's virtuals.

BOOL CButton::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (CWnd::OnChildNotify(msg, wp, lp, result)) return TRUE;
    if (msg != WM_DRAWITEM) return FALSE;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
    *result = TRUE;
    return TRUE;
}

BOOL CStatic::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (CWnd::OnChildNotify(msg, wp, lp, result)) return TRUE;
    if (msg != WM_DRAWITEM) return FALSE;
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
    *result = TRUE;
    return TRUE;
}

BOOL CListBox::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (CWnd::OnChildNotify(msg, wp, lp, result)) return TRUE;
    switch (msg) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp)); *result = TRUE; return TRUE;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lp)); *result = TRUE; return TRUE;
    // Here the reply is the sort order that CompareItem returns, not a plain TRUE.
    case WM_COMPAREITEM: *result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lp)); return TRUE;
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lp)); *result = TRUE; return TRUE;
    default: return FALSE;
    }
}

int CListBox::GetText(int i, CString& out) const {
    int n = GetTextLen(i);
    // LB_GETTEXTLEN gives LB_ERR (-1) for a bad index; the caller gets that and an empty string.
    if (n < 0) { out.Empty(); return n; }
    int got = static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(i),
                                           reinterpret_cast<LPARAM>(out.GetBuffer(n + 1))));
    // The buffer must be released even after a failure, then with length 0.
    out.ReleaseBuffer(got < 0 ? 0 : got);
    return got;
}

UINT CListBox::ItemFromPoint(CPoint p, BOOL& outside) const {
    DWORD r = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y)));
    // The high word is nonzero when the point lies outside the client area; the low word then
    // still names the nearest item.
    outside = HIWORD(r) != 0;
    return LOWORD(r);
}
