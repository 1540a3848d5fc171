#include "SkinGlobals.h"

// Only read, value by value, by every window it lays out: kept decoded
// until the file changes.
CIniFile g_skinIni = [] {
    CIniFile ini;
    ini.KeepWhileUnchanged(true);
    return ini;
}();
CBitmap g_bmSkin;
CBitmap g_bmSkinMouse;
