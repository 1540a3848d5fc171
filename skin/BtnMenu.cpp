/*
 * Runs a pop-up menu that shows part of its item list through a fixed set of row buttons:
 * scrolling changes m_nFirst and refills the rows in place. Items and pictures must be set first,
 * because OnInitDialog stretches the pictures, cuts them into rows and sizes the window once. Row
 * clicks arrive in OnCommand and are posted to the owner; a submenu's owner is its parent menu,
 * whose DefWindowProc adds its own level and posts on. Submenus open and close from the rows'
 * mouse moves. The top-level menu alone frees the sub-item lists, while submenus work on copies of
 * the records.
 */
#include "BtnMenu.h"

#include <algorithm>
#include <cwchar>

#include "SkinPicture.h"

CBtnMenu* g_pBtnMenu = nullptr;

BOOL CloseBtnMenu() {
    CBtnMenu* menu = g_pBtnMenu;
    if (!menu) return FALSE;
    g_pBtnMenu = nullptr;  // cleared first: destroying may reach code that looks at it
    // Runs OnDestroy while the object is still whole: it closes the submenu and empties the lists,
    // so the destructor has nothing left to free.
    menu->DestroyWindow();
    delete menu;
    return TRUE;
}

namespace {

constexpr COLORREF kItemText = RGB(255, 255, 255);
constexpr COLORREF kItemLit = 0x00B97100;  // hover and pressed captions, and disabled items

BMPMENUINFO MakeItem(const CString& text, int value, int iconId, BOOL enabled) {
    // Zeroed so that a caption cut at 259 characters still ends in a null, which wcsncpy does not
    // add then, and so that pSubItems starts null for AddSubItem.
    BMPMENUINFO item{};
    wcsncpy(item.szText, text, std::size(item.szText) - 1);  // longer texts are cut
    item.bEnabled = enabled ? 1 : 0;
    item.nValue = value;
    item.nIconId = iconId;
    return item;
}

void SetBarInfo(CScrollBar& bar, UINT mask, int min, int max, int page, int pos) {
    if (!bar.m_hWnd) return;
    SCROLLINFO si{};
    si.fMask = mask;
    si.nMin = min;
    si.nMax = max;
    si.nPage = static_cast<UINT>(std::max(page, 0));
    si.nPos = pos;
    bar.SetScrollInfo(&si, TRUE);
}

}  // namespace

CBtnMenu::CBtnMenu(CWnd* owner) : m_pOwner(owner) {}

// A menu index other than -1 marks a submenu: it borrows subItems without ever freeing them, and
// its choices go to the parent menu instead of the opener.
CBtnMenu::CBtnMenu(int parentItem, BmpMenuList* subItems, CBtnMenu* parent)
    : m_nMenuIndex(parentItem), m_pParentSubItems(subItems), m_pOwner(parent) {}

CBtnMenu::~CBtnMenu() {
    // Deleted without its window being destroyed: the lists are still ours.
    m_pSubmenu.reset();
    if (m_nMenuIndex == -1)
        for (BMPMENUINFO& item : m_items) FreeSubItems(item);
}

const fw::MessageMap* CBtnMenu::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_PAINT, &CBtnMenu::OnPaint>(),
        fw::OnMessage<WM_ERASEBKGND, &CBtnMenu::OnEraseBkgnd>(),
        fw::OnMessage<WM_MOUSEMOVE, &CBtnMenu::OnMouseMove>(),
        fw::OnMessage<WM_VSCROLL, &CBtnMenu::OnVScroll>(),
        fw::OnMessage<WM_DESTROY, &CBtnMenu::OnDestroy>(),
        fw::OnMessage<WM_MOUSEWHEEL, &CBtnMenu::OnMouseWheel>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

// ---- Configuration ----

void CBtnMenu::SetMenuBitmaps(const CString& normal, const CString& over, const CString& down,
                              const CString& disabled, const CString& mask, BOOL sameSlice) {
    LoadPictureFile(normal, &m_bmNormal, nullptr);
    LoadPictureFile(over, &m_bmOver, nullptr);
    LoadPictureFile(down, &m_bmDown, nullptr);
    LoadPictureFile(disabled, &m_bmDisabled, nullptr);
    if (!mask.IsEmpty()) LoadPictureFile(mask, &m_bmMask, nullptr);
    m_bSameSlice = sameSlice;
    m_bBitmapsSet = TRUE;
}

