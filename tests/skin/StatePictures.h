// The four state pictures the picture-button tests tell apart by colour, and
// the two caption colours they look for.
#pragma once
#include "SkinFixtures.h"

namespace skintest {

constexpr COLORREF kNormalPic = RGB(200, 0, 0);
constexpr COLORREF kOverPic = RGB(0, 150, 0);
constexpr COLORREF kDownPic = RGB(0, 0, 160);
constexpr COLORREF kDisabledPic = RGB(90, 90, 90);
constexpr COLORREF kNormalText = RGB(255, 255, 0);
constexpr COLORREF kSecondText = RGB(0, 255, 255);

struct StatePictures {
    CBitmap pics[4];

    // Solid pictures of w x h as the button's states, the caption colours
    // and a caption font large enough to find its ink.
    template <class Button> void LoadInto(Button& button, int w, int h) {
        COLORREF colors[] = {kNormalPic, kOverPic, kDownPic, kDisabledPic};
        for (int i = 0; i < 4; ++i) SolidBitmap(pics[i], w, h, colors[i]);
        button.LoadStateBitmaps(&pics[0], &pics[1], &pics[2], &pics[3], CRect(0, 0, w, h));
        button.SetTextColors(kNormalText, kSecondText);
        button.SetFontSize(30);
    }
};

}  // namespace skintest
