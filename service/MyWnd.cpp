/*
 * Handles the service window's messages and ties together the settings file, the mouse, the
 * Windows mouse settings and the tray icon. At creation and on a device change the mouse is read
 * into m_image and stored in the files; on a settings message the file is loaded into m_image and
 * sent to the mouse. The configuration program and the on-screen display are reached by posted
 * messages, to windows found by title. LoadSettings must run before anything that uses the active
 * profile, because it fills both m_setting and m_image.
 */
#include "service/MyWnd.h"

#include "Marks.h"
#include "Menu.h"
#include "WinApp.h"
#include "service/Apply.h"
#include "service/MouseSettings.h"
#include "service/ServiceFiles.h"
#include "service/ServiceMessages.h"
#include "service/Tray.h"
#include "service/resource.h"
#include "settings/GamingMouse.h"
#include "settings/UserFolder.h"

#include <cstring>

namespace {

constexpr int kAltVendorId = 0x6C24;
constexpr int kAltProductId = 0x57C9;

// Found by title at the moment of use; nothing is sent when it is not there.
void PostTo(const wchar_t* title, UINT msg, WPARAM wp, LPARAM lp) {
    if (HWND w = ::FindWindowW(nullptr, title))
        ::PostMessageW(w, msg, wp, lp);
}

}  // namespace

CMyWnd::CMyWnd() {
    std::memset(&m_setting, 0, sizeof m_setting);
    std::memset(&m_image, 0, sizeof m_image);
    std::memset(&m_tray, 0, sizeof m_tray);
}

CMyWnd::~CMyWnd() {
    m_regKey.Close();
    m_device.Close();
}

BOOL CMyWnd::Create() {
    const wchar_t* cls = fw::RegisterWndClass(0);
    return CreateEx(0, cls, kServiceTitle, WS_POPUP, 100, 100, 100, 100, nullptr, nullptr);
}

const fw::MessageMap* CMyWnd::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CMyWnd::OnCreate>(),
        fw::OnMessage<WM_DESTROY, &CMyWnd::OnDestroy>(),
        fw::OnMessage<WM_DEVICECHANGE, &CMyWnd::OnDeviceChange>(),
        fw::OnMessage<WM_TRAY_NOTIFY, &CMyWnd::OnTrayNotify>(),
        fw::OnMessage<WM_APPLY_SETTINGS, &CMyWnd::OnSettingsChanged>(),
        fw::OnMessage<WM_HID_DPI_REPORT, &CMyWnd::OnHidDpiReport>(),
        fw::OnMessage<WM_RESET_PROFILE, &CMyWnd::OnResetProfile>(),
        fw::OnCommand<ID_TRAY_OPEN, &CMyWnd::OpenConfigProgram>(),
        fw::OnCommand<ID_TRAY_HIDE, &CMyWnd::RemoveTrayIcon>(),
    };
    // Messages not listed above fall through to the base class map. Both objects are static
    // because the caller gets a pointer.
    static const fw::MessageMap map(CWnd::GetMessageMap(), entries);
    return &map;
}

// The order matters: the paths are needed by LoadSettings, the loaded profile is the baseline for
// ReadDeviceState, and the tray data must be filled before AddTrayIcon can use it.
int CMyWnd::OnCreate(LPCREATESTRUCTW cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    SetWindowText(kServiceTitle);
    std::wstring appData = GetAppDataFolder();
    m_strBulletPath = UserFilePath(appData, kBulletSettingFile);
    m_strSettingPath = UserFilePath(appData, kGamingMouseFile);

    m_device.m_nAltVendorId = kAltVendorId;
    m_device.m_nAltProductId = kAltProductId;
    m_device.Start(m_hWnd, &m_hNotify);
    LoadSettings();
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    FillTrayData(m_tray, m_hWnd, LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDI_TRAY)));

    // The mouse's own state is read back; nothing is written to it at start.
    if (ReadDeviceState()) {
        OpenConfigProgram();
        WriteDeviceType(m_strSettingPath, 1);
        if (m_setting.Show_TrayIcon != 0)
            AddTrayIcon();
    } else {
        WriteDeviceType(m_strSettingPath, 0);
    }
    // Runs with or without a mouse. The read-back does not touch the fields used here, so they
    // still hold the file's values.
    RefreshMouseSettings();
    OutputDebugStringW(L"OnCreate over");
    return 0;
}

void CMyWnd::OnDestroy() {
    PostTo(kConfigTitle, WM_COMMAND, ID_SERVICE_EXIT, 0);
    if (HWND osd = ::FindWindowW(nullptr, kOsdTitle)) {
        ::PostMessageW(osd, WM_DESTROY, 0, 0);
        ::PostMessageW(osd, WM_CLOSE, 0, 0);
    }
    CWnd::OnDestroy();
}

// The event code is ignored: whether the mouse answers decides. A burst of messages within 1000 ms
// of a successful read-back is answered by the throttle, without new device traffic.
BOOL CMyWnd::OnDeviceChange(UINT, DWORD_PTR) {
    if (ReadDeviceState()) {
        WriteDeviceType(m_strSettingPath, 1);
        if (m_setting.Show_TrayIcon != 0)
            AddTrayIcon();
    } else {
        PostTo(kConfigTitle, WM_DEVICE_STATE, kDeviceStateGone, 0);
        RemoveTrayIcon();
    }
    return TRUE;
}