// Only keeps the names; OpenSubmenu loads the pictures from them, so without this call submenus
// have no picture files to load.
void CBtnMenu::SetMenuImageFiles(const CString& normal, const CString& over, const CString& down,
                                 const CString& disabled, const CString& mask) {
    const CString* names[] = {&normal, &over, &down, &disabled, &mask};
    for (int i = 0; i < 5; ++i) m_strFiles[i] = *names[i];
}

void CBtnMenu::AddItem(const CString& text, int value, int iconId, BOOL enabled) {
    m_items.push_back(MakeItem(text, value, iconId, enabled));
}

void CBtnMenu::AddSubItem(int item, const CString& text, int value, int iconId, BOOL enabled) {
    if (item < 0 || item >= GetItemCount()) return;
    BMPMENUINFO& parent = m_items[static_cast<size_t>(item)];
    parent.bHasSubmenu = 1;
    if (!parent.pSubItems) {
        parent.pSubItems = new BmpMenuList;
        parent.pSubItems->reserve(10);
    }
    parent.pSubItems->push_back(new BMPMENUINFO(MakeItem(text, value, iconId, enabled)));
}

void CBtnMenu::FreeSubItems(BMPMENUINFO& item) {
    if (!item.pSubItems) return;
    for (BMPMENUINFO* sub : *item.pSubItems) {
        FreeSubItems(*sub);
        delete sub;
    }
    delete item.pSubItems;
    item.pSubItems = nullptr;
}

void CBtnMenu::ShowMenu(int cmdShow) {
    if (m_pSubmenu && m_pSubmenu->m_hWnd) m_pSubmenu->ShowMenu(cmdShow);
    ShowWindow(cmdShow);
}

BOOL CBtnMenu::DestroyWindow() { return CDialog::DestroyWindow(); }

// ---- Layout ----

void CBtnMenu::StretchBitmapHeight(int band, int height, CBitmap& picture) {
    if (!picture.GetSafeHandle() || height <= 0) return;
    const CSize size = picture.GetSize();
    const int w = size.cx, s = size.cy;
    CClientDC screen(static_cast<CWnd*>(nullptr));
    CBitmap out;
    if (!out.CreateCompatibleBitmap(screen, w, height)) return;
    CDC src, dst;
    src.CreateCompatibleDC(screen);
    dst.CreateCompatibleDC(screen);
    {
        CSelectGuard srcSel(src, picture);
        CSelectGuard dstSel(dst, out);
        auto rows = [&](int to, int from, int n) { dst.BitBlt(0, to, w, n, src, 0, from, SRCCOPY); };
        if (height < s) {
            if (height > band) {
                // Keeps the top and lays the last band over its end: with band 20, a picture of
                // 100 cut to 60 takes rows 0-39 from the top and 80-99 from the bottom.
                rows(0, 0, height);
                rows(height - band, s - band, band);  // the lower edge
            } else {
                rows(0, 0, height);
                // No room for more than a band: half comes from the top and half from the bottom.
                // For an odd height such as 15 this copy covers rows 7 to 13, and row 14 stays
                // from the copy before.
                rows(height / 2, s - height / 2, height / 2);
            }
        } else {
            rows(0, 0, s);
            const int middle = s - 2 * band;
            if (middle > 0) {
                // Enough copies to reach the bottom. With band 20, picture 60 and height 100,
                // middle is 20 and n is 3, so the copies start at 20, 40, 60 and 80; the final
                // copy then puts source rows 20-59 at 60 and so restores the lower edge.
                const int n = (height - s + band) / middle;
                for (int k = 0; k <= n; ++k) rows(band + k * middle, band, middle);
            }
            rows(std::max(height - s + band, band), band, s - band);
        }
    }
    picture = std::move(out);
}

