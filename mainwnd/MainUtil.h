// Small helpers the main window's files share.
#pragma once
#include <windows.h>

#include "String.h"
#include "service/ServiceMessages.h"
#include "settings/FileIo.h"

namespace mainwnd {

// A skin key or position key: the number in decimal.
inline CString Decimal(int n) {
    CString s;
    s.Format(L"%d", n);
    return s;
}

// What tells one state of a file from the next (size and write time); all
// zero when the file is not there.
inline fileio::Stamp StampOf(const wchar_t* path) {
    fileio::Stamp stamp;
    if (!path || !fileio::GetStamp(path, &stamp)) stamp = fileio::Stamp();
    return stamp;
}

// A picture "exists" for the window when it opens for reading.
inline bool Readable(const CString& path) {
    if (path.IsEmpty()) return false;
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(h);
    return true;
}

// Sent, not posted, under a wait cursor: the service answers once the mouse is
// written. Bounded, so a hung service cannot freeze the window for good.
inline void SendToService(UINT msg, UINT waitMs) {
    HWND service = ::FindWindowW(nullptr, kServiceTitle);
    if (!service) return;
    HCURSOR old = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(service, msg, 0, 0, SMTO_NORMAL, waitMs, &answer);
    ::SetCursor(old);
}

}  // namespace mainwnd
