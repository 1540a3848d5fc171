/*
 * Looks up the display text of a key index by a linear search of one constant table. GetKeyName
 * builds on KeyNameText and widens its result, so both give the same text and both answer an
 * unknown index with an empty string.
 */
#include "KeyName.h"

#include "String.h"

namespace {

struct KeyNameRow {
    uint8_t index;
    const char* name;
};

// The indexes have gaps, such as 0x1D and 0x1F, so a row's position says nothing about its index.
// Names are not unique either: NA stands at 0x65, 0x73 and others, so a name cannot be turned back
// into an index.
constexpr KeyNameRow kNames[] = {
    {0x10, "~"}, {0x11, "1"}, {0x12, "Q"}, {0x13, "TAB"}, {0x14, "A"}, {0x15, "ESC"}, {0x16, "Z"},
    {0x17, "(MuHenkan)"}, {0x18, "F1"}, {0x19, "2"}, {0x1A, "W"}, {0x1B, "Caps Lock"}, {0x1C, "S"},
    {0x1E, "X"}, {0x20, "F2"}, {0x21, "3"}, {0x22, "E"}, {0x23, "F3"}, {0x24, "D"}, {0x25, "F4"},
    {0x26, "C"}, {0x27, "Hanguel(Korean)"}, {0x28, "5"}, {0x29, "4"}, {0x2A, "R"}, {0x2B, "T"},
    {0x2C, "F"}, {0x2D, "G"}, {0x2E, "V"}, {0x2F, "B"}, {0x30, "6"}, {0x31, "7"}, {0x32, "U"},
    {0x33, "Y"}, {0x34, "J"}, {0x35, "H"}, {0x36, "M"}, {0x37, "N"}, {0x38, "="}, {0x39, "8"},
    {0x3A, "I"}, {0x3B, "]"}, {0x3C, "K"}, {0x3D, "F6"}, {0x3E, ","}, {0x3F, "`(Dos/v)"}, {0x40, "F8"},
    {0x41, "9"}, {0x42, "O"}, {0x43, "F7"}, {0x44, "L"}, {0x45, "Henkan(Dos/v)"}, {0x46, "."},
    {0x47, "Katakana(Dos/v)"}, {0x48, "-"}, {0x49, "0"}, {0x4A, "P"}, {0x4B, "["}, {0x4C, ";"},
    {0x4D, "'"}, {0x4E, "$/}(102W)"}, {0x4F, "/"}, {0x50, "F9"}, {0x51, "F10"}, {0x52, "V-(Dos/v)"},
    {0x53, "Backspace"}, {0x54, "\\"}, {0x55, "F5"}, {0x56, "Enter"}, {0x57, "Space Bar"},
    {0x58, "Insert"}, {0x59, "F12"}, {0x5A, "(8)"}, {0x5B, "(5)"}, {0x5C, "(2)"}, {0x5D, "(0)"},
    {0x5E, "(/)"}, {0x5F, "Right"}, {0x60, "Delete"}, {0x61, "F11"}, {0x62, "(7)"}, {0x63, "(4)"},
    {0x64, "(1)"}, {0x65, "NA"}, {0x66, "Num Lock"}, {0x67, "Down"}, {0x68, "Pageup"},
    {0x69, "Pagedown"}, {0x6A, "(9)"}, {0x6B, "(6)"}, {0x6C, "(3)"}, {0x6D, "(.)"}, {0x6E, "(*)"},
    {0x6F, "(-)"}, {0x70, "Home"}, {0x71, "End"}, {0x72, "(+)"}, {0x73, "NA"}, {0x74, "(Enter)"},
    {0x75, "Up"}, {0x76, "Pause/Break"}, {0x77, "Left"}, {0x78, "NA"}, {0x79, "Scroll Lock"},
    {0x7A, "PrtScr"}, {0x7B, "NA"}, {0x7C, "NA"}, {0x7D, "L Alt"}, {0x7F, "R Alt"}, {0x83, "L Shift"},
    {0x86, "R Shift"}, {0x87, "Profile"}, {0x88, "L Ctrl"}, {0x8E, "R Ctrl"}, {0x8F, "Mute"},
    {0x9A, "App"}, {0x9B, "DPad NE"}, {0x9C, "Win"}, {0x9D, "DPad SE"}, {0x9E, "DPad SW"},
    {0x9F, "DPad NW"}, {0xF0, "Left Button"}, {0xF1, "Right Button"}, {0xF2, "Middle Button"},
    {0xF4, "Left Windows"}, {0xF5, "Right Windows"}, {0xF6, "Forward"}, {0xF7, "Backward"},
};

}  // namespace

// The result points at a string literal, or at the empty one when no row matches. It is never null
// and must not be freed; GetKeyName's loop relies on that.
const char* KeyNameText(uint8_t index) {
    for (const KeyNameRow& row : kNames)
        if (row.index == index) return row.name;
    return "";
}

CString GetKeyName(uint8_t index) {
    CString name;
    // Each byte becomes one wide character of the same value, which is right for ASCII names. The
    // step through unsigned char keeps a byte above 0x7F from being sign-extended where char is
    // signed: 0xE9 would turn into 0xFFE9.
    for (const char* p = KeyNameText(index); *p; ++p) name += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return name;
}
