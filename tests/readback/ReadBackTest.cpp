// Report 3's decoding, the single-record table, the run lengths of report 4
// and the macro and recoil decoders.
#include "service/ReadBack.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

// ---- report 3 ----

struct LightCase {
    int line;
    const char* bytes3to7;
    int fileBright;
    int type, cycle, colorId, enable, bright;
    uint32_t colour;  // light_Color[type - 1, or 0]
};

const LightCase kLight[] = {
    // lighting byte: type in the high nibble, its option in the low one
    {__LINE__, "01 02 FF 00 00", 5, 0, 1, 9, 1, 5, 0xFF},
    {__LINE__, "14 02 FF 00 00", 5, 1, 7, 4, 1, 5, 0xFF},
    {__LINE__, "00 02 FF 00 00", 5, 0, 0, 9, 1, 5, 0xFF},
    {__LINE__, "51 02 FF 00 00", 5, 5, 1, 9, 1, 5, 0xFF},
    // black switches the lighting off whatever the other bytes say
    {__LINE__, "51 02 00 00 00", 5, 5, 1, 9, 0, 0, 0},
    {__LINE__, "14 02 00 00 00", 3, 1, 7, 4, 0, 0, 0},
    // the file's brightness scaled the colour on the way out
    {__LINE__, "00 02 78 00 3C", 3, 0, 0, 9, 1, 3, 0x640000 | 200},
    {__LINE__, "00 02 FF 80 01", 5, 0, 0, 9, 1, 5, 0x0180FF},
    // no brightness in the file: full brightness, the colour as sent
    {__LINE__, "00 02 40 20 10", 0, 0, 0, 9, 1, 5, 0x102040},
};

TEST(DecodeSettingsReport, LightingByteAndBrightness) {
    for (const LightCase& c : kLight) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ProfileInfo p = LoadedProfile();
        p.Cycle_enable = 7;
        p.light_bright_colorID = 9;
        p.light_bright = c.fileBright;
        DecodeSettingsReport(p, Settings(std::string("03 02 01 ") + c.bytes3to7));
        EXPECT_EQ(c.type, p.light_type);
        EXPECT_EQ(c.cycle, p.Cycle_enable);
        EXPECT_EQ(c.colorId, p.light_bright_colorID);
        EXPECT_EQ(c.enable, p.Enable_light);
        EXPECT_EQ(c.bright, p.light_bright);
        EXPECT_EQ(c.colour, p.light_Color[c.type > 0 ? c.type - 1 : 0]);
        EXPECT_EQ(3, p.light_speed);
    }
}

TEST(DecodeSettingsReport, StagesRateAndDpiColours) {
    ProfileInfo p = LoadedProfile();
    p.DPI_Value[0] = 7;
    std::string colours = "11 22 33 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 AA BB CC";
    DecodeSettingsReport(p, Settings("03 05 01 00 04 FF 00 00 09 09 09 09 09 09 09 00 " + colours));
    EXPECT_EQ(5, p.DPI_Cur);
    EXPECT_EQ(1, p.POLLRATE_VALUE);
    EXPECT_EQ(1, p.light_speed);
    EXPECT_EQ(0x332211u, p.DPI_Color[0]);
    EXPECT_EQ(0u, p.DPI_Color[3]);
    EXPECT_EQ(0xCCBBAAu, p.DPI_Color[6]);
    // the stages' DPI values are not in the report's read-back
    EXPECT_EQ(7, p.DPI_Value[0]);
    EXPECT_EQ(4, p.DPI_Value[1]);
}

// Types 8..15 have no colour of their own: nothing outside the list changes.
TEST(DecodeSettingsReport, TypeBeyondTheColourList) {
    for (const char* bytes : {"03 00 00 F0 02 10 20 30", "03 00 00 80 02 00 00 00"}) {
        SCOPED_TRACE(bytes);
        ProfileInfo p = LoadedProfile();
        ProfileInfo before = p;
        DecodeSettingsReport(p, Settings(bytes));
        EXPECT_EQ(0, std::memcmp(p.light_Color, before.light_Color, sizeof p.light_Color));
        EXPECT_EQ(0, std::memcmp(p.light_Cycle, before.light_Cycle, sizeof p.light_Cycle));
        EXPECT_GE(p.light_type, 8);
    }
}

// ---- one record, mode byte 0 ----

struct SingleCase {
    int line;
    const char* record;
    uint8_t code;
};

