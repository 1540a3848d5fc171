// The button page's function menu and the profile tools, driven as a user
// drives them: functions chosen from the menu and its submenus reach the
// mouse at Apply, an exported profile comes back through the system's open
// dialog, and the reset asks first.
#include "UiDriver.h"

#include "service/ButtonReport.h"
#include "service/SettingsReport.h"
#include "settings/GamingMouse.h"

namespace gaming {
namespace {

// The function menu's rows: the codes 0xA0.. top to bottom; 7, 8 and 9 hold submenus.
constexpr int kFirstFunction = 0xA0;
constexpr int kNoSubRow = -1;

class FunctionTest : public UiTest {
protected:
    // Opens the cell's menu and chooses row `row`, or row `subRow` of row `row`'s submenu.
    bool Assign(int button, int row, int subRow) {
        const std::wstring cell = CellKey(button);
        HWND menu = OpenMenuAt(L"MOUSE", cell.c_str());
        if (!menu) {
            ADD_FAILURE() << "no menu opens at button " << button << "'s cell [MOUSE] " << cell;
            return false;
        }
        HWND target = menu;
        if (subRow != kNoSubRow && !(target = HoverForSubmenu(menu, row))) {
            ADD_FAILURE() << "row " << row << " opens no submenu";
            return false;
        }
        return ClickRow(target, subRow == kNoSubRow ? row : subRow) && WaitGone(menu) && SyncMain();
    }
};

// Functions of the menu and of a submenu, then Apply: the mouse gets the
// button report the service builds from the saved profile.
TEST_F(FunctionTest, FunctionsChosenFromTheMenuReachTheMouse) {
    const struct {
        int line;
        int button;  // 1..7
        int row, subRow;
        int code;
    } cases[] = {
        {__LINE__, 3, 0xA5 - kFirstFunction, kNoSubRow, 0xA5},  // double click
        {__LINE__, 5, 0xA7 - kFirstFunction, 0, 0xB0},          // shortcut: copy
        {__LINE__, 6, 0xA9 - kFirstFunction, 4, 0xD4},          // multimedia: volume up
        {__LINE__, 2, 0xAA - kFirstFunction, kNoSubRow, 0xAA},  // disabled
    };
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(ShowPage(L"7"));
    const MouseSetting before = ReadSettings();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ASSERT_NE(c.code, before.Profile[before.Current].Button[c.button - 1].FuncCode) << "already assigned";
        ASSERT_TRUE(Assign(c.button, c.row, c.subRow));
    }
    EXPECT_TRUE(Popups().empty()) << "a menu or dialog stays open";
    m_mouse->ClearLog();
    ASSERT_TRUE(Click(L"MAIN", L"5"));
    const std::vector<vmouse::LogEntry> sets = WaitForSets(2);

    const MouseSetting after = ReadSettings();
    ASSERT_EQ(before.Current, after.Active);
    const ProfileInfo& applied = after.Profile[after.Active];
    for (const auto& c : cases)
        EXPECT_EQ(c.code, applied.Button[c.button - 1].FuncCode) << "button " << c.button << ", case at line " << c.line;
    EXPECT_EQ(before.Profile[before.Current].Button[0].FuncCode, applied.Button[0].FuncCode) << "button 1 changed";
    ASSERT_EQ(2u, sets.size());
    EXPECT_EQ(ToBytes(BuildButtonReport(applied.Button)), sets[1].bytes);
}

// The only left click stays: choosing another function for it warns (11)
// and leaves it, and the warning's OK closes it with nothing sent.
TEST_F(FunctionTest, TheOnlyLeftClickIsKept) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(ShowPage(L"7"));
    const MouseSetting before = ReadSettings();
    int left = -1, lefts = 0;
    for (int i = 0; i < kButtons; ++i)
        if (before.Profile[before.Current].Button[i].FuncCode == kFirstFunction) {
            left = i;
            ++lefts;
        }
    ASSERT_EQ(1, lefts) << "the default profile has one left click";

