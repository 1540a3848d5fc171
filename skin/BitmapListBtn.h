// CBitmapListBtn: one row of the popup menu. Shows its slice of the menu
// pictures, an optional icon bitmap resource (the submenu arrow) and the item
// text in the skin font of the system's language; passes wheel turns and
// mouse moves on to the menu window.
#pragma once
#include "BitmapBtnEx.h"

class CBitmapListBtn : public CBitmapBtnEx {
public:
    static constexpr int kRowIndent = 40;  // the caption's shift for a row with an index

    ~CBitmapListBtn() override;
    // Repaints when any of the three changes; keep-right stays as it is.
    void SetText(const CString& text, int indent, int rowIndex);
    // A bitmap resource drawn at (x, y), black transparent; 0 for none.
    void SetIcon(int iconId, int x, int y);
    int GetRowIndex() const { return m_nRowIndex; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    // The caption font height on this system: the Arabic and Japanese
    // defaults, else `height`.
    static int RowFontHeight(int height);

protected:
    const fw::MessageMap* GetMessageMap() const override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnRowMouseMove(UINT flags, CPoint point);

    int m_nRowIndex = -1;
    int m_nIconId = 0;
    int m_nIconX = 0;
    int m_nIconY = 0;
};
