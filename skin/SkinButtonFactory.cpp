/*
 * Turns one skin entry into a finished button: parses it, loads the pictures its file field names,
 * creates the window and then dresses it. The window has to come before the shape, which is set on
 * its handle.
 */
#include "SkinButtonFactory.h"

#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace {
constexpr COLORREF kLightText = RGB(255, 255, 255);
constexpr COLORREF kLightHover = RGB(0, 113, 185);  // 0xB97100
}  // namespace

void CreateSkinPngButton(CPngListBtn* button, CWnd* parent, const wchar_t* section, const wchar_t* key,
                         BOOL light, CBitmap* background) {
    if (!button) return;
    SkinItem item;
    ParseSkinItem(g_skinIni.GetString(section, key, L""), &item);
    const CRect rc = ToRect(item.rect);
    const int w = rc.Width(), h = rc.Height();

    // Generic buttons: a shared background set and the icon set after the underscore.
    CString pictureName(item.file);
    CString iconName;
    // "btnPng_save" takes its state pictures from "btnPng" and its icons from "save"; without an
    // underscore the icons go by the whole name.
    const bool generic = pictureName.Find(L"btnPng") >= 0;
    if (generic) {
        int underscore = pictureName.Find(L'_');
        iconName = underscore >= 0 ? pictureName.Mid(underscore + 1) : pictureName;
        pictureName = L"btnPng";
    }

    BtnImageSet set;
    CBitmap mask;
    set.mask = &mask;
    LoadButtonImages(pictureName, item.flag, &set, nullptr);

    button->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, w, h), parent, 0);
    // LoadButtonImages nulls set.mask when there is no mask file, and the button then stays
    // rectangular.
    if (set.mask) button->SetMaskRegion(set.mask);
    if (light) {
        button->SetTextColors(kLightText, kLightHover);
        button->SetTextAlign(1);
    }
    // Here rc is the place in the parent to crop from; the state pictures start at 0,0.
    button->SetBackground(background, rc);
    button->LoadStateBitmaps(&set.normal, &set.over, &set.down, &set.disabled, CRect(0, 0, w, h));
    button->MoveWindow(rc.left, rc.top, w, h, TRUE);
    CString caption(item.file);
    button->SetText(caption, 0, -1);
    button->SetTooltipText(&caption, FALSE);

    if (generic) {
        BtnImageSet icons;
        SIZE iconSize{};
        LoadButtonImages(iconName, FALSE, &icons, &iconSize);
        button->SetIconBitmaps(&icons.normal, &icons.over, &icons.down, CRect(0, 0, iconSize.cx, iconSize.cy));
    }
}
