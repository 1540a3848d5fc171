// hid.exe end to end: started with and without the mouse, applying, resetting,
// following the DPI button, device changes, a second start and its end.
#include "ServiceFixture.h"

#include "service/ButtonReport.h"
#include "service/SettingsReport.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr UINT WM_APPLY_SETTINGS = 0x04FF;
constexpr UINT WM_RESET_PROFILE = 0x0501;
constexpr UINT WM_RELOAD_SETTINGS = 0x0505;
constexpr UINT WM_DPI_STAGE_CHANGED = 0x0506;
constexpr UINT WM_DEVICE_STATE = 0x0915;

int SettingInt(const std::wstring& path, const wchar_t* key, int def = -99) {
    return CIniFile(path).GetInt(L"Setting", key, def);
}

int ProfileInt(const std::wstring& path, int section, const wchar_t* key) {
    wchar_t name[32];
    swprintf(name, 32, L"Profile%dSetting", section);
    return CIniFile(path).GetInt(name, key, -99);
}

// Totle 3 with slots 4, 0, 2: list position and section number differ.
MouseSetting SlotMapped(int active) {
    MouseSetting s = DefaultSetting();
    s.Totle = 3;
    s.Active = active;
    const int slots[3] = {4, 0, 2};
    for (int i = 0; i < 3; ++i) {
        s.ProfileSlot[i] = slots[i];
        s.Profile[i].DPI_Cur = i;          // tells the sections apart
        s.Profile[i].POLLRATE_VALUE = 3;   // unlike the mouse's factory 2
    }
    return s;
}

TEST_F(ServiceTest, StartWithoutTheMouse) {
    m_mouse->Unplug();
    m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
    ASSERT_TRUE(StartService());

    EXPECT_EQ(0, SettingInt(m_settingsPath, L"Device"));
    // the missing file was written whole, with defaults
    EXPECT_EQ(6, SettingInt(m_settingsPath, L"Totle"));
    EXPECT_EQ(3, ProfileInt(m_settingsPath, 5, L"DPI_Cur"));
    EXPECT_FALSE(TrayIconShown());
    EXPECT_EQ(0u, Count(WM_RELOAD_SETTINGS));
    EXPECT_TRUE(LogOf(vmouse::Op::GetFeature).empty());
    EXPECT_FALSE(PumpUntil([&] { return GamingStarted(); }, 1500)) << "its window exists";
}

// Without the mouse nothing is started, even with no configuration window open.
TEST_F(ServiceTest, StartWithoutTheMouseStartsNothing) {
    m_mouse->Unplug();
    ASSERT_TRUE(StartService());
    EXPECT_EQ(0, SettingInt(m_settingsPath, L"Device"));
    EXPECT_FALSE(PumpUntil([&] { return GamingStarted(); }, 5000)) << "Gaming.exe must not start";
}

TEST_F(ServiceTest, StartWithTheMouseReadsItBackIntoTheActiveSection) {
    WriteSettings(SlotMapped(0));  // active position 0 is section 4
    m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
    ASSERT_TRUE(StartService());

    EXPECT_TRUE(WaitFor(WM_RELOAD_SETTINGS, m_config->Handle()));
    EXPECT_EQ(1, SettingInt(m_settingsPath, L"Device"));
    std::vector<vmouse::LogEntry> gets = LogOf(vmouse::Op::GetFeature);
    ASSERT_EQ(2u, gets.size());
    EXPECT_EQ(3, gets[0].reportId);
    EXPECT_EQ(4, gets[1].reportId);
    // the factory report: stage 3 and 500 Hz in the active profile's section only
    EXPECT_EQ(3, ProfileInt(m_settingsPath, 4, L"DPI_Cur"));
    EXPECT_EQ(2, ProfileInt(m_settingsPath, 4, L"POLLRATE_VALUE"));
    EXPECT_EQ(3, ProfileInt(m_settingsPath, 0, L"POLLRATE_VALUE"));
    EXPECT_EQ(1, ProfileInt(m_settingsPath, 0, L"DPI_Cur"));
    EXPECT_TRUE(TrayIconShown());
    EXPECT_FALSE(PumpUntil([&] { return GamingStarted(); }, 1500)) << "its window exists";
}

