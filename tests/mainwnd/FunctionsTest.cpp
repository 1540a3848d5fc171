// The button page's function assignment: the function menu and what it
// posts, the two rules and their warnings, the macro choice against stores
// with gaps, and what a replaced macro leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "BtnMenu.h"
#include "AppGlobals.h"
#include "Printers.h"
#include "ProfilesFixture.h"
#include "SkinPicture.h"
#include "../skin/SkinFixtures.h"

namespace maintest {
namespace {

constexpr int kNone = -2;  // a code table entry that keeps the default

// The macro selection dialog, scripted: records the preselection of each run.
class CFunctionDlg : public CTestDlg {
public:
    // One element per run, so an empty vector means the selection never opened. Tests that loop
    // over cases clear it before each choice.
    std::vector<int> selections;
    INT_PTR selectionResult = IDOK;
    int selectionChoice = 0;

    // The incoming position is recorded before it is overwritten, so the preselection and the
    // answer stay apart. As with a real dialog, only IDOK hands a choice back; after any other
    // result the caller's position is untouched.
    INT_PTR RunMacroSelection(int* position) override {
        selections.push_back(*position);
        if (selectionResult == IDOK) *position = selectionChoice;
        return selectionResult;
    }
};

class FunctionsTest : public MainDlgTest {
protected:
    // The base set-up runs first because the paths below are built on its folder. The pictures
    // have to be there before a test body opens the window.
    void SetUp() override {
        MainDlgTest::SetUp();
        // The menu pictures the fixture's program folder lacks: rows need a width.
        const std::wstring menus = folder->Dir() + L"skins\\Menu\\";
        using skintest::Argb;
        // Both pictures are 160 pixels wide and 264 high, which is eleven rows of 24 pixels. They
        // differ only in colour.
        skintest::WriteBmp(menus + L"function_drop down menu_normal.jpg",
                           skintest::Pixels(160, 264, Argb(255, RGB(20, 20, 30))));
        skintest::WriteBmp(menus + L"function_drop down menu_over.jpg",
                           skintest::Pixels(160, 264, Argb(255, RGB(20, 60, 90))));
    }

    // The store is written before the window opens, so the macro list is filled from these
    // entries. An empty vector gives a window without macros.
    bool OpenOn(const std::vector<StoredEntry>& store) {
        WriteStore(folder->MacroPath(), store);
        return OpenStored();
    }
    // On the store as it is in the user's folder.
    bool OpenStored() {
        auto d = std::make_unique<CFunctionDlg>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // only borrows the dialog and must not be used once that dialog is gone.
        fdlg = d.get();
        return OpenAs(std::move(d));
    }

    // A reference into the current profile of the live dialog, so tests can read results through
    // it and set up a starting state. Writing through it does not refresh the captions; that takes
    // UpdateButtonLabels or a choice.
    ButtonAssign& Button(int i) { return dlg->CurrentProfile().Button[i]; }

    // Function codes of the seven buttons of the current profile.
    void SetCodes(const int (&codes)[kButtons]) {
        // Codes are stored as one byte, hence the cast. An element equal to kNone leaves that
        // button as it was.
        for (int i = 0; i < kButtons; ++i)
            if (codes[i] != kNone) Button(i).FuncCode = static_cast<uint8_t>(codes[i]);
    }

    // The choice as the menu posts it for the button's cell: a top item, or
    // (sub != 0) a sub-item under the item of `value`.
    void Choose(int button, int value, int sub = 0) {
        // Set by hand here, in place of the click on the cell that normally records which button
        // the menu was opened for.
        dlg->m_nAssignButton = button;
        // A top item is marked by 0xFFFF in the low word. A sub-item has 0 there and the index of
        // its top row in the high word. Choose(4, 0xA8, 0xC2) therefore sends 0x00080000 as wParam
        // and 0x00A800C2 as lParam: the sub-item's code low, the top item's code high.
        const WPARAM where = sub ? MAKEWPARAM(0, value - 0xA0) : MAKEWPARAM(0xFFFF, 0);
        Send(WM_BTNMENU_SELECT, where, MAKELPARAM(sub, value));
    }

