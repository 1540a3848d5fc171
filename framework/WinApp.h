// CWinApp: the program's one application object. Declare one global instance
// (like `CHidApp theApp;`); the framework's wWinMain (AppMain.cpp, linked into
// GUI programs built with -municode) then drives it:
//   InitInstance() FALSE -> ExitInstance() ends the program at once;
//   TRUE -> Run(): the message loop until WM_QUIT (posted when m_pMainWnd's
//   window is destroyed), then ExitInstance().
// The loop passes each message to PreTranslateMessage of the bound windows
// from its target up to the main window before dispatching it; modal dialogs
// pump the same way.
#pragma once
#include <windows.h>

#include "Wnd.h"

// The framework's help command: F1 in a dialog sends it to the dialog, whose
// unhandled commands reach the application.
constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int Run();
    virtual int ExitInstance() { return m_exitCode; }
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Called when the queue runs empty; TRUE asks for another call first.
    virtual BOOL OnIdle(LONG count);
    // The framework's help command handler: nothing to show by default.
    void OnHelp() {}

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    const wchar_t* m_pszAppName = nullptr;
    int m_exitCode = 0;  // wParam of the WM_QUIT that ended Run
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
// A message box owned by the main window (if any), titled with the program name.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);
// Hosting of ActiveX controls is not needed: the call stays for the Parts that make it.
inline void AfxEnableControlContainer() {}

namespace fw {
// What wWinMain does with the registered application object; returns the exit code.
int RunApplication();
// Gets one message and passes it on (translation chain, then dispatch); FALSE
// when it was WM_QUIT, whose code is then in *quitCode.
BOOL PumpMessage(int* quitCode);
// The translation chain for msg: the application's, or the bound windows up
// from the target when there is no application object.
BOOL PreTranslate(MSG* msg);
}  // namespace fw
