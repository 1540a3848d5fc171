// The recorder's rules, apart from any window: which hook messages make a
// clean press/release sequence, what code and name each input records as,
// and how a delay is taken. Bytes in, bytes out: no windows.h here.
#pragma once
#include <cstdint>

namespace macrorec {

// The mouse messages the hook library reports in wParam.
constexpr uint32_t kLeftDown = 0x201, kLeftUp = 0x202;
constexpr uint32_t kRightDown = 0x204, kRightUp = 0x205;
constexpr uint32_t kMiddleDown = 0x207, kMiddleUp = 0x208;
constexpr uint32_t kXDown = 0x20B, kXUp = 0x20C;

constexpr int32_t kPressFlags = 1;   // a mouse press as it is remembered
constexpr int32_t kReleaseFlags = 0x81;
constexpr int kMinDelay = 1;
constexpr int kMaxDelay = 12750;

enum DelayMode { kMeasured = 0, kFixed = 1, kNoDelay = 2 };

bool IsButtonDown(uint32_t w);
bool IsButtonUp(uint32_t w);
// A button coming up, or a key with the released flag.
bool IsRelease(uint32_t w, int32_t l);

// What is held down: the keys and buttons whose press this recording
// recorded and whose release has not come. Each recording starts with
// nothing held: a key still down when the last one ended may come up while
// the hook is off, and its release would never arrive to let it go.
class HookFilter {
public:
    // One key at a time and no key while a button is down; a button while a
    // key is down. A release only of what this recording pressed and still
    // holds, in whatever order they come up. Repeats of a held press are refused.
    bool Accepts(uint32_t w, int32_t l) const;
    // A recorded input: its press is held until its release is recorded.
    void Remember(uint32_t w, int32_t l);
    // A new recording: it has seen no press, so nothing is held.
    void StartRecording() { m_count = 0; }
    // Presses of this recording still waiting for their release.
    int PendingReleases() const { return m_count; }

private:
    bool Holds(uint32_t id) const;
    void Erase(uint32_t id);

    static constexpr int kMaxHeld = 2;  // a key and a button
    uint32_t m_held[kMaxHeld] = {};
    int m_count = 0;
};

// One input as it is recorded.
struct Input {
    uint8_t code = 0;       // 1, 2, 4, 8, 16 mouse buttons, else a key number
    uint8_t nameIndex = 0;  // what GetKeyName is asked for the row's text
    bool release = false;
    int32_t flags = 0;      // remembered as the last flags: mouse messages rewritten
};

// Code, name and flags of a hook message. False for a key without a key
// number, or whose key number has no name.
bool DescribeInput(uint32_t w, int32_t l, Input* out);

// The code a replace gives the marked row's pair; 0 for a key without a key number.
uint8_t ReplaceCode(uint32_t w, int32_t l);

// The name a row shows for an event code (mouse codes by their own names).
uint8_t NameIndexOfCode(uint8_t code);

// A delay as it is stored: 1..12750 ms.
int ClampDelay(int64_t ms);

// The fixed delay as typed: read as a number, truncated, clamped. Text that
// is no number gives the smallest delay.
int FixedDelayFromText(const wchar_t* text);

// The repeat count as typed or pasted: leading digits, clamped to 0..15.
int RepeatCountFromText(const wchar_t* text);

// Whether `inputs` more inputs fit: 92 events, or 91 while delays are
// recorded (each input but the first then brings its delay).
bool HasRoomFor(int count, int delayMode, int inputs);

}  // namespace macrorec
