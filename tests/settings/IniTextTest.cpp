// The INI text engine without files: decoding, lookup rules, edits, numbers,
// the struct encoding and hostile input.
#include "settings/IniText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

using ini::Encoding;

namespace {

// Returns a marker for a missing entry, so that one string comparison can tell it from an entry
// with an empty value. The found view is copied, so the result does not depend on the text
// searched.
std::wstring Value(std::wstring_view text, const wchar_t* sec, const wchar_t* key) {
    std::wstring_view v;
    if (!ini::Lookup(text, sec, key, &v))
        return L"<missing>";
    return std::wstring(v);
}

// line holds the __LINE__ of the row. SCOPED_TRACE prints it, so a failure inside the loop points
// to its table row.
struct DecodeCase {
    int line;
    std::string bytes;
    Encoding encoding;
    std::wstring text;
};

// A byte order mark decides first. Without one, valid UTF-8 with non-ASCII characters reads as
// UTF-8 and the rest as ANSI, while empty input counts as UTF-16LE. F1 80 81 is ANSI because F1
// opens a four-byte sequence and only two bytes follow. 3D D8 00 DE gives the units D83D DE00, the
// pair for U+1F600. Some literals are split after a hex escape, which would otherwise take a
// following "a" as another digit.
TEST(IniDecode, PicksTheEncodingAndKeepsEveryByte) {
    const DecodeCase cases[] = {
        {__LINE__, std::string("\xFF\xFE" "a\0=\0\xF1\0", 8), Encoding::Utf16Le, L"a=\u00F1"},
        {__LINE__, std::string("\xFE\xFF\0a\0=\x4E\x2D", 8), Encoding::Utf16Be, L"a=\u4E2D"},
        {__LINE__, "\xEF\xBB\xBF" "a=\xC3\xB1", Encoding::Utf8Bom, L"a=\u00F1"},
        {__LINE__, "a=\xC3\xB1 \xE4\xB8\xAD", Encoding::Utf8, L"a=\u00F1 \u4E2D"},
        {__LINE__, "a=\xF1\x80\x81", Encoding::Ansi, L"a=\u00F1\u20AC\u0081"},
        {__LINE__, "a=plain", Encoding::Ansi, L"a=plain"},
        {__LINE__, "", Encoding::Utf16Le, L""},
        // A pair outside the BMP and an odd trailing byte.
        {__LINE__, std::string("\xFF\xFE\x3D\xD8\x00\xDE\x41", 7), Encoding::Utf16Le, L"\U0001F600"},
        {__LINE__, "\xF0\x9F\x98\x80", Encoding::Utf8, L"\U0001F600"},
        // Overlong UTF-8 is not UTF-8.
        {__LINE__, "\xC0\xAF", Encoding::Ansi, L"\u00C0\u00AF"},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.line);
        ini::Document d = ini::Decode(c.bytes);
        EXPECT_EQ(c.encoding, d.encoding);
        EXPECT_EQ(c.text, d.text);
        // The index is tied to the row order: a row inserted above the odd-byte case means
        // changing the 7. That case has 7 bytes, and the last is half a unit with no character to
        // stand for it.
        if (c.line != cases[7].line) {  // the odd byte is the one thing dropped
            // Empty input is the other exception: it encodes to the byte order mark alone.
            EXPECT_EQ(c.bytes.empty() ? std::string("\xFF\xFE") : c.bytes, ini::Encode(d));
        }
    }
}

// Covers the values 1 to 255, including those with no printable character in the code page. 0x81,
// for one, decodes to U+0081 and must return from there as the same byte.
TEST(IniDecode, EveryAnsiByteSurvivesAWrite) {
    std::string all;
    for (int b = 1; b < 256; b++)
        all.push_back(static_cast<char>(b));
    all = "\xF1" + all;  // not valid UTF-8, so it reads as ANSI
    ini::Document d = ini::Decode(all);
    ASSERT_EQ(Encoding::Ansi, d.encoding);
    EXPECT_EQ(all, ini::Encode(d));
}

