// KBHook.dll: system-wide key and mouse-button input for the macro recorder.
//
// The program loads the library by its full path (never through the search
// path) and looks the seven exports up by name with GetProcAddress. While a
// hook is installed and enabled, each change it sees is posted to the
// registered window, in the order it happened:
//
//   WM_HOOKINPUT  (keys)           wParam  the virtual-key code
//                                  lParam  bit 0 extended key, bit 7 released;
//                                          so a press is 0 or 1, a release 0x80 or 0x81
//   WM_HOOKINPUT2 (mouse buttons)  wParam  WM_LBUTTONDOWN ... WM_XBUTTONUP
//                                  lParam  1 or 2 for XBUTTON1 or XBUTTON2, else 0
//
// Mouse moves and wheels are not posted. Nothing is posted while a hook is
// disabled; each hook starts disabled and is disabled again when removed.
// The registered window is the last one given to installhook,
// installmousehook or hookDlg. Installing an installed hook keeps the one hook
// (each change is still posted once). Every input is passed on to the rest of
// the system: nothing is swallowed, stored or logged.
//
// Low-level hooks are called on the thread that installed them, from inside
// its message loop: that thread must keep pumping messages, or every key and
// click of the whole system waits for it (up to the system's hook time-out).
// Unloading the library removes hooks still installed.
#pragma once
#include <windows.h>

constexpr UINT WM_HOOKINPUT = 0x040A;
constexpr UINT WM_HOOKINPUT2 = 0x1401;

// The exports' types, for GetProcAddress.
using KBHookWindowFn = void (*)(HWND);  // installhook, installmousehook, hookDlg
using KBHookEnableFn = void (*)(BOOL);  // enablehook, enablemousehook
using KBHookRemoveFn = void (*)();      // removehook, removemousehook
