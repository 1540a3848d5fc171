/*
 * Decodes the mouse's settings report and button report into a profile image, then stores that
 * image and any recoil patterns found. FetchDeviceState drives the reading: settings first, then
 * buttons, where FindButtonRuns locates the records of each button and DecodeButton chooses
 * between macro, recoil and single function. EventWriter bounds the events written to a macro. The
 * loaded profile serves as the reference: a macro that matches its button keeps its entry number.
 * The image must hold the file's brightness beforehand, because the colours are scaled back with
 * it.
 */
#include "service/ReadBack.h"

#include "settings/GamingMouse.h"
#include "settings/IniFile.h"
#include "settings/KeyTables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {


// The type is the high nibble; the low nibble is dropped.
uint8_t TypeOf(const uint8_t* record) { return record[0] & 0xF0; }
// Low byte first: 0x2C, 0x01 is 0x012C, or 300.
uint16_t TimeOf(const uint8_t* record) { return uint16_t(record[8] | (record[9] << 8)); }

// Red goes in the lowest byte, as in a COLORREF: FF, 80, 00 becomes 0x0080FF.
uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// The file's brightness scaled the colour down on the way out; undo it.
uint8_t Unscaled(uint8_t channel, int32_t bright) { return uint8_t(int32_t(channel) * 5 / bright); }

struct CodeRow {
    uint8_t type, p1, p2, code;
};

// Rows of type 0x60 match both parameters; the others match byte 1 only.
constexpr CodeRow kSingleCodes[] = {
    {kRecordPress, 0x01, 0, 0xA0}, {kRecordPress, 0x02, 0, 0xA1}, {kRecordPress, 0x04, 0, 0xA2},
    {kRecordPress, 0x08, 0, 0xA3}, {kRecordPress, 0x10, 0, 0xA4},
    {kRecordDevice, 0x00, 0, 0xC2}, {kRecordDevice, 0x01, 0, 0xC0}, {kRecordDevice, 0x02, 0, 0xC1},
    {kRecordKey, 0x01, 0x06, 0xB0}, {kRecordKey, 0x01, 0x19, 0xB1}, {kRecordKey, 0x01, 0x1B, 0xB2},
    {kRecordKey, 0x01, 0x04, 0xB3}, {kRecordKey, 0x01, 0x09, 0xB4}, {kRecordKey, 0x01, 0x11, 0xB5},
    {kRecordKey, 0x01, 0x13, 0xB6}, {kRecordKey, 0x01, 0x16, 0xB7}, {kRecordKey, 0x01, 0x1D, 0xB8},
    {kRecordKey, 0x04, 0x2B, 0xC3}, {kRecordKey, 0x04, 0x3D, 0xC4},
    {kRecordKey, 0x08, 0x00, 0xBA}, {kRecordKey, 0x08, 0x08, 0xC5}, {kRecordKey, 0x08, 0x07, 0xC6},
    {kRecordKey, 0x08, 0x0F, 0xC7},
    {kRecordDeviceBits, 0x08, 0, 0xD0}, {kRecordDeviceBits, 0x04, 0, 0xD1}, {kRecordDeviceBits, 0x01, 0, 0xD2},
    {kRecordDeviceBits, 0x02, 0, 0xD3}, {kRecordDeviceBits, 0x40, 0, 0xD4}, {kRecordDeviceBits, 0x80, 0, 0xD5},
    {kRecordDeviceBits, 0x10, 0, 0xD6},
};

// Appends events to one button's macro, never past its 92 places.
class EventWriter {
public:
    // Clearing first leaves zeros behind the last event, which CompareButtonMacro relies on when
    // it compares all places.
    explicit EventWriter(MacroData& macro) : m_macro(macro) { std::memset(&macro, 0, sizeof macro); }

    bool Full() const { return m_count >= kMacroEvents; }
    int Count() const { return m_count; }

    // Once the macro is full, further events are dropped silently.
    void Put(uint8_t code, uint16_t value) {
        if (!Full())
            m_macro.Event[m_count++] = MacroEvent{code, 0, value};
    }
    void PutDelay(uint16_t ms) {
        if (ms != 0)
            Put(kEventDelay, ms);
    }
    // A release names what the last event pressed (past a delay).
    void PutRelease() {
        // After "key 1, delay 50" the search steps over the delay and writes "key 0". With no
        // event before it, nothing is written.
        int i = m_count - 1;
        if (i >= 0 && m_macro.Event[i].Code == kEventDelay)
            --i;
        if (i >= 0)
            Put(m_macro.Event[i].Code, 0);
    }
    // Usage 0 stands for a release, as the record then names no key.
    void PutKey(uint8_t usage) {
        if (usage != 0)
            Put(uint8_t(HidUsageToKeyIndex(usage)), 1);
        else
            PutRelease();
    }

private:
    MacroData& m_macro;
    int m_count = 0;
};

