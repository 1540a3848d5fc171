/*
 * Feeds test steps to a dialog while its modal loop blocks the caller. RunModal and DriveModal
 * each fill a Driver on the stack and pass it to Drive, which shares it through g_driver, as a
 * timer callback gets no pointer of its own. Tick then waits for the window, runs the next step or
 * ends the dialog. With a single g_driver, drives cannot be nested.
 */
#include "ModalDriver.h"

#include <gtest/gtest.h>

namespace edtest {

namespace {

struct Driver {
    CDialog* dlg;  // null: the one found by the title
    const wchar_t* title;
    std::vector<Step> steps;
    size_t next = 0;
    DWORD start = 0;
};
Driver* g_driver = nullptr;

HWND Shown(const Driver& d) {
    HWND wnd = d.title ? FindWindowW(nullptr, d.title) : d.dlg->m_hWnd;
    return wnd && IsWindowVisible(wnd) ? wnd : nullptr;
}

void EndTimedOut(const Driver& d) {
    CDialog* dlg = d.dlg;
    if (!dlg && d.title)
        if (HWND wnd = FindWindowW(nullptr, d.title)) dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(wnd));
    if (dlg) dlg->EndDialog(static_cast<int>(kTimedOut));
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Driver* d = g_driver;
    if (!d) return;
    HWND wnd = Shown(*d);
    // The unsigned difference stays right when the tick count wraps. The last step has to end the
    // dialog itself: a window still visible on a later tick is ended with kTimedOut.
    if (GetTickCount() - d->start > 5000 || (wnd && d->next == d->steps.size())) {
        EndTimedOut(*d);
    } else if (wnd) {
        // The index moves on before the call, so a step that pumps messages itself lets the
        // following step run, not the same one again.
        d->steps[d->next++](wnd);
    }
}

void Drive(Driver& d, const std::function<void()>& run) {
    d.start = GetTickCount();
    g_driver = &d;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &Tick);
    run();
    KillTimer(nullptr, timer);
    g_driver = nullptr;
    EXPECT_EQ(d.steps.size(), d.next) << "steps run before the dialog ended";
}

}  // namespace

INT_PTR RunModal(CDialog& dlg, const wchar_t* title, std::vector<Step> steps) {
    Driver d{&dlg, title, std::move(steps)};
    INT_PTR result = -1;
    Drive(d, [&] { result = dlg.DoModal(); });
    return result;
}

void DriveModal(const wchar_t* title, std::vector<Step> steps, const std::function<void()>& run) {
    Driver d{nullptr, title, std::move(steps)};
    Drive(d, run);
}

void PostClick(HWND wnd, CPoint client) {
    CPoint screen = client;
    ClientToScreen(wnd, &screen);
    SetCursorPos(screen.x, screen.y);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(wnd, WM_LBUTTONUP, 0, at);
}

void PostKey(HWND wnd, UINT vk) {
    PostMessageW(wnd, WM_KEYDOWN, vk, 1);
    PostMessageW(wnd, WM_KEYUP, vk, 0xC0000001);
}

// Sent, not posted: the press is handled before the call returns, so a step can check its effect
// at once.
void Press(CWnd& button) {
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

guitest::Capture Painted(HWND wnd) {
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return guitest::CaptureClient(wnd);
}

bool InkIn(const guitest::Capture& cap, const RECT& rc, COLORREF color) {
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (cap.Pixel(x, y) == color) return true;
    return false;
}

}  // namespace edtest
