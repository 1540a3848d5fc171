/*
 * Shows rows made of two parts: the string, kept by the list box, and a heap record in the item
 * data with icon and text flags. Adding a row inserts the string first and attaches the record
 * afterwards; DrawItem skips a row without a record. A click or an arrow key posts the row to the
 * parent. Records are freed while the window can still be asked for its rows, so OnDestroy
 * releases them before the default handling.
 */
#include "ListBoxMacro.h"

#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace {

// DT_NOPREFIX draws an ampersand in a row's text as it is instead of underlining the next letter.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS;
// AlphaBlend with AC_SRC_ALPHA expects colours already multiplied by their alpha; the 255 adds no
// further fading.
constexpr BLENDFUNCTION kPerPixelAlpha = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

void LoadIcon(const wchar_t* file, CBitmap* into) {
    CString path;
    path.Format(L"%sSkins\\%s", g_szAppDir, file);
    LoadPngBitmap(path, into, nullptr);
}

}  // namespace

CListBoxMacro::CListBoxMacro() : CRecordListBox(WM_EVENTLIST_SELECT) {
    LoadIcon(L"icon_press.png", &m_bmPress);
    LoadIcon(L"icon_release.png", &m_bmRelease);
    LoadIcon(L"icon_delay.png", &m_bmDelay);
    m_font.CreateFont(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
}

CListBoxMacro::~CListBoxMacro() = default;

const fw::MessageMap* CListBoxMacro::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_ERASEBKGND, &CListBoxMacro::OnEraseBkgnd>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CListBoxMacro::OnLButtonDown>(),
        fw::OnMessage<WM_DESTROY, &CListBoxMacro::OnDestroy>(),
    };
    static const fw::MessageMap map(CRecordListBox::GetMessageMap(), entries);
    return &map;
}

// ---- Rows ----

void CListBoxMacro::AttachNewInfo(int row, int icon) {
    auto* info = new EventRowInfo;
    info->icon = icon;
    // AttachInfo deletes the record if the list refuses it, so info must not be used after this
    // call.
    AttachInfo(row, info);
}

int CListBoxMacro::AddItem(const wchar_t* text, int icon) {
    const int row = AddString(text);
    if (row != LB_ERR && row != LB_ERRSPACE) AttachNewInfo(row, icon);
    return row;
}

int CListBoxMacro::InsertItem(int index, const wchar_t* text, int icon) {
    const int row = InsertString(index, text);
    // An index of -1 appends, so the record goes to the row the list reports, not to index.
    if (row != LB_ERR && row != LB_ERRSPACE) AttachNewInfo(row, icon);
    return row;
}

void CListBoxMacro::DeleteItem(int index) {
    if (index < 0) {
        SetCurSel(-1);
        return;
    }
    // The count is taken before the removal. With 5 rows, deleting row 4 selects 3, while deleting
    // row 2 selects 2, the row that followed it. Deleting the only row passes -1, which clears the
    // selection.
    const int count = GetCount();
    if (RowInfo(index)) FreeRow(index);
    DeleteString(static_cast<UINT>(index));
    SetCurSel(index == count - 1 ? index - 1 : index);
}

void CListBoxMacro::DeleteItem(LPDELETEITEMSTRUCT dis) { FreeItemData(dis->itemData); }

void CListBoxMacro::DeleteAllItems() {
    FreeRows();
    ResetContent();
    // With -1 DrawItem highlights nothing until a mouse move finds a row in the new content.
    m_nHoverRow = -1;
}

void CListBoxMacro::SetItemIcon(int index, int icon) {
    if (index < 0 || index >= GetCount()) return;
    EventRowInfo* info = RowInfo(index);
    if (!info) {
        info = new EventRowInfo;
        // On failure AttachInfo has already deleted the record.
        if (!AttachInfo(index, info)) return;
    }
    info->reserved[0] = info->reserved[1] = 0;
    // Setting an icon also takes a row out of its grey state; its text flags stay as they were.
    info->disabled = 0;
    info->icon = icon;
    InvalidateRow(index);
}

int CListBoxMacro::GetItemIcon(int index) const {
    const EventRowInfo* info = RowInfo(index);
    return info ? info->icon : -1;
}

