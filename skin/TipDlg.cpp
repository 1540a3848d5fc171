#include "TipDlg.h"

#include "ControlsResource.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

CTipDlg::CTipDlg() : CDialog(IDD_TIP_DLG) {}

const fw::MessageMap* CTipDlg::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_PAINT, &CTipDlg::OnPaint>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

BOOL CTipDlg::Create() { return CDialog::Create(IDD_TIP_DLG, nullptr); }

void CTipDlg::SetTipText(const CString& text) {
    m_strText = text;
    Invalidate(TRUE);
}

BOOL CTipDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString dir(g_szAppDir);
    LoadPictureFile(dir + L"skins\\tip.jpg", &m_bmCanvas, nullptr);
    CBitmap mask;
    SIZE size{};
    LoadPictureFile(dir + L"skins\\tip.bmp", &mask, &size);
    MoveWindow(0, 0, size.cx, size.cy, TRUE);
    CRgn shape = BitmapToRegion(mask);
    if (shape.GetSafeHandle()) {
        if (SetWindowRgn(shape, TRUE)) shape.Detach();  // the window owns it now
        else MessageBox(L"error", nullptr, MB_OK);
    }
    return TRUE;
}

// The canvas is only a surface: the fill covers it. One smaller than the
// window (or none) would leave part of the window unpainted, so a plain
// bitmap of the client size stands in for it then.
void CTipDlg::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap standIn;
    const CSize canvas = m_bmCanvas.GetSize();
    HBITMAP surface = m_bmCanvas;
    if (canvas.cx < client.Width() || canvas.cy < client.Height()) {
        standIn.CreateCompatibleBitmap(dc, client.Width(), client.Height());
        surface = standIn;
    }
    CSelectGuard selBitmap(mem, surface);

    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    CSelectGuard selFont(mem, font);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(255, 255, 255));
    mem.FillSolidRect(client, kFill);

    // DT_VCENTER does nothing beside DT_WORDBREAK: the text starts 5 pixels
    // down, which centres one line in the tip's body above its point.
    CRect rc = client;
    rc.top += 5;
    mem.DrawText(m_strText, rc, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
    dc.BitBlt(0, 0, client.Width(), client.Height(), mem, 0, 0, SRCCOPY);
}