bool SetRepeatMode(ButtonAssign& target, const uint8_t* records) {
    // The mode byte holds the type plus one in its high nibble and the count in its low one: 0x23
    // gives type 1, 3 times. Zero means the run is no macro, and the target stays untouched.
    uint8_t m = records[7];
    if (m == 0)
        return false;
    target.ReaptType = uint8_t(m / 16 - 1);
    target.ReaptTimes = uint8_t(m % 16);
    return true;
}

int CountMoves(const MacroData& macro, int events) {
    int n = 0;
    for (int i = 0; i < events && i < kMacroEvents; ++i)
        n += macro.Event[i].Code == kEventMove;
    return n;
}

void DecodeRecoil(ButtonAssign& b, const ButtonAssign& loaded, const uint8_t* work, int count,
                  std::vector<BulletEntry>& bullets) {
    b.FuncCode = kFuncBullet;
    // The function code and event count must be set before the comparison, which checks both.
    b.EventCount = uint8_t(DecodeBulletRecords(b, work, count));
    if (CompareButtonMacro(b, loaded)) {
        b.EntryNo = loaded.EntryNo;
        return;
    }
    // The decoder has already added the tag to left-button events: tag 3 makes code 4, which names
    // section 2 below.
    uint8_t first = b.Macro.Event[0].Code;
    if (first <= 1)
        return;  // names no stored pattern: it stays in the button only
    b.EntryNo = loaded.EntryNo;
    bullets.push_back(BulletEntry{first - 2, CountMoves(b.Macro, b.EventCount), b.Macro});
}

void DecodeButton(ButtonAssign& b, const ButtonAssign& loaded, const ButtonReport& report, const ButtonRun& run,
                  std::vector<BulletEntry>& bullets) {
    if (run.offset < 0) {
        // The button was cleared by DecodeButtonReport, so only the code needs setting.
        b.FuncCode = kFuncNone;
        return;
    }
    // Copy only what the report holds: an offset near its end leaves the rest zero.
    uint8_t work[kRunBytes] = {};
    // The offset comes from the device and may lie beyond the payload; the result is then 0 and
    // nothing is copied.
    int available = std::max(0, kPayloadLength - run.offset);
    // The smallest of run length, buffer size and remaining payload keeps both ends of the copy in
    // bounds. The extra 1 in the source address skips the report ID.
    int copied = std::min({run.length, kRunBytes, available});
    std::memcpy(work, report.data() + 1 + run.offset, size_t(copied));
    // A partial record at the end is not counted: 25 bytes give 2 records.
    int count = copied / kRecordLength;

    // The first record's mode byte separates macros from fixed functions. A run with nothing
    // copied reads 0 here, since the buffer starts zeroed.
    if (work[7] != 0) {
        // A recoil run is known by a cursor move in its third record; the count is checked first
        // so that leftover zeros are not judged.
        bool recoil = count >= 3 && TypeOf(work + 2 * kRecordLength) == kRecordMove;
        if (recoil) {
            DecodeRecoil(b, loaded, work, count, bullets);
            return;
        }
        b.FuncCode = kFuncMacro;
        b.EventCount = uint8_t(DecodeMacroRecords(b, work, count));
        // A macro without a match keeps the entry number -1 set by DecodeButtonReport.
        if (CompareButtonMacro(b, loaded))
            b.EntryNo = loaded.EntryNo;
        return;
    }
    // With mode 0 the length decides: four records are a double click, one is looked up in the
    // table, and any other length is no function.
    if (run.length == 4 * kRecordLength)
        b.FuncCode = kFuncDoubleClick;
    else if (run.length == kRecordLength)
        b.FuncCode = SingleRecordFuncCode(work);
    else
        b.FuncCode = kFuncNone;
}

}  // namespace

