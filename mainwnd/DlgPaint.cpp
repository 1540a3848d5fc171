// Painting the main window and composing the skin bitmaps; the button labels.
#include "ZucfgDlg.h"

void CZucfgDlg::OnPaint() { CPaintDC dc(this); }
void CZucfgDlg::ComposeSkin(CDC*, const CRect&) {}
void CZucfgDlg::DrawPageExtras(CDC*) {}
void CZucfgDlg::UpdateButtonLabels() {}
