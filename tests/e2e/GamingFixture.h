// hid.exe and Gaming.exe together, as users install and run them: the
// program folder staged under a path with a blank beside the virtual mouse,
// the user's Nebrix folder and mouse settings put aside, and the window
// driven from outside by the places its language skin file gives.
#pragma once

#include "E2eSupport.h"
#include "GuiTest.h"
#include "MouseState.h"
#include "VMouseControl.h"
#include "settings/Records.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gaming {

constexpr wchar_t kMainTitle[] = L"Nebrix PZW-730";
constexpr wchar_t kServiceTitle[] = L"Nebrix_PZW-730_Hid";

using Bytes = std::vector<uint8_t>;

// An encoded report as the bytes the mouse's log holds.
template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& a) {
    return Bytes(a.begin(), a.end());
}

// Entries of a landed language skin file.
class SkinFile {
public:
    explicit SkinFile(std::wstring path) : m_path(std::move(path)) {}
    // The entry's rectangle in client coordinates; empty when it has none.
    RECT Rect(const wchar_t* section, const wchar_t* key) const;
    // Its text field (a caption or a picture name).
    std::wstring Text(const wchar_t* section, const wchar_t* key) const;
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

POINT Centre(const RECT& r);

class GamingTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- Starting ----
    // The staged program folder (its path holds a blank), no trailing backslash.
    const std::wstring& Folder() const { return m_folder; }
    // Gaming.exe from the folder, started in `workDir` ("" = the folder).
    bool StartGaming(const std::wstring& workDir = L"");
    // hid.exe from the folder, which opens Gaming.exe when the mouse answers.
    bool StartService();
    // The window titled "Nebrix PZW-730" of another process, shown and idle; null after the time.
    HWND WaitForMainWindow(DWORD timeoutMs = 30000);
    HWND MainWindow() const;
    HWND ServiceWindow() const;
    // The process of the main window, once it is there.
    vmouse::Process& Gaming() { return m_gaming; }
    // Returns once the main window has handled what was sent or posted to it.
    bool SyncMain() const;

    // ---- Settings ----
    void WriteSettings(const MouseSetting& s) const;
    MouseSetting ReadSettings() const;
    std::wstring SettingsPath() const { return m_user->SettingsPath(); }
    int ProfileInt(int section, const wchar_t* key) const;
    // The language file the window was built from (lan_id of the settings).
    SkinFile Skin() const;

    // ---- Input from outside ----
    // Clicks the centre of skin entry [section] key of the main window.
    bool Click(const wchar_t* section, const wchar_t* key);
    bool ClickClient(POINT client);
    // Shows a page through its page button [MAIN] 7, 8 or 9; waits until shown.
    bool ShowPage(const wchar_t* key);
    // Visible top-level windows of the main window's process other than the
    // main window itself (dialog class): the open menus and dialogs, top of
    // the z-order first.
    std::vector<HWND> Popups() const;
    // The open popup menu of the main window (a top-level window of its process), or null.
    HWND OpenMenu() const;
    // Clicks row `row` (0 = top) of the open menu.
    bool ChooseMenuRow(int row);
    // The rows of a menu (its visible buttons), top to bottom, in screen coordinates.
    static std::vector<RECT> RowsOf(HWND menu);
    // The visible control under a client point of the main window (the window itself when none).
    HWND ControlAt(POINT client) const;
    // Moves the pointer off the window, so nothing shows hover.
    bool PointerAway();
    // The mouse's DPI button switched to `stage` (counted from 0): returns once
    // the service wrote it for `profile`, the one in the mouse, and the
    // window handled what the service posted.
    bool PressDpiButton(int profile, int stage);

    // ---- Reading the window ----
    // The client area as it is on the screen, once two looks a moment apart agree.
    guitest::Capture CaptureMain();
    // Until the last read-back is a second old, the service answers a device change from it.
    void WaitPastReadBackThrottle();
    std::vector<vmouse::LogEntry> LogOf(vmouse::Op op);
    // Waits for `count` accepted SetFeature reports and for the window's Apply to return.
    std::vector<vmouse::LogEntry> WaitForSets(size_t count);

    std::unique_ptr<vmouse::Controller> m_mouse;

private:
    std::unique_ptr<MouseStateGuard> m_mouseState;
    std::unique_ptr<e2e::UserFolderAside> m_user;
    std::wstring m_folder;
    vmouse::Process m_gaming;
    vmouse::Process m_service;

protected:
    // Set before SetUp runs (in the test's constructor): start without a per-user folder.
    bool m_noUserFolder = false;
};

// Every key at its default, validated: a fresh settings file.
MouseSetting DefaultSetting(int lanId = 1);

}  // namespace gaming
