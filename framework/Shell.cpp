/*
 * Routes file opening through a replaceable function pointer, with ShellExecuteW as the fallback.
 */
#include "Shell.h"

#include <shellapi.h>

#include <atomic>

namespace {
std::atomic<fw::ShellOpenFn> g_open{nullptr};
}

namespace fw {
HINSTANCE ShellOpen(HWND owner, const wchar_t* file, const wchar_t* params, const wchar_t* dir, int show) {
    // Loaded once, so the null test and the call see the same pointer.
    ShellOpenFn fn = g_open.load(std::memory_order_relaxed);
    return fn ? fn(owner, file, params, dir, show) : ::ShellExecuteW(owner, L"open", file, params, dir, show);
}
ShellOpenFn SetShellOpen(ShellOpenFn fn) { return g_open.exchange(fn); }
}  // namespace fw
