#include "WarnDlg.h"

#include "EditorsResource.h"
#include "SkinButtonFactory.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

static_assert(CWarnDlg::kTemplateId == IDD_WARN_DLG, "the template in editors.rc");

CWarnDlg::CWarnDlg(CWnd* parent) : CDialog(kTemplateId, parent) {}

CWarnDlg::~CWarnDlg() = default;

const fw::MessageMap* CWarnDlg::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CWarnDlg::OnCreate>(),
        fw::OnMessage<WM_PAINT, &CWarnDlg::OnPaint>(),
        fw::OnMessage<WM_DESTROY, &CWarnDlg::OnDestroy>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

int CWarnDlg::OnCreate(LPCREATESTRUCTW cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    Layout();
    return 0;
}

// Sized to its background at (0, 0): the framework then centres the modal
// dialog over its owner.
void CWarnDlg::Layout() {
    const CString main2(g_skinIni.GetString(L"MAINSCREEN", L"Main2", L""));
    SIZE size{};
    LoadPictureFile(CString(g_szAppDir) + L"skins\\" + main2, &m_bmBackground, &size);
    MoveWindow(0, 0, size.cx, size.cy, TRUE);

    CreateSkinPngButton(&m_btnClose, this, L"WARN_POS", L"1", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnCancel, this, L"WARN_POS", L"4", TRUE, &m_bmBackground);
    if (m_nType == kConfirmReset) {
        CreateSkinPngButton(&m_btnOK, this, L"WARN_POS", L"3", TRUE, &m_bmBackground);
    } else {
        CreateSkinPngButton(&m_btnOK, this, L"WARN_POS", L"2", TRUE, &m_bmBackground);
        m_btnCancel.ShowWindow(SW_HIDE);
    }
}

BOOL CWarnDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(L"Nebrix_Warning");
    return TRUE;
}

// The skinned buttons all have id 0: they are told apart by their handles.
// Enter and Escape (IDOK, IDCANCEL) go on to the dialog's own handling.
BOOL CWarnDlg::OnCommand(WPARAM wp, LPARAM lp) {
    if (HWND from = reinterpret_cast<HWND>(lp)) {
        if (from == m_btnOK.m_hWnd) EndDialog(IDOK);
        else if (from == m_btnClose.m_hWnd || from == m_btnCancel.m_hWnd) EndDialog(IDCANCEL);
    }
    return CDialog::OnCommand(wp, lp);
}

BOOL CWarnDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }

void CWarnDlg::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CMemDC mem(dc, client.Width(), client.Height());
    if (m_bmBackground.GetSafeHandle()) {
        CDC bg;
        bg.CreateCompatibleDC(dc);
        CSelectGuard sel(bg, m_bmBackground);
        mem.BitBlt(0, 0, client.Width(), client.Height(), bg, 0, 0, SRCCOPY);
    }
    DrawSkinPicture(&mem, L"WARN_PIC", L"1", L"skins\\DefaultPic\\");

    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(255, 255, 255));
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    CSelectGuard selFont(mem, font);
    CString key;
    key.Format(L"%d", m_nType);
    const CString text(g_skinIni.GetString(L"WARN_TEXT", key, L""));
    // An empty text would make DrawSkinText fall back on the entry's own text.
    if (!text.IsEmpty()) DrawSkinText(&mem, L"WARN_POS", L"12", text, DT_CENTER | DT_WORDBREAK);
    mem.CopyTo(dc);
}

void CWarnDlg::OnDestroy() {
    Default();
    m_bmBackground.DeleteObject();
}
