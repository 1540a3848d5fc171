// Radio group over the lighting page's colour swatches.
#pragma once
#include <windows.h>

class CColorBtn2;

constexpr int kColorGroupSize = 24;

// Over the kColorGroupSize swatches at `buttons`: the position checked, or -1
// (nothing changes) when none of them is `wnd`; writes it to *pos if given.
// A swatch repaints only when its state changes.
int CheckColorBtnGroup(HWND wnd, CColorBtn2* buttons, int* pos);
