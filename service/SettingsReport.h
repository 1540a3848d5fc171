// Feature reports 3 (settings) and 6 (reset), built from a profile.
// Bytes only: no Win32 here.
#pragma once

#include "settings/Records.h"

#include <array>
#include <cstdint>

constexpr int kSettingsReportLength = 40;
constexpr int kResetReportLength = 8;
constexpr uint8_t kSettingsReportId = 0x03;
constexpr uint8_t kResetReportId = 0x06;

using SettingsReport = std::array<uint8_t, kSettingsReportLength>;
using ResetReport = std::array<uint8_t, kResetReportLength>;

// Byte 3: lighting type in the high nibble, its option in the low one.
uint8_t LightingModeByte(const ProfileInfo& p);
SettingsReport BuildSettingsReport(const ProfileInfo& p);
ResetReport BuildResetReport();
