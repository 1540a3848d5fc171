/*
 * Recognises a DPI stage report by its fixed bytes and formats raw report bytes for the trace.
 */
#include "service/InputReport.h"

#include <cwchar>

int DpiStageOf(const uint8_t* bytes, int length) {
    // A shorter report is turned away before bytes 0 to 3 are read.
    if (length < kInputReportLength)
        return 0;
    if (bytes[0] != 0x02 || bytes[1] != 0x00 || bytes[3] != 0x00)
        return 0;
    return bytes[2];
}

void FormatInputTrace(wchar_t (&out)[kInputTraceChars], const uint8_t* b, int length) {
    std::swprintf(out, kInputTraceChars, L"%d: %02x %02x %02x %02x %02x %02x %02x %02x\n",
                  length, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
}