void CListBoxMacro::SetImageList(CImageList* list) {
    // DrawItem only tests this pointer for null, while the cell size is copied here. With cells 16
    // wide, text starts 28 + 16 = 44 pixels from the row's left.
    m_pImageList = list;
    m_cxIcon = m_cyIcon = 0;
    if (list && list->m_hImageList) ImageList_GetIconSize(*list, &m_cxIcon, &m_cyIcon);
    if (m_hWnd) Invalidate();
}

// ---- Painting ----

void CListBoxMacro::MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = kRowHeight; }

CBitmap* CListBoxMacro::IconPicture(int icon) {
    switch (icon) {
    case kIconPress: return &m_bmPress;
    case kIconRelease: return &m_bmRelease;
    case kIconDelay: return &m_bmDelay;
    default: return nullptr;
    }
}

void CListBoxMacro::DrawItem(LPDRAWITEMSTRUCT dis) {
    const int row = static_cast<int>(dis->itemID);
    // For an empty list itemID is the unsigned form of -1, which the cast to int makes negative.
    if (row < 0 || dis->itemData == 0 || dis->itemData == static_cast<ULONG_PTR>(LB_ERR)) return;
    const auto* info = reinterpret_cast<const EventRowInfo*>(dis->itemData);
    CDCHandle dc(dis->hDC);
    const CRect R(dis->rcItem);

    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    BOOL outside = FALSE;
    const int under = static_cast<int>(ItemFromPoint(CPoint(cursor), outside));
    // m_nHoverRow only says whether to highlight at all. The row comes from the present cursor
    // position, so after scrolling the highlight is judged by what now lies under the mouse.
    const bool hover = m_nHoverRow != -1 && !outside && under == row;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool grey = (dis->itemState & ODS_DISABLED) || (info->disabled & 1);

    // One pixel is left free above and below, so a 30-pixel row gets a 28-pixel band with the
    // background showing between bands.
    const CRect band(R.left, R.top + 1, R.right, R.bottom - 1);
    dc.FillSolidRect(band, selected || hover ? kLitColor : kRowColor);
    dc.SetTextColor(grey ? ::GetSysColor(COLOR_GRAYTEXT) : kTextColor);
    dc.SetBkMode(TRANSPARENT);

    CString text;
    GetText(row, text);
    if (!text.IsEmpty()) {
        CPen line(PS_SOLID, 1, kLineColor);
        // The pen is declared before the guard and so is destroyed after it; a GDI object must not
        // be deleted while still selected.
        CSelectGuard pen(dc, line);
        ::MoveToEx(dc, R.left + 20, band.bottom - 1, nullptr);
        ::LineTo(dc, R.right - 20, band.bottom - 1);
    }
    if (m_pImageList && info->icon != -1) {
        CBitmap* picture = IconPicture(info->icon);
        // A picture that has no bitmap costs the row its icon but not its text.
        if (picture && picture->GetSafeHandle()) {
            const CSize size = picture->GetSize();
            CDC src;
            src.CreateCompatibleDC(dc);
            CSelectGuard sel(src, *picture);
            dc.AlphaBlend(R.left + kIconLeft, R.top + kIconTop, size.cx, size.cy, src, 0, 0, size.cx, size.cy,
                          kPerPixelAlpha);
        }
    }
    CSelectGuard font(dc, m_font);
    CRect rcText(R.left + kTextLeft + m_cxIcon, R.top + kTextTop, R.right, R.bottom);
    dc.DrawText(text, rcText, info->textFlags | kTextFormat);
}

BOOL CListBoxMacro::OnEraseBkgnd(CDC* dc) {
    const CRect client = GetClientRect();
    CMemDC mem(*dc, client.Width(), client.Height());
    mem.FillSolidRect(client, kBackColor);
    mem.CopyTo(*dc);
    return TRUE;
}

// ---- Mouse ----

void CListBoxMacro::OnLButtonDown(UINT, CPoint point) {
    BOOL outside = FALSE;
    // The outside flag is not looked at, so a click below the last row posts the nearest row.
    PostSelect(static_cast<int>(ItemFromPoint(point, outside)));
    Default();
}

// ---- Keys ----

void CListBoxMacro::MoveSelectionTo(int to) {
    // SetCurSel sends no selection notification, so the parent learns of the move through the
    // posted message.
    SetCurSel(to);
    PostSelect(to);
}

// ---- Lifetime ----

void CListBoxMacro::OnDestroy() {
    FreeRows();
    Default();
}
