/*
 * Draws the swatch in layers on an off-screen canvas: the crop of the skin, the tinted picture
 * blended over it, then the caption. SetMaskImages has to come before SetColor, because it makes
 * the tinted bitmaps and pixel buffers that Recolor fills; without them SetColor only stores the
 * three channel values. The grey levels are read from m_bmNormal and m_bmDown, not from the last
 * tint, so the colour can change any number of times without loss.
 */
#include "ColorBtn2.h"

#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace {

BITMAPINFO Info32(int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// A 32-bit DIB section holding `rc` of `src`: AlphaBlend needs the fourth
// byte kept, which a device bitmap need not do.
void CropToDib(CBitmap& dest, CBitmap* src, const RECT& rc) {
    if (!src || !src->GetSafeHandle()) return;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (!CreateDIB32(w, h, &dest)) return;
    CDC from, to;
    from.CreateCompatibleDC(static_cast<HDC>(nullptr));
    to.CreateCompatibleDC(static_cast<HDC>(nullptr));
    // The guards are declared after the DCs and so are destroyed before them.
    CSelectGuard fromSel(from, *src);
    CSelectGuard toSel(to, dest);
    to.BitBlt(0, 0, w, h, from, rc.left, rc.top, SRCCOPY);
}

}  // namespace

CColorBtn2::CColorBtn2() = default;
CColorBtn2::~CColorBtn2() = default;

void CColorBtn2::SetMaskImages(CBitmap* normal, CBitmap* checked, const RECT& rc, int, int) {
    if (!normal || !normal->GetSafeHandle()) return;
    CropToDib(m_bmTintNormal, normal, rc);
    CropToDib(m_bmTintChecked, checked, rc);
    // Made once here, so recolouring allocates nothing.
    for (auto [bmp, tint] : {std::pair{&m_bmTintNormal, &m_tintNormal}, std::pair{&m_bmTintChecked, &m_tintChecked}}) {
        CSize s = bmp->GetSize();
        // Four bytes a pixel, and 32-bit rows need no padding: 20 x 10 pixels take 800 bytes. A
        // size of zero leaves no buffer, and Recolor then skips that bitmap.
        tint->bytes = static_cast<size_t>(s.cx) * static_cast<size_t>(s.cy) * 4;
        tint->pixels.reset(tint->bytes ? new BYTE[tint->bytes] : nullptr);
    }
}

void CColorBtn2::Recolor(CBitmap& source, CBitmap& target, Tint& buffer) {
    if (!buffer.pixels || !source.GetSafeHandle() || !target.GetSafeHandle()) return;
    CSize s = target.GetSize();
    // The buffer was sized from the target, so the header takes the target's size too; a larger
    // source could otherwise overrun it.
    BITMAPINFO bi = Info32(s.cx, s.cy);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, source, 0, static_cast<UINT>(s.cy), buffer.pixels.get(), &bi, DIB_RGB_COLORS);
    if (rows > 0) {
        BYTE* p = buffer.pixels.get();
        for (size_t i = 0; i + 4 <= buffer.bytes; i += 4) {
            const int level = p[i];  // the grey picture's coverage
            // Scaling by the level premultiplies the colour, which AC_SRC_ALPHA requires: red 200
            // at level 128 is stored as 100 with alpha 128. Level 0 gives four zero bytes, so the
            // background shows through.
            p[i] = static_cast<BYTE>(m_nBlue * level / 255);
            p[i + 1] = static_cast<BYTE>(m_nGreen * level / 255);
            p[i + 2] = static_cast<BYTE>(m_nRed * level / 255);
            p[i + 3] = static_cast<BYTE>(level);
        }
        bi = Info32(s.cx, s.cy);
        ::SetDIBits(screen, target, 0, static_cast<UINT>(s.cy), buffer.pixels.get(), &bi, DIB_RGB_COLORS);
    }
    ::ReleaseDC(nullptr, screen);
}

void CColorBtn2::SetColor(BYTE red, BYTE green, BYTE blue) {
    m_nRed = red;
    m_nGreen = green;
    m_nBlue = blue;
    Recolor(m_bmNormal, m_bmTintNormal, m_tintNormal);
    Recolor(m_bmDown, m_bmTintChecked, m_tintChecked);
    if (m_hWnd) Invalidate();
}

void CColorBtn2::SetBackground(const RECT& rc) {
    CopyBitmapRect(&m_bmBack, nullptr, &g_bmSkin, rc.left, rc.top, rc.right, rc.bottom);
}

void CColorBtn2::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDCHandle dc(dis->hDC);
    CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    CDibCanvas mem(dc, w, h);

    CDC src;
    src.CreateCompatibleDC(dc);
    if (m_bmBack.GetSafeHandle()) {
        CSelectGuard sel(src, m_bmBack);
        mem.BitBlt(0, 0, w, h, src, 0, 0, SRCCOPY);
    }
    CBitmap& tint = m_bChecked ? m_bmTintChecked : m_bmTintNormal;
    if (tint.GetSafeHandle()) {
        CSelectGuard sel(src, tint);
        BLENDFUNCTION bf{AC_SRC_OVER, 0, static_cast<BYTE>(m_nAlpha), AC_SRC_ALPHA};
        // Nothing is stretched, and AlphaBlend fails when the source rectangle leaves the bitmap,
        // so the crop given to SetMaskImages must cover the client area.
        mem.AlphaBlend(0, 0, w, h, src, 0, 0, w, h, bf);
    }
    if (!m_strText.IsEmpty()) {
        CFont font;
        font.CreateFont(m_nFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 6 /* ClearType natural */,
                        0x0E, g_strFontFace);
        CSelectGuard fontSel(mem, font);
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(kCaptionColor);
        CRect rc = client;
        rc.OffsetRect(5, 0);
        mem.DrawText(m_strText, rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    mem.CopyTo(dc);
}