BOOL CBtnMenu::OnInitDialog() {
    CDialog::OnInitDialog();
    const CSize pic = m_bmNormal.GetSize();
    const int w = pic.cx, h = pic.cy;
    m_nRowW = w - 2 * m_nMarginX;
    if (m_nRowHeight == -1) m_nRowHeight = h;
    // A submenu fills itself with copies of its parent's records here, before the count decides
    // rows and height.
    if (m_nMenuIndex != -1 && m_pParentSubItems)
        for (const BMPMENUINFO* sub : *m_pParentSubItems) AppendItem(*sub);

    const int count = GetItemCount();
    // -1 means one row per item; a larger request shrinks to the item count, but an empty menu
    // keeps it.
    if (m_nVisibleRows == -1) m_nVisibleRows = count;
    else if (count != 0 && count < m_nVisibleRows) m_nVisibleRows = count;
    const int rows = m_nVisibleRows, rh = m_nRowHeight;
    const int menuHeight = rows * rh + m_nMarginY;
    // Must come before the rows cut their slices, since without m_bSameSlice row i takes the
    // picture part at its own position: with margin 4 and height 20, row 2 uses 44 to 64.
    if (h != menuHeight)
        for (CBitmap* b : {&m_bmNormal, &m_bmOver, &m_bmDown, &m_bmDisabled}) StretchBitmapHeight(rh, menuHeight, *b);

    m_nRows = std::max(rows, 0);
    m_rows.reset(new CBitmapListBtn[static_cast<size_t>(m_nRows)]);
    const BMPMENUINFO empty{};
    for (int i = 0; i < m_nRows; ++i) {
        CBitmapListBtn& row = m_rows[static_cast<size_t>(i)];
        const BMPMENUINFO& item = i < count ? m_items[static_cast<size_t>(i)] : empty;
        CRect rc(m_nMarginX, m_nMarginY + i * rh, m_nMarginX + m_nRowW, m_nMarginY + (i + 1) * rh);
        row.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, 0);
        CRect slice = rc;
        if (m_bSameSlice) slice.OffsetRect(-slice.left, -slice.top);
        row.LoadStateBitmaps(&m_bmNormal, &m_bmOver, &m_bmDown, &m_bmDisabled, slice);
        row.SetTextAlign(m_nAlign);
        const CString text(item.szText);
        row.SetText(text, m_nIndent, -1);
        row.SetTooltipText(&text, TRUE);
        row.SetFontSize(m_nFontHeight);
        if (item.bHasSubmenu) row.SetTextRect(m_nIndent, 0, m_nRowW - 28, rh);  // clear of the arrow
    }
    m_nRowH = rh;
    SetWindowPos(nullptr, m_x, m_y, w + kExtraWidth, menuHeight, SWP_NOZORDER | SWP_SHOWWINDOW);

    if (m_bmMask.GetSafeHandle()) {
        if (m_bmMask.GetSize().cy != menuHeight) StretchBitmapHeight(rh, menuHeight, m_bmMask);
        CRgn shape = BitmapToRegion(m_bmMask);
        if (shape.GetSafeHandle()) SetWindowRgn(static_cast<HRGN>(shape.Detach()), TRUE);
    } else {
        // The strip right of the picture has nothing to show: cut it away.
        CRgn shape;
        if (shape.CreateRectRgn(0, 0, w, menuHeight)) SetWindowRgn(static_cast<HRGN>(shape.Detach()), TRUE);
    }

    m_bmScrollCells.LoadBitmap(static_cast<UINT>(m_nScrollBitmapId));
    if (m_scroll.Create(WS_CHILD | SBS_VERT, CRect(0, 0, kBarWidth, rows * rh), this, kScrollBarId)) {
        m_scroll.SetBitmap(m_bmScrollCells);
        SetBarInfo(m_scroll, SIF_RANGE | SIF_PAGE, 0, count ? count - 1 : 0, rows, 0);
        m_scroll.SetWindowPos(nullptr, w - kBarWidth, m_nMarginY, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UpdateScrollBar();
    return TRUE;
}

void CBtnMenu::UpdateScrollBar() {
    const int count = GetItemCount();
    if (count > m_nVisibleRows) {
        SetBarInfo(m_scroll, SIF_RANGE, 0, count - 1, 0, 0);
        ShowSkinScrollBar(true);
    } else {
        ShowSkinScrollBar(false);
    }
    // Comes after the row widths are settled, because RefreshRows places the submenu arrow from
    // the client width: when the bar appears, a row 200 wide shrinks to 188 and its arrow belongs
    // at 169, not 181.
    if (m_nFirst == 0 && m_nVisibleRows >= 1) RefreshRows(0);
}

void CBtnMenu::ShowSkinScrollBar(bool show) {
    if ((m_bBarShown != FALSE) == show) return;
    m_bBarShown = show;
    if (m_scroll.m_hWnd) m_scroll.ShowWindow(show ? SW_SHOW : SW_HIDE);
    const int width = show ? m_nRowW - kBarWidth : m_nRowW;
    for (int i = 0; i < m_nRows; ++i)
        m_rows[static_cast<size_t>(i)].SetWindowPos(nullptr, 0, 0, width, m_nRowH,
                                                    SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBtnMenu::RefreshRows(int first) {
    const int count = GetItemCount(), rows = m_nVisibleRows;
    const int last = std::max(count - rows, 0);
    // Keeps the last page full: 10 items in 4 rows allow a first index up to 6, so 8 becomes 6.
    if (first < 0 || count < rows) first = 0;
    else if (first > last) first = last;
    m_nFirst = first;
    const BMPMENUINFO empty{};
    for (int i = 0; i < m_nRows; ++i) {
        CBitmapListBtn& row = m_rows[static_cast<size_t>(i)];
        const int index = first + i;
        const BMPMENUINFO& item = index < count ? m_items[static_cast<size_t>(index)] : empty;
        row.ShowWindow(item.szText[0] ? SW_SHOW : SW_HIDE);
        row.SetText(item.szText, m_nIndent, -1);
        if (item.bHasSubmenu) row.SetIcon(kArrowId, row.GetClientRect().Width() - 19, 7);
        else row.SetIcon(item.nIconId, 0, 2);
        row.SetTextColors(item.bEnabled ? kItemText : kItemLit, kItemLit);
    }
    // The check marks a row, not an item, so it must be moved to follow the current item after a
    // scroll. FALSE keeps that scroll from being undone and stops EnsureCurrentVisible from
    // calling back into here.
    SetCurrentItem(m_nCurrent, FALSE);
}

// The index names an item, but the check sits on a row. With m_nFirst 3, item 5 checks row 2; an
// item outside the shown rows stays current with no row checked, and an index out of range clears
// both.
void CBtnMenu::SetCurrentItem(int index, BOOL scrollIntoView) {
    auto uncheck = [this] {
        if (m_nCheckedRow >= 0 && m_nCheckedRow < m_nRows) m_rows[static_cast<size_t>(m_nCheckedRow)].SetCheck(FALSE);
        m_nCheckedRow = -1;
    };
    const int previous = m_nCurrent;
    if (index < 0 || index >= GetItemCount()) {
        uncheck();
        index = -1;
    } else if (index >= m_nFirst && index < m_nFirst + m_nRows) {
        const int row = index - m_nFirst;
        if (row != m_nCheckedRow) {
            uncheck();
            m_rows[static_cast<size_t>(row)].SetCheck(TRUE);
            m_nCheckedRow = row;
        }
    } else {
        uncheck();
    }
    if (previous != -1) SetBarInfo(m_scroll, SIF_POS, 0, 0, 0, m_nFirst);
    // Set before scrolling: EnsureCurrentVisible reads it, and its RefreshRows calls this method
    // again, which then moves the bar too because an item is already current.
    m_nCurrent = index;
    if (index != -1 && scrollIntoView) EnsureCurrentVisible();
}

void CBtnMenu::EnsureCurrentVisible() {
    // Also used for an item above the first row; a negative result is clamped to 0 by RefreshRows.
    // Item 7 with 4 rows makes 4 the first index.
    if (m_nCurrent < m_nFirst || m_nCurrent >= m_nFirst + m_nVisibleRows)
        RefreshRows(m_nCurrent - m_nVisibleRows + 1);  // the item becomes the last row
}

// ---- Messages ----

void CBtnMenu::OnPaint() {
    CPaintDC dc(this);
    if (!m_bmNormal.GetSafeHandle()) return;
    CRect client = GetClientRect();
    CDC pictureDC;
    pictureDC.CreateCompatibleDC(dc);
    CSelectGuard sel(pictureDC, m_bmNormal);
    dc.BitBlt(0, 0, client.Width(), client.Height(), pictureDC, 0, 0, SRCCOPY);
}

BOOL CBtnMenu::OnEraseBkgnd(CDC*) { return TRUE; }

// Does not scroll: a row has already posted WM_VSCROLL for its turn, and DefWindowProc hands wheel
// messages on to the parent, so scrolling here could count one turn twice.
BOOL CBtnMenu::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }

void CBtnMenu::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    const int count = GetItemCount();
    int page = m_nVisibleRows;
    if (m_scroll.m_hWnd) {
        SCROLLINFO si{};
        if (m_scroll.GetScrollInfo(&si, SIF_PAGE)) page = static_cast<int>(si.nPage);
    }
    int first = m_nFirst;
    switch (code) {
    case SB_LINEUP:
        if (first > 0) --first;
        break;
    case SB_LINEDOWN:
        if (first < count - page) ++first;
        break;
    case SB_PAGEUP:
        if (first > 0) first = std::max(first - page, 0);
        break;
    case SB_PAGEDOWN:
        if (first < count) first = std::min(first + page, count - page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: first = static_cast<int>(pos); break;
    default: break;
    }
    RefreshRows(first);
    // Uses m_nFirst, not first, because RefreshRows may have clamped it.
    SetBarInfo(m_scroll, SIF_POS, 0, 0, 0, m_nFirst);
    Default();
}

CWnd* CBtnMenu::Target() const { return m_pOwner ? m_pOwner : GetParent(); }

BOOL CBtnMenu::OnCommand(WPARAM wp, LPARAM lp) {
    const HWND from = reinterpret_cast<HWND>(lp);
    int row = -1;
    // Every row is created with control id 0, so the window handle is what tells them apart.
    for (int i = 0; i < m_nRows && row < 0; ++i)
        if (from && m_rows[static_cast<size_t>(i)].m_hWnd == from) row = i;
    if (row < 0) return CDialog::OnCommand(wp, lp);

    const int index = m_nFirst + row;
    if (index >= GetItemCount()) return TRUE;
    const BMPMENUINFO& item = m_items[static_cast<size_t>(index)];
    if (item.bHasSubmenu || !item.bEnabled) return TRUE;
    // A top-level menu sends 0xFFFF as the low word. Index and value travel as 16 bits each, so
    // larger values lose their upper part.
    const WPARAM where = MAKELONG(static_cast<WORD>(m_nMenuIndex), static_cast<WORD>(index));
    const LPARAM value = MAKELONG(0, static_cast<WORD>(item.nValue));
    CWnd* target = Target();
    const HWND to = target ? target->m_hWnd : nullptr;
    switch (HIWORD(wp)) {
    case BN_CLICKED:
        SetCurrentItem(index, TRUE);
        // Posted, not sent, so an owner that closes and deletes the menu in response does not do
        // so inside this method.
        if (to) ::PostMessageW(to, m_msgSelect, where, value);
        break;
    case BN_DOUBLECLICKED:
        if (to) ::PostMessageW(to, m_msgDblClk, where, value);
        break;
    default: break;
    }
    return CDialog::OnCommand(wp, lp);
}

// A submenu's choice passes on to the owner with both levels in it.
LRESULT CBtnMenu::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == m_msgSelect && m_hWnd) {
        WPARAM where = wp;
        LPARAM value = lp;
        // A low word of 0 marks a choice that does not yet carry its parent's level. Item 2 with
        // value 20 under item 3 with value 7 arrives, low word first, as wParam (3, 2) and lParam
        // (0, 20), and leaves as (2, 3) and (20, 7).
        if (LOWORD(lp) == 0) {
            const int parentItem = LOWORD(wp);
            const int parentValue = parentItem < GetItemCount() ? m_items[static_cast<size_t>(parentItem)].nValue : 0;
            where = MAKELONG(HIWORD(wp), static_cast<WORD>(parentItem));
            value = MAKELONG(HIWORD(lp), static_cast<WORD>(parentValue));
        }
        CWnd* target = Target();
        if (target && target->m_hWnd) ::PostMessageW(target->m_hWnd, m_msgSelect, where, value);
    }
    return CDialog::DefWindowProc(msg, wp, lp);
}

