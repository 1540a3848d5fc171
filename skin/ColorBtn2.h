// CColorBtn2: the colour swatch. Its pictures are grey coverage maps; SetColor
// turns them into the colour with the grey level as alpha (premultiplied), so
// a swatch takes any colour at run time. Drawn over its crop of g_bmSkin.
#pragma once
#include <memory>

#include "BitmapBtn2.h"

class CColorBtn2 : public CBitmapBtn2 {
public:
    CColorBtn2();
    ~CColorBtn2() override;

    // The tinted bitmaps become `rc` of the two pictures and get their pixel
    // buffers; nothing without the normal picture. The two ints are not used.
    void SetMaskImages(CBitmap* normal, CBitmap* checked, const RECT& rc, int unused1, int unused2);
    // Recolours both tinted bitmaps from the normal and down state pictures.
    void SetColor(BYTE red, BYTE green, BYTE blue);
    // The swatch's place in the main window; its background is that part of g_bmSkin.
    void SetBackground(const RECT& rc);
    COLORREF GetColor() const { return RGB(m_nRed, m_nGreen, m_nBlue); }
    // What the swatch draws, for checks: premultiplied 32-bit DIB sections.
    HBITMAP TintedBitmap(BOOL checked) const { return checked ? m_bmTintChecked : m_bmTintNormal; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

private:
    // One tinted bitmap and the working copy of its source's pixels.
    struct Tint {
        std::unique_ptr<BYTE[]> pixels;
        size_t bytes = 0;
    };
    void Recolor(CBitmap& source, CBitmap& target, Tint& buffer);

    CBitmap m_bmTintNormal;
    CBitmap m_bmTintChecked;
    int m_nRed = 0, m_nGreen = 0, m_nBlue = 0;
    int m_nAlpha = 255;
    Tint m_tintNormal;
    Tint m_tintChecked;
    CBitmap m_bmBack;
};
