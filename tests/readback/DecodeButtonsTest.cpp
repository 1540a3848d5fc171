// Report 4 decoded into the device image's seven buttons.
#include "service/ReadBack.h"

#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

struct Decoded {
    ProfileInfo image;
    std::vector<BulletEntry> bullets;
};

Decoded Decode(const ButtonReport& report, const ProfileInfo& loaded = LoadedProfile()) {
    Decoded d{LoadedProfile(), {}};
    for (ButtonAssign& b : d.image.Button)
        b.EntryNo = 77;  // the decoder starts each button afresh
    DecodeButtonReport(d.image, loaded, report, d.bullets);
    return d;
}

std::string Codes(const ProfileInfo& p) {
    std::string s;
    char one[8];
    for (const ButtonAssign& b : p.Button) {
        std::snprintf(one, sizeof one, "%s%02X", s.empty() ? "" : " ", b.FuncCode);
        s += one;
    }
    return s;
}

TEST(DecodeButtonReport, DefaultMouse) {
    Decoded d = Decode(DefaultMouseButtons());
    EXPECT_EQ("A0 A1 A2 C2 A4 A3 A1", Codes(d.image));
    for (int i = 0; i < kButtons; ++i) {
        EXPECT_EQ(i + 1, d.image.Button[i].ButtonNo);
        EXPECT_EQ(-1, d.image.Button[i].EntryNo);
        EXPECT_EQ(0, d.image.Button[i].EventCount);
    }
    EXPECT_TRUE(d.bullets.empty());
}

struct FuncCase {
    int line;
    std::vector<uint16_t> offsets;
    const char* records;
    const char* codes;
};