// Rows pass their moves on with the point in screen coordinates.
void CBtnMenu::OnMouseMove(UINT, CPoint screen) {
    const int count = GetItemCount();
    for (int i = 0; i < m_nRows; ++i) {
        const int index = m_nFirst + i;
        if (index >= count) break;
        BMPMENUINFO& item = m_items[static_cast<size_t>(index)];
        const CRect rc = m_rows[static_cast<size_t>(i)].GetWindowRect();
        if (rc.PtInRect(screen)) {
            // The pointer is still on the item whose submenu is open; going on would close and
            // reopen it.
            if (m_pSubmenu && m_pSubmenu->m_nMenuIndex == index) return;
            if (m_pSubmenu) CloseSubmenu();
            if (item.bHasSubmenu && !item.bSubmenuOpen) OpenSubmenu(i, index);
        } else if (item.bSubmenuOpen && m_pSubmenu && m_pSubmenu->m_nMenuIndex == index) {
            const bool inSubmenu = m_pSubmenu->GetWindowRect().PtInRect(screen);
            const bool inBar = m_scroll.m_hWnd && m_scroll.GetWindowRect().PtInRect(screen);
            if (!inSubmenu && !inBar) CloseSubmenu();
        }
    }
    Default();
}

void CBtnMenu::CloseSubmenu() {
    if (!m_pSubmenu) return;
    const int index = m_pSubmenu->m_nMenuIndex;
    if (index >= 0 && index < GetItemCount()) m_items[static_cast<size_t>(index)].bSubmenuOpen = 0;
    m_pSubmenu->DestroyWindow();
    m_pSubmenu.reset();
}

