// Profiles: renaming in place, the background picture, reset, import and export.
#include "ZucfgDlg.h"

#include "MainGlobals.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "settings/GamingMouseIo.h"

namespace {

// A file "exists" for a picture when it opens for reading.
bool Readable(const CString& path) {
    if (path.IsEmpty()) return false;
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

}  // namespace

void CZucfgDlg::StartProfileRename(int profile) {
    CPngListBtn& name = m_btnProfileName[profile];
    const CString text = name.GetText();
    name.ShowWindow(SW_HIDE);
    m_editRename.MoveWindow(m_rcProfileName[profile]);
    m_editRename.SetLimitText(kNameChars - 1);
    m_editRename.SetWindowText(text);
    m_editRename.ShowWindow(SW_SHOW);
    m_editRename.SetSel(0, -1);
    m_editRename.SetFocus();
    m_bRenaming = TRUE;
}

void CZucfgDlg::EndProfileRename(BOOL commit) {
    if (!m_editRename.m_hWnd || !m_editRename.IsWindowVisible()) return;
    const int cur = CurrentIndex();
    m_btnProfileName[cur].ShowWindow(SW_SHOW);
    m_bRenaming = FALSE;
    m_editRename.ShowWindow(SW_HIDE);
    if (!commit) return;

    CString text = m_editRename.GetWindowText();
    if (text.GetLength() > kNameChars - 1) text = text.Left(kNameChars - 1);
    for (int i = 0; i < gm::ProfileCount(m_Setting); ++i) {
        if (text != m_Setting.Profile[i].Profil_Name) continue;
        if (i != cur) RunWarning(16);
        return;
    }
    gm::CopyText(CurrentProfile().Profil_Name, kNameChars, std::wstring(text));
    m_btnProfileName[cur].SetText(text, 0, -1);
    m_btnProfileName[cur].SetTooltipText(&text, TRUE);
    InvalidateRect(m_rcProfileName[cur], FALSE);
}

void CZucfgDlg::SetBackgroundPicture(const CString& path) {
    if (Readable(path)) {
        g_strBackground = path;
    } else {
        g_strBackground = CString(g_szAppDir) + L"skins\\DefaultPic\\BGDef.jpg";
    }
    LoadPictureFile(g_strBackground, &g_bmSkin, nullptr);
    m_bFirstPaint = TRUE;
    if (m_hWnd) Invalidate(FALSE);
}

void CZucfgDlg::ResetProfile() {
    ProfileInfo& p = CurrentProfile();
    InitProfile(p);
    ValidateProfile(p, true);
    UpdateControls();
    m_Setting.BGFilesPath[0] = 0;
    SetBackgroundPicture(CString());
}

// Profile files come with the profile commands; until then nothing happens.
void CZucfgDlg::ImportProfile() {}
void CZucfgDlg::ExportProfile() {}
