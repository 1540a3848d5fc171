// Small helpers the main window's files share.
#pragma once
#include <windows.h>

#include "String.h"

namespace mainwnd {

// A skin key or position key: the number in decimal.
inline CString Decimal(int n) {
    CString s;
    s.Format(L"%d", n);
    return s;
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

}  // namespace mainwnd
