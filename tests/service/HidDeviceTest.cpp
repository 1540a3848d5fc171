// CHidDevice and the apply sequence against the virtual mouse.
#include "service/Apply.h"
#include "service/ButtonReport.h"
#include "service/HidDevice.h"
#include "service/SettingsReport.h"

#include "ReportFixtures.h"
#include "Wait.h"
#include "tools/vmouse/Protocol.h"
#include "tools/vmouse/VMouseControl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

using vmouse::Config;
using vmouse::Controller;
using vmouse::InterfaceSpec;
using vmouse::LogEntry;
using vmouse::Op;


// A failed start is passed on as null without exporting anything, so each test asserts on the
// pointer before it uses the mouse.
std::unique_ptr<Controller> StartMouse(const Config& config) {
    std::unique_ptr<Controller> mouse = Controller::Start(config);
    if (mouse)
        mouse->ExportNamespace();
    return mouse;
}

// Gives the position of the first interface with this feature length, which is the number
// LogEntry::iface and OpenHandlesOn() are compared with. A length that no interface has gives -1.
int InterfaceWithFeature(const Config& c, int length) {
    for (size_t i = 0; i < c.interfaces.size(); ++i)
        if (c.interfaces[i].featureLength == length)
            return int(i);
    return -1;
}

// Keeps the order of the log, so an index into the result is the order of sending. Refused reports
// are in it too, told apart by `accepted`; the retry tests count on that.
std::vector<LogEntry> SetFeatures(Controller& mouse) {
    std::vector<LogEntry> out;
    for (LogEntry& e : mouse.Log())
        if (e.op == Op::SetFeature)
            out.push_back(std::move(e));
    return out;
}

// The report builders return fixed arrays while the virtual mouse hands out vectors; EXPECT_EQ
// needs the same type on both sides.
template <size_t N>
std::vector<uint8_t> Vec(const std::array<uint8_t, N>& a) {
    return std::vector<uint8_t>(a.begin(), a.end());
}

// A message-only window that receives what the reader thread posts.
class NotifyWindow {
public:
    // The class stays registered for the life of the process, so from the second window on
    // RegisterClassW fails and CreateWindowExW uses the class that is already there. Messages go
    // to the queue of the creating thread, so the two report methods below must be called from
    // that same thread.
    NotifyWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"NebrixDeviceTestWindow";
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 wc.hInstance, nullptr);
    }
    // Tests declare the window before the CHidDevice, so it is destroyed after the device that
    // posts to it.
    ~NotifyWindow() { DestroyWindow(m_hwnd); }
    HWND hwnd() const { return m_hwnd; }

    // The next WM_HID_DPI_REPORT, or false after `ms`.
    bool NextDpiReport(MSG& msg, DWORD ms = kWaitMs) {
        // The end is fixed once, so wake-ups for other posted messages don't lengthen the total
        // wait.
        ULONGLONG end = GetTickCount64() + ms;
        for (;;) {
            // Looks before checking the time, so a message already in the queue is found even with
            // `ms` at 0.
            if (PeekMessageW(&msg, m_hwnd, WM_HID_DPI_REPORT, WM_HID_DPI_REPORT, PM_REMOVE))
                return true;
            ULONGLONG now = GetTickCount64();
            if (now >= end)
                return false;
            // `now` is below `end` here, so the unsigned difference can't wrap. A wake-up only
            // means that something was posted; the loop peeks again to see whether it was the
            // wanted message.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now), QS_POSTMESSAGE);
        }
    }
    // Does not wait, and removes the message it finds. A false result says only that nothing is
    // queued at this moment.
    bool AnyDpiReport() {
        MSG msg;
        return PeekMessageW(&msg, m_hwnd, WM_HID_DPI_REPORT, WM_HID_DPI_REPORT, PM_REMOVE) != FALSE;
    }

private:
    HWND m_hwnd = nullptr;
};

// Sends one input report and waits until the reader has taken it.
bool Deliver(Controller& mouse, CHidDevice& device, const std::vector<uint8_t>& report) {
    // The count must be read before sending: a quick reader could take the report first, and the
    // wait would then look for a further delivery that never comes. Any delivery raises the count,
    // so with other reports under way this may return before its own report is read.
    long before = device.ReaderStats().delivered;
    return mouse.SendInput(report) && WaitUntil([&] { return device.ReaderStats().delivered > before; });
}

