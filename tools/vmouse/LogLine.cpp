/*
 * Turns log entries into text lines and back, with kOps as the shared list of operation names for
 * both directions. Trailing zeros are dropped when writing and restored from the length field when
 * reading, so the bytes survive the round trip. "refused" and "unread" both read back as not
 * accepted.
 */
#include "LogLine.h"

#include <cstdio>
#include <cstring>

namespace vmouse {

static const struct { Op op; const char* name; } kOps[] = {
    {Op::SetFeature, "SetFeature"}, {Op::GetFeature, "GetFeature"}, {Op::Input, "Input"},
    {Op::GetInput, "GetInput"},     {Op::SetOutput, "SetOutput"},
};

const char* OpName(Op op) {
    for (const auto& o : kOps)
        if (o.op == op)
            return o.name;
    return "?";
}

std::string FormatLogLine(const LogEntry& e) {
    char head[128];
    snprintf(head, sizeof head, "%10u if%d %-10s id %02x len %4u %-7s |", e.timeMs, e.iface, OpName(e.op), e.reportId,
             (unsigned)e.bytes.size(), e.accepted ? "ok" : e.op == Op::Input ? "unread" : "refused");
    size_t shown = e.bytes.size();
    // The first byte stays even when it is zero. Bytes 03 00 05 00 00 become "03 00 05 .." with
    // len 5.
    while (shown > 1 && e.bytes[shown - 1] == 0)
        shown--;
    std::string line = head;
    char hex[4];
    for (size_t i = 0; i < shown; i++) {
        snprintf(hex, sizeof hex, " %02x", e.bytes[i]);
        line += hex;
    }
    if (shown < e.bytes.size())
        line += " ..";
    return line;
}

// On false, *e is left untouched.
bool ParseLogLine(const std::string& line, LogEntry* e) {
    if (line.empty() || line[0] == '#')
        return false;
    unsigned time = 0, id = 0, len = 0;
    char op[32], result[16];
    int iface = 0, used = 0;
    // %n is not counted in sscanf's result, so six fields can match without the '|'; used stays 0
    // then.
    if (sscanf(line.c_str(), "%u if%d %31s id %x len %u %15s |%n", &time, &iface, op, &id, &len, result, &used) != 6 ||
        used == 0 || len > 65536)
        return false;
    bool known = false;
    for (const auto& o : kOps)
        if (strcmp(o.name, op) == 0) {
            e->op = o.op;
            known = true;
        }
    if (!known)
        return false;
    e->timeMs = time;
    e->iface = iface;
    e->reportId = (uint8_t)id;
    e->accepted = strcmp(result, "ok") == 0;
    e->bytes.assign(len, 0);
    const char* p = line.c_str() + used;
    for (unsigned i = 0; i < len; i++) {
        unsigned b = 0;
        int n = 0;
        // Stops at ".." or the end of the line; the bytes not reached keep the zeros assigned
        // above.
        if (sscanf(p, " %2x%n", &b, &n) != 1)
            break;
        e->bytes[i] = (uint8_t)b;
        p += n;
    }
    return true;
}

}  // namespace vmouse
