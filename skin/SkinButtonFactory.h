// Builds one CPngListBtn from a skin entry: its pictures, window, shape,
// colours, background, place, caption, tooltip and, for generic "btnPng"
// buttons, its icon.
#pragma once
#include "PngListBtn.h"

class CWnd;

// `light`: white caption, hover colour 0xB97100, centred. `background`: the
// picture the button crops its rectangle from (the parent's own background
// or g_bmSkin). The button gets id 0; its parent tells it by its handle.
void CreateSkinPngButton(CPngListBtn* button, CWnd* parent, const wchar_t* section, const wchar_t* key,
                         BOOL light, CBitmap* background);
