/*
 * Tracks the row under the mouse and turns the release of Up or Down into a selection move. Mouse
 * moves repaint just the row entered and the row left. Keys go from PreTranslateMessage through
 * ArrowTarget to MoveSelectionTo, which the derived list supplies.
 */
#include "HoverListBox.h"

const fw::MessageMap* CHoverListBox::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_MOUSEMOVE, &CHoverListBox::OnMouseMove>(),
        fw::OnMessage<WM_MOUSELEAVE, &CHoverListBox::OnMouseLeave>(),
        fw::OnMessage<WM_LBUTTONDBLCLK, &CHoverListBox::OnLButtonDblClk>(),
        fw::OnMessage<WM_KILLFOCUS, &CHoverListBox::OnKillFocus>(),
        fw::OnMessage<WM_MOUSEWHEEL, &CHoverListBox::OnMouseWheel>(),
    };
    static const fw::MessageMap map(CListBox::GetMessageMap(), entries);
    return &map;
}

void CHoverListBox::InvalidateRow(int row) {
    CRect rc;
    // GetItemRect fails for a row that has gone, so a stale index repaints nothing.
    if (row >= 0 && GetItemRect(row, rc) != LB_ERR) InvalidateRect(rc, FALSE);
}

void CHoverListBox::PostSelect(int row) {
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, m_selectMessage, static_cast<WPARAM>(row), 0);
}

// ---- Mouse ----

void CHoverListBox::OnMouseMove(UINT, CPoint point) {
    // Windows drops the tracking request once it has sent WM_MOUSELEAVE, so it is renewed on every
    // move.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    BOOL outside = FALSE;
    const int row = static_cast<int>(ItemFromPoint(point, outside));
    if (!outside && GetCount() > 0 && row != m_nHoverRow) {
        InvalidateRow(row);
        InvalidateRow(m_nHoverRow);
        m_nHoverRow = row;
    }
    Default();
}

void CHoverListBox::OnMouseLeave() {
    InvalidateRow(m_nHoverRow);
    m_nHoverRow = -1;
    Default();
}

BOOL CHoverListBox::OnMouseWheel(UINT, short, CPoint) {
    Invalidate(TRUE);
    return static_cast<BOOL>(Default());
}

// ---- Keys ----

// With no selection, Down counts from the first row.
int CHoverListBox::ArrowTarget(bool down) const {
    const int sel = GetCurSel();
    // With 5 rows, Down gives 1 from no selection and -1 from row 4; Up gives -1 from row 0 or
    // from no selection.
    if (!down) return sel != LB_ERR && sel > 0 ? sel - 1 : -1;
    const int from = sel == LB_ERR ? 0 : sel;
    return from < GetCount() - 1 ? from + 1 : -1;
}

// The key's press is swallowed; its release moves.
BOOL CHoverListBox::PreTranslateMessage(MSG* msg) {
    const bool arrow = msg->hwnd == m_hWnd && (msg->wParam == VK_UP || msg->wParam == VK_DOWN);
    // The list box must not see the press, or its own arrow handling would move the selection as
    // well.
    if (arrow && msg->message == WM_KEYDOWN) return TRUE;
    if (arrow && msg->message == WM_KEYUP) {
        const int to = ArrowTarget(msg->wParam == VK_DOWN);
        if (to >= 0) MoveSelectionTo(to);
        return TRUE;
    }
    return CListBox::PreTranslateMessage(msg);
}
