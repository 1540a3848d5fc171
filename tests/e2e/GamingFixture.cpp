/*
 * Runs the two programs against a virtual mouse and works their windows from another process.
 * SetUp puts the user's state aside and stages a program folder, a test starts the service or the
 * window program, and TearDown undoes it all in reverse. Clicks take their place from the skin
 * file, turn into screen coordinates and go out as real pointer input, so the window must have
 * focus. Because the programs run on their own, actions are followed by polling for a visible
 * effect and then by a message round trip to the window.
 */
#include "GamingFixture.h"

#include "XInput.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"
#include "skin/SkinItem.h"

#include <algorithm>
#include <cstdio>

namespace gaming {

namespace {

HWND ForeignWindow(const wchar_t* title) {
    std::vector<HWND> found = e2e::ForeignWindowsTitled(title);
    return found.empty() ? nullptr : found.front();
}

// WM_NULL does nothing, but the call returns only once the window's thread has taken it, so
// success shows the thread is handling messages. A null window gives false, as does a thread that
// stays busy for 20 seconds.
bool Responds(HWND w) {
    DWORD_PTR r = 0;
    return w && SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
}

POINT ToScreen(HWND w, POINT client) {
    ClientToScreen(w, &client);
    return client;
}

// The sizes are compared as well as the bytes, since a 2 by 3 and a 3 by 2 picture hold equally
// many bytes.
bool SameCapture(const guitest::Capture& a, const guitest::Capture& b) {
    return a.width == b.width && a.height == b.height && a.bgra == b.bgra;
}

}  // namespace

RECT SkinFile::Rect(const wchar_t* section, const wchar_t* key) const {
    SkinItem item;
    ParseSkinItem(CIniFile(m_path).GetString(section, key, L""), &item);
    return RECT{item.rect.left, item.rect.top, item.rect.right, item.rect.bottom};
}

std::wstring SkinFile::Text(const wchar_t* section, const wchar_t* key) const {
    SkinItem item;
    ParseSkinItem(CIniFile(m_path).GetString(section, key, L""), &item);
    return item.file;
}

// Integer division drops a half: left 10 and right 31 give x = 20.
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

MouseSetting DefaultSetting(int lanId) {
    MouseSetting s;
    ZeroMemory(&s, sizeof s);
    LoadSetting(s, L"");  // nothing to read: every key at its default
    ValidateSetting(s);
    // Set after validation, so the caller's language id is stored as given.
    s.lan_id = lanId;
    return s;
}

void GamingTest::SetUp() {
    m_mouseState = std::make_unique<MouseStateGuard>();
    m_user = std::make_unique<e2e::UserFolderAside>(!m_noUserFolder);
    ASSERT_TRUE(m_user->Ok());
    m_mouse = vmouse::Controller::Start(vmouse::Config::Mouse());
    ASSERT_TRUE(m_mouse);

    // The program folder as installed, under a name with blanks, beside the
    // virtual mouse's DLLs (the programs take them from their own folder).
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"Nebrix PZW-730 " + e2e::UniqueName();
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    // Stored only once the directory exists: if an assertion above ends SetUp early, the member
    // stays empty and TearDown removes nothing.
    m_folder = folder;
    const std::wstring tests = e2e::ExeFolder();  // build/tests/hid
    // Two levels up from build/tests/hid is build, so this is build/bin.
    const std::wstring bin = tests + L"\\..\\..\\bin";
    ASSERT_TRUE(e2e::CopyTree(bin, m_folder));
    for (const wchar_t* name : {L"hid.dll", L"setupapi.dll"})
        ASSERT_TRUE(e2e::CopyTree(tests + L"\\" + name, m_folder + L"\\" + name)) << name;
}

// May run more than once: tests call it themselves, and the framework calls it again at the end.
// Each step therefore leaves an empty state behind that the next call or a new SetUp can start
// from.
void GamingTest::TearDown() {
    // As a user ends them: the window first (it saves nothing), then the service.
    e2e::CloseWindowTitled(kMainTitle, 10000);
    e2e::CloseWindowTitled(kServiceTitle, 10000);
    // Emptied so that WaitForMainWindow looks up the new process after another SetUp instead of
    // keeping the ended one.
    m_gaming = vmouse::Process();
    m_service = vmouse::Process();
    if (!m_folder.empty()) {
        // Windows does not delete the image of a running program, so whatever still runs from the
        // folder has to end before the tree is removed.
        e2e::EndProgramsIn(m_folder);
        e2e::RemoveTree(m_folder);
        m_folder.clear();
    }
    m_mouse.reset();
    m_user.reset();
    m_mouseState.reset();
}

// True means only that the process was started; callers wait for the window with
// WaitForMainWindow.
bool GamingTest::StartGaming(const std::wstring& workDir) {
    m_gaming = vmouse::StartProgram(m_folder + L"\\Gaming.exe", m_mouse->Namespace(), workDir);
    return bool(m_gaming);
}

bool GamingTest::StartService() {
    m_service = vmouse::StartProgram(m_folder + L"\\hid.exe", m_mouse->Namespace());
    // Idle can come before the window: the service waits on its queue while
    // it starts, so the window itself is waited for.
    return m_service && WaitForInputIdle(m_service.Handle(), 20000) == 0 &&
           e2e::WaitUntil([&] { return ServiceWindow() != nullptr; }, 20000) && Responds(ServiceWindow());
}

HWND GamingTest::MainWindow() const { return ForeignWindow(kMainTitle); }
HWND GamingTest::ServiceWindow() const { return ForeignWindow(kServiceTitle); }

HWND GamingTest::WaitForMainWindow(DWORD timeoutMs) {
    HWND w = nullptr;
    if (!e2e::WaitUntil([&] { return (w = MainWindow()) != nullptr && IsWindowVisible(w); }, timeoutMs))
        return nullptr;
    if (!m_gaming)
        m_gaming = e2e::ProcessOf(w);  // started by the service
    // Zero means idle; a timeout or an error gives another value and is reported below together
    // with the last error.
    DWORD idle = WaitForInputIdle(m_gaming.Handle(), 20000);
    if (idle != 0 || !Responds(w)) {
        ADD_FAILURE() << "the main window does not answer (idle wait " << idle << ", error " << GetLastError() << ")";
        return nullptr;
    }
    return w;
}

bool GamingTest::SyncMain() const { return Responds(MainWindow()); }

void GamingTest::WriteSettings(const MouseSetting& s) const { SaveSetting(s, SettingsPath()); }

MouseSetting GamingTest::ReadSettings() const {
    MouseSetting s;
    ZeroMemory(&s, sizeof s);
    LoadSettingFile(s, SettingsPath(), false);
    return s;
}

// Section 5 reads from "Profile5Setting". A missing key gives -99, which tests can tell from a
// stored value.
int GamingTest::ProfileInt(int section, const wchar_t* key) const {
    wchar_t name[32];
    swprintf(name, 32, L"Profile%dSetting", section);
    return CIniFile(SettingsPath()).GetInt(name, key, -99);
}

// Read anew on each call, so it follows the settings file. A missing lan_id counts as 1, and every
// value but 1 selects the second skin.
SkinFile GamingTest::Skin() const {
    int lan = CIniFile(SettingsPath()).GetInt(L"Setting", L"lan_id", 1);
    return SkinFile(m_folder + (lan == 1 ? L"\\Lan\\skin_En.ini" : L"\\Lan\\skin_Sp.ini"));
}

bool GamingTest::ClickClient(POINT client) {
    HWND w = MainWindow();
    return w && xinput::Focus(w) && xinput::ClickAt(ToScreen(w, client));
}

bool GamingTest::Click(const wchar_t* section, const wchar_t* key) {
    RECT r = Skin().Rect(section, key);
    // Without this check a missing entry would click the centre of an empty rectangle, for all
    // zeros the client area's top left corner.
    if (IsRectEmpty(&r)) {
        ADD_FAILURE() << "no entry [" << section << "] " << key << " in " << Skin().Path();
        return false;
    }
    return ClickClient(Centre(r));
}

bool GamingTest::ShowPage(const wchar_t* key) {
    // Each page has sliders of its own (by their fixed ids); the button page none.
    const int dpiSlider = 10005, brightSlider = 10003;
    HWND w = MainWindow();
    auto shown = [&](int id) {
        HWND c = GetDlgItem(w, id);
        return c && IsWindowVisible(c);
    };
    // Both sliders are checked, because during a switch the old page's slider may still be visible
    // beside the new one. For any key other than 8 or 9, both must be hidden.
    auto done = [&] {
        if (wcscmp(key, L"8") == 0)
            return shown(dpiSlider) && !shown(brightSlider);
        if (wcscmp(key, L"9") == 0)
            return shown(brightSlider) && !shown(dpiSlider);
        return !shown(dpiSlider) && !shown(brightSlider);
    };
    return Click(L"MAIN", key) && e2e::WaitUntil(done) && SyncMain();
}

std::vector<HWND> GamingTest::Popups() const {
    std::vector<HWND> out;
    HWND main = MainWindow();
    DWORD pid = 0;
    if (!main || !GetWindowThreadProcessId(main, &pid))
        return out;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        wchar_t cls[32] = {};
        GetClassNameW(w, cls, 32);
        // menus and dialogs alike; tooltips and the like are of other classes
        if (w != main && owner == pid && IsWindowVisible(w) && wcscmp(cls, L"#32770") == 0)
            out.push_back(w);
    }
    return out;
}

