// Named moments of a program's work, for the benchmarks in bench/. A
// benchmark that wants them creates a shared page (MarkPage), names it in
// the environment variable NEBRIX_MARKS of the program it starts, and reads
// the moments back; without the variable a mark costs one test of a flag.
#pragma once
#include <windows.h>

namespace fw {

constexpr int kMaxMarks = 64;
constexpr int kMarkNameChars = 28;

// The shared page's layout: the moments in the order they were marked.
struct MarkPage {
    volatile LONG count;
    struct Entry {
        char name[kMarkNameChars];
        LONGLONG counter;  // QueryPerformanceCounter, the same clock in every process
    } marks[kMaxMarks];
};

// Records "now" under `name` (at most kMarkNameChars - 1 characters kept).
void Mark(const char* name);

}  // namespace fw