// The `device` field keeps its default; MouseUnder passes it on with the rest.
InterfaceSpec Iface(uint16_t vendor, uint16_t product, uint16_t input, uint16_t feature) {
    InterfaceSpec s;
    s.vendor = vendor;
    s.product = product;
    s.inputLength = input;
    s.featureLength = feature;
    return s;
}

// One set of interfaces and what a single Open() on it must give. `found` speaks for the feature
// handle and `input` for the input handle; the two are independent, so a failed Open() may still
// leave an input handle.
struct SelectCase {
    int line;
    std::vector<InterfaceSpec> interfaces;   // empty: the mouse as sold
    bool serviceIds;                         // the ids the service window sets
    // The feature report length given to Open(), and also the size of the report sent afterwards.
    int wanted;
    bool found, input;
    // -1 where the number is not fixed; the test then asks for at least one.
    int handles;
    // -2 stands for the interface of the configuration whose feature length is `wanted`, looked up
    // when the case runs.
    int featureIface;                        // where SetFeature lands, -1: none
};

// Rows with `serviceIds` false leave the alternative ids as CHidDevice sets them up: 0x7B31:0x7D58
// must then be accepted and 0x6C24:0x6E0D must not, though the latter is accepted once the
// service's ids are set.
const SelectCase kSelect[] = {
    {__LINE__, {}, true, 40, true, true, 2, -2},
    {__LINE__, {}, true, 2049, true, true, 2, -2},
    {__LINE__, {}, true, 8, true, true, 2, -2},
    {__LINE__, {}, true, 100, false, true, 1, -1},   // the service's first open
    // No interface with the length: no feature handle, the input handle all the same.
    {__LINE__, {Iface(0x5A17, 0x6E0D, 4, 0), Iface(0x5A17, 0x6E0D, 0, 40)}, true, 2049, false, true, 1, -1},
    // A wrong product id is closed at once.
    {__LINE__, {Iface(0x5A17, 0x6E0D, 4, 0), Iface(0x5A17, 0x1234, 0, 40)}, true, 40, false, true, 1, -1},
    // Any combination of the two vendor and the two product ids.
    {__LINE__, {Iface(0x6C24, 0x6E0D, 0, 40)}, true, 40, true, false, 1, 0},
    {__LINE__, {Iface(0x5A17, 0x57C9, 0, 40)}, true, 40, true, false, 1, 0},
    {__LINE__, {Iface(0x6C24, 0x57C9, 4, 40)}, true, 40, true, true, -1, 0},
    {__LINE__, {Iface(0x6C24, 0x6E0D, 4, 40)}, false, 40, false, false, 0, -1},
    {__LINE__, {Iface(0x7B31, 0x7D58, 0, 40)}, false, 40, true, false, 1, 0},
    // A later interface that qualifies replaces an earlier one.
    {__LINE__, {Iface(0x5A17, 0x6E0D, 0, 40), Iface(0x5A17, 0x6E0D, 0, 40)}, true, 40, true, false, 1, 1},
};

