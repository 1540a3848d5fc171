/*
 * Checks byte by byte what BuildButtonReport lays out: the report id, a table with one offset per
 * button, then the ten-byte records packed one after another. A typical test takes a default or
 * silent profile, changes one or more buttons, builds the report and reads it back through
 * ButtonOffset and RecordAt. Offsets count from the byte after the id, so a record at offset 0x30
 * begins at report byte 0x31. Where a button's records end is seen from the offset of a later
 * button, and ZeroFrom checks that nothing was written behind the last record.
 */
#include "service/ButtonReport.h"

#include "ReportFixtures.h"

#include <gtest/gtest.h>

namespace {

// Payload offset p stands at report byte p + 1.
std::string RecordAt(const ButtonReport& r, int payloadOffset) {
    return HexOf(r.data() + 1 + payloadOffset, kRecordLength);
}

std::vector<uint16_t> Offsets(const ButtonReport& r) {
    std::vector<uint16_t> v;
    for (int i = 0; i < kButtons; ++i)
        v.push_back(ButtonOffset(r, i));
    return v;
}

// Every byte from report byte `from` to the end is zero.
::testing::AssertionResult ZeroFrom(const ButtonReport& r, int from) {
    for (int i = from; i < kButtonReportLength; ++i)
        if (r[i] != 0)
            return ::testing::AssertionFailure() << "byte " << i << " is " << int(r[i]);
    return ::testing::AssertionSuccess();
}

ButtonReport Build(const ProfileInfo& p) {
    return BuildButtonReport(p.Button);
}

// Buttons 1..6 without records, so one button's records stand alone.
ProfileInfo Silent() {
    // Button 7 is left out of the loop because it gets a record whatever its code is. Its offset
    // then marks the end of the tested button's records: 0x30 with none, 0x3A with one, 0x30 + 10
    // * n with n.
    ProfileInfo p = DefaultProfile();
    for (int i = 0; i < kButtons - 1; ++i)
        p.Button[i].FuncCode = 0xAA;
    return p;
}

std::vector<MacroEvent> KeyPresses(int n) {
    // A press without a delay behind it takes one record, so n events give exactly n records. The
    // overflow tests count on this.
    return std::vector<MacroEvent>(size_t(n), Ev(kKeyA, 1));
}

TEST(ButtonReport, DefaultProfile) {
    ButtonReport r = Build(DefaultProfile());
    EXPECT_EQ(r[0], 0x04);
    EXPECT_EQ(Offsets(r), (std::vector<uint16_t>{0x30, 0x3A, 0x44, 0x4E, 0x58, 0x62, 0x6C}));
    // The low half of a record's first byte is the button number, the high half its kind: 0x21 is
    // a mouse button on button 1, and 0x25 the same kind on button 5.
    const char* records[] = {
        "21 01 00 00 00 00 00 00 FF FF", "22 02 00 00 00 00 00 00 FF FF",
        "23 04 00 00 00 00 00 00 FF FF", "44 00 00 00 00 00 00 00 00 00",
        "25 10 00 00 00 00 00 00 FF FF", "26 08 00 00 00 00 00 00 FF FF",
        "27 02 00 00 00 00 00 00 FF FF",
    };
    for (int i = 0; i < kButtons; ++i)
        EXPECT_EQ(RecordAt(r, 0x30 + 10 * i), records[i]) << "button " << i + 1;
    // The id and seven two-byte offsets fill bytes 0 to 14, and the records begin at byte 49.
    // Bytes 15 to 48 belong to neither and must stay zero.
    for (int i = 15; i < 1 + 0x30; ++i)
        EXPECT_EQ(r[i], 0) << "head byte " << i;
    EXPECT_TRUE(ZeroFrom(r, 1 + 0x30 + 70));
}

struct CodeCase {
    uint8_t code;
    const char* record;   // on button 1; nullptr: no record
};

// The rows with nullptr sit at the edges of the code ranges, such as 0xBB after 0xBA and 0xC8
// after 0xC7, so a range that reaches one code too far is noticed. 0xA5 has its own test because
// it takes four records.
const CodeCase kCodes[] = {
    {0xA0, "21 01 00 00 00 00 00 00 FF FF"}, {0xA1, "21 02 00 00 00 00 00 00 FF FF"},
    {0xA2, "21 04 00 00 00 00 00 00 FF FF"}, {0xA3, "21 08 00 00 00 00 00 00 FF FF"},
    {0xA4, "21 10 00 00 00 00 00 00 FF FF"},
    {0xB0, "61 01 06 00 00 00 00 00 00 00"}, {0xB1, "61 01 19 00 00 00 00 00 00 00"},
    {0xB2, "61 01 1B 00 00 00 00 00 00 00"}, {0xB3, "61 01 04 00 00 00 00 00 00 00"},
    {0xB4, "61 01 09 00 00 00 00 00 00 00"}, {0xB5, "61 01 11 00 00 00 00 00 00 00"},
    {0xB6, "61 01 13 00 00 00 00 00 00 00"}, {0xB7, "61 01 16 00 00 00 00 00 00 00"},
    {0xB8, "61 01 1D 00 00 00 00 00 00 00"}, {0xB9, "81 00 00 02 00 00 00 00 00 00"},
    {0xBA, "61 08 00 00 00 00 00 00 00 00"},
    {0xC0, "41 01 00 00 00 00 00 00 00 00"}, {0xC1, "41 02 00 00 00 00 00 00 00 00"},
    {0xC2, "41 00 00 00 00 00 00 00 00 00"}, {0xC3, "61 04 2B 00 00 00 00 00 00 00"},
    {0xC4, "61 04 3D 00 00 00 00 00 00 00"}, {0xC5, "61 08 08 00 00 00 00 00 00 00"},
    {0xC6, "61 08 07 00 00 00 00 00 00 00"}, {0xC7, "61 08 0F 00 00 00 00 00 00 00"},
    {0xD0, "81 08 00 00 00 00 00 00 00 00"}, {0xD1, "81 04 00 00 00 00 00 00 00 00"},
    {0xD2, "81 01 00 00 00 00 00 00 00 00"}, {0xD3, "81 02 00 00 00 00 00 00 00 00"},
    {0xD4, "81 40 00 00 00 00 00 00 00 00"}, {0xD5, "81 80 00 00 00 00 00 00 00 00"},
    {0xD6, "81 10 00 00 00 00 00 00 00 00"},
    {0xA7, nullptr}, {0xA8, nullptr}, {0xA9, nullptr}, {0xAA, nullptr}, {0xAF, nullptr},
    {0xBB, nullptr}, {0xBF, nullptr}, {0xC8, nullptr}, {0xCF, nullptr}, {0xD7, nullptr},
    {0x00, nullptr}, {0x9F, nullptr}, {0xFF, nullptr},
};

TEST(ButtonReport, OneRecordPerCode) {
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(c.code));
        ProfileInfo p = Silent();
        p.Button[0].FuncCode = c.code;
        ButtonReport r = Build(p);
        if (c.record) {
            EXPECT_EQ(ButtonOffset(r, 0), 0x30);
            EXPECT_EQ(RecordAt(r, 0x30), c.record);
            // Button 7 standing ten bytes further on shows that the code took one record and no
            // more.
            EXPECT_EQ(ButtonOffset(r, 6), 0x3A);
        } else {
            EXPECT_EQ(ButtonOffset(r, 0), kNoRecords);
            EXPECT_EQ(ButtonOffset(r, 6), 0x30);   // button 7 moves up
        }
    }
}

