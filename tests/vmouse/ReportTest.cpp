// Feature reports: what the mouse stores, returns, refuses and logs.
#include "Fixture.h"

namespace vmouse {
namespace {

// Interfaces of Config::Mouse().
constexpr int kReset = 1, kSettings = 2, kButtons = 3, kOther = 4;

// Spells the factory reports out byte by byte and holds them against the Factory functions. Only
// then do those functions serve as the expected value for what the device returns and what the
// controller stores; the other tests rely on them too.
TEST_F(VMouseTest, FactoryStateIsTheDefaultProfile) {
    const uint8_t settings[40] = {
        0x03, 3, 2, 0x00, 2, 0xFF, 0x00, 0x00,             // stage 3, 500 Hz, type 0 no cycle, speed 3, red
        2, 4, 5, 6, 7, 8, 9, 0,                            // DPI stages
        0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF, // stage colours, red green blue
        0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0};
    EXPECT_EQ(FactorySettingsReport(), std::vector<uint8_t>(settings, settings + 40));

    std::vector<uint8_t> buttons(2049, 0);
    // After the id come seven little-endian offsets, 0x30 to 0x6C, each 10 further on because a
    // record has 10 bytes.
    const uint8_t head[15] = {0x04, 0x30, 0, 0x3A, 0, 0x44, 0, 0x4E, 0, 0x58, 0, 0x62, 0, 0x6C, 0};
    std::copy(head, head + 15, buttons.begin());
    const uint8_t records[7][10] = {
        {0x21, 0x01, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, {0x22, 0x02, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
        {0x23, 0x04, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, {0x44, 0x00, 0, 0, 0, 0, 0, 0, 0x00, 0x00},
        {0x25, 0x10, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, {0x26, 0x08, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
        {0x27, 0x02, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}};
    // The offsets count from the byte after the id, hence the extra 1. Record 1 goes to 1 + 48 +
    // 10 = 59, which matches its table entry 0x3A (58) plus 1.
    for (int i = 0; i < 7; i++)
        std::copy(records[i], records[i] + 10, buttons.begin() + 1 + 0x30 + 10 * i);
    EXPECT_EQ(FactoryButtonReport(), buttons);

    UniqueHandle s = Open(kSettings), b = Open(kButtons);
    EXPECT_EQ(GetFeature(s.Get(), 3, 40), FactorySettingsReport());
    EXPECT_EQ(GetFeature(b.Get(), 4, 2049), FactoryButtonReport());
    EXPECT_EQ(ctl_->Stored(3), FactorySettingsReport());
    EXPECT_EQ(ctl_->Stored(4), FactoryButtonReport());
}

TEST_F(VMouseTest, GetFeatureReturnsWhatSetFeatureStored) {
    const struct { int iface; uint8_t id; size_t length; } cases[] = {
        {kReset, 6, 8}, {kSettings, 3, 40}, {kButtons, 4, 2049}};
    for (const auto& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.id));
        UniqueHandle h = Open(c.iface);
        ASSERT_TRUE(h);
        // The length also serves as the seed, cut to a byte: 8, 40, and 1 for 2049. Each report
        // therefore has contents of its own.
        std::vector<uint8_t> report = Pattern(c.id, c.length, (uint8_t)c.length);
        ASSERT_TRUE(SetFeature(h.Get(), report)) << GetLastError();
        EXPECT_EQ(ctl_->Stored(c.id), report);
        // Through another handle, as the service re-opens for each report.
        UniqueHandle again = Open(c.iface);
        EXPECT_EQ(GetFeature(again.Get(), c.id, c.length), report);
    }
}

// Changes the state from the controller's side, without a report being sent, and expects a
// program's next read to show it.
TEST_F(VMouseTest, SetStoredChangesWhatIsReadBack) {
    std::vector<uint8_t> state = Pattern(3, 40, 0x40);
    ctl_->SetStored(3, state);
    UniqueHandle h = Open(kSettings);
    EXPECT_EQ(GetFeature(h.Get(), 3, 40), state);
}

// The other interface takes the same id and length as the settings one. Stored(3) must still show
// the settings interface's report, so state may not be kept by id alone.
TEST_F(VMouseTest, UnrelatedDeviceKeepsItsOwnState) {
    UniqueHandle other = Open(kOther);
    ASSERT_TRUE(SetFeature(other.Get(), Pattern(3, 40, 1)));
    EXPECT_EQ(ctl_->Stored(3), FactorySettingsReport());
}

TEST_F(VMouseTest, ReportsTheDriverWouldRejectFail) {
    // Each case breaks one thing. The id 0 report has the 8 bytes its interface expects, and the
    // last report would be valid on the settings interface, so there the interface itself is the
    // reason and the error differs.
    const struct { const char* name; int iface; std::vector<uint8_t> report; DWORD error; } cases[] = {
        {"short", kSettings, Pattern(3, 39, 0), ERROR_INVALID_PARAMETER},
        {"long", kSettings, Pattern(3, 41, 0), ERROR_INVALID_PARAMETER},
        {"other id", kSettings, Pattern(4, 40, 0), ERROR_INVALID_PARAMETER},
        {"id 0", kReset, Pattern(0, 8, 0), ERROR_INVALID_PARAMETER},
        {"input interface", 0, Pattern(3, 40, 0), ERROR_INVALID_FUNCTION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UniqueHandle h = Open(c.iface);
        EXPECT_FALSE(SetFeature(h.Get(), c.report));
        // Has to be read before the GetFeature below, which fails too and sets the last error
        // again.
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_TRUE(GetFeature(h.Get(), c.report[0], c.report.size()).empty());
    }
    EXPECT_EQ(ctl_->Stored(3), FactorySettingsReport());
}

// Refusals are counted per report id and used up by sends: of four sends the first two fail and
// the last two pass. The one set for id 4 must not lengthen that run.
TEST_F(VMouseTest, RefuseNextRefusesExactlyThatMany) {
    UniqueHandle h = Open(kSettings);
    ctl_->RefuseNext(3, 2);
    ctl_->RefuseNext(4, 1);   // another id does not count
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE("send " + std::to_string(i + 1));
        bool ok = SetFeature(h.Get(), Pattern(3, 40, (uint8_t)i));
        EXPECT_EQ(ok, i >= 2);
        if (!ok) {
            EXPECT_EQ(GetLastError(), (DWORD)ERROR_GEN_FAILURE);
        }
    }
    // The seed is the send's index, so this shows that the last accepted report, i = 3, replaced
    // the one before it.
    EXPECT_EQ(ctl_->Stored(3), Pattern(3, 40, 3));
    std::vector<LogEntry> log = ctl_->Log();
    // Refused sends are logged as well, marked as not accepted.
    ASSERT_EQ(log.size(), 4u);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(log[i].accepted, i >= 2) << i;
}

TEST_F(VMouseTest, RefuseNextGetRefusesReadBack) {
    UniqueHandle h = Open(kButtons);
    // Affects reads only and is used up by the first one. The second read returns the factory
    // report, so the refusal left the stored state alone.
    ctl_->RefuseNextGet(4, 1);
    EXPECT_TRUE(GetFeature(h.Get(), 4, 2049).empty());
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_GEN_FAILURE);
    EXPECT_EQ(GetFeature(h.Get(), 4, 2049), FactoryButtonReport());
}

TEST_F(VMouseTest, LogHasEveryReportInOrder) {
    // The handle in is never used by name, but it has to stay open: it is what lets interface 0
    // accept the input report below.
    UniqueHandle s = Open(kSettings), b = Open(kButtons), in = Open(0);
    const std::vector<uint8_t> settings = Pattern(3, 40, 5), buttons = Pattern(4, 2049, 6);
    const std::vector<uint8_t> dpi = {2, 0, 3, 0};
    const uint32_t before = NowMs();
    ctl_->RefuseNext(3, 1);
    // The same report is sent twice: the refusal set just above takes the first, the second is
    // stored. The log must show both.
    SetFeature(s.Get(), settings);
    SetFeature(s.Get(), settings);
    Sleep(20);   // so that the times must differ
    SetFeature(b.Get(), buttons);
    GetFeature(s.Get(), 3, 40);
    ASSERT_TRUE(ctl_->SendInput(dpi));

    // One SendInput gives two entries, one for each interface that has input reports. The kOther
    // entry is not accepted because no handle is open there, yet SendInput succeeds. The
    // GetFeature entry holds the bytes returned, which are those the second send stored.
    const struct { Op op; int iface; uint8_t id; bool accepted; std::vector<uint8_t> bytes; } want[] = {
        {Op::SetFeature, kSettings, 3, false, settings}, {Op::SetFeature, kSettings, 3, true, settings},
        {Op::SetFeature, kButtons, 4, true, buttons},    {Op::GetFeature, kSettings, 3, true, settings},
        {Op::Input, 0, 2, true, dpi},                    {Op::Input, kOther, 2, false, dpi},
    };
    std::vector<LogEntry> log = ctl_->Log();
    ASSERT_EQ(log.size(), std::size(want));
    for (size_t i = 0; i < log.size(); i++) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(log[i].op, want[i].op);
        EXPECT_EQ(log[i].iface, want[i].iface);
        EXPECT_EQ(log[i].reportId, want[i].id);
        EXPECT_EQ(log[i].accepted, want[i].accepted);
        EXPECT_EQ(log[i].bytes, want[i].bytes);
        // Times may be equal but must not go back. The first entry has no predecessor and is held
        // against the time taken before the sends.
        EXPECT_GE(log[i].timeMs, i ? log[i - 1].timeMs : before);
    }
    EXPECT_GE(log[2].timeMs, log[1].timeMs + 19);   // whole ms on both sides
    EXPECT_LE(log.back().timeMs, NowMs());

    ctl_->ClearLog();
    EXPECT_TRUE(ctl_->Log().empty());
    // Clearing empties the log without stopping it: the next report is entry one.
    SetFeature(s.Get(), settings);
    EXPECT_EQ(ctl_->Log().size(), 1u);
}

}  // namespace
}  // namespace vmouse