TEST(HidDevice, InterfaceSelection) {
    for (const SelectCase& c : kSelect) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        Config config = c.interfaces.empty() ? Config::Mouse() : Config{c.interfaces};
        std::unique_ptr<Controller> mouse = StartMouse(config);
        // A failed ASSERT leaves the whole test, so the remaining rows are skipped; a failed
        // EXPECT lets them run.
        ASSERT_TRUE(mouse);
        CHidDevice device;
        if (c.serviceIds) {
            device.m_nAltVendorId = 0x6C24;
            device.m_nAltProductId = 0x57C9;
        }
        EXPECT_EQ(device.Open(c.wanted), c.found);
        EXPECT_EQ(device.HasFeatureHandle(), c.found);
        EXPECT_EQ(device.HasInputHandle(), c.input);
        if (c.handles >= 0) {
            EXPECT_EQ(mouse->OpenHandles(), c.handles);
        } else {
            EXPECT_GE(mouse->OpenHandles(), 1);   // one interface for both: one or two handles
        }
        if (!c.found) {
            EXPECT_NE(device.LastError().find(L"Open"), std::wstring::npos);
        }
        // For example, wanted 2049 with -2 becomes the index of the 2049-byte interface, while
        // wanted 100 with -1 stays -1 and SetFeature must fail.
        int expectIface = c.featureIface == -2 ? InterfaceWithFeature(config, c.wanted) : c.featureIface;
        std::vector<uint8_t> report(size_t(c.wanted), 0);
        // The first byte of a HID feature report is its id, and the id follows from the length.
        // Any other length, such as 100, takes the settings id; that row has no feature handle, so
        // the send fails anyway.
        report[0] = c.wanted == kResetReportLength ? kResetReportId
                     : c.wanted == kButtonReportLength ? kButtonReportId : kSettingsReportId;
        mouse->ClearLog();
        EXPECT_EQ(device.SetFeature(report.data(), c.wanted), expectIface >= 0);
        std::vector<LogEntry> sent = SetFeatures(*mouse);
        if (expectIface >= 0) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].iface, expectIface);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_NE(device.LastError().find(L"HidD_SetFeature"), std::wstring::npos);
        }
    }
}

// vmouse.exe serving one interface under a namespace the test chooses, so
// that a second one can serve other devices under the same device paths
// once the first has ended.
class MouseUnder {
public:
    // On return the process either serves or Serving() is false; the constructor reports failure
    // in no other way, so the caller must ask.
    MouseUnder(const std::wstring& ns, const InterfaceSpec& s) : m_ns(ns) {
        wchar_t exe[MAX_PATH];
        DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring dir(exe, n);
        // Cuts the name and the last backslash off the path of the test program; vmouse.exe is
        // expected in the same directory.
        dir.resize(dir.find_last_of(L'\\'));
        wchar_t spec[64];
        // Ids in hex and lengths in decimal: Iface(0x5A17, 0x6E0D, 0, 40) becomes 5A17:6E0D:0:40
        // followed by the device number.
        swprintf(spec, 64, L"%04X:%04X:%u:%u:%u", s.vendor, s.product, s.inputLength, s.featureLength, s.device);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // GetTempPathW ends its result with a backslash, so the namespace can follow directly as
        // the file name. The quotes keep paths with spaces in one argument.
        std::wstring cmd = L"\"" + dir + L"\\vmouse.exe\" --ns " + ns + L" --log \"" + temp + ns + L".log\" --parent " +
                           std::to_wstring(GetCurrentProcessId()) + L" --if " + spec;
        // Created before the process starts, so the ready signal has an event to go to however
        // quickly it comes. Manual reset keeps it signalled until the wait below sees it.
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, vmouse::ReadyEvent(ns).c_str());
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        // CreateProcessW may write to the command line, so it gets the string's own buffer and not
        // a constant.
        if (ready && CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            CloseHandle(pi.hThread);
            m_process = pi.hProcess;
            // Waiting on the process as well ends the wait at once if it exits early, instead of
            // after the full ten seconds; that result is WAIT_OBJECT_0 + 1 and counts as not
            // serving.
            HANDLE waits[2] = {ready, m_process};
            m_serving = WaitForMultipleObjects(2, waits, FALSE, 10000) == WAIT_OBJECT_0;
        }
        if (ready)
            CloseHandle(ready);
    }
    // Asks the process to quit and waits for it, because the next MouseUnder may use the same
    // namespace straight afterwards. After five seconds without an exit it is terminated.
    ~MouseUnder() {
        if (!m_process)
            return;
        vmouse::Transact(m_ns, vmouse::Req::Quit);
        if (WaitForSingleObject(m_process, 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process, 1);
        CloseHandle(m_process);
    }
    // The object owns the process handle; a copy would quit the process and close the handle a
    // second time.
    MouseUnder(const MouseUnder&) = delete;
    MouseUnder& operator=(const MouseUnder&) = delete;
    bool Serving() const { return m_serving; }

private:
    std::wstring m_ns;
    HANDLE m_process = nullptr;
    bool m_serving = false;
};

