// Key names: indices without a name, the mouse codes' names, and a few
// names from each end of the table as the rows show them.
#include <gtest/gtest.h>

#include "KeyName.h"
#include "String.h"

namespace {

TEST(GetKeyName, NamesAndIndicesWithoutOne) {
    const struct {
        uint8_t index;
        const wchar_t* name;
    } cases[] = {
        {0x1D, L""}, {0x80, L""}, {0xA0, L""}, {0xF3, L""}, {0x00, L""}, {0xFF, L""},
        {0x10, L"~"}, {0x14, L"A"}, {0x3F, L"`(Dos/v)"}, {0x54, L"\\"}, {0x4E, L"$/}(102W)"},
        {0x9F, L"DPad NW"}, {0xF0, L"Left Button"}, {0xF6, L"Forward"}, {0xF7, L"Backward"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index 0x" << std::hex << int(c.index));
        EXPECT_EQ(CString(c.name), GetKeyName(c.index));
    }
}

}  // namespace
