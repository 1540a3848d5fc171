// The read-back sequence over a fake mouse, and what it leaves in the files.
#include "service/ReadBack.h"
#include "service/ServiceFiles.h"

#include "Fixtures.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// TracePause is a free function with no object to write to, so it reaches the current mouse's
// trace through this pointer. It dereferences it unchecked, so a test must set it before passing
// TracePause on.
std::string* g_trace = nullptr;
void TracePause(uint32_t ms) { *g_trace += "pause" + std::to_string(ms) + " "; }

// Each traced call appends its token, with a trailing space, before it decides whether to succeed,
// so refused calls show up in the expected strings too.
class FakeMouse : public FeaturePort {
public:
    // Open fails for this length alone. 0 stands for no failure, since the sequence opens only 40
    // and 2049; refuseGet uses 0 the same way, against report ids 3 and 4.
    int missingLength = 0;
    uint8_t refuseGet = 0;
    SettingsReport settings = Settings("03 01 03 00 02 FF 00 00 02 04 05 06 07 08 09");
    ButtonReport buttons = DefaultMouseButtons();
    std::string trace;

    bool Open(int length) override {
        trace += "open" + std::to_string(length) + " ";
        return length != missingLength;
    }
    bool SetFeature(const uint8_t*, int) override { return false; }
    bool GetFeature(uint8_t* report, int length) override {
        trace += "get" + std::to_string(report[0]) + "/" + std::to_string(length) + " ";
        if (report[0] == refuseGet)
            return false;
        // The length has to match as well as the id, because the copy fills the whole report
        // whatever size the caller announced.
        if (report[0] == kSettingsReportId && length == kSettingsReportLength)
            std::memcpy(report, settings.data(), settings.size());
        else if (report[0] == kButtonReportId && length == kButtonReportLength)
            std::memcpy(report, buttons.data(), buttons.size());
        else
            return false;
        return true;
    }
    void CloseFeature() override { trace += "close "; }
};

struct FetchCase {
    int line;
    int missingLength;
    uint8_t refuseGet;
    bool result, settingsDecoded;
    const char* trace;
};

// After a success the 2049 handle stays open, so the first row ends without a close. A failed
// first open is not followed by a close, while a failed second one is.
const FetchCase kFetch[] = {
    {__LINE__, 0, 0, true, true, "open40 get3/40 close open2049 pause300 get4/2049 "},
    {__LINE__, 40, 0, false, false, "open40 "},
    {__LINE__, 0, 3, false, false, "open40 get3/40 close "},
    {__LINE__, 2049, 0, false, true, "open40 get3/40 close open2049 close "},
    {__LINE__, 0, 4, false, true, "open40 get3/40 close open2049 pause300 get4/2049 close "},
};

TEST(FetchDeviceState, SequenceAndFailures) {
    for (const FetchCase& c : kFetch) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        FakeMouse mouse;
        mouse.missingLength = c.missingLength;
        mouse.refuseGet = c.refuseGet;
        // Points into the loop's local mouse, hence the reset at the end of the pass, before that
        // mouse is destroyed.
        g_trace = &mouse.trace;
        ProfileInfo image = LoadedProfile();
        // A marker that differs from the A0 which the default report decodes to: if it is still
        // there afterwards, the buttons were left alone.
        image.Button[0].FuncCode = 0xB0;
        std::vector<BulletEntry> bullets;
        EXPECT_EQ(c.result, FetchDeviceState(mouse, image, LoadedProfile(), bullets, TracePause));
        EXPECT_EQ(c.trace, mouse.trace);
        // The loaded profile has 3 here and the fake's settings report gives 1. Settings that were
        // read stay in the image even when the button report then fails.
        EXPECT_EQ(c.settingsDecoded ? 1 : 3, image.DPI_Cur);
        EXPECT_EQ(c.result ? 0xA0 : 0xB0, image.Button[0].FuncCode);
        g_trace = nullptr;
    }
}

// ---- files ----

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> s_n{0};
        // The counter separates folders within one process, the random number those of test
        // processes running at once.
        m_path = fs::temp_directory_path() /
                 ("nebrix-readback-" + std::to_string(std::random_device{}()) + "-" + std::to_string(s_n++));
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        // With an error code remove_all reports failure instead of throwing, which must not happen
        // in a destructor.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    std::wstring File(const char* name) const { return (m_path / name).wstring(); }

private:
    fs::path m_path;
};

