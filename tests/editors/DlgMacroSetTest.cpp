// The macro editor: its operations on pairs and actions and their edge cases, the recorder's
// acceptance of hook messages, delays and their limits, the in-place delay
// editor, and what a save writes into MacroSetting.
#include <gtest/gtest.h>

#include <functional>

#include "HelpCountingApp.h"
#include "KeyName.h"
#include "MacroEditorFixture.h"
#include "settings/IniFile.h"

using namespace edtest;

namespace {

// The editor stores these key numbers, while Hook is given virtual keys. A test therefore sends
// VkA and expects code 0x14 in the events; mixing the two sets up makes a comparison fail.
constexpr int A = 0x14, B = 0x2F, C = 0x26;  // key numbers of A, B, C
constexpr int LShift = 0x83, LCtrl = 0x88;
constexpr WPARAM VkA = 'A', VkB = 'B', VkC = 'C';
// The last argument of Hook for a key follows the flags of a low-level keyboard hook: bit 0x80
// marks a release and bit 0x01 an extended key. The extended key test sends 1 and 0x81 for this
// reason.
constexpr LPARAM kDown = 0, kUp = 0x80;

// The rows the list must show for these events.
std::vector<std::wstring> RowsFor(const std::vector<Ev>& events) {
    // One row is produced for each event, delays included, so a row number in these tests is also
    // an index into the event vector.
    std::vector<std::wstring> out;
    for (const Ev& e : events) {
        if (e.code == kDelay) {
            out.push_back(L"Delay " + std::to_wstring(e.value) + L" ms");
            continue;
        }
        // Mouse buttons have the codes 1, 2, 4, 8 and 16 in an event, but their names are found
        // under other indices, which follow no formula. Code 2 is looked up as 0xF1, code 16 as
        // 0xF6. A code that is not in the table is a key number and is used unchanged.
        const uint8_t mouse[][2] = {{1, 0xF0}, {2, 0xF1}, {4, 0xF2}, {8, 0xF7}, {16, 0xF6}};
        uint8_t index = static_cast<uint8_t>(e.code);
        for (const auto& m : mouse)
            if (m[0] == e.code) index = m[1];
        out.emplace_back(GetKeyName(index).GetString());
    }
    // An empty macro still shows one blank row, so the list count is 1 while the event count is 0.
    if (out.empty()) out.emplace_back(L"");
    return out;
}

// Checks the stored events and the visible rows together, so that an operation which changes one
// and forgets the other fails. It needs dlg in scope and expands its argument twice. A braced list
// with commas must be put in an extra pair of parentheses, or the preprocessor splits it into
// several arguments.
#define EXPECT_EVENTS(expected)                          \
    do {                                                 \
        EXPECT_EQ((expected), EventsOf(*dlg));           \
        EXPECT_EQ(RowsFor(expected), Rows());            \
    } while (0)

// ---- Pairs and actions ----

const std::vector<Ev> kTwoWithDelays = {{A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}, {B, 1}, {kDelay, 30}, {B, 0}};
// Without delays the pairs sit at rows 0-1, 2-3 and 4-5, which makes the expected rows after a
// move easy to derive.
const std::vector<Ev> kThreePlain = {{A, 1}, {A, 0}, {B, 1}, {B, 0}, {C, 1}, {C, 0}};

// A delay belongs to the event before it. Deleting A from kTwoWithDelays at row 1 removes rows 0
// to 3: press, 10 ms, release and the trailing 20 ms. When the actions are swapped, that 20 ms
// travels to the end with A, and B, which had no trailing delay, gets 50 ms to part it from A.
TEST_F(MacroEditorTest, DeleteUpAndDown) {
    // The values index the buttons array in the loop below, so both must keep the same order.
    enum Op { kDeleteBtn, kUpBtn, kDownBtn };
    const struct {
        const char* what;
        std::vector<Ev> before;
        int row;
        Op op;
        std::vector<Ev> after;
        // The row marked afterwards. A moved action is marked at its first row: after Down on A it
        // is 4, behind B's press, 30 ms, release and the new 50 ms. An action that cannot move
        // keeps the row that was marked. Deleting the last pair marks the last row left, here 3.
        int selected;
    } cases[] = {
        {"delete the last pair: its trailing delay is not there", kTwoWithDelays, 6, kDeleteBtn,
         {{A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}}, 3},
        {"delete the first pair", kTwoWithDelays, 1, kDeleteBtn, {{B, 1}, {kDelay, 30}, {B, 0}}, 0},
        {"delete a middle pair without delays", kThreePlain, 3, kDeleteBtn, {{A, 1}, {A, 0}, {C, 1}, {C, 0}}, 2},
        {"after deleting the last pair one action is left: Down finds no other", {{A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}},
         0, kDownBtn, {{A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}}, 0},
        {"move the last action up: it gets 50 ms, the other keeps its delay last", kTwoWithDelays, 4, kUpBtn,
         {{B, 1}, {kDelay, 30}, {B, 0}, {kDelay, 50}, {A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}}, 0},
        {"up from the last action's release", kTwoWithDelays, 6, kUpBtn,
         {{B, 1}, {kDelay, 30}, {B, 0}, {kDelay, 50}, {A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}}, 0},
        {"up on row 2", kTwoWithDelays, 2, kUpBtn, kTwoWithDelays, 2},
        {"up on row 3", kTwoWithDelays, 3, kUpBtn, kTwoWithDelays, 3},
        {"up on row 2 without delays", kThreePlain, 2, kUpBtn, {{B, 1}, {B, 0}, {A, 1}, {A, 0}, {C, 1}, {C, 0}}, 0},
        {"up on row 3 without delays", kThreePlain, 3, kUpBtn, {{B, 1}, {B, 0}, {A, 1}, {A, 0}, {C, 1}, {C, 0}}, 0},
        {"up on row 4 without delays", kThreePlain, 4, kUpBtn, {{A, 1}, {A, 0}, {C, 1}, {C, 0}, {B, 1}, {B, 0}}, 2},
        {"down onto the last action: it gets 50 ms first", kTwoWithDelays, 0, kDownBtn,
         {{B, 1}, {kDelay, 30}, {B, 0}, {kDelay, 50}, {A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}}, 4},
        {"down on the last action", kTwoWithDelays, 4, kDownBtn, kTwoWithDelays, 4},
        {"down without delays", kThreePlain, 2, kDownBtn, {{A, 1}, {A, 0}, {C, 1}, {C, 0}, {B, 1}, {B, 0}}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly written store and a newly opened editor, so no case
        // depends on what the one before it left.
        WriteStore({{0, c.before}});
        Open(0);
        Select(c.row);
        // Filled after Open, so that the pointers refer to the dialog this case works on.
        CWnd* buttons[] = {&dlg->m_btnDelete, &dlg->m_btnUp, &dlg->m_btnDown};
        Click(*buttons[c.op]);
        EXPECT_EVENTS(c.after);
        EXPECT_EQ(c.selected, dlg->m_listEvent.GetCurSel());
    }
}

// Up and Down act on the action that holds the marked row, whatever its
// length: from every row of a two-action macro, in both orders.
TEST_F(MacroEditorTest, UpAndDownMoveTheActionOfEveryRow) {
    // One action of four rows: A stays down until the last of them, so the click inside it cannot
    // be moved on its own. Neither action has delays, so a swap is a plain exchange of the two
    // parts with no 50 ms added.
    const std::vector<Ev> held = {{A, 1}, {1, 1}, {1, 0}, {A, 0}};  // A held across a click
    const std::vector<Ev> tap = {{B, 1}, {B, 0}};
    const auto join = [](const std::vector<Ev>& x, const std::vector<Ev>& y) {
        std::vector<Ev> out = x;
        out.insert(out.end(), y.begin(), y.end());
        return out;
    };
    const struct {
        const char* what;
        std::vector<Ev> first, second;
    } orders[] = {{"the long action first", held, tap}, {"the short action first", tap, held}};
    for (const auto& o : orders) {
        const std::vector<Ev> before = join(o.first, o.second), swapped = join(o.second, o.first);
        // Moving the first action down puts it behind the second, so its new first row equals the
        // length of the second. With the long action first, Down from any of rows 0 to 3 marks row
        // 2; with the tap first, Down from row 0 or 1 marks row 4.
        const int firstRows = static_cast<int>(o.first.size()), secondRows = static_cast<int>(o.second.size());
        for (int row = 0; row < static_cast<int>(before.size()); ++row) {
            const bool inFirst = row < firstRows;
            for (bool up : {true, false}) {
                SCOPED_TRACE(testing::Message() << o.what << ", row " << row << (up ? ", Up" : ", Down"));
                WriteStore({{0, before}});
                Open(0);
                Select(row);
                Click(up ? dlg->m_btnUp : dlg->m_btnDown);
                // With the long action first, row 5 lies in the second action: Up moves it and
                // Down has nothing below to pass. Row 1 lies in the first, so there only Down
                // moves.
                const bool moves = up != inFirst;  // Up from the second, Down from the first
                EXPECT_EVENTS(moves ? swapped : before);
                // The moved action's new first row; else the row stays marked.
                EXPECT_EQ(!moves ? row : up ? 0 : secondRows, dlg->m_listEvent.GetCurSel());
            }
        }
    }
}

TEST_F(MacroEditorTest, DeletingTheOnlyPairLeavesTheBlankRowAndNoOK) {
    WriteStore({{0, {{A, 1}, {A, 0}}}});
    Open(0);
    EXPECT_TRUE(dlg->m_btnOK.IsWindowEnabled());  // one pair is enough to save
    // Row 1 is the release. Deleting from there must take the press as well, or one lone event
    // would be left.
    Select(1);
    Click(dlg->m_btnDelete);
    EXPECT_EVENTS(std::vector<Ev>{});
    // The blank row is only a placeholder, so the list is off to keep it from being marked.
    EXPECT_FALSE(dlg->m_listEvent.IsWindowEnabled());
    EXPECT_FALSE(dlg->m_btnOK.IsWindowEnabled());
    // Nothing is selected now: the buttons find no row.
    Click(dlg->m_btnDelete);
    Click(dlg->m_btnDown);
    // The blank row has no event behind it. Delete and Down must leave it alone rather than act on
    // row 0 as if it were an event.
    EXPECT_EQ(1, dlg->m_listEvent.GetCount());
}

TEST_F(MacroEditorTest, ModifyReplacesTheKeyOfTheMarkedPairUntilRecordingStops) {
    WriteStore({{0, kTwoWithDelays}});
    Open(0);
    // Row 4 is B's press; its release is at row 6 with a delay of 30 ms between them. Modify has
    // to change the code in both rows and leave the delay as it is.
    Select(4);
    Click(dlg->m_btnModify);
    EXPECT_TRUE(dlg->IsRecording());
    // Modify uses the recorder with a second flag set. Input then replaces the code of the marked
    // pair instead of being added to the events, and the record button shows as checked and is
    // what ends it.
    EXPECT_TRUE(dlg->IsReplacing());
    EXPECT_TRUE(dlg->m_btnRecord.IsChecked());
    Hook(VkC, kDown);
    EXPECT_EVENTS((std::vector<Ev>{{A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}, {C, 1}, {kDelay, 30}, {C, 0}}));
    Hook(VkC, kUp);
    Hook(0x10, kDown);  // no key number: the pair keeps C
    // For mouse input the first argument is the window message, here WM_LBUTTONDOWN. It replaces C
    // in turn: each accepted press overwrites the pair again until recording is stopped.
    Hook(0x201, 0);
    EXPECT_EVENTS((std::vector<Ev>{{A, 1}, {kDelay, 10}, {A, 0}, {kDelay, 20}, {1, 1}, {kDelay, 30}, {1, 0}}));
    EXPECT_EQ(4, dlg->m_listEvent.GetCurSel());
    Click(dlg->m_btnRecord);
    EXPECT_FALSE(dlg->IsRecording());
    EXPECT_FALSE(dlg->IsReplacing());
    Hook(VkB, kDown);  // not recording: ignored
    // Still the left button, code 1: the B sent after the stop changed nothing.
    EXPECT_EQ(1, dlg->GetEvents().Event[4].Code);
}

// ---- Recording ----

struct Step {
    // A virtual key or a mouse message such as 0x201 (left button down), both passed in the same
    // argument.
    WPARAM w;
    // Key flags for a key. For the X button messages 0x20B and 0x20C it is the number of the
    // button, 1 or 2; the other mouse steps pass 0.
    LPARAM l;
    DWORD after = 0;  // ms since the step before
};

// Shift held across a click, then A: presses interleave, and each press is
// paired with the next release of its own code.
const std::vector<Ev> kShiftClick = {{LShift, 1}, {kDelay, 10}, {1, 1},      {kDelay, 20}, {1, 0}, {kDelay, 30},
                                     {LShift, 0}, {kDelay, 40}, {A, 1},      {kDelay, 50}, {A, 0}};
// An older recording: A's release never came.
const std::vector<Ev> kUnmatched = {{A, 1}, {kDelay, 10}, {1, 1}, {kDelay, 20}, {1, 0}};

// Rows are found by pairing, not by being neighbours. In kShiftClick, Shift goes down at row 0 and
// comes up at row 6, so deleting it removes rows 0, 1, 6 and 7 and leaves the click between them
// whole. Deleting from row 5, the delay after the click's release, removes the click, rows 2 to 5.
// Lone events are deleted or modified by themselves, with their own delay.
TEST_F(MacroEditorTest, PairsOfInterleavedPressesStayWholeAndLoneRowsAreMended) {
    // kModify comes last because it has no entry in the buttons array; the loop handles it apart.
    enum Op { kDeleteBtn, kUpBtn, kDownBtn, kModify };
    const struct {
        const char* what;
        std::vector<Ev> before;
        int row;
        Op op;
        WPARAM with;  // Modify: the input that replaces the pair's code
        // Equal to before where the operation is refused. A code is refused if it would go down
        // while already down, as Shift inside Shift, or would split another pair. In a macro with
        // a lone press Up does nothing, because no whole action can be told apart.
        std::vector<Ev> after;
        int selected;
    } cases[] = {
        {"delete on Shift's press takes its release and both their delays", kShiftClick, 0, kDeleteBtn, 0,
         {{1, 1}, {kDelay, 20}, {1, 0}, {kDelay, 30}, {A, 1}, {kDelay, 50}, {A, 0}}, 0},
        {"delete on Shift's release", kShiftClick, 6, kDeleteBtn, 0,
         {{1, 1}, {kDelay, 20}, {1, 0}, {kDelay, 30}, {A, 1}, {kDelay, 50}, {A, 0}}, 0},
        {"delete the click inside Shift", kShiftClick, 2, kDeleteBtn, 0,
         {{LShift, 1}, {kDelay, 10}, {LShift, 0}, {kDelay, 40}, {A, 1}, {kDelay, 50}, {A, 0}}, 2},
        {"delete on the click's trailing delay", kShiftClick, 5, kDeleteBtn, 0,
         {{LShift, 1}, {kDelay, 10}, {LShift, 0}, {kDelay, 40}, {A, 1}, {kDelay, 50}, {A, 0}}, 2},
        {"delete a press that comes up after the next press", {{A, 1}, {2, 1}, {A, 0}, {2, 0}}, 0, kDeleteBtn, 0,
         {{2, 1}, {2, 0}}, 0},
        {"modify the click with C", kShiftClick, 2, kModify, VkC,
         {{LShift, 1}, {kDelay, 10}, {C, 1}, {kDelay, 20}, {C, 0}, {kDelay, 30}, {LShift, 0}, {kDelay, 40}, {A, 1},
          {kDelay, 50}, {A, 0}}, 2},
        {"modify Shift with C", kShiftClick, 6, kModify, VkC,
         {{C, 1}, {kDelay, 10}, {1, 1}, {kDelay, 20}, {1, 0}, {kDelay, 30}, {C, 0}, {kDelay, 40}, {A, 1},
          {kDelay, 50}, {A, 0}}, 6},
        {"modify the click with Shift: Shift would go down while down", kShiftClick, 2, kModify, VK_LSHIFT, kShiftClick,
         2},
        {"modify A with Shift: Shift is up by then", kShiftClick, 8, kModify, VK_LSHIFT,
         {{LShift, 1}, {kDelay, 10}, {1, 1}, {kDelay, 20}, {1, 0}, {kDelay, 30}, {LShift, 0}, {kDelay, 40},
          {LShift, 1}, {kDelay, 50}, {LShift, 0}}, 8},
        {"up on A moves it before the whole Shift-click", kShiftClick, 8, kUpBtn, 0,
         {{A, 1}, {kDelay, 50}, {A, 0}, {kDelay, 50}, {LShift, 1}, {kDelay, 10}, {1, 1}, {kDelay, 20}, {1, 0},
          {kDelay, 30}, {LShift, 0}, {kDelay, 40}}, 0},
        {"up inside the first action", kShiftClick, 4, kUpBtn, 0, kShiftClick, 4},
        {"down on the click moves the whole Shift-click after A", kShiftClick, 2, kDownBtn, 0,
         {{A, 1}, {kDelay, 50}, {A, 0}, {kDelay, 50}, {LShift, 1}, {kDelay, 10}, {1, 1}, {kDelay, 20}, {1, 0},
          {kDelay, 30}, {LShift, 0}, {kDelay, 40}}, 4},
        {"an unmatched macro: delete the press without release", kUnmatched, 0, kDeleteBtn, 0,
         {{1, 1}, {kDelay, 20}, {1, 0}}, 0},
        {"an unmatched macro: delete on the lone press's own delay", kUnmatched, 1, kDeleteBtn, 0,
         {{1, 1}, {kDelay, 20}, {1, 0}}, 0},
        {"an unmatched macro: delete a release without press", {{B, 1}, {kDelay, 5}, {B, 0}, {kDelay, 6}, {A, 0}}, 4,
         kDeleteBtn, 0, {{B, 1}, {kDelay, 5}, {B, 0}, {kDelay, 6}}, 3},
        {"an unmatched macro: delete a second press before the release", {{A, 1}, {A, 1}, {A, 0}}, 0, kDeleteBtn, 0,
         {{A, 1}, {A, 0}}, 0},
        {"an unmatched macro: modify the lone press", kUnmatched, 0, kModify, VkC,
         {{C, 1}, {kDelay, 10}, {1, 1}, {kDelay, 20}, {1, 0}}, 0},
        {"an unmatched macro: modify a lone release into the press's", {{A, 1}, {kDelay, 10}, {C, 0}}, 2, kModify, VkA,
         {{A, 1}, {kDelay, 10}, {A, 0}}, 2},
        {"an unmatched macro: modify a lone press into a code that would split a pair",
         {{B, 1}, {A, 1}, {B, 0}}, 1, kModify, VkB, {{B, 1}, {A, 1}, {B, 0}}, 1},
        {"an unmatched macro: up finds no whole action", {{B, 1}, {B, 0}, {A, 1}, {1, 1}, {1, 0}}, 4, kUpBtn, 0,
         {{B, 1}, {B, 0}, {A, 1}, {1, 1}, {1, 0}}, 4},
        {"an unmatched macro: its whole pair can go", kUnmatched, 3, kDeleteBtn, 0, {{A, 1}, {kDelay, 10}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStore({{0, c.before}});
        Open(0);
        Select(c.row);
        if (c.op == kModify) {
            Click(dlg->m_btnModify);
            // A single press is enough to replace the code of the whole pair, so no release is
            // sent.
            Hook(c.with, kDown);
            Click(dlg->m_btnRecord);
        } else {
            // This array has three entries, so kModify, which is 3, must have been dealt with by
            // the branch above.
            CWnd* buttons[] = {&dlg->m_btnDelete, &dlg->m_btnUp, &dlg->m_btnDown};
            Click(*buttons[c.op]);
        }
        EXPECT_EVENTS(c.after);
        EXPECT_EQ(c.selected, dlg->m_listEvent.GetCurSel());
    }
}

// A macro can be saved only if each press is followed by a release of the same code before that
// code goes down again. The first half loads entries that break this rule and checks that nothing
// is written; the second half records such a macro and then a whole one.
TEST_F(MacroEditorTest, OKRefusesAMacroWithAPressOrReleaseUnmatched) {
    const struct {
        const char* what;
        std::vector<Ev> events;
    } loaded[] = {
        {"a press that never comes up", kUnmatched},
        {"a release before its press", {{A, 0}, {A, 1}}},
        {"a second press before the release", {{A, 1}, {A, 1}, {A, 0}}},
        {"one press", {{A, 1}}},
    };
    for (const auto& c : loaded) {
        SCOPED_TRACE(c.what);
        WriteStore({{0, c.events}});
        // Read back after WriteStore, so the later comparison is with the exact text on disk and
        // catches any write the refused OK might make.
        const std::string before = StoreText();
        Open(0);
        EXPECT_FALSE(dlg->m_btnOK.IsWindowEnabled());
        Click(dlg->m_btnOK);
        EXPECT_FALSE(dlg->IsSaved());
        EXPECT_TRUE(dlg->IsWindowVisible());
        // Compared inside EXPECT_TRUE, so a failure prints the short message instead of both texts
        // in full.
        EXPECT_TRUE(before == StoreText()) << "the store changed";
    }

    // Recording stopped while A was still held: refused. The next recording,
    // once A is up, saves.
    WriteStore({});
    // Index -1 opens the editor on a new, empty entry; other values are positions in the stored
    // list.
    Open(-1);
    Click(dlg->m_btnDelay[2]);
    Click(dlg->m_btnRecord);
    // A goes down and the left button clicks, but A's release is missing: three events, one of
    // them unmatched, so OK must stay off.
    for (const Step& s : std::initializer_list<Step>{{VkA, kDown}, {0x201, 0}, {0x202, 0}}) Hook(s.w, s.l);
    Click(dlg->m_btnRecord);
    EXPECT_FALSE(dlg->m_btnOK.IsWindowEnabled());
    Click(dlg->m_btnOK);
    EXPECT_FALSE(dlg->IsSaved());
    Click(dlg->m_btnRecord);
    // A's release comes first here. The new recording does not hold A, so it is dropped, and what
    // remains is B held across a click, which is whole.
    for (const Step& s : std::initializer_list<Step>{{VkA, kUp}, {VkB, kDown}, {0x201, 0}, {0x202, 0}, {VkB, kUp}})
        Hook(s.w, s.l);
    Click(dlg->m_btnRecord);
    EXPECT_EQ((std::vector<Ev>{{B, 1}, {1, 1}, {1, 0}, {B, 0}}), EventsOf(*dlg));
    EXPECT_TRUE(dlg->m_btnOK.IsWindowEnabled());
    Click(dlg->m_btnOK);
    EXPECT_TRUE(dlg->IsSaved());
}

// An entry with a press or release unmatched is mended in the editor: once
// every press has its release OK is on again and saves the mended events.
TEST_F(MacroEditorTest, AMendedMacroSaves) {
    const struct {
        const char* what;
        std::vector<Ev> loaded;
        int row;
        WPARAM modifyWith;  // 0: Delete
        std::vector<Ev> saved;
    } cases[] = {
        {"the press without release deleted", kUnmatched, 0, 0, {{1, 1}, {kDelay, 20}, {1, 0}}},
        {"the lone release modified into the press's key", {{A, 1}, {kDelay, 10}, {C, 0}}, 2, VkA,
         {{A, 1}, {kDelay, 10}, {A, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStore({{0, c.loaded}});
        Open(0);
        // Checked before the repair as well; without it the test would pass even if OK had been on
        // from the start.
        EXPECT_FALSE(dlg->m_btnOK.IsWindowEnabled());
        Select(c.row);
        if (c.modifyWith) {
            Click(dlg->m_btnModify);
            Hook(c.modifyWith, kDown);
            Click(dlg->m_btnRecord);
        } else {
            Click(dlg->m_btnDelete);
        }
        EXPECT_TRUE(dlg->m_btnOK.IsWindowEnabled());
        Click(dlg->m_btnOK);
        ASSERT_TRUE(dlg->IsSaved());
        MacroData stored{};
        // The section is named after the entry's number, which is 0 here just like its position. A
        // failed read stops the test, since the comparison below would otherwise run on the zeroed
        // struct.
        ASSERT_TRUE(CIniFile(StorePath()).GetStruct(L"MacroProfile0", L"Macro", &stored, sizeof stored));
        const MacroData expected = MacroOf(c.saved);
        // The whole struct is compared byte by byte, so the slots behind the last event must match
        // too, not only the events in use.
        EXPECT_EQ(0, memcmp(&expected, &stored, sizeof stored));
    }
}

// At most one key and one button may be down at a time. A key is refused while another key or any
// button is down, whereas a button may go down while a key is held. Whatever is refused is refused
// whole: its release leaves no event either, and neither do the repeats of a held key.
TEST_F(MacroEditorTest, RecorderAcceptsOneKeyOrButtonAtATime) {
    const struct {
        const char* what;
        // Also the index of the button in m_btnDelay that selects the mode.
        int delayMode;  // 0 measured, 1 fixed 50, 2 none
        std::vector<Step> steps;
        // Measured delays run between recorded events. With B refused while A is held, its 40 + 30
        // ms and the last 30 ms add up to one delay of 100. A measured delay is kept within 1 to
        // 12750, so 0 becomes 1 and 20000 becomes 12750. In fixed mode the 700 ms that passed do
        // not matter.
        std::vector<Ev> events;
    } cases[] = {
        {"a held key gives one press", 2, {{VkA, kDown}, {VkA, kDown}, {VkA, kDown}, {VkA, kUp}}, {{A, 1}, {A, 0}}},
        {"A, then B while A is held: only A", 0,
         {{VkA, kDown}, {VkB, kDown, 40}, {VkB, kUp, 30}, {VkA, kUp, 30}}, {{A, 1}, {kDelay, 100}, {A, 0}}},
        {"a key held across a click keeps its release", 0,
         {{VkA, kDown}, {0x201, 0, 10}, {0x202, 0, 20}, {VkA, kUp, 30}},
         {{A, 1}, {kDelay, 10}, {1, 1}, {kDelay, 20}, {1, 0}, {kDelay, 30}, {A, 0}}},
        {"Shift held across a click", 2, {{VK_LSHIFT, kDown}, {0x201, 0}, {0x202, 0}, {VK_LSHIFT, kUp}},
         {{LShift, 1}, {1, 1}, {1, 0}, {LShift, 0}}},
        {"the key comes up before the button", 2, {{VkA, kDown}, {0x204, 0}, {VkA, kUp}, {0x205, 0}},
         {{A, 1}, {2, 1}, {A, 0}, {2, 0}}},
        {"a held key's repeats while a button is down", 2,
         {{VkA, kDown}, {0x201, 0}, {VkA, kDown}, {0x202, 0}, {VkA, kDown}, {VkA, kUp}},
         {{A, 1}, {1, 1}, {1, 0}, {A, 0}}},
        {"a chord: the second key is refused whole", 2,
         {{VK_LCONTROL, kDown}, {VkC, kDown}, {VkC, kUp}, {VK_LCONTROL, kUp}}, {{LCtrl, 1}, {LCtrl, 0}}},
        {"no key while a key and a button are down", 2,
         {{VkA, kDown}, {0x201, 0}, {0x202, 0}, {VkB, kDown}, {VkB, kUp}, {VkA, kUp}},
         {{A, 1}, {1, 1}, {1, 0}, {A, 0}}},
        {"two buttons at once: the second is refused whole", 2, {{0x201, 0}, {0x204, 0}, {0x205, 0}, {0x202, 0}},
         {{1, 1}, {1, 0}}},
        {"a key held from before Record: its release is refused", 2, {{VkA, kUp}, {VkB, kDown}, {VkB, kUp}},
         {{B, 1}, {B, 0}}},
        {"a button held from before Record: its release is refused", 2, {{0x202, 0}, {0x201, 0}, {0x202, 0}},
         {{1, 1}, {1, 0}}},
        {"the X buttons by their number", 2, {{0x20B, 1}, {0x20C, 2}, {0x20C, 1}}, {{8, 1}, {8, 0}}},
        {"no key while a button is down", 2, {{0x204, 0}, {VkA, kDown}, {VkA, kUp}, {0x205, 0}, {VkB, kDown}},
         {{2, 1}, {2, 0}, {B, 1}}},
        {"a release of another button is refused", 2, {{0x207, 0}, {0x202, 0}, {0x208, 0}}, {{4, 1}, {4, 0}}},
        {"the X buttons: 1 backward, 2 forward", 2, {{0x20B, 1}, {0x20C, 1}, {0x20B, 2}, {0x20C, 2}},
         {{8, 1}, {8, 0}, {16, 1}, {16, 0}}},
        {"an extended key", 2, {{VK_RIGHT, 1}, {VK_RIGHT, 0x81}}, {{0x5F, 1}, {0x5F, 0}}},
        {"keys without a key number or a name", 2, {{VK_SHIFT, kDown}, {VK_RWIN, kDown}, {VkA, kDown}},
         {{A, 1}}},
        {"the key numbered 16 records as the forward button", 2, {{VK_OEM_3, kDown}, {VK_OEM_3, kUp}},
         {{16, 1}, {16, 0}}},
        {"three taps without delays", 2,
         {{VkA, kDown}, {VkA, kUp}, {VkB, kDown}, {VkB, kUp}, {VkC, kDown}, {VkC, kUp}},
         {{A, 1}, {A, 0}, {B, 1}, {B, 0}, {C, 1}, {C, 0}}},
        {"three taps with measured delays", 0,
         {{VkA, kDown}, {VkA, kUp, 5}, {VkB, kDown, 6}, {VkB, kUp, 7}, {VkC, kDown, 8}, {VkC, kUp, 9}},
         {{A, 1}, {kDelay, 5}, {A, 0}, {kDelay, 6}, {B, 1}, {kDelay, 7}, {B, 0}, {kDelay, 8}, {C, 1}, {kDelay, 9}, {C, 0}}},
        {"measured: 0 ms is stored as 1, a long pause as 12750", 0, {{VkA, kDown}, {VkA, kUp, 0}, {VkB, kDown, 20000}},
         {{A, 1}, {kDelay, 1}, {A, 0}, {kDelay, 12750}, {B, 1}}},
        {"fixed delays", 1, {{VkA, kDown}, {VkA, kUp, 700}}, {{A, 1}, {kDelay, 50}, {A, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(-1);
        // The mode has to be chosen before Record, because the delay buttons are off while
        // recording.
        Click(dlg->m_btnDelay[c.delayMode]);
        Click(dlg->m_btnRecord);
        ASSERT_TRUE(dlg->IsRecording());
        for (const Step& s : c.steps) {
            // The test moves the clock itself, so measured delays are exact. It must advance
            // before the input is sent, since after is the time that leads up to this step.
            g_testNow += s.after;
            Hook(s.w, s.l);
        }
        Click(dlg->m_btnRecord);
        EXPECT_EVENTS(c.events);
        // The last recorded event is the marked one, its row being the count less one.
        EXPECT_EQ(static_cast<int>(c.events.size()) - 1, dlg->m_listEvent.GetCurSel());
    }
}

TEST_F(MacroEditorTest, BothHookMessagesRecordAndNothingArrivesWhileIdle) {
    Open(-1);
    Hook(VkA, kDown);
    EXPECT_EQ(0, dlg->GetEventCount());
    Click(dlg->m_btnRecord);
    // Sent directly, to show that this message feeds the same recorder and shares its record of
    // what is held: the key that follows through Hook is refused because this button is down.
    dlg->SendMessage(WM_HOOKINPUT2, 0x201, 0);
    Hook(VkA, kDown);  // refused: the button is down
    dlg->SendMessage(WM_HOOKINPUT2, 0x202, 0);
    // The clock did not move between press and release, and a measured 0 ms is stored as 1.
    EXPECT_EQ((std::vector<Ev>{{1, 1}, {kDelay, 1}, {1, 0}}), EventsOf(*dlg));
}

TEST_F(MacroEditorTest, TheClickThatStopsRecordingIsNotRecorded) {
    Open(-1);
    Click(dlg->m_btnRecord);
    Hook(VkA, kDown);
    Hook(VkA, kUp);
    // The pointer is put on the record button, and its position is all that sets the press below
    // apart from clicks other tests record. The centre is in client coordinates and must be
    // converted, as SetCursorPos takes screen coordinates.
    CPoint p = kRecordRect.CenterPoint();
    dlg->ClientToScreen(&p);
    ::SetCursorPos(p.x, p.y);
    // The hook sees the press before the button reacts to it, so recording is still on at this
    // point. The release arrives after the stop and is ignored because the recorder is idle.
    Hook(0x201, 0);
    Click(dlg->m_btnRecord);
    Hook(0x202, 0);
    EXPECT_EQ((std::vector<Ev>{{A, 1}, {kDelay, 1}, {A, 0}}), EventsOf(*dlg));
    EXPECT_FALSE(dlg->IsRecording());
    EXPECT_FALSE(dlg->m_btnRecord.IsChecked());
}

// A recording that ended with a key down: whenever that key comes up, the
// next recording starts with nothing held and its release is not recorded.
TEST_F(MacroEditorTest, EachRecordingStartsWithNothingHeld) {
    const struct {
        const char* what;
        bool releasedWhileIdle;  // the hook is off then: the release never arrives
    } cases[] = {{"A released between the recordings", true}, {"A released during the next one", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(-1);
        Click(dlg->m_btnDelay[2]);
        Click(dlg->m_btnRecord);
        Hook(VkA, kDown);
        Click(dlg->m_btnRecord);
        ASSERT_EQ(1, dlg->GetEventCount());
        Click(dlg->m_btnRecord);  // a new recording starts empty
        EXPECT_EQ(0, dlg->GetEventCount());
        Hook(VkB, kDown);
        // In the second case A comes up while B is held. It must neither be recorded nor be taken
        // for the release of B.
        if (!c.releasedWhileIdle) Hook(VkA, kUp);
        Hook(VkB, kUp);
        Hook(VkC, kDown);
        Hook(VkC, kUp);
        EXPECT_EQ((std::vector<Ev>{{B, 1}, {B, 0}, {C, 1}, {C, 0}}), EventsOf(*dlg));
    }
}

// A macro holds 92 events. With measured delays each input after the first adds two, so 46 inputs
// give 46 + 45 = 91, and the 47th would need 93. Without delays 92 inputs fill it exactly.
TEST_F(MacroEditorTest, AFullMacroStopsRecordingWithWarning14) {
    const struct {
        const char* what;
        int delayMode;
        int fits;  // inputs recorded before the warning
        int events;
    } cases[] = {
        {"with delays: 91 events, the 92nd cannot be recorded", 0, 46, 91},
        {"without delays: 92 events", 2, 92, 92},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(-1);
        Click(dlg->m_btnDelay[c.delayMode]);
        Click(dlg->m_btnRecord);
        // Both counts are even, so the loop ends on a release and nothing is held when the macro
        // is full.
        for (int i = 0; i < c.fits; ++i) Hook(VkA, i % 2 ? kUp : kDown);
        EXPECT_EQ(c.events, dlg->GetEventCount());
        // Filling the macro is not an error in itself. The warning comes with the first input that
        // finds no room, and that input also ends the recording.
        EXPECT_TRUE(dlg->warnings.empty());
        EXPECT_TRUE(dlg->IsRecording());
        Hook(VkA, c.fits % 2 ? kUp : kDown);
        EXPECT_EQ(std::vector<int>{14}, dlg->warnings);
        EXPECT_FALSE(dlg->IsRecording());
        EXPECT_EQ(c.events, dlg->GetEventCount());
        EXPECT_EQ(c.events, dlg->m_listEvent.GetCount());
    }
}

// Room is kept for the releases of what is held: a press that would leave
// none is not recorded, the releases still are, and the macro stays whole.
TEST_F(MacroEditorTest, AFullMacroKeepsRoomForTheReleasesStillToCome) {
    const struct {
        const char* what;
        int delayMode;
        int taps;    // A pressed and released first
        int events;  // when full
    } cases[] = {
        {"without delays", 2, 45, 92},
        {"with delays", 0, 22, 91},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(-1);
        Click(dlg->m_btnDelay[c.delayMode]);
        Click(dlg->m_btnRecord);
        for (int i = 0; i < c.taps; ++i) {
            Hook(VkA, kDown);
            Hook(VkA, kUp);
        }
        Hook(VK_LSHIFT, kDown);
        Hook(0x201, 0);  // no room for the click and Shift's release
        Hook(0x202, 0);
        // Refusing the click must not stop the recording, or Shift's release could no longer be
        // recorded and the macro would stay unmatched.
        EXPECT_TRUE(dlg->IsRecording());
        Hook(VK_LSHIFT, kUp);
        EXPECT_EQ(c.events, dlg->GetEventCount());
        const std::vector<Ev> events = EventsOf(*dlg);
        EXPECT_EQ(LShift, events[events.size() - 1].code);
        EXPECT_EQ(0, events[events.size() - 1].value);
        EXPECT_TRUE(dlg->warnings.empty());
        // Nothing is held any more, so no release is awaited and this press ends the recording
        // with the warning.
        Hook(VkB, kDown);
        EXPECT_EQ(std::vector<int>{14}, dlg->warnings);
        EXPECT_FALSE(dlg->IsRecording());
        EXPECT_TRUE(dlg->m_btnOK.IsWindowEnabled());
    }
}

// The help command goes to the application; while recording F1 is a key.
TEST_F(MacroEditorTest, F1WhileRecordingIsOnlyRecorded) {
    HelpCountingApp app;
    // Constructing the application object makes it the one MFC returns. If that failed, the help
    // count below would say nothing, so the test stops here.
    ASSERT_EQ(&app, AfxGetApp());
    Open(-1);
    const auto f1 = [&] {
        // Posted and then pumped, so that the key passes through message translation, where MFC
        // turns F1 into the help command. The hook input is sent apart from it, because a real key
        // press reaches the dialog by both ways.
        dlg->m_btnRecord.PostMessage(WM_KEYDOWN, VK_F1, 0x003B0001);  // the one control on while recording
        PumpTranslated();
        Hook(VK_F1, kDown);
        Hook(VK_F1, kUp);
    };
    f1();
    // While idle F1 asks for help and records nothing. After Record it is the other way round: the
    // count stays at 1 and the key appears in the events.
    EXPECT_EQ(1, app.helps);
    EXPECT_EQ(0, dlg->GetEventCount());
    Click(dlg->m_btnRecord);
    f1();
    EXPECT_EQ(1, app.helps);
    EXPECT_EQ((std::vector<Ev>{{0x18, 1}, {kDelay, 1}, {0x18, 0}}), EventsOf(*dlg));
}

TEST_F(MacroEditorTest, OneRecordedEventLeavesOKDisabled) {
    Open(-1);
    Click(dlg->m_btnRecord);
    Hook(VkA, kDown);
    Click(dlg->m_btnRecord);
    EXPECT_EQ(1, dlg->GetEventCount());
    EXPECT_FALSE(dlg->m_btnOK.IsWindowEnabled());
    Click(dlg->m_btnRecord);
    Hook(VkA, kUp);  // A was still held
    Hook(VkB, kDown);
    Hook(VkB, kUp);
    Click(dlg->m_btnRecord);
    EXPECT_EQ((std::vector<Ev>{{B, 1}, {kDelay, 1}, {B, 0}}), EventsOf(*dlg));
    EXPECT_TRUE(dlg->m_btnOK.IsWindowEnabled());
    // While recording every control but the record button is off.
    Click(dlg->m_btnRecord);
    // A sample from each group of controls: OK and Cancel, the list, the name, delay, repeat and
    // move.
    for (CWnd* w : std::initializer_list<CWnd*>{&dlg->m_btnOK, &dlg->m_btnCancel, &dlg->m_listEvent, &dlg->m_editName,
                                                 &dlg->m_btnDelay[0], &dlg->m_btnRepeat[3], &dlg->m_btnUp})
        EXPECT_FALSE(w->IsWindowEnabled());
    EXPECT_TRUE(dlg->m_btnRecord.IsWindowEnabled());
}

// ---- Delays and repeat counts within their ranges ----

TEST_F(MacroEditorTest, FixedDelayReachesTheMacroOnlyWithinItsRange) {
    const struct {
        const wchar_t* typed;  // as pasted: no key release clamps it
        int stored;
    } cases[] = {{L"99999", 12750}, {L"12751", 12750}, {L"0", 1}, {L"", 1}, {L"250", 250}, {L"12750", 12750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << std::wstring(c.typed) << "\"");
        Open(-1);
        Click(dlg->m_btnDelay[1]);
        dlg->m_editDelay.SetWindowText(c.typed);
        Click(dlg->m_btnRecord);
        Hook(VkA, kDown);
        Hook(VkA, kUp);
        EXPECT_EQ((std::vector<Ev>{{A, 1}, {kDelay, c.stored}, {A, 0}}), EventsOf(*dlg));
    }
}

TEST_F(MacroEditorTest, AKeyReleaseInTheEditsBringsTheirTextsIntoRange) {
    Open(-1);
    Click(dlg->m_btnDelay[1]);
    // Fixed mode and repeat type 1 are the settings that use the two edits, so both are selected
    // before the edits are given the focus.
    Click(dlg->m_btnRepeat[1]);
    // Each edit is tried just above or well above its limit and at the limit itself, which must
    // stay unchanged. The table holds pointers into the dialog and so must come after Open.
    const struct {
        CClrEdit* edit;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {&dlg->m_editDelay, L"20000", L"12750"}, {&dlg->m_editDelay, L"12750", L"12750"},
        {&dlg->m_editRepeat, L"16", L"15"},      {&dlg->m_editRepeat, L"15", L"15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.typed));
        c.edit->SetFocus();
        c.edit->SetWindowText(c.typed);
        // End changes no text, so any change comes from the handling of its release. The value
        // 0xC0000001 has the two top bits set, as in a real WM_KEYUP.
        c.edit->PostMessage(WM_KEYDOWN, VK_END, 1);
        c.edit->PostMessage(WM_KEYUP, VK_END, 0xC0000001);
        PumpTranslated();
        EXPECT_EQ(CString(c.shown), c.edit->GetWindowText());
    }
}

TEST_F(MacroEditorTest, RepeatCountIsSavedWithinItsRange) {
    const struct {
        const wchar_t* typed;
        // Counts are kept within 0 to 15. The long number does not fit in 32 bits and must still
        // end at 15 rather than wrap to some other value; text that is not a number gives 0.
        int saved;
    } cases[] = {{L"99", 15}, {L"99999999999999", 15}, {L"-3", 0}, {L"7", 7}, {L"", 0}, {L"x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << std::wstring(c.typed) << "\"");
        WriteStore({{0, {{A, 1}, {A, 0}}}});
        Open(0);
        Click(dlg->m_btnRepeat[1]);
        dlg->m_editRepeat.SetWindowText(c.typed);
        Click(dlg->m_btnOK);
        ASSERT_TRUE(dlg->IsSaved());
        // The default of -1 is outside the range, so a key that was never written fails the check.
        // The key names must be spelled exactly as they are in the store.
        EXPECT_EQ(c.saved, CIniFile(StorePath()).GetInt(L"MacroProfile0", L"ReaptTimes", -1));
        EXPECT_EQ(1, CIniFile(StorePath()).GetInt(L"MacroProfile0", L"ReaptType", -1));
    }
}

// ---- The in-place delay editor ----

TEST_F(MacroEditorTest, DelayEditorStoresTheTypedDelayWithinItsRange) {
    const struct {
        const wchar_t* typed;
        int stored;
    } cases[] = {{L"0", 1}, {L"", 1}, {L"99999", 12750}, {L"250", 250}, {L"abc", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "typed \"" << std::wstring(c.typed) << "\"");
        WriteStore({{0, kTwoWithDelays}});
        Open(0);
        // Row 3 is the delay of 20 ms. On a delay row Modify opens an edit over the row instead of
        // starting the recorder.
        Select(3);
        Click(dlg->m_btnModify);
        CRename* rename = dlg->GetRename();
        ASSERT_TRUE(rename && rename->GetEdit());
        EXPECT_EQ(CString(L"Delay 20"), rename->GetEdit()->GetWindowText());  // the row less " ms"
        // Five digits are enough for the largest delay, 12750. The limit applies to typing only,
        // which is why the longer text "Delay 20" can be set as the initial content.
        EXPECT_EQ(5u, rename->GetEdit()->GetLimitText());
        // Over the row, right of its icon.
        CRect row;
        dlg->m_listEvent.GetItemRect(3, row);
        dlg->m_listEvent.ClientToScreen(row);
        EXPECT_EQ(row.left + 40, rename->GetWindowRect().left);
        EXPECT_EQ(row.top, rename->GetWindowRect().top);
        rename->GetEdit()->SetWindowText(c.typed);
        // Enter takes the text over and closes the editor. The typed text is the bare number,
        // without the "Delay" that the edit showed at first.
        rename->GetEdit()->PostMessage(WM_KEYDOWN, VK_RETURN, 1);
        rename->GetEdit()->PostMessage(WM_KEYUP, VK_RETURN, 0xC0000001);
        PumpTranslated();
        EXPECT_EQ(nullptr, dlg->GetRename());
        std::vector<Ev> expected = kTwoWithDelays;
        expected[3].value = c.stored;
        EXPECT_EVENTS(expected);
    }
}

TEST_F(MacroEditorTest, ACommandDropsTheDelayEditorWithoutItsText) {
    WriteStore({{0, kTwoWithDelays}});
    Open(0);
    Select(1);
    Click(dlg->m_btnModify);
    ASSERT_TRUE(dlg->GetRename());
    dlg->GetRename()->GetEdit()->SetWindowText(L"777");
    // Any other command would do; the point is that 777 is discarded and the delay keeps its 10
    // ms.
    Click(dlg->m_btnRepeat[2]);
    // Messages the click may have posted are handled before the check that the editor is gone.
    PumpTranslated();
    EXPECT_EQ(nullptr, dlg->GetRename());
    EXPECT_EVENTS(kTwoWithDelays);
}

// ---- Modes ----

TEST_F(MacroEditorTest, FixedDelayEditShowsOnlyInFixedModeAlsoAfterARefill) {
    WriteStore({{0, kTwoWithDelays}});
    Open(0);
    EXPECT_TRUE(dlg->m_btnDelay[0].IsChecked());
    EXPECT_FALSE(dlg->m_editDelay.IsWindowVisible());
    Click(dlg->m_btnDelay[1]);
    EXPECT_TRUE(dlg->m_editDelay.IsWindowVisible());
    EXPECT_FALSE(dlg->m_btnDelay[0].IsChecked());
    // A refill rebuilds the list, and it must not put the controls of the delay mode back to their
    // initial state. It is tried with the edit shown and, below, with it hidden.
    dlg->FillEventList();
    EXPECT_TRUE(dlg->m_editDelay.IsWindowVisible());
    Click(dlg->m_btnDelay[2]);
    dlg->FillEventList();
    EXPECT_FALSE(dlg->m_editDelay.IsWindowVisible());
    EXPECT_EQ(2, dlg->GetDelayMode());
}

TEST_F(MacroEditorTest, ARefillKeepsWhatTheUserTyped) {
    // The last two arguments are the stored repeat type and count, which the editor must show on
    // opening.
    WriteStore({{0, kTwoWithDelays}}, 1, 3);
    Open(0);
    EXPECT_TRUE(dlg->m_btnRepeat[1].IsChecked());
    EXPECT_EQ(CString(L"3"), dlg->m_editRepeat.GetWindowText());
    dlg->m_editName.SetWindowText(L"Renamed");
    dlg->m_editRepeat.SetWindowText(L"9");
    dlg->FillEventList();
    EXPECT_EQ(CString(L"Renamed"), dlg->m_editName.GetWindowText());
    EXPECT_EQ(CString(L"9"), dlg->m_editRepeat.GetWindowText());
}

// ---- Saving ----

TEST_F(MacroEditorTest, ANewEntryIsAppendedToTheListHeader) {
    WriteStore({{0, kThreePlain}, {1, kThreePlain}});
    // The dialog takes the number and the default name of a new entry from here, so both are set
    // before Open.
    entries.freeNumber = 2;
    entries.defaultName = L"Macro 3";
    Open(-1);
    EXPECT_EQ(2, dlg->GetEntryNumber());
    EXPECT_EQ(CString(L"Macro 3"), dlg->m_editName.GetWindowText());
    Click(dlg->m_btnRecord);
    Hook(VkB, kDown);
    g_testNow += 120;
    Hook(VkB, kUp);
    Click(dlg->m_btnRepeat[3]);
    Click(dlg->m_btnOK);
    ASSERT_TRUE(dlg->IsSaved());
    CIniFile store(StorePath());
    // The header gains one position: Total goes from 2 to 3, and key "2" holds the new entry's
    // number, also 2.
    EXPECT_EQ(3, store.GetInt(L"Setting", L"Total", -1));
    EXPECT_EQ(2, store.GetInt(L"Setting", L"2", -1));
    EXPECT_EQ(L"Macro 3", store.GetString(L"MacroProfile2", L"Name", L""));
    EXPECT_EQ(3, store.GetInt(L"MacroProfile2", L"ReaptType", -1));
    // A count is stored only for the type that uses one; with type 3 it is 0.
    EXPECT_EQ(0, store.GetInt(L"MacroProfile2", L"ReaptTimes", -1));
    MacroData saved{};
    ASSERT_TRUE(store.GetStruct(L"MacroProfile2", L"Macro", &saved, sizeof saved));
    const MacroData expected = MacroOf({{B, 1}, {kDelay, 120}, {B, 0}});
    EXPECT_EQ(0, memcmp(&expected, &saved, sizeof saved));
    EXPECT_EQ(L"Entry 1", store.GetString(L"MacroProfile1", L"Name", L""));  // the others stay
}

TEST_F(MacroEditorTest, EditingAnEntryLeavesTheListHeader) {
    // The numbers 4 and 7 differ from the positions 0 and 1, so a mix-up of the two shows: Open(1)
    // must edit section MacroProfile7, not MacroProfile1.
    WriteStore({{4, kThreePlain}, {7, kTwoWithDelays}});
    Open(1);
    EXPECT_EQ(7, dlg->GetEntryNumber());
    EXPECT_EVENTS(kTwoWithDelays);
    dlg->m_editName.SetWindowText(L"Seven");
    Click(dlg->m_btnOK);
    CIniFile store(StorePath());
    EXPECT_EQ(2, store.GetInt(L"Setting", L"Total", -1));
    EXPECT_EQ(4, store.GetInt(L"Setting", L"0", -1));
    EXPECT_EQ(7, store.GetInt(L"Setting", L"1", -1));
    // No third position may appear; -1 here is the default returned for a missing key.
    EXPECT_EQ(-1, store.GetInt(L"Setting", L"2", -1));
    EXPECT_EQ(L"Seven", store.GetString(L"MacroProfile7", L"Name", L""));
    EXPECT_EQ(L"Entry 4", store.GetString(L"MacroProfile4", L"Name", L""));
}

// A store without position keys lists each entry under its position; the
// editor edits the same section the list shows.
TEST_F(MacroEditorTest, AMissingPositionKeyMeansThePosition) {
    {
        // The inner block ends the life of the snapshot before the editor opens the same store.
        // Its values are on disk only after Commit.
        CIniSnapshot ini{StorePath()};
        ini.WriteInt(L"Setting", L"Total", 2);
        // Only position 0 gets its key. Position 1 is counted in Total but has none, so its number
        // has to be taken as 1, where the macro is written below.
        ini.WriteInt(L"Setting", L"0", 0);
        const MacroData m = MacroOf(kTwoWithDelays);
        ini.WriteStruct(L"MacroProfile1", L"Macro", &m, sizeof m);
        ASSERT_TRUE(ini.Commit());
    }
    // Confirms the situation under test: with the key present, Open(1) would succeed without the
    // fallback.
    ASSERT_EQ(-1, CIniFile(StorePath()).GetInt(L"Setting", L"1", -1));
    Open(1);
    EXPECT_EQ(1, dlg->GetEntryNumber());
    EXPECT_EVENTS(kTwoWithDelays);
}

TEST_F(MacroEditorTest, AHundredAndFirstEntryIsRefusedWithWarning13) {
    // Numbers 0 to 99 fill the list to its limit of 100 entries.
    std::vector<std::pair<int, std::vector<Ev>>> full;
    for (int i = 0; i < 100; ++i) full.push_back({i, {{A, 1}, {A, 0}}});
    WriteStore(full);
    const std::string before = StoreText();
    const struct {
        const char* what;
        int freeNumber;
    } cases[] = {{"no free section", -1}, {"the header is full", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before Open, because the editor asks for the number of a new entry when it is
        // opened.
        entries.freeNumber = c.freeNumber;
        Open(-1);
        Click(dlg->m_btnRecord);
        Hook(VkA, kDown);
        Hook(VkA, kUp);
        Click(dlg->m_btnRecord);
        Click(dlg->m_btnOK);
        EXPECT_EQ(std::vector<int>{13}, dlg->warnings);
        EXPECT_FALSE(dlg->IsSaved());
        EXPECT_TRUE(before == StoreText()) << "the store changed";
    }
}

// ---- Run modally, as the main window runs it ----

struct ModalCase {
    const char* what;
    // Called from the timer while DoModal is running, with the dialog object and its window.
    std::function<void(CTestMacroSet&, HWND)> act;
    INT_PTR result;
    bool saved;
};

TEST_F(MacroEditorTest, ModalRunEndsByOKCancelCloseAndTheServiceExit) {
    WriteStore({{0, kTwoWithDelays}});
    // Taken once, before the first case, and the store is not written again between cases. The
    // later comparisons therefore also need the OK case, which edits nothing, to write back the
    // same text.
    const std::string before = StoreText();
    const ModalCase cases[] = {
        {"OK saves", [&](CTestMacroSet& d, HWND) { Click(d.m_btnOK); }, IDOK, true},
        {"Cancel", [&](CTestMacroSet& d, HWND) { Click(d.m_btnCancel); }, IDCANCEL, false},
        {"WM_CLOSE from the main window", [](CTestMacroSet&, HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }, IDCANCEL,
         false},
        {"the service's exit", [](CTestMacroSet&, HWND w) { PostMessageW(w, WM_COMMAND, 0xFFFFFFFF, 0); }, IDCANCEL,
         false},
        {"Enter and Esc close nothing, then Cancel",
         [&](CTestMacroSet& d, HWND w) {
             for (UINT vk : {VK_RETURN, VK_ESCAPE}) {
                 PostMessageW(w, WM_KEYDOWN, vk, 1);
                 PostMessageW(w, WM_KEYUP, vk, 0xC0000001);
             }
             // Delivers the posted keys now, inside the timer callback, so that the next line sees
             // their effect. The dialog must survive both; Cancel then ends the run.
             PumpTranslated();
             EXPECT_TRUE(IsWindowVisible(w));
             Click(d.m_btnCancel);
         },
         IDCANCEL, false},
    };
    for (const ModalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        dlg = std::make_unique<CTestMacroSet>(nullptr, &entries);
        dlg->SetMacroIndex(0);
        // The timer callback is a plain function pointer, so its lambda can capture nothing and
        // gets its data through these statics. They keep their values between cases, and so each
        // case sets all four again before the timer starts.
        static const ModalCase* s_case;
        static CTestMacroSet* s_dlg;
        static bool s_acted;
        static DWORD s_start;
        s_case = &c;
        s_dlg = dlg.get();
        s_acted = false;
        s_start = GetTickCount();
        // DoModal does not return until the dialog ends, so the action has to come from within its
        // message loop. A timer without a window is dispatched by that loop, and its first ticks
        // may come before the dialog is visible.
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
            HWND w = FindWindowW(nullptr, L"Nebrix_Macro");
            if (!s_acted && w && IsWindowVisible(w)) {
                // Set before the action runs: an action may pump messages itself, and a timer tick
                // handled there would otherwise start it a second time.
                s_acted = true;
                s_case->act(*s_dlg, w);
            } else if (GetTickCount() - s_start > 5000) {
                // Reached if the dialog never appeared or did not close after the action. The
                // result -2 matches no case, so the test fails instead of hanging. The unsigned
                // difference of the tick counts stays right when the counter wraps.
                s_dlg->EndDialog(-2);
            }
        });
        const INT_PTR result = dlg->DoModal();
        // Stops the timer before the next case replaces the dialog that s_dlg points to.
        KillTimer(nullptr, timer);
        EXPECT_TRUE(s_acted);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.saved, !!dlg->IsSaved());
        if (!c.saved) {
            EXPECT_TRUE(before == StoreText()) << "the store changed";
        }
    }
}

}  // namespace
