/*
 * Paints a skin button in layers and keeps what they are drawn from. The setters crop or render
 * pictures into bitmaps the button owns, and most ask for a repaint. DrawItem then lays the
 * cropped background into a memory DC, takes picture, colour and icon for the current state from
 * LookFor, blends the picture and hands the caption and icon to DrawCaption. Call SetMaskRegion
 * and SetPngBackground once the window exists, as one shapes it and the other reads its client
 * size.
 */
#include "PngListBtn.h"

#include <cstdint>

#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace {

// The constant alpha of 255 leaves the pixel alpha alone in charge; AC_SRC_ALPHA takes colours
// already multiplied by it, the form LoadPngBitmap stores.
constexpr BLENDFUNCTION kPerPixelAlpha = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};

void Blend(CDC& dest, int x, int y, int w, int h, CBitmap* picture, HDC compatible) {
    if (!picture || !picture->GetSafeHandle()) return;
    CDC src;
    src.CreateCompatibleDC(compatible);
    CSelectGuard sel(src, *picture);
    dest.AlphaBlend(x, y, w, h, src, 0, 0, w, h, kPerPixelAlpha);
}

}  // namespace

CPngListBtn::~CPngListBtn() = default;

const fw::MessageMap* CPngListBtn::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_MOUSEWHEEL, &CPngListBtn::OnMouseWheel>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CPngListBtn::OnPngLButtonDown>(),
        fw::OnMessage<WM_LBUTTONDBLCLK, &CPngListBtn::OnLButtonDblClk>(),
        fw::OnMessage<WM_MOUSEMOVE, &CPngListBtn::OnMouseMove>(),
    };
    static const fw::MessageMap map(CBitmapBtnEx::GetMessageMap(), entries);
    return &map;
}

// ---- Operations ----

void CPngListBtn::SetBackground(CBitmap* picture, const RECT& rc) {
    // Asks for no repaint, so a new background shows with the next one; a null or empty picture
    // leaves the old crop.
    CopyBitmapRect(&m_bmBackground, nullptr, picture, rc.left, rc.top, rc.right, rc.bottom);
}

void CPngListBtn::SetIconBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, const RECT& rc) {
    CBitmap* from[] = {normal, over, down};
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // A null icon keeps the picture that state already had.
    for (int i = 0; i < 3; ++i)
        if (from[i]) CopyBitmapRect(&m_bmIcon[i], nullptr, from[i], 0, 0, w, h);
    m_rcIcon = rc;
    if (m_hWnd) Invalidate();
}

void CPngListBtn::SetMaskRegion(CBitmap* mask) {
    CRgn rgn = BitmapToRegion(mask ? static_cast<HBITMAP>(*mask) : nullptr);
    HRGN shape = rgn;
    if (!shape || !SetWindowRgn(shape, TRUE)) {
        MessageBox(L"error");
        return;
    }
    // SetWindowRgn has handed the region to the system, so it must not be deleted here; the early
    // return above still lets rgn free it.
    m_hRgn = static_cast<HRGN>(rgn.Detach());  // the window's now
    Invalidate();
}

// The picture is blended with per-pixel alpha like the state pictures, so it
// must come out opaque: drawing through a DC leaves the alpha bytes at 0,
// which would add the picture onto the background. A file that cannot be
// drawn leaves every pixel 0, which paints nothing over the background.
void CPngListBtn::SetPngBackground(const CString& path, int mode) {
    m_strPicturePath = path;
    m_nPictureMode = mode;
    const CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    CBitmap picture;
    void* bits = nullptr;
    if (w > 0 && h > 0 && picture.CreateDIB32(w, -h, &bits)) {
        CDC mem;
        mem.CreateCompatibleDC(static_cast<HDC>(nullptr));
        CSelectGuard sel(mem, picture);
        if (DrawPictureFile(mem, path, 0, 0, w, h)) {
            ::GdiFlush();
            auto* px = static_cast<uint32_t*>(bits);
            for (size_t i = 0, n = static_cast<size_t>(w) * static_cast<size_t>(h); i < n; ++i) px[i] |= 0xFF000000u;
        }
    }
    // When the client area is empty this clears the picture; LookFor still picks it in mode 1, and
    // Blend then skips it.
    m_bmPicture = std::move(picture);
    Invalidate();
}

void CPngListBtn::SetCheckedAsHover(BOOL on) {
    m_bCheckedAsHover = on;
    if (m_hWnd) Invalidate();
}

