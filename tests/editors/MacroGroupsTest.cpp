// Group operations on macros that no recording makes (loaded or imported
// files): rows that belong to no group, and a full macro whose last group
// would need a trailing delay. Nothing may be read or written outside the
// events, and nothing changes when there is no group.
#include <gtest/gtest.h>

#include <cstring>

#include "MacroGroups.h"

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

constexpr uint8_t D = kEventDelay, A = 0x14;

TEST(MacroGroups, RowsOutsideAnyGroupChangeNothing) {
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
        {"a press without its release", Macro({{A, 1}, {D, 5}}), 0, kReplace},
        {"a delay after a press without release", Macro({{A, 1}, {D, 5}}), 1, kDelete},
        {"a row past the events", Macro({{A, 1}, {A, 0}}), 5, kDown},
        {"a negative row", Macro({{A, 1}, {A, 0}}), -1, kDelete},
        {"a full macro: the last group has no room for its delay",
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
        int count = macrogroup::CountEvents(m);
        const int before = count;
        switch (c.op) {
        case kDelete: EXPECT_EQ(0, macrogroup::DeleteGroup(m, count, c.row)); break;
        case kUp: EXPECT_EQ(-1, macrogroup::MoveGroupUp(m, count, c.row)); break;
        case kDown: EXPECT_EQ(-1, macrogroup::MoveGroupDown(m, count, c.row)); break;
        case kReplace: EXPECT_FALSE(macrogroup::ReplaceGroupCode(m, count, c.row, 0x2F)); break;
        }
        EXPECT_EQ(before, count);
        EXPECT_EQ(0, std::memcmp(&m, &c.m, sizeof m));
    }
}

}  // namespace
