// Helpers for tests that drive the system's own dialogs (file dialogs and
// their boxes) opened from our windows.
#pragma once
#include <windows.h>

namespace guitest {

// The visible system dialog or box that `owner` owns itself; null when none.
HWND SystemDialogOwnedBy(HWND owner);

// A bound on a system dialog left open: `ms` after Start, whatever popup
// `owner` shows is cancelled, again every 200 ms while a box is in the way,
// and LeftOpen() holds from then on. One bound runs at a time.
class LeftOpenBound {
public:
    LeftOpenBound() { s_leftOpen = false; }
    ~LeftOpenBound() { Stop(); }
    LeftOpenBound(const LeftOpenBound&) = delete;
    LeftOpenBound& operator=(const LeftOpenBound&) = delete;

    void Start(HWND owner, UINT ms = 8000);
    void Stop();
    bool LeftOpen() const { return s_leftOpen; }

private:
    static void CALLBACK Cancel(HWND, UINT, UINT_PTR id, DWORD);
    static HWND s_owner;
    static bool s_leftOpen;
    UINT_PTR m_timer = 0;
};

}  // namespace guitest
