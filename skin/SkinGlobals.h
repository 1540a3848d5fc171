// The skin objects every skinned window shares: the language skin file and
// the composed backgrounds. The main window fills them; the program folder,
// the font face and the shared fonts are the main window's own globals.
#pragma once
#include <windows.h>

#include "Gdi.h"
#include "String.h"
#include "AppGlobals.h"
#include "settings/IniFile.h"

extern CIniFile g_skinIni;          // the current language skin file
extern CBitmap g_bmSkin;            // the main window's composed background
extern CBitmap g_bmSkinMouse;       // the same with the mouse picture drawn in