// In each row exactly one of the two devices is the mouse, so the first Open() must give the
// opposite of `foundAfter`.
struct ReplaceCase {
    int line;
    InterfaceSpec before, after;   // one after the other under the same path
    bool foundAfter;               // Open(40) once `after` serves
};

const ReplaceCase kReplace[] = {
    // The mouse's settings interface gives way to another vendor's device.
    {__LINE__, Iface(0x5A17, 0x6E0D, 0, 40), Iface(0x046D, 0x6E0D, 0, 40), false},
    // Another product of the mouse's vendor.
    {__LINE__, Iface(0x5A17, 0x6E0D, 0, 40), Iface(0x5A17, 0xC077, 0, 40), false},
    // Someone else's device gives way to the mouse.
    {__LINE__, Iface(0x046D, 0xC077, 0, 40), Iface(0x5A17, 0x6E0D, 0, 40), true},
};

// A device path names the device that is there now: an interface that
// another device took over between two opens is asked what it is again.
TEST(HidDevice, InterfaceReplacedUnderItsPathIsReadAnew) {
    for (const ReplaceCase& c : kReplace) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        // The process id and the row keep the namespaces of parallel runs and of the rows apart,
        // while both devices of a row share one and so get the same paths.
        const std::wstring ns = L"replaced-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(c.line);
        SetEnvironmentVariableW(L"NEBRIX_VMOUSE", ns.c_str());
        // Declared outside the block so that the same object makes both opens. Whatever it keeps
        // from the first is still there when the second finds another device under the path.
        CHidDevice device;
        {
            MouseUnder before(ns, c.before);
            ASSERT_TRUE(before.Serving());
            EXPECT_EQ(device.Open(kSettingsReportLength), !c.foundAfter);
        }
        MouseUnder after(ns, c.after);
        ASSERT_TRUE(after.Serving());
        EXPECT_EQ(device.Open(kSettingsReportLength), c.foundAfter);
        EXPECT_EQ(device.HasFeatureHandle(), c.foundAfter);
    }
}

TEST(HidDevice, FeatureReportRoundTrip) {
    std::unique_ptr<Controller> mouse = StartMouse(Config::Mouse());
    ASSERT_TRUE(mouse);
    CHidDevice device;
    ASSERT_TRUE(device.Open(kSettingsReportLength));
    SettingsReport sent = BuildSettingsReport(DefaultProfile());
    // The default profile encodes to the factory state, so one byte is set by hand; otherwise the
    // read could return the right bytes although nothing was stored.
    sent[1] = 5;
    ASSERT_TRUE(device.SetFeature(sent.data(), kSettingsReportLength));
    // The id in the first byte tells the device which report is asked for; the zeros after it must
    // be overwritten by the answer.
    uint8_t back[kSettingsReportLength] = {kSettingsReportId};
    ASSERT_TRUE(device.GetFeature(back, kSettingsReportLength));
    EXPECT_EQ(std::vector<uint8_t>(back, back + kSettingsReportLength), Vec(sent));
    device.CloseFeature();
    EXPECT_FALSE(device.GetFeature(back, kSettingsReportLength));
}

// The virtual mouse was written from the device side of the protocol: its
// factory state must be what the default profile encodes to.
TEST(ApplyToDevice, DefaultProfileGivesTheFactoryReports) {
    EXPECT_EQ(Vec(BuildSettingsReport(DefaultProfile())), vmouse::FactorySettingsReport());
    EXPECT_EQ(Vec(BuildButtonReport(DefaultProfile().Button)), vmouse::FactoryButtonReport());
}

