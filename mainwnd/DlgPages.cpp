// The sensitivity and lighting pages, and bringing every control in line with the profile.
#include "ZucfgDlg.h"

LRESULT CZucfgDlg::OnSliderPos(WPARAM, LPARAM) { return TRUE; }
void CZucfgDlg::RefreshAll() {}
void CZucfgDlg::UpdateControls() {}
void CZucfgDlg::UpdateDpiStage() {}
void CZucfgDlg::UpdateLightControls() {}
void CZucfgDlg::ShowColorEdits(BOOL) {}
void CZucfgDlg::SetColorEdits(int, int, int) {}
void CZucfgDlg::DrawPages(CDC*) {}
void CZucfgDlg::OnLightTypeChosen(int) {}
void CZucfgDlg::OnDpiValueChosen(int) {}
void CZucfgDlg::OnToggle(CWnd*) {}
void CZucfgDlg::OnCycle(BOOL) {}
void CZucfgDlg::ApplyPaletteColor(int) {}
void CZucfgDlg::ApplyColorEdits() {}
int CZucfgDlg::LightModeOf(const ProfileInfo&) const { return 0; }
BOOL CZucfgDlg::ColorSourcesApply() const { return TRUE; }
BOOL CZucfgDlg::ColorEditsShownFor(const ProfileInfo&) const { return TRUE; }