// A settings file with Totle 3 and the given slot map, profiles told apart by DPI_Cur.
MouseSetting SettingsWithSlots(const int (&slots)[3], int active) {
    MouseSetting s;
    std::memset(&s, 0, sizeof s);
    s.lan_id = 1;
    s.Show_TrayIcon = 1;
    s.Show_OSD = 1;
    s.Totle = 3;
    s.Active = active;
    for (int i = 0; i < 3; ++i) {
        s.ProfileSlot[i] = slots[i];
        s.Profile[i] = LoadedProfile();
        // The position serves as a fingerprint: after a reload it shows which profile a write
        // landed on.
        s.Profile[i].DPI_Cur = i;
    }
    return s;
}

struct SlotCase {
    int line;
    int slots[3];
    int active;
    int section;
};

// With slots 4, 0, 2 and active position 0 the section is 4. Using the position itself would hit
// section 0, which belongs to position 1.
const SlotCase kSlots[] = {
    {__LINE__, {0, 1, 2}, 2, 2},
    {__LINE__, {4, 0, 2}, 0, 4},
    {__LINE__, {4, 0, 2}, 1, 0},
    {__LINE__, {4, 0, 2}, 2, 2},
};

// The device image and a DPI report belong to the active profile's section,
// which the slot map names; the list position is another profile's section.
TEST(ActiveSection, ReadBackAndDpiStageWriteTheActiveProfile) {
    for (const SlotCase& c : kSlots) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        TempFolder dir;
        std::wstring path = dir.File("GamingMouse");
        MouseSetting s = SettingsWithSlots(c.slots, c.active);
        SaveSetting(s, path);
        EXPECT_EQ(c.section, SectionOfPosition(s, s.Active));

        ProfileInfo image = s.Profile[c.active];
        image.POLLRATE_VALUE = 0;
        StoreDeviceState(image, SectionOfPosition(s, s.Active), path, {}, dir.File("BulletSetting"));
        // The image still carries the active position as DPI_Cur, so the 6 expected below can come
        // only from this call, which therefore has to follow the store.
        WriteDpiCur(path, SectionOfPosition(s, s.Active), 6);

        MouseSetting back;
        std::memset(&back, 0, sizeof back);
        LoadSetting(back, path);
        for (int i = 0; i < 3; ++i) {
            bool active = i == c.active;
            EXPECT_EQ(active ? 6 : i, back.Profile[i].DPI_Cur) << "position " << i;
            EXPECT_EQ(active ? 0 : 2, back.Profile[i].POLLRATE_VALUE) << "position " << i;
        }
    }
}

TEST(StoreDeviceState, BulletSettingKeys) {
    TempFolder dir;
    BulletEntry e{3, 2, {}};
    e.macro.Event[0] = MacroEvent{3, 0, 1};
    e.macro.Event[1] = MacroEvent{12, 0, 0x3003};
    StoreDeviceState(LoadedProfile(), 0, dir.File("GamingMouse"), {e}, dir.File("BulletSetting"));

    CIniFile store(dir.File("BulletSetting"));
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(2, store.GetInt(L"BulletProfile3", L"BulletNum", -1));
    MacroData back{};
    ASSERT_TRUE(store.GetStruct(L"BulletProfile3", L"Macro", &back, sizeof back));
    EXPECT_EQ(0, std::memcmp(&back, &e.macro, sizeof back));
    // the configuration program's keys are not the service's to write
    EXPECT_EQ(-1, store.GetInt(L"BulletProfile3", L"ReaptType", -1));
}

TEST(ServiceFiles, DeviceKey) {
    TempFolder dir;
    std::wstring path = dir.File("GamingMouse");
    EXPECT_TRUE(WriteDeviceType(path, 0));
    EXPECT_EQ(0, CIniFile(path).GetInt(L"Setting", L"Device", -1));
    EXPECT_TRUE(WriteDeviceType(path, 1));
    EXPECT_EQ(1, CIniFile(path).GetInt(L"Setting", L"Device", -1));
}

TEST(ReadBackThrottle, OneSecondFromTheLastSuccess) {
    ReadBackThrottle t;
    EXPECT_FALSE(t.Fresh(0));
    EXPECT_FALSE(t.Fresh(500));  // no success yet, even early after boot
    t.Succeeded(10000);
    EXPECT_TRUE(t.Fresh(10000));
    EXPECT_TRUE(t.Fresh(10999));
    EXPECT_FALSE(t.Fresh(11000));
    // The tick count wraps between these calls: 0xFFFFFF00 to 0x100 is 0x200, or 512 ms, and still
    // fresh; to 0x300 it is 1024 ms, past the second.
    t.Succeeded(0xFFFFFF00u);
    EXPECT_TRUE(t.Fresh(0x100));  // across the wrap
    EXPECT_FALSE(t.Fresh(0x300));
}

}  // namespace