TEST(ApplyToDevice, WritesBothReports) {
    Config config = Config::Mouse();
    std::unique_ptr<Controller> mouse = StartMouse(config);
    ASSERT_TRUE(mouse);
    // Not opened here: ApplyProfileToDevice has to open the interface for each report itself.
    CHidDevice device;
    ProfileInfo p = DefaultProfile();
    // One change for each report. BuildButtonReport sees only the buttons, so the DPI stage can
    // show up in the settings report alone.
    p.DPI_Cur = 1;
    p.Button[0].FuncCode = 0xA5;
    ASSERT_TRUE(ApplyProfileToDevice(device, p));
    EXPECT_EQ(mouse->Stored(kSettingsReportId), Vec(BuildSettingsReport(p)));
    EXPECT_EQ(mouse->Stored(kButtonReportId), Vec(BuildButtonReport(p.Button)));
    std::vector<LogEntry> sent = SetFeatures(*mouse);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].iface, InterfaceWithFeature(config, kSettingsReportLength));
    EXPECT_EQ(sent[1].iface, InterfaceWithFeature(config, kButtonReportLength));
    EXPECT_TRUE(device.HasFeatureHandle()) << "kept until the next re-open";
}

// Times come from the virtual mouse's log; the pauses may run late under
// load, never early.
void ExpectSpacing(const LogEntry& first, const LogEntry& e, uint32_t ms) {
    // Unsigned subtraction stays right even if the millisecond counter wraps between the two
    // entries.
    uint32_t d = e.timeMs - first.timeMs;
    // For 300 ms this accepts 280 to 700: a little early for timer rounding, well late for a busy
    // machine. The 20 is added on the left so that nothing is subtracted from an unsigned value.
    EXPECT_GE(d + 20, ms) << "report " << int(e.reportId);
    EXPECT_LE(d, ms + 400) << "report " << int(e.reportId);
}

TEST(ApplyToDevice, RetriesSettingsThenPausesBeforeButtons) {
    std::unique_ptr<Controller> mouse = StartMouse(Config::Mouse());
    ASSERT_TRUE(mouse);
    CHidDevice device;
    // Two refusals, so the third attempt is accepted and the button report comes fourth.
    mouse->RefuseNext(kSettingsReportId, 2);
    mouse->ClearLog();
    ASSERT_TRUE(ApplyProfileToDevice(device, DefaultProfile()));
    std::vector<LogEntry> sent = SetFeatures(*mouse);
    ASSERT_EQ(sent.size(), 4u);
    const uint8_t ids[] = {3, 3, 3, 4};
    const bool accepted[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].reportId, ids[i]) << i;
        EXPECT_EQ(sent[i].accepted, accepted[i]) << i;
    }
    // Each refusal is followed by 300 ms, which puts the settings attempts at 0, 300 and 600. A
    // further 300 ms after the accepted one puts the button report at 900. All are measured from
    // the first entry, so delays add up within the one allowance.
    ExpectSpacing(sent[0], sent[1], 300);
    ExpectSpacing(sent[0], sent[2], 600);
    ExpectSpacing(sent[0], sent[3], 900);
}

TEST(ApplyToDevice, GivesUpAfterFiveRefusals) {
    Config config = Config::Mouse();
    std::unique_ptr<Controller> mouse = StartMouse(config);
    ASSERT_TRUE(mouse);
    CHidDevice device;
    mouse->RefuseNext(kSettingsReportId, 5);
    mouse->ClearLog();
    ULONGLONG start = GetTickCount64();
    EXPECT_FALSE(ApplyProfileToDevice(device, DefaultProfile()));
    // Five refusals at 300 ms each make 1500.
    EXPECT_GE(GetTickCount64() - start + 20, 1500u) << "the fifth refusal is waited for too";
    std::vector<LogEntry> sent = SetFeatures(*mouse);
    // Five entries, all of them settings reports: after giving up, the button report must not be
    // sent.
    ASSERT_EQ(sent.size(), 5u);
    for (const LogEntry& e : sent)
        EXPECT_EQ(e.reportId, kSettingsReportId);
    EXPECT_FALSE(device.HasFeatureHandle());
    // Checked from the mouse's side too, and on this interface only, since the input handle may
    // stay open on another one.
    EXPECT_EQ(mouse->OpenHandlesOn(InterfaceWithFeature(config, kSettingsReportLength)), 0);
}

