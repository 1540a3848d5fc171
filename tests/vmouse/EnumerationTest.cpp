// What a program finds through SetupAPI and the HID class calls.
#include "Fixture.h"

#include <dbt.h>
#include <setupapi.h>

#include <set>

namespace vmouse {
namespace {

// Pairs found[k] with interfaces[k] by position, so enumeration must keep the configuration's
// order as well as its count. The size check comes first because a failed ASSERT returns from this
// helper, which keeps the loop from indexing past the shorter list. The calling test still goes on
// afterwards.
void ExpectFinds(const Config& config, const std::vector<Found>& found) {
    ASSERT_EQ(found.size(), config.interfaces.size());
    std::set<std::wstring> paths;
    for (size_t k = 0; k < found.size(); k++) {
        SCOPED_TRACE("interface " + std::to_string(k));
        const InterfaceSpec& s = config.interfaces[k];
        EXPECT_EQ(found[k].attr.Size, sizeof(HIDD_ATTRIBUTES));
        EXPECT_EQ(found[k].attr.VendorID, s.vendor);
        EXPECT_EQ(found[k].attr.ProductID, s.product);
        EXPECT_EQ(found[k].caps.InputReportByteLength, s.inputLength);
        EXPECT_EQ(found[k].caps.FeatureReportByteLength, s.featureLength);
        // An InterfaceSpec is compared on its input and feature lengths only; for output reports
        // each configuration must give zero.
        EXPECT_EQ(found[k].caps.OutputReportByteLength, 0);
        paths.insert(found[k].path);
    }
    // The set drops duplicates, so five interfaces of which two shared a path would leave four
    // entries here.
    EXPECT_EQ(paths.size(), found.size()) << "device paths must differ";
}

struct ConfigCase {
    const char* name;
    Config config;
};

Config Custom(std::vector<InterfaceSpec> ifaces) {
    Config c;
    c.interfaces = std::move(ifaces);
    return c;
}

// A braced interface reads vendor, product, input length, feature length. {0x5A17, 0x6E0D, 4, 40}
// is thus one interface that takes both 4-byte input reports and 40-byte feature reports.
const ConfigCase kConfigs[] = {
    {"as sold", Config::Mouse()},
    {"alternate vendor", Config::Mouse(0x6C24, 0x6E0D)},
    {"alternate both", Config::Mouse(0x6C24, 0x57C9)},
    {"no button interface", Custom({{0x5A17, 0x6E0D, 4, 0}, {0x5A17, 0x6E0D, 0, 8}, {0x5A17, 0x6E0D, 0, 40}})},
    {"wrong product", Custom({{0x5A17, 0x1234, 4, 0}, {0x5A17, 0x1234, 0, 40}})},
    {"input and feature in one", Custom({{0x5A17, 0x6E0D, 4, 40}})},
};

TEST(VMouseEnumeration, ShowsEachConfiguredInterface) {
    for (const ConfigCase& c : kConfigs) {
        SCOPED_TRACE(c.name);
        // Each round has its own controller, destroyed at the end of the loop body before the next
        // one starts. ExportNamespace has to come before Enumerate, or the search would not be
        // directed at this controller. If a start fails, the ASSERT ends the whole test and the
        // remaining configurations are not tried.
        auto ctl = Controller::Start(c.config);
        ASSERT_TRUE(ctl);
        ctl->ExportNamespace();
        ExpectFinds(c.config, Enumerate());
    }
}

// A plain TEST, so no fixture has started a controller. It covers a name that nobody serves and
// then a variable that is not set at all, since a null value removes it. Enumerate also returns an
// empty list when the device set cannot be made, so either outcome passes.
TEST(VMouseEnumeration, EmptyWithoutController) {
    SetEnvironmentVariableW(L"NEBRIX_VMOUSE", L"nobody-serves-this");
    EXPECT_TRUE(Enumerate().empty());
    SetEnvironmentVariableW(L"NEBRIX_VMOUSE", nullptr);
    EXPECT_TRUE(Enumerate().empty());
}

// The controller object lives on while unplugged, and the same one brings back the full set of
// interfaces without a second ExportNamespace.
TEST_F(VMouseTest, EmptyWhileUnplugged) {
    ctl_->Unplug();
    EXPECT_TRUE(Enumerate().empty());
    ctl_->Plug();
    ExpectFinds(Config::Mouse(), Enumerate());
}

TEST_F(VMouseTest, OtherClassesAreEmpty) {
    // The system's DLLs ask for other classes (displays, colour profiles).
    const GUID monitor = {0xE6F07B5F, 0xEE97, 0x4A90, {0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7}};
    HDEVINFO set = SetupDiGetClassDevsW(&monitor, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    // A class without devices must still give a valid, empty set. Callers tell "nothing there"
    // from "failed" by this handle, and learn that it is empty only from the first enumeration
    // call.
    ASSERT_NE(set, INVALID_HANDLE_VALUE);
    SP_DEVINFO_DATA dev{};
    dev.cbSize = sizeof dev;
    EXPECT_FALSE(SetupDiEnumDeviceInfo(set, 0, &dev));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_ITEMS);
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
}

// Goes through the calls in the order a program makes them, with its likely mistakes in between:
// ask for the size, pass a wrong cbSize, pass too small a buffer, then succeed, and last step past
// the end.
TEST_F(VMouseTest, DetailFollowsTheTwoCallProtocol) {
    GUID hid;
    HidD_GetHidGuid(&hid);
    HDEVINFO set = SetupDiGetClassDevsW(&hid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    ASSERT_NE(set, INVALID_HANDLE_VALUE);
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    ASSERT_TRUE(SetupDiEnumDeviceInterfaces(set, nullptr, &hid, 0, &data));

    DWORD need = 0;
    // Failure is the expected answer to a null buffer of size zero; the call is made for the byte
    // count it leaves in need.
    EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &need, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    // Also makes the next steps meaningful: buf has room for the fixed structure, and need cannot
    // happen to equal the correct cbSize.
    ASSERT_GT(need, sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W));

    std::vector<uint8_t> buf(need);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buf.data());
    detail->cbSize = need;   // a common mistake: the whole size
    EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailW(set, &data, detail, need, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_USER_BUFFER);
    detail->cbSize = sizeof *detail;
    // Two bytes are one wchar_t, so the buffer lacks room for just the last character of the path.
    // cbSize is right by now, which leaves the length as the only thing to refuse.
    EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailW(set, &data, detail, need - 2, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    SP_DEVINFO_DATA dev{};
    dev.cbSize = sizeof dev;
    EXPECT_TRUE(SetupDiGetDeviceInterfaceDetailW(set, &data, detail, need, nullptr, &dev));
    EXPECT_TRUE(OpenPath(detail->DevicePath));

    // Indices start at zero, so the count is the first one past the end: with five interfaces, 0
    // to 4 exist and 5 must report no more items.
    EXPECT_FALSE(SetupDiEnumDeviceInterfaces(set, nullptr, &hid, (DWORD)Config::Mouse().interfaces.size(), &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_ITEMS);
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
}

// Runs two controllers in one process and checks that handles, stored reports and logs stay apart.
// The second is not exported at first, so Open still reaches the fixture's controller.
TEST_F(VMouseTest, ParallelControllersDoNotMeet) {
    Config other = Custom({{0x6C24, 0x57C9, 4, 40}});
    auto second = Controller::Start(other);
    ASSERT_TRUE(second);

    UniqueHandle mine = Open(2);   // settings interface of the first
    ASSERT_TRUE(mine);
    ASSERT_TRUE(SetFeature(mine.Get(), Pattern(3, 40, 9)));
    // Only mine counts: the handles that Open's enumeration used for its queries are closed again
    // by the time it returns.
    EXPECT_EQ(ctl_->OpenHandles(), 1);
    EXPECT_EQ(second->OpenHandles(), 0);
    EXPECT_EQ(second->Stored(3), FactorySettingsReport());
    EXPECT_TRUE(second->Log().empty());

    // Enumeration follows the latest export, and it can be switched back. The handle to the first
    // controller stays open throughout.
    second->ExportNamespace();
    ExpectFinds(other, Enumerate());
    ctl_->ExportNamespace();
    ExpectFinds(Config::Mouse(), Enumerate());
}

TEST_F(VMouseTest, ProgramUsesTheReplacementDlls) {
    // Loaded from beside the program, not the system's.
    wchar_t exe[MAX_PATH], dll[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    // Keeps the trailing backslash, so that a file name can be appended directly: C:\t\a.exe
    // becomes C:\t\.
    folder.resize(folder.find_last_of(L'\\') + 1);
    for (const wchar_t* name : {L"hid.dll", L"setupapi.dll"}) {
        // GetModuleHandleW finds only modules that are already loaded and adds no reference, so
        // the test sees what the program itself runs with and has nothing to free.
        HMODULE m = GetModuleHandleW(name);
        ASSERT_TRUE(m) << name;
        GetModuleFileNameW(m, dll, MAX_PATH);
        EXPECT_EQ(_wcsicmp(dll, (folder + name).c_str()), 0) << dll;
    }
}

TEST_F(VMouseTest, SystemCallsBesideTheReplacementsStillWork) {
    // user32 and gdi32 call into setupapi for displays and colour profiles.
    DISPLAY_DEVICEW dd{};
    dd.cb = sizeof dd;
    EXPECT_TRUE(EnumDisplayDevicesW(nullptr, 0, &dd, 0));
    // The title matters: NotifyDeviceChange is given the same text below. STATIC is a system class
    // and needs no registration, and without WS_VISIBLE nothing appears on the screen.
    HWND w = CreateWindowExW(0, L"STATIC", L"vmouse-notify-test", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_TRUE(w);
    HMONITOR mon = MonitorFromWindow(w, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    EXPECT_TRUE(GetMonitorInfoW(mon, &mi));
    HDC dc = GetDC(w);
    EXPECT_GT(GetDeviceCaps(dc, HORZRES), 0);
    ReleaseDC(w, dc);

    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    HidD_GetHidGuid(&filter.dbcc_classguid);
    HDEVNOTIFY n = RegisterDeviceNotificationW(w, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    EXPECT_TRUE(n);
    if (n)
        UnregisterDeviceNotification(n);

    EXPECT_TRUE(ctl_->NotifyDeviceChange(L"vmouse-notify-test"));
    MSG msg;
    bool got = false;
    // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
    // gives 32 ms. The loop gives up after about two seconds.
    for (DWORD start = GetTickCount(); !got && GetTickCount() - start < 2000;) {
        // With no handles this waits for posted messages alone. The 100 ms limit brings control
        // back to the loop's deadline even if none arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_POSTMESSAGE);
        // Messages for a window can be fetched only by the thread that created it, hence the
        // polling here. The filter leaves other messages queued, and a WM_DEVICECHANGE with a
        // different wParam is removed without counting.
        while (PeekMessageW(&msg, w, WM_DEVICECHANGE, WM_DEVICECHANGE, PM_REMOVE))
            got = got || (msg.message == WM_DEVICECHANGE && msg.wParam == DBT_DEVNODES_CHANGED);
    }
    EXPECT_TRUE(got) << "no WM_DEVICECHANGE";
    EXPECT_FALSE(ctl_->NotifyDeviceChange(L"no window has this title"));
    DestroyWindow(w);
}

}  // namespace
}  // namespace vmouse
