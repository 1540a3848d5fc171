/*
 * Looks for the swatch before touching any check, since clearing during the search would lose the
 * selection when no window matches.
 */
#include "ColorBtnGroup.h"

#include "ColorBtn2.h"

int CheckColorBtnGroup(HWND wnd, CColorBtn2* buttons, int* pos) {
    if (!buttons) return -1;
    int found = -1;
    for (int i = 0; i < kColorGroupSize && found < 0; ++i)
        if (buttons[i].m_hWnd == wnd) found = i;
    if (found < 0) return -1;
    for (int i = 0; i < kColorGroupSize; ++i) buttons[i].SetCheck(i == found);
    if (pos) *pos = found;
    return found;
}
