#include "MacroEdits.h"

#include <algorithm>
#include <iterator>

namespace macroedit {

namespace {

bool IsDelay(const MacroEvent& e) { return e.Code == kEventDelay; }
// A press or a release; cursor moves belong to recoil patterns only.
bool IsAction(const MacroEvent& e) { return e.Code != kEventEnd && e.Code != kEventDelay && e.Code != kEventMove; }
bool IsPress(const MacroEvent& e) { return (e.Value & 1) != 0; }

bool Owns(const MacroData& m, int count, int i) { return i + 1 < count && IsDelay(m.Event[i + 1]); }

// The events from a moment nothing is held to the next, with the delay
// after them: [start, end).
struct Span {
    int start = -1;
    int end = -1;
};

bool EndsWithDelay(const MacroData& m, const Span& s) { return IsDelay(m.Event[s.end - 1]); }

// The action that starts at `start`; false when the events there do not
// make a whole one.
bool SpanAt(const MacroData& m, int count, int start, Span* s) {
    if (start < 0 || start >= count || !IsAction(m.Event[start]) || !IsPress(m.Event[start])) return false;
    bool held[256] = {};
    int down = 0;
    for (int k = start; k < count; ++k) {
        const MacroEvent& e = m.Event[k];
        if (IsDelay(e)) continue;
        if (!IsAction(e) || held[e.Code] == IsPress(e)) return false;
        held[e.Code] = IsPress(e);
        down += IsPress(e) ? 1 : -1;
        if (down == 0) {
            *s = Span{start, Owns(m, count, k) ? k + 2 : k + 1};
            return true;
        }
    }
    return false;
}

// The action holding `row` and the one before it (start -1 when none).
bool SpanOf(const MacroData& m, int count, int row, Span* s, Span* before) {
    if (row < 0 || row >= count) return false;
    Span prev;
    for (int start = 0; start < count;) {
        Span cur;
        if (!SpanAt(m, count, start, &cur)) return false;
        if (row < cur.end) {
            *s = cur;
            *before = prev;
            return true;
        }
        prev = cur;
        start = cur.end;
    }
    return false;
}

// The last action gets the trailing delay the action it changes places with has.
bool GiveTrailingDelay(MacroData& m, int& count, Span& last, const Span& other) {
    if (last.end != count || EndsWithDelay(m, last) || !EndsWithDelay(m, other)) return true;
    if (count >= kMacroEvents) return false;
    m.Event[count++] = MacroEvent{kEventDelay, 0, kMovedDelay};
    ++last.end;
    return true;
}

}  // namespace

int CountEvents(const MacroData& m) {
    int n = 0;
    while (n < kMacroEvents && m.Event[n].Code != kEventEnd) ++n;
    return n;
}

bool FindPair(const MacroData& m, int count, int row, Pair* p) {
    if (row < 0 || row >= count || count > kMacroEvents) return false;
    const int at = IsDelay(m.Event[row]) ? row - 1 : row;
    if (at < 0 || !IsAction(m.Event[at])) return false;
    const uint8_t code = m.Event[at].Code;
    const bool press = IsPress(m.Event[at]);
    Pair found = press ? Pair{at, -1} : Pair{-1, at};
    // The nearest event of the same code on the side of the other half; one
    // of the same kind there leaves the row alone.
    for (int k = press ? at + 1 : at - 1; k >= 0 && k < count; k += press ? 1 : -1) {
        if (m.Event[k].Code != code) continue;
        if (IsPress(m.Event[k]) != press) (press ? found.release : found.press) = k;
        break;
    }
    if (p) *p = found;
    return true;
}

bool IsMatched(const MacroData& m, int count) {
    bool held[256] = {};
    for (int i = 0; i < count && i < kMacroEvents; ++i) {
        const MacroEvent& e = m.Event[i];
        if (!IsAction(e)) continue;
        if (held[e.Code] == IsPress(e)) return false;
        held[e.Code] = IsPress(e);
    }
    return std::none_of(std::begin(held), std::end(held), [](bool h) { return h; });
}

int DeletePair(MacroData& m, int& count, int row) {
    Pair p;
    if (!FindPair(m, count, row, &p)) return 0;
    bool gone[kMacroEvents] = {};
    for (int i : {p.press, p.release}) {
        if (i < 0) continue;
        gone[i] = true;
        if (Owns(m, count, i)) gone[i + 1] = true;
    }
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (!gone[i]) m.Event[kept++] = m.Event[i];
    const int removed = count - kept;
    std::fill(m.Event + kept, m.Event + kMacroEvents, MacroEvent{});
    count = kept;
    return removed;
}

int MoveActionUp(MacroData& m, int& count, int row) {
    Span cur, prev;
    if (!SpanOf(m, count, row, &cur, &prev) || prev.start < 0) return -1;
    if (!GiveTrailingDelay(m, count, cur, prev)) return -1;
    std::rotate(m.Event + prev.start, m.Event + cur.start, m.Event + cur.end);
    return prev.start;
}

int MoveActionDown(MacroData& m, int& count, int row) {
    Span cur, prev, next;
    if (!SpanOf(m, count, row, &cur, &prev) || !SpanAt(m, count, cur.end, &next)) return -1;
    if (!GiveTrailingDelay(m, count, next, cur)) return -1;
    std::rotate(m.Event + cur.start, m.Event + next.start, m.Event + next.end);
    return cur.start + (next.end - next.start);
}

namespace {

// Whether each row is a press or release that has its partner.
void PairedRows(const MacroData& m, int count, bool* paired) {
    for (int i = 0; i < count; ++i) {
        Pair p;
        paired[i] = IsAction(m.Event[i]) && FindPair(m, count, i, &p) && p.Whole();
    }
}

}  // namespace

bool ReplacePairCode(MacroData& m, int count, int row, uint8_t code) {
    Pair p;
    if (!IsAction(MacroEvent{code, 0, 0}) || !FindPair(m, count, row, &p)) return false;
    MacroData changed = m;
    if (p.press >= 0) changed.Event[p.press] = MacroEvent{code, 0, 1};
    if (p.release >= 0) changed.Event[p.release] = MacroEvent{code, 0, 0};
    bool before[kMacroEvents], after[kMacroEvents];
    PairedRows(m, count, before);
    PairedRows(changed, count, after);
    for (int i = 0; i < count; ++i)
        if (before[i] && !after[i]) return false;
    m = changed;
    return true;
}

}  // namespace macroedit
