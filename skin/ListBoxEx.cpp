/*
 * Draws each row from the state the system passes to DrawItem, and posts clicks to the parent
 * while the list box keeps its standard selection. The setters mostly store values that the next
 * paint or measurement reads. PreSubclassWindow resets the item height, the text colours and the
 * frame colour, so these must be set after it has run; the background brush is not reset.
 */
#include "ListBoxEx.h"

#include "SkinGlobals.h"

namespace {
constexpr COLORREF kDialogBack = RGB(6, 12, 19);  // 0x00130C06
constexpr COLORREF kSeparator = RGB(26, 26, 26);
}  // namespace

const fw::MessageMap* CListBoxEx::GetMessageMap() const {
    // A handler that does not call Default keeps the message from the list box. WM_KILLFOCUS goes
    // to an empty handler for that effect.
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_MOUSEWHEEL, &CListBoxEx::OnMouseWheel>(),
        fw::OnReflect<fw::kCtlColor, &CListBoxEx::CtlColor>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CListBoxEx::OnLButtonDown>(),
        fw::OnMessage<WM_MOUSEMOVE, &CListBoxEx::OnMouseMove>(),
        fw::OnMessage<WM_KILLFOCUS, &CListBoxEx::OnKillFocus>(),
        fw::OnMessage<WM_ENABLE, &CListBoxEx::OnEnable>(),
        fw::OnReflectCommand<LBN_DBLCLK, &CListBoxEx::OnDblClk>(),
    };
    static const fw::MessageMap map(CListBox::GetMessageMap(), entries);
    return &map;
}

void CListBoxEx::PreSubclassWindow() {
    m_nItemHeight = 20;
    m_clrSelText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrFrame = ::GetSysColor(COLOR_HIGHLIGHT);
    CListBox::PreSubclassWindow();
}

int CListBoxEx::AddItem(const wchar_t* text) {
    int i = AddString(text);
    // AddString returns a negative code on failure, which is no valid index for the item data.
    if (i >= 0) SetItemData(i, 0);
    return i;
}

int CListBoxEx::SetCurSel(int index) {
    m_nCurSel = index;
    return CListBox::SetCurSel(index);
}

void CListBoxEx::SetColors(COLORREF frame, COLORREF background) {
    m_clrFrame = frame;
    m_brBack.CreateSolidBrush(background);
    Invalidate();
}

void CListBoxEx::SetTallItems() {
    // Only the member changes here; the system learns the height when it next calls MeasureItem.
    m_nItemHeight = 40;
    Invalidate();
}

void CListBoxEx::SetWhiteText() {
    m_clrSelText = m_clrText = RGB(255, 255, 255);
    Invalidate();
}

void CListBoxEx::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = m_nItemHeight; }

// Unselected items draw their frame in the dialog's background, which wipes
// the frame a previous selection left there.
void CListBoxEx::DrawItem(LPDRAWITEMSTRUCT dis) {
    // The system passes an itemID of -1 for an empty list, where there is no text to fetch.
    if (static_cast<int>(dis->itemID) < 0) return;
    CDCHandle dc(dis->hDC);
    const CRect R(dis->rcItem);
    CRect r = R;
    // Leaves the row's last pixel line to the separator: a row from 0 to 20 is filled from 1 to
    // 18, and the line is drawn at 19.
    r.DeflateRect(0, 1);
    CSelectGuard nullBrush(dc, ::GetStockObject(NULL_BRUSH));

    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    if (!selected) dc.FillSolidRect(r, RGB(0, 0, 0));
    // Once SetColors has made a brush, it covers the black above and fills selected rows as well.
    if (m_brBack.GetSafeHandle()) dc.FillRect(r, m_brBack);
    dc.SetTextColor(selected ? m_clrSelText : m_clrText);
    {
        CPen frame(PS_SOLID, 2, selected ? m_clrFrame : kDialogBack);
        CSelectGuard pen(dc, frame);
        // The null brush selected above keeps this to an outline. In a 40-pixel row it runs from 7
        // to 32.
        dc.Rectangle(R.left + 1, R.top + 7, R.right - 1, R.bottom - 8);
    }
    {
        CPen line(PS_SOLID, 1, kSeparator);
        CSelectGuard pen(dc, line);
        dc.MoveTo(r.left + 20, r.bottom);
        dc.LineTo(r.right - 20, r.bottom);
    }
    // Set after the colours above, so grey wins for a disabled row, selected or not.
    if (dis->itemState & ODS_DISABLED) dc.SetTextColor(::GetSysColor(COLOR_BTNSHADOW));

    dc.SetBkMode(TRANSPARENT);
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    CSelectGuard useFont(dc, font);
    CString text;
    GetText(static_cast<int>(dis->itemID), text);
    CRect rcText(r.left + 25, r.top, r.right, r.bottom);
    dc.DrawText(text, rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

int CListBoxEx::NearestItem() const {
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    BOOL outside = FALSE;
    // `outside` is ignored, so a click below the last row still reports a row.
    return static_cast<int>(ItemFromPoint(p, outside));
}

void CListBoxEx::OnLButtonDown(UINT, CPoint) {
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, WM_LISTBOXEX_CLICK, NearestItem(), 0);
    Default();
}

void CListBoxEx::OnDblClk() {
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, WM_LISTBOXEX_DBLCLK, NearestItem(), 0);
}

// One line per notch, however large the delta.
BOOL CListBoxEx::OnMouseWheel(UINT, short delta, CPoint) {
    SendMessage(WM_VSCROLL, MAKEWPARAM(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0), 0);
    return TRUE;
}

// Only a move onto another item goes on to the list box.
void CListBoxEx::OnMouseMove(UINT, CPoint point) {
    BOOL outside = FALSE;
    int item = static_cast<int>(ItemFromPoint(point, outside));
    // Leaving the rows does not clear m_nHover, so coming back onto the same row passes nothing
    // on.
    if (outside || item == m_nHover) return;
    InvalidateItem(m_nHover);
    InvalidateItem(item);
    m_nHover = item;
    Default();
}

void CListBoxEx::InvalidateItem(int index) {
    CRect rc;
    // The index is -1 before the first hover, and GetItemRect fails for a row that no longer
    // exists.
    if (index >= 0 && GetItemRect(index, rc) != LB_ERR) InvalidateRect(rc, FALSE);
}

BOOL CListBoxEx::PreTranslateMessage(MSG* msg) {
    // TRUE ends the message here, so it is neither translated nor dispatched and the arrow keys
    // cannot move the selection. WM_SYSKEYDOWN is not caught, so Alt combinations go on.
    if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) return TRUE;
    return CListBox::PreTranslateMessage(msg);
}

HBRUSH CListBoxEx::CtlColor(CDC*, UINT) {
    if (!IsWindowEnabled()) return ::GetSysColorBrush(COLOR_INACTIVEBORDER);
    // The brush still belongs to m_brBack, and it is null until SetColors has run.
    return static_cast<HBRUSH>(m_brBack.GetSafeHandle());
}

void CListBoxEx::OnEnable(BOOL) {
    Default();
    Invalidate();
}
