// What the end-to-end fixtures share: files and folders, the user's Nebrix
// folder put aside for a test, and the processes the programs under test
// start by themselves.
#pragma once

#include "UserFolderAside.h"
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
using vmouse::CopyTree;
// The whole file; empty when it cannot be read.
std::vector<char> ReadBytes(const std::wstring& path);
// Unique per process and call.
std::wstring UniqueName();

// The user's per-user folder waits beside while an end-to-end test runs.
class UserFolderAside : public testcommon::UserFolderAside {
public:
    explicit UserFolderAside(bool createEmpty = true) : testcommon::UserFolderAside(L".e2e-backup", createEmpty) {}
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

// The mouse's log entries of one kind, in order.
std::vector<vmouse::LogEntry> LogOf(vmouse::Controller& mouse, vmouse::Op op);
// Returns once the service's read-back throttle after the mouse's last
// fetch is over, so that the next change is read back.
void WaitPastReadBackThrottle(vmouse::Controller& mouse);

}  // namespace e2e
