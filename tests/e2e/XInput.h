// Real input on the test display, as a user gives it: xdotool (a program of
// the display's system, started through Wine) moves the pointer, clicks and
// types into the X server, and Wine delivers it to whatever window is there.
#pragma once

#include <windows.h>

#include <string>

namespace xinput {

// Runs `xdotool <args>` and waits for it; true when it exited 0. The
// arguments go through a POSIX shell: quote with single quotes.
bool XDo(const std::wstring& args, DWORD timeoutMs = 15000);
// Gives a top-level window the keyboard focus and waits until it has it.
bool Focus(HWND window);
// Moves the pointer to a point of the screen and clicks the left button there.
bool ClickAt(POINT screen);
// Moves the pointer without clicking.
bool MoveTo(POINT screen);
// Presses and releases one key, by its X keysym name ("Escape").
bool Key(const wchar_t* keysym);

}  // namespace xinput
