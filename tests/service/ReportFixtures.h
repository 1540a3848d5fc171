// Small fixtures for the report tests: hex text to bytes, the default profile.
#pragma once

#include "settings/Records.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// "21 01 00" -> {0x21, 0x01, 0x00}
inline std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok)
        out.push_back(uint8_t(std::strtoul(tok.c_str(), nullptr, 16)));
    return out;
}

inline std::string HexOf(const uint8_t* p, size_t n) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        if (i)
            s += ' ';
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// A profile as a fresh settings file loads it, written out here from the
// documented defaults rather than taken from the settings code.
inline ProfileInfo DefaultProfile() {
    ProfileInfo p;
    std::memset(&p, 0, sizeof p);
    static const int32_t dpi[kDpiStages] = {2, 4, 5, 6, 7, 8, 9};
    static const uint32_t dpiColour[kDpiStages] = {0xFF, 0xFF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0xFFFF, 0xFFFFFF};
    p.DPI_Cur = 3;
    for (int i = 0; i < kDpiStages; ++i) {
        p.DPI_Value[i] = dpi[i];
        p.DPI_Color[i] = dpiColour[i];
    }
    p.POLLRATE_VALUE = 2;
    p.Enable_light = 1;
    p.light_type = 0;
    for (uint32_t& c : p.light_Color)
        c = 0xFF;
    p.light_bright = 5;
    p.light_speed = 3;
    p.DBClick_Speed = 4;
    p.Scroll_Speed = 3;
    p.Mouse_Speed = 5;
    for (int i = 0; i < kButtons; ++i) {
        p.Button[i].ButtonNo = uint8_t(i + 1);
        p.Button[i].FuncCode = kDefaultFunc[i];
        p.Button[i].EntryNo = -1;
    }
    return p;
}

inline MacroEvent Ev(uint8_t code, uint16_t value) {
    return MacroEvent{code, 0, value};
}

inline void SetMacro(ButtonAssign& b, const std::vector<MacroEvent>& events,
                     uint8_t reaptType = 0, uint8_t reaptTimes = 0) {
    std::memset(&b.Macro, 0, sizeof b.Macro);
    for (size_t i = 0; i < events.size() && i < size_t(kMacroEvents); ++i)
        b.Macro.Event[i] = events[i];
    b.FuncCode = kFuncMacro;
    b.EventCount = uint8_t(events.size() < size_t(kMacroEvents) ? events.size() : kMacroEvents);
    b.ReaptType = reaptType;
    b.ReaptTimes = reaptTimes;
}

constexpr uint8_t kKeyA = 0x14;   // KeyIndex of A, HID usage 0x04
