// The macro editor's operations on the actions of a macro. A press and its
// release are found by their code, so presses may interleave (a key held
// across a click, a chord); each event owns the delay right after it.
// Rows of the event list are events, one to one, so a row number is an
// event index. No windows.h here.
#pragma once
#include <cstdint>

#include "settings/Records.h"

namespace macrogroup {

constexpr uint16_t kMovedDelay = 50;  // the trailing delay a moved last action gets

// A press and the next release of its code after it.
struct Pair {
    int press = 0;
    int release = 0;
};

// The events in use: those before the first code 0.
int CountEvents(const MacroData& m);

// The pair of row `row`: its own for a press or release, the one of the
// event before it for a delay. False when the pair is not there whole.
bool FindPair(const MacroData& m, int count, int row, Pair* p);

// Every release has its press before it and every press its release after
// it, before the code is pressed again.
bool IsMatched(const MacroData& m, int count);

// Removes the row's pair with the delays the two own; the events after move
// up and the freed ones become zero. The number removed, 0 when there was
// no pair.
int DeleteGroup(MacroData& m, int& count, int row);

// Moves the action the row belongs to (the run of events from a moment
// nothing is held to the next, with its trailing delay) before the action
// before it (Up) or after the one after it (Down). A last action without
// its trailing delay first gets one when the other has one, so the action
// that ends up last keeps the one there was. The moved action's new first
// row, -1 when nothing moved (no whole action, no neighbour, or no room
// for the delay).
int MoveGroupUp(MacroData& m, int& count, int row);
int MoveGroupDown(MacroData& m, int& count, int row);

// The row's press and release take `code`; false when there is no pair or
// the code would then be pressed while it is down.
bool ReplaceGroupCode(MacroData& m, int count, int row, uint8_t code);

}  // namespace macrogroup