void CBtnMenu::OpenSubmenu(int row, int index) {
    BMPMENUINFO& item = m_items[static_cast<size_t>(index)];
    item.bSubmenuOpen = 1;
    std::unique_ptr<CBtnMenu> sub(new CBtnMenu(index, item.pSubItems, this));
    sub->m_nScrollBitmapId = m_nScrollBitmapId;
    const CString* f = m_strFiles;
    // Loaded afresh, since this menu's own pictures may already be stretched to its height.
    sub->SetMenuBitmaps(f[0], f[1], f[2], f[3], f[4], FALSE);
    sub->SetMenuImageFiles(f[0], f[1], f[2], f[3], f[4]);
    sub->m_nRowHeight = m_nRowH;
    sub->m_nMarginX = m_nMarginX;
    sub->m_nMarginY = m_nMarginY;
    sub->m_nVisibleRows = m_nVisibleRows;
    sub->m_nAlign = m_nAlign;
    sub->m_nIndent = m_nIndent;  // the font stays at its default
    const int subCount = item.pSubItems ? static_cast<int>(item.pSubItems->size()) : 0;
    CPoint pos(m_x + GetPictureWidth(), m_y + row * m_nRowH);
    // Stored first because FitSubmenuToScreen reads the new menu's picture width through
    // m_pSubmenu.
    m_pSubmenu = std::move(sub);
    FitSubmenuToScreen(pos, std::min(subCount - 1, m_nVisibleRows));
    m_pSubmenu->SetPosition(pos.x, pos.y);
    if (m_pSubmenu->CreateMenu(this)) m_pSubmenu->ShowMenu(SW_SHOW);
}

