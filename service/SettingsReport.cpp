/*
 * Packs a profile into the fixed byte layout of the settings report, and builds the constant reset
 * report. Both arrays start zeroed, so bytes not assigned go out as 0. With lighting off, the mode
 * byte and the three lighting colour bytes stay 0, while the DPI stages are still filled in.
 */
#include "service/SettingsReport.h"

namespace {

// Colours hold red in the lowest byte: 0x00332211 gives red 0x11, green 0x22, blue 0x33.
uint8_t Red(uint32_t c) { return uint8_t(c); }
uint8_t Green(uint32_t c) { return uint8_t(c >> 8); }
uint8_t Blue(uint32_t c) { return uint8_t(c >> 16); }

// The mouse has no brightness of its own: the colour is scaled down.
uint8_t Scaled(uint8_t channel, int32_t bright) {
    // Brightness counts in fifths: channel 200 at 3 gives 200 * 3 / 5 = 120, and 5 leaves it
    // unchanged.
    return uint8_t(int32_t(channel) * bright / 5);
}

uint32_t LightingColour(const ProfileInfo& p) {
    // Types count from 1 and the list from 0; type 0 shares the first colour with type 1.
    int k = p.light_type > 0 ? p.light_type - 1 : 0;
    // A profile read back without validation may hold any type; never read
    // past the colour list for it.
    if (k >= kColours)
        return 0;
    return p.light_Color[k];
}

}  // namespace

uint8_t LightingModeByte(const ProfileInfo& p) {
    if (p.Enable_light == 0)
        return 0;
    int32_t option = 0;
    if (p.light_type == 0 || p.light_type == 5)
        option = p.Cycle_enable;
    else if (p.light_type == 1)
        option = p.light_bright_colorID;
    // Type 1 with colour 3 gives 1 * 16 + 3 = 0x13. An option above 15 would spill into the type.
    return uint8_t(p.light_type * 16 + option);
}

SettingsReport BuildSettingsReport(const ProfileInfo& p) {
    SettingsReport r{};
    r[0] = kSettingsReportId;
    r[1] = uint8_t(p.DPI_Cur);
    r[2] = uint8_t(p.POLLRATE_VALUE);
    r[3] = LightingModeByte(p);
    // The scale is reversed: speed 1 is sent as 4, speed 5 as 0.
    r[4] = uint8_t(5 - p.light_speed);
    if (p.Enable_light != 0) {
        uint32_t c = LightingColour(p);
        r[5] = Scaled(Red(c), p.light_bright);
        r[6] = Scaled(Green(c), p.light_bright);
        r[7] = Scaled(Blue(c), p.light_bright);
    }
    for (int i = 0; i < kDpiStages; ++i) {
        // Stage values start at byte 8, colour triples at 16. The 40 bytes have room for eight
        // stages; the eighth triple fills bytes 37 to 39.
        r[8 + i] = uint8_t(p.DPI_Value[i]);
        r[16 + 3 * i] = Red(p.DPI_Color[i]);
        r[17 + 3 * i] = Green(p.DPI_Color[i]);
        r[18 + 3 * i] = Blue(p.DPI_Color[i]);
    }
    return r;
}

ResetReport BuildResetReport() {
    ResetReport r{};
    r[0] = kResetReportId;
    r[1] = 0x5A;
    return r;
}
