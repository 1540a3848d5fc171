// The mouse as sold: its interfaces, its factory state (what the default
// profile encodes to) and the clock of the log.
#include "VMouseControl.h"

namespace vmouse {

uint32_t NowMs() {
    LARGE_INTEGER now, freq;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&freq);
    return (uint32_t)(now.QuadPart / (freq.QuadPart / 1000));
}

Config Config::Mouse(uint16_t vendor, uint16_t product) {
    Config c;
    c.interfaces = {
        {vendor, product, 4, 0, 0},      // DPI-button input reports
        {vendor, product, 0, 8, 0},      // reset
        {vendor, product, 0, 40, 0},     // settings
        {vendor, product, 0, 2049, 0},   // buttons
        {0x046D, 0xC077, 4, 40, 1},      // someone else's device
    };
    return c;
}

std::vector<uint8_t> FactorySettingsReport() {
    std::vector<uint8_t> r(40, 0);
    r[0] = 0x03;
    r[1] = 3;       // current stage
    r[2] = 2;       // 500 Hz
    r[3] = 0x00;    // type 0, cycle off
    r[4] = 5 - 3;   // speed 3
    r[5] = 0xFF;    // red at full brightness
    const uint8_t stages[7] = {2, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 7; i++)
        r[8 + i] = stages[i];
    const uint8_t colours[21] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF,
                                 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 21; i++)
        r[16 + i] = colours[i];
    return r;
}

std::vector<uint8_t> FactoryButtonReport() {
    std::vector<uint8_t> r(2049, 0);
    r[0] = 0x04;
    // type nibble | button, parameter, time field
    struct Rec { uint8_t head, param; uint16_t time; };
    const Rec recs[7] = {{0x21, 0x01, 0xFFFF}, {0x22, 0x02, 0xFFFF}, {0x23, 0x04, 0xFFFF}, {0x44, 0x00, 0},
                         {0x25, 0x10, 0xFFFF}, {0x26, 0x08, 0xFFFF}, {0x27, 0x02, 0xFFFF}};
    for (int i = 0; i < 7; i++) {
        const int offset = 0x30 + 10 * i;   // payload offset; report byte = offset + 1
        r[1 + 2 * i] = (uint8_t)offset;
        r[2 + 2 * i] = (uint8_t)(offset >> 8);
        uint8_t* rec = &r[1 + offset];
        rec[0] = recs[i].head;
        rec[1] = recs[i].param;
        rec[8] = (uint8_t)recs[i].time;
        rec[9] = (uint8_t)(recs[i].time >> 8);
    }
    return r;
}

}  // namespace vmouse
