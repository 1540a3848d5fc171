// Opening a file with the shell's default action. Programs call
// fw::ShellOpen, never ::ShellExecuteW directly, so that tests can see what
// would be opened without starting a viewer (SetShellOpen).
#pragma once
#include <windows.h>

namespace fw {
// As ShellExecuteW with the verb "open".
using ShellOpenFn = HINSTANCE (*)(HWND owner, const wchar_t* file, const wchar_t* params, const wchar_t* dir,
                                  int show);
HINSTANCE ShellOpen(HWND owner, const wchar_t* file, const wchar_t* params, const wchar_t* dir, int show);
// Replaces the call (null: back to the shell's); returns the previous one.
ShellOpenFn SetShellOpen(ShellOpenFn fn);
}  // namespace fw
