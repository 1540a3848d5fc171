#include "SkinGlobals.h"

CIniFile g_skinIni;
CBitmap g_bmSkin;
CBitmap g_bmSkinMouse;
CFont g_fontLarge;
CFont g_fontSmall;
wchar_t g_szAppDir[MAX_PATH];
CString g_strFontFace;
