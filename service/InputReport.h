// Input reports of the mouse: what the reader thread traces and passes on.
// Bytes only: no Win32 here.
#pragma once

#include <cstdint>

constexpr int kInputReportLength = 4;
constexpr int kReadBufferLength = 1000;
constexpr int kInputTraceChars = 64;

// The stage (counted from 1) of a DPI stage report, 0 for any other report.
int DpiStageOf(const uint8_t* bytes, int length);

// "%d: %02x ... %02x\n": the length, then the first eight bytes of `bytes8`
// (the caller's buffer holds at least eight, zero beyond the report).
void FormatInputTrace(wchar_t (&out)[kInputTraceChars], const uint8_t* bytes8, int length);
