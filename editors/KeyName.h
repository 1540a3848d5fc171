// Short display names of key numbers (KeyIndex) and of the mouse buttons,
// as the macro event list and the recorder show them.
#pragma once
#include <cstdint>

class CString;

// The name as stored: narrow text, "" for an index without a name.
const char* KeyNameText(uint8_t index);

// The same as a wide string. 0xF0, 0xF1, 0xF2, 0xF7 and 0xF6 are no key
// numbers: they name the mouse codes 1, 2, 4, 8 and 16.
CString GetKeyName(uint8_t index);
