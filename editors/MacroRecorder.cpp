#include "MacroRecorder.h"

#include <cwchar>

#include "KeyName.h"
#include "settings/KeyTables.h"
#include "settings/Records.h"

namespace macrorec {

bool IsButtonDown(uint32_t w) { return w == kLeftDown || w == kRightDown || w == kMiddleDown || w == kXDown; }
bool IsButtonUp(uint32_t w) { return w == kLeftUp || w == kRightUp || w == kMiddleUp || w == kXUp; }

uint8_t NameIndexOfCode(uint8_t code) {
    switch (code) {
    case 1: return 0xF0;
    case 2: return 0xF1;
    case 4: return 0xF2;
    case 8: return 0xF7;
    case 16: return 0xF6;
    default: return code;
    }
}

namespace {

// Mouse code of a button message; 0 for keys.
uint8_t MouseCode(uint32_t w, int32_t l) {
    switch (w) {
    case kLeftDown: case kLeftUp: return 1;
    case kRightDown: case kRightUp: return 2;
    case kMiddleDown: case kMiddleUp: return 4;
    case kXDown: case kXUp: return l == 1 ? 8 : 16;
    default: return 0;
    }
}

// Keys by virtual key, buttons by their code: the X buttons share messages.
uint32_t InputId(uint32_t w, int32_t l) {
    // The bit 0x10000 lies above the virtual keys, so a button cannot share an id with a key;
    // Accepts tests that bit to spot a held button.
    if (const uint8_t mouse = MouseCode(w, l)) return 0x10000u | mouse;
    return w;
}

}  // namespace

bool IsRelease(uint32_t w, int32_t l) { return IsButtonUp(w) || (!IsButtonDown(w) && (l & 0x80) != 0); }

bool HookFilter::Holds(uint32_t id) const {
    for (int i = 0; i < m_count; ++i)
        if (m_held[i] == id) return true;
    return false;
}

void HookFilter::Erase(uint32_t id) {
    for (int i = 0; i < m_count; ++i) {
        if (m_held[i] != id) continue;
        for (int k = i + 1; k < m_count; ++k) m_held[k - 1] = m_held[k];
        --m_count;
        return;
    }
}

bool HookFilter::Accepts(uint32_t w, int32_t l) const {
    const uint32_t id = InputId(w, l);
    if (IsRelease(w, l)) return Holds(id);
    if (Holds(id)) return false;  // a repeat while it is down
    if (IsButtonDown(w)) {
        for (int i = 0; i < m_count; ++i)
            if (m_held[i] & 0x10000u) return false;
        return true;
    }
    return m_count == 0;
}

void HookFilter::Remember(uint32_t w, int32_t l) {
    const uint32_t id = InputId(w, l);
    if (IsRelease(w, l)) Erase(id);
    else if (!Holds(id) && m_count < kMaxHeld) m_held[m_count++] = id;
}

uint8_t ReplaceCode(uint32_t w, int32_t l) {
    if (const uint8_t mouse = MouseCode(w, l)) return mouse;
    return static_cast<uint8_t>(VkToKeyIndex(static_cast<int32_t>(w)));
}

bool DescribeInput(uint32_t w, int32_t l, Input* out) {
    Input in;
    // Mouse messages get flags of their own in place of l, so the test of 0x80 below serves keys
    // and buttons alike. out is written only on success.
    if (const uint8_t mouse = MouseCode(w, l)) {
        in.code = mouse;
        in.flags = IsButtonDown(w) ? kPressFlags : kReleaseFlags;
    } else {
        in.code = static_cast<uint8_t>(VkToKeyIndex(static_cast<int32_t>(w)));
        in.flags = l;
        if (in.code == 0) return false;
    }
    in.nameIndex = NameIndexOfCode(in.code);
    if (*KeyNameText(in.nameIndex) == '\0') return false;
    in.release = (in.flags & 0x80) != 0;
    if (out) *out = in;
    return true;
}

int ClampDelay(int64_t ms) {
    if (ms <= 0) return kMinDelay;
    if (ms >= kMaxDelay) return kMaxDelay;
    return static_cast<int>(ms);
}

int FixedDelayFromText(const wchar_t* text) {
    const double v = text ? std::wcstod(text, nullptr) : 0.0;
    if (!(v > 0)) return kMinDelay;  // also not a number
    // Compared as a double, since casting a value beyond int64_t is undefined: 1e30 gives 12750.
    // 0.5 gets past both tests, truncates to 0, and ClampDelay raises it to 1.
    if (v >= kMaxDelay) return kMaxDelay;
    return ClampDelay(static_cast<int64_t>(v));
}

int RepeatCountFromText(const wchar_t* text) {
    if (!text) return 0;
    while (*text == L' ') ++text;
    int64_t v = 0;
    bool negative = false;
    if (*text == L'-' || *text == L'+') negative = *text++ == L'-';
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        v = v * 10 + (*text - L'0');
        // For 200, v runs 2, then 20 cut to 16, then 160 cut to 16, and the result is 15.
        if (v > 15) v = 16;  // saturates: any longer run of digits is too many
    }
    if (negative) return 0;
    return v > 15 ? 15 : static_cast<int>(v);
}

bool HasRoomFor(int count, int delayMode, int inputs) {
    const bool delays = delayMode == kMeasured || delayMode == kFixed;
    // With delays, count 91 and one more input make 93 events, which is refused; 46 inputs from
    // empty make 92 - 1 = 91, which fit.
    int events = count + inputs * (delays ? 2 : 1);
    if (delays && count == 0 && inputs > 0) --events;  // the first input has no delay before it
    return events <= kMacroEvents;
}

}  // namespace macrorec