// A recoil pattern on the mouse's second button lands in BulletSetting.
TEST_F(ServiceTest, RecoilPatternReadBackGoesToBulletSetting) {
    std::vector<uint8_t> r = m_mouse->Stored(4);
    ASSERT_EQ(2049u, r.size());
    std::fill(r.begin() + 1, r.end(), 0);
    const uint16_t offsets[7] = {0x30, 0x3A, 0x58, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (int i = 0; i < 7; ++i) {
        r[1 + 2 * i] = uint8_t(offsets[i]);
        r[2 + 2 * i] = uint8_t(offsets[i] >> 8);
    }
    const uint8_t records[] = {
        0x21, 0x01, 0, 0, 0, 0, 0, 0x00, 0xFF, 0xFF,  // button 1: left
        0x22, 0x01, 0, 0, 0, 0, 0, 0x10, 0x0A, 0x00,  // button 2: press, 10 ms
        0xA2, 0x01, 0, 0, 0, 0, 0, 0x10, 0x05, 0x00,  //   release, 5 ms
        0xC2, 0xFE, 3, 4, 0, 0, 0, 0x10, 0x00, 0x00,  //   move -2/3, pattern tag 4
        0x23, 0x04, 0, 0, 0, 0, 0, 0x00, 0xFF, 0xFF,  // button 3: middle
    };
    std::copy(std::begin(records), std::end(records), r.begin() + 1 + 0x30);
    m_mouse->SetStored(4, r);
    m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitFor(WM_RELOAD_SETTINGS, m_config->Handle()));

    // left button 1 + tag 4 = code 5, section 5 - 2
    CIniFile bullets(m_bulletPath);
    EXPECT_EQ(1, bullets.GetInt(L"BulletProfile3", L"BulletNum", -1));
    MacroData macro{};
    ASSERT_TRUE(bullets.GetStruct(L"BulletProfile3", L"Macro", &macro, sizeof macro));
    EXPECT_EQ(5, macro.Event[0].Code);
    EXPECT_EQ(12, macro.Event[4].Code);
    EXPECT_EQ(0x3003, macro.Event[4].Value);
}

// The configuration window the service opens is the program beside it.
TEST_F(ServiceWithGamingTest, StartWithTheMouseAndNoConfigWindowOpensGaming) {
    ASSERT_TRUE(StartService());
    std::vector<HWND> windows;
    ASSERT_TRUE(e2e::WaitUntil([&] { return !(windows = e2e::ForeignWindowsTitled(L"Nebrix PZW-730")).empty(); }, 20000));
    EXPECT_EQ(1u, windows.size());
    EXPECT_EQ(0, _wcsicmp((m_stage->Folder() + L"\\Gaming.exe").c_str(), e2e::ImagePathOf(windows[0]).c_str()));
    EXPECT_EQ(1, SettingInt(m_settingsPath, L"Device"));
}

