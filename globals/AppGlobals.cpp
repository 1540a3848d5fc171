/*
 * Defines the one copy of the state that the header declares extern: the main dialog fills the
 * paths and fonts, and the other windows read them.
 */
#include "AppGlobals.h"

wchar_t g_szAppDir[MAX_PATH];
CString g_strFontFace;
CFont g_fontLarge;
CFont g_fontSmall;
CString g_strSettingFile;
CString g_strMacroFile;
CString g_strBackground;

// The 24 entries fill kPaletteSize exactly; with fewer, the remaining ones would become zero,
// which is black.
const COLORREF k_Palette[kPaletteSize] = {
    RGB(140, 0, 0),     RGB(200, 0, 0),     RGB(255, 0, 0),     RGB(255, 30, 0),   RGB(255, 135, 0),
    RGB(255, 210, 50),  RGB(255, 255, 0),   RGB(150, 255, 0),   RGB(0, 255, 0),    RGB(20, 130, 20),
    RGB(140, 140, 140), RGB(70, 70, 70),    RGB(60, 45, 145),   RGB(125, 50, 150), RGB(150, 0, 255),
    RGB(255, 0, 255),   RGB(255, 50, 150),  RGB(255, 200, 255), RGB(10, 0, 150),   RGB(0, 20, 255),
    RGB(30, 140, 255),  RGB(0, 255, 255),   RGB(210, 210, 210), RGB(255, 255, 255),
};
