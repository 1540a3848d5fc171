// The macro editor's operations on the pairs and actions of a macro. A
// press and its release are found by their code, so presses may interleave
// (a key held across a click, a chord); each event owns the delay right
// after it.
// Rows of the event list are events, one to one, so a row number is an
// event index. No windows.h here.
#pragma once
#include <cstdint>

#include "settings/Records.h"

namespace macroedit {

constexpr uint16_t kMovedDelay = 50;  // the trailing delay a moved last action gets

// A press and the next release of its code after it. A row that has no
// such partner (a file from elsewhere, a recording cut short) is a lone
// row: its pair holds only that row and -1 for the missing half.
struct Pair {
    int press = -1;
    int release = -1;
    bool Whole() const { return press >= 0 && release >= 0; }
};

// The events in use: those before the first code 0.
int CountEvents(const MacroData& m);

// The pair of row `row`: its own for a press or release, the one of the
// event before it for a delay. False when the row belongs to no press or
// release (a delay first or after another delay, a row past the events).
bool FindPair(const MacroData& m, int count, int row, Pair* p);

// Every release has its press before it and every press its release after
// it, before the code is pressed again.
bool IsMatched(const MacroData& m, int count);

// Removes the row's pair, or the lone row, with the delays they own; the
// events after move up, the freed ones become zero and `count` drops. The
// number removed, 0 when the row belongs to no press or release.
int DeletePair(MacroData& m, int& count, int row);

// Moves the action the row belongs to (the run of events from a moment
// nothing is held to the next, with its trailing delay) before the action
// before it (Up) or after the one after it (Down). A last action without
// its trailing delay first gets one when the other has one, so the action
// that ends up last keeps the one there was (`count` then grows by one).
// The moved action's new first row, -1 when nothing moved (no whole
// action, no neighbour, or no room for the delay).
int MoveActionUp(MacroData& m, int& count, int row);
int MoveActionDown(MacroData& m, int& count, int row);

// The row's press and release, or the lone row, take `code`. Refused
// (false, nothing changed) when the row belongs to no press or release, or
// when a row that has its partner would lose it; so a lone row may take
// the code that completes a pair, and no whole pair is ever split.
bool ReplacePairCode(MacroData& m, int count, int row, uint8_t code);

}  // namespace macroedit
