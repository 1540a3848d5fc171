#include "service/ButtonReport.h"

#include "settings/KeyTables.h"

#include <algorithm>
#include <cstring>

namespace {


constexpr uint16_t kHeldTime = 0xFFFF;   // single button: held as long as the button is
constexpr uint16_t kClickTime = 65;      // double click spacing

struct SingleRecord {
    uint8_t code, type, p1, p2, p3;
    uint16_t time;
};

constexpr SingleRecord kSingle[] = {
    {0xA0, kRecordPress, 0x01, 0, 0, kHeldTime},
    {0xA1, kRecordPress, 0x02, 0, 0, kHeldTime},
    {0xA2, kRecordPress, 0x04, 0, 0, kHeldTime},
    {0xA3, kRecordPress, 0x08, 0, 0, kHeldTime},
    {0xA4, kRecordPress, 0x10, 0, 0, kHeldTime},
    {0xB0, kRecordKey, 0x01, 0x06, 0, 0},   // Ctrl+C
    {0xB1, kRecordKey, 0x01, 0x19, 0, 0},   // Ctrl+V
    {0xB2, kRecordKey, 0x01, 0x1B, 0, 0},   // Ctrl+X
    {0xB3, kRecordKey, 0x01, 0x04, 0, 0},   // Ctrl+A
    {0xB4, kRecordKey, 0x01, 0x09, 0, 0},   // Ctrl+F
    {0xB5, kRecordKey, 0x01, 0x11, 0, 0},   // Ctrl+N
    {0xB6, kRecordKey, 0x01, 0x13, 0, 0},   // Ctrl+P
    {0xB7, kRecordKey, 0x01, 0x16, 0, 0},   // Ctrl+S
    {0xB8, kRecordKey, 0x01, 0x1D, 0, 0},   // Ctrl+Z
    {0xB9, kRecordDeviceBits, 0, 0, 0x02, 0},
    {0xBA, kRecordKey, 0x08, 0, 0, 0},      // Windows key
    {0xC0, kRecordDevice, 0x01, 0, 0, 0},
    {0xC1, kRecordDevice, 0x02, 0, 0, 0},
    {0xC2, kRecordDevice, 0x00, 0, 0, 0},
    {0xC3, kRecordKey, 0x04, 0x2B, 0, 0},   // Alt+Tab
    {0xC4, kRecordKey, 0x04, 0x3D, 0, 0},   // Alt+F4
    {0xC5, kRecordKey, 0x08, 0x08, 0, 0},   // Win+E
    {0xC6, kRecordKey, 0x08, 0x07, 0, 0},   // Win+D
    {0xC7, kRecordKey, 0x08, 0x0F, 0, 0},   // Win+L
    {0xD0, kRecordDeviceBits, 0x08, 0, 0, 0},
    {0xD1, kRecordDeviceBits, 0x04, 0, 0, 0},
    {0xD2, kRecordDeviceBits, 0x01, 0, 0, 0},
    {0xD3, kRecordDeviceBits, 0x02, 0, 0, 0},
    {0xD4, kRecordDeviceBits, 0x40, 0, 0, 0},
    {0xD5, kRecordDeviceBits, 0x80, 0, 0, 0},
    {0xD6, kRecordDeviceBits, 0x10, 0, 0, 0},
};

void SetTime(ActionRecord& r, uint16_t ms) {
    r[8] = uint8_t(ms);
    r[9] = uint8_t(ms >> 8);
}

ActionRecord Record(uint8_t type, uint8_t p1, uint8_t p2, uint8_t p3, uint16_t time) {
    ActionRecord r{};
    r[0] = type;
    r[1] = p1;
    r[2] = p2;
    r[3] = p3;
    SetTime(r, time);
    return r;
}

const SingleRecord* FindSingle(uint8_t code) {
    for (const SingleRecord& s : kSingle)
        if (s.code == code)
            return &s;
    return nullptr;
}

int EncodeDoubleClick(MacroRecords& dest) {
    for (int i = 0; i < 4; ++i)
        dest[i] = Record(i % 2 ? kRecordRelease : kRecordPress, 0x01, 0, 0, kClickTime);
    return 4;
}

ActionRecord EventRecord(const MacroEvent& e) {
    bool press = (e.Value & 1) != 0;
    if (IsMouseEventCode(e.Code))
        // A release names its own button: taking the bits of the record before
        // it would leave this button held whenever another event came between.
        return Record(press ? kRecordPress : kRecordRelease, e.Code, 0, 0, 0);
    uint8_t usage = press ? uint8_t(KeyIndexToHidUsage(e.Code)) : 0;
    return Record(kRecordKey, 0, usage, 0, 0);
}

void PutU16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

}  // namespace

uint8_t MacroModeByte(uint8_t reaptType, uint8_t reaptTimes) {
    if (reaptType == 1)
        return uint8_t(0x20 + std::clamp<int>(reaptTimes, 1, 15));
    return uint8_t((reaptType + 1) * 16);
}

int EncodeMacroRecords(MacroRecords& dest, ButtonAssign b) {
    uint8_t mode = MacroModeByte(b.ReaptType, b.ReaptTimes);
    int n = 0;
    for (int i = 0; i < kMacroEvents && b.Macro.Event[i].Code != kEventEnd; ++i) {
        const MacroEvent& e = b.Macro.Event[i];
        if (e.Code == kEventDelay && n > 0) {
            SetTime(dest[n - 1], e.Value);
            continue;
        }
        // A leading delay has no record to wait after: it becomes an empty key record.
        dest[n++] = e.Code == kEventDelay ? Record(kRecordKey, 0, 0, 0, 0) : EventRecord(e);
    }
    for (int i = 0; i < n; ++i)
        dest[i][7] = mode;
    return n;
}

int EncodeFunctionRecords(MacroRecords& dest, uint8_t code, const ButtonAssign& b) {
    if (code == kFuncMacro)
        return EncodeMacroRecords(dest, b);
    if (code == 0xA5)
        return EncodeDoubleClick(dest);
    const SingleRecord* s = FindSingle(code);
    if (!s)
        return -1;
    dest[0] = Record(s->type, s->p1, s->p2, s->p3, s->time);
    return 1;
}

// A button whose records do not all fit gets none (0xFFFF): a cut macro
// could leave a key or button held down on the mouse. Later buttons that
// still fit are written.
ButtonReport BuildButtonReport(const ButtonAssign (&buttons)[kButtons]) {
    ButtonReport r{};
    r[0] = kButtonReportId;
    uint8_t* payload = r.data() + 1;
    int position = kRecordsStart;
    MacroRecords records;
    for (int i = 0; i < kButtons; ++i) {
        // The seventh button is not configurable: it is always the right button.
        uint8_t code = i == kButtons - 1 ? 0xA1 : buttons[i].FuncCode;
        int n = EncodeFunctionRecords(records, code, buttons[i]);
        uint16_t entry = kNoRecords;
        if (n >= 0 && position + n * kRecordLength <= kPayloadLength) {
            entry = uint16_t(position);
            for (int k = 0; k < n; ++k) {
                records[k][0] = uint8_t(records[k][0] | (i + 1));
                std::memcpy(payload + position, records[k].data(), kRecordLength);
                position += kRecordLength;
            }
        }
        PutU16(payload + 2 * i, entry);
    }
    return r;
}

uint16_t ButtonOffset(const ButtonReport& r, int i) {
    return uint16_t(r[1 + 2 * i] | (r[2 + 2 * i] << 8));
}