// An encoding is usable only if its bytes decode to the same text again. U+00C3 U+00B1 would
// become C3 B1, which reads as the single letter U+00F1. In the last row the leading U+FEFF would
// become EF BB BF, be taken for a byte order mark and vanish from the text.
TEST(IniEncode, FallsBackToUtf16WhenTheEncodingCannotHoldTheText) {
    struct {
        int line;
        Encoding encoding;
        std::wstring text;
    } cases[] = {
        {__LINE__, Encoding::Ansi, L"a=\u4E2D"},
        {__LINE__, Encoding::Ansi, L"a=\u00C3\u00B1"},  // its bytes would read back as UTF-8
        {__LINE__, Encoding::Ansi, L"\u00FF\u00FEa=1"},  // would read back as a UTF-16 BOM
        {__LINE__, Encoding::Utf8, L"\uFEFFa=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ini::Document d{c.text, c.encoding};
        // Decoding the result checks both halves at once: the encoding was switched, and no
        // character was lost on the way.
        ini::Document back = ini::Decode(ini::Encode(d));
        EXPECT_EQ(Encoding::Utf16Le, back.encoding);
        EXPECT_EQ(c.text, back.text);
    }
}

// value is the expected result of Value, so "<missing>" in a row means that Lookup must return
// false.
struct LookupCase {
    int line;
    const wchar_t* text;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
};

// Names are trimmed on both sides, in the file and in the request, and compared without regard to
// case. An entry splits at its first '=', so "k=a=b" has the value "a=b". A header runs to the
// last ']' in its line, so "[a]b]" names "a]b". An entry before the first header belongs to no
// section. The search does not go on to a second section of the same name, even if the first lacks
// the key.
TEST(IniLookup, MatchesNamesAsTheSkinFilesExpect) {
    const LookupCase cases[] = {
        {__LINE__, L"[S]\r\n64=x\r\n", L"S", L"64 ", L"x"},
        {__LINE__, L"[S]\r\n64 =x\r\n", L"S", L"64", L"x"},
        {__LINE__, L"[S]\r\nKeyName=x\r\n", L"s", L"keyname", L"x"},
        {__LINE__, L"[ Setting ]\r\n  Totle =  3  \r\n", L"Setting", L"Totle", L"3"},
        {__LINE__, L"[S]\r\nk=a=b\r\n", L"S", L"k", L"a=b"},
        {__LINE__, L"[S]\r\nk=\r\n", L"S", L"k", L""},
        {__LINE__, L"k=1\r\n[S]\r\n", L"S", L"k", L"<missing>"},
        {__LINE__, L"[A]\r\nk=1\r\n[S]\r\n", L"S", L"k", L"<missing>"},
        {__LINE__, L"[S]\r\n;k=1\r\n", L"S", L";k", L"<missing>"},
        {__LINE__, L"[S]\r\nk\r\n", L"S", L"k", L"<missing>"},
        {__LINE__, L"[S]\nk=lf\n", L"S", L"k", L"lf"},
        {__LINE__, L"[S]\rk=cr\r", L"S", L"k", L"cr"},
        {__LINE__, L"[S]\r\nk=no end", L"S", L"k", L"no end"},
        {__LINE__, L"[S]\r\n\u00C9t\u00E9=1\r\n", L"S", L"\u00E9T\u00C9", L"1"},
        // Duplicates: the first section of a name, and its first entry, win.
        {__LINE__, L"[S]\r\nk=1\r\nk=2\r\n", L"S", L"k", L"1"},
        {__LINE__, L"[S]\r\nk=1\r\n[s]\r\nk=2\r\n", L"S", L"k", L"1"},
        {__LINE__, L"[S]\r\n[S]\r\nk=2\r\n", L"S", L"k", L"<missing>"},
        // A header without ']' opens nothing.
        {__LINE__, L"[S\r\nk=1\r\n", L"S", L"k", L"<missing>"},
        {__LINE__, L"[a]b]\r\nk=1\r\n", L"a]b", L"k", L"1"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(std::wstring(c.value), Value(c.text, c.section, c.key));
    }
}

// before and after are whole texts, so a row also fails if a line other than the edited one
// changes.
struct SetCase {
    int line;
    const wchar_t* before;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    const wchar_t* after;
};

// An edit replaces everything from the start of the value to the end of the line: "k = old  "
// becomes "k = new", without the trailing blanks but with the file's own spelling of the key. The
// line end of an edited line stays, LF included, while an added line gets CRLF. If the last line
// has no end, it gets one first, or the new text would run on from it.
TEST(IniSet, EditsOneLineAndKeepsEveryOther) {
    const SetCase cases[] = {
        {__LINE__, L"", L"S", L"k", L"v", L"[S]\r\nk=v\r\n"},
        {__LINE__, L"; head\r\n", L"S", L"k", L"v", L"; head\r\n[S]\r\nk=v\r\n"},
        {__LINE__, L"[A]\r\nx=1", L"S", L"k", L"v", L"[A]\r\nx=1\r\n[S]\r\nk=v\r\n"},
        // In place, the spacing before the value kept, the entry not moved.
        {__LINE__, L"[S]\r\na = 1  \r\nk = old  \r\nb=2\r\n", L"S", L"K", L"new",
         L"[S]\r\na = 1  \r\nk = new\r\nb=2\r\n"},
        {__LINE__, L"[S]\nk=old\n", L"S", L"k", L"", L"[S]\nk=\n"},
        // Added at the end of the section, before the blank lines that part it
        // from the next one.
        {__LINE__, L"[S]\r\na=1\r\n\r\n[T]\r\nb=2\r\n", L"s", L"k", L"v",
         L"[S]\r\na=1\r\nk=v\r\n\r\n[T]\r\nb=2\r\n"},
        {__LINE__, L"[S]\r\n[T]\r\n", L"S", L"k", L"v", L"[S]\r\nk=v\r\n[T]\r\n"},
        {__LINE__, L"[S]", L"S", L"k", L"v", L"[S]\r\nk=v\r\n"},
        {__LINE__, L"[S]\r\na=1", L"S", L"k", L"v", L"[S]\r\na=1\r\nk=v\r\n"},
        // Duplicates: the first one is the one edited.
        {__LINE__, L"[S]\r\nk=1\r\n[S]\r\nk=2\r\n", L"S", L"k", L"3", L"[S]\r\nk=3\r\n[S]\r\nk=2\r\n"},
        {__LINE__, L"[S]\r\nk=1\r\nk=2\r\n", L"S", L"k", L"3", L"[S]\r\nk=3\r\nk=2\r\n"},
        // Names are written trimmed.
        {__LINE__, L"", L" S ", L"64 ", L"v", L"[S]\r\n64=v\r\n"},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.line);
        ini::Document d{c.before, Encoding::Utf16Le};
        ASSERT_TRUE(ini::Set(d, c.section, c.key, c.value));
        EXPECT_EQ(std::wstring(c.after), d.text);
        // The lookup uses the names as passed, so the row with " S " and "64 " also shows that
        // untrimmed names find the trimmed entry.
        EXPECT_EQ(std::wstring(c.value), Value(d.text, c.section, c.key));
    }
}

// Each row would change its meaning once written as a line. "a\r\n[T]" would leave the value "a"
// and open a section T, the key "a=b" would read as key "a" with the value "b=v", and ";k" would
// turn the entry into a comment.
TEST(IniSet, RefusesWhatWouldNotReadBack) {
    const struct {
        int line;
        // Strings rather than pointers, so that the NUL inside the last value reaches Set instead
        // of ending the text there.
        std::wstring section, key, value;
    } cases[] = {
        {__LINE__, L"S", L"k", L"a\r\n[T]"},
        {__LINE__, L"S", L"k", L"a\nb"},
        {__LINE__, L"S\n", L"k", L"v"},
        {__LINE__, L"S", L"", L"v"},
        {__LINE__, L"S", L"  ", L"v"},
        {__LINE__, L"S", L"a=b", L"v"},
        {__LINE__, L"S", L"[k", L"v"},
        {__LINE__, L"S", L";k", L"v"},
        {__LINE__, L"S", L"k", std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ini::Document d{L"[S]\r\nk=1\r\n", Encoding::Utf16Le};
        EXPECT_FALSE(ini::Set(d, c.section, c.key, c.value));
        // A refused call must leave the document exactly as it was, so the names and the value
        // have to be checked before any edit.
        EXPECT_EQ(L"[S]\r\nk=1\r\n", d.text);
    }
}

// The result says whether there was text to read, not whether a number was found: "abc" gives true
// and 0, the empty text false. A '+' is not taken as a sign, and "0x10" stops at the x after
// reading 0. Digits beyond the range of int hold the result at the nearest limit: 4294967297 is
// 2^32 + 1 and gives INT_MAX.
TEST(IniParseInt, ReadsTheLeadingNumberAndSaturates) {
    const struct {
        int line;
        const wchar_t* text;
        bool ok;
        int value;
    } cases[] = {
        {__LINE__, L"-1", true, -1},
        {__LINE__, L"16711680", true, 16711680},
        {__LINE__, L"42abc", true, 42},
        {__LINE__, L"12 34", true, 12},
        {__LINE__, L"abc", true, 0},
        {__LINE__, L"+5", true, 0},
        {__LINE__, L"-", true, 0},
        {__LINE__, L"0x10", true, 0},
        {__LINE__, L"  7  ", true, 7},
        {__LINE__, L"", false, 0},
        {__LINE__, L"2147483647", true, INT_MAX},
        {__LINE__, L"2147483648", true, INT_MAX},
        {__LINE__, L"4294967297", true, INT_MAX},  // not wrapped to 1
        {__LINE__, L"99999999999999999999999999", true, INT_MAX},
        {__LINE__, L"-2147483648", true, INT_MIN},
        {__LINE__, L"-2147483649", true, INT_MIN},
        {__LINE__, L"-99999999999999999999999999", true, INT_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The odd start value exposes a call that returns true without storing its 0.
        int n = 12345;
        EXPECT_EQ(c.ok, ini::ParseInt(c.text, &n));
        if (c.ok) {
            EXPECT_EQ(c.value, n);
        }
    }
}

// The text has to be exactly 2 * (size + 1) digits long: 8 for 3 bytes, so sizes 2 and 4 fail on
// the same text. Digits may be in either case, but a leading blank is not skipped.
TEST(IniStruct, EncodesWithTheByteSumAndRefusesAnyFlaw) {
    const unsigned char bytes[3] = {0x01, 0x02, 0xFF};
    EXPECT_EQ(L"0102FF02", ini::EncodeStruct(bytes, 3));
    // With no bytes the sum is 0, and its two digits are still written.
    EXPECT_EQ(L"00", ini::EncodeStruct(bytes, 0));

    const struct {
        int line;
        const wchar_t* value;
        size_t size;
        bool ok;
    } cases[] = {
        {__LINE__, L"0102FF02", 3, true},
        {__LINE__, L"0102ff02", 3, true},
        {__LINE__, L"0102FF02", 4, false},
        {__LINE__, L"0102FF02", 2, false},
        {__LINE__, L"0102FF03", 3, false},
        {__LINE__, L"0102FG02", 3, false},
        {__LINE__, L"0102FF0", 3, false},
        {__LINE__, L" 0102FF02", 3, false},
        {__LINE__, L"", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // One byte larger than the struct, so the row that asks for size 4 stays within the array.
        unsigned char dest[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        EXPECT_EQ(c.ok, ini::DecodeStruct(c.value, dest, c.size));
        if (c.ok) {
            EXPECT_EQ(0x01, dest[0]);
            EXPECT_EQ(0x02, dest[1]);
            EXPECT_EQ(0xFF, dest[2]);
        } else {
            // The sum comes last in the text, so decoded bytes must not reach dest until it has
            // been checked.
            for (unsigned char b : dest) {
                EXPECT_EQ(0xAA, b);
            }
        }
    }
}

// Deterministic noise: no crash, and an edit still reads back.
TEST(IniRobustness, GarbageLongLinesAndNulsParseAndEdit) {
    // The fixed seed gives the same inputs in every run, so a failure can be repeated. The
    // arithmetic relies on unsigned wraparound, which is well defined.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    std::string inputs[40];
    for (int i = 0; i < 36; i++) {
        size_t n = next() % 3000;
        for (size_t k = 0; k < n; k++) {
            // The upper half is used because the low bits of such a generator repeat after very
            // few steps.
            uint32_t r = next() >> 16;
            // Mix in the characters that matter to the parser.
            static const char kSpecial[] = "[]=;\r\n \t\0";
            // About one character in four comes from kSpecial. r % 9 reaches indexes 0 to 8, and
            // index 8 is the NUL written in the literal, not the one that ends it.
            inputs[i].push_back(r % 4 == 0 ? kSpecial[r % 9] : static_cast<char>(r));
        }
        // A quarter of the noise gets a UTF-16LE mark and another quarter a UTF-8 one, to send it
        // through those decoders. The rest starts with whatever bytes came up.
        if (i % 4 == 1)
            inputs[i] = "\xFF\xFE" + inputs[i];
        if (i % 4 == 2)
            inputs[i] = "\xEF\xBB\xBF" + inputs[i];
    }
    inputs[36] = "[S]\r\nk=" + std::string(100000, 'x') + "\r\nz=" + std::string(100000, '\xE9');
    inputs[37] = "[S]\r\nk=1\r\nlong=" + std::string(50, '\0') + "\r\n[T";
    // The 13th byte is half of the '='. Without it the last line is a bare k, which is no entry,
    // so Set has to add one.
    inputs[38] = std::string("\xFF\xFE[\0S\0]\0\n\0k\0=\0", 13);  // truncated mid-character
    inputs[39] = "[S]\r\nk=12";  // truncated mid-line
    for (const std::string& in : inputs) {
        ini::Document d = ini::Decode(in);
        (void)ini::Lookup(d.text, L"S", L"k", nullptr);
        // The names and the value are plain, so Set has no ground to refuse, however broken the
        // text around them is.
        ASSERT_TRUE(ini::Set(d, L"S", L"k", L"written"));
        // Going through bytes again also covers the choice of encoding, not just the edit in
        // memory.
        ini::Document back = ini::Decode(ini::Encode(d));
        EXPECT_EQ(L"written", Value(back.text, L"S", L"k"));
    }
    ini::Document big = ini::Decode(inputs[36]);
    // E9 followed by E9 is not valid UTF-8, so the input reads as ANSI with one character per
    // byte. The full length also shows that the text engine does not cut long values.
    EXPECT_EQ(100000u, Value(big.text, L"S", L"z").size());
}

}  // namespace
