/*
 * Passes the same raw bytes and length to DpiStageOf and FormatInputTrace and checks the stage
 * number and the trace line against one table row.
 */
#include "service/InputReport.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

struct InputCase {
    // Rows give four bytes and the language zeroes the other four, which the trace prints as well:
    // with length 3 it still shows all eight, after a leading "3:".
    uint8_t bytes[8];
    int length;
    int stage;
    const wchar_t* trace;
};

const InputCase kInputs[] = {
    {{0x02, 0x00, 0x03, 0x00}, 4, 3, L"4: 02 00 03 00 00 00 00 00\n"},
    {{0x02, 0x00, 0x07, 0x00}, 4, 7, L"4: 02 00 07 00 00 00 00 00\n"},
    {{0x02, 0x00, 0x00, 0x00}, 4, 0, L"4: 02 00 00 00 00 00 00 00\n"},   // stage 0 ignored
    {{0x02, 0x01, 0x03, 0x00}, 4, 0, L"4: 02 01 03 00 00 00 00 00\n"},
    {{0x03, 0x00, 0x03, 0x00}, 4, 0, L"4: 03 00 03 00 00 00 00 00\n"},
    {{0x02, 0x00, 0x03, 0xff}, 4, 0, L"4: 02 00 03 ff 00 00 00 00\n"},
    {{0x02, 0x00, 0x03, 0x00}, 3, 0, L"3: 02 00 03 00 00 00 00 00\n"},   // too short to be one
};

TEST(InputReport, StageAndTrace) {
    for (const InputCase& c : kInputs) {
        SCOPED_TRACE(testing::Message() << "report " << int(c.bytes[0]) << " " << int(c.bytes[1]) << " "
                                        << int(c.bytes[2]) << " " << int(c.bytes[3]));
        EXPECT_EQ(DpiStageOf(c.bytes, c.length), c.stage);
        wchar_t trace[kInputTraceChars];
        FormatInputTrace(trace, c.bytes, c.length);
        EXPECT_EQ(std::wcscmp(trace, c.trace), 0);
    }
}

}  // namespace
