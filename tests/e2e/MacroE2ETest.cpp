// A user's macro from the list's New to the mouse: recorded in the macro
// editor with real keys through KBHook.dll, named, assigned to a button
// through the macro choice and applied; and the editor as the mouse goes.
#include "UiDriver.h"

#include "XInput.h"
#include "service/ButtonReport.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <string>

namespace gaming {
namespace {

constexpr int kMacroFunction = 0xA6;
constexpr wchar_t kEditorTitle[] = L"Nebrix_Macro";

class MacroTest : public UiTest {
protected:
    // The editor's layout is product data of its own; without it there is no editor to drive.
    bool EditorLanded() const {
        const RECT ok = Skin().Rect(L"MACRO_EDIT_POS", L"1");
        return !IsRectEmpty(&ok);
    }
    bool Press(HWND editor, const wchar_t* key) { return ClickEntry(editor, Skin(), L"MACRO_EDIT_POS", key); }
    HWND OpenNewMacro() {
        return Click(L"MAIN", L"31") ? WaitForTitled(kEditorTitle) : nullptr;
    }
    // Record on, the keys with a pause between them, record off.
    bool Record(HWND editor, const std::vector<const wchar_t*>& keys) {
        if (!Press(editor, L"3"))
            return false;
        for (const wchar_t* k : keys) {
            if (!xinput::Key(k))
                return false;
            Sleep(200);  // a delay the editor measures
        }
        return Press(editor, L"3") && SyncMain();
    }
};

TEST_F(MacroTest, RecordedMacroAssignedToAButtonReachesTheMouse) {
    WriteSettings(DefaultSetting(1));
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    if (!EditorLanded())
        GTEST_SKIP() << "the macro editor's layout [MACRO_EDIT_POS] is not in the landed skin file yet";
    ASSERT_TRUE(ShowPage(L"7"));

    HWND editor = OpenNewMacro();
    ASSERT_TRUE(editor) << "New opens no editor";
    ASSERT_TRUE(Record(editor, {L"a", L"b"}));
    // the name: the default one cleared, then typed
    ASSERT_TRUE(Press(editor, L"15"));
    ASSERT_TRUE(xinput::XDo(L"key End key --repeat 40 BackSpace type 'Key pair'"));
    ASSERT_TRUE(Press(editor, L"1"));
    ASSERT_TRUE(WaitGone(editor)) << "OK did not close the editor";
    ASSERT_TRUE(Settle());
    const std::wstring settings = SettingsPath();
    const CIniFile macros(settings.substr(0, settings.rfind(L'\\')) + L"\\MacroSetting");
    EXPECT_EQ(1, macros.GetInt(L"Setting", L"Total", 0));
    const int entry = macros.GetInt(L"Setting", L"0", -1);
    EXPECT_EQ(L"Key pair", macros.GetString((L"MacroProfile" + std::to_wstring(entry)).c_str(), L"Name", L""));

    // button 4 plays it: the macro function, then the only macro of the list
    const std::wstring cell = CellKey(4);
    HWND menu = OpenMenuAt(L"MOUSE", cell.c_str());
    ASSERT_TRUE(menu);
    const std::vector<HWND> before = Popups();
    ASSERT_TRUE(ClickRow(menu, kMacroFunction - 0xA0));
    HWND choice = WaitForNewPopup(before);
    ASSERT_TRUE(choice) << "no macro choice";
    const RECT list = Skin().Rect(L"MACRO_SEL_POS", L"6");
    POINT first{list.left + 60, list.top + 12};
    ClientToScreen(choice, &first);
    ASSERT_TRUE(xinput::ClickAt(first) && SyncMain());
    ASSERT_TRUE(ClickEntry(choice, Skin(), L"MACRO_SEL_POS", L"2"));
    ASSERT_TRUE(WaitGone(choice));
    ASSERT_TRUE(Settle());

    m_mouse->ClearLog();
    ASSERT_TRUE(Click(L"MAIN", L"5"));
    const std::vector<vmouse::LogEntry> sets = WaitForSets(2);
    const MouseSetting after = ReadSettings();
    const ButtonAssign& b = after.Profile[after.Active].Button[3];
    EXPECT_EQ(kMacroFunction, b.FuncCode);
    // a press, a release, b press, b release, with a measured delay between each two
    ASSERT_EQ(7, b.EventCount);
    const MacroEvent* e = b.Macro.Event;
    for (int i : {1, 3, 5})
        EXPECT_EQ(kEventDelay, e[i].Code) << "event " << i;
    EXPECT_EQ(e[0].Code, e[2].Code);
    EXPECT_EQ(e[4].Code, e[6].Code);
    EXPECT_NE(e[0].Code, e[4].Code);
    EXPECT_EQ(1, e[0].Value & 1);
    EXPECT_EQ(0, e[2].Value & 1);
    EXPECT_GE(e[3].Value, 100) << "the pause between the keys";

    ASSERT_EQ(2u, sets.size());
    const ButtonReport expected = BuildButtonReport(after.Profile[after.Active].Button);
    EXPECT_EQ(Bytes(expected.begin(), expected.end()), sets[1].bytes);
    MacroRecords records{};
    const int n = EncodeMacroRecords(records, b);
    ASSERT_GT(n, 0);
    const uint8_t* rec = records[0].data();
    const Bytes& got = sets[1].bytes;
    EXPECT_NE(got.end(), std::search(got.begin(), got.end(), rec + 1, rec + kRecordLength))
        << "the macro's first record is not in the report";
}

// Unplugging the mouse ends the program with the editor open: nothing of
// the editor stays behind.
TEST_F(MacroTest, UnplugClosesTheEditorAndTheWindow) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    if (!EditorLanded())
        GTEST_SKIP() << "the macro editor's layout [MACRO_EDIT_POS] is not in the landed skin file yet";
    HWND editor = OpenNewMacro();
    ASSERT_TRUE(editor);
    WaitPastReadBackThrottle();
    m_mouse->Unplug();
    ASSERT_TRUE(m_mouse->NotifyDeviceChange(kServiceTitle));
    EXPECT_TRUE(WaitGone(editor, 15000)) << "the editor stays";
    EXPECT_TRUE(Gaming().Wait(15000)) << "the window stays";
    EXPECT_TRUE(e2e::ForeignWindowsTitled(kEditorTitle).empty());
}

// The editor empty, recording and holding a macro, in both languages.
TEST_F(MacroTest, ScreenshotsOfTheEditor) {
    for (int lanId : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "lan_id " << lanId);
        TearDown();
        SetUp();
        WriteSettings(DefaultSetting(lanId));
        ASSERT_TRUE(StartService());
        ASSERT_TRUE(WaitForMainWindow());
        if (!EditorLanded())
            GTEST_SKIP() << "the macro editor's layout [MACRO_EDIT_POS] is not in the landed skin file yet";
        const std::wstring suffix = lanId == 1 ? L"_en" : L"_sp";
        HWND editor = OpenNewMacro();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(PointerAway());
        EXPECT_TRUE(SaveShot(CaptureScreen({editor}), L"macro_editor_empty" + suffix));
        ASSERT_TRUE(Press(editor, L"3"));
        ASSERT_TRUE(xinput::Key(L"a"));
        ASSERT_TRUE(SyncMain());
        EXPECT_TRUE(SaveShot(CaptureScreen({editor}), L"macro_editor_recording" + suffix));
        ASSERT_TRUE(xinput::Key(L"b"));
        ASSERT_TRUE(Press(editor, L"3"));
        ASSERT_TRUE(PointerAway());
        EXPECT_TRUE(SaveShot(CaptureScreen({editor}), L"macro_editor_macro" + suffix));
        ASSERT_TRUE(Press(editor, L"2"));  // Cancel
        ASSERT_TRUE(WaitGone(editor));
    }
}

}  // namespace
}  // namespace gaming