void CBtnMenu::FitSubmenuToScreen(CPoint& pos, int rows) const {
    const int cx = GetSystemMetrics(SM_CXFULLSCREEN), cy = GetSystemMetrics(SM_CYFULLSCREEN);
    const int subWidth = m_pSubmenu ? m_pSubmenu->GetPictureWidth() : 0;
    // With the menu at x 900 and both pictures 150 wide, the submenu moves from 1050 to 750 and so
    // ends at the menu's left edge.
    if (pos.x + subWidth > cx) pos.x -= GetPictureWidth() + subWidth;  // open on the left
    // For 5 sub-items that all fit, rows is 4, so moving up by 4 rows puts the last one level with
    // its parent item.
    if (pos.y + rows * m_nRowH > cy) pos.y -= rows * m_nRowH;
}

void CBtnMenu::OnDestroy() {
    // The submenu goes first, while the items and the list it was built from still exist.
    CloseSubmenu();
    if (m_nMenuIndex == -1)
        for (BMPMENUINFO& item : m_items) FreeSubItems(item);
    m_rows.reset();
    // Keeps later loops over the rows away from the released array, just as the cleared items
    // leave the destructor nothing to free twice.
    m_nRows = 0;
    m_nCheckedRow = -1;
    m_items.clear();
    Default();
}
