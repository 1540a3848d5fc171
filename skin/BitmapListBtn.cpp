/*
 * Draws one menu row and hands its mouse input to the menu window. SetText and SetIcon only store
 * values and invalidate, so what the row shows is produced in DrawItem from that stored state plus
 * the checked and hover flags. Wheel turns and moves are posted to the parent, which does the
 * scrolling and decides about submenus, and then go on to the base class handler.
 */
#include "BitmapListBtn.h"

#include "SkinGlobals.h"
#include "SkinPicture.h"

CBitmapListBtn::~CBitmapListBtn() = default;

const fw::MessageMap* CBitmapListBtn::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_MOUSEWHEEL, &CBitmapListBtn::OnMouseWheel>(),
        fw::OnMessage<WM_LBUTTONDBLCLK, &CBitmapListBtn::OnLButtonDblClk>(),
        fw::OnMessage<WM_MOUSEMOVE, &CBitmapListBtn::OnRowMouseMove>(),
    };
    static const fw::MessageMap map(CBitmapBtnEx::GetMessageMap(), entries);
    return &map;
}

// The menu calls this for every row on each scroll, so the early return spares unchanged rows a
// repaint.
void CBitmapListBtn::SetText(const CString& text, int indent, int rowIndex) {
    if (text == m_strText && indent == m_nIndent && rowIndex == m_nRowIndex) return;
    m_strText = text;
    m_nIndent = indent;
    m_nRowIndex = rowIndex;
    if (m_hWnd) Invalidate();
}

void CBitmapListBtn::SetIcon(int iconId, int x, int y) {
    if (iconId == m_nIconId && x == m_nIconX && y == m_nIconY) return;
    m_nIconId = iconId;
    m_nIconX = x;
    m_nIconY = y;
    if (m_hWnd) Invalidate();
}

// The primary language covers Arabic in whatever country, while Japanese is matched by its full
// id. 0x0801 has the primary part 0x01, LANG_ARABIC, so a requested 18 becomes 23.
int CBitmapListBtn::RowFontHeight(int height) {
    LANGID lang = GetSystemDefaultLangID();
    if (PRIMARYLANGID(lang) == LANG_ARABIC) return 23;
    if (lang == 0x0411) return 17;  // Japanese
    return height;
}

// The menu scrolls by the rows' wheel turns.
BOOL CBitmapListBtn::OnMouseWheel(UINT flags, short delta, CPoint point) {
    ::PostMessageW(::GetParent(m_hWnd), WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return CBitmapBtnEx::OnMouseWheel(flags, delta, point);
}

// The menu tracks the hovered row from the screen position.
void CBitmapListBtn::OnRowMouseMove(UINT flags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    ::PostMessageW(::GetParent(m_hWnd), WM_MOUSEMOVE, 2, MAKELPARAM(screen.x, screen.y));
    CBitmapBtnEx::OnMouseMove(flags, point);
}

void CBitmapListBtn::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDCHandle dc(dis->hDC);
    CRect client = GetClientRect();
    const int w = client.Width(), h = client.Height();
    CDibCanvas mem(dc, w, h);

    CBitmap* picture = &m_bmNormal;
    COLORREF color = m_crText;
    // The first match wins: a checked row keeps the pressed picture and the normal text color even
    // while hovered or pressed.
    if (m_bChecked) {
        picture = &m_bmDown;
    } else if (dis->itemState & ODS_SELECTED) {
        picture = &m_bmDown;
        color = m_crSecond;
    } else if (m_bHover) {
        picture = &m_bmOver;
        color = m_crSecond;
    } else if (dis->itemState & ODS_DISABLED) {
        picture = &m_bmDisabled;
        color = m_crDisabled;
    }
    if (picture->GetSafeHandle()) {
        CDC pictureDC;
        pictureDC.CreateCompatibleDC(dc);
        CSelectGuard sel(pictureDC, *picture);
        mem.BitBlt(0, 0, w, h, pictureDC, 0, 0, SRCCOPY);
    }

    CRect rc = client;
    if (m_nIconId) {
        CBitmap icon;
        if (icon.LoadBitmap(static_cast<UINT>(m_nIconId))) {
            CSize s = icon.GetSize();
            CDC iconDC;
            iconDC.CreateCompatibleDC(dc);
            CSelectGuard sel(iconDC, icon);
            mem.TransparentBlt(client.left + m_nIconX, client.top + m_nIconY, s.cx, s.cy, iconDC, 0, 0, s.cx, s.cy,
                               RGB(0, 0, 0));
            // Only an icon at the left edge pushes the text: one 16 pixels wide with an indent of
            // 5 starts the text at 21. The submenu arrow sits at the right and leaves it alone.
            if (m_nIconX == 0) rc.left += s.cx;
        }
    }

    if (!m_strText.IsEmpty()) {
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(color);
        CFont font;
        font.CreateFont(RowFontHeight(m_nFontHeight), 0, 0, 0, m_nFontWeight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                        FF_SWISS, g_strFontFace);
        // Declared after the font, so the font is out of the canvas again before it is deleted.
        CSelectGuard fontSel(mem, font);
        rc.left += m_nIndent;
        if (m_nRowIndex != -1) rc.OffsetRect(kRowIndent, 0);
        UINT format = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        format |= m_nAlign == 1 ? DT_CENTER : m_nAlign == 0 ? DT_LEFT : DT_RIGHT;
        mem.DrawText(m_strText, rc, format);  // '&' marks a mnemonic here
    }
    mem.CopyTo(dc);
}
