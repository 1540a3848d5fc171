// CHidApp: the device service's application object. One instance per
// session (the mutex "Nebrix_PZW-730_Hid"); its only window is CMyWnd.
#pragma once

#include "WinApp.h"
#include "service/MyWnd.h"
#include "service/WinHandle.h"

#include <memory>

struct MutexTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) {
        ReleaseMutex(h);
        CloseHandle(h);
    }
};
using UniqueMutex = UniqueHandle<MutexTraits>;

class CHidApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
    const fw::MessageMap* GetMessageMap() const override;

private:
    UniqueMutex m_hMutex;
    std::unique_ptr<CMyWnd> m_pWnd;
};
