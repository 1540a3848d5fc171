// What the main window owns and every skinned window of the program reads:
// the program folder, the skin font face and fonts, the settings paths, the
// background picture's path and the lighting palette.
#pragma once
#include <windows.h>

#include "Gdi.h"
#include "String.h"

extern wchar_t g_szAppDir[MAX_PATH];  // the program folder, with a trailing backslash
extern CString g_strFontFace;         // [GLOBAL] FONT
extern CFont g_fontLarge;             // 21 pixels, face g_strFontFace
extern CFont g_fontSmall;             // 16 pixels
extern CString g_strSettingFile;      // full path of GamingMouse
extern CString g_strMacroFile;        // full path of MacroSetting
extern CString g_strBackground;       // the background picture drawn on the main window

constexpr int kPaletteSize = 24;
extern const COLORREF k_Palette[kPaletteSize];  // the lighting page's swatches
