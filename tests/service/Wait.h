// Polls a condition that has no event of its own, for at most `ms`.
#pragma once

#include <windows.h>

#include <functional>

constexpr DWORD kWaitMs = 5000;

inline bool WaitUntil(const std::function<bool()>& done, DWORD ms = kWaitMs) {
    ULONGLONG end = GetTickCount64() + ms;
    while (!done()) {
        if (GetTickCount64() > end)
            return false;
        Sleep(1);
    }
    return true;
}
