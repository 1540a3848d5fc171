#include "BitmapBtnEx.h"

CBitmapBtnEx::~CBitmapBtnEx() = default;

// Both derived classes paint themselves; this keeps CBitmapBtn's look.
void CBitmapBtnEx::DrawItem(LPDRAWITEMSTRUCT dis) { CBitmapBtn::DrawItem(dis); }
