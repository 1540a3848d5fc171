// The main window's in-memory copy of the macro store MacroSetting, and the
// lookups by section number that read the store itself.
#pragma once
#include <windows.h>

#include <array>
#include <vector>

#include "String.h"
#include "settings/Records.h"

constexpr int kMaxEntries = 100;

// Entries by list position; the section numbers tie them to the store's
// [MacroProfile n] sections and to the buttons' EntryNo.
struct EntryList {
    std::vector<CString> names;          // one per position; its size is the count
    int sections[kMaxEntries];           // -1 in a freed slot
    MacroData data[kMaxEntries];
    BYTE reaptType[kMaxEntries];
    BYTE reaptTimes[kMaxEntries];

    EntryList() { Clear(); }
    int Count() const { return static_cast<int>(names.size()); }
    void Clear();
    // The list position of section number `section`; -1 when none has it.
    int PositionOf(int section) const;
};

// One flag per section number 0..99.
using EntryFlags = std::array<bool, kMaxEntries>;

// Puts `events` into a macro button; its EventCount follows them (the events
// before the first end code, at most 92). Returns that count.
int PutMacroEvents(ButtonAssign& b, const MacroData& events);

// A macro button that names no entry (EntryNo -1) plays the events it holds;
// Apply leaves it alone. Unbinding keeps `b` playing what it shows: the
// events of its entry in `list` when the list has the entry, else its own.
void UnbindButton(ButtonAssign& b, const EntryList& list);

// The section number at list position `position` in MacroSetting; -1 when
// missing or for position -1.
int GetMacroNumber(int position);
// Name of [MacroProfile n]; an empty name gives "<0x90 text> n+1", n = -1 the text alone.
CString GetMacroName(int n);
