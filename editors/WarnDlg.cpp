/*
 * Shows one skinned message whose text and buttons depend on m_nType. The type must be set before
 * Layout runs, because Layout picks the OK button's skin entry by it and decides there whether
 * Cancel shows. DrawOver reads it again at each paint to look up the text. Commands pass through
 * EndOnButton first and then on to the base dialog.
 */
#include "WarnDlg.h"

#include "EditorsResource.h"
#include "SkinButtonFactory.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

static_assert(CWarnDlg::kTemplateId == IDD_WARN_DLG, "the template in editors.rc");

CWarnDlg::CWarnDlg(CWnd* parent) : CSkinDialog(kTemplateId, parent, L"Main2", L"Nebrix_Warning") {}

CWarnDlg::~CWarnDlg() = default;

void CWarnDlg::Layout() {
    FitToBackground();

    CreateSkinPngButton(&m_btnClose, this, L"WARN_POS", L"1", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnCancel, this, L"WARN_POS", L"4", TRUE, &m_bmBackground);
    if (m_nType == kConfirmReset) {
        CreateSkinPngButton(&m_btnOK, this, L"WARN_POS", L"3", TRUE, &m_bmBackground);
    } else {
        CreateSkinPngButton(&m_btnOK, this, L"WARN_POS", L"2", TRUE, &m_bmBackground);
        // Cancel is created for every type and only hidden here, so OnCommand can hand it to
        // EndOnButton without asking for the type.
        m_btnCancel.ShowWindow(SW_HIDE);
    }
}

// Enter and Escape (IDOK, IDCANCEL) go on to the dialog's own handling.
BOOL CWarnDlg::OnCommand(WPARAM wp, LPARAM lp) {
    EndOnButton(lp, m_btnOK, m_btnClose, m_btnCancel);
    return CSkinDialog::OnCommand(wp, lp);
}

BOOL CWarnDlg::PreTranslateMessage(MSG* msg) { return CSkinDialog::PreTranslateMessage(msg); }

void CWarnDlg::DrawOver(CDC& dc) {
    DrawSkinPicture(&dc, L"WARN_PIC", L"1", L"skins\\DefaultPic\\");
    CSkinTextScope texts(dc);
    CString key;
    key.Format(L"%d", m_nType);
    const CString text(g_skinIni.GetString(L"WARN_TEXT", key, L""));
    // An empty text would make DrawSkinText fall back on the entry's own text.
    if (!text.IsEmpty()) DrawSkinText(&dc, L"WARN_POS", L"12", text, DT_CENTER | DT_WORDBREAK);
}
