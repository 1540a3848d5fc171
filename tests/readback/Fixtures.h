// Bytes of reports as the mouse returns them, and a profile as the service
// holds it after a load, for the read-back tests.
#pragma once

#include "service/ButtonReport.h"
#include "service/SettingsReport.h"
#include "settings/Records.h"
#include "../service/ReportFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// Report 4 with these offset entries and records from payload offset 48 on.
inline ButtonReport ButtonsReport(const std::vector<uint16_t>& offsets, const std::string& records) {
    ButtonReport r{};
    r[0] = kButtonReportId;
    for (size_t i = 0; i < offsets.size() && i < size_t(kButtons); ++i) {
        r[1 + 2 * i] = uint8_t(offsets[i]);
        r[2 + 2 * i] = uint8_t(offsets[i] >> 8);
    }
    std::vector<uint8_t> bytes = Hex(records);
    if (!bytes.empty())
        std::memcpy(r.data() + 1 + kRecordsStart, bytes.data(), bytes.size());
    return r;
}

// The mouse as it is sold: one record per button.
inline ButtonReport DefaultMouseButtons() {
    return ButtonsReport({0x30, 0x3A, 0x44, 0x4E, 0x58, 0x62, 0x6C},
                         "21 01 00 00 00 00 00 00 FF FF "
                         "22 02 00 00 00 00 00 00 FF FF "
                         "23 04 00 00 00 00 00 00 FF FF "
                         "44 00 00 00 00 00 00 00 00 00 "
                         "25 10 00 00 00 00 00 00 FF FF "
                         "26 08 00 00 00 00 00 00 FF FF "
                         "27 02 00 00 00 00 00 00 FF FF");
}

inline SettingsReport Settings(const std::string& bytes) {
    SettingsReport r{};
    std::vector<uint8_t> b = Hex(bytes);
    std::memcpy(r.data(), b.data(), b.size() < r.size() ? b.size() : r.size());
    return r;
}

// A profile as the service holds it after loading a fresh settings file.
inline ProfileInfo LoadedProfile() { return DefaultProfile(); }

inline void SetEvents(ButtonAssign& b, const std::vector<MacroEvent>& events) {
    std::memset(&b.Macro, 0, sizeof b.Macro);
    for (size_t i = 0; i < events.size() && i < size_t(kMacroEvents); ++i)
        b.Macro.Event[i] = events[i];
    b.EventCount = uint8_t(events.size());
}

inline std::string EventsText(const MacroData& m, int count) {
    std::string s;
    char one[24];
    for (int i = 0; i < count && i < kMacroEvents; ++i) {
        std::snprintf(one, sizeof one, "%s%d/%d", i ? " " : "", m.Event[i].Code, m.Event[i].Value);
        s += one;
    }
    return s;
}