const SingleCase kSingle[] = {
    {__LINE__, "21 01 00 00 00 00 00 00 FF FF", 0xA0},
    {__LINE__, "22 02 00 00", 0xA1}, {__LINE__, "23 04 00 00", 0xA2},
    {__LINE__, "26 08 00 00", 0xA3}, {__LINE__, "25 10 00 00", 0xA4},
    {__LINE__, "44 00 00 00", 0xC2}, {__LINE__, "41 01 00 00", 0xC0}, {__LINE__, "41 02 00 00", 0xC1},
    {__LINE__, "61 01 06 00", 0xB0}, {__LINE__, "61 01 1D 00", 0xB8},  // Ctrl+Z
    {__LINE__, "61 04 2B 00", 0xC3}, {__LINE__, "61 04 3D 00", 0xC4},
    {__LINE__, "61 08 00 00", 0xBA}, {__LINE__, "61 08 08 00", 0xC5},
    {__LINE__, "61 08 07 00", 0xC6}, {__LINE__, "61 08 0F 00", 0xC7},
    {__LINE__, "81 00 00 02", 0xB9}, {__LINE__, "81 55 00 02", 0xB9},
    {__LINE__, "81 08 00 00", 0xD0}, {__LINE__, "81 80 00 00", 0xD5}, {__LINE__, "81 10 07 00", 0xD6},
    // no row: left for the next validation to replace
    {__LINE__, "21 03 00 00", 0}, {__LINE__, "61 01 05 00", 0}, {__LINE__, "61 02 06 00", 0},
    {__LINE__, "41 03 00 00", 0}, {__LINE__, "81 03 00 00", 0}, {__LINE__, "C1 01 02 03", 0},
    {__LINE__, "00 00 00 00", 0},
};

TEST(SingleRecordFuncCode, Table) {
    for (const SingleCase& c : kSingle) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        std::vector<uint8_t> r = Hex(c.record);
        r.resize(kRecordLength);
        EXPECT_EQ(c.code, SingleRecordFuncCode(r.data()));
    }
}

// ---- where each button's records stand ----

struct RunCase {
    int line;
    std::vector<uint16_t> offsets;
    std::vector<ButtonRun> runs;
};

const RunCase kRuns[] = {
    {__LINE__, {0x30, 0x3A, 0x44, 0x4E, 0x58, 0x62, 0x6C},
     {{0x30, 10}, {0x3A, 10}, {0x44, 10}, {0x4E, 10}, {0x58, 10}, {0x62, 10}, {0x6C, 10}}},
    // no records between: the next button with records decides
    {__LINE__, {0x30, 0xFFFF, 0x58, 0xFFFF, 0xFFFF, 0xFFFF, 0x62},
     {{0x30, 40}, {-1, 10}, {0x58, 10}, {-1, 10}, {-1, 10}, {-1, 10}, {0x62, 10}}},
    // above 0x0801 only the low byte counts; 0x0801 itself stands
    {__LINE__, {0x0930, 0x0801, 0x12FF, 0x00FF, 0x0802, 0x3A, 0x44},
     {{0x30, 0x801 - 0x30}, {0x801, 10}, {-1, 10}, {-1, 10}, {0x02, 0x38}, {0x3A, 10}, {0x44, 10}}},
    // a next offset that is not larger gives one record
    {__LINE__, {0x44, 0x3A, 0x30, 0x30, 0xFFFF, 0xFFFF, 0xFFFF},
     {{0x44, 10}, {0x3A, 10}, {0x30, 10}, {0x30, 10}, {-1, 10}, {-1, 10}, {-1, 10}}},
    // a long macro first: its run reaches up to the next button
    {__LINE__, {0x30, 0x7F8, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
     {{0x30, 0x7C8}, {0x7F8, 10}, {-1, 10}, {-1, 10}, {-1, 10}, {-1, 10}, {-1, 10}}},
};

TEST(FindButtonRuns, OffsetsAndLengths) {
    for (const RunCase& c : kRuns) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ButtonRun runs[kButtons];
        FindButtonRuns(ButtonsReport(c.offsets, ""), runs);
        for (int i = 0; i < kButtons; ++i) {
            EXPECT_EQ(c.runs[i].offset, runs[i].offset) << "button " << i + 1;
            EXPECT_EQ(c.runs[i].length, runs[i].length) << "button " << i + 1;
        }
    }
}

// ---- macros ----

std::vector<uint8_t> Records(const std::string& text) { return Hex(text); }

struct MacroCase {
    int line;
    const char* records;
    const char* events;
    int reaptType, reaptTimes;
};

const MacroCase kMacros[] = {
    // key A pressed, delay 50, released, delay 100
    {__LINE__, "61 00 04 00 00 00 00 10 32 00  61 00 00 00 00 00 00 10 64 00", "20/1 255/50 20/0 255/100", 0, 0},
    // mouse buttons; a release names what was pressed last
    {__LINE__, "21 01 00 00 00 00 00 21 00 00  A1 00 00 00 00 00 00 21 00 00", "1/1 1/0", 1, 1},
    {__LINE__, "22 02 00 00 00 00 00 45 05 00  A2 00 00 00 00 00 00 45 00 00", "2/1 255/5 2/0", 3, 5},
    // a release with nothing before it stores nothing, its delay still counts
    {__LINE__, "61 00 00 00 00 00 00 10 07 00  61 00 04 00 00 00 00 10 00 00", "255/7 20/1", 0, 0},
    // a key the table does not know stores key index 0
    {__LINE__, "61 00 83 00 00 00 00 10 00 00", "0/1", 0, 0},
    // the mode byte 0x2F
    {__LINE__, "61 00 E2 00 00 00 00 2F 00 00", "143/1", 1, 15},
};

