// The key-code tables and their three lookups.
#include "settings/KeyTables.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Pins the contents of the two key tables and the results of the three lookups built on them. Row
// order, zero rows and unique virtual keys are checked first, then chosen pairs with misses and
// shared usages. Last, each stored virtual key goes through its key index to a HID usage and back,
// which relies on the uniqueness checked at the start.
TEST(KeyTables, HaveTheirRowsInOrder) {
    const KeyRow* kit = KeyIndexTable();
    int zeros = 0;
    for (size_t i = 0; i < kKeyIndexRows; i++) {
        EXPECT_EQ(static_cast<int32_t>(0x10 + i), kit[i].KeyIndex);
        zeros += kit[i].Value == 0;
    }
    EXPECT_EQ(15, zeros);

    const KeyRow* vk = VirtualKeyTable();
    std::set<int32_t> seen;
    int withKey = 0;
    for (size_t i = 0; i < kVirtualKeyRows; i++) {
        // Rows 0 to 126 run without a gap from 0x10 to 0x8E; later rows follow the explicit tail
        // list below.
        if (i < 127) {
            EXPECT_EQ(static_cast<int32_t>(0x10 + i), vk[i].KeyIndex);
        }
        // A zero value means the row has no virtual key, so such rows may repeat and stay out of
        // the duplicate check.
        if (vk[i].Value) {
            withKey++;
            EXPECT_TRUE(seen.insert(vk[i].Value).second) << "virtual key in two rows: " << vk[i].Value;
        }
    }
    // The tail is not in numeric order: 0xA0 stands between 0x9C and 0x9D, so a row's index cannot
    // be worked out from its position here.
    const int32_t tail[] = {0x9A, 0x9B, 0x9C, 0xA0, 0x9D, 0x9E, 0x9F};
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(tail[i], vk[127 + i].KeyIndex);
    }
    EXPECT_EQ(105, withKey);
}

TEST(KeyTables, LookupsGiveThePartnerOrZero) {
    const struct {
        int line;
        // The lookups share one signature, so a single loop can run them all through this pointer.
        int32_t (*fn)(int32_t);
        int32_t in, out;
    } cases[] = {
        {__LINE__, VkToKeyIndex, 0xC0, 0x10},  // stored with the Forward button's code
        {__LINE__, VkToKeyIndex, 0x2C, 0x7A},
        {__LINE__, VkToKeyIndex, 0xFB, 0x9F},
        {__LINE__, VkToKeyIndex, 0x5D, 0x9A},
        {__LINE__, VkToKeyIndex, 0x5C, 0xA0},
        {__LINE__, VkToKeyIndex, 0x41, 0x14},
        {__LINE__, VkToKeyIndex, 0x10, 0},
        {__LINE__, VkToKeyIndex, 0x11, 0},
        {__LINE__, VkToKeyIndex, 0x12, 0},
        {__LINE__, VkToKeyIndex, 0, 0},
        {__LINE__, KeyIndexToHidUsage, 0x7A, 0x46},
        {__LINE__, KeyIndexToHidUsage, 0x17, 0},
        {__LINE__, KeyIndexToHidUsage, 0x90, 0x183},
        {__LINE__, KeyIndexToHidUsage, 0x0F, 0},
        {__LINE__, KeyIndexToHidUsage, 0xA1, 0},
        {__LINE__, KeyIndexToHidUsage, 0xA0, 0xE7},
        {__LINE__, KeyIndexToHidUsage, 0x10, 0x35},
        {__LINE__, HidUsageToKeyIndex, 0xE2, 0x8F},  // also in row 0x7D: the later row wins
        {__LINE__, HidUsageToKeyIndex, 0xE9, 0x96},
        {__LINE__, HidUsageToKeyIndex, 0xEA, 0x97},
        {__LINE__, HidUsageToKeyIndex, 0x46, 0x7A},
        {__LINE__, HidUsageToKeyIndex, 0x04, 0x14},
        {__LINE__, HidUsageToKeyIndex, 0, 0},
        {__LINE__, HidUsageToKeyIndex, 0x83, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(c.out, c.fn(c.in));
    }
}

// Every key the recorder can store goes to the mouse and comes back as itself,
// except where two key indices share a usage.
TEST(KeyTables, VirtualKeysSurviveTheDeviceRoundTrip) {
    const KeyRow* vk = VirtualKeyTable();
    for (size_t i = 0; i < kVirtualKeyRows; i++) {
        if (!vk[i].Value)
            continue;
        int32_t key = VkToKeyIndex(vk[i].Value);
        int32_t usage = KeyIndexToHidUsage(key);
        SCOPED_TRACE(key);
        // Stops here on a missing usage, because looking up usage 0 gives key 0 and would only add
        // a misleading second failure.
        ASSERT_NE(0, usage);
        if (key != 0x7D) {  // left Alt shares 0xE2 with 0x8F
            EXPECT_EQ(key, HidUsageToKeyIndex(usage));
        }
    }
}

}  // namespace
