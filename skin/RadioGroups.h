// Radio groups over arrays of skin buttons: check the one whose window is
// `wnd`, uncheck the others.
#pragma once
#include <windows.h>

class CPngListBtn;

constexpr int kPngListGroupSize = 6;

// Over the kPngListGroupSize buttons at `buttons`: the position checked, or
// -1 (nothing changes) when none of them is `wnd`; writes it to *pos if given.
int CheckPngListBtnGroup(HWND wnd, CPngListBtn* buttons, int* pos);
