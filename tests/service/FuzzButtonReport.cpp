// Any seven button records: the report stays inside its 2049 bytes (ASan
// watches the writes), and its offset table describes exactly the records
// that stand in it.
#include "service/ButtonReport.h"

#include <cstdlib>
#include <cstring>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

int Nibble(const ButtonReport& r, int payloadOffset) {
    return r[1 + payloadOffset] & 0x0F;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ButtonAssign buttons[kButtons];
    // A short input leaves the remaining buttons zero, and a long one is cut, so any input size
    // gives seven defined records.
    std::memset(buttons, 0, sizeof buttons);
    std::memcpy(buttons, data, size < sizeof buttons ? size : sizeof buttons);

    ButtonReport r = BuildButtonReport(buttons);
    Require(r[0] == kButtonReportId);
    for (int i = 1 + 2 * kButtons; i < 1 + kRecordsStart; ++i)
        Require(r[i] == 0);

    int position = kRecordsStart;
    for (int i = 0; i < kButtons; ++i) {
        MacroRecords records;
        // Button 7 is built as 0xA1 whatever its own code says, so the expectation must replace it
        // too.
        uint8_t code = i == kButtons - 1 ? 0xA1 : buttons[i].FuncCode;
        int n = EncodeFunctionRecords(records, code, buttons[i]);
        Require(n <= kMaxMacroRecords);
        // A negative n means no records and counts as not fitting. Zero does fit: the entry then
        // equals the current position, which does not move on.
        bool fits = n >= 0 && position + n * kRecordLength <= kPayloadLength;
        uint16_t entry = ButtonOffset(r, i);
        if (!fits) {
            Require(entry == kNoRecords);
            continue;
        }
        Require(entry == position);
        for (int k = 0; k < n; ++k, position += kRecordLength) {
            Require(Nibble(r, position) == i + 1);
            // The encoder leaves the low half of the first byte empty for the button number, so
            // that byte is compared by its high half and the other nine as they are.
            Require((r[1 + position] & 0xF0) == records[k][0]);
            Require(std::memcmp(r.data() + 2 + position, records[k].data() + 1, kRecordLength - 1) == 0);
        }
    }
    for (int i = 1 + position; i < kButtonReportLength; ++i)
        Require(r[i] == 0);
    return 0;
}
