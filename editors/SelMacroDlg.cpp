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
    : CSkinDialog(kTemplateId, parent, L"Main3", nullptr, Menu::kClose), m_names(names) {}

CSelMacroDlg::~CSelMacroDlg() = default;

void CSelMacroDlg::Layout() {
    FitToBackground();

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
    CSkinDialog::OnInitDialog();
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
    return CSkinDialog::OnCommand(wp, lp);
}

// The list reports every press with the item nearest the pointer. It took
// the focus with the press but swallows every key, so the focus comes back
// here: Enter and Escape then still reach the dialog.
LRESULT CSelMacroDlg::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_LISTBOXEX_CLICK) {
        m_nSelIndex = static_cast<int>(wp);
        if (::GetFocus() == m_list.m_hWnd) SetFocus();
    }
    return CSkinDialog::DefWindowProc(msg, wp, lp);
}

void CSelMacroDlg::DrawOver(CDC& dc) {
    CSkinTextScope texts(dc);
    DrawSkinText(&dc, L"MACRO_SEL_POS", L"11", CString(), DT_WORDBREAK);
}
