// CBitmapBtnEx: the common base of the picture buttons that paint themselves
// differently from CBitmapBtn (the menu rows and CPngListBtn).
#pragma once
#include "BitmapBtn.h"

class CBitmapBtnEx : public CBitmapBtn {
public:
    ~CBitmapBtnEx() override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
};
