// Operations on pairs and actions of macros that no recording makes (loaded
// or imported files): rows that belong to no press or release, lone presses
// and releases, and a full macro whose last action would need a trailing
// delay. Nothing may be read or written outside the events.
#include <gtest/gtest.h>

#include <cstring>

#include "MacroEdits.h"

namespace {

struct Ev {
    uint8_t code;
    uint16_t value;
};

MacroData Macro(std::initializer_list<Ev> events) {
    MacroData m{};
    int i = 0;
    for (const Ev& e : events) m.Event[i++] = MacroEvent{e.code, 0, e.value};
    return m;
}

constexpr uint8_t D = kEventDelay, A = 0x14, B = 0x2F;

TEST(MacroEdits, RowsOutsideAnyPairOrActionChangeNothing) {
    enum Op { kDelete, kUp, kDown, kReplace };
    const struct {
        const char* what;
        MacroData m;
        int row;
        Op op;
    } cases[] = {
        {"a delay first", Macro({{D, 5}, {A, 1}, {A, 0}}), 0, kDelete},
        {"a release first", Macro({{A, 0}, {A, 1}}), 0, kUp},
        {"two delays in a row", Macro({{A, 1}, {D, 5}, {D, 5}, {A, 0}}), 2, kDelete},
        {"a release first: no whole action to move", Macro({{A, 0}, {A, 1}, {B, 1}, {B, 0}}), 2, kUp},
        {"a lone press split from its pair by the new code", Macro({{B, 1}, {A, 1}, {B, 0}}), 1, kReplace},
        {"a row past the events", Macro({{A, 1}, {A, 0}}), 5, kDown},
        {"a negative row", Macro({{A, 1}, {A, 0}}), -1, kDelete},
        {"a full macro: the last action has no room for its delay",
         [] {
             MacroData m{};
             for (int i = 0; i < kMacroEvents; ++i) m.Event[i] = MacroEvent{i % 2 ? D : A, 0, uint16_t(i % 4 == 0)};
             // ... P D R D P D R D: make the end P D R by turning the last delay into a press.
             m.Event[kMacroEvents - 4] = MacroEvent{D, 0, 7};
             m.Event[kMacroEvents - 3] = MacroEvent{A, 0, 1};
             m.Event[kMacroEvents - 2] = MacroEvent{D, 0, 7};
             m.Event[kMacroEvents - 1] = MacroEvent{A, 0, 0};
             return m;
         }(),
         kMacroEvents - 3, kUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MacroData m = c.m;
        int count = macroedit::CountEvents(m);
        const int before = count;
        switch (c.op) {
        case kDelete: EXPECT_EQ(0, macroedit::DeletePair(m, count, c.row)); break;
        case kUp: EXPECT_EQ(-1, macroedit::MoveActionUp(m, count, c.row)); break;
        case kDown: EXPECT_EQ(-1, macroedit::MoveActionDown(m, count, c.row)); break;
        case kReplace: EXPECT_FALSE(macroedit::ReplacePairCode(m, count, c.row, B)); break;
        }
        EXPECT_EQ(before, count);
        EXPECT_EQ(0, std::memcmp(&m, &c.m, sizeof m));
    }
}

// A lone press or release goes with its own delay, or takes a new code;
// also the last event of a full macro.
TEST(MacroEdits, LoneRowsAreDeletedOrTakeACode) {
    const MacroData fullEndingAlone = [] {
        MacroData m{};
        for (int i = 0; i + 1 < kMacroEvents; ++i) m.Event[i] = MacroEvent{A, 0, uint16_t(i % 2 == 0)};
        m.Event[kMacroEvents - 1] = MacroEvent{B, 0, 1};
        return m;
    }();
    const MacroData fullMended = [&] {
        MacroData m = fullEndingAlone;
        m.Event[kMacroEvents - 1] = MacroEvent{};
        return m;
    }();
    const struct {
        const char* what;
        MacroData m;
        int row;
        uint8_t code;  // 0: delete
        MacroData after;
    } cases[] = {
        {"delete a press without its release", Macro({{A, 1}, {D, 5}, {B, 1}, {B, 0}}), 0, 0, Macro({{B, 1}, {B, 0}})},
        {"delete on the lone press's own delay", Macro({{A, 1}, {D, 5}}), 1, 0, Macro({})},
        {"delete a release without its press", Macro({{B, 1}, {B, 0}, {D, 5}, {A, 0}, {D, 6}}), 3, 0,
         Macro({{B, 1}, {B, 0}, {D, 5}})},
        {"delete the lone last event of a full macro", fullEndingAlone, kMacroEvents - 1, 0, fullMended},
        {"a lone press takes a code", Macro({{A, 1}, {D, 5}}), 0, B, Macro({{B, 1}, {D, 5}})},
        {"a lone release takes the code that completes a pair", Macro({{A, 1}, {D, 5}, {B, 0}}), 2, A,
         Macro({{A, 1}, {D, 5}, {A, 0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MacroData m = c.m;
        int count = macroedit::CountEvents(m);
        if (c.code) {
            EXPECT_TRUE(macroedit::ReplacePairCode(m, count, c.row, c.code));
        } else {
            const int removed = count - macroedit::CountEvents(c.after);
            EXPECT_EQ(removed, macroedit::DeletePair(m, count, c.row));
        }
        EXPECT_EQ(macroedit::CountEvents(c.after), count);
        EXPECT_EQ(0, std::memcmp(&m, &c.after, sizeof m));
    }
}

}  // namespace
