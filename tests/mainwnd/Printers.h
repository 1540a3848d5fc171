// How failed checks show the framework's strings and rectangles.
#pragma once
#include <windows.h>

#include <ostream>

#include "String.h"
#include "Types.h"

// Google Test picks these overloads by argument type when a check fails: strings come out quoted,
// characters outside printable ASCII as hex escapes, and rectangles as their two corners.
inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"';
    for (int i = 0; i < s.GetLength(); ++i) {
        const wchar_t c = s[i];
        if (c >= 0x20 && c < 0x7F) *os << static_cast<char>(c);
        else *os << "\\x" << std::hex << static_cast<unsigned>(c) << std::dec;
    }
    *os << '"';
}

inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
