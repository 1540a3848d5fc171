#include "ZucfgApp.h"

#include <objidl.h>

#include <gdiplus.h>

#include "AppGlobals.h"
#include "Marks.h"
#include "ZucfgDlg.h"
#include "settings/UserFolder.h"

CZucfgApp::CZucfgApp() : CWinApp(nullptr) {}

const fw::MessageMap* CZucfgApp::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnCommand<ID_HELP, &CZucfgApp::OnHelp>(),
    };
    static const fw::MessageMap map(CWinApp::GetMessageMap(), entries);
    return &map;
}

BOOL CZucfgApp::InitInstance() {
    m_hMutex = ::CreateMutexW(nullptr, FALSE, kConfigMutex);
    if (m_hMutex && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
        return FALSE;  // a second copy: no window, nothing started
    }

    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr);
    fw::Mark("GDI+ started");

    wchar_t path[MAX_PATH] = L"";
    DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) path[0] = 0;
    if (wchar_t* slash = wcsrchr(path, L'\\')) slash[1] = 0;
    wcscpy_s(g_szAppDir, MAX_PATH, path);
    // The default background and profile picture, decoded while the window
    // is made; the first decoding also readies GDI+'s decoders (under Wine
    // that is most of its time), before the layout asks for its pictures.
    const std::wstring pictures = std::wstring(g_szAppDir) + L"skins\\DefaultPic\\";
    m_decodeAhead.Start([pictures] {
        return std::vector<std::wstring>{pictures + L"BGDef.jpg", pictures + L"ProfileDef.jpg"};
    });

    CreateUserFolder(L"\\Nebrix\\PZW-730\\");
    AfxEnableControlContainer();

    {
        CZucfgDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        m_pMainWnd = nullptr;
    }
    return FALSE;
}

int CZucfgApp::ExitInstance() {
    m_decodeAhead.Stop();  // before GDI+ ends
    if (m_gdiplusToken) {
        Gdiplus::GdiplusShutdown(m_gdiplusToken);
        m_gdiplusToken = 0;
    }
    if (m_hMutex) {
        ::ReleaseMutex(m_hMutex);
        ::CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    return CWinApp::ExitInstance();
}

void CZucfgApp::OnHelp() { OpenHelpFile(); }

void OpenHelpFile() {
    CString path;
    path.Format(L"%s\\Help\\Help.pdf", g_szAppDir);
    fw::ShellOpen(nullptr, path, nullptr, nullptr, SW_SHOW);
}
