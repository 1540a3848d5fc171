/*
 * Turns pointer, key and focus requests into xdotool commands and reports whether they succeeded.
 * MoveTo, ClickAt, Key and Focus all build an argument string and hand it to XDo, which starts a
 * host shell through CreateProcessW. The exit status travels back through a file in the temp
 * folder that XDo polls for, reads and deletes. Focus does one thing more: after the command it
 * waits until Windows, too, reports the window as the foreground one.
 */
#include "XInput.h"

#include "E2eSupport.h"

#include <cstdio>
#include <cstdlib>

namespace xinput {

namespace {

// Wine's own converter from a Windows path to the host's; null outside Wine.
std::string UnixPath(const std::wstring& windowsPath) {
    using Convert = char*(CDECL*)(const wchar_t*);
    // Looked up at run time because only Wine's kernel32 exports it; linking to it would keep the
    // program from loading elsewhere.
    auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return "";
    char* p = convert(windowsPath.c_str());
    if (!p)
        return "";
    std::string out = p;
    // The converter allocates its result on the process heap, so it is freed there once copied.
    HeapFree(GetProcessHeap(), 0, p);
    return out;
}

// Makes one wide character of each byte without decoding; ASCII paths come through unchanged.
std::wstring Widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The X window Wine made for a top-level window (0 when it has none).
unsigned long XWindowOf(HWND window) {
    return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(GetPropW(window, L"__wine_x11_whole_window")));
}

}  // namespace

bool XDo(const std::wstring& args, DWORD timeoutMs) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The unique name keeps a status left by another call from being read as this one's answer.
    const std::wstring status = std::wstring(temp) + L"nebrix-xdo-" + e2e::UniqueName() + L".rc";
    const std::string unixStatus = UnixPath(status);
    if (unixStatus.empty())
        return false;
    // A host program's process handle cannot be waited on under Wine: the
    // shell leaves its exit status in a file instead.
    std::wstring cmd = L"/bin/sh -c \"xdotool " + args + L" >/dev/null 2>&1; echo $? > '" + Widen(unixStatus) + L".part'; mv '" +
                       Widen(unixStatus) + L".part' '" + Widen(unixStatus) + L"'\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fwprintf(stderr, L"xdotool: cannot start /bin/sh (error %lu)\n", GetLastError());
        return false;
    }
    if (pi.hThread)
        CloseHandle(pi.hThread);
    if (pi.hProcess)
        CloseHandle(pi.hProcess);
    // The status file gets this name by the mv, after the echo into the .part file has finished,
    // so once it exists it is complete.
    if (!e2e::WaitUntil([&] { return e2e::Exists(status); }, timeoutMs)) {
        fwprintf(stderr, L"xdotool %ls: no answer\n", args.c_str());
        return false;
    }
    std::vector<char> rc = e2e::ReadBytes(status);
    DeleteFileW(status.c_str());
    // ReadBytes gives raw bytes; atoi needs the terminating zero.
    rc.push_back(0);
    if (atoi(rc.data()) != 0)
        fwprintf(stderr, L"xdotool %ls: exit status %d\n", args.c_str(), atoi(rc.data()));
    return atoi(rc.data()) == 0;
}

bool Focus(HWND window) {
    // The X window id names exactly one window. Without one, the branch below searches by the
    // whole title, anchored with ^ and $ so that a longer title containing it does not match.
    if (unsigned long xid = XWindowOf(window)) {
        wchar_t args[64];
        swprintf(args, 64, L"windowfocus --sync %lu", xid);
        if (!XDo(args))
            return false;
    } else {
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 256);
        if (!XDo(L"search --name '^" + std::wstring(title) + L"$' windowfocus --sync"))
            return false;
    }
    // Wine takes the focus from the X server's event in its own time.
    if (e2e::WaitUntil([&] { return GetForegroundWindow() == window; }, 5000))
        return true;
    fwprintf(stderr, L"xdotool: the window %p did not become the foreground window (%p is)\n", (void*)window,
             (void*)GetForegroundWindow());
    return false;
}

bool MoveTo(POINT screen) {
    wchar_t args[64];
    swprintf(args, 64, L"mousemove %ld %ld", screen.x, screen.y);
    return XDo(args);
}

bool ClickAt(POINT screen) {
    wchar_t args[80];
    swprintf(args, 80, L"mousemove %ld %ld click 1", screen.x, screen.y);
    return XDo(args);
}

bool Key(const wchar_t* keysym) { return XDo(std::wstring(L"key ") + keysym); }

}  // namespace xinput
