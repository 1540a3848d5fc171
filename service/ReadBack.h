// Reading the mouse back: feature reports 3 and 4 decoded into the device
// image. Bytes only: no Win32 here. Everything the decoders read comes from
// the device, so no offset, run or byte value may take them outside the
// report or the records they fill.
#pragma once

#include "service/Apply.h"
#include "service/ButtonReport.h"
#include "service/FeaturePort.h"
#include "service/SettingsReport.h"
#include "settings/Records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kFuncDoubleClick = 0xA5;
constexpr uint8_t kFuncNone = 0xAA;
// Outside the valid groups on purpose: the next load gives the button its default.
constexpr uint8_t kFuncBullet = 0x99;

constexpr int kRunBytes = kMacroEvents * kRecordLength;  // 920: the work buffer
constexpr uint16_t kNoRunMark = 0xFF;
constexpr uint16_t kMaxOffsetEntry = 0x0801;
constexpr uint32_t kReadBackThrottleMs = 1000;

// Report 3 into the image. Fields the report does not carry keep their values;
// light_bright is the file's brightness that the colours were scaled with.
void DecodeSettingsReport(ProfileInfo& image, const SettingsReport& report);

// The function code of a button whose run is one record with mode byte 0;
// 0 when no row of the table matches.
uint8_t SingleRecordFuncCode(const uint8_t* record);

// Where each button's records stand in report 4 (payload offsets) and how
// many bytes belong to it; offset -1 for a button without records.
struct ButtonRun {
    int offset;
    int length;
};
void FindButtonRuns(const ButtonReport& report, ButtonRun (&runs)[kButtons]);

// The events of `count` records (10 bytes each) into target.Macro; sets the
// repeat mode from the first record's mode byte. Returns the events stored.
int DecodeMacroRecords(ButtonAssign& target, const uint8_t* records, int count);
int DecodeBulletRecords(ButtonAssign& target, const uint8_t* records, int count);

// Same macro: same code and count, same events where neither side is a delay.
bool CompareButtonMacro(const ButtonAssign& a, const ButtonAssign& b);

// A recoil pattern found on the mouse, for [BulletProfile<section>] of BulletSetting.
struct BulletEntry {
    int section;
    int bulletNum;  // its cursor moves
    MacroData macro;
};

// Report 4 into the image's seven buttons. `loaded` is the active profile of
// the loaded settings: a macro that matches its button keeps that EntryNo.
void DecodeButtonReport(ProfileInfo& image, const ProfileInfo& loaded, const ButtonReport& report,
                        std::vector<BulletEntry>& bullets);

// Both reports fetched and decoded into the image. False when the mouse could
// not be opened or refused a report; a failure after report 3 leaves its
// decoded part in the image.
bool FetchDeviceState(FeaturePort& device, ProfileInfo& image, const ProfileInfo& loaded,
                      std::vector<BulletEntry>& bullets, PauseFn pause = PauseMs);

// What a successful read-back leaves in the files: the image in its profile
// section and the patterns in BulletSetting.
void StoreDeviceState(const ProfileInfo& image, int section, const std::wstring& settingsPath,
                      const std::vector<BulletEntry>& bullets, const std::wstring& bulletPath);

// The section that holds list position `position`; the position itself when
// the map does not name one in range.
int SectionOfPosition(const MouseSetting& s, int position);

// 1000 ms from the last successful read-back the mouse counts as present
// without asking it. Ticks wrap; the difference is taken unsigned.
class ReadBackThrottle {
public:
    bool Fresh(uint32_t now) const { return m_done && now - m_last < kReadBackThrottleMs; }
    void Succeeded(uint32_t now) {
        m_last = now;
        m_done = true;
    }

private:
    uint32_t m_last = 0;
    // Without it a machine up for less than a second would skip the first read.
    bool m_done = false;
};