void CPngListBtn::SetText(const CString& text, int indent, int rowIndex) {
    if (text == m_strText && indent == m_nIndent && rowIndex == m_nRowIndex) return;
    m_strText = text;
    m_nIndent = indent;
    m_nRowIndex = rowIndex;
    if (m_hWnd) Invalidate();
}

// ---- Input ----

BOOL CPngListBtn::OnMouseWheel(UINT flags, short delta, CPoint point) {
    ::PostMessageW(::GetParent(m_hWnd), WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    // The parent gets one line per message however far the wheel turned: a delta of 240 scrolls as
    // much as 120.
    return CBitmapBtnEx::OnMouseWheel(flags, delta, point);
}

void CPngListBtn::OnPngLButtonDown(UINT flags, CPoint point) {
    Invalidate();
    CBitmapBtnEx::OnLButtonDown(flags, point);
}

// ---- Painting ----

CPngListBtn::Look CPngListBtn::LookFor(UINT itemState) {
    // The first matching state wins: disabled, checked, pressed, hovered, normal. The user's
    // picture never replaces the disabled or normal one.
    CBitmap* picture = m_nPictureMode == 1 ? &m_bmPicture : nullptr;
    if (itemState & ODS_DISABLED) return {&m_bmDisabled, m_crDisabled, &m_bmIcon[0]};
    if (m_bChecked) {
        if (picture) return {picture, kLitTextColor, &m_bmIcon[2]};
        if (m_bCheckedAsHover) return {&m_bmDisabled, m_crSecond, &m_bmIcon[2]};
        return {&m_bmDown, kLitTextColor, &m_bmIcon[2]};
    }
    if (itemState & ODS_SELECTED) return {picture ? picture : &m_bmDown, kLitTextColor, &m_bmIcon[2]};
    if (m_bHover) return {picture ? picture : &m_bmOver, m_crSecond, &m_bmIcon[1]};
    return {&m_bmNormal, m_crText, &m_bmIcon[0]};
}

void CPngListBtn::DrawCaption(CDC& dc, const CRect& client, COLORREF color, CBitmap* icon) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color);
    CFont font;
    font.CreateFont(m_nFontHeight, 0, 0, 0, m_nFontWeight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 6 /* ClearType natural */,
                    FF_SWISS, g_strFontFace);
    CSelectGuard fontSel(dc, font);
    const int textHeight = dc.GetTextExtent(m_strText).cy;
    const bool hasIcon = m_rcIcon.left >= 0;

    CRect rc;
    // With an icon the caption starts after the icon's width: 24 wide and m_nTextDx 6 give 30.
    rc.left = (hasIcon ? m_rcIcon.right - m_rcIcon.left : client.left) + m_nTextDx;
    // Centred by the measured height: 14 in a client height of 30 gives top 8, before m_nTextDy.
    rc.top = (client.Height() - textHeight) / 2 + m_nTextDy;
    rc.bottom = rc.top + textHeight;
    rc.right = client.right;
    if (m_nRowIndex != -1) rc.OffsetRect(kRowIndent, 0);

    UINT format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    switch (m_nAlign) {
    case 1: format |= DT_CENTER; break;
    case 0: format |= DT_LEFT; break;
    case kAlignBottom:
        // Drops the centred place and m_nTextDy: a client bottom of 60 and a text height of 14
        // give 34 to 48.
        rc.bottom = client.bottom - kBottomMargin;
        rc.top = rc.bottom - textHeight;
        format |= DT_CENTER | DT_BOTTOM;
        break;
    default: format |= DT_RIGHT; break;
    }
    dc.DrawText(m_strText, rc, format);

    if (hasIcon)
        Blend(dc, m_rcIcon.left, m_rcIcon.top, m_rcIcon.right - m_rcIcon.left, m_rcIcon.bottom - m_rcIcon.top, icon, dc);
}

void CPngListBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDCHandle dc(dis->hDC);
    CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    CMemDC mem(dc, w, h);
    if (m_bmBackground.GetSafeHandle()) {
        CDC bg;
        bg.CreateCompatibleDC(dc);
        CSelectGuard sel(bg, m_bmBackground);
        mem.BitBlt(0, 0, w, h, bg, 0, 0, SRCCOPY);
    }
    Look look = LookFor(dis->itemState);
    Blend(mem, 0, 0, w, h, look.picture, dc);
    // An icon needs a caption: with empty text neither is drawn.
    if (!m_strText.IsEmpty()) DrawCaption(mem, client, look.color, look.icon);
    mem.CopyTo(dc);
}
