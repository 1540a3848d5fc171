// The landed program folder the data tests read: build/bin beside the
// test program's build/tests, never a copy.
#pragma once
#include <windows.h>

#include <string>

// With a closing backslash.
inline std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path);
    s.resize(s.find_last_of(L'\\') + 1);
    return s + L"..\\bin\\";
}