TEST_F(ServiceTest, ApplyWritesTheActiveProfile) {
    MouseSetting s = SlotMapped(1);
    ProfileInfo& p = s.Profile[1];
    p.DPI_Value[0] = 9;
    p.light_type = 1;
    p.light_bright_colorID = 4;
    p.light_bright = 3;
    p.light_Color[0] = 0x3C0078;
    p.Button[1].FuncCode = 0xB8;
    p.DBClick_Speed = 7;
    p.mouse_enhance = 1;
    p.scroll_page = 1;
    m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
    WriteSettings(SlotMapped(0));
    ASSERT_TRUE(StartService());

    // the configuration program rewrites the file, then asks
    WriteSettings(s);
    m_mouse->ClearLog();
    SendMessageW(ServiceWindow(), WM_APPLY_SETTINGS, 0, 0);

    MouseSetting loaded;
    ZeroMemory(&loaded, sizeof loaded);
    LoadSettingFile(loaded, m_settingsPath, false);
    ASSERT_EQ(1, loaded.Active);
    SettingsReport settings = BuildSettingsReport(loaded.Profile[1]);
    ButtonReport buttons = BuildButtonReport(loaded.Profile[1].Button);
    std::vector<vmouse::LogEntry> sets = LogOf(vmouse::Op::SetFeature);
    ASSERT_EQ(2u, sets.size());
    EXPECT_EQ(std::vector<uint8_t>(settings.begin(), settings.end()), sets[0].bytes);
    EXPECT_EQ(std::vector<uint8_t>(buttons.begin(), buttons.end()), sets[1].bytes);
    EXPECT_EQ(0x14, sets[0].bytes[3]);
    EXPECT_GE(sets[1].timeMs - sets[0].timeMs, 290u);

    // and the profile's Windows mouse settings; Wine keeps the live values
    // per process, so another process sees what went into the registry
    EXPECT_EQ(L"440", MouseValue(L"DoubleClickSpeed"));
    EXPECT_EQ(L"1", MouseValue(L"MouseSpeed"));
    EXPECT_EQ(L"6", MouseValue(L"MouseThreshold1"));
    EXPECT_EQ(L"10", MouseValue(L"MouseThreshold2"));
    wchar_t lines[32] = {};
    DWORD size = sizeof lines;
    RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"WheelScrollLines", RRF_RT_REG_SZ, nullptr, lines, &size);
    EXPECT_STREQ(L"4294967295", lines) << "a page per notch, stored by the system";
    EXPECT_TRUE(TrayIconShown());
}

TEST_F(ServiceTest, ApplyWithTrayIconOffRemovesIt) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(TrayIconShown());
    MouseSetting s = DefaultSetting();
    s.Show_TrayIcon = 0;
    WriteSettings(s);
    SendMessageW(ServiceWindow(), WM_APPLY_SETTINGS, 0, 0);
    EXPECT_FALSE(TrayIconShown());
    // the mouse unplugged: an apply fails and the icon stays as it was
    s.Show_TrayIcon = 1;
    WriteSettings(s);
    m_mouse->Unplug();
    SendMessageW(ServiceWindow(), WM_APPLY_SETTINGS, 0, 0);
    EXPECT_FALSE(TrayIconShown());
}

TEST_F(ServiceTest, ResetSendsTheResetReport) {
    ASSERT_TRUE(StartService());
    m_mouse->ClearLog();
    SendMessageW(ServiceWindow(), WM_RESET_PROFILE, 0, 0);
    std::vector<vmouse::LogEntry> sets = LogOf(vmouse::Op::SetFeature);
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ((std::vector<uint8_t>{0x06, 0x5A, 0, 0, 0, 0, 0, 0}), sets[0].bytes);
}

