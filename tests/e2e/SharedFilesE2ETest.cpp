// Both programs write GamingMouse: the window on Apply, the service on each
// press of the mouse's DPI button. With the button pressed without pause
// while the user applies again and again, no Apply is lost, on disk or in
// the mouse.
#include "GamingFixture.h"

#include "service/ButtonReport.h"
#include "service/SettingsReport.h"

#include <atomic>
#include <thread>

namespace gaming {
namespace {

// The DPI button pressed over and over, stages 0, 1, 2 in turn, from two
// threads of its own: each press waits for the virtual mouse's answer, and
// one thread alone leaves the service idle much of the time.
class DpiPresser {
public:
    explicit DpiPresser(vmouse::Controller& mouse) : m_mouse(mouse) {
        for (std::thread& t : m_threads)
            t = std::thread([this] { Run(); });
    }
    ~DpiPresser() { Stop(); }
    DpiPresser(const DpiPresser&) = delete;
    DpiPresser& operator=(const DpiPresser&) = delete;

    void Stop() {
        m_stop = true;
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }
    int Presses() const { return m_presses; }

private:
    void Run() {
        for (int stage = 0; !m_stop; stage = (stage + 1) % 3)
            if (m_mouse.SendInput({0x02, 0x00, uint8_t(stage + 1), 0x00}))
                ++m_presses;
    }

    vmouse::Controller& m_mouse;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_presses{0};
    std::thread m_threads[2];
};

TEST_F(GamingTest, AppliesHoldWhileTheDpiButtonIsPressedWithoutPause) {
    constexpr int kApplies = 12, kLightTypes = 7;
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(ShowPage(L"9"));
    const MouseSetting start = ReadSettings();
    const int current = start.Current;
    const int section = start.ProfileSlot[current];
    int type = start.Profile[current].light_type;

    DpiPresser presser(*m_mouse);
    for (int i = 0; i < kApplies; ++i) {
        SCOPED_TRACE(testing::Message() << "Apply " << i + 1);
        type = (type + 1) % kLightTypes;  // the light type menu's rows are the types
        ASSERT_TRUE(Click(L"LIGHT", L"6 "));
        ASSERT_TRUE(ChooseMenuRow(type));
        m_mouse->ClearLog();
        ASSERT_TRUE(Click(L"MAIN", L"5"));
        const std::vector<vmouse::LogEntry> sets = WaitForSets(2);
        ASSERT_GE(sets.size(), 2u);
        EXPECT_EQ(type, sets[0].bytes[3] >> 4) << "the mouse got an older profile";
        EXPECT_EQ(type, ProfileInt(section, L"light_type")) << "the Apply was lost on disk";
    }
    presser.Stop();
    EXPECT_GT(presser.Presses(), kApplies) << "the DPI button was hardly pressed";

    // One more press, waited for: every press before it has been written too.
    // On a busy machine the service may still be working through the presses
    // queued before it, so the wait lasts while the stage on disk moves.
    const int stage = ProfileInt(section, L"DPI_Cur") == 3 ? 4 : 3;
    ASSERT_TRUE(e2e::WaitUntil([&] { return m_mouse->SendInput({0x02, 0x00, uint8_t(stage + 1), 0x00}); }));
    for (int seen = ProfileInt(section, L"DPI_Cur"), now = seen; now != stage; seen = now)
        ASSERT_TRUE(e2e::WaitUntil([&] { return (now = ProfileInt(section, L"DPI_Cur")) != seen; }))
            << "the service stopped writing the presses, at stage " << seen;
    ASSERT_TRUE(SyncMain());

    const MouseSetting after = ReadSettings();
    ASSERT_EQ(current, after.Active);
    const ProfileInfo& p = after.Profile[current];
    EXPECT_EQ(type, p.light_type);
    // The stage follows the button after the Apply; all else is the last Apply's.
    Bytes expected = ToBytes(BuildSettingsReport(p)), stored = m_mouse->Stored(3);
    ASSERT_EQ(expected.size(), stored.size());
    expected[1] = stored[1] = 0;
    EXPECT_EQ(expected, stored);
    EXPECT_EQ(ToBytes(BuildButtonReport(p.Button)), m_mouse->Stored(4));
}

}  // namespace
}  // namespace gaming
