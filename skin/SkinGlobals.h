// The skin objects every skinned window shares. They belong to the main
// window, which fills them (language file, composed backgrounds, fonts, the
// program folder); they are defined here so that the toolkit links alone.
#pragma once
#include <windows.h>

#include "Gdi.h"
#include "String.h"
#include "settings/IniFile.h"

extern CIniFile g_skinIni;          // the current language skin file
extern CBitmap g_bmSkin;            // the main window's composed background
extern CBitmap g_bmSkinMouse;       // the same with the mouse picture drawn in
extern CFont g_fontLarge;           // 21 pixels, face g_strFontFace
extern CFont g_fontSmall;           // 16 pixels
extern wchar_t g_szAppDir[MAX_PATH];  // the program folder, with a trailing backslash
extern CString g_strFontFace;       // [GLOBAL] FONT
