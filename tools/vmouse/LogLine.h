// One line of the controller's log per report, for people and for Log().
#pragma once

#include "VMouseControl.h"

#include <string>

namespace vmouse {

// "<ms> if<k> <Op> id <hh> len <n> ok|refused|unread | <bytes>"; trailing
// zero bytes are left out (len says how many there are). "unread": an input
// report no handle was open to take. No line end.
std::string FormatLogLine(const LogEntry& e);
// Lines that are not reports (notes start with '#') give false.
bool ParseLogLine(const std::string& line, LogEntry* e);
const char* OpName(Op op);

}  // namespace vmouse