// Stage 3 on the mouse: DPI_Cur 2 in the active profile's own section.
TEST_F(ServiceTest, DpiButtonUpdatesTheActiveProfile) {
    struct Case {
        int line;
        MouseSetting setting;
        int section;
    };
    MouseSetting identity = DefaultSetting();
    identity.Totle = 3;
    identity.Active = 2;
    const Case cases[] = {{__LINE__, identity, 2}, {__LINE__, SlotMapped(0), 4}, {__LINE__, SlotMapped(1), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        TearDown();
        SetUp();
        WriteSettings(c.setting);
        m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
        ASSERT_TRUE(StartService());
        std::vector<int> before;
        for (int n = 0; n < 6; ++n)
            before.push_back(ProfileInt(m_settingsPath, n, L"DPI_Cur"));

        ASSERT_TRUE(PumpUntil([&] { return m_mouse->SendInput({0x02, 0x00, 0x03, 0x00}); }));
        std::optional<Received> r = WaitFor(WM_DPI_STAGE_CHANGED, m_config->Handle());
        ASSERT_TRUE(r);
        EXPECT_EQ(WPARAM(c.setting.Active), r->wp);
        EXPECT_EQ(2, r->lp);
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ(n == c.section ? 2 : before[n], ProfileInt(m_settingsPath, n, L"DPI_Cur")) << "section " << n;
    }
}

TEST_F(ServiceTest, UnplugAndDeviceChangeTellTheConfigProgram) {
    m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(TrayIconShown());
    WaitPastReadBackThrottle();
    m_mouse->Unplug();
    ASSERT_TRUE(m_mouse->NotifyDeviceChange(L"Nebrix_PZW-730_Hid"));
    std::optional<Received> r = WaitFor(WM_DEVICE_STATE, m_config->Handle());
    ASSERT_TRUE(r);
    EXPECT_EQ(WPARAM(2327), r->wp);
    EXPECT_EQ(0, r->lp);
    ASSERT_TRUE(SyncService());  // the icon goes after the message
    EXPECT_FALSE(TrayIconShown());
    EXPECT_EQ(1, SettingInt(m_settingsPath, L"Device")) << "a later absence writes nothing";

    // back again: read, Device 1, the icon and a reload
    m_mouse->Plug();
    g_received.clear();
    SendMessageW(ServiceWindow(), WM_DEVICECHANGE, 0x0007, 0);
    EXPECT_TRUE(WaitFor(WM_RELOAD_SETTINGS, m_config->Handle()));
    EXPECT_TRUE(TrayIconShown());
}

// The second of two changes within a second is answered from the first.
TEST_F(ServiceTest, TwoDeviceChangesWithinASecondReadOnce) {
    m_mouse->Unplug();
    ASSERT_TRUE(StartService());
    EXPECT_EQ(0, SettingInt(m_settingsPath, L"Device"));
    m_mouse->Plug();
    m_mouse->ClearLog();
    SendMessageW(ServiceWindow(), WM_DEVICECHANGE, 0x8000, 0);
    SendMessageW(ServiceWindow(), WM_DEVICECHANGE, 0x0007, 0);
    EXPECT_EQ(2u, LogOf(vmouse::Op::GetFeature).size());
    EXPECT_EQ(1, SettingInt(m_settingsPath, L"Device"));
    EXPECT_TRUE(TrayIconShown());
}

TEST_F(ServiceTest, SecondStartEndsAtOnce) {
    ASSERT_TRUE(StartService());
    HWND first = ServiceWindow();
    vmouse::Process second = vmouse::StartProgram(m_stage->Folder() + L"\\hid.exe", m_mouse->Namespace());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second.Wait(10000));
    EXPECT_EQ(first, ServiceWindow());
    EXPECT_TRUE(TrayIconShown());
    EXPECT_FALSE(m_service.Wait(0)) << "the first keeps running";
}

TEST_F(ServiceTest, DestroyedWindowEndsTheServiceAndTellsTheOthers) {
    m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
    StandInWindow osd(L"OSDMain");
    ASSERT_TRUE(StartService());
    g_received.clear();
    // DefWindowProc destroys the window on WM_CLOSE: the end from outside.
    PostMessageW(ServiceWindow(), WM_CLOSE, 0, 0);
    std::optional<Received> exitCmd = WaitFor(WM_COMMAND, m_config->Handle());
    ASSERT_TRUE(exitCmd);
    EXPECT_EQ(WPARAM(0xFFFFFFFF), exitCmd->wp);
    EXPECT_EQ(0, exitCmd->lp);
    ASSERT_TRUE(WaitFor(WM_CLOSE, osd.Handle()));
    // OSDMain gets WM_DESTROY first, then WM_CLOSE
    std::vector<UINT> toOsd;
    for (const Received& r : g_received)
        if (r.to == osd.Handle())
            toOsd.push_back(r.msg);
    EXPECT_EQ((std::vector<UINT>{WM_DESTROY, WM_CLOSE}), toOsd);

    DWORD code = 1;
    ASSERT_TRUE(m_service.Wait(10000, &code));
    EXPECT_EQ(0u, code);
    EXPECT_EQ(0, m_mouse->OpenHandles());
}

}  // namespace

