// A macro button plays what the user gave it, as the mouse sees it: after
// its entry was deleted while another profile was shown and, after a restart
// of the window, a new macro was recorded; and after its profile was
// exported and imported where the same entry number holds another macro.
// The mouse unplugged while a macro export asks whether to overwrite a file
// takes the prompt and the window with it, and no file changes.
#include "UiDriver.h"

#include "XInput.h"
#include "service/ButtonReport.h"
#include "settings/IniFile.h"
#include "settings/KeyTables.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace gaming {
namespace {

constexpr int kMacroButton = 3;  // button 4, which has a cell on the button page

// A key pressed, a pause, and released.
MacroData KeyMacro(int vk) {
    const uint8_t key = uint8_t(VkToKeyIndex(vk));
    MacroData m{};
    m.Event[0] = {key, 0, 1};
    m.Event[1] = {kEventDelay, 0, 60};
    m.Event[2] = {key, 0, 0};
    return m;
}

bool SameEvents(const MacroData& a, const MacroData& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether the report carries every record of a button playing `events`.
bool CarriesMacro(const Bytes& report, const ButtonAssign& button, const MacroData& events) {
    ButtonAssign b = button;
    b.Macro = events;
    MacroRecords records{};
    const int n = EncodeMacroRecords(records, b);
    for (int i = 0; i < n; ++i) {
        const uint8_t* r = records[size_t(i)].data();
        if (std::search(report.begin(), report.end(), r + 1, r + kRecordLength) == report.end())
            return false;
    }
    return n > 0;
}

class MacroListE2ETest : public UiTest {
protected:
    std::wstring StorePath() const {
        const std::wstring settings = SettingsPath();
        return settings.substr(0, settings.rfind(L'\\')) + L"\\MacroSetting";
    }
    // A store of one entry, in section `section`.
    void WriteStore(int section, const wchar_t* name, const MacroData& events) const {
        const CIniFile store(StorePath());
        const std::wstring sec = L"MacroProfile" + std::to_wstring(section);
        store.WriteInt(L"Setting", L"Total", 1);
        store.WriteInt(L"Setting", L"0", section);
        store.WriteString(sec.c_str(), L"Name", name);
        store.WriteStruct(sec.c_str(), L"Macro", &events, sizeof events);
    }
    int StoreTotal() const { return CIniFile(StorePath()).GetInt(L"Setting", L"Total", -1); }

    // Marks the first row of the macro list on the button page.
    bool MarkFirstRow() {
        const RECT list = Skin().Rect(L"MAIN", L"24");
        return ShowPage(L"7") && ClickClient(POINT{list.left + 60, list.top + 18}) && SyncMain();
    }

    // Entry 0 plays `events`, and so does profile 1's button 4, applied
    // earlier; profile `current` is shown.
    bool StartWithProfileOnePlaying(const MacroData& events, int current) {
        WriteStore(0, L"Old", events);
        MouseSetting s = DefaultSetting(1);
        ButtonAssign& b = s.Profile[1].Button[kMacroButton];
        b.FuncCode = kFuncMacro;
        b.EntryNo = 0;
        b.Macro = events;
        b.EventCount = 3;
        s.Current = current;
        WriteSettings(s);
        return StartService() && WaitForMainWindow();
    }

    // Apply with profile 1 shown: its button 4 is saved playing `events`, and
    // the mouse gets their records, not those of `other`.
    void ExpectApplyPlays(const MacroData& events, const MacroData& other) {
        m_mouse->ClearLog();
        ASSERT_TRUE(Click(L"MAIN", L"5"));
        const std::vector<vmouse::LogEntry> sets = WaitForSets(2);
        ASSERT_EQ(2u, sets.size());
        const MouseSetting after = ReadSettings();
        ASSERT_EQ(1, after.Active);
        const ButtonAssign& b = after.Profile[1].Button[kMacroButton];
        EXPECT_EQ(kFuncMacro, b.FuncCode);
        EXPECT_TRUE(SameEvents(events, b.Macro)) << "the button plays another macro";
        EXPECT_TRUE(CarriesMacro(sets[1].bytes, b, events)) << "the mouse did not get the macro's records";
        EXPECT_FALSE(CarriesMacro(sets[1].bytes, b, other));
    }
};

TEST_F(MacroListE2ETest, AMacroDeletedWhileAnotherProfileUsesItKeepsPlayingThere) {
    const MacroData old = KeyMacro('Q');
    ASSERT_TRUE(StartWithProfileOnePlaying(old, 0));
    const RECT editorOk = Skin().Rect(L"MACRO_EDIT_POS", L"1");
    ASSERT_FALSE(IsRectEmpty(&editorOk)) << "no macro editor layout [MACRO_EDIT_POS] in " << Skin().Path();

    // Mark the only row, delete it.
    ASSERT_TRUE(MarkFirstRow());
    ASSERT_TRUE(Click(L"MAIN", L"33"));
    ASSERT_TRUE(e2e::WaitUntil([&] { return StoreTotal() == 0; })) << "the entry was not deleted";

    // Closed without Apply: the window started again knows profile 1's
    // button only from GamingMouse, which Delete gave the entry's events.
    e2e::CloseWindowTitled(kMainTitle, 10000);
    ASSERT_TRUE(Gaming().Wait(15000)) << "the window stays";
    const ButtonAssign saved = ReadSettings().Profile[1].Button[kMacroButton];
    ASSERT_EQ(-1, saved.EntryNo) << "GamingMouse still names the deleted entry";
    ASSERT_TRUE(SameEvents(old, saved.Macro)) << "GamingMouse lost the deleted entry's events";
    ASSERT_TRUE(StartGaming());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(ShowPage(L"7"));
    ASSERT_TRUE(Settle());

    // A new macro, recorded with another key and saved under its default name.
    ASSERT_TRUE(Click(L"MAIN", L"31"));
    HWND editor = WaitForTitled(L"Nebrix_Macro");
    ASSERT_TRUE(editor) << "New opens no editor";
    const SkinFile skin = Skin();
    ASSERT_TRUE(ClickEntry(editor, skin, L"MACRO_EDIT_POS", L"3"));
    ASSERT_TRUE(xinput::Key(L"z"));
    ASSERT_TRUE(ClickEntry(editor, skin, L"MACRO_EDIT_POS", L"3"));
    ASSERT_TRUE(ClickEntry(editor, skin, L"MACRO_EDIT_POS", L"1"));
    ASSERT_TRUE(WaitGone(editor)) << "OK did not close the editor";
    ASSERT_EQ(1, StoreTotal());
    ASSERT_TRUE(Settle());

    ASSERT_TRUE(Click(L"MAIN", L"13"));  // profile 1
    ASSERT_TRUE(SyncMain());
    const CIniFile store(StorePath());
    const std::wstring section = L"MacroProfile" + std::to_wstring(store.GetInt(L"Setting", L"0", -1));
    MacroData recorded{};
    ASSERT_TRUE(store.GetStruct(section.c_str(), L"Macro", &recorded, sizeof recorded));
    ExpectApplyPlays(old, recorded);
}

TEST_F(MacroListE2ETest, AnImportedProfilePlaysTheMacroItWasExportedWith) {
    const MacroData mine = KeyMacro('Q');
    // Profile 1 shown: the service's read-back at its start rewrites the active one, 0.
    ASSERT_TRUE(StartWithProfileOnePlaying(mine, 1));
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"Nebrix export " + e2e::UniqueName() + L".ini";
    ASSERT_TRUE(ChooseFile(L"MAIN", L"42", path));
    ASSERT_TRUE(e2e::WaitUntil([&] { return e2e::Exists(path); })) << "nothing exported";
    ASSERT_TRUE(Settle());

    // The store of the machine it is imported on: entry 0 is another macro.
    // The import reloads the store, as that machine's window would have it.
    const MacroData other = KeyMacro('Z');
    WriteStore(0, L"Other", other);
    ASSERT_TRUE(ChooseFile(L"MAIN", L"41", path));
    const std::wstring name = path.substr(path.rfind(L'\\') + 1, path.size() - path.rfind(L'\\') - 5);
    ASSERT_TRUE(e2e::WaitUntil([&] { return std::wstring(ReadSettings().Profile[1].Profil_Name) == name; }))
        << "the import did not reach GamingMouse";
    ASSERT_TRUE(Settle());

    ExpectApplyPlays(mine, other);
    DeleteFileW(path.c_str());
}

// The overwrite prompt is a box of the file dialog's own, over it: the
// unplug closes both and the window at once, and nothing is written.
TEST_F(MacroListE2ETest, UnplugWithTheExportsOverwritePromptOpenClosesEverythingAndWritesNoFile) {
    ASSERT_TRUE(StartWithProfileOnePlaying(KeyMacro('Q'), 0));
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"Nebrix macro " + e2e::UniqueName() + L".mac";
    {
        const CIniFile earlier(path);
        ASSERT_TRUE(earlier.WriteString(L"Other", L"Name", L"Kept"));
    }
    const std::vector<char> file = e2e::ReadBytes(path);
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(MarkFirstRow());
    ASSERT_TRUE(Settle());

    const std::vector<HWND> shown = Popups();
    ASSERT_TRUE(Click(L"MAIN", L"35"));
    const HWND dialog = WaitForNewPopup(shown);
    ASSERT_TRUE(dialog) << "Export opens no file dialog";
    ASSERT_TRUE(xinput::Focus(dialog) && xinput::XDo(L"type --delay 20 '" + path + L"'") && xinput::Key(L"Return"));
    std::vector<HWND> withDialog = shown;
    withDialog.push_back(dialog);
    const HWND prompt = WaitForNewPopup(withDialog);
    ASSERT_TRUE(prompt) << "no overwrite prompt";
    ASSERT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));

    const std::vector<char> settings = e2e::ReadBytes(SettingsPath());
    const std::vector<char> store = e2e::ReadBytes(StorePath());
    WaitPastReadBackThrottle();
    m_mouse->Unplug();
    ASSERT_TRUE(m_mouse->NotifyDeviceChange(kServiceTitle));
    EXPECT_TRUE(WaitGone(prompt, 10000)) << "the prompt stays";
    EXPECT_TRUE(WaitGone(dialog, 10000)) << "the file dialog stays";
    EXPECT_TRUE(Gaming().Wait(10000)) << "the window stays";
    EXPECT_EQ(settings, e2e::ReadBytes(SettingsPath()));
    EXPECT_EQ(store, e2e::ReadBytes(StorePath()));
    EXPECT_EQ(file, e2e::ReadBytes(path));
    DeleteFileW(path.c_str());
}

}  // namespace
}  // namespace gaming
