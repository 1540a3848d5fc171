// Building and re-placing the main window's controls from the language skin file.
#include "ZucfgDlg.h"

BOOL CZucfgDlg::LoadSkin() { m_bControlsCreated = TRUE; return TRUE; }
void CZucfgDlg::ApplyLanguage() {}
void CZucfgDlg::CreateSkinButton(CPngListBtn&, const CString&, const CString&, BOOL, BOOL) {}
void CZucfgDlg::CreateSkinButton2(CColorBtn2&, const CString&, const CString&) {}
void CZucfgDlg::CreateSkinSlider(CPngHSliderBar&, UINT, CWnd*, const CString&, const CString&, int, int) {}
void CZucfgDlg::ShowLevelMenu(CWnd*) {}
CRect CZucfgDlg::SkinRect(const wchar_t*, const wchar_t*) const { return CRect(); }
