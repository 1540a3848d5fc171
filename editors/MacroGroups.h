// The macro editor's operations on whole action groups of a macro: press,
// [delay], release, [delay]. Rows of the event list are events, one to one,
// so a row number is an event index. No windows.h here.
#pragma once
#include <cstdint>

#include "settings/Records.h"

namespace macrogroup {

constexpr uint16_t kMovedDelay = 50;  // the trailing delay a moved last group gets

struct Group {
    int start = 0;
    int size = 0;        // 4 with delays, 2 without
    bool delays = false;
    int release = 0;     // index of the release
};

// The events in use: those before the first code 0.
int CountEvents(const MacroData& m);

// The group that row `row` belongs to. False when the row and its
// neighbours do not make one inside the events in use.
bool FindGroup(const MacroData& m, int count, int row, Group* g);

// Removes the row's group (a last group without trailing delay has one
// event fewer); the events after it move up and the freed ones become zero.
// The number of events removed, 0 when there was no group.
int DeleteGroup(MacroData& m, int& count, int row);

// Exchange with the group before (Up) or after (Down). A last group with
// delays first gets a trailing delay, so the group that ends up last keeps
// the one there was. The moved group's new first row, -1 when nothing moved
// (no group, no neighbour, or no room for the delay).
int MoveGroupUp(MacroData& m, int& count, int row);
int MoveGroupDown(MacroData& m, int& count, int row);

// The group's press and release take `code`; false when there is no group.
bool ReplaceGroupCode(MacroData& m, int count, int row, uint8_t code);

}  // namespace macrogroup