const FuncCase kFuncs[] = {
    {__LINE__, {0x30, 0x3A, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
     "21 01 00 00 00 00 00 00 FF FF  61 01 1D 00 00 00 00 00 00 00", "A0 B8 AA AA AA AA AA"},
    // four records without a mode byte: the double click
    {__LINE__, {0x30, 0x58, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
     "21 01 00 00 00 00 00 00 41 00  A1 01 00 00 00 00 00 00 41 00 "
     "21 01 00 00 00 00 00 00 41 00  A1 01 00 00 00 00 00 00 41 00  22 02 00 00 00 00 00 00 FF FF",
     "A5 A1 AA AA AA AA AA"},
    // two or three records without a mode byte mean nothing
    {__LINE__, {0x30, 0x44, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
     "21 01 00 00 00 00 00 00 41 00  A1 01 00 00 00 00 00 00 41 00  22 02 00 00 00 00 00 00 FF FF",
     "AA A1 AA AA AA AA AA"},
    // a record no row matches is left 0
    {__LINE__, {0xFFFF, 0xFFFF, 0x30, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}, "23 03 00 00 00 00 00 00 FF FF",
     "AA AA 00 AA AA AA AA"},
};

TEST(DecodeButtonReport, FunctionCodes) {
    for (const FuncCase& c : kFuncs) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        EXPECT_EQ(c.codes, Codes(Decode(ButtonsReport(c.offsets, c.records)).image));
    }
}

const char kMacroAB[] = "61 00 04 00 00 00 00 10 32 00  61 00 00 00 00 00 00 10 64 00";

TEST(DecodeButtonReport, MacroMatchingTheLoadedOneKeepsItsEntry) {
    ProfileInfo loaded = LoadedProfile();
    ButtonAssign& b1 = loaded.Button[0];
    b1.FuncCode = kFuncMacro;
    b1.EntryNo = 12;
    // the same events with other delays
    SetEvents(b1, {{kKeyA, 0, 1}, {255, 0, 500}, {kKeyA, 0, 0}, {255, 0, 7}});

    ButtonReport r = ButtonsReport({0x30, 0x44, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                                   std::string(kMacroAB) + " 22 02 00 00 00 00 00 00 FF FF");
    Decoded d = Decode(r, loaded);
    const ButtonAssign& got = d.image.Button[0];
    EXPECT_EQ(kFuncMacro, got.FuncCode);
    EXPECT_EQ(4, got.EventCount);
    EXPECT_EQ("20/1 255/50 20/0 255/100", EventsText(got.Macro, 4));
    EXPECT_EQ(0, got.Macro.Event[4].Code);
    EXPECT_EQ(0, got.ReaptType);
    EXPECT_EQ(0, got.ReaptTimes);
    EXPECT_EQ(12, got.EntryNo);

    // another key in the loaded macro: no entry
    b1.Macro.Event[0].Code = kKeyA + 1;
    b1.Macro.Event[2].Code = kKeyA + 1;
    EXPECT_EQ(-1, Decode(r, loaded).image.Button[0].EntryNo);
}

// A run longer than 92 records is cut there; one that reaches past the
// report's end takes only what the report holds.
TEST(DecodeButtonReport, RunsCutAt92RecordsAndAtTheReportsEnd) {
    ButtonReport r{};
    r[0] = kButtonReportId;
    const int start = 0x30, next = start + 100 * kRecordLength;
    for (int i = 0; i < 100; ++i) {
        uint8_t* rec = r.data() + 1 + start + i * kRecordLength;
        rec[0] = 0x61;
        rec[2] = 0x04;  // 100 presses of A, no delays
        rec[7] = 0x10;
    }
    const uint16_t offsets[kButtons] = {start, uint16_t(next), 0x7FA, 0x0801, 0xFFFF, 0xFFFF, 0xFFFF};
    for (int i = 0; i < kButtons; ++i) {
        r[1 + 2 * i] = uint8_t(offsets[i]);
        r[2 + 2 * i] = uint8_t(offsets[i] >> 8);
    }
    // button 3's record would stand at 0x7FA..0x803, past the payload's end at 0x7FF
    r[1 + 0x7FA] = 0x61;
    r[1 + 0x7FA + 2] = 0x04;
    r[kButtonReportLength - 1] = 0x10;  // payload 0x7FF, byte 5 of that record

    Decoded d = Decode(r);
    EXPECT_EQ(kFuncMacro, d.image.Button[0].FuncCode);
    EXPECT_EQ(92, d.image.Button[0].EventCount);
    EXPECT_EQ(kFuncNone, d.image.Button[1].FuncCode);  // 994 zero bytes
    EXPECT_EQ(kFuncNone, d.image.Button[2].FuncCode);  // 6 of its 7 bytes in the report
    EXPECT_EQ(0, d.image.Button[3].FuncCode);          // nothing left: an empty record
    EXPECT_EQ(kFuncNone, d.image.Button[4].FuncCode);
}

// ---- recoil patterns ----

const char kStep[] =
    "21 01 00 00 00 00 00 10 0A 00 "
    "A1 01 00 00 00 00 00 10 05 00 "
    "C1 FE 03 02 00 00 00 10 00 00 ";

ButtonReport RecoilOnButton2(const std::string& steps) {
    int records = int(Hex(steps).size()) / kRecordLength;
    return ButtonsReport({0x30, 0x3A, uint16_t(0x3A + records * kRecordLength), 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
                         "21 01 00 00 00 00 00 00 FF FF " + steps + "23 04 00 00 00 00 00 00 FF FF");
}

TEST(DecodeButtonReport, RecoilPatternGoesToBulletSetting) {
    ProfileInfo loaded = LoadedProfile();
    loaded.Button[1].EntryNo = 5;
    Decoded d = Decode(RecoilOnButton2(std::string(kStep) + kStep), loaded);
    const ButtonAssign& b = d.image.Button[1];
    EXPECT_EQ(kFuncBullet, b.FuncCode);
    EXPECT_EQ(10, b.EventCount);
    EXPECT_EQ(5, b.EntryNo);
    ASSERT_EQ(1u, d.bullets.size());
    // left button 1 + tag 2 = 3 names section 3 - 2
    EXPECT_EQ(1, d.bullets[0].section);
    EXPECT_EQ(2, d.bullets[0].bulletNum);
    EXPECT_EQ(0, std::memcmp(&d.bullets[0].macro, &b.Macro, sizeof b.Macro));
    EXPECT_EQ("A0 99 A2 AA AA AA AA", Codes(d.image));
}

TEST(DecodeButtonReport, RecoilPatternAlreadyLoadedIsNotStoredAgain) {
    ProfileInfo loaded = LoadedProfile();
    Decoded first = Decode(RecoilOnButton2(kStep), loaded);
    loaded.Button[1] = first.image.Button[1];
    loaded.Button[1].EntryNo = 8;
    Decoded again = Decode(RecoilOnButton2(kStep), loaded);
    EXPECT_EQ(8, again.image.Button[1].EntryNo);
    EXPECT_TRUE(again.bullets.empty());
}

TEST(DecodeButtonReport, RecoilPatternWithoutTagStaysInTheButton) {
    ProfileInfo loaded = LoadedProfile();
    loaded.Button[1].EntryNo = 5;
    Decoded d = Decode(RecoilOnButton2("21 01 00 00 00 00 00 10 0A 00 A1 01 00 00 00 00 00 10 05 00 "
                                       "C1 FE 03 00 00 00 00 10 00 00 "),
                       loaded);
    EXPECT_EQ(kFuncBullet, d.image.Button[1].FuncCode);
    EXPECT_EQ(-1, d.image.Button[1].EntryNo);
    EXPECT_TRUE(d.bullets.empty());
}

// Two records with a mode byte are a macro even when the second is a move.
TEST(DecodeButtonReport, ShortRunIsAMacro) {
    Decoded d = Decode(RecoilOnButton2("21 01 00 00 00 00 00 10 0A 00 C1 FE 03 02 00 00 00 10 00 00 "));
    EXPECT_EQ(kFuncMacro, d.image.Button[1].FuncCode);
}

}  // namespace