TEST(ButtonReport, DoubleClickTakesFourRecords) {
    // Press and release alternate twice, and 0x80 in the first byte marks a release: 0x22 becomes
    // 0xA2. The four records take 40 bytes, which moves button 3 from 0x44 to 0x62.
    ProfileInfo p = DefaultProfile();
    p.Button[1].FuncCode = 0xA5;
    ButtonReport r = Build(p);
    EXPECT_EQ(ButtonOffset(r, 1), 0x3A);
    EXPECT_EQ(ButtonOffset(r, 2), 0x62);
    EXPECT_EQ(RecordAt(r, 0x3A), "22 01 00 00 00 00 00 00 41 00");
    EXPECT_EQ(RecordAt(r, 0x44), "A2 01 00 00 00 00 00 00 41 00");
    EXPECT_EQ(RecordAt(r, 0x4E), "22 01 00 00 00 00 00 00 41 00");
    EXPECT_EQ(RecordAt(r, 0x58), "A2 01 00 00 00 00 00 00 41 00");
}

TEST(ButtonReport, CodeWithoutRecordsLeavesNoGap) {
    ProfileInfo p = DefaultProfile();
    p.Button[2].FuncCode = 0xAA;
    ButtonReport r = Build(p);
    EXPECT_EQ(ButtonOffset(r, 2), kNoRecords);
    // Button 4 moves up from 0x4E to the place button 3 would have had. The table has to tell the
    // two apart, since the records themselves leave no hole.
    EXPECT_EQ(ButtonOffset(r, 3), 0x44);
    EXPECT_EQ(RecordAt(r, 0x44), "44 00 00 00 00 00 00 00 00 00");
}

