// Drives a modal dialog from inside its own loop, as a user would: a thread
// timer runs one step per tick once the window is shown, so whatever a step
// posts is handled before the next one looks. A dialog still open when the
// steps ran out or 5 s passed is ended with kTimedOut.
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "Framework.h"
#include "GuiTest.h"

namespace edtest {

constexpr INT_PTR kTimedOut = -2;

using Step = std::function<void(HWND)>;

// `title`: the window is found by it, as the main window finds its dialogs;
// null: by the dialog's own handle (a dialog without a title).
INT_PTR RunModal(CDialog& dlg, const wchar_t* title, std::vector<Step> steps);
// The same for a dialog that `run` makes and runs itself, found by its title.
void DriveModal(const wchar_t* title, std::vector<Step> steps, const std::function<void()>& run);

// Input as it reaches a window from outside: posted presses in client
// coordinates, with the cursor moved there first (lists read it).
void PostClick(HWND wnd, CPoint client);
void PostKey(HWND wnd, UINT vk);
// A press of a skinned button: its parent gets BN_CLICKED from its handle.
void Press(CWnd& button);

// The client area after a complete repaint, children included.
guitest::Capture Painted(HWND wnd);
// Some pixel of `rc` has exactly `color`.
bool InkIn(const guitest::Capture& cap, const RECT& rc, COLORREF color);

}  // namespace edtest
