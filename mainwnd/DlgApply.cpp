// Loading the settings, Apply, and the messages of the device service and of
// outside senders.
#include "ZucfgDlg.h"

#include <cstring>

#include "BtnMenu.h"
#include "AppGlobals.h"
#include "MainUtil.h"
#include "service/ServiceMessages.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"

void CZucfgDlg::LoadSettings(const CString& path) {
    const CString file = path.IsEmpty() ? g_strSettingFile : path;
    // An empty path means no per-user folder: defaults, and nothing written.
    if (file.IsEmpty()) {
        InitSetting(m_Setting);
        ::LoadSetting(m_Setting, std::wstring());  // every key at its read default
        ValidateSetting(m_Setting);
    } else {
        LoadSettingFile(m_Setting, std::wstring(file), true);
    }
    LoadMacroList();
    UnbindUnlistedButtons();
}

void CZucfgDlg::ApplySettings() {
    SaveMacroFile(-1, CString());
    m_Setting.Active = m_Setting.Current;
    ProfileInfo& p = CurrentProfile();
    for (int b = 0; b < kButtons; ++b)
        if (p.Button[b].FuncCode == kFuncMacro) LoadMacroIntoButton(b);
    if (!g_strSettingFile.IsEmpty()) SaveSetting(m_Setting, std::wstring(g_strSettingFile));

    mainwnd::SendToService(WM_APPLY_SETTINGS, m_nServiceWaitMs);
}

int CZucfgDlg::LoadMacroIntoButton(int button) {
    ButtonAssign& b = CurrentProfile().Button[button];
    if (b.EntryNo == -1) return b.EventCount;
    MacroData events{};
    if (!g_strMacroFile.IsEmpty()) {
        CString section;
        section.Format(L"MacroProfile%d", b.EntryNo);
        if (!CIniFile(std::wstring(g_strMacroFile)).GetStruct(section, L"Macro", &events, sizeof events))
            events = MacroData{};  // a damaged value leaves the zeros
    }
    return PutMacroEvents(b, events);
}

LRESULT CZucfgDlg::OnDpiStageChanged(WPARAM profile, LPARAM stage) {
    // The service passes on what the mouse reports: out of range changes nothing.
    if (profile >= static_cast<WPARAM>(kMaxProfiles) || stage < 0 || stage >= kDpiStages) return 0;
    const int s = static_cast<int>(stage);
    m_Setting.Profile[profile].DPI_Cur = s;
    // The stage shown is the shown profile's: a press for the profile in the
    // mouse must not move it, or the next DPI value lands on that stage.
    if (static_cast<int>(profile) != CurrentIndex()) return 0;
    m_sliderDpi.SetPos(s);
    m_nDpiStage = s;
    InvalidateRect(m_rcDpiArea, FALSE);
    UpdateDpiStage();
    return 0;
}

LRESULT CZucfgDlg::OnReloadSettings(WPARAM, LPARAM) {
    LoadSettings(CString());
    RefreshAll();
    return 0;
}

LRESULT CZucfgDlg::OnDeviceState(WPARAM state, LPARAM) {
    if (state != kDeviceStateGone && state != kDeviceStateGone2) return TRUE;
    CloseWindowTitled(L"Nebrix_Warning");
    CloseWindowTitled(L"Nebrix_Preference");
    CloseWindowTitled(L"Nebrix_Macro");
    EndDialog(IDOK);
    return TRUE;
}

LRESULT CZucfgDlg::OnShowOsd(WPARAM value, LPARAM lParam) {
    m_Setting.Show_OSD = static_cast<int32_t>(value);
    if (HWND pref = ::FindWindowW(nullptr, L"Nebrix_Preference")) ::PostMessageW(pref, WM_SHOW_OSD, value, lParam);
    return TRUE;
}

LRESULT CZucfgDlg::OnCloseConfig(WPARAM, LPARAM) {
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT CZucfgDlg::OnProbe(WPARAM, LPARAM) { return TRUE; }