    CFunctionDlg* fdlg = nullptr;
};

// Compares the raw bytes, so a change in a field that the test does not name counts as well.
bool SameRecord(const ButtonAssign& a, const ButtonAssign& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---- The menu ----

TEST_F(FunctionsTest, CellOpensTheFunctionMenuBesideIt) {
    ASSERT_TRUE(OpenOn({}));
    Click(dlg->m_btnFunction[4]);
    ASSERT_NE(nullptr, g_pBtnMenu);
    // The click remembers the button; the handler of the menu's message relies on this index, as
    // the message itself names no button.
    EXPECT_EQ(4, dlg->m_nAssignButton);

    // The eleven top items carry the consecutive codes 0xA0 to 0xAA, so row i always has the value
    // 0xA0 + i.
    ASSERT_EQ(11, g_pBtnMenu->GetItemCount());
    for (int i = 0; i < 11; ++i) {
        const BMPMENUINFO& item = g_pBtnMenu->GetItem(i);
        EXPECT_EQ(0xA0 + i, item.nValue) << i;
        EXPECT_EQ(GetFuncString(0xA0 + i), CString(item.szText)) << i;
        EXPECT_TRUE(item.bEnabled) << i;
        // Only rows 7, 8 and 9, the codes 0xA7 to 0xA9, open a submenu.
        EXPECT_EQ(i >= 7 && i <= 9, item.bHasSubmenu != 0) << i;
    }
    // Texts by the code in upper-case hexadecimal.
    EXPECT_NE(nullptr, wcsstr(g_pBtnMenu->GetItem(7).szText, L"A7"));

    // Each submenu is a consecutive run of codes: eleven from 0xB0 to 0xBA, eight from 0xC0 to
    // 0xC7 and seven from 0xD0 to 0xD6. SubItemsStoreTheirOwnCode accepts the same upper ends.
    const struct {
        int item, first, count;
    } subs[] = {{7, 0xB0, 11}, {8, 0xC0, 8}, {9, 0xD0, 7}};
    for (const auto& s : subs) {
        SCOPED_TRACE(s.item);
        const BmpMenuList* list = g_pBtnMenu->GetItem(s.item).pSubItems;
        ASSERT_NE(nullptr, list);
        ASSERT_EQ(static_cast<size_t>(s.count), list->size());
        for (int k = 0; k < s.count; ++k) {
            EXPECT_EQ(s.first + k, (*list)[static_cast<size_t>(k)]->nValue) << k;
            EXPECT_EQ(GetFuncString(s.first + k), CString((*list)[static_cast<size_t>(k)]->szText)) << k;
        }
    }
    EXPECT_NE(nullptr, wcsstr((*g_pBtnMenu->GetItem(8).pSubItems)[2]->szText, L"C2"));

    // Both rectangles are in screen coordinates. The menu's top left corner has to meet the cell's
    // top right corner.
    const CRect cell = dlg->m_btnFunction[4].GetWindowRect();
    const CRect menu = g_pBtnMenu->GetWindowRect();
    EXPECT_EQ(cell.right, menu.left);
    EXPECT_EQ(cell.top, menu.top);
    EXPECT_EQ(11, g_pBtnMenu->GetRowCount());  // 12 visible rows, 11 items
    EXPECT_EQ(24, g_pBtnMenu->GetRow(0)->GetClientRect().Height());
}

// The real menu: a click on a row, and on a row of the submenu that the
// pointer opens, reaches the button as the menu encodes it.
TEST_F(FunctionsTest, ChoicesThroughTheMenuReachTheButton) {
    ASSERT_TRUE(OpenOn({}));
    // The expected code of a sub-item is the first code of its submenu plus the row: row 2 under
    // item 8 gives 0xC0 + 2 = 0xC2.
    const struct {
        const char* what;
        int item;  // top row
        int sub;   // row of its submenu, -1 none
        int code;
    } cases[] = {
        {"a top item", 2, -1, 0xA2},
        {"a sub-item of 0xA8", 8, 2, 0xC2},
        {"a sub-item of 0xA7", 7, 0, 0xB0},
        {"a sub-item of 0xA9", 9, 0, 0xD0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // None of the cases expects 0xA1, so a choice that never arrives cannot pass by leaving
        // the previous case's code behind.
        Button(5).FuncCode = 0xA1;
        Click(dlg->m_btnFunction[5]);
        ASSERT_NE(nullptr, g_pBtnMenu);
        // Fetched anew in each round, because the previous choice closed its menu.
        CBtnMenu* menu = g_pBtnMenu;
        CWnd* row = menu->GetRow(c.item);
        ASSERT_NE(nullptr, row);
        if (c.sub >= 0) {
            // The point is passed on in screen coordinates, as GetWindowRect gives it, although
            // the message goes to the menu window. SendMessage returns after the move is handled,
            // so the submenu can be asked for at once.
            const CPoint on = row->GetWindowRect().CenterPoint();
            menu->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(on.x, on.y));
            CBtnMenu* sub = menu->GetSubmenu();
            ASSERT_NE(nullptr, sub);
            menu = sub;
            row = sub->GetRow(c.sub);
            ASSERT_NE(nullptr, row);
        }
        // A row reports its click like a button does, with BN_CLICKED and its own handle in
        // lParam. For a sub-item the message goes to the submenu, since `menu` was switched to it
        // above.
        menu->SendMessage(WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(row->m_hWnd));
        // The messages have to be pumped before the result can be read. The global pointer turns
        // null when the menu has closed, which also lets the next round open a new one.
        EXPECT_TRUE(guitest::PumpUntil([&] { return g_pBtnMenu == nullptr; }));
        EXPECT_EQ(c.code, Button(5).FuncCode);
        EXPECT_EQ(GetFuncString(c.code), dlg->m_btnFunction[5].GetText());
    }
}

// ---- The rules ----

struct RuleCase {
    const char* what;
    // The codes of all seven buttons before the choice; `button` is the index of the one being
    // changed, and `value` and `sub` go to Choose as they are.
    int codes[kButtons];
    int button;
    int value, sub;
    // The numbers of the expected warnings in order. 11 is raised when no other button would keep
    // the left click 0xA0, 17 when four other buttons already carry a macro. Empty means the
    // choice goes through quietly.
    std::vector<int> warnings;
    bool selection;  // the macro selection opens
    int code;        // the button's code afterwards
};

TEST_F(FunctionsTest, OneButtonKeepsTheLeftClickAndAtMostFourCarryAMacro) {
    const int M = kFuncMacro;
    // Two groups are easy to misread. With no left click anywhere, every choice except 0xA0 is
    // still refused with 11, even though it takes nothing away. And a button that already carries
    // a macro may choose again although four others carry one too, as in the last case, where
    // buttons 1 to 5 all do.
    const RuleCase cases[] = {
        {"the only left click again", {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 0, 0xA0, 0, {}, false, 0xA0},
        {"the only left click away", {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 0, 0xA1, 0, {11}, false, 0xA0},
        {"the only left click to a submenu", {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 0, 0xA8, 0xC3, {11}, false,
         0xA0},
        {"the only left click to a macro", {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 0, M, 0, {11}, false, 0xA0},
        {"another button, the left click kept", {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 3, 0xA9, 0xD2, {}, false,
         0xD2},
        {"a second left click", {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 2, 0xA0, 0, {}, false, 0xA0},
        {"one of two left clicks away", {0xA0, 0xA0, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 0, 0xA2, 0, {}, false, 0xA2},
        {"none at all: a plain function", {0xA1, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 1, 0xA3, 0, {11}, false, 0xA1},
        {"none at all: a submenu", {0xA1, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 1, 0xA7, 0xB1, {11}, false, 0xA1},
        {"none at all: a macro", {0xA1, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 1, M, 0, {11}, false, 0xA1},
        {"none at all: the left click", {0xA1, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0x00}, 1, 0xA0, 0, {}, false, 0xA0},
        {"the seventh button's left click counts", {0xA1, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA0}, 0, 0xA2, 0, {}, false,
         0xA2},
        {"the seventh button's only left click away", {0xA1, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA0}, 6, 0xA2, 0, {11},
         false, 0xA0},
        {"a fifth macro", {0xA0, M, M, M, M, 0xA5, 0x00}, 5, M, 0, {17}, false, 0xA5},
        {"one of four macros again", {0xA0, M, M, M, M, 0xA5, 0x00}, 2, M, 0, {}, true, M},
        {"a fourth macro", {0xA0, M, M, M, 0xA4, 0xA5, 0x00}, 5, M, 0, {}, true, M},
        {"a fifth macro with the seventh's", {0xA0, M, M, M, 0xA4, 0xA5, M}, 5, M, 0, {17}, false, 0xA5},
        {"the seventh as a fifth macro", {0xA0, M, M, M, M, 0xA5, 0x00}, 6, M, 0, {17}, false, 0x00},
        {"five macros from a file: one of them again", {0xA0, M, M, M, M, M, 0x00}, 1, M, 0, {}, true, M},
    };
    // One entry is enough: the scripted dialog answers IDOK with position 0, so an allowed macro
    // choice finds an entry and the code becomes M.
    ASSERT_TRUE(OpenOn({{0, L"A", 0x20, 0, 0}}));
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetCodes(c.codes);
        // Binds every macro button to the store's only entry, and undoes what the previous case
        // assigned.
        for (int i = 0; i < kButtons; ++i) Button(i).EntryNo = 0;
        dlg->warnings.clear();
        fdlg->selections.clear();
        // A copy, not a reference, so that it still holds the old state after the choice.
        const ButtonAssign before = Button(c.button);
        Choose(c.button, c.value, c.sub);
        EXPECT_EQ(c.warnings, dlg->warnings);
        EXPECT_EQ(c.selection, !fdlg->selections.empty());
        EXPECT_EQ(c.code, Button(c.button).FuncCode);
        if (!c.warnings.empty()) {
            // A refused choice must leave the whole record alone, not just the function code.
            EXPECT_TRUE(SameRecord(before, Button(c.button)));
        }
    }
}

TEST_F(FunctionsTest, RulesAskAboutTheOtherButtonsOnly) {
    ASSERT_TRUE(OpenOn({}));
    const int M = kFuncMacro;
    // Left clicks on buttons 0 and 6, macros on 1 to 4, and button 5 with neither.
    SetCodes({0xA0, M, M, M, M, 0xA1, 0xA0});
    const struct {
        int button;
        // The expected answers leave the asked button out of the count. Button 5 sees four macros
        // and has no room; button 1 carries one of the four itself, sees only three others and may
        // take one. Buttons 0 and 6 each find the other's left click.
        BOOL leftClick, macro;
    } cases[] = {{0, TRUE, FALSE}, {6, TRUE, FALSE}, {5, TRUE, FALSE}, {1, TRUE, TRUE}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.leftClick, dlg->HasOtherLeftClick(c.button)) << c.button;
        EXPECT_EQ(c.macro, dlg->CanAddMacroButton(c.button)) << c.button;
    }
    // Now button 0 holds the only left click. It finds no other one, while button 3 still finds
    // that of button 0.
    Button(6).FuncCode = 0xA2;
    EXPECT_FALSE(dlg->HasOtherLeftClick(0));
    EXPECT_TRUE(dlg->HasOtherLeftClick(3));
}

// ---- Submenus and stray values ----

TEST_F(FunctionsTest, SubItemsStoreTheirOwnCode) {
    ASSERT_TRUE(OpenOn({}));
    // The refused values sit just outside what is allowed. 0xC8 is one past the last sub-item of
    // 0xA8, 0xB0 belongs under 0xA7 and not 0xA8, 0xA7 without a sub-item only opens a submenu,
    // and 0xAB follows the last top item. 0x90 and 0x1234 are no menu codes at all.
    const struct {
        int value, sub, code;
    } cases[] = {
        {0xA8, 0xC0, 0xC0}, {0xA8, 0xC1, 0xC1}, {0xA8, 0xC2, 0xC2}, {0xA8, 0xC3, 0xC3}, {0xA8, 0xC4, 0xC4},
        {0xA8, 0xC5, 0xC5}, {0xA8, 0xC6, 0xC6}, {0xA8, 0xC7, 0xC7}, {0xA7, 0xB0, 0xB0}, {0xA7, 0xBA, 0xBA},
        {0xA9, 0xD0, 0xD0}, {0xA9, 0xD6, 0xD6}, {0xAA, 0, 0xAA},
        // Values the menu never posts change nothing.
        {0xA8, 0xC8, 0xA4}, {0xA8, 0xB0, 0xA4}, {0xA7, 0, 0xA4}, {0xAB, 0, 0xA4}, {0x90, 0, 0xA4},
        {0x1234, 0, 0xA4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value << " " << c.sub);
        // Put back for every case, so that 0xA4 afterwards means the message was ignored.
        Button(4).FuncCode = 0xA4;
        dlg->warnings.clear();
        Choose(4, c.value, c.sub);
        EXPECT_EQ(c.code, Button(4).FuncCode);
        EXPECT_TRUE(dlg->warnings.empty());
    }
    // No cell opened a menu: nothing is assigned.
    const ProfileInfo before = dlg->CurrentProfile();
    dlg->m_nAssignButton = -1;
    Send(WM_BTNMENU_SELECT, MAKEWPARAM(0xFFFF, 0), MAKELPARAM(0, 0xA5));
    // The whole profile is compared, because with index -1 a write could land on any button or
    // beside them.
    EXPECT_EQ(0, std::memcmp(&before, &dlg->CurrentProfile(), sizeof before));
}

// ---- A replaced macro ----

TEST_F(FunctionsTest, AnotherFunctionClearsTheMacro) {
    // Section 5 is the second entry, so its number and its list position differ: EntryNo 5 belongs
    // to row 1.
    ASSERT_TRUE(OpenOn({{0, L"A", 0x20, 0, 0}, {5, L"Fire", 0x21, 1, 4}}));
    ButtonAssign& b = Button(2);
    // the button plays the stored macro "Fire" (entry 5), repeated
    const auto giveMacro = [&b] {
        b.FuncCode = kFuncMacro;
        b.EntryNo = 5;
        b.EventCount = 2;
        b.Macro = Macro(0x21);
        b.ReaptType = 1;
        b.ReaptTimes = 4;
    };
    giveMacro();
    // The fields were written behind the dialog's back, so captions and list marks have to be
    // refreshed before they can be checked.
    dlg->UpdateButtonLabels();
    ASSERT_EQ(CString(L"Fire"), dlg->m_btnFunction[2].GetText());
    // A row's mark is the index of the button that plays it plus one, here 2 + 1 = 3. A row that
    // no button plays has 0.
    ASSERT_EQ(3, dlg->m_listMacro.GetItemValue(1));

    const struct {
        const char* what;
        int value, sub;
    } cases[] = {{"a top item", 0xA3, 0}, {"a sub-item", 0xA9, 0xD4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case wipes the macro, so the second needs it filled in again.
        giveMacro();
        Choose(2, c.value, c.sub);
        EXPECT_EQ(c.sub ? c.sub : c.value, b.FuncCode);
        EXPECT_EQ(0, b.EventCount);
        EXPECT_EQ(0, b.EntryNo);
        EXPECT_EQ(0, b.ReaptType);
        EXPECT_EQ(0, b.ReaptTimes);
        const MacroData zero{};
        // Every byte of the macro has to be zero, so that no old events stay behind a count of 0.
        EXPECT_EQ(0, std::memcmp(&zero, &b.Macro, sizeof zero));
        EXPECT_EQ(GetFuncString(b.FuncCode), dlg->m_btnFunction[2].GetText());
        EXPECT_EQ(0, dlg->m_listMacro.GetItemValue(1));  // the list no longer marks it
    }
}

// ---- Choosing a macro ----

// Gaps in the section numbers: positions 0, 1, 2 hold sections 0, 3, 7.
const std::vector<StoredEntry> kGappedStore = {
    {0, L"A", 0x20, 1, 4}, {3, L"B", 0x21, 2, 0}, {7, L"C", 0x22, 0, 0}};

struct PreselectCase {
    const char* what;
    int code, entry;
    // A position in the list, with -1 for no preselection, whereas `entry` is a section number. In
    // the gapped store entry 7 is at position 2.
    int preselected;
    int entryAfterCancel;
};

TEST_F(FunctionsTest, SelectionStartsAtTheButtonsOwnMacro) {
    // A macro button's number is looked up among the sections. 42 is a possible number without a
    // section, so nothing is preselected and it stays. 250 and -5 are out of range and become 0,
    // which is position 0. -1 means unbound and stays, but only on a macro button; on any other it
    // is corrected to 0.
    const PreselectCase cases[] = {
        {"a macro button, by section number", kFuncMacro, 7, 2, 7},
        {"a macro button of section 3", kFuncMacro, 3, 1, 3},
        {"a macro whose entry is gone", kFuncMacro, 42, -1, 42},
        {"a macro entry number out of range", kFuncMacro, 250, 0, 0},
        {"an unbound macro button: nothing to preselect, and it stays unbound", kFuncMacro, -1, -1, -1},
        {"a negative entry number", kFuncMacro, -5, 0, 0},
        {"not yet a macro button", 0xA3, 7, 0, 7},
        {"not yet a macro button, out of range", 0xA3, -1, 0, 0},
    };
    ASSERT_TRUE(OpenOn(kGappedStore));
    // With every run cancelled, a change seen afterwards was made before the selection opened.
    fdlg->selectionResult = IDCANCEL;
    for (const PreselectCase& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonAssign& b = Button(4);
        b.FuncCode = static_cast<uint8_t>(c.code);
        b.EntryNo = c.entry;
        // Values no other line of this test writes, to show that cancelling leaves the repeat
        // fields alone.
        b.ReaptType = 2;
        b.ReaptTimes = 9;
        fdlg->selections.clear();
        Choose(4, kFuncMacro);
        // Comparing the whole vector checks two things at once: the selection ran exactly once,
        // and it opened at this position.
        EXPECT_EQ(std::vector<int>{c.preselected}, fdlg->selections);
        // Cancelled: only the range correction is left.
        EXPECT_EQ(c.code, b.FuncCode);
        EXPECT_EQ(c.entryAfterCancel, b.EntryNo);
        EXPECT_EQ(2, b.ReaptType);
        EXPECT_EQ(9, b.ReaptTimes);
    }
}

struct ChoiceCase {
    const char* what;
    int position;
    int entry, type, times;
    CString label;
};

TEST_F(FunctionsTest, ChosenMacroBringsItsNumberAndRepeatValues) {
    // C has no repeat keys.
    std::vector<IniLine> lines{{L"Setting", L"Total", L"3"}};
    // Builds the same file by hand, because single keys must be left out. The [Setting] keys map
    // position to section: 0 to 0, 1 to 3 and 2 to 7.
    for (size_t i = 0; i < kGappedStore.size(); ++i) {
        const StoredEntry& e = kGappedStore[i];
        lines.push_back({L"Setting", std::to_wstring(i), std::to_wstring(e.section)});
        std::vector<IniLine> entry;
        AddEntryLines(entry, L"MacroProfile" + std::to_wstring(e.section), e);
        // rfind with start 0 is a test for the prefix. It drops the keys that begin with "Reapt",
        // and only for section 7.
        for (const IniLine& l : entry)
            if (e.section != 7 || l.key.rfind(L"Reapt", 0) != 0) lines.push_back(l);
    }
    WriteIni(folder->MacroPath(), lines);
    ASSERT_TRUE(OpenStored());
    const ChoiceCase cases[] = {
        {"section 0", 0, 0, 1, 4, L"A"},
        {"repeat keys missing", 2, 7, 0, 0, L"C"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonAssign& b = Button(1);
        b.FuncCode = 0xA1;
        // Starts at 9 so that the zeros expected for missing keys must have been written by the
        // choice.
        b.ReaptType = b.ReaptTimes = 9;
        fdlg->selectionChoice = c.position;
        Choose(1, kFuncMacro);
        EXPECT_EQ(kFuncMacro, b.FuncCode);
        EXPECT_EQ(c.entry, b.EntryNo);
        EXPECT_EQ(c.type, b.ReaptType);
        EXPECT_EQ(c.times, b.ReaptTimes);
        EXPECT_EQ(c.label, dlg->m_btnFunction[1].GetText());
        // Only the chosen row carries the mark of button 1, which is 1 + 1 = 2. In the second case
        // this also shows that the mark of the first choice has gone.
        for (int row = 0; row < dlg->m_listMacro.GetCount(); ++row)
            EXPECT_EQ(row == c.position ? 2 : 0, dlg->m_listMacro.GetItemValue(row)) << row;
    }
    // The events come with Apply, not here.
    EXPECT_EQ(0, Button(1).EventCount);
}

TEST_F(FunctionsTest, RepeatValuesOutsideTheirRangeReadAsMissing) {
    ASSERT_TRUE(OpenOn(kGappedStore));
    // Type 3 and times 15 are still taken, while 4 and 16 are not. Each value is judged by itself:
    // type 300 reads as 0, yet the times value 2 beside it is kept. Text that is no number also
    // gives 0.
    const struct {
        const wchar_t *type, *times;
        int wantType, wantTimes;
    } cases[] = {{L"3", L"15", 3, 15}, {L"4", L"16", 0, 0}, {L"-1", L"-3", 0, 0}, {L"300", L"2", 0, 2},
                 {L"junk", L"7", 0, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wantType << " " << c.wantTimes);
        // The file changes while the window is open, so the expected values only come out if the
        // choice reads the repeat keys from the store and not from what was loaded at the start.
        CIniFile store(folder->MacroPath());
        store.WriteString(L"MacroProfile3", L"ReaptType", c.type);
        store.WriteString(L"MacroProfile3", L"ReaptTimes", c.times);
        Button(3).FuncCode = 0xA2;
        fdlg->selectionChoice = 1;
        Choose(3, kFuncMacro);
        EXPECT_EQ(3, Button(3).EntryNo);
        EXPECT_EQ(c.wantType, Button(3).ReaptType);
        EXPECT_EQ(c.wantTimes, Button(3).ReaptTimes);
    }
}

TEST_F(FunctionsTest, OnlyAListedEntryBecomesTheButtonsMacro) {
    ASSERT_TRUE(OpenOn(kGappedStore));
    // One below the first position, one past the last of three entries, and far outside. The
    // dialog answers IDOK each time, so the refusal has to come from the check of the position.
    for (int position : {-1, 3, 100}) {
        SCOPED_TRACE(position);
        Button(5).FuncCode = 0xA3;
        Button(5).EntryNo = 0;
        fdlg->selectionChoice = position;
        Choose(5, kFuncMacro);
        EXPECT_EQ(0xA3, Button(5).FuncCode);
        EXPECT_EQ(0, Button(5).EntryNo);
    }
}

// A store from elsewhere may list its entries without position keys: the
// list reads them as their positions, and so does the button.
TEST_F(FunctionsTest, StoreWithoutPositionKeysGivesTheListsNumber) {
    // Total is given but the keys "0" and "1" that would name the sections are not. Position 1
    // then stands for section 1, whose repeat type is 3.
    std::vector<IniLine> lines{{L"Setting", L"Total", L"2"}};
    AddEntryLines(lines, L"MacroProfile0", {0, L"A", 0x20, 0, 0});
    AddEntryLines(lines, L"MacroProfile1", {1, L"B", 0x21, 3, 0});
    WriteIni(folder->MacroPath(), lines);
    ASSERT_TRUE(OpenStored());
    ASSERT_EQ(2, dlg->m_MacroList.Count());

    fdlg->selectionChoice = 1;
    Choose(2, kFuncMacro);
    EXPECT_EQ(kFuncMacro, Button(2).FuncCode);
    EXPECT_EQ(1, Button(2).EntryNo);
    EXPECT_EQ(3, Button(2).ReaptType);
    EXPECT_EQ(CString(L"B"), dlg->m_btnFunction[2].GetText());
}

// After deletions the positions and numbers differ: the button keeps naming
// its macro, and the selection opens on it again.
TEST_F(FunctionsTest, AfterDeletionsTheSelectionFindsTheMacroByNumber) {
    ASSERT_TRUE(OpenOn({{0, L"A", 0x20, 0, 0}, {1, L"B", 0x21, 0, 0}, {2, L"C", 0x22, 0, 0},
                        {3, L"D", 0x23, 1, 5}, {4, L"E", 0x24, 0, 0}}));
    // Position 3 is D in section 3; here position and number still agree.
    fdlg->selectionChoice = 3;
    Choose(1, kFuncMacro);
    ASSERT_EQ(3, Button(1).EntryNo);
    // Removing row 0 takes A and leaves B, C, D, E, so C has moved up to row 1 when the second
    // deletion runs. What remains is B, D, E.
    dlg->OnMacroCommand(kMacroDelete, 0);
    dlg->OnMacroCommand(kMacroDelete, 1);  // C, now at position 1
    ASSERT_EQ(3, dlg->m_MacroList.Count());
    ASSERT_EQ(CString(L"D"), dlg->m_MacroList.names[1]);

    fdlg->selections.clear();
    fdlg->selectionResult = IDCANCEL;
    Choose(1, kFuncMacro);
    // The button still holds number 3, which is now found at position 1. A lookup by position
    // would have pointed past the last of the three entries.
    EXPECT_EQ(std::vector<int>{1}, fdlg->selections);
    EXPECT_EQ(CString(L"D"), dlg->m_btnFunction[1].GetText());
    EXPECT_EQ(2, dlg->m_listMacro.GetItemValue(1));

    // Chosen again at its new position, it is still section 3.
    fdlg->selectionResult = IDOK;
    // Position 1 has to be translated back into section 3, and the repeat values 1 and 5 must be
    // those of D.
    fdlg->selectionChoice = 1;
    Choose(1, kFuncMacro);
    EXPECT_EQ(3, Button(1).EntryNo);
    EXPECT_EQ(1, Button(1).ReaptType);
    EXPECT_EQ(5, Button(1).ReaptTimes);
}

}  // namespace
}  // namespace maintest
