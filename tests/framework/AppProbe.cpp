// A GUI program on the framework's entry point, started by AppTest: its main
// window destroys itself once the loop runs, which ends Run; ExitInstance's
// value becomes the exit code. A key message posted to the window must pass
// the main window's PreTranslateMessage on the way.
#include "Framework.h"

namespace {

constexpr UINT WM_FINISH = WM_APP + 1;

class CMainProbe : public CWnd {
public:
    bool sawKey = false;
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F9) { sawKey = true; return TRUE; }
        return FALSE;
    }
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {fw::OnMessage<WM_FINISH, &CMainProbe::OnFinish>()};
        static const fw::MessageMap map(CWnd::GetMessageMap(), entries);
        return &map;
    }
    LRESULT OnFinish(WPARAM, LPARAM) {
        DestroyWindow();
        return 0;
    }
};

class CProbeApp : public CWinApp {
public:
    CMainProbe wnd;
    BOOL InitInstance() override {
        if (!wnd.CreateEx(0, nullptr, L"app probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) return FALSE;
        m_pMainWnd = &wnd;
        wnd.PostMessage(WM_KEYDOWN, VK_F9, 0);
        wnd.PostMessage(WM_FINISH);
        return TRUE;
    }
    int ExitInstance() override { return wnd.sawKey ? 42 : 1; }
};

CProbeApp theApp;

}  // namespace