void DecodeSettingsReport(ProfileInfo& p, const SettingsReport& r) {
    p.DPI_Cur = r[1];
    p.POLLRATE_VALUE = r[2];
    // One byte carries two values: 0x15 is type 1 with colour ID 5. For other types the low nibble
    // is the cycle flag instead, and the colour ID keeps its value.
    p.light_type = r[3] >> 4;
    if (p.light_type == 1)
        p.light_bright_colorID = r[3] & 0x0F;
    else
        p.Cycle_enable = r[3] & 0x0F;
    // The device counts speed the other way round: 1 becomes 4.
    p.light_speed = 5 - r[4];

    // The type nibble goes up to 15 but there are seven colours: a type the
    // list does not cover keeps its colours and is corrected by the next load.
    int k = std::max(p.light_type - 1, 0);
    uint32_t* colour = k < kColours ? &p.light_Color[k] : nullptr;
    uint32_t c = Rgb(r[5], r[6], r[7]);
    // Black means the light is off, so brightness goes to 0 too.
    if (c == 0) {
        if (colour)
            *colour = 0;
        p.Enable_light = 0;
        p.light_bright = 0;
    } else if (p.light_bright > 0) {
        // At brightness 2 a channel of 102 becomes 102 * 5 / 2 = 255. The branch condition keeps
        // the divisor above zero.
        if (colour)
            *colour = Rgb(Unscaled(r[5], p.light_bright), Unscaled(r[6], p.light_bright),
                          Unscaled(r[7], p.light_bright));
    } else {
        // With a stored brightness of 0 there is nothing to divide by, so the colour is taken
        // unscaled at brightness 5.
        p.light_bright = 5;
        if (colour)
            *colour = c;
    }
    // Three bytes per stage from byte 16: the third stage, i = 2, is read from bytes 22 to 24.
    for (int i = 0; i < kDpiStages; ++i)
        p.DPI_Color[i] = Rgb(r[16 + 3 * i], r[17 + 3 * i], r[18 + 3 * i]);
}

uint8_t SingleRecordFuncCode(const uint8_t* record) {
    uint8_t type = TypeOf(record);
    // Must come before the table, whose rows of this type look at byte 1 only and could claim the
    // record.
    if (type == kRecordDeviceBits && record[2] == 0 && record[3] == 0x02)
        return 0xB9;
    for (const CodeRow& row : kSingleCodes) {
        if (row.type != type || row.p1 != record[1])
            continue;
        // Key rows share byte 1, so the second byte is needed too: 01 06 gives 0xB0, 01 19 gives
        // 0xB1.
        if (type == kRecordKey && row.p2 != record[2])
            continue;
        return row.code;
    }
    return 0;
}

void FindButtonRuns(const ButtonReport& report, ButtonRun (&runs)[kButtons]) {
    for (int i = 0; i < kButtons; ++i) {
        // Two bytes per button, low byte first, starting after the report ID.
        int entry = report[1 + 2 * i] | (report[2 + 2 * i] << 8);
        // Only the low byte of a too large entry counts: 0xFFFF becomes 0xFF, the mark for no
        // records.
        if (entry > kMaxOffsetEntry)
            entry &= 0xFF;
        runs[i] = ButtonRun{entry == kNoRunMark ? -1 : entry, kRecordLength};
    }
    // A second pass sets lengths from the gap to the next button that has records: offsets 0, 10,
    // 50 give lengths 10 and 40, and the last keeps one record. Equal or falling offsets also keep
    // that default, so no length is zero or negative.
    int previous = -1;
    for (int i = 0; i < kButtons; ++i) {
        if (runs[i].offset < 0)
            continue;
        if (previous >= 0 && runs[i].offset > runs[previous].offset)
            runs[previous].length = runs[i].offset - runs[previous].offset;
        previous = i;
    }
}

int DecodeMacroRecords(ButtonAssign& target, const uint8_t* records, int count) {
    if (count <= 0 || !SetRepeatMode(target, records))
        return 0;
    EventWriter out(target.Macro);
    for (int i = 0; i < count && !out.Full(); ++i) {
        const uint8_t* r = records + i * kRecordLength;
        // Byte 1 is a mouse button going down, or 0 for the release of the last one. Other record
        // types carry a key usage in byte 2.
        if (TypeOf(r) == kRecordPress) {
            if (r[1] != 0)
                out.Put(r[1], 1);
            else
                out.PutRelease();
        } else {
            out.PutKey(r[2]);
        }
        // The delay follows its event, so a key held 20 ms becomes "key 1, delay 20, key 0".
        out.PutDelay(TimeOf(r));
    }
    return out.Count();
}

