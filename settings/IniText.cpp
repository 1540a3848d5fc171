/*
 * Converts INI bytes to text and back, and finds, changes and lists entries in that text. Decode
 * chooses an encoding from the BOM or the content and records it in the Document; Encode keeps
 * that encoding while the text still fits it and otherwise writes UTF-16 LE. Lookup and Set share
 * Locate, which splits lines with NextLine and classifies them with ParseLine, so a read and a
 * write agree on which entry counts. Set splices in one entry and leaves the other lines as they
 * are. Lookup and ListEntries return views into the caller's text, which must outlive them and
 * stay unedited.
 */
#include "settings/IniText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace ini {
namespace {

// wchar_t is a UTF-16 unit on Windows and a code point natively; the codecs
// below give the same text either way.
constexpr bool kWide16 = sizeof(wchar_t) == 2;

// Windows-1252 0x80..0x9F. The five holes map to the C1 controls of the same
// value, as Windows does, so every byte survives a read and a write.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void AppendCodePoint(std::wstring& out, uint32_t c) {
    if (kWide16 && c > 0xFFFF) {
        // U+1F600 less 0x10000 is 0xF600; its top ten bits, 0x3D, give 0xD83D and its low ten,
        // 0x200, give 0xDE00.
        c -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(c));
    }
}

// Next code point of wide text; a lone surrogate comes back as itself.
uint32_t NextCodePoint(std::wstring_view s, size_t& i) {
    uint32_t c = static_cast<uint32_t>(s[i++]);
    // The second unit is consumed only when it completes a pair, so an ordinary character after a
    // lone high surrogate is left for the next call.
    if (kWide16 && c >= 0xD800 && c <= 0xDBFF && i < s.size()) {
        uint32_t lo = static_cast<uint16_t>(s[i]);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
            i++;
            return 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        }
    }
    return kWide16 ? (c & 0xFFFF) : c;
}

// One character per byte and no failure case: 0x80 becomes U+20AC through the table, while 0xA0
// and up keep their value as in Latin-1.
std::wstring DecodeAnsi(std::string_view b) {
    std::wstring out;
    out.reserve(b.size());
    for (unsigned char c : b)
        out.push_back(c >= 0x80 && c < 0xA0 ? static_cast<wchar_t>(kCp1252High[c - 0x80])
                                            : static_cast<wchar_t>(c));
    return out;
}

