/*
 * Starts the service's main window under a named mutex and takes both down again at exit.
 * InitInstance asks for the mutex first, so a second instance leaves before it creates a window.
 */
#include "service/HidApp.h"

#include "service/ServiceMessages.h"

CHidApp theApp;

namespace {
constexpr UINT kHelpCommand = 0xE146;  // the framework's help command id
}

const fw::MessageMap* CHidApp::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnCommand<kHelpCommand, &CWinApp::OnHelp>(),
    };
    static const fw::MessageMap map(CWinApp::GetMessageMap(), entries);
    return &map;
}

BOOL CHidApp::InitInstance() {
    AfxEnableControlContainer();
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kServiceTitle);
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        // Another instance runs: end at once and tell it nothing.
        CloseHandle(mutex);
        return FALSE;
    }
    m_hMutex.reset(mutex);
    m_pWnd = std::make_unique<CMyWnd>();
    if (!m_pWnd->Create())
        return FALSE;
    m_pMainWnd = m_pWnd.get();
    return TRUE;
}

int CHidApp::ExitInstance() {
    m_hMutex.reset();
    // m_pMainWnd is a plain pointer to the window that m_pWnd owns, so it is cleared before the
    // window goes.
    m_pMainWnd = nullptr;
    m_pWnd.reset();
    return CWinApp::ExitInstance();
}
