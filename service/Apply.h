// Writing a profile into the mouse, and the reset request. The service
// window calls these on its UI thread; they block for the pauses.
#pragma once

#include "service/FeaturePort.h"
#include "settings/Records.h"

#include <cstdint>

using PauseFn = void (*)(uint32_t ms);
void PauseMs(uint32_t ms);

constexpr int kSettingsSends = 5;
constexpr uint32_t kSendSpacingMs = 300;

// SettingsReport (up to five sends, 300 ms apart), then after 300 ms
// ButtonReport once. True when both were accepted.
bool ApplyProfileToDevice(FeaturePort& device, const ProfileInfo& profile, PauseFn pause = PauseMs);

// ResetReport once. True when the mouse accepted it.
bool SendResetToDevice(FeaturePort& device);
