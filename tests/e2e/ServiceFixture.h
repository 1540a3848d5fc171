// hid.exe started for one test: staged with the virtual mouse in a folder
// of its own, a stand-in configuration window "Nebrix PZW-730" (and
// "OSDMain") recording what it is sent, and the user's Nebrix folder and
// mouse settings put aside for the test and back afterwards. Beside it in
// the folder: a stand-in Gaming.exe that only leaves a mark, or the real one.
#pragma once

#include "E2eSupport.h"
#include "MouseState.h"
#include "VMouseControl.h"
#include "settings/Records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Received {
    HWND to;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// A top-level window of this test's thread that only records.
class StandInWindow {
public:
    explicit StandInWindow(const wchar_t* title);
    ~StandInWindow();
    StandInWindow(const StandInWindow&) = delete;
    StandInWindow& operator=(const StandInWindow&) = delete;
    HWND Handle() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

class ServiceTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The real Gaming.exe (and its pictures) beside hid.exe instead of the stand-in.
    virtual bool RealGaming() const { return false; }

    // Starts the staged hid.exe; true once its window handles messages.
    bool StartService();
    HWND ServiceWindow() const;
    // Returns once the service has finished the handler it is in.
    bool SyncService() const;
    // Pumps this thread's messages until `done` or the time is up.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);
    // The first recorded message `msg` sent to `to` (any window when null).
    std::optional<Received> WaitFor(UINT msg, HWND to = nullptr, DWORD timeoutMs = 10000);
    size_t Count(UINT msg, HWND to = nullptr) const;
    // Shell_NotifyIconW(NIM_MODIFY) on the service's icon succeeds only while it is shown.
    bool TrayIconShown() const;
    bool GamingStarted() const;
    // The settings file before the start (or before an apply).
    void WriteSettings(const MouseSetting& s) const;
    std::vector<vmouse::LogEntry> LogOf(vmouse::Op op);
    // Until the last read-back is a second old, the service does no I/O for it.
    void WaitPastReadBackThrottle();

    std::wstring m_settingsPath, m_bulletPath;
    std::unique_ptr<vmouse::Controller> m_mouse;
    std::unique_ptr<vmouse::Stage> m_stage;
    vmouse::Process m_service;
    std::unique_ptr<StandInWindow> m_config;  // "Nebrix PZW-730"
    std::unique_ptr<MouseStateGuard> m_mouseState;

private:
    // Ends the programs still running from the stage (the real window first, as a user would).
    void EndStagedPrograms();
    std::unique_ptr<e2e::UserFolderAside> m_user;
};

// The same with the real configuration program beside the service.
class ServiceWithGamingTest : public ServiceTest {
protected:
    bool RealGaming() const override { return true; }
};

// Every key at its default, validated: a fresh settings file.
MouseSetting DefaultSetting();

// The recorded messages of the stand-in windows, in order.
extern std::vector<Received> g_received;
