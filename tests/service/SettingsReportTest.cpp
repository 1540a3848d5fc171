#include "service/SettingsReport.h"

#include "ReportFixtures.h"

#include <gtest/gtest.h>

namespace {

std::string Range(const SettingsReport& r, int first, int last) {
    return HexOf(r.data() + first, size_t(last - first + 1));
}

TEST(SettingsReport, DefaultProfileBytes) {
    SettingsReport r = BuildSettingsReport(DefaultProfile());
    EXPECT_EQ(HexOf(r.data(), r.size()),
              "03 03 02 00 02 FF 00 00 "
              "02 04 05 06 07 08 09 00 "
              "FF 00 00 00 FF 00 00 00 FF 00 FF FF FF 00 FF FF FF 00 FF FF FF "
              "00 00 00");
}

struct LightCase {
    int line;
    int32_t enable, type, cycle, colorId, speed, bright;
    const char* bytes3to7;
};

// light_Color[k] = 0x10 * (k + 1) in red, so the chosen k shows in byte 5.
const LightCase kLightCases[] = {
    {__LINE__, 0, 5, 0, 0, 2, 5, "00 03 00 00 00"},   // off: mode and colour zero, speed as usual
    {__LINE__, 0, 1, 1, 4, 3, 5, "00 02 00 00 00"},
    {__LINE__, 1, 5, 1, 0, 3, 5, "51 02 50 00 00"},   // type 5 carries the cycle flag
    {__LINE__, 1, 1, 0, 4, 3, 5, "14 02 10 00 00"},   // type 1 carries the swatch index
    {__LINE__, 1, 3, 1, 4, 3, 5, "30 02 30 00 00"},   // other types carry nothing
    {__LINE__, 1, 0, 1, 4, 3, 5, "01 02 10 00 00"},   // type 0 shares light_Color[0] with type 1
    {__LINE__, 1, 6, 0, 0, 1, 5, "60 04 60 00 00"},   // type 6 takes light_Color[5]
    {__LINE__, 1, 2, 0, 0, 5, 0, "20 00 00 00 00"},   // brightness 0: black, mode unchanged
    {__LINE__, 1, 9, 0, 0, 3, 5, "90 02 00 00 00"},   // unvalidated type: no colour past the list
};

TEST(SettingsReport, LightingBytes) {
    for (const LightCase& c : kLightCases) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ProfileInfo p = DefaultProfile();
        for (int k = 0; k < kColours; ++k)
            p.light_Color[k] = uint32_t(0x10 * (k + 1));
        p.Enable_light = c.enable;
        p.light_type = c.type;
        p.Cycle_enable = c.cycle;
        p.light_bright_colorID = c.colorId;
        p.light_speed = c.speed;
        p.light_bright = c.bright;
        EXPECT_EQ(Range(BuildSettingsReport(p), 3, 7), c.bytes3to7);
    }
}

struct BrightCase {
    int line;
    uint32_t colour;
    int32_t bright;
    const char* rgb;
};

const BrightCase kBrightCases[] = {
    {__LINE__, 0x0000C8, 3, "78 00 00"},   // 200 * 3 / 5 = 120
    {__LINE__, 0x64C8FF, 5, "FF C8 64"},   // full brightness keeps the colour, red first
    {__LINE__, 0x030201, 2, "00 00 01"},   // remainders dropped
    {__LINE__, 0xFFFFFF, 1, "33 33 33"},
};

TEST(SettingsReport, BrightnessScalesColour) {
    for (const BrightCase& c : kBrightCases) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ProfileInfo p = DefaultProfile();
        p.light_Color[0] = c.colour;
        p.light_bright = c.bright;
        EXPECT_EQ(Range(BuildSettingsReport(p), 5, 7), c.rgb);
    }
}

TEST(SettingsReport, FieldsSendTheirLowByte) {
    ProfileInfo p = DefaultProfile();
    p.DPI_Cur = 0x106;
    p.POLLRATE_VALUE = 0x203;
    p.DPI_Value[6] = 0x301;
    p.DPI_Color[6] = 0xAB563412;
    SettingsReport r = BuildSettingsReport(p);
    EXPECT_EQ(Range(r, 1, 2), "06 03");
    EXPECT_EQ(r[14], 0x01);
    EXPECT_EQ(Range(r, 34, 39), "12 34 56 00 00 00");
}

TEST(ResetReport, Bytes) {
    ResetReport r = BuildResetReport();
    EXPECT_EQ(HexOf(r.data(), r.size()), "06 5A 00 00 00 00 00 00");
}

}  // namespace