LRESULT CMyWnd::OnTrayNotify(WPARAM, LPARAM mouseMessage) {
    if (mouseMessage == WM_LBUTTONDBLCLK)
        OpenConfigProgram();
    else if (mouseMessage == WM_RBUTTONDOWN)
        ShowTrayMenu();
    return 0;
}

// The window must be in the foreground before the menu opens, or a click elsewhere would not
// dismiss it.
void CMyWnd::ShowTrayMenu() {
    if (CWnd* popup = GetLastActivePopup())
        popup->SetForegroundWindow();
    CMenu menu;
    // The menu's language follows the file as it is now.
    LoadSettings();
    BuildTrayMenu(menu, LanguageFile(ProgramFolder(), m_setting.lan_id));
    POINT pt{};
    GetCursorPos(&pt);
    // The choice comes back as a WM_COMMAND to this window and reaches the OnCommand entries of
    // the message map.
    menu.TrackPopupMenu(TPM_LEFTBUTTON, pt.x, pt.y, this);
    // Lets the menu close properly when the user clicks elsewhere.
    PostMessage(WM_NULL, 0, 0);
}

// Load first, then apply: both the Windows settings and the device report are built from m_image,
// which LoadSettings replaces.
LRESULT CMyWnd::OnSettingsChanged(WPARAM, LPARAM) {
    fw::Mark("message received");
    LoadSettings();
    fw::Mark("settings file loaded");
    RefreshMouseSettings();
    fw::Mark("mouse settings applied");
    BOOL ok = ApplyProfile();
    // Hiding the icon does not depend on the mouse, but showing it needs a successful apply.
    if (m_setting.Show_TrayIcon == 0)
        RemoveTrayIcon();
    else if (ok)
        AddTrayIcon();
    fw::Mark("tray icon");
    return 0;
}

LRESULT CMyWnd::OnHidDpiReport(WPARAM stage, LPARAM) {
    // The report counts stages from 1 and DPI_Cur from 0, so stage 3 is stored as 2.
    int cur = int(stage) - 1;
    m_image.DPI_Cur = cur;
    WriteDpiCur(m_strSettingPath, ActiveSection(), cur);
    // The configuration program gets the list position, while the file write above uses the
    // section number; the two can differ.
    PostTo(kConfigTitle, WM_DPI_STAGE_CHANGED, WPARAM(m_setting.Active), LPARAM(cur));
    return 1;
}

LRESULT CMyWnd::OnResetProfile(WPARAM, LPARAM) {
    SendResetReport();
    return 0;
}

void CMyWnd::OpenConfigProgram() {
    // The window title serves as the running check, so a second copy is not started.
    if (::FindWindowW(nullptr, kConfigTitle))
        return;
    std::wstring path = ProgramFolder() + L"\\Gaming.exe";
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
}

void CMyWnd::AddTrayIcon() {
    // The flag keeps adds and deletes paired, so callers may call this on every change.
    if (g_bTrayIconShown)
        return;
    Shell_NotifyIconW(NIM_ADD, &m_tray);
    // Set also when the shell refused: the next try comes with the next change.
    g_bTrayIconShown = TRUE;
}

void CMyWnd::RemoveTrayIcon() {
    if (!g_bTrayIconShown)
        return;
    Shell_NotifyIconW(NIM_DELETE, &m_tray);
    g_bTrayIconShown = FALSE;
}

void CMyWnd::LoadSettings() {
    LoadSettingFile(m_setting, m_strSettingPath, false);
    // m_image is a copy: later changes to it leave m_setting as loaded, and the next load discards
    // them.
    m_image = m_setting.Profile[m_setting.Active];
}

BOOL CMyWnd::ApplyProfile() { return ApplyProfileToDevice(m_device, m_image); }

BOOL CMyWnd::SendResetReport() { return SendResetToDevice(m_device); }

BOOL CMyWnd::ReadDeviceState() {
    // A fresh result leaves m_image as it is and stores nothing.
    if (m_readBack.Fresh(GetTickCount()))
        return TRUE;
    std::vector<BulletEntry> bullets;
    // The loaded profile is passed separately because m_image is overwritten while it is decoded.
    if (!FetchDeviceState(m_device, m_image, m_setting.Profile[m_setting.Active], bullets))
        return FALSE;
    StoreDeviceState(m_image, ActiveSection(), m_strSettingPath, bullets, m_strBulletPath);
    // Posted after the files are written, so the configuration program reloads the new values.
    PostTo(kConfigTitle, WM_RELOAD_SETTINGS, 0, 0);
    // Only a success starts the throttle; after a failure the next call asks the mouse again.
    m_readBack.Succeeded(GetTickCount());
    return TRUE;
}

// The leading :: picks the free function; without it the name would find this member.
void CMyWnd::RefreshMouseSettings() { ::RefreshMouseSettings(m_image, m_regKey); }

void CMyWnd::RefreshDoubleClickSpeed() { ::RefreshDoubleClickSpeed(m_image); }

DWORD CMyWnd::RefreshMouseMoveSpeed() { return ::RefreshMouseMoveSpeed(m_image, m_regKey); }

DWORD CMyWnd::RefreshScrollLine() { return ::RefreshScrollLine(m_image); }
