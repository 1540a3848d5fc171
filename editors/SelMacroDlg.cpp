#include "SelMacroDlg.h"

#include "BtnMenu.h"
#include "EditorsResource.h"
#include "SkinButtonFactory.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

static_assert(CSelMacroDlg::kTemplateId == IDD_SELMACRO_DLG, "the template in editors.rc");

namespace {
constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY;  // 0x50200061
constexpr COLORREF kListFrame = 0x995F04;
constexpr COLORREF kListBack = 0x130C06;
}  // namespace

CSelMacroDlg::CSelMacroDlg(CWnd* parent, const std::vector<CString>& names)
    : CDialog(kTemplateId, parent), m_names(names) {}

CSelMacroDlg::~CSelMacroDlg() = default;

const fw::MessageMap* CSelMacroDlg::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CSelMacroDlg::OnCreate>(),
        fw::OnMessage<WM_PAINT, &CSelMacroDlg::OnPaint>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CSelMacroDlg::OnLButtonDown>(),
        fw::OnMessage<WM_DESTROY, &CSelMacroDlg::OnDestroy>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

int CSelMacroDlg::OnCreate(LPCREATESTRUCTW cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    Layout();
    return 0;
}

// Sized to its background at (0, 0): the framework then centres the modal
// dialog over its owner.
void CSelMacroDlg::Layout() {
    const CString main3(g_skinIni.GetString(L"MAINSCREEN", L"Main3", L""));
    SIZE size{};
    LoadPictureFile(CString(g_szAppDir) + L"skins\\" + main3, &m_bmBackground, &size);
    MoveWindow(0, 0, size.cx, size.cy, TRUE);

    CreateSkinPngButton(&m_btnClose, this, L"MACRO_SEL_POS", L"1", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnOK, this, L"MACRO_SEL_POS", L"2", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnCancel, this, L"MACRO_SEL_POS", L"3", TRUE, &m_bmBackground);

    SkinItem item;
    ParseSkinItem(g_skinIni.GetString(L"MACRO_SEL_POS", L"6", L""), &item);
    m_list.Create(kListStyle, ToRect(item.rect), this, 0);
    m_list.SetColors(kListFrame, kListBack);
    m_list.SetTallItems();
    m_list.SetWhiteText();
}

BOOL CSelMacroDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (const CString& name : m_names) m_list.AddItem(name);
    // A preselection at or beyond the end selects nothing and keeps its value.
    if (m_nSelIndex < static_cast<int>(m_names.size())) m_list.SetCurSel(m_nSelIndex);
    return TRUE;
}

int CSelMacroDlg::OkResult() const {
    return m_nSelIndex >= 0 && m_nSelIndex < static_cast<int>(m_names.size()) ? IDOK : IDCANCEL;
}

// The skinned buttons all have id 0: they are told apart by their handles.
// Enter (IDOK without a sender) is OK; Escape goes on to the dialog's own
// handling, which cancels.
BOOL CSelMacroDlg::OnCommand(WPARAM wp, LPARAM lp) {
    CloseBtnMenu();
    const HWND from = reinterpret_cast<HWND>(lp);
    if (from && (from == m_btnClose.m_hWnd || from == m_btnCancel.m_hWnd)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if ((from && from == m_btnOK.m_hWnd) || (!from && LOWORD(wp) == IDOK)) {
        EndDialog(OkResult());
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

// The list reports every press with the item nearest the pointer. It took
// the focus with the press but swallows every key, so the focus comes back
// here: Enter and Escape then still reach the dialog.
LRESULT CSelMacroDlg::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LISTBOXEX_CLICK) {
        m_nSelIndex = static_cast<int>(wp);
        if (::GetFocus() == m_list.m_hWnd) SetFocus();
    }
    return CDialog::DefWindowProc(msg, wp, lp);
}

void CSelMacroDlg::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CMemDC mem(dc, client.Width(), client.Height());
    if (m_bmBackground.GetSafeHandle()) {
        CDC bg;
        bg.CreateCompatibleDC(dc);
        CSelectGuard sel(bg, m_bmBackground);
        mem.BitBlt(0, 0, client.Width(), client.Height(), bg, 0, 0, SRCCOPY);
    }
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(255, 255, 255));
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, g_strFontFace);
    CSelectGuard selFont(mem, font);
    DrawSkinText(&mem, L"MACRO_SEL_POS", L"11", CString(), DT_WORDBREAK);
    mem.CopyTo(dc);
}

void CSelMacroDlg::OnLButtonDown(UINT flags, CPoint point) {
    CloseBtnMenu();
    CDialog::OnLButtonDown(flags, point);
}

void CSelMacroDlg::OnDestroy() {
    Default();
    m_bmBackground.DeleteObject();
    CloseBtnMenu();
}