TEST(ButtonReport, SeventhButtonIsAlwaysRightButton) {
    const uint8_t codes[] = {0x00, 0xA0, 0xAA, 0xA5, kFuncMacro, 0xFF};
    for (uint8_t code : codes) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(code));
        ProfileInfo p = DefaultProfile();
        SetMacro(p.Button[6], KeyPresses(3));
        // Set after SetMacro so that the code under test is the one that stands. Taken at their
        // word, these codes would give no record, one, three or four.
        p.Button[6].FuncCode = code;
        ButtonReport r = Build(p);
        EXPECT_EQ(ButtonOffset(r, 6), 0x6C);
        EXPECT_EQ(RecordAt(r, 0x6C), "27 02 00 00 00 00 00 00 FF FF");
        EXPECT_TRUE(ZeroFrom(r, 1 + 0x6C + 10));
    }
}

struct MacroCase {
    int line;
    std::vector<MacroEvent> events;
    uint8_t reaptType, reaptTimes;
    std::vector<const char*> records;   // button 1
};

// A delay has no record of its own but fills the last two bytes of the record before it, low byte
// first: Ev(255, 50) gives 32 00. Byte 1 holds the mouse button and byte 2 the key. A key's
// release leaves byte 2 at zero, while a mouse button's release still names the button. Byte 7 is
// the mode byte and is the same in all records of one macro.
const MacroCase kMacros[] = {
    {__LINE__, {Ev(kKeyA, 1), Ev(255, 50), Ev(kKeyA, 0), Ev(255, 100)}, 0, 0,
     {"61 00 04 00 00 00 00 10 32 00", "61 00 00 00 00 00 00 10 64 00"}},
    {__LINE__, {Ev(kKeyA, 1), Ev(255, 50), Ev(kKeyA, 0), Ev(255, 100)}, 1, 0,
     {"61 00 04 00 00 00 00 21 32 00", "61 00 00 00 00 00 00 21 64 00"}},
    {__LINE__, {Ev(kKeyA, 1), Ev(255, 50), Ev(kKeyA, 0), Ev(255, 100)}, 1, 20,
     {"61 00 04 00 00 00 00 2F 32 00", "61 00 00 00 00 00 00 2F 64 00"}},
    // Mouse buttons without delays.
    {__LINE__, {Ev(1, 1), Ev(1, 0)}, 0, 0,
     {"21 01 00 00 00 00 00 10 00 00", "A1 01 00 00 00 00 00 10 00 00"}},
    // Only bit 0 of the value tells press from release.
    {__LINE__, {Ev(16, 3), Ev(16, 2)}, 2, 0,
     {"21 10 00 00 00 00 00 30 00 00", "A1 10 00 00 00 00 00 30 00 00"}},
    // A release names its own button even when other events came between.
    {__LINE__, {Ev(1, 1), Ev(kKeyA, 1), Ev(kKeyA, 0), Ev(1, 0)}, 0, 0,
     {"21 01 00 00 00 00 00 10 00 00", "61 00 04 00 00 00 00 10 00 00",
      "61 00 00 00 00 00 00 10 00 00", "A1 01 00 00 00 00 00 10 00 00"}},
    {__LINE__, {Ev(1, 1), Ev(2, 1), Ev(1, 0), Ev(2, 0)}, 3, 0,
     {"21 01 00 00 00 00 00 40 00 00", "21 02 00 00 00 00 00 40 00 00",
      "A1 01 00 00 00 00 00 40 00 00", "A1 02 00 00 00 00 00 40 00 00"}},
    // A leading delay becomes an empty key record and loses its time;
    // of two delays in a row the later one counts.
    {__LINE__, {Ev(255, 30), Ev(kKeyA, 1), Ev(255, 5), Ev(255, 0x1234)}, 0, 0,
     {"61 00 00 00 00 00 00 10 00 00", "61 00 04 00 00 00 00 10 34 12"}},
    // Keys: the usage's low byte; none for an index without a usage.
    {__LINE__, {Ev(0x90, 1), Ev(0x17, 1), Ev(0x7A, 1)}, 0, 0,
     {"61 00 83 00 00 00 00 10 00 00", "61 00 00 00 00 00 00 10 00 00",
      "61 00 46 00 00 00 00 10 00 00"}},
    // The list ends at the first code 0.
    {__LINE__, {Ev(kKeyA, 1), Ev(0, 0), Ev(kKeyA, 1)}, 0, 0, {"61 00 04 00 00 00 00 10 00 00"}},
};