HWND GamingTest::OpenMenu() const {
    const std::vector<HWND> popups = Popups();
    return popups.empty() ? nullptr : popups.front();
}

std::vector<RECT> GamingTest::RowsOf(HWND menu) {
    std::vector<RECT> rows;
    for (HWND c = GetWindow(menu, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        // the scroll bar is narrow; every row is wider than it is high
        if (IsWindowVisible(c) && GetWindowRect(c, &r) && r.bottom - r.top > 10 && r.right - r.left > 30)
            rows.push_back(r);
    }
    // Child windows are listed in z-order, which need not match their place on the screen, so row
    // numbers come from the top edges.
    std::sort(rows.begin(), rows.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    return rows;
}

bool GamingTest::ChooseMenuRow(int row) {
    HWND menu = nullptr;
    if (!e2e::WaitUntil([&] { return (menu = OpenMenu()) != nullptr; }, 5000))
        return false;
    const std::vector<RECT> rows = RowsOf(menu);
    if (row < 0 || row >= int(rows.size()))
        return false;
    // Success needs every popup gone, not just this menu, because OpenMenu returns whichever popup
    // is on top.
    return xinput::ClickAt(Centre(rows[size_t(row)])) && e2e::WaitUntil([&] { return OpenMenu() == nullptr; }, 5000) &&
           SyncMain();
}

HWND GamingTest::ControlAt(POINT client) const {
    return ChildWindowFromPointEx(MainWindow(), client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

// The report carries the stage counted from 1 while the settings file counts from 0: stage 2 is
// sent as 3 and awaited as DPI_Cur = 2. Sending is retried until the virtual mouse accepts it.
bool GamingTest::PressDpiButton(int profile, int stage) {
    if (!e2e::WaitUntil([&] { return m_mouse->SendInput({0x02, 0x00, uint8_t(stage + 1), 0x00}); }) ||
        !e2e::WaitUntil([&] { return ProfileInt(profile, L"DPI_Cur") == stage; }))
        return false;
    // the service posts to the window once it wrote the file
    DWORD_PTR r = 0;
    return SendMessageTimeoutW(ServiceWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r) && SyncMain();
}

bool GamingTest::PointerAway() {
    const POINT corner{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2};
    return xinput::MoveTo(corner) && SyncMain();
}

// Copies from the screen rather than from the window, so anything lying over the client area, the
// pointer's hover effect included, ends up in the picture. If no two looks agree, the last one is
// returned without a failure.
guitest::Capture GamingTest::CaptureMain() {
    HWND w = MainWindow();
    RECT rc{};
    GetClientRect(w, &rc);
    POINT origin = ToScreen(w, POINT{0, 0});
    OffsetRect(&rc, origin.x, origin.y);
    HDC screen = GetDC(nullptr);
    guitest::Capture last = guitest::CaptureDC(screen, rc);
    // Pictures and hover timers settle within a few hundred ms; ten looks at most.
    for (int i = 0; i < 10; ++i) {
        Sleep(150);
        SyncMain();
        guitest::Capture now = guitest::CaptureDC(screen, rc);
        // Compared before the move below, which takes the pixels out of the new capture.
        bool same = SameCapture(now, last);
        last = std::move(now);
        if (same)
            break;
    }
    ReleaseDC(nullptr, screen);
    return last;
}

std::vector<vmouse::LogEntry> GamingTest::LogOf(vmouse::Op op) { return e2e::LogOf(*m_mouse, op); }

std::vector<vmouse::LogEntry> GamingTest::WaitForSets(size_t count) {
    std::vector<vmouse::LogEntry> sets;
    e2e::WaitUntil([&] { return (sets = LogOf(vmouse::Op::SetFeature)).size() >= count; }, 20000);
    SyncMain();  // Apply sends and waits: the window answers once the service is done
    // Read again after the sync, so reports beyond the awaited count show up too. A timeout is not
    // reported here: the list is just shorter, and callers check its size.
    return LogOf(vmouse::Op::SetFeature);
}

void GamingTest::WaitPastReadBackThrottle() { e2e::WaitPastReadBackThrottle(*m_mouse); }

}  // namespace gaming
