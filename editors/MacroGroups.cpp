#include "MacroGroups.h"

#include <utility>

namespace macrogroup {

namespace {

bool IsDelay(const MacroEvent& e) { return e.Code == kEventDelay; }

// A group ends without its trailing delay only as the last one.
bool LacksTrailingDelay(const MacroData& m, int count, const Group& g) {
    return g.delays && (g.start + 3 >= count || !IsDelay(m.Event[g.start + 3]));
}

bool AppendDelay(MacroData& m, int& count, uint16_t ms) {
    if (count >= kMacroEvents) return false;
    m.Event[count] = MacroEvent{kEventDelay, 0, ms};
    ++count;
    return true;
}

void SwapEvents(MacroData& m, int a, int b, int n) {
    for (int k = 0; k < n; ++k) std::swap(m.Event[a + k], m.Event[b + k]);
}

}  // namespace

int CountEvents(const MacroData& m) {
    // The bound comes first: a completely filled array has no end event to stop at.
    int n = 0;
    while (n < kMacroEvents && m.Event[n].Code != kEventEnd) ++n;
    return n;
}

bool FindGroup(const MacroData& m, int count, int row, Group* g) {
    if (row < 0 || row >= count || count > kMacroEvents) return false;
    const MacroEvent& e = m.Event[row];
    Group found;
    if (IsDelay(e)) {
        if (row < 1 || IsDelay(m.Event[row - 1])) return false;
        const uint16_t before = m.Event[row - 1].Value;
        if (before == 1) found.start = row - 1;
        else if (before == 0) found.start = row - 3;
        else return false;
        found.delays = true;
    } else if (e.Value == 1) {
        found.start = row;
        found.delays = row + 1 < count && IsDelay(m.Event[row + 1]);
    } else {
        found.delays = row >= 1 && IsDelay(m.Event[row - 1]);
        found.start = found.delays ? row - 2 : row - 1;
    }
    found.size = found.delays ? 4 : 2;
    found.release = found.start + (found.delays ? 2 : 1);
    if (found.start < 0 || found.release >= count) return false;
    if (g) *g = found;
    return true;
}

int DeleteGroup(MacroData& m, int& count, int row) {
    Group g;
    if (!FindGroup(m, count, row, &g)) return 0;
    const int removed = g.start + g.size <= count ? g.size : count - g.start;
    for (int i = g.start; i + removed < kMacroEvents; ++i) m.Event[i] = m.Event[i + removed];
    for (int i = kMacroEvents - removed; i < kMacroEvents; ++i) m.Event[i] = MacroEvent{};
    count -= removed;
    return removed;
}

int MoveGroupUp(MacroData& m, int& count, int row) {
    Group g;
    if (!FindGroup(m, count, row, &g) || g.start < g.size) return -1;
    if (LacksTrailingDelay(m, count, g)) {
        // Only a last group can lack it; elsewhere the shape is not one we move.
        if (g.start + 3 != count || !AppendDelay(m, count, kMovedDelay)) return -1;
    }
    if (g.start + g.size > count) return -1;
    SwapEvents(m, g.start, g.start - g.size, g.size);
    return g.start - g.size;
}

int MoveGroupDown(MacroData& m, int& count, int row) {
    Group g;
    if (!FindGroup(m, count, row, &g)) return -1;
    Group next;
    if (!FindGroup(m, count, g.start + g.size, &next) || next.start != g.start + g.size) return -1;
    if (LacksTrailingDelay(m, count, next)) {
        if (next.start + 3 != count || !AppendDelay(m, count, kMovedDelay)) return -1;
    }
    if (next.start + g.size > count) return -1;
    SwapEvents(m, g.start, next.start, g.size);
    return next.start;
}

bool ReplaceGroupCode(MacroData& m, int count, int row, uint8_t code) {
    Group g;
    if (!FindGroup(m, count, row, &g)) return false;
    m.Event[g.start] = MacroEvent{code, 0, 1};
    m.Event[g.release] = MacroEvent{code, 0, 0};
    return true;
}

}  // namespace macrogroup