TEST(ButtonReport, MacroRecords) {
    for (const MacroCase& c : kMacros) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ProfileInfo p = Silent();
        SetMacro(p.Button[0], c.events, c.reaptType, c.reaptTimes);
        ButtonReport r = Build(p);
        ASSERT_EQ(ButtonOffset(r, 0), 0x30);
        // Button 7 must follow the last expected record directly. This catches surplus records,
        // which the loop over the expected ones would not see.
        int next = 0x30 + 10 * int(c.records.size());
        EXPECT_EQ(ButtonOffset(r, 6), next);
        for (size_t i = 0; i < c.records.size(); ++i)
            EXPECT_EQ(RecordAt(r, 0x30 + 10 * int(i)), c.records[i]) << "record " << i;
    }
}

TEST(ButtonReport, MacroModeByte) {
    // The high half is ReaptType + 1, and the low half is used for type 1 alone, where it holds
    // ReaptTimes kept within 1 to 15. So type 1 with 5 gives 0x25, 0 gives 0x21 and 20 gives 0x2F.
    // Type 15 would need 0x100, of which a byte keeps 0x00.
    struct { uint8_t type, times, mode; } cases[] = {
        {0, 0, 0x10}, {0, 9, 0x10}, {2, 0, 0x30}, {3, 7, 0x40}, {15, 0, 0x00},
        {1, 0, 0x21}, {1, 1, 0x21}, {1, 2, 0x22}, {1, 5, 0x25}, {1, 14, 0x2E},
        {1, 15, 0x2F}, {1, 20, 0x2F}, {1, 255, 0x2F},
    };
    for (auto& c : cases)
        EXPECT_EQ(MacroModeByte(c.type, c.times), c.mode)
            << "ReaptType " << int(c.type) << " ReaptTimes " << int(c.times);
}

TEST(ButtonReport, FullMacroWithoutEndTakesNinetyTwoRecords) {
    ButtonAssign b{};
    // No event with code 0 ends this list, so the encoder has to stop at the size of the array.
    SetMacro(b, KeyPresses(kMacroEvents));
    MacroRecords records;
    EXPECT_EQ(EncodeMacroRecords(records, b), kMacroEvents);
    // The first byte is 0x60 because EncodeMacroRecords leaves the low half empty.
    // BuildButtonReport puts the button number in when it places the record.
    EXPECT_EQ(HexOf(records[91].data(), kRecordLength), "60 00 04 00 00 00 00 10 00 00");
}

