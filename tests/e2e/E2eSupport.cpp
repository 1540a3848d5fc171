#include "E2eSupport.h"

#include "settings/UserFolder.h"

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
    std::wstring from = dir + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

bool CopyTree(const std::wstring& from, const std::wstring& to) {
    DWORD attr = GetFileAttributesW(from.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY))
        return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return true;
    bool ok = true;
    do {
        std::wstring name = fd.cFileName;
        if (name != L"." && name != L"..")
            ok = CopyTree(from + L"\\" + name, to + L"\\" + name) && ok;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return ok;
}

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

UserFolderAside::UserFolderAside(bool createEmpty) {
    std::wstring appData = GetAppDataFolder();
    if (appData.empty())
        return;
    CreateUserFolder(kUserFolder);
    m_folder = appData + L"\\Nebrix\\PZW-730";
    m_backup = m_folder + L".e2e-backup";
    if (Exists(m_backup))
        RemoveTree(m_folder);  // a crashed run left the real one there
    else
        MoveFileW(m_folder.c_str(), m_backup.c_str());
    m_ok = !Exists(m_folder) && (!createEmpty || CreateDirectoryW(m_folder.c_str(), nullptr));
}

UserFolderAside::~UserFolderAside() {
    if (m_folder.empty())
        return;
    RemoveTree(m_folder);
    if (Exists(m_backup))
        MoveFileW(m_backup.c_str(), m_folder.c_str());
}

vmouse::Process ProcessOf(HWND window) {
    DWORD pid = 0;
    if (!window || !GetWindowThreadProcessId(window, &pid))
        return vmouse::Process();
    HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    return h ? vmouse::Process(h, pid) : vmouse::Process();
}

std::wstring ImagePath(HANDLE process) {
    wchar_t path[MAX_PATH];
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
    for (HWND w = FindWindowExW(nullptr, nullptr, nullptr, title); w; w = FindWindowExW(nullptr, w, nullptr, title)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != GetCurrentProcessId())
            found.push_back(w);
    }
    return found;
}

void CloseWindowTitled(const wchar_t* title, DWORD timeoutMs) {
    for (HWND w : ForeignWindowsTitled(title)) {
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
    const std::wstring prefix = Lower(folder + L"\\");
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W pe{};
    pe.dwSize = sizeof pe;
    for (BOOL more = Process32FirstW(snap, &pe); more; more = Process32NextW(snap, &pe)) {
        HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                               pe.th32ProcessID);
        if (!h)
            continue;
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

}  // namespace e2e
