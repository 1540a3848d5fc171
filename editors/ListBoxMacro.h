// CListBoxMacro: the macro editor's event list. One owner-drawn row per
// macro event: an icon for press, release or delay and the row's text. It
// holds no macro data: texts and icons are what the editor gives it. Rows
// follow the mouse with a hover highlight; Up and Down move the selection.
#pragma once
#include "Gdi.h"
#include "HoverListBox.h"
#include "ImageList.h"

// Posted to the parent: wParam the row clicked or moved to by Up/Down, lParam 0.
constexpr UINT WM_EVENTLIST_SELECT = 0x593;

// One row's item data, owned by the list.
struct EventRowInfo {
    int32_t reserved[2] = {0, 0};
    int32_t icon = -1;      // kIconPress, kIconRelease, kIconDelay or -1
    uint32_t textFlags = 0; // DrawText flags added to the fixed ones
    int32_t disabled = 0;   // bit 0: the row's text is drawn grey
};

class CListBoxMacro : public CRecordListBox<EventRowInfo> {
public:
    static constexpr int kIconPress = 0x89;
    static constexpr int kIconRelease = 0x8A;
    static constexpr int kIconDelay = 0x80;
    static constexpr int kRowHeight = 30;
    static constexpr int kIconLeft = 20, kIconTop = 8;  // from the row's corner
    static constexpr int kTextLeft = 28, kTextTop = 6;  // text left: + the icon cell's width
    static constexpr COLORREF kBackColor = RGB(0x06, 0x0C, 0x13);  // 0x00130C06
    static constexpr COLORREF kRowColor = RGB(0x1E, 0x1D, 0x1B);   // 0x001B1D1E
    static constexpr COLORREF kLitColor = RGB(0x00, 0x78, 0xDC);   // 0x00DC7800
    static constexpr COLORREF kTextColor = RGB(0xFD, 0xFD, 0xFD);
    static constexpr COLORREF kLineColor = RGB(0x1A, 0x1A, 0x1A);

    // Loads the three icons from the program folder and the list's font.
    CListBoxMacro();
    ~CListBoxMacro() override;

    // The row index, or the list's error (LB_ERR, LB_ERRSPACE) unchanged.
    int AddItem(const wchar_t* text, int icon);
    int InsertItem(int index, const wchar_t* text, int icon);
    // Selects the same index afterwards, or the one before when the row was
    // the last; -1 deletes nothing and clears the selection.
    void DeleteItem(int index);
    void DeleteAllItems();
    void SetItemIcon(int index, int icon);
    // -1 for a row without a record.
    int GetItemIcon(int index) const;
    // Only the list's cell size is used; null switches icons off.
    void SetImageList(CImageList* list);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    // A row removed some other way frees its own record.
    void DeleteItem(LPDELETEITEMSTRUCT dis) override;
    const fw::MessageMap* GetMessageMap() const override;

protected:
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();
    void MoveSelectionTo(int to) override;

private:
    void AttachNewInfo(int row, int icon);
    CBitmap* IconPicture(int icon);

    CFont m_font;
    CBitmap m_bmPress, m_bmRelease, m_bmDelay;
    CImageList* m_pImageList = nullptr;
    int m_cxIcon = 0, m_cyIcon = 0;
};
