// CBtnMenu: the skinned drop-down menu. A modeless pop-up whose rows are
// CBitmapListBtn cut out of four menu pictures, with a picture scroll bar
// when there are more items than rows and one level of submenus that open
// beside their item while the pointer is on it. A choice is posted to the
// opener. At most one top-level menu exists: g_pBtnMenu; the windows that
// open menus close it with CloseBtnMenu.
#pragma once
#include <memory>
#include <vector>

#include "BitmapListBtn.h"
#include "Dialog.h"
#include "Gdi.h"
#include "SkinScrollBar.h"
#include "String.h"

constexpr UINT WM_BTNMENU_SELECT = 0x501;   // wParam MAKELONG(menu index, item), lParam MAKELONG(0, value)
constexpr UINT WM_BTNMENU_DBLCLK = 0x5401;  // the same for a double click

struct BMPMENUINFO;
using BmpMenuList = std::vector<BMPMENUINFO*>;  // heap records, owned by the top-level menu

// One menu item, copied by value.
struct BMPMENUINFO {
    WCHAR szText[260];   // caption and tooltip; empty hides the row
    BYTE bHasSubmenu;
    BYTE bSubmenuOpen;
    BYTE bEnabled;
    int nValue;          // reported to the owner when chosen
    int nIconId;         // bitmap resource drawn at the row's left, 0 none
    BmpMenuList* pSubItems;
};

class CBtnMenu : public CDialog {
public:
    static constexpr UINT kTemplateId = 214;
    static constexpr int kScrollBarId = 101;
    static constexpr int kScrollCellsId = 215;
    static constexpr int kArrowId = 216;
    static constexpr int kBarWidth = 12;     // the rows give up this much to the bar
    static constexpr int kExtraWidth = 18;   // the window is wider than its picture

    explicit CBtnMenu(CWnd* owner);
    ~CBtnMenu() override;

    void SetMenuBitmaps(const CString& normal, const CString& over, const CString& down, const CString& disabled,
                        const CString& mask, BOOL sameSlice);
    void SetMenuImageFiles(const CString& normal, const CString& over, const CString& down, const CString& disabled,
                           const CString& mask);
    void SetPosition(int x, int y) { m_x = x; m_y = y; }
    void SetButtonTextFormat(int align, int indent) { m_nAlign = align; m_nIndent = indent; }
    void SetRowHeight(int height) { m_nRowHeight = height; }
    void SetVisibleRows(int rows) { m_nVisibleRows = rows; }
    void SetMargins(int horizontal, int vertical) { m_nMarginX = horizontal; m_nMarginY = vertical; }
    void SetScrollBitmapId(int id) { m_nScrollBitmapId = id; }
    void SetFontHeight(int height) { m_nFontHeight = height; }
    void AddItem(const CString& text, int value, int iconId, BOOL enabled);
    // Appends a sub-item to item `item`; an index that names no item does nothing.
    void AddSubItem(int item, const CString& text, int value, int iconId, BOOL enabled);
    // Creates the window from its template with `parent` (the opener).
    BOOL CreateMenu(CWnd* parent) { return Create(kTemplateId, parent); }
    // The open submenu chain innermost first, then this menu.
    void ShowMenu(int cmdShow);
    BOOL DestroyWindow() override;

    // ---- State, for the opener and for checks ----
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const BMPMENUINFO& GetItem(int i) const { return m_items[static_cast<size_t>(i)]; }
    int GetRowCount() const { return m_nRows; }
    CBitmapListBtn* GetRow(int i) { return i >= 0 && i < m_nRows ? &m_rows[static_cast<size_t>(i)] : nullptr; }
    int GetFirstIndex() const { return m_nFirst; }
    int GetCurrentItem() const { return m_nCurrent; }
    BOOL IsScrollBarShown() const { return m_bBarShown; }
    CSkinScrollBar& GetScrollBar() { return m_scroll; }
    CBtnMenu* GetSubmenu() const { return m_pSubmenu.get(); }
    int GetPictureWidth() const { return m_bmNormal.GetSize().cx; }
    void SetCurrentItem(int index, BOOL scrollIntoView);

protected:
    const fw::MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnMouseMove(UINT flags, CPoint screen);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnDestroy();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

private:
    // A submenu of item `parentItem` of `parent`, showing `subItems`.
    CBtnMenu(int parentItem, BmpMenuList* subItems, CBtnMenu* parent);

    static void FreeSubItems(BMPMENUINFO& item);
    void AppendItem(const BMPMENUINFO& item) { m_items.push_back(item); }
    // The picture becomes `height` rows high: its top kept, its last `band`
    // rows kept, the middle band repeated or cut.
    void StretchBitmapHeight(int band, int height, CBitmap& picture);
    void UpdateScrollBar();
    void ShowSkinScrollBar(bool show);
    void RefreshRows(int first);
    void EnsureCurrentVisible();
    void OpenSubmenu(int row, int item);
    void CloseSubmenu();
    void FitSubmenuToScreen(CPoint& pos, int rows) const;
    CWnd* Target() const;  // where choices go: the owner, else the parent

    std::vector<BMPMENUINFO> m_items;
    int m_nMenuIndex = -1;
    BmpMenuList* m_pParentSubItems = nullptr;
    CWnd* m_pOwner = nullptr;
    CString m_strFiles[5];
    CBitmap m_bmNormal, m_bmOver, m_bmDown, m_bmDisabled, m_bmMask;
    BOOL m_bSameSlice = FALSE;
    BOOL m_bBitmapsSet = FALSE;
    int m_x = 0, m_y = 0;
    int m_nRowHeight = -1;
    int m_nMarginX = 0, m_nMarginY = 0;
    int m_nVisibleRows = -1;
    int m_nFontHeight = 18;
    int m_nAlign = 1;
    int m_nIndent = 0;
    int m_nRowW = 0, m_nRowH = 0;
    int m_nFirst = 0;
    int m_nCurrent = -1;
    int m_nCheckedRow = -1;
    BOOL m_bBarShown = FALSE;
    CBitmap m_bmScrollCells;  // outlives the bar, which only borrows it
    CSkinScrollBar m_scroll;
    int m_nScrollBitmapId = kScrollCellsId;
    std::unique_ptr<CBitmapListBtn[]> m_rows;
    int m_nRows = 0;
    std::unique_ptr<CBtnMenu> m_pSubmenu;
    UINT m_msgSelect = WM_BTNMENU_SELECT;
    UINT m_msgDblClk = WM_BTNMENU_DBLCLK;
};

// The one open top-level menu, or null.
extern CBtnMenu* g_pBtnMenu;

// Closes the open menu the standard way: destroys its window, deletes it,
// clears g_pBtnMenu. TRUE when there was one (a click that closed a menu
// opens none).
BOOL CloseBtnMenu();
