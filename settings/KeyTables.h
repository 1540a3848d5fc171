// KeyIndex (0x10..0xA0): the key numbers macros store. Plain lookups over
// constant tables; 0 means "none" both ways.
#pragma once

#include <cstddef>
#include <cstdint>

struct KeyRow {
    int32_t KeyIndex;
    int32_t Value;  // HID usage or Windows virtual key; 0 = none
};

constexpr size_t kKeyIndexRows = 145;
constexpr size_t kVirtualKeyRows = 134;

const KeyRow* KeyIndexTable();    // kKeyIndexRows rows
const KeyRow* VirtualKeyTable();  // kVirtualKeyRows rows

// Macro recorder: the key index of a Windows virtual key.
int32_t VkToKeyIndex(int32_t vk);
// Button report: the HID usage of a key index (callers keep the low byte).
int32_t KeyIndexToHidUsage(int32_t keyIndex);
// Read-back: the key index of a HID usage; the later row wins for shared usages.
int32_t HidUsageToKeyIndex(int32_t usage);
