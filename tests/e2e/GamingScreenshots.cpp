// The main window on each page in both languages, saved for people to look
// at (build/tests/screenshots/main_<en|sp>_<page>.png).
#include "GamingFixture.h"

namespace gaming {
namespace {

// Starts the service afresh for each language, walks the three pages and saves a capture of each
// as a PNG. Every capture is also compared pixel for pixel with the ones before it, so a page that
// did not change or a language that was not applied fails the test.
TEST_F(GamingTest, ScreenshotsOfEveryPageInBothLanguages) {
    const std::wstring dir = e2e::ExeFolder() + L"\\..\\screenshots";
    CreateDirectoryW(dir.c_str(), nullptr);
    const struct {
        int lanId;
        const wchar_t* name;
    } languages[] = {{1, L"en"}, {0, L"sp"}};
    const struct {
        const wchar_t* key;
        const wchar_t* name;
    } pages[] = {{L"7", L"buttons"}, {L"8", L"sensitivity"}, {L"9", L"light"}};

    std::vector<guitest::Capture> shots;
    for (const auto& lang : languages) {
        SCOPED_TRACE(testing::Message() << "lan_id " << lang.lanId);
        // The fixture is already set up when the body starts, so each round drops it first and
        // writes its settings before the service starts.
        TearDown();
        SetUp();
        WriteSettings(DefaultSetting(lang.lanId));
        ASSERT_TRUE(StartService());
        ASSERT_TRUE(WaitForMainWindow());
        for (const auto& page : pages) {
            ASSERT_TRUE(ShowPage(page.key)) << "page " << page.key;
            ASSERT_TRUE(PointerAway());
            guitest::Capture cap = CaptureMain();
            ASSERT_FALSE(cap.Empty());
            const std::wstring path = dir + L"\\main_" + lang.name + L"_" + page.name + L".png";
            EXPECT_TRUE(guitest::SavePng(cap, path));
            // every page and language shows something of its own
            for (const guitest::Capture& other : shots)
                EXPECT_FALSE(other.bgra == cap.bgra) << "page " << page.key << " looks like an earlier one";
            // Stored only after the comparison, or the capture would match itself.
            shots.push_back(std::move(cap));
        }
    }
}

}  // namespace
}  // namespace gaming
