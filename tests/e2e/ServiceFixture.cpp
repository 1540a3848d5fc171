#include "ServiceFixture.h"

#include "settings/GamingMouse.h"
#include "settings/UserFolder.h"

#include <shellapi.h>

std::vector<Received> g_received;

namespace {

const wchar_t kStandInClass[] = L"NebrixE2EStandIn";

LRESULT CALLBACK StandInProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_USER || msg == WM_COMMAND || msg == WM_CLOSE || msg == WM_DESTROY)
        g_received.push_back({h, msg, wp, lp});
    // A posted WM_CLOSE is only recorded: the window stays.
    if (msg == WM_CLOSE)
        return 0;
    return DefWindowProcW(h, msg, wp, lp);
}

std::wstring ExeFolder() {
    wchar_t exe[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring p(exe, n);
    return p.substr(0, p.rfind(L'\\'));
}

bool Exists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::wstring& dir) {
    std::wstring from = dir + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

}  // namespace

StandInWindow::StandInWindow(const wchar_t* title) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = StandInProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kStandInClass;
    RegisterClassW(&wc);
    m_hwnd = CreateWindowExW(0, kStandInClass, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
}

StandInWindow::~StandInWindow() {
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

void ServiceTest::SetUp() {
    g_received.clear();
    m_mouseState = std::make_unique<MouseStateGuard>();

    // The user's own Nebrix folder waits beside, the test gets an empty one.
    std::wstring appData = GetAppDataFolder();
    ASSERT_FALSE(appData.empty());
    CreateUserFolder(kUserFolder);
    m_userFolder = appData + L"\\Nebrix\\PZW-730";
    m_backup = m_userFolder + L".e2e-backup";
    if (Exists(m_backup))
        RemoveTree(m_userFolder);  // a crashed run left the real one there
    else
        MoveFileW(m_userFolder.c_str(), m_backup.c_str());
    ASSERT_TRUE(CreateDirectoryW(m_userFolder.c_str(), nullptr));
    m_settingsPath = UserFilePath(appData, kGamingMouseFile);
    m_bulletPath = UserFilePath(appData, kBulletSettingFile);

    m_mouse = vmouse::Controller::Start(vmouse::Config::Mouse());
    ASSERT_TRUE(m_mouse);
    m_stage = std::make_unique<vmouse::Stage>();
    ASSERT_FALSE(m_stage->Folder().empty());
    std::wstring tests = ExeFolder();                       // build/tests/hid
    std::wstring bin = tests + L"\\..\\..\\bin";
    ASSERT_TRUE(m_stage->Add(bin + L"\\hid.exe"));
    ASSERT_TRUE(m_stage->Add(bin + L"\\Lan"));
    ASSERT_TRUE(m_stage->Add(tests + L"\\..\\e2e_standin\\Gaming.exe"));
}

void ServiceTest::TearDown() {
    if (HWND w = ServiceWindow())
        PostMessageW(w, WM_CLOSE, 0, 0);
    if (m_service && !m_service.Wait(10000))
        m_service.Terminate();
    m_service = vmouse::Process();
    m_config.reset();
    m_stage.reset();
    m_mouse.reset();
    RemoveTree(m_userFolder);
    if (Exists(m_backup))
        MoveFileW(m_backup.c_str(), m_userFolder.c_str());
    m_mouseState.reset();
}

bool ServiceTest::StartService() {
    m_service = vmouse::StartProgram(m_stage->Folder() + L"\\hid.exe", m_mouse->Namespace());
    if (!m_service)
        return false;
    // Idle in its message loop: window creation, read-back and all are done.
    if (WaitForInputIdle(m_service.Handle(), 20000) != 0)
        return false;
    return SyncService();
}

bool ServiceTest::SyncService() const {
    HWND w = ServiceWindow();
    DWORD_PTR r = 0;
    return w && SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
}

HWND ServiceTest::ServiceWindow() const { return FindWindowW(nullptr, L"Nebrix_PZW-730_Hid"); }

bool ServiceTest::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&m);
        if (done())
            return true;
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs)
            return false;
        // Wakes for any message; the 50 ms bound only covers conditions outside this thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(50, timeoutMs - spent), QS_ALLINPUT);
    }
}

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
    return d.hWnd && Shell_NotifyIconW(NIM_MODIFY, &d);
}

bool ServiceTest::GamingStarted() const { return Exists(m_stage->Folder() + L"\\Gaming.ran"); }

MouseSetting DefaultSetting() {
    MouseSetting s;
    ZeroMemory(&s, sizeof s);
    LoadSetting(s, L"");  // nothing to read: every key at its default
    ValidateSetting(s);
    return s;
}

void ServiceTest::WriteSettings(const MouseSetting& s) const { SaveSetting(s, m_settingsPath); }

std::vector<vmouse::LogEntry> ServiceTest::LogOf(vmouse::Op op) {
    std::vector<vmouse::LogEntry> out;
    for (vmouse::LogEntry& e : m_mouse->Log())
        if (e.op == op)
            out.push_back(std::move(e));
    return out;
}

void ServiceTest::WaitPastReadBackThrottle() {
    std::vector<vmouse::LogEntry> gets = LogOf(vmouse::Op::GetFeature);
    if (gets.empty())
        return;
    // The service takes its time after the last fetch; a second from that is safe.
    uint32_t end = gets.back().timeMs + 1100;
    int32_t left = int32_t(end - vmouse::NowMs());
    if (left > 0)
        Sleep(DWORD(left));  // the throttle is time itself: nothing to wait on
}
