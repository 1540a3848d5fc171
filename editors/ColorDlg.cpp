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
}  // namespace

// No parent: the framework runs it owned by the main window.
CColorDlg::CColorDlg() : CSkinDialog(kTemplateId, nullptr, L"Main2", L"Nebrix_Infomation") {}

CColorDlg::~CColorDlg() = default;

void CColorDlg::SetColorInput(const ColorDlgInput* input) {
    if (input) m_colorInput = *input;
}

const fw::MessageMap* CColorDlg::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_MOUSEMOVE, &CColorDlg::OnMouseMove>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CColorDlg::OnLButtonDown>(),
        fw::OnMessage<WM_SETCURSOR, &CColorDlg::OnSetCursor>(),
    };
    static const fw::MessageMap map(CSkinDialog::GetMessageMap(), entries);
    return &map;
}

void CColorDlg::Layout() {
    FitToBackground();

    CreateSkinPngButton(&m_btnClose, this, L"COLOR_POS", L"1", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnOK, this, L"COLOR_POS", L"2", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnCancel, this, L"COLOR_POS", L"3", TRUE, &m_bmBackground);
    m_rcPreview = EntryRect(L"COLOR_POS", L"4");
    m_rcPalette = EntryRect(L"COLOR_POS_PIC", L"1");
}

// Enter and Escape (IDOK, IDCANCEL) go on to the dialog's own handling.
BOOL CColorDlg::OnCommand(WPARAM wp, LPARAM lp) {
    EndOnButton(lp, m_btnOK, m_btnClose, m_btnCancel);
    return CSkinDialog::OnCommand(wp, lp);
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
    CSkinDialog::OnLButtonDown(flags, point);
}

void CColorDlg::OnMouseMove(UINT flags, CPoint point) {
    m_bOverPalette = m_rcPalette.PtInRect(point);
    CSkinDialog::OnMouseMove(flags, point);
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

void CColorDlg::DrawOver(CDC& dc) {
    DrawSkinPicture(&dc, L"COLOR_POS_PIC", L"1", L"skins\\DefaultPic\\");
    {
        CSkinTextScope texts(dc);
        DrawSkinText(&dc, L"COLOR_POS_TEXT", L"1", CString(), kTextFormat);
        // An empty caption would make DrawSkinText fall back on the entry's own text.
        if (m_nMode == kPickMode && !m_strCaption.IsEmpty())
            DrawSkinText(&dc, L"COLOR_POS_TEXT", L"2", m_strCaption, kTextFormat | DT_RIGHT);
    }
    DrawPreview(dc);
}

// The swatch in the colour, framed one pixel outside it.
void CColorDlg::DrawPreview(CDC& dc) const {
    dc.FillSolidRect(m_rcPreview, GetColor());
    CPen pen(PS_SOLID, 1, kWhite);
    CSelectGuard selPen(dc, pen);
    CSelectGuard selBrush(dc, ::GetStockObject(NULL_BRUSH));
    dc.RoundRect(m_rcPreview.left - 1, m_rcPreview.top - 1, m_rcPreview.right + 1, m_rcPreview.bottom + 1, 2, 2);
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
