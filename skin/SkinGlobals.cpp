#include "SkinGlobals.h"

CIniFile g_skinIni;
CBitmap g_bmSkin;
CBitmap g_bmSkinMouse;