TEST(ApplyToDevice, ButtonReportRefused) {
    Config config = Config::Mouse();
    std::unique_ptr<Controller> mouse = StartMouse(config);
    ASSERT_TRUE(mouse);
    CHidDevice device;
    // One refusal is enough to fail the whole apply: unlike the settings report, the button report
    // is not tried again.
    mouse->RefuseNext(kButtonReportId, 1);
    EXPECT_FALSE(ApplyProfileToDevice(device, DefaultProfile()));
    EXPECT_FALSE(device.HasFeatureHandle());
    EXPECT_EQ(mouse->OpenHandlesOn(InterfaceWithFeature(config, kButtonReportLength)), 0);
}

TEST(ApplyToDevice, NothingSentWithoutTheMouse) {
    std::unique_ptr<Controller> mouse = StartMouse(Config::Mouse());
    ASSERT_TRUE(mouse);
    // Unplugged before the device is first opened, so both calls must fail at the open and leave
    // the log empty.
    mouse->Unplug();
    mouse->ClearLog();
    CHidDevice device;
    EXPECT_FALSE(ApplyProfileToDevice(device, DefaultProfile()));
    EXPECT_FALSE(SendResetToDevice(device));
    EXPECT_TRUE(SetFeatures(*mouse).empty());
}

TEST(ResetToDevice, SendsResetReportOnce) {
    Config config = Config::Mouse();
    std::unique_ptr<Controller> mouse = StartMouse(config);
    ASSERT_TRUE(mouse);
    CHidDevice device;
    mouse->ClearLog();
    ASSERT_TRUE(SendResetToDevice(device));
    std::vector<LogEntry> sent = SetFeatures(*mouse);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Hex("06 5A 00 00 00 00 00 00"));
    EXPECT_EQ(sent[0].iface, InterfaceWithFeature(config, kResetReportLength));

    // A refused report is logged as well, so exactly one entry shows that it was sent and not
    // repeated.
    mouse->RefuseNext(kResetReportId, 1);
    mouse->ClearLog();
    EXPECT_FALSE(SendResetToDevice(device));
    EXPECT_EQ(SetFeatures(*mouse).size(), 1u) << "no retry";
}

TEST(HidDeviceReader, PostsOnlyDpiStageReports) {
    std::unique_ptr<Controller> mouse = StartMouse(Config::Mouse());
    ASSERT_TRUE(mouse);
    NotifyWindow window;
    CHidDevice device;
    HDEVNOTIFY notification = nullptr;
    device.Start(window.hwnd(), &notification);
    ASSERT_TRUE(device.HasInputHandle());

    // Each of these differs from the accepted 02 00 03 00 in a single byte: the third is zero, the
    // second is not zero, or the first is another report id. Deliver() makes sure the reader has
    // taken each one before the next goes out.
    for (const char* ignored : {"02 00 00 00", "02 01 03 00", "03 00 03 00"}) {
        SCOPED_TRACE(ignored);
        ASSERT_TRUE(Deliver(*mouse, device, Hex(ignored)));
    }
    ASSERT_TRUE(Deliver(*mouse, device, Hex("02 00 03 00")));
    MSG msg;
    ASSERT_TRUE(window.NextDpiReport(msg));
    // The third byte of the report arrives as wParam. Posted messages come in order, so a message
    // from an ignored report would show up here or in the check below.
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(msg.lParam, 0);
    EXPECT_FALSE(window.AnyDpiReport()) << "the other reports posted something";
    if (notification)
        UnregisterDeviceNotification(notification);
}

TEST(HidDeviceReader, UnplugAndReplug) {
    std::unique_ptr<Controller> mouse = StartMouse(Config::Mouse());
    ASSERT_TRUE(mouse);
    NotifyWindow window;
    CHidDevice device;
    device.Start(window.hwnd(), nullptr);
    MSG msg;
    ASSERT_TRUE(mouse->SendInput(Hex("02 00 02 00")));
    ASSERT_TRUE(window.NextDpiReport(msg));
    EXPECT_EQ(msg.wParam, 2u);

    mouse->Unplug();
    // Taken after the unplug; three more failures from here show that the reader goes on after the
    // first one.
    long failed = device.ReaderStats().failed;
    // Every read fails at once; the reader keeps trying, backing off.
    EXPECT_TRUE(WaitUntil([&] { return device.ReaderStats().failed >= failed + 3; }));
    EXPECT_FALSE(mouse->SendInput(Hex("02 00 05 00")));
    EXPECT_FALSE(window.AnyDpiReport());
    EXPECT_FALSE(device.Open(kSettingsReportLength));
    // The failed Open() gives up the input handle too, so a later Open() is needed before input
    // arrives again, as below.
    EXPECT_FALSE(device.HasInputHandle());

    mouse->Plug();
    ASSERT_TRUE(device.Open(kSettingsReportLength));
    ASSERT_TRUE(mouse->SendInput(Hex("02 00 04 00")));
    ASSERT_TRUE(window.NextDpiReport(msg));
    EXPECT_EQ(msg.wParam, 4u);
    EXPECT_EQ(device.ReaderStats().onClosedHandle, 0);
}

