#include "ColorDlg.h"

#include "EditorsResource.h"
#include "SkinButtonFactory.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

static_assert(CColorDlg::kTemplateId == IDD_COLOR_DLG, "the template in editors.rc");

namespace {
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;  // 0xA010
constexpr COLORREF kWhite = RGB(255, 255, 255);

CRect EntryRect(const wchar_t* section, const wchar_t* key) {
    SkinItem item;
    ParseSkinItem(g_skinIni.GetString(section, key, L""), &item);
    return ToRect(item.rect);
}

void CreateTextFont(CFont& font) {
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
}
}  // namespace

// No parent: the framework runs it owned by the main window.
CColorDlg::CColorDlg() : CDialog(kTemplateId, nullptr) {}

CColorDlg::~CColorDlg() = default;

void CColorDlg::SetColorInput(const ColorDlgInput* input) {
    if (input) m_colorInput = *input;
}

const fw::MessageMap* CColorDlg::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CColorDlg::OnCreate>(),
        fw::OnMessage<WM_PAINT, &CColorDlg::OnPaint>(),
        fw::OnMessage<WM_DESTROY, &CColorDlg::OnDestroy>(),
        fw::OnMessage<WM_MOUSEMOVE, &CColorDlg::OnMouseMove>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CColorDlg::OnLButtonDown>(),
        fw::OnMessage<WM_SETCURSOR, &CColorDlg::OnSetCursor>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

int CColorDlg::OnCreate(LPCREATESTRUCTW cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    Layout();
    return 0;
}

// Sized to its background at (0, 0): the framework then centres the modal
// dialog over its owner.
void CColorDlg::Layout() {
    const CString main2(g_skinIni.GetString(L"MAINSCREEN", L"Main2", L""));
    SIZE size{};
    LoadPictureFile(CString(g_szAppDir) + L"skins\\" + main2, &m_bmBackground, &size);
    MoveWindow(0, 0, size.cx, size.cy, TRUE);

    CreateSkinPngButton(&m_btnClose, this, L"COLOR_POS", L"1", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnOK, this, L"COLOR_POS", L"2", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnCancel, this, L"COLOR_POS", L"3", TRUE, &m_bmBackground);
    m_rcPreview = EntryRect(L"COLOR_POS", L"4");
    m_rcPalette = EntryRect(L"COLOR_POS_PIC", L"1");
}

BOOL CColorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(L"Nebrix_Infomation");
    return TRUE;
}

// The skinned buttons all have id 0: they are told apart by their handles.
// Enter and Escape (IDOK, IDCANCEL) go on to the dialog's own handling.
BOOL CColorDlg::OnCommand(WPARAM wp, LPARAM lp) {
    if (HWND from = reinterpret_cast<HWND>(lp)) {
        if (from == m_btnOK.m_hWnd) EndDialog(IDOK);
        else if (from == m_btnClose.m_hWnd || from == m_btnCancel.m_hWnd) EndDialog(IDCANCEL);
    }
    return CDialog::OnCommand(wp, lp);
}

void CColorDlg::OnLButtonDown(UINT flags, CPoint point) {
    if (m_nMode == kPickMode && m_rcPalette.PtInRect(point)) {
        CClientDC dc(this);
        const COLORREF color = dc.GetPixel(point.x, point.y);
        // No pixel read (the window is off the screen): keep the colour.
        if (color != CLR_INVALID) {
            m_colorInput.value[1] = static_cast<int32_t>(color);
            InvalidateRect(m_rcPreview, TRUE);
        }
    }
    CDialog::OnLButtonDown(flags, point);
}

void CColorDlg::OnMouseMove(UINT flags, CPoint point) {
    m_bOverPalette = m_rcPalette.PtInRect(point);
    CDialog::OnMouseMove(flags, point);
}

// Only the dialog's own surface can be over the palette: a button reached
// straight from the palette has sent the dialog no move that clears the flag.
BOOL CColorDlg::OnSetCursor(CWnd* wnd, UINT, UINT) {
    HCURSOR cursor = nullptr;
    if (m_nMode == kPickMode && m_bOverPalette && wnd == this)
        cursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kPickerCursor));
    ::SetCursor(cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void CColorDlg::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CMemDC mem(dc, client.Width(), client.Height());
    if (m_bmBackground.GetSafeHandle()) {
        CDC bg;
        bg.CreateCompatibleDC(dc);
        CSelectGuard sel(bg, m_bmBackground);
        mem.BitBlt(0, 0, client.Width(), client.Height(), bg, 0, 0, SRCCOPY);
    }
    DrawSkinPicture(&mem, L"COLOR_POS_PIC", L"1", L"skins\\DefaultPic\\");

    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(kWhite);
    {
        CFont font;
        CreateTextFont(font);
        CSelectGuard selFont(mem, font);
        DrawSkinText(&mem, L"COLOR_POS_TEXT", L"1", CString(), kTextFormat);
    }
    // An empty caption would make DrawSkinText fall back on the entry's own text.
    if (m_nMode == kPickMode && !m_strCaption.IsEmpty()) {
        CFont font;
        CreateTextFont(font);
        CSelectGuard selFont(mem, font);
        DrawSkinText(&mem, L"COLOR_POS_TEXT", L"2", m_strCaption, kTextFormat | DT_RIGHT);
    }
    DrawPreview(mem);
    mem.CopyTo(dc);
}

// The swatch in the colour, framed one pixel outside it.
void CColorDlg::DrawPreview(CDC& dc) const {
    dc.FillSolidRect(m_rcPreview, GetColor());
    CPen pen(PS_SOLID, 1, kWhite);
    CSelectGuard selPen(dc, pen);
    CSelectGuard selBrush(dc, ::GetStockObject(NULL_BRUSH));
    dc.RoundRect(m_rcPreview.left - 1, m_rcPreview.top - 1, m_rcPreview.right + 1, m_rcPreview.bottom + 1, 2, 2);
}

void CColorDlg::OnDestroy() {
    Default();
    m_bmBackground.DeleteObject();
}

BOOL RunDpiColorPicker(const CString& caption, COLORREF* color) {
    if (!color) return FALSE;
    CColorDlg dlg;
    dlg.m_nMode = CColorDlg::kPickMode;
    dlg.m_strCaption = caption;
    ColorDlgInput input{};
    input.value[1] = static_cast<int32_t>(*color);
    dlg.SetColorInput(&input);
    if (dlg.DoModal() != IDOK) return FALSE;
    *color = dlg.GetColor();
    return TRUE;
}
