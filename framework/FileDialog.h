// CFileDialog: the system's open and save file dialogs. The filter is written
// as "Text (*.txt)|*.txt|All (*.*)|*.*||".
#pragma once
#include <windows.h>
#include <commdlg.h>

#include "String.h"

class CWnd;

class CFileDialog {
public:
    CFileDialog(BOOL open, const wchar_t* defExt = nullptr, const wchar_t* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const wchar_t* filter = nullptr,
                CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK or IDCANCEL; owned by the parent, else the main window. IDCANCEL,
    // and no path, also when a dialog of ours that owns it ended meanwhile
    // (fw::DropFileDialogsOf): what was chosen then is not used.
    INT_PTR DoModal();
    CString GetPathName() const { return CString(m_file); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;

    // Callers may set further fields (lpstrInitialDir, lpstrTitle) before DoModal.
    OPENFILENAMEW m_ofn{};

private:
    BOOL m_open;
    CWnd* m_parent;
    CString m_filter;
    CString m_defExt;
    wchar_t m_file[MAX_PATH * 4] = L"";
    wchar_t m_title[MAX_PATH] = L"";
};

namespace fw {
// The file dialogs open on this thread for `ending` or for a window it owns
// return IDCANCEL and no path, whatever the user chooses in them.
void DropFileDialogsOf(HWND ending);
}  // namespace fw
