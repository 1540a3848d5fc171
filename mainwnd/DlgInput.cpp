// Command routing by sender, mouse, keys, timers and page switching.
#include "ZucfgDlg.h"

BOOL CZucfgDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CDialog::OnCommand(wParam, lParam); }
BOOL CZucfgDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }
LRESULT CZucfgDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CDialog::DefWindowProc(message, wParam, lParam);
}
void CZucfgDlg::OnLButtonDown(UINT, CPoint) {}
void CZucfgDlg::OnMouseMove(UINT, CPoint) {}
BOOL CZucfgDlg::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }
void CZucfgDlg::OnTimer(UINT_PTR) {}
void CZucfgDlg::SwitchPage(int) {}
CString CZucfgDlg::BrowseJpgFile() { return CString(); }
void CZucfgDlg::ShowFunctionMenu(CPngListBtn*) {}
BOOL CZucfgDlg::HasOtherLeftClick(int) const { return TRUE; }
BOOL CZucfgDlg::CanAddMacroButton(int) const { return TRUE; }
void CZucfgDlg::OnFunctionChosen(WPARAM, LPARAM) {}