// Unlike plain macros, recoil runs name the button in their release records, so no search for the
// last press is needed there.
int DecodeBulletRecords(ButtonAssign& target, const uint8_t* records, int count) {
    if (count <= 0 || !SetRepeatMode(target, records))
        return 0;
    EventWriter out(target.Macro);
    uint8_t tag = 0;
    for (int i = 0; i < count && !out.Full(); ++i) {
        const uint8_t* r = records + i * kRecordLength;
        switch (TypeOf(r)) {
        case kRecordPress: out.Put(r[1], 1); break;
        case kRecordRelease: out.Put(r[1], 0); break;
        case kRecordMove:
            // The high byte is the first move byte plus 50, wrapped to 8 bits, and the low byte is
            // the second: FD 35 becomes 0x2F35.
            out.Put(kEventMove, uint16_t(uint8_t(r[1] + 50) << 8 | r[2]));
            // The last nonzero tag wins, and it is applied only after the loop so that events
            // decoded earlier get it too.
            if (r[3] != 0)
                tag = r[3];
            break;
        default: out.PutKey(r[2]); break;
        }
        out.PutDelay(TimeOf(r));
    }
    // The tag tells which stored pattern the left-button events belong to.
    if (tag != 0)
        for (MacroEvent& e : target.Macro.Event)
            if (e.Code == 1)
                e.Code = uint8_t(1 + tag);
    return out.Count();
}

// Places are compared by index, and a place where either side has a delay is skipped, so macros
// that differ only in delay times match.
bool CompareButtonMacro(const ButtonAssign& a, const ButtonAssign& b) {
    if (a.FuncCode != b.FuncCode || a.EventCount != b.EventCount)
        return false;
    for (int i = 0; i < kMacroEvents; ++i) {
        const MacroEvent& x = a.Macro.Event[i];
        const MacroEvent& y = b.Macro.Event[i];
        if (x.Code == kEventDelay || y.Code == kEventDelay)
            continue;
        if (x.Code != y.Code || x.Value != y.Value)
            return false;
    }
    return true;
}

void DecodeButtonReport(ProfileInfo& image, const ProfileInfo& loaded, const ButtonReport& report,
                        std::vector<BulletEntry>& bullets) {
    ButtonRun runs[kButtons];
    FindButtonRuns(report, runs);
    // Clears the old buttons before decoding, so `loaded` must not be the same object as `image`:
    // the comparisons would see zeros.
    std::memset(image.Button, 0, sizeof image.Button);
    for (int i = 0; i < kButtons; ++i) {
        ButtonAssign& b = image.Button[i];
        b.ButtonNo = uint8_t(i + 1);
        b.EntryNo = -1;
        DecodeButton(b, loaded.Button[i], report, runs[i], bullets);
    }
}

bool FetchDeviceState(FeaturePort& device, ProfileInfo& image, const ProfileInfo& loaded,
                      std::vector<BulletEntry>& bullets, PauseFn pause) {
    if (!device.Open(kSettingsReportLength))
        return false;
    SettingsReport settings{};
    // Byte 0 tells the device which feature report is wanted, so it is set before the request.
    settings[0] = kSettingsReportId;
    if (!device.GetFeature(settings.data(), kSettingsReportLength)) {
        device.CloseFeature();
        return false;
    }
    DecodeSettingsReport(image, settings);

    // The port is closed and reopened because each open is made for one report length.
    device.CloseFeature();
    if (!device.Open(kButtonReportLength)) {
        device.CloseFeature();
        return false;
    }
    // Leaves the device time between the two requests.
    pause(kSendSpacingMs);
    ButtonReport buttons{};
    buttons[0] = kButtonReportId;
    if (!device.GetFeature(buttons.data(), kButtonReportLength)) {
        device.CloseFeature();
        return false;
    }
    DecodeButtonReport(image, loaded, buttons, bullets);
    return true;
}

void StoreDeviceState(const ProfileInfo& image, int section, const std::wstring& settingsPath,
                      const std::vector<BulletEntry>& bullets, const std::wstring& bulletPath) {
    CIniFile store(bulletPath);
    for (const BulletEntry& e : bullets) {
        wchar_t name[32];
        // Section 2 becomes "BulletProfile2". If two buttons carry the same section, the later one
        // overwrites the earlier.
        std::swprintf(name, 32, L"BulletProfile%d", e.section);
        store.WriteInt(name, L"BulletNum", e.bulletNum);
        store.WriteStruct(name, L"Macro", &e.macro, sizeof e.macro);
    }
    WriteProfile(image, section, settingsPath, false);
}

int SectionOfPosition(const MouseSetting& s, int position) {
    // An out-of-range position is returned before it can index the slot map.
    if (position < 0 || position >= kMaxProfiles)
        return position;
    int n = s.ProfileSlot[position];
    // With slots 2, 0, 1 position 0 gives section 2; a slot value out of range falls back to the
    // position.
    return n >= 0 && n < kMaxProfiles ? n : position;
}
