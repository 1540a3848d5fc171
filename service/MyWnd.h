// CMyWnd: the service's one window, hidden and never shown. It owns the HID
// connection, the loaded settings, the device image (the active profile as
// written to the mouse and read back from it) and the tray icon; everything
// the service does runs in its handlers on the UI thread.
#pragma once

#include "Wnd.h"
#include "service/HidDevice.h"
#include "service/ReadBack.h"
#include "service/RegistryKey.h"
#include "settings/Records.h"

#include <shellapi.h>

#include <string>

class CMyWnd : public CWnd {
public:
    CMyWnd();
    // Closes the registry key, then the device (reader thread first).
    ~CMyWnd() override;

    virtual BOOL Create();
    const fw::MessageMap* GetMessageMap() const override;

    int OnCreate(LPCREATESTRUCTW cs);
    void OnDestroy();
    BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    LRESULT OnTrayNotify(WPARAM, LPARAM mouseMessage);
    LRESULT OnSettingsChanged(WPARAM, LPARAM);
    LRESULT OnHidDpiReport(WPARAM stage, LPARAM);
    LRESULT OnResetProfile(WPARAM, LPARAM);

    void OpenConfigProgram();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void LoadSettings();
    BOOL ApplyProfile();
    BOOL SendResetReport();
    BOOL ReadDeviceState();
    void RefreshMouseSettings();
    void RefreshDoubleClickSpeed();
    DWORD RefreshMouseMoveSpeed();
    DWORD RefreshScrollLine();

private:
    void ShowTrayMenu();
    // The section of the active profile: the slot map's, not the list position.
    int ActiveSection() const { return SectionOfPosition(m_setting, m_setting.Active); }

    std::wstring m_strBulletPath;
    std::wstring m_strSettingPath;
    MouseSetting m_setting;
    ProfileInfo m_image;
    CHidDevice m_device;
    HDEVNOTIFY m_hNotify = nullptr;
    CRegistryKey m_regKey;
    ReadBackThrottle m_readBack;
    NOTIFYICONDATAW m_tray;
};
