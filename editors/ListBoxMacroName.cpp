/*
 * Imitates a transparent list by copying the matching piece of the skin bitmap behind each row,
 * then drawing frame, line, name and number over it. Pixels that the list box scrolls take their
 * old background along, so the click, arrow key, scroll bar and wheel paths invalidate the client
 * area when rows may have moved. Selection and mark are separate: the list box holds the
 * selection, and nMarkedRow decides whether a frame is drawn on it.
 */
#include "ListBoxMacroName.h"

#include <iterator>

#include "BtnMenu.h"
#include "SkinGlobals.h"

namespace {

constexpr UINT kTextFormat = DT_WORDBREAK | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS;

// The button numbers as the mouse's case shows them, by value 0..7.
constexpr int kShownNumber[] = {0, 1, 2, 3, 6, 4, 5, 7};

}  // namespace

CListBoxMacroName::CListBoxMacroName() : CRecordListBox(WM_NAMELIST_SELECT) {}

CListBoxMacroName::~CListBoxMacroName() = default;

const fw::MessageMap* CListBoxMacroName::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_ERASEBKGND, &CListBoxMacroName::OnEraseBkgnd>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CListBoxMacroName::OnLButtonDown>(),
        fw::OnMessage<WM_VSCROLL, &CListBoxMacroName::OnVScroll>(),
        fw::OnMessage<WM_DESTROY, &CListBoxMacroName::OnDestroy>(),
    };
    static const fw::MessageMap map(CRecordListBox::GetMessageMap(), entries);
    return &map;
}

// ---- Rows ----

int CListBoxMacroName::ShownButtonNumber(int value) {
    // Value 4 shows 6, 5 shows 4 and 6 shows 5. A value outside 0..7 gives 0, which DrawItem takes
    // as no number.
    return value >= 0 && value < static_cast<int>(std::size(kShownNumber)) ? kShownNumber[value] : 0;
}

int CListBoxMacroName::AddItem(const wchar_t* text) {
    const int row = AddString(text);
    if (row != LB_ERR && row != LB_ERRSPACE) AttachInfo(row, new NameRowInfo);
    return row;
}

void CListBoxMacroName::DeleteAllItems() {
    FreeRows();
    // This drops the selection but leaves nMarkedRow as it was, so ShownMarkedRow gives -1 until a
    // row is selected again.
    ResetContent();
}

// A row removed some other way (DeleteString) frees its own record.
void CListBoxMacroName::DeleteItem(LPDELETEITEMSTRUCT dis) { FreeItemData(dis->itemData); }

void CListBoxMacroName::SetItemValue(int row, int value) {
    NameRowInfo* info = RowInfo(row);
    // An unchanged value returns early and spares the row a repaint.
    if (!info || info->value == value) return;
    info->value = value;
    InvalidateRow(row);
}

int CListBoxMacroName::GetItemValue(int row) const {
    // RowInfo returns null both for a missing row and for one without a record. This test
    // separates them: the first gives -1, the second 0.
    if (row < 0 || row >= GetCount()) return -1;
    const NameRowInfo* info = RowInfo(row);
    return info ? info->value : 0;
}

int CListBoxMacroName::ShownMarkedRow() const {
    if (nMarkedRow == -1 || !m_hWnd) return -1;
    const int sel = GetCurSel();
    // With nMarkedRow 2 and row 5 selected the result is 5, because DrawItem frames the selected
    // row.
    return sel >= 0 && sel < GetCount() ? sel : -1;
}

void CListBoxMacroName::SetBackgroundRect(const RECT& rc) {
    rcBackground = rc;
    if (m_hWnd) Invalidate();
}

// ---- Painting ----

void CListBoxMacroName::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kRowHeight; }

// The source is the list's place in the window plus the client position. With the list at (30,
// 100), the second row's strip starts at client y 38 and is copied from skin y 138. Without a skin
// bitmap nothing is painted.
void CListBoxMacroName::PaintBackground(HDC dc, const RECT& rc) const {
    if (!g_bmSkin.GetSafeHandle()) return;
    CDC skin;
    skin.CreateCompatibleDC(dc);
    CSelectGuard sel(skin, g_bmSkin);
    ::BitBlt(dc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, skin, rcBackground.left + rc.left,
             rcBackground.top + rc.top, SRCCOPY);
}

