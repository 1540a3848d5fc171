// Both programs replace the shared files whole. One of them in the middle
// of a read-change-replace keeps the other's replace out until its own is
// done; otherwise the older file comes back and the other's change is lost.
#include "settings/GamingMouse.h"
#include "settings/GamingMouseIo.h"
#include "settings/IniFile.h"
#include "settings/SharedFilesLock.h"
#include "TestUtil.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// A writer that ignores the lock has long written by then; one that waits
// for it is still waiting, far within the lock's own time-out.
constexpr auto kWriterChance = std::chrono::milliseconds(300);
constexpr auto kWriterEnds = std::chrono::seconds(30);

std::unique_ptr<MouseSetting> SettingWithLight(int lightType) {
    auto s = std::make_unique<MouseSetting>();
    std::memset(s.get(), 0, sizeof *s);
    InitSetting(*s);
    ValidateSetting(*s);
    for (ProfileInfo& p : s->Profile)
        p.light_type = lightType;
    return s;
}

int ProfileInt(const std::wstring& path, const wchar_t* key) {
    return CIniFile(path).GetInt(L"Profile0Setting", key, -99);
}

TEST(SharedFilesLock, AReplaceWaitsForAReadChangeReplaceInProgress) {
    constexpr int kOld = 1, kApplied = 4, kStage = 5;
    const auto applied = SettingWithLight(kApplied);
    const struct {
        const char* what;
        std::function<void(CIniSnapshot&)> inProgress;  // between its read and its replace
        std::function<void(const std::wstring&)> writer;
        int device;  // "Device" expected, -99 for none
    } cases[] = {
        {"the service's stage write during a whole save",
         [&](CIniSnapshot& ini) { gm::SaveSetting(ini, *applied); },
         [](const std::wstring& path) { CIniFile(path).WriteInt(L"Profile0Setting", L"DPI_Cur", kStage); }, -99},
        {"a whole save during the service's one-key write",
         [](CIniSnapshot& ini) { ini.WriteInt(L"Setting", L"Device", 1); },
         [&](const std::wstring& path) {
             auto s = SettingWithLight(kApplied);
             s->Profile[0].DPI_Cur = kStage;
             SaveSetting(*s, path);
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::wstring path = dir.WPath("GamingMouse");
        SaveSetting(*SettingWithLight(kOld), path);
        std::future<void> writer;
        {
            CIniSnapshot ini(path);
            c.inProgress(ini);
            writer = std::async(std::launch::async, c.writer, path);
            writer.wait_for(kWriterChance);
            ASSERT_TRUE(ini.Commit());
        }
        ASSERT_EQ(std::future_status::ready, writer.wait_for(kWriterEnds));
        EXPECT_EQ(kApplied, ProfileInt(path, L"light_type")) << "the whole save was lost";
        EXPECT_EQ(kStage, ProfileInt(path, L"DPI_Cur")) << "the stage was lost";
        EXPECT_EQ(c.device, CIniFile(path).GetInt(L"Setting", L"Device", -99));
    }
}

// Another program that took the lock and hangs, until the test ends.
class HungPeer {
public:
    HungPeer() : m_thread([this] {
        fileio::SharedFilesLock lock;
        m_held.set_value();
        m_letGo.get_future().wait();
    }) {
        m_held.get_future().wait();
    }
    ~HungPeer() {
        m_letGo.set_value();
        m_thread.join();
    }
    HungPeer(const HungPeer&) = delete;
    HungPeer& operator=(const HungPeer&) = delete;

private:
    std::promise<void> m_held, m_letGo;
    std::thread m_thread;
};

// A peer that hangs while it holds the lock: after the wait the write is
// made all the same, as it was before there was a lock.
TEST(SharedFilesLock, AWriteGoesAheadWhenThePeerKeepsTheLock) {
    TempDir dir;
    const std::wstring path = dir.WPath("GamingMouse");
    bool wrote = false;
    {
        HungPeer peer;
        wrote = CIniFile(path).WriteInt(L"Setting", L"Device", 1);
    }
    EXPECT_TRUE(wrote);
    EXPECT_EQ(1, CIniFile(path).GetInt(L"Setting", L"Device", -99));
}

// The first load, which writes the defaults, holds the lock around the
// save's own hold: a hung peer costs it one wait, not one per level. The
// next hold of its own waits again.
TEST(SharedFilesLock, AHungPeerCostsOneWaitPerOutermostHold) {
    TempDir dir;
    const std::wstring path = dir.WPath("GamingMouse");
    auto s = std::make_unique<MouseSetting>();
    std::memset(s.get(), 0, sizeof *s);
    bool existed = true, wrote = false;
    unsigned long byLoad = 0, byWrite = 0;
    {
        HungPeer peer;
        const unsigned long before = fileio::SharedFilesLock::WaitsRunOut();
        existed = LoadSettingFile(*s, path, true);
        byLoad = fileio::SharedFilesLock::WaitsRunOut() - before;
        wrote = CIniFile(path).WriteInt(L"Setting", L"Device", 1);
        byWrite = fileio::SharedFilesLock::WaitsRunOut() - before - byLoad;
    }
    EXPECT_EQ(1u, byLoad) << "the save inside the load waited for the hung peer again";
    EXPECT_EQ(1u, byWrite) << "a hold after the load's did not wait for the peer";
    EXPECT_FALSE(existed);
    EXPECT_EQ(s->Profile[0].light_type, ProfileInt(path, L"light_type")) << "the defaults were not written";
    EXPECT_TRUE(wrote);
    EXPECT_EQ(1, CIniFile(path).GetInt(L"Setting", L"Device", -99));
}

#ifdef _WIN32
// A peer that ended while it held the lock (a crashed program): the next
// write takes the lock over and lets it go again, so others get it at once.
TEST(SharedFilesLock, APeerThatDiedHoldingTheLockBlocksNoOne) {
    TempDir dir;
    const std::wstring path = dir.WPath("GamingMouse");
    HANDLE named = CreateMutexW(nullptr, FALSE, fileio::kSharedFilesLockName);
    ASSERT_TRUE(named);
    std::thread([named] { WaitForSingleObject(named, INFINITE); }).join();  // ends without releasing

    EXPECT_TRUE(CIniFile(path).WriteInt(L"Setting", L"Device", 1));
    DWORD other = WAIT_FAILED;
    std::thread([&] {
        other = WaitForSingleObject(named, 0);
        if (other == WAIT_OBJECT_0 || other == WAIT_ABANDONED)
            ReleaseMutex(named);
    }).join();
    EXPECT_EQ(WAIT_OBJECT_0, other) << "the write left the lock taken or abandoned";
    CloseHandle(named);
}
#endif

}  // namespace