TEST(ButtonReport, EmptyMacroTakesThePlaceAndNoRecord) {
    ProfileInfo p = DefaultProfile();
    // No events is not the same as no records: the button gets a real offset instead of
    // kNoRecords. As nothing is written there, button 3 starts at the same offset and its record
    // is the one found at 0x3A.
    SetMacro(p.Button[1], {});
    ButtonReport r = Build(p);
    EXPECT_EQ(ButtonOffset(r, 1), 0x3A);
    EXPECT_EQ(ButtonOffset(r, 2), 0x3A);
    EXPECT_EQ(RecordAt(r, 0x3A), "23 04 00 00 00 00 00 00 FF FF");
}

// Two full macros take 184 of the 200 records. The third macro's length
// decides what still fits after it.
struct OverflowCase {
    int line;
    int thirdMacro;
    std::vector<uint16_t> offsets;
};

// The records have 2048 - 48 = 2000 bytes, room for 200. A full macro takes 920 bytes, so the
// second starts at 0x3C8 and the third at 0x760. With 12 records in the third, button 4 starts at
// 0x760 + 120 = 0x7D8 and button 7 ends at 0x800, the end of the payload.
const OverflowCase kOverflow[] = {
    // 184 + 12 + three single buttons + button 7 = 200: all fit, to the last byte.
    {__LINE__, 12, {0x30, 0x3C8, 0x760, 0x7D8, 0x7E2, 0x7EC, 0x7F6}},
    // 201: button 7 is the one that does not fit.
    {__LINE__, 13, {0x30, 0x3C8, 0x760, 0x7E2, 0x7EC, 0x7F6, kNoRecords}},
    // 200 with the third macro alone: nothing after it fits.
    {__LINE__, 16, {0x30, 0x3C8, 0x760, kNoRecords, kNoRecords, kNoRecords, kNoRecords}},
    // A macro that does not fit is left out whole; the buttons after it still fit.
    {__LINE__, 92, {0x30, 0x3C8, kNoRecords, 0x760, 0x76A, 0x774, 0x77E}},
    {__LINE__, 17, {0x30, 0x3C8, kNoRecords, 0x760, 0x76A, 0x774, 0x77E}},
};

TEST(ButtonReport, RecordsBeyondTheReportAreLeftOut) {
    for (const OverflowCase& c : kOverflow) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        ProfileInfo p = DefaultProfile();
        SetMacro(p.Button[0], KeyPresses(92));
        SetMacro(p.Button[1], KeyPresses(92));
        SetMacro(p.Button[2], KeyPresses(c.thirdMacro));
        ButtonReport r = Build(p);
        EXPECT_EQ(Offsets(r), c.offsets);
        // With the third macro left out, button 4 has taken over its place. Otherwise its last
        // record is read, which shows that the macro was written to its end.
        if (c.offsets[2] == kNoRecords)
            EXPECT_EQ(RecordAt(r, 0x760), "44 00 00 00 00 00 00 00 00 00");
        else
            EXPECT_EQ(RecordAt(r, 0x760 + 10 * (c.thirdMacro - 1)), "63 00 04 00 00 00 00 10 00 00");
    }
}

TEST(ButtonReport, FourFullMacrosStayInsideTheReport) {
    ProfileInfo p = DefaultProfile();
    for (int i = 0; i < 4; ++i)
        SetMacro(p.Button[i], KeyPresses(92));
    ButtonReport r = Build(p);
    // The third and fourth macros both fail to fit behind 184 records, yet buttons 5 to 7 still
    // take the next free places. The last record ends at 0x77E, and the rest must be untouched.
    EXPECT_EQ(Offsets(r), (std::vector<uint16_t>{0x30, 0x3C8, kNoRecords, kNoRecords, 0x760, 0x76A, 0x774}));
    EXPECT_EQ(RecordAt(r, 0x774), "27 02 00 00 00 00 00 00 FF FF");
    EXPECT_TRUE(ZeroFrom(r, 1 + 0x77E));
}

}  // namespace
