// The time that controls' time rules read (click guards, repeat delays).
// Controls must take time from fw::GetTickCount(), never ::GetTickCount()
// directly, so that tests can set the clock with SetTickSource and check a
// 500 ms rule without waiting 500 ms. Window timers stay real timers: tests
// drive them by sending WM_TIMER.
#pragma once
#include <windows.h>

namespace fw {
using TickSource = DWORD (*)();
// The system tick count, unless a test set another source.
DWORD GetTickCount();
// Replaces the source (null: back to the system's); returns the previous one.
TickSource SetTickSource(TickSource source);
}  // namespace fw
