// Feature report 4: the seven buttons' functions as 10-byte action records.
// Bytes only: no Win32 here.
#pragma once

#include "settings/Records.h"

#include <array>
#include <cstdint>

constexpr int kButtonReportLength = 2049;
constexpr uint8_t kButtonReportId = 0x04;
constexpr int kRecordLength = 10;
constexpr int kRecordsStart = 48;      // payload offset of the first record
constexpr int kPayloadLength = kButtonReportLength - 1;
constexpr int kMaxReportRecords = (kPayloadLength - kRecordsStart) / kRecordLength;  // 200
constexpr int kMaxMacroRecords = kMacroEvents;                                       // one per event
constexpr uint16_t kNoRecords = 0xFFFF;

// Record types, the high nibble of byte 0.
constexpr uint8_t kRecordPress = 0x20;       // mouse button down
constexpr uint8_t kRecordDevice = 0x40;      // device function 0..2
constexpr uint8_t kRecordKey = 0x60;         // keyboard: modifier bits, usage
constexpr uint8_t kRecordDeviceBits = 0x80;  // device function by bit value
constexpr uint8_t kRecordRelease = 0xA0;     // mouse button up
constexpr uint8_t kRecordMove = 0xC0;        // cursor move (recoil patterns, read back only)

using ActionRecord = std::array<uint8_t, kRecordLength>;
using MacroRecords = std::array<ActionRecord, kMaxMacroRecords>;
using ButtonReport = std::array<uint8_t, kButtonReportLength>;

// Byte 7 of every record of a macro.
uint8_t MacroModeByte(uint8_t reaptType, uint8_t reaptTimes);

// The macro of `b` as records, the button number left out of byte 0.
// Returns the number written (at most kMaxMacroRecords).
int EncodeMacroRecords(MacroRecords& dest, ButtonAssign b);

// The records of one function code; -1 for codes the mouse gets none for.
int EncodeFunctionRecords(MacroRecords& dest, uint8_t code, const ButtonAssign& b);

ButtonReport BuildButtonReport(const ButtonAssign (&buttons)[kButtons]);

// Payload offset table entry of button i (0..6).
uint16_t ButtonOffset(const ButtonReport& r, int i);
