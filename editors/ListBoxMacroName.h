// CListBoxMacroName: the main window's list of entry names. Each row shows a
// name and, for an entry assigned to a mouse button, that button's number;
// rows and background are cut out of the main window's composed background,
// so the list looks transparent. A click marks a row (a second click unmarks
// it); the main window's list buttons act on the marked row.
#pragma once
#include "Gdi.h"
#include "HoverListBox.h"

// Posted to the parent: wParam the row clicked or moved to by Up/Down, lParam 0.
constexpr UINT WM_NAMELIST_SELECT = 0x5F7;

// One row's item data, owned by the list.
struct NameRowInfo {
    int value = 0;       // 0 no button, 1..7 the assigned button as the main window counts it
    UINT textFlags = 0;  // DrawText flags added to the fixed ones
};

class CListBoxMacroName : public CRecordListBox<NameRowInfo> {
public:
    static constexpr int kRowHeight = 37;
    static constexpr int kNameLeft = 20;      // from the row's left
    static constexpr int kTextTop = 12;       // from the row's top
    static constexpr int kNumberLeft = 200;   // client x where a button number starts
    static constexpr int kTextRight = 280;    // client x where name and number end
    static constexpr COLORREF kFrameColor = RGB(0x04, 0x5F, 0x99);  // 0x00995F04
    static constexpr COLORREF kLineColor = RGB(0x1B, 0x25, 0x29);   // 0x0029251B
    static constexpr COLORREF kNumberColor = RGB(0x87, 0x87, 0x87);

    CListBoxMacroName();
    ~CListBoxMacroName() override;

    // The row index, or the list's error (LB_ERR, LB_ERRSPACE) unchanged.
    int AddItem(const wchar_t* text);
    void DeleteAllItems();
    // Rows that do not exist are left alone.
    void SetItemValue(int row, int value);
    // -1 for a row that does not exist.
    int GetItemValue(int row) const;
    // The list's place in the main window; the background is cut from there.
    void SetBackgroundRect(const RECT& rc);

    // The button number a row shows for its value; 0 shows none.
    static int ShownButtonNumber(int value);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    void DeleteItem(LPDELETEITEMSTRUCT dis) override;
    const fw::MessageMap* GetMessageMap() const override;

    RECT rcBackground{0, 0, 0, 0};  // the list's rectangle in the main window
    int nMarkedRow = -1;            // the row the list buttons act on; -1 none
    // The row the mark's frame is drawn on: the selection while a row is
    // marked; -1 when no frame shows (none marked, or a refill dropped the
    // selection).
    int ShownMarkedRow() const;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnDestroy();
    void MoveSelectionTo(int to) override;

private:
    // Copies `rc` (client coordinates) of the background under the list.
    void PaintBackground(HDC dc, const RECT& rc) const;
    // Rows moved by the list's own scrolling carry the wrong background.
    void RepaintIfScrolled(int topBefore);
};
