#include "ServiceFixture.h"

#include "settings/GamingMouse.h"
#include "settings/UserFolder.h"

#include <shellapi.h>

using e2e::Exists;

std::vector<Received> g_received;

namespace {

const wchar_t kStandInClass[] = L"NebrixE2EStandIn";

LRESULT CALLBACK StandInProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // WM_USER and above also takes in the WM_APP and registered ranges. Other system messages go
    // unrecorded, so Count and WaitFor cannot see them.
    if (msg >= WM_USER || msg == WM_COMMAND || msg == WM_CLOSE || msg == WM_DESTROY)
        g_received.push_back({h, msg, wp, lp});
    // A posted WM_CLOSE is only recorded: the window stays.
    if (msg == WM_CLOSE)
        return 0;
    return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace

StandInWindow::StandInWindow(const wchar_t* title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = StandInProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kStandInClass;
    RegisterClassW(&wc);
    // The window is never made visible, yet as a top-level window it can still be found by its
    // title.
    m_hwnd = CreateWindowExW(0, kStandInClass, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

StandInWindow::~StandInWindow() {
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

void ServiceTest::SetUp() {
    g_received.clear();
    m_mouseState = std::make_unique<MouseStateGuard>();

    m_user = std::make_unique<e2e::UserFolderAside>();
    ASSERT_TRUE(m_user->Ok());
    std::wstring appData = GetAppDataFolder();
    m_settingsPath = UserFilePath(appData, kGamingMouseFile);
    m_bulletPath = UserFilePath(appData, kBulletSettingFile);

    m_mouse = vmouse::Controller::Start(vmouse::Config::Mouse());
    ASSERT_TRUE(m_mouse);
    m_stage = std::make_unique<vmouse::Stage>();
    ASSERT_FALSE(m_stage->Folder().empty());
    std::wstring tests = e2e::ExeFolder();                  // build/tests/hid
    std::wstring bin = tests + L"\\..\\..\\bin";
    ASSERT_TRUE(m_stage->Add(bin + L"\\hid.exe"));
    ASSERT_TRUE(m_stage->Add(bin + L"\\Lan"));
    if (RealGaming()) {
        ASSERT_TRUE(m_stage->Add(bin + L"\\Gaming.exe"));
        ASSERT_TRUE(m_stage->Add(bin + L"\\skins"));
    } else {
        ASSERT_TRUE(m_stage->Add(tests + L"\\..\\e2e_standin\\Gaming.exe"));
    }
}

// Undoes SetUp in reverse. It must also cope with a SetUp cut short by a failed assertion, since
// gtest calls it then too, hence the null checks. The service gets 10 seconds to close by itself
// before it is terminated.
void ServiceTest::TearDown() {
    if (HWND w = ServiceWindow())
        PostMessageW(w, WM_CLOSE, 0, 0);
    if (m_service && !m_service.Wait(10000))
        m_service.Terminate();
    m_service = vmouse::Process();
    EndStagedPrograms();
    m_config.reset();
    m_stage.reset();
    m_mouse.reset();
    m_user.reset();
    m_mouseState.reset();
}

// Needs the stage folder to find the programs, so it has to run before m_stage is reset.
void ServiceTest::EndStagedPrograms() {
    if (!m_stage)
        return;
    if (RealGaming())
        e2e::CloseWindowTitled(L"Nebrix PZW-730", 10000);
    e2e::EndProgramsIn(m_stage->Folder());
}

bool ServiceTest::StartService() {
    m_service = vmouse::StartProgram(m_stage->Folder() + L"\\hid.exe", m_mouse->Namespace());
    if (!m_service)
        return false;
    // Idle can come before the window: the service waits on its queue while
    // it starts, so the window itself is waited for, then answers once its
    // start (read-back and all) is done.
    if (WaitForInputIdle(m_service.Handle(), 20000) != 0)
        return false;
    return e2e::WaitUntil([&] { return ServiceWindow() != nullptr; }, 20000) && SyncService();
}

bool ServiceTest::SyncService() const {
    HWND w = ServiceWindow();
    DWORD_PTR r = 0;
    // WM_NULL does nothing itself; the call returns when the service's window thread gets round to
    // it, or fails after 20 seconds.
    return w && SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
}

HWND ServiceTest::ServiceWindow() const { return FindWindowW(nullptr, L"Nebrix_PZW-730_Hid"); }

// Pumps before each check, so a condition on g_received sees messages already waiting, and done
// runs at least once even with a zero timeout.
bool ServiceTest::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
        if (done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs)
            return false;
        // Wakes for any message; the 50 ms bound only covers conditions outside this thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(50, timeoutMs - spent), QS_ALLINPUT);
    }
}

// Searches from the start of g_received, so a message recorded earlier satisfies it at once. Clear
// the list first when only a new message should count.
std::optional<Received> ServiceTest::WaitFor(UINT msg, HWND to, DWORD timeoutMs) {
    std::optional<Received> found;
    PumpUntil([&] {
        for (const Received& r : g_received)
            if (r.msg == msg && (!to || r.to == to)) {
                found = r;
                return true;
            }
        return false;
    }, timeoutMs);
    return found;
}

// Does not pump: it counts only what has been recorded so far.
size_t ServiceTest::Count(UINT msg, HWND to) const {
    size_t n = 0;
    for (const Received& r : g_received)
        n += r.msg == msg && (!to || r.to == to);
    return n;
}

bool ServiceTest::TrayIconShown() const {
    NOTIFYICONDATAW d{};
    d.cbSize = sizeof d;
    d.hWnd = ServiceWindow();
    d.uID = 128;
    // With no flags set in d, the modify call changes nothing on the icon and serves purely as a
    // test for its presence.
    return d.hWnd && Shell_NotifyIconW(NIM_MODIFY, &d);
}

// The mark outlasts the program that left it, so delete it before checking for another start.
bool ServiceTest::GamingStarted() const { return Exists(m_stage->Folder() + L"\\Gaming.ran"); }

MouseSetting DefaultSetting() {
    MouseSetting s;
    ZeroMemory(&s, sizeof s);
    LoadSetting(s, L"");  // nothing to read: every key at its default
    ValidateSetting(s);
    return s;
}

void ServiceTest::WriteSettings(const MouseSetting& s) const { SaveSetting(s, m_settingsPath); }

std::vector<vmouse::LogEntry> ServiceTest::LogOf(vmouse::Op op) { return e2e::LogOf(*m_mouse, op); }

void ServiceTest::WaitPastReadBackThrottle() { e2e::WaitPastReadBackThrottle(*m_mouse); }
