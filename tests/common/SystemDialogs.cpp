/*
 * Finds a window's system dialog among the calling thread's windows, and cancels an owner's popups
 * from a thread timer, whose callback gets no object and so works on static state.
 */
#include "SystemDialogs.h"

#include <cwchar>

#include "Framework.h"

namespace guitest {

HWND SystemDialogOwnedBy(HWND owner) {
    struct Find {
        HWND owner, found;
    } find{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM p) {
            auto* f = reinterpret_cast<Find*>(p);
            // Room for the six characters of "#32770"; a longer class name is cut to seven and
            // still differs.
            wchar_t cls[8] = L"";
            GetClassNameW(w, cls, 8);
            // Our own dialogs have the dialog class too, and an object.
            if (wcscmp(cls, L"#32770") || !IsWindowVisible(w) || GetWindow(w, GW_OWNER) != f->owner ||
                CWnd::FromHandlePermanent(w))
                return TRUE;
            f->found = w;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND LeftOpenBound::s_owner = nullptr;
bool LeftOpenBound::s_leftOpen = false;

void LeftOpenBound::Start(HWND owner, UINT ms) {
    // Ends a running timer before its id is overwritten.
    Stop();
    s_owner = owner;
    s_leftOpen = false;
    m_timer = SetTimer(nullptr, 0, ms, &Cancel);
}

void LeftOpenBound::Stop() {
    if (m_timer) KillTimer(nullptr, m_timer);
    m_timer = 0;
}

void CALLBACK LeftOpenBound::Cancel(HWND, UINT, UINT_PTR id, DWORD) {
    // Reusing the id replaces the first, longer period.
    SetTimer(nullptr, id, 200, &Cancel);
    s_leftOpen = true;
    HWND top = GetLastActivePopup(s_owner);
    // With no popup open, GetLastActivePopup returns the owner itself, which must not get
    // IDCANCEL.
    if (top && top != s_owner) PostMessageW(top, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace guitest