namespace {

// The service's open pop-up menu ("#32768" of its thread), or null.
HWND ServiceMenuWindow(DWORD servicePid) {
    for (HWND w = FindWindowW(L"#32768", nullptr); w; w = FindWindowExW(nullptr, w, L"#32768", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == servicePid && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

// The texts are BuildTrayMenu's (tray tests): Wine does not show another
// process's menu items. Here: the right click opens a working menu.
TEST_F(ServiceTest, TrayMenuOpensAndItsSecondItemHidesTheIcon) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(TrayIconShown());
    for (bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        PostMessageW(ServiceWindow(), 0x0465, 128, WM_RBUTTONDOWN);
        HWND popup = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (popup = ServiceMenuWindow(m_service.Id())) != nullptr; }));
        if (choose) {
            PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 0);
            PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
        } else {
            PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        ASSERT_TRUE(PumpUntil([&] { return ServiceMenuWindow(m_service.Id()) == nullptr; }));
        ASSERT_TRUE(SyncService());
        EXPECT_EQ(!choose, TrayIconShown() != FALSE);
    }
}

TEST_F(ServiceTest, TrayCommands) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(PumpUntil([&] { return GamingStarted(); }, 20000));
    DeleteFileW((m_stage->Folder() + L"\\Gaming.ran").c_str());
    ASSERT_TRUE(TrayIconShown());

    SendMessageW(ServiceWindow(), WM_COMMAND, 6002, 0);  // hide the icon
    EXPECT_FALSE(TrayIconShown());
    SendMessageW(ServiceWindow(), WM_COMMAND, 6001, 0);  // open the configuration program
    EXPECT_TRUE(PumpUntil([&] { return GamingStarted(); }, 20000));
    // a double click on the icon does the same, unless its window exists
    DeleteFileW((m_stage->Folder() + L"\\Gaming.ran").c_str());
    SendMessageW(ServiceWindow(), 0x0465, 128, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(PumpUntil([&] { return GamingStarted(); }, 20000));
    DeleteFileW((m_stage->Folder() + L"\\Gaming.ran").c_str());
    m_config = std::make_unique<StandInWindow>(L"Nebrix PZW-730");
    SendMessageW(ServiceWindow(), 0x0465, 128, WM_LBUTTONDBLCLK);
    EXPECT_FALSE(PumpUntil([&] { return GamingStarted(); }, 1500));
}

}  // namespace

namespace {

// The tray's open command and a double click on the icon open the real
// window, the program beside the service.
TEST_F(ServiceWithGamingTest, TrayOpensTheConfigWindow) {
    ASSERT_TRUE(StartService());
    const std::wstring gaming = m_stage->Folder() + L"\\Gaming.exe";
    std::vector<HWND> windows;
    auto opened = [&] {
        return e2e::WaitUntil([&] { return !(windows = e2e::ForeignWindowsTitled(L"Nebrix PZW-730")).empty(); }, 20000);
    };
    ASSERT_TRUE(opened()) << "the mouse answered at start";
    const struct {
        int line;
        UINT msg;
        WPARAM wp;
        LPARAM lp;
    } opens[] = {
        {__LINE__, WM_COMMAND, 6001, 0},
        {__LINE__, 0x0465, 128, WM_LBUTTONDBLCLK},
    };
    for (const auto& o : opens) {
        SCOPED_TRACE(testing::Message() << "case at line " << o.line);
        e2e::CloseWindowTitled(L"Nebrix PZW-730", 10000);
        ASSERT_TRUE(e2e::ForeignWindowsTitled(L"Nebrix PZW-730").empty());
        SendMessageW(ServiceWindow(), o.msg, o.wp, o.lp);
        ASSERT_TRUE(opened());
        EXPECT_EQ(1u, windows.size());
        EXPECT_EQ(0, _wcsicmp(gaming.c_str(), e2e::ImagePathOf(windows[0]).c_str()));
    }
}

}  // namespace