void CListBoxMacroName::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (static_cast<int>(dis->itemID) < 0) return;
    const NameRowInfo* info = reinterpret_cast<const NameRowInfo*>(dis->itemData);
    if (!info) return;
    CDCHandle dc(dis->hDC);
    const CRect R(dis->rcItem);
    const int number = ShownButtonNumber(info->value);
    CRect rcName(R.left + kNameLeft, R.top + kTextTop, kTextRight, R.bottom);
    const CRect rcNumber(kNumberLeft, R.top + kTextTop, kTextRight, R.bottom);
    // A name that shares its row with a number must end at x 200 instead of 280, so a long one
    // gets its ellipsis before the number.
    if (number) rcName.right = kNumberLeft;

    // Rectangle fills its inside with the selected brush; the null brush leaves the copied
    // background visible there.
    CSelectGuard nullBrush(dc, ::GetStockObject(NULL_BRUSH));
    PaintBackground(dc, CRect(R.left, R.top + 1, R.right, R.bottom - 1));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);

    if ((dis->itemState & ODS_SELECTED) && nMarkedRow != -1) {
        CPen frame(PS_SOLID, 2, kFrameColor);
        CSelectGuard pen(dc, frame);
        dc.Rectangle(R.left + 1, R.top + 8, R.right - 1, R.bottom - 9);
    }
    {
        CPen line(PS_SOLID, 1, kLineColor);
        CSelectGuard pen(dc, line);
        // GDI leaves out the bottom edge, so this rectangle is one pixel high and looks like a
        // line.
        dc.Rectangle(R.left + 10, R.bottom - 2, R.right - 10, R.bottom - 1);
    }

    CSelectGuard font(dc, g_fontSmall.GetSafeHandle());
    CString name;
    GetText(static_cast<int>(dis->itemID), name);
    dc.DrawText(name, rcName, info->textFlags | kTextFormat);
    if (number) {
        CString shown;
        shown.Format(L"%d", number);
        dc.SetTextColor(kNumberColor);
        CRect rc = rcNumber;
        dc.DrawText(shown, rc, info->textFlags | kTextFormat);
    }
}

BOOL CListBoxMacroName::OnEraseBkgnd(CDC* dc) {
    // Covers the whole client area, including the part below the last row that DrawItem never
    // reaches.
    PaintBackground(*dc, GetClientRect());
    return TRUE;
}

// ---- Mouse ----

void CListBoxMacroName::OnLButtonDown(UINT, CPoint point) {
    if (GetCount() <= 0) {  // no row to mark
        CloseBtnMenu();
        Default();
        return;
    }
    BOOL outside = FALSE;
    const int row = static_cast<int>(ItemFromPoint(point, outside));
    InvalidateRow(row);
    InvalidateRow(m_nHoverRow);
    m_nHoverRow = m_nHoverRow == row ? -1 : row;
    // Clicking row 3 marks it and clicking it again gives -1; clicking row 5 while 3 is marked
    // moves the mark to 5.
    nMarkedRow = nMarkedRow == row ? -1 : row;
    CloseBtnMenu();
    PostSelect(row);
    // Read before Default, because selecting a partly visible row can scroll it into view.
    const int top = GetTopIndex();
    Default();
    RepaintIfScrolled(top);
}

void CListBoxMacroName::OnVScroll(UINT, UINT, CScrollBar*) {
    Invalidate(TRUE);
    Default();
}

void CListBoxMacroName::RepaintIfScrolled(int topBefore) {
    if (GetTopIndex() != topBefore) Invalidate(TRUE);
}

// ---- Keys ----

void CListBoxMacroName::MoveSelectionTo(int to) {
    const int top = GetTopIndex();
    // SetCurSel scrolls when the target is out of view, hence the comparison with the top row read
    // before.
    SetCurSel(to);
    RepaintIfScrolled(top);
    PostSelect(to);
}

// ---- Lifetime ----

void CListBoxMacroName::OnDestroy() {
    CloseBtnMenu();
    // The rows can still be read at this point, so their records are freed before the default
    // handling.
    FreeRows();
    Default();
}
