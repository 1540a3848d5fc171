// A user's macro from the list's New to the mouse: recorded in the macro
// editor with real keys through KBHook.dll, named, assigned to a button
// through the macro choice and applied; a stored macro with a press that
// never comes up mended in the editor and played the same way; and the
// editor as the mouse goes.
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

constexpr int kMacroFunction = 0xA6;
constexpr wchar_t kEditorTitle[] = L"Nebrix_Macro";

class MacroTest : public UiTest {
protected:
    // The editor's layout is product data: without it the editor has no
    // controls to drive, and that is a fault of the landed skin file.
    bool EditorLanded() const {
        const RECT ok = Skin().Rect(L"MACRO_EDIT_POS", L"1");
        return !IsRectEmpty(&ok);
    }
    bool Press(HWND editor, const wchar_t* key) { return ClickEntry(editor, Skin(), L"MACRO_EDIT_POS", key); }
    HWND OpenNewMacro() {
        return Click(L"MAIN", L"31") ? WaitForTitled(kEditorTitle) : nullptr;
    }
    // Fresh settings, the programs started, the button page shown and the
    // editor opened for a new macro.
    void StartAndOpenNewMacro(HWND* editor) {
        WriteSettings(DefaultSetting(1));
        ASSERT_TRUE(StartService());
        ASSERT_TRUE(WaitForMainWindow());
        ASSERT_TRUE(EditorLanded()) << "the landed skin file has no macro editor layout [MACRO_EDIT_POS]";
        ASSERT_TRUE(ShowPage(L"7"));
        *editor = OpenNewMacro();
        ASSERT_TRUE(*editor) << "New opens no editor";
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
    // The default name cleared, `name` typed, OK; the editor gone and the list reloaded.
    void SaveAs(HWND editor, const wchar_t* name) {
        ASSERT_TRUE(Press(editor, L"15"));
        ASSERT_TRUE(xinput::XDo(std::wstring(L"key End key --repeat 40 BackSpace type '") + name + L"'"));
        ASSERT_TRUE(Press(editor, L"1"));
        ASSERT_TRUE(WaitGone(editor)) << "OK did not close the editor";
        ASSERT_TRUE(Settle());
    }
    CIniFile Macros() const {
        const std::wstring settings = SettingsPath();
        return CIniFile(settings.substr(0, settings.rfind(L'\\')) + L"\\MacroSetting");
    }
    // A list of one entry, in section 0.
    void WriteMacros(const wchar_t* name, const MacroData& events) const {
        const CIniFile store = Macros();
        store.WriteInt(L"Setting", L"Total", 1);
        store.WriteInt(L"Setting", L"0", 0);
        store.WriteString(L"MacroProfile0", L"Name", name);
        store.WriteStruct(L"MacroProfile0", L"Macro", &events, sizeof events);
    }
    // Clicks row `row` of the editor's event list.
    bool ClickEventRow(HWND editor, int row) {
        constexpr int kRowHeight = 30;
        const RECT list = Skin().Rect(L"MACRO_EDIT_POS", L"18");
        POINT p{list.left + 60, list.top + row * kRowHeight + kRowHeight / 2};
        ClientToScreen(editor, &p);
        return xinput::ClickAt(p) && SyncMain();
    }
    // Button `button` plays the only macro of the list: the macro function, then the macro.
    void AssignOnlyMacro(int button) {
        HWND choice = OpenMacroChoice(button);
        ASSERT_TRUE(choice) << "no macro choice";
        const RECT list = Skin().Rect(L"MACRO_SEL_POS", L"6");
        POINT first{list.left + 60, list.top + 12};
        ClientToScreen(choice, &first);
        ASSERT_TRUE(xinput::ClickAt(first) && SyncMain());
        ASSERT_TRUE(ClickEntry(choice, Skin(), L"MACRO_SEL_POS", L"2"));
        ASSERT_TRUE(WaitGone(choice));
        ASSERT_TRUE(Settle());
    }
    // Apply; the two reports the mouse accepted (settings, then buttons).
    std::vector<vmouse::LogEntry> Apply() {
        m_mouse->ClearLog();
        if (!Click(L"MAIN", L"5"))
            return {};
        return WaitForSets(2);
    }
};

TEST_F(MacroTest, RecordedMacroAssignedToAButtonReachesTheMouse) {
    HWND editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndOpenNewMacro(&editor));
    ASSERT_TRUE(Record(editor, {L"a", L"b"}));
    ASSERT_NO_FATAL_FAILURE(SaveAs(editor, L"Key pair"));
    const CIniFile macros = Macros();
    EXPECT_EQ(1, macros.GetInt(L"Setting", L"Total", 0));
    const int entry = macros.GetInt(L"Setting", L"0", -1);
    EXPECT_EQ(L"Key pair", macros.GetString((L"MacroProfile" + std::to_wstring(entry)).c_str(), L"Name", L""));

