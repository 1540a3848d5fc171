// CZucfgApp: the configuration program's application object. One copy runs
// (the mutex named as the main window's title); it starts GDI+, records the
// program folder, makes the per-user folder and runs the main dialog.
#pragma once
#include <windows.h>

#include "DecodeAhead.h"
#include "Framework.h"

constexpr wchar_t kConfigMutex[] = L"Nebrix PZW-730";

class CZucfgApp : public CWinApp {
public:
    CZucfgApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
    void OnHelp();
    const fw::MessageMap* GetMessageMap() const override;

    HANDLE m_hMutex = nullptr;
    ULONG_PTR m_gdiplusToken = 0;

private:
    CDecodeAhead m_decodeAhead;  // the pictures every start shows, while the window is made
};

// Opens g_szAppDir + "\Help\Help.pdf" with the shell's default action.
void OpenHelpFile();
