// CPngListBtn: the button every skinned window builds from its skin entries.
// Paints its rectangle cropped out of the window's background, the state
// picture blended over it with per-pixel alpha, an optional icon and the
// caption; may take its shape from a mask picture, and in picture mode shows
// a user's picture in place of the pressed, hovered and checked pictures.
#pragma once
#include "BitmapBtnEx.h"

class CPngListBtn : public CBitmapBtnEx {
public:
    static constexpr int kRowIndent = 40;      // the caption's shift for a row with an index
    static constexpr int kBottomMargin = 12;   // alignment 8: caption bottom above the edge
    static constexpr int kAlignBottom = 8;

    ~CPngListBtn() override;

    // The background becomes `rc` (the button's place in its parent) of `picture`.
    void SetBackground(CBitmap* picture, const RECT& rc);
    // Each given icon becomes its top-left part of rc's size; drawn at rc.
    void SetIconBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, const RECT& rc);
    // The window's shape from the mask's non-white pixels; "error" when it
    // cannot be made or set.
    void SetMaskRegion(CBitmap* mask);
    // Renders the picture file scaled to the client size; mode 1 shows it
    // for the pressed, hovered and checked states.
    void SetPngBackground(const CString& path, int mode);
    void SetCheckedAsHover(BOOL on);
    void SetTextOffset(int dx) { m_nTextDx = dx; m_nTextDy = 0; }
    // As CBitmapListBtn::SetText: repaints when any of the three changes.
    void SetText(const CString& text, int indent, int rowIndex);
    int GetRowIndex() const { return m_nRowIndex; }
    HRGN GetShape() const { return m_hRgn; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    const fw::MessageMap* GetMessageMap() const override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnPngLButtonDown(UINT flags, CPoint point);

    struct Look {
        CBitmap* picture;
        COLORREF color;
        CBitmap* icon;
    };
    Look LookFor(UINT itemState);
    void DrawCaption(CDC& dc, const CRect& client, COLORREF color, CBitmap* icon);

    int m_nRowIndex = -1;
    CBitmap m_bmPicture;
    CBitmap m_bmBackground;
    CBitmap m_bmIcon[3];  // normal, over, down
    RECT m_rcIcon{-1, 0, 0, 0};
    HRGN m_hRgn = nullptr;  // the window's shape; the window owns it once set
    int m_nTextDx = 0;
    int m_nTextDy = 0;
    int m_nPictureMode = 0;
    CString m_strPicturePath;
    BOOL m_bCheckedAsHover = FALSE;
};
