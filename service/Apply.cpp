/*
 * Writes a profile to the mouse as two feature reports, settings first and buttons second, and
 * sends the reset report on its own. The device picks its interface by feature report length, so
 * each report needs its own Open before SetFeature.
 */
#include "service/Apply.h"

#include "service/ButtonReport.h"
#include "service/SettingsReport.h"

#include <chrono>
#include <thread>

void PauseMs(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

// A refused send is followed by a pause even after the last attempt, so five refusals block for 5
// * 300 = 1500 ms before false comes back.
bool SendSettings(FeaturePort& device, const ProfileInfo& profile, PauseFn pause) {
    SettingsReport report = BuildSettingsReport(profile);
    for (int i = 0; i < kSettingsSends; ++i) {
        if (device.SetFeature(report.data(), kSettingsReportLength))
            return true;
        pause(kSendSpacingMs);
    }
    return false;
}

}  // namespace

bool ApplyProfileToDevice(FeaturePort& device, const ProfileInfo& profile, PauseFn pause) {
    device.CloseFeature();
    if (!device.Open(kSettingsReportLength))
        return false;
    if (!SendSettings(device, profile, pause)) {
        device.CloseFeature();
        return false;
    }
    // Give the mouse time to store the settings before the buttons come.
    pause(kSendSpacingMs);
    device.CloseFeature();
    if (!device.Open(kButtonReportLength)) {
        device.CloseFeature();
        return false;
    }
    ButtonReport buttons = BuildButtonReport(profile.Button);
    if (!device.SetFeature(buttons.data(), kButtonReportLength)) {
        device.CloseFeature();
        return false;
    }
    // The feature handle stays open on success.
    return true;
}

bool SendResetToDevice(FeaturePort& device) {
    device.CloseFeature();
    if (!device.Open(kResetReportLength))
        return false;
    ResetReport report = BuildResetReport();
    return device.SetFeature(report.data(), kResetReportLength);
}
