/*
 * Gives the end-to-end tests their file helpers and their hold on programs running in other
 * processes. Windows found by title lead to process handles, which are waited on and, if need be,
 * terminated; EndProgramsIn goes by program path instead and needs no window. Lookups that fail
 * return empty values rather than raising an error. The mouse helpers filter the controller's log
 * and work out a wait from its last fetch.
 */
#include "E2eSupport.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <cwctype>

#include <cstdio>

namespace e2e {

std::wstring ExeFolder() {
    wchar_t exe[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring p(exe, n);
    return p.substr(0, p.rfind(L'\\'));
}

bool Exists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::wstring& dir) {
    // The shell expects a list of paths closed by an extra null; c_str() supplies only one.
    std::wstring from = dir + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

// An empty file and an unreadable one give the same result, so callers that care check Exists
// first.
std::vector<char> ReadBytes(const std::wstring& path) {
    std::vector<char> out;
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(f);
    return out;
}

std::wstring UniqueName() {
    static LONG counter = 0;
    wchar_t buf[64];
    swprintf(buf, 64, L"%lu-%ld-%lu", GetCurrentProcessId(), InterlockedIncrement(&counter), GetTickCount() % 100000);
    return buf;
}

vmouse::Process ProcessOf(HWND window) {
    DWORD pid = 0;
    if (!window || !GetWindowThreadProcessId(window, &pid))
        return vmouse::Process();
    // SYNCHRONIZE is needed for waiting on the process and PROCESS_TERMINATE for ending it.
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    return h ? vmouse::Process(h, pid) : vmouse::Process();
}

std::wstring ImagePath(HANDLE process) {
    wchar_t path[MAX_PATH];
    // Goes in as the buffer's capacity and comes back as the path's length without the null.
    DWORD n = MAX_PATH;
    if (!process || !QueryFullProcessImageNameW(process, 0, path, &n))
        return L"";
    return std::wstring(path, n);
}

std::wstring ImagePathOf(HWND window) {
    DWORD pid = 0;
    if (!window || !GetWindowThreadProcessId(window, &pid))
        return L"";
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    std::wstring path = ImagePath(h);
    if (h)
        CloseHandle(h);
    return path;
}

std::vector<HWND> ForeignWindowsTitled(const wchar_t* title) {
    std::vector<HWND> found;
    // Each search resumes behind the window found last, which walks through all the matches.
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, title); w; w = FindWindowExW(nullptr, w, nullptr, title)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        // The test's own windows are left out, as CloseWindowTitled may terminate the owner of
        // what is returned.
        if (pid != GetCurrentProcessId())
            found.push_back(w);
    }
    return found;
}

void CloseWindowTitled(const wchar_t* title, DWORD timeoutMs) {
    for (HWND w : ForeignWindowsTitled(title)) {
        // Opened before the close is posted: once the window is gone, its process can no longer be
        // looked up from it.
        vmouse::Process p = ProcessOf(w);
        PostMessageW(w, WM_CLOSE, 0, 0);
        if (p && !p.Wait(timeoutMs))
            p.Terminate();
    }
}

static std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s)
        c = wchar_t(towlower(c));
    return s;
}

void EndProgramsIn(const std::wstring& folder) {
    // The closing backslash keeps C:\build\bin from matching C:\build\bin2, and lower case is used
    // because Windows paths ignore case.
    const std::wstring prefix = Lower(folder + L"\\");
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W pe{};
    // Process32FirstW fails unless the size is filled in.
    pe.dwSize = sizeof pe;
    for (BOOL more = Process32FirstW(snap, &pe); more; more = Process32NextW(snap, &pe)) {
        HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                               pe.th32ProcessID);
        if (!h)
            continue;
        // Matches only at the start of the path. An unreadable path is empty and never matches.
        if (Lower(ImagePath(h)).rfind(prefix, 0) == 0)
            vmouse::Process(h, pe.th32ProcessID).Terminate();
        else
            CloseHandle(h);
    }
    CloseHandle(snap);
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(50);  // the condition lives in another process: nothing here to wait on
    }
    return true;
}

std::vector<vmouse::LogEntry> LogOf(vmouse::Controller& mouse, vmouse::Op op) {
    std::vector<vmouse::LogEntry> out;
    for (vmouse::LogEntry& e : mouse.Log())
        if (e.op == op)
            out.push_back(std::move(e));
    return out;
}

void WaitPastReadBackThrottle(vmouse::Controller& mouse) {
    std::vector<vmouse::LogEntry> gets = LogOf(mouse, vmouse::Op::GetFeature);
    if (gets.empty())
        return;
    // The service takes its time after the last fetch; a second from that is safe.
    uint32_t end = gets.back().timeMs + 1100;
    // The signed difference is negative when the time has already passed, and it survives a wrap
    // of the clock: an end of 0x100 seen from 0xFFFFFF00 leaves 512 ms.
    int32_t left = int32_t(end - vmouse::NowMs());
    if (left > 0)
        Sleep(DWORD(left));  // the throttle is time itself: nothing to wait on
}

}  // namespace e2e