// Stops with false at the first character Windows-1252 lacks. The output is then incomplete and
// must not be used.
bool EncodeAnsi(std::wstring_view s, std::string& out) {
    out.reserve(s.size());
    for (wchar_t w : s) {
        uint32_t c = static_cast<uint32_t>(w);
        if (kWide16)
            c &= 0xFFFF;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        int found = -1;
        // The position in the table is the offset from 0x80: U+2019 is found at 18 and becomes
        // byte 0x92.
        for (int i = 0; i < 32 && found < 0; i++)
            if (kCp1252High[i] == c)
                found = i;
        if (found < 0)
            return false;
        out.push_back(static_cast<char>(0x80 + found));
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// With replace, each bad byte becomes U+FFFD; without, the first one fails.
bool DecodeUtf8(std::string_view b, bool replace, std::wstring& out) {
    out.reserve(b.size());
    size_t i = 0;
    while (i < b.size()) {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            out.push_back(static_cast<wchar_t>(c));
            i++;
            continue;
        }
        // Number of continuation bytes the lead byte promises; -1 marks a stray continuation byte
        // (0x80..0xBF), which cannot start a character.
        int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        uint32_t cp = n == 3 ? (c & 0x07u) : n == 2 ? (c & 0x0Fu) : (c & 0x1Fu);
        bool ok = n > 0 && c <= 0xF4;
        for (int k = 1; ok && k <= n; k++) {
            if (i + static_cast<size_t>(k) >= b.size()) {
                ok = false;
                break;
            }
            unsigned char t = static_cast<unsigned char>(b[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (t & 0x3Fu);
        }
        // Smallest code point that needs each length. C0 AF would decode to 0x2F, below 0x80, so
        // it is refused as overlong. The table is indexed only while ok holds, when n is 1 to 3.
        static const uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[n] || cp > 0x10FFFF || IsSurrogate(cp)))
            ok = false;
        if (!ok) {
            if (!replace)
                return false;
            out.push_back(static_cast<wchar_t>(0xFFFD));
            // Moves on by one byte, not by the promised length, so good text after a bad lead
            // survives: E2 41 gives U+FFFD and then "A".
            i++;
            continue;
        }
        AppendCodePoint(out, cp);
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

// Appends to what out already holds, which lets Encode put the BOM there first. A lone surrogate
// has no UTF-8 form and makes it fail.
bool EncodeUtf8(std::wstring_view s, std::string& out) {
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        uint32_t c = NextCodePoint(s, i);
        if (IsSurrogate(c) || c > 0x10FFFF)
            return false;
        AppendUtf8(c, out);
    }
    return true;
}

// On Windows our own files are the in-memory text byte for byte.
bool LittleEndianHost() {
    const uint16_t probe = 1;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// An odd last byte is dropped: it cannot be a character.
std::wstring DecodeUtf16(std::string_view b, bool bigEndian) {
    std::wstring out;
    size_t n = b.size() / 2;
    // Memory and file have the same layout in this case, so the units are copied in one block.
    if (kWide16 && !bigEndian && LittleEndianHost()) {
        out.resize(n);
        if (n)
            std::memcpy(&out[0], b.data(), 2 * n);
        return out;
    }
    out.reserve(n);
    // Builds a unit from two bytes by shifting, so the host's byte order has no effect: 41 00 read
    // as little endian is 0x0041.
    auto unit = [&](size_t k) -> uint32_t {
        unsigned char b0 = static_cast<unsigned char>(b[2 * k]);
        unsigned char b1 = static_cast<unsigned char>(b[2 * k + 1]);
        return bigEndian ? (b0 << 8u) | b1 : (b1 << 8u) | b0;
    };
    for (size_t k = 0; k < n; k++) {
        uint32_t c = unit(k);
        // Where wchar_t holds a whole code point, a surrogate pair is joined into one. A lone
        // surrogate passes through unchanged, and EncodeUtf16 writes it back the same.
        if (!kWide16 && c >= 0xD800 && c <= 0xDBFF && k + 1 < n) {
            uint32_t lo = unit(k + 1);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                k++;
            }
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

// Has no failure result, which is why Encode can fall back to it for text that no other form
// holds.
std::string EncodeUtf16(std::wstring_view s, bool bigEndian) {
    std::string out;
    out.reserve(2 * s.size() + 2);
    auto put = [&](uint32_t u) {
        char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    };
    // Always starts with a BOM, FF FE in little endian, so Decode recognises the result without
    // examining the content.
    put(0xFEFF);
    if (kWide16 && !bigEndian && LittleEndianHost()) {
        out.append(reinterpret_cast<const char*>(s.data()), 2 * s.size());
        return out;
    }
    for (wchar_t w : s) {
        uint32_t c = static_cast<uint32_t>(w);
        if (kWide16) {
            put(c & 0xFFFF);
        } else if (c > 0x10FFFF) {
            put(0xFFFD);
        } else if (c > 0xFFFF) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

bool StartsWith(std::string_view b, std::string_view prefix) {
    return b.size() >= prefix.size() && b.substr(0, prefix.size()) == prefix;
}

bool HasHighByte(std::string_view b) {
    for (char c : b)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// The encoding Decode would pick for these bytes, BOM-less forms only.
Encoding SniffBomless(std::string_view b) {
    // Text without a BOM can still begin with these bytes: "ÿþ" in Windows-1252 is FF FE and would
    // be read back as UTF-16. Reporting the BOM encoding makes Encode reject such output.
    if (StartsWith(b, "\xFF\xFE"))
        return Encoding::Utf16Le;
    if (StartsWith(b, "\xFE\xFF"))
        return Encoding::Utf16Be;
    if (StartsWith(b, "\xEF\xBB\xBF"))
        return Encoding::Utf8Bom;
    std::wstring scratch;
    // Plain ASCII is the same in both encodings and counts as Ansi; UTF-8 is chosen only when high
    // bytes are present and all of them are valid.
    if (HasHighByte(b) && DecodeUtf8(b, false, scratch))
        return Encoding::Utf8;
    return Encoding::Ansi;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Case folding for name matching: ASCII and Latin-1, the same in both builds.
uint32_t Fold(wchar_t w) {
    uint32_t c = static_cast<uint32_t>(w);
    // In Latin-1 too, lower case lies 0x20 above upper case. 0xD7 is left out because it is the
    // multiplication sign, and adding 0x20 would make it equal to the division sign.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    return c;
}

// One line: content [begin, end), line end [end, next).
struct LineRef {
    size_t begin, end, next;
};

// Accepts CR LF, a lone CR or a lone LF as line end. "a\r\nb" gives {0,1,3} and then {3,4,4}; end
// equal to next means the line has no line end, which Locate uses to tell when an insertion needs
// a break.
bool NextLine(std::wstring_view t, size_t& pos, LineRef& line) {
    if (pos >= t.size())
        return false;
    size_t e = pos;
    while (e < t.size() && t[e] != L'\r' && t[e] != L'\n')
        e++;
    size_t n = e;
    if (n < t.size()) {
        n += (t[n] == L'\r' && n + 1 < t.size() && t[n + 1] == L'\n') ? 2 : 1;
    }
    line = {pos, e, n};
    pos = n;
    return true;
}

enum class Kind { Other, Section, Entry };

struct Parsed {
    Kind kind = Kind::Other;
    std::wstring_view name;  // section name or key
    size_t valueBegin = 0;   // offset in the line just past the first '='
};

Parsed ParseLine(std::wstring_view line) {
    Parsed p;
    std::wstring_view t = Trim(line);
    if (t.empty() || t[0] == L';')
        return p;
    if (t[0] == L'[') {
        // The last bracket closes the header, so "[a]b]" names the section "a]b". Without a
        // closing bracket the line is Other and neither starts nor ends a section.
        size_t close = t.rfind(L']');
        if (close != std::wstring_view::npos) {
            p.kind = Kind::Section;
            p.name = Trim(t.substr(1, close - 1));
        }
        return p;
    }
    // Searched in the untrimmed line, because Locate adds valueBegin to the line's start: "  a =
    // 1" has its "=" at 4, so valueBegin is 5.
    size_t eq = line.find(L'=');
    if (eq == std::wstring_view::npos)
        return p;
    p.kind = Kind::Entry;
    p.name = Trim(line.substr(0, eq));
    p.valueBegin = eq + 1;
    return p;
}

// A cheap filter that spares Locate a full parse of lines outside the wanted section. It also lets
// through headers without a closing bracket, which ParseLine then sorts out.
bool MaybeSection(std::wstring_view line) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        i++;
    return i < line.size() && line[i] == L'[';
}

// Where the entry is, or where a new one goes.
struct Place {
    bool section = false;
    bool entry = false;
    size_t valueBegin = 0, valueEnd = 0;  // entry's value
    size_t insertAt = 0;                  // end of the section's last non-blank line
    bool insertNeedsBreak = false;        // that line has no line end (end of file)
};

// Returns at the first matching key of the first matching section, so later duplicates of either
// have no effect. Without a match, insertAt is meaningful only if the section was found.
Place Locate(std::wstring_view t, std::wstring_view section, std::wstring_view key) {
    Place pl;
    size_t pos = 0;
    LineRef l;
    while (NextLine(t, pos, l)) {
        std::wstring_view content = t.substr(l.begin, l.end - l.begin);
        if (!pl.section && !MaybeSection(content))
            continue;  // outside the section only headers matter
        Parsed p = ParseLine(content);
        if (p.kind == Kind::Section) {
            if (pl.section)
                break;  // the first section of the name is the one
            if (NamesEqual(p.name, section)) {
                pl.section = true;
                // Starts just after the header, so an empty section can take an entry too; each
                // later non-blank line moves it on.
                pl.insertAt = l.next;
                pl.insertNeedsBreak = l.next == l.end;
            }
            continue;
        }
        if (!pl.section)
            continue;
        if (p.kind == Kind::Entry && NamesEqual(p.name, key)) {
            pl.entry = true;
            // A replaced value keeps the line's spacing before it.
            pl.valueBegin = l.begin + p.valueBegin;
            while (pl.valueBegin < l.end && IsBlank(t[pl.valueBegin]))
                pl.valueBegin++;
            pl.valueEnd = l.end;
            return pl;
        }
        // Blank lines do not move the insertion point. In "[A]\r\nx=1\r\n\r\n[B]" it stays at 10,
        // so a new entry joins x=1 and the gap before [B] remains.
        if (!Trim(content).empty()) {
            pl.insertAt = l.next;
            pl.insertNeedsBreak = l.next == l.end;
        }
    }
    return pl;
}

// A line break would split the entry into two lines, and a NUL would cut the value short when it
// is read back.
bool Storable(std::wstring_view s) {
    for (wchar_t c : s)
        if (c == L'\r' || c == L'\n' || c == 0)
            return false;
    return true;
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

}  // namespace

// The result is a view into the same text, empty when there are only blanks. Line ends are not
// blanks here.
std::wstring_view Trim(std::wstring_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        b++;
    while (e > b && IsBlank(s[e - 1]))
        e--;
    return s.substr(b, e - b);
}

bool NamesEqual(std::wstring_view a, std::wstring_view b) {
    a = Trim(a);
    b = Trim(b);
    // Fold maps each character to exactly one other, so names of different length can never match.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

// The order of the tests decides: a BOM wins, then strictly valid UTF-8, and Windows-1252 takes
// the rest. C3 A9 reads as UTF-8 "é", while E9 alone is not valid UTF-8 and reads as Windows-1252
// "é".
Document Decode(std::string_view b) {
    Document d;
    if (b.empty()) {
        d.encoding = Encoding::Utf16Le;  // nothing to keep: write as we create
    } else if (StartsWith(b, "\xFF\xFE")) {
        d.encoding = Encoding::Utf16Le;
        d.text = DecodeUtf16(b.substr(2), false);
    } else if (StartsWith(b, "\xFE\xFF")) {
        d.encoding = Encoding::Utf16Be;
        d.text = DecodeUtf16(b.substr(2), true);
    } else if (StartsWith(b, "\xEF\xBB\xBF")) {
        d.encoding = Encoding::Utf8Bom;
        // The BOM has already settled the encoding, so bad bytes are replaced here instead of
        // leading to another guess.
        DecodeUtf8(b.substr(3), true, d.text);
    } else if (HasHighByte(b) && DecodeUtf8(b, false, d.text)) {
        d.encoding = Encoding::Utf8;
    } else {
        d.encoding = Encoding::Ansi;
        // Assigning also discards whatever the failed UTF-8 attempt had put into the text.
        d.text = DecodeAnsi(b);
    }
    return d;
}

std::string Encode(const Document& doc) {
    std::string out;
    switch (doc.encoding) {
    case Encoding::Utf16Le:
        return EncodeUtf16(doc.text, false);
    case Encoding::Utf16Be:
        return EncodeUtf16(doc.text, true);
    case Encoding::Utf8Bom:
        out = "\xEF\xBB\xBF";
        if (EncodeUtf8(doc.text, out))
            return out;
        break;
    case Encoding::Utf8:
        // Without a BOM it must still read as UTF-8 (and not start like a BOM).
        if (EncodeUtf8(doc.text, out) && SniffBomless(out) == Encoding::Utf8)
            return out;
        break;
    case Encoding::Ansi:
        // Windows-1252 bytes that happen to form UTF-8 would read back wrongly.
        if (EncodeAnsi(doc.text, out) && SniffBomless(out) == Encoding::Ansi)
            return out;
        break;
    }
    // Reached when the recorded encoding cannot hold the text or would be read back as another
    // one. This includes BOM-less UTF-8 text edited down to plain ASCII, which sniffs as Ansi. The
    // file has a BOM from then on and stays UTF-16.
    return EncodeUtf16(doc.text, false);
}

// The value is set only when the entry is found, and a null pointer just asks whether it exists.
// The view is valid as long as the text behind t.
bool Lookup(std::wstring_view t, std::wstring_view section, std::wstring_view key,
            std::wstring_view* value) {
    Place pl = Locate(t, section, key);
    if (!pl.entry)
        return false;
    if (value)
        *value = Trim(t.substr(pl.valueBegin, pl.valueEnd - pl.valueBegin));
    return true;
}

bool Set(Document& doc, std::wstring_view section, std::wstring_view key, std::wstring_view value) {
    section = Trim(section);
    key = Trim(key);
    if (!Storable(section) || !Storable(key) || !Storable(value))
        return false;
    // Such a key would not read back as itself: "[x" looks like a header, ";x" like a comment, and
    // "a=b" set to 1 would become key "a" with value "b=1".
    if (key.empty() || key[0] == L'[' || key[0] == L';' || key.find(L'=') != std::wstring_view::npos)
        return false;
    std::wstring& t = doc.text;
    Place pl = Locate(t, section, key);
    if (pl.entry) {
        // The span runs to the end of the line, so trailing blanks go with the old value, while
        // the key, the spacing before the value and the line end stay.
        t.replace(pl.valueBegin, pl.valueEnd - pl.valueBegin, value);
        return true;
    }
    std::wstring entry;
    entry.reserve(key.size() + value.size() + 3);
    entry.append(key).append(L"=").append(value).append(L"\r\n");
    if (pl.section) {
        // Only when the file ends without a line break: adding y=2 after a final "x=1" would
        // otherwise give "x=1y=2".
        if (pl.insertNeedsBreak)
            entry.insert(0, L"\r\n");
        t.insert(pl.insertAt, entry);
        return true;
    }
    if (!t.empty() && t.back() != L'\n' && t.back() != L'\r')
        t.append(L"\r\n");
    t.append(L"[").append(section).append(L"]\r\n").append(entry);
    return true;
}

// Reads leading digits and ignores what follows: "12abc" is 12, while "abc" and "-" are 0. Only
// blank text returns false, and it leaves the output untouched.
bool ParseInt(std::wstring_view v, int* out) {
    v = Trim(v);
    if (v.empty())
        return false;
    size_t i = 0;
    bool negative = v[0] == L'-';
    if (negative)
        i++;
    // Accumulate as a negative number so INT_MIN fits; saturate on overflow.
    long long n = 0;
    for (; i < v.size() && v[i] >= L'0' && v[i] <= L'9'; i++) {
        n = n * 10 - (v[i] - L'0');
        // Stopping one below INT_MIN keeps the next multiplication well within long long and still
        // shows that the number was too big. "2147483648" thus ends as INT_MAX, and "-2147483648"
        // is exactly INT_MIN.
        if (n < static_cast<long long>(INT_MIN) - 1)
            n = static_cast<long long>(INT_MIN) - 1;
    }
    if (negative)
        *out = n < INT_MIN ? INT_MIN : static_cast<int>(n);
    else
        *out = -n > INT_MAX ? INT_MAX : static_cast<int>(-n);
    return true;
}

// Two digits per byte, then the low byte of their sum as a checksum: bytes 01 FF add up to 0x100
// and give "01FF00".
std::wstring EncodeStruct(const void* src, size_t size) {
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    const unsigned char* p = static_cast<const unsigned char*>(src);
    std::wstring out;
    out.reserve(2 * size + 2);
    unsigned sum = 0;
    for (size_t i = 0; i < size; i++) {
        out.push_back(kHex[p[i] >> 4]);
        out.push_back(kHex[p[i] & 15]);
        sum += p[i];
    }
    out.push_back(kHex[(sum >> 4) & 15]);
    out.push_back(kHex[sum & 15]);
    return out;
}

bool DecodeStruct(std::wstring_view v, void* dest, size_t size) {
    // The first test keeps 2 * size + 2 from wrapping round. The length must then match exactly,
    // so a record stored with another size is refused: size 2 needs six digits.
    if (size > (SIZE_MAX - 2) / 2 || v.size() != 2 * size + 2)
        return false;
    std::vector<unsigned char> bytes(size + 1);
    unsigned sum = 0;
    // Runs one step past the data to read the checksum byte as well, which is kept out of the sum.
    for (size_t i = 0; i <= size; i++) {
        int hi = HexDigit(v[2 * i]), lo = HexDigit(v[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(hi << 4 | lo);
        if (i < size)
            sum += bytes[i];
    }
    if ((sum & 0xFF) != bytes[size])
        return false;
    // The destination is touched only once all digits and the checksum have passed, so a bad
    // record leaves it unchanged.
    if (size)
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                  static_cast<unsigned char*>(dest));
    return true;
}

// Lists duplicates and the entries of repeated sections too, although Lookup would find only the
// first. Entries before the first header are left out, since they have no section.
std::vector<Entry> ListEntries(std::wstring_view t) {
    std::vector<Entry> out;
    std::wstring_view section;
    bool inSection = false;
    size_t pos = 0;
    LineRef l;
    while (NextLine(t, pos, l)) {
        std::wstring_view content = t.substr(l.begin, l.end - l.begin);
        Parsed p = ParseLine(content);
        if (p.kind == Kind::Section) {
            section = p.name;
            inSection = true;
        } else if (p.kind == Kind::Entry && inSection) {
            out.push_back({section, p.name, Trim(content.substr(p.valueBegin))});
        }
    }
    return out;
}

// The caller must have ruled out surrogates and values above U+10FFFF, as EncodeUtf8 does; there
// is no check here. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace ini