TEST(HidDeviceReader, WithoutTheMouseWaitsForAReopen) {
    std::unique_ptr<Controller> mouse = StartMouse(Config::Mouse());
    ASSERT_TRUE(mouse);
    mouse->Unplug();
    NotifyWindow window;
    CHidDevice device;
    device.Start(window.hwnd(), nullptr);
    ASSERT_FALSE(device.HasInputHandle());
    ASSERT_TRUE(WaitUntil([&] { return device.ReaderStats().idle == 1; }));
    // Expected to time out, so it costs the full 300 ms. A second idle wait in that time would
    // mean the reader woke up with nothing new to read.
    EXPECT_FALSE(WaitUntil([&] { return device.ReaderStats().idle > 1; }, 300)) << "it looks again: polling";
    EXPECT_EQ(device.ReaderStats().started, 0);
    EXPECT_FALSE(window.AnyDpiReport());

    mouse->Plug();
    // Opening for a feature length also finds the input handle, and that handle is what wakes the
    // reader.
    ASSERT_TRUE(device.Open(kSettingsReportLength));
    ASSERT_TRUE(WaitUntil([&] { return device.ReaderStats().started == 1; }));
    ASSERT_TRUE(mouse->SendInput(Hex("02 00 05 00")));
    MSG msg;
    ASSERT_TRUE(window.NextDpiReport(msg));
    EXPECT_EQ(msg.wParam, 5u);
    EXPECT_EQ(device.ReaderStats().idle, 1) << "woken by the new handle, not by a time-out";
}

TEST(HidDeviceReader, ReopensWhileReportsStream) {
    std::unique_ptr<Controller> mouse = StartMouse(Config::Mouse());
    ASSERT_TRUE(mouse);
    NotifyWindow window;
    CHidDevice device;
    device.Start(window.hwnd(), nullptr);
    // Changing the length each round moves the feature handle to another interface, while the
    // input handle is replaced under a reader that is running.
    const int lengths[] = {kSettingsReportLength, kButtonReportLength, kResetReportLength};
    for (int i = 0; i < 200; ++i) {
        device.Open(lengths[i % 3]);
        mouse->SendInput(Hex("02 00 06 00"));
        // Twenty of the 200 rounds wait for a delivery. Without them each read could be cut short
        // by the next open and the check for deliveries below would prove nothing.
        if (i % 10 == 0)
            Deliver(*mouse, device, Hex("02 00 06 00"));   // let reads complete now and then
    }
    // At most one input and one feature handle, however many opens came before.
    EXPECT_LE(mouse->OpenHandles(), 2);
    InputStats s = device.ReaderStats();
    EXPECT_EQ(s.onClosedHandle, 0);
    EXPECT_EQ(s.leaked, 0);
    EXPECT_GT(s.delivered, 0);

    // Input still arrives after the last re-open (earlier reports may come first).
    ASSERT_TRUE(mouse->SendInput(Hex("02 00 01 00")));
    MSG msg;
    do
        ASSERT_TRUE(window.NextDpiReport(msg));
    while (msg.wParam != 1);

    // Close() must end the reader thread as well as close both handles, so neither a thread nor an
    // open handle is left.
    device.Close();
    EXPECT_FALSE(g_hHidReadThread);
    EXPECT_EQ(mouse->OpenHandles(), 0);
}

}  // namespace
