// What the end-to-end fixtures share: files and folders, the user's Nebrix
// folder put aside for a test, and the processes the programs under test
// start by themselves.
#pragma once

#include "VMouseControl.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// The folder of this test program (build/tests/hid).
std::wstring ExeFolder();
bool Exists(const std::wstring& path);
void RemoveTree(const std::wstring& dir);
// Copies a file, or a folder with everything in it, to `to`.
bool CopyTree(const std::wstring& from, const std::wstring& to);
// The whole file; empty when it cannot be read.
std::vector<char> ReadBytes(const std::wstring& path);
// Unique per process and call.
std::wstring UniqueName();

// The user's per-user folder (<AppData>\Nebrix\PZW-730) waits beside while a
// test runs, and comes back after. The test starts without one (Remove) or
// with an empty one (the default).
class UserFolderAside {
public:
    explicit UserFolderAside(bool createEmpty = true);
    ~UserFolderAside();
    UserFolderAside(const UserFolderAside&) = delete;
    UserFolderAside& operator=(const UserFolderAside&) = delete;

    bool Ok() const { return m_ok; }
    const std::wstring& Folder() const { return m_folder; }
    std::wstring SettingsPath() const { return m_folder + L"\\GamingMouse"; }
    std::wstring BulletPath() const { return m_folder + L"\\BulletSetting"; }

private:
    std::wstring m_folder, m_backup;
    bool m_ok = false;
};

// The process that owns a window, opened for waiting and ending.
vmouse::Process ProcessOf(HWND window);
// The full path of a running process's program file.
std::wstring ImagePath(HANDLE process);
// The same for the process that owns a window.
std::wstring ImagePathOf(HWND window);
// Top-level windows with this exact title that other processes own.
std::vector<HWND> ForeignWindowsTitled(const wchar_t* title);
// Posts WM_CLOSE to each of them and waits for their processes to end.
void CloseWindowTitled(const wchar_t* title, DWORD timeoutMs);
// Ends every process whose program file lies in `folder`.
void EndProgramsIn(const std::wstring& folder);
// Polls `done` every 50 ms for a condition held by another process; true
// once it holds.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000);

}  // namespace e2e
