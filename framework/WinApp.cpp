/*
 * Runs the message loop for the one registered application object, which must exist before
 * RunApplication is called. RunApplication calls InitInstance and then Run, which does idle work
 * while the queue is empty and then pumps one message. PumpMessage offers it to PreTranslate and
 * dispatches it only if that declines.
 */
#include "WinApp.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp(const wchar_t* appName) : m_hInstance(GetModuleHandleW(nullptr)), m_pszAppName(appName) {
    // One application per program: the first one constructed is it.
    if (!g_app) g_app = this;
}

CWinApp::~CWinApp() {
    // A later application object that was never registered must not clear the first one's pointer.
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    HWND main = CWnd::SafeHwnd(m_pMainWnd);
    if (CWnd::WalkPreTranslateTree(main, msg)) return TRUE;
    // A modeless window outside the main window's chain: the main window last.
    if (main && msg->hwnd && msg->hwnd != main) {
        // Climbs from child to parent to the top-level window; the main window is asked only if
        // that is another one.
        HWND top = msg->hwnd;
        while ((GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) && GetParent(top)) top = GetParent(top);
        if (top != main) return m_pMainWnd->PreTranslateMessage(msg);
    }
    return FALSE;
}

BOOL CWinApp::OnIdle(LONG) {
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinApp::Run() {
    for (;;) {
        MSG peek;
        // n counts idle calls since the last message; a FALSE from OnIdle ends them, and
        // PumpMessage then blocks until a message arrives.
        for (LONG n = 0; !PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE);)
            if (!OnIdle(n++)) break;
        if (!fw::PumpMessage(&m_exitCode)) break;
    }
    return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
HINSTANCE AfxGetInstanceHandle() { return GetModuleHandleW(nullptr); }

int AfxMessageBox(const wchar_t* text, UINT type) {
    HWND owner = CWnd::SafeHwnd(AfxGetMainWnd());
    if (owner && !IsWindow(owner)) owner = nullptr;
    const wchar_t* title = g_app && g_app->m_pszAppName ? g_app->m_pszAppName : L"";
    return MessageBoxW(owner, text, title, type);
}

namespace fw {

BOOL PreTranslate(MSG* msg) {
    if (g_app) return g_app->PreTranslateMessage(msg);
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

BOOL PumpMessage(int* quitCode) {
    MSG msg;
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
        if (quitCode) *quitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    if (!PreTranslate(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return TRUE;
}

int RunApplication() {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    if (!app->InitInstance()) {
        // A failed start may leave a main window behind; it is destroyed before ExitInstance runs.
        if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

}  // namespace fw
