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