    const std::wstring cell = CellKey(left + 1);
    HWND menu = OpenMenuAt(L"MOUSE", cell.c_str());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(ClickRow(menu, 0xA1 - kFirstFunction));
    HWND warning = WaitForTitled(L"Nebrix_Warning");
    ASSERT_TRUE(warning) << "no warning";
    ASSERT_TRUE(ClickEntry(warning, Skin(), L"WARN_POS", L"2"));
    ASSERT_TRUE(WaitGone(warning));
    ASSERT_TRUE(Settle());

    m_mouse->ClearLog();
    ASSERT_TRUE(Click(L"MAIN", L"5"));
    WaitForSets(2);
    EXPECT_EQ(kFirstFunction, ReadSettings().Profile[before.Current].Button[left].FuncCode);
}

// An export file with another DPI value, imported through the open dialog
// (its path typed, Enter): the mouse gets it at the next Apply.
TEST_F(UiTest, ImportedProfileReachesTheMouseAtApply) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    const MouseSetting before = ReadSettings();
    const int current = before.Current;
    ProfileInfo exported = before.Profile[current];
    const int stage = exported.DPI_Cur;
    const int value = exported.DPI_Value[stage] == 3 ? 6 : 3;
    exported.DPI_Value[stage] = uint8_t(value);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring name = L"Nebrix import " + e2e::UniqueName();
    const std::wstring path = std::wstring(temp) + name + L".ini";
    WriteProfile(exported, 0, path, true);
    ASSERT_TRUE(e2e::Exists(path));

    ASSERT_TRUE(ChooseFile(L"MAIN", L"41", path));
    ASSERT_TRUE(e2e::WaitUntil([&] { return ReadSettings().Profile[current].DPI_Value[stage] == value; }))
        << "the import did not reach GamingMouse";

    m_mouse->ClearLog();
    ASSERT_TRUE(Click(L"MAIN", L"5"));
    const std::vector<vmouse::LogEntry> sets = WaitForSets(2);
    const MouseSetting after = ReadSettings();
    ASSERT_EQ(current, after.Active);
    const ProfileInfo& applied = after.Profile[current];
    EXPECT_EQ(name, std::wstring(applied.Profil_Name)) << "named after its file";
    ASSERT_EQ(2u, sets.size());
    EXPECT_EQ(ToBytes(BuildSettingsReport(applied)), sets[0].bytes);
    EXPECT_EQ(value, sets[0].bytes[8 + stage]);
    DeleteFileW(path.c_str());
}

// Reset asks first: Cancel leaves the mouse alone, OK has the service send
// the reset report; GamingMouse waits for Apply.
TEST_F(UiTest, ResetAsksAndThenResetsTheMouse) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    ASSERT_TRUE(ShowPage(L"9"));
    m_mouse->ClearLog();

    ASSERT_TRUE(Click(L"LIGHT", L"9"));
    HWND warning = WaitForTitled(L"Nebrix_Warning");
    ASSERT_TRUE(warning) << "no warning before the reset";
    ASSERT_TRUE(ClickEntry(warning, Skin(), L"WARN_POS", L"4"));  // Cancel
    ASSERT_TRUE(WaitGone(warning));
    ASSERT_TRUE(SyncMain());  // a reset would have been sent and answered by now
    EXPECT_TRUE(LogOf(vmouse::Op::SetFeature).empty()) << "Cancel sent a report";

    ASSERT_TRUE(Settle());
    const std::vector<char> saved = e2e::ReadBytes(SettingsPath());
    ASSERT_TRUE(Click(L"LIGHT", L"9"));
    warning = WaitForTitled(L"Nebrix_Warning");
    ASSERT_TRUE(warning);
    ASSERT_TRUE(ClickEntry(warning, Skin(), L"WARN_POS", L"3"));  // OK
    ASSERT_TRUE(WaitGone(warning));
    const std::vector<vmouse::LogEntry> sets = WaitForSets(1);
    ASSERT_EQ(1u, sets.size());
    EXPECT_EQ(kResetReportId, sets[0].reportId);
    EXPECT_EQ(ToBytes(BuildResetReport()), sets[0].bytes);
    EXPECT_EQ(saved, e2e::ReadBytes(SettingsPath())) << "the reset profile is saved only by Apply";
}

}  // namespace
}  // namespace gaming