    // button 4 plays it
    ASSERT_NO_FATAL_FAILURE(AssignOnlyMacro(4));
    const std::vector<vmouse::LogEntry> sets = Apply();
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

// Shift held across a click: the macro ends with Shift's release, in the
// store and in the records the mouse gets, so playing it leaves nothing held.
TEST_F(MacroTest, ShiftHeldAcrossAClickIsReleasedAtTheEnd) {
    HWND editor = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndOpenNewMacro(&editor));
    POINT list = Centre(Skin().Rect(L"MACRO_EDIT_POS", L"18"));  // off while recording
    ClientToScreen(editor, &list);
    ASSERT_TRUE(Press(editor, L"3"));
    wchar_t script[200];
    swprintf(script, 200, L"keydown Shift_L sleep 0.2 mousemove --sync %ld %ld click 1 sleep 0.2 keyup Shift_L sleep 0.2",
             list.x, list.y);
    ASSERT_TRUE(xinput::XDo(script));
    ASSERT_TRUE(Press(editor, L"3") && SyncMain());
    ASSERT_NO_FATAL_FAILURE(SaveAs(editor, L"Shift click"));

    constexpr uint8_t kLeftShift = 0x83;
    const CIniFile macros = Macros();
    const std::wstring section = L"MacroProfile" + std::to_wstring(macros.GetInt(L"Setting", L"0", -1));
    MacroData saved{};
    ASSERT_TRUE(macros.GetStruct(section.c_str(), L"Macro", &saved, sizeof saved));
    std::vector<std::pair<int, int>> actions;  // code, press; delays left out
    for (const MacroEvent& e : saved.Event)
        if (e.Code != kEventEnd && e.Code != kEventDelay)
            actions.emplace_back(e.Code, e.Value & 1);
    const std::vector<std::pair<int, int>> pressed = {{kLeftShift, 1}, {1, 1}, {1, 0}, {kLeftShift, 0}};
    EXPECT_EQ(pressed, actions) << "as the store holds it";

    ASSERT_NO_FATAL_FAILURE(AssignOnlyMacro(4));
    const std::vector<vmouse::LogEntry> sets = Apply();
    ASSERT_EQ(2u, sets.size());
    ButtonReport report{};
    ASSERT_EQ(report.size(), sets[1].bytes.size());
    std::copy(sets[1].bytes.begin(), sets[1].bytes.end(), report.begin());
    const uint16_t at = ButtonOffset(report, 3);
    ASSERT_NE(kNoRecords, at) << "button 4 got no records";
    // One record per press or release, as the mouse reads them: Shift's
    // usage, the left button down and up, and last a key record with no key.
    const uint8_t* rec = report.data() + 1 + at;
    const uint8_t kinds[][3] = {{kRecordKey, 0, 0xE1}, {kRecordPress, 1, 0}, {kRecordRelease, 1, 0}, {kRecordKey, 0, 0}};
    for (int i = 0; i < 4; ++i, rec += kRecordLength) {
        SCOPED_TRACE(testing::Message() << "record " << i);
        EXPECT_EQ(kinds[i][0], rec[0] & 0xF0);
        EXPECT_EQ(kinds[i][1], rec[1]);
        EXPECT_EQ(kinds[i][2], rec[2]);
    }
    EXPECT_EQ(at + 4 * kRecordLength, ButtonOffset(report, 4)) << "more records after Shift's release";
}

