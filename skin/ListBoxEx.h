// CListBoxEx: the owner-drawn list of the macro selection dialog. Lines of
// text on the dialog's dark background with a thin separator, a coloured frame
// round the selected line; a click is reported with a private message, the
// wheel scrolls one line per notch, and the keyboard does nothing.
#pragma once
#include "Gdi.h"
#include "ListBox.h"

// Posted to the parent: wParam the index of the item nearest the pointer, lParam 0.
constexpr UINT WM_LISTBOXEX_CLICK = 0x3420;   // left button pressed, before the selection moves
constexpr UINT WM_LISTBOXEX_DBLCLK = 0x3419;  // the list reported a double click

class CListBoxEx : public CListBox {
public:
    CListBoxEx() = default;
    int AddItem(const wchar_t* text);
    int SetCurSel(int index);
    void SetColors(COLORREF frame, COLORREF background);
    void SetTallItems();   // 40-pixel items
    void SetWhiteText();   // both text colours white
    int ItemHeight() const noexcept { return m_nItemHeight; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    const fw::MessageMap* GetMessageMap() const override;

protected:
    void PreSubclassWindow() override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screen);
    HBRUSH CtlColor(CDC* dc, UINT ctlType);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnKillFocus(CWnd*) {}
    void OnEnable(BOOL enabled);
    void OnDblClk();

private:
    int NearestItem() const;  // to the cursor
    void InvalidateItem(int index);

    unsigned short m_nItemHeight = 20;
    COLORREF m_clrSelText = 0;
    COLORREF m_clrText = 0;
    COLORREF m_clrFrame = 0;
    CBrush m_brBack;
    int m_nCurSel = -1;
    int m_nHover = -1;
};