TEST(DecodeMacroRecords, Events) {
    for (const MacroCase& c : kMacros) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        std::vector<uint8_t> r = Records(c.records);
        ButtonAssign b{};
        int n = DecodeMacroRecords(b, r.data(), int(r.size() / kRecordLength));
        EXPECT_EQ(c.events, EventsText(b.Macro, n));
        EXPECT_EQ(0, b.Macro.Event[n].Code);
        EXPECT_EQ(c.reaptType, b.ReaptType);
        EXPECT_EQ(c.reaptTimes, b.ReaptTimes);
    }
}

TEST(DecodeMacroRecords, ModeByteZeroIsNoMacro) {
    std::vector<uint8_t> r = Records("61 00 04 00 00 00 00 00 32 00");
    ButtonAssign b{};
    b.Macro.Event[0] = MacroEvent{5, 0, 1};
    EXPECT_EQ(0, DecodeMacroRecords(b, r.data(), 1));
    EXPECT_EQ(5, b.Macro.Event[0].Code);
}

// 20 records with delays give 40 events; 60 of them stop at 92.
TEST(DecodeMacroRecords, CutAt92Events) {
    for (int records : {20, 46, 47, 60, 92}) {
        SCOPED_TRACE(records);
        std::vector<uint8_t> r(size_t(records) * kRecordLength);
        for (int i = 0; i < records; ++i) {
            uint8_t* rec = r.data() + i * kRecordLength;
            rec[0] = 0x61;
            rec[2] = i % 2 ? 0 : 0x04;
            rec[7] = 0x10;
            rec[8] = 10;
        }
        ButtonAssign b{};
        int n = DecodeMacroRecords(b, r.data(), records);
        EXPECT_EQ(std::min(2 * records, kMacroEvents), n);
        EXPECT_EQ(kEventDelay, b.Macro.Event[n - 1].Code);
    }
}

// ---- recoil patterns ----

// One step: press, delay, release, delay, cursor move (x -2, y 3, tag 2).
const char kStep[] =
    "21 01 00 00 00 00 00 10 0A 00 "
    "A1 01 00 00 00 00 00 10 05 00 "
    "C1 FE 03 02 00 00 00 10 00 00 ";

TEST(DecodeBulletRecords, StepsAndTag) {
    std::vector<uint8_t> r = Records(std::string(kStep) + kStep);
    ButtonAssign b{};
    int n = DecodeBulletRecords(b, r.data(), 6);
    // (254 + 50) mod 256 = 48 in the high byte; left button 1 becomes 1 + tag
    EXPECT_EQ("3/1 255/10 3/0 255/5 12/12291 3/1 255/10 3/0 255/5 12/12291", EventsText(b.Macro, n));
}

TEST(DecodeBulletRecords, NoTagKeepsButtonsAndKeysDecodeAsInMacros) {
    std::vector<uint8_t> r = Records(
        "21 01 00 00 00 00 00 10 00 00  C1 05 07 00 00 00 00 10 00 00 "
        "61 00 04 00 00 00 00 10 00 00  61 00 00 00 00 00 00 10 00 00");
    ButtonAssign b{};
    int n = DecodeBulletRecords(b, r.data(), 4);
    EXPECT_EQ("1/1 12/14087 20/1 20/0", EventsText(b.Macro, n));
}

// ---- comparing macros ----

struct CompareCase {
    int line;
    std::vector<MacroEvent> a, b;
    uint8_t funcB;
    bool same;
};

const CompareCase kCompare[] = {
    {__LINE__, {{20, 0, 1}, {255, 0, 50}, {20, 0, 0}}, {{20, 0, 1}, {255, 0, 900}, {20, 0, 0}}, kFuncMacro, true},
    {__LINE__, {{20, 0, 1}, {255, 0, 50}, {20, 0, 0}}, {{20, 0, 1}, {21, 0, 1}, {20, 0, 0}}, kFuncMacro, true},
    {__LINE__, {{20, 0, 1}, {20, 0, 0}}, {{20, 0, 1}, {20, 0, 1}}, kFuncMacro, false},
    {__LINE__, {{20, 0, 1}, {20, 0, 0}}, {{21, 0, 1}, {20, 0, 0}}, kFuncMacro, false},
    {__LINE__, {{20, 0, 1}}, {{20, 0, 1}, {255, 0, 4}}, kFuncMacro, false},  // counts differ
    {__LINE__, {{20, 0, 1}}, {{20, 0, 1}}, 0xA0, false},                     // codes differ
};

TEST(CompareButtonMacro, DelaysAreSkipped) {
    for (const CompareCase& c : kCompare) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ButtonAssign a{}, b{};
        a.FuncCode = kFuncMacro;
        b.FuncCode = c.funcB;
        SetEvents(a, c.a);
        SetEvents(b, c.b);
        EXPECT_EQ(c.same, CompareButtonMacro(a, b));
        EXPECT_EQ(c.same, CompareButtonMacro(b, a));
    }
}

}  // namespace