// A stored macro whose first press never comes up (from an earlier
// version or another machine): OK refuses it until the lone row is deleted,
// then it saves, and a button given it plays only the whole pair.
TEST_F(MacroTest, AStoredMacroWithALonePressIsMendedAndReachesTheMouse) {
    const uint8_t q = uint8_t(VkToKeyIndex('Q')), w = uint8_t(VkToKeyIndex('W'));
    MacroData stored{};
    stored.Event[0] = {q, 0, 1};
    stored.Event[1] = {kEventDelay, 0, 60};
    stored.Event[2] = {w, 0, 1};
    stored.Event[3] = {kEventDelay, 0, 70};
    stored.Event[4] = {w, 0, 0};
    MacroData mended{};
    mended.Event[0] = stored.Event[2];
    mended.Event[1] = stored.Event[3];
    mended.Event[2] = stored.Event[4];
    WriteMacros(L"Lone press", stored);
    WriteSettings(DefaultSetting(1));
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(EditorLanded()) << "the landed skin file has no macro editor layout [MACRO_EDIT_POS]";
    ASSERT_TRUE(ShowPage(L"7"));

    // Mark the entry in the list, Edit.
    const RECT entries = Skin().Rect(L"MAIN", L"24");
    ASSERT_TRUE(ClickClient(POINT{entries.left + 60, entries.top + 18}) && SyncMain());
    ASSERT_TRUE(Click(L"MAIN", L"32"));
    HWND editor = WaitForTitled(kEditorTitle);
    ASSERT_TRUE(editor) << "Edit opens no editor";

    const POINT okCentre = Centre(Skin().Rect(L"MACRO_EDIT_POS", L"1"));
    HWND ok = ChildWindowFromPointEx(editor, okCentre, CWP_SKIPINVISIBLE);
    ASSERT_TRUE(ok && ok != editor) << "no OK button";
    EXPECT_FALSE(IsWindowEnabled(ok)) << "OK would save a macro that leaves Q held";
    ASSERT_TRUE(ClickEventRow(editor, 0));
    ASSERT_TRUE(Press(editor, L"5"));  // Delete
    ASSERT_TRUE(e2e::WaitUntil([&] { return IsWindowEnabled(ok) != FALSE; })) << "OK stays off after the mend";
    ASSERT_TRUE(Press(editor, L"1"));
    ASSERT_TRUE(WaitGone(editor)) << "OK did not save the mended macro";
    ASSERT_TRUE(Settle());
    MacroData saved{};
    ASSERT_TRUE(Macros().GetStruct(L"MacroProfile0", L"Macro", &saved, sizeof saved));
    EXPECT_EQ(0, std::memcmp(&mended, &saved, sizeof saved)) << "the store does not hold the mended macro";

    ASSERT_NO_FATAL_FAILURE(AssignOnlyMacro(4));
    const std::vector<vmouse::LogEntry> sets = Apply();
    ASSERT_EQ(2u, sets.size());
    const MouseSetting after = ReadSettings();
    const ButtonAssign& b = after.Profile[after.Active].Button[3];
    EXPECT_EQ(kMacroFunction, b.FuncCode);
    EXPECT_EQ(3, b.EventCount);
    EXPECT_EQ(0, std::memcmp(&mended, &b.Macro, sizeof mended)) << "button 4 plays another macro";

    // Button 4's records in the report the mouse accepted are those of the mended macro.
    ButtonReport report{};
    ASSERT_EQ(report.size(), sets[1].bytes.size());
    std::copy(sets[1].bytes.begin(), sets[1].bytes.end(), report.begin());
    const uint16_t at = ButtonOffset(report, 3);
    ASSERT_NE(kNoRecords, at) << "button 4 got no records";
    MacroRecords records{};
    const int n = EncodeMacroRecords(records, b);
    ASSERT_GT(n, 0);
    EXPECT_EQ(at + n * kRecordLength, ButtonOffset(report, 4)) << "button 4 has other records than the macro's";
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(testing::Message() << "record " << i);
        const uint8_t* got = report.data() + 1 + at + i * kRecordLength;
        EXPECT_EQ(0, std::memcmp(records[size_t(i)].data() + 1, got + 1, kRecordLength - 1));
    }
}

// Unplugging the mouse ends the program with the editor open: nothing of
// the editor stays behind.
TEST_F(MacroTest, UnplugClosesTheEditorAndTheWindow) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(EditorLanded()) << "the landed skin file has no macro editor layout [MACRO_EDIT_POS]";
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
        ASSERT_TRUE(EditorLanded()) << "the landed skin file has no macro editor layout [MACRO_EDIT_POS]";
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
