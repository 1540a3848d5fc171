/*
 * Pins down the string class's formatting, replacing, clamping, comparing, buffer access and
 * tokenizing by exact results. Several cases are edge inputs, such as empty patterns and positions
 * out of range.
 */
#include <gtest/gtest.h>

#include "String.h"

namespace {

TEST(CString, FormatUsesWideArgumentsForPercentS) {
    CString s;
    // In this wide format %s takes wide text and %S narrow text; %02X pads 0xA to 0A.
    s.Format(L"%s\\Gaming.exe|%d|%02X|%S", L"C:\\Program Files", -7, 0xA, "narrow");
    EXPECT_STREQ(L"C:\\Program Files\\Gaming.exe|-7|0A|narrow", s);
    s.AppendFormat(L"+%X", 0xA6);
    EXPECT_STREQ(L"C:\\Program Files\\Gaming.exe|-7|0A|narrow+A6", s);
}

TEST(CString, FormatLongerThanAnyFixedBuffer) {
    std::wstring big(5000, L'x');
    CString s;
    s.Format(L"[%s]", big.c_str());
    // 5000 characters and two brackets give 5002, so the last index is 5001.
    EXPECT_EQ(5002, s.GetLength());
    EXPECT_EQ(L']', s[5001]);
}

TEST(CString, ReplaceCountsAndHandlesGrowth) {
    struct Case { const wchar_t* text; const wchar_t* from; const wchar_t* to; int count; const wchar_t* result; };
    const Case cases[] = {
        {L"a\\r\\nb\\r\\n", L"\\r\\n", L" \r\n", 2, L"a \r\nb \r\n"},
        {L"aaa", L"a", L"aa", 3, L"aaaaaa"},   // replacement contains the pattern
        {L"abc", L"", L"x", 0, L"abc"},        // empty pattern replaces nothing
        {L"abab", L"ab", L"", 2, L""},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        // Replaced text is not searched again: "aaa" gives three replacements and six letters, not
        // an endless run.
        EXPECT_EQ(c.count, s.Replace(c.from, c.to)) << c.text;
        EXPECT_STREQ(c.result, s) << c.text;
    }
}

TEST(CString, SubstringsClampOutOfRange) {
    CString s(L"Profile");
    EXPECT_STREQ(L"ile", s.Mid(4));
    EXPECT_STREQ(L"", s.Mid(40));
    // A negative start counts as 0 while the count stays 3, hence "Pro" and not a shorter piece.
    EXPECT_STREQ(L"Pro", s.Mid(-2, 3));
    EXPECT_STREQ(L"Profile", s.Left(99));
    EXPECT_STREQ(L"", s.Left(-1));
    EXPECT_STREQ(L"file", s.Right(4));
    EXPECT_STREQ(L"Profile", s.Right(99));
    EXPECT_EQ(-1, s.Find(L'P', 99));
    EXPECT_EQ(3, s.Find(L"f"));
    EXPECT_EQ(-1, s.Find(L"x"));
}

TEST(CString, CompareNoCaseAndOrdering) {
    EXPECT_EQ(0, CString(L"GamingMouse").CompareNoCase(L"gamingmouse"));
    EXPECT_LT(CString(L"a").Compare(L"b"), 0);
    EXPECT_TRUE(CString(L"x") == L"x");
    EXPECT_TRUE(L"y" != CString(L"x"));
}

TEST(CString, BufferRoundTripTakesLengthFromTerminator) {
    CString s(L"old");
    wchar_t* p = s.GetBuffer(260);
    wcscpy(p, L"C:\\dir\\");
    // The text was written behind the object's back, so its length is taken from the terminator:
    // 7, no longer the 3 of "old".
    s.ReleaseBuffer();
    EXPECT_EQ(7, s.GetLength());
    EXPECT_STREQ(L"C:\\dir\\", s);
}

TEST(CString, TokenizeSkipsEmptyFields) {
    CString s(L"Ok,,10,20,");
    int pos = 0;
    std::wstring got;
    // The position is both cursor and end mark: it turns negative once no field is left, so the
    // last field "20" is still added.
    for (CString t = s.Tokenize(L",", pos); pos >= 0; t = s.Tokenize(L",", pos)) got += t.str() + L"|";
    EXPECT_EQ(L"Ok|10|20|", got);
}

}  // namespace
