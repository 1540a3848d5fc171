// CIniFile over real files: one read or one whole-file replace per call.
#include "settings/IniFile.h"

#include "TestUtil.h"

#include <string>

namespace {

// N counts the NUL the compiler puts after a literal, so N - 1 keeps the NULs written inside the
// text and drops that last one. A std::string built straight from the pointer would end at the
// first NUL, which in a UTF-16 literal comes after its first character.
template <size_t N>
std::string Bytes(const char (&s)[N]) {
    return std::string(s, N - 1);
}

// Each test gets its own fixture object and so its own folder. dir has to stay the first member:
// members are initialized in the order of declaration, and both ini and file take their path from
// it.
class IniFileTest : public ::testing::Test {
protected:
    TempDir dir;
    CIniFile ini{dir.WPath("test.ini")};
    fs::path file = dir.Path("test.ini");
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndFirstWriteCreatesIt) {
    EXPECT_EQ(L"def", ini.GetString(L"S", L"k", L"def"));
    EXPECT_EQ(-7, ini.GetInt(L"S", L"k", -7));
    // The marker value shows that a failed GetStruct leaves the caller's buffer as it was.
    unsigned char b = 0x5A;
    EXPECT_FALSE(ini.GetStruct(L"S", L"k", &b, 1));
    EXPECT_EQ(0x5A, b);
    // Checked before the first write, because the three reads above must not create the file.
    EXPECT_FALSE(fs::exists(file));

    ASSERT_TRUE(ini.WriteString(L"S", L"k", L"v"));
    EXPECT_EQ(Utf16Le("[S]\r\nk=v\r\n"), ReadBytes(file));
    EXPECT_EQ(1u, FileCount(dir.Root()));  // no temporary file left beside it
}

// The struct text is two hex digits per byte plus two for the low byte of the sum: 0x01 + 0x02 +
// 0xFF = 0x102, so "02" follows "0102FF".
TEST_F(IniFileTest, IntegersAndStructsReadBackAsWritten) {
    ASSERT_TRUE(ini.WriteInt(L"S", L"neg", -1));
    ASSERT_TRUE(ini.WriteString(L"S", L"mixed", L"42abc"));
    ASSERT_TRUE(ini.WriteString(L"S", L"none", L"abc"));
    ASSERT_TRUE(ini.WriteString(L"S", L"empty", L""));
    const unsigned char bytes[3] = {0x01, 0x02, 0xFF};
    ASSERT_TRUE(ini.WriteStruct(L"S", L"rec", bytes, 3));

    EXPECT_EQ(L"-1", ini.GetString(L"S", L"neg", L""));
    EXPECT_EQ(-1, ini.GetInt(L"S", L"neg", 5));
    EXPECT_EQ(42, ini.GetInt(L"S", L"mixed", 5));
    // The default stands in for a missing or empty value only. Text without a leading number is a
    // present value and reads as 0, not as 5.
    EXPECT_EQ(0, ini.GetInt(L"S", L"none", 5));
    EXPECT_EQ(5, ini.GetInt(L"S", L"empty", 5));  // an empty value reads as missing
    EXPECT_EQ(L"0102FF02", ini.GetString(L"S", L"rec", L""));

    unsigned char out[4] = {9, 9, 9, 9};
    EXPECT_TRUE(ini.GetStruct(L"S", L"rec", out, 3));
    EXPECT_EQ(0xFF, out[2]);
    unsigned char keep[4] = {9, 9, 9, 9};
    // Asking for 4 bytes fails because the entry holds 3 bytes and their sum.
    EXPECT_FALSE(ini.GetStruct(L"S", L"rec", keep, 4));
    // WriteString puts a wrong sum into the entry, 03 where the bytes give 02, so the length fits
    // and only the sum can fail.
    ASSERT_TRUE(ini.WriteString(L"S", L"rec", L"0102FF03"));
    EXPECT_FALSE(ini.GetStruct(L"S", L"rec", keep, 3));
    for (unsigned char c : keep) {
        EXPECT_EQ(9, c);
    }
}

// Index 2046 is the last of the 2047 characters that survive. The 'y' there fixes both the length
// and which end is cut: the start of the text is kept.
TEST_F(IniFileTest, LongValuesAreCutTo2047Characters) {
    std::wstring longText(3000, L'x');
    longText[2046] = L'y';
    ASSERT_TRUE(ini.WriteString(L"S", L"k", longText.c_str()));
    std::wstring got = ini.GetString(L"S", L"k", L"");
    EXPECT_EQ(2047u, got.size());
    EXPECT_EQ(L'y', got.back());
}

// The name mixes a Latin letter, a CJK character and one outside the BMP, which takes two wchar_t
// units on Windows. The section and key are then looked up in other case.
TEST_F(IniFileTest, KeepsAnyUtf16Text) {
    const wchar_t* name = L"Perfil \u00F1 \u4E2D \U0001F600";
    ASSERT_TRUE(ini.WriteString(L"Profile0Setting", L"Profil_Name", name));
    EXPECT_EQ(name, ini.GetString(L"Profile0Setting", L"Profil_Name", L""));
    // Names match without regard to case, also outside ASCII.
    EXPECT_EQ(name, ini.GetString(L"profile0setting", L"PROFIL_NAME", L""));
}

// Files from earlier installations, in every encoding they may have.
TEST_F(IniFileTest, ReadsAndEditsLegacyEncodingsInPlace) {
    // One letter, U+00F1, is stored as F1, as C3 B1, as F1 00 or as 00 F1, depending on the
    // encoding. The added line uses that encoding too but ends in CRLF even where the file has
    // bare LF. The UTF-16 literals are split before the digit 2, since "\02" would be one octal
    // escape.
    const struct {
        int line;
        std::string bytes;
        std::string after;  // the same file once k2 is added
    } cases[] = {
        {__LINE__, "[S]\r\nName = Perfil \xF1  \r\nk=1\r\n",
         "[S]\r\nName = Perfil \xF1  \r\nk=1\r\nk2=2\r\n"},
        {__LINE__, "[S]\r\nName = Perfil \xC3\xB1  \r\nk=1\r\n",
         "[S]\r\nName = Perfil \xC3\xB1  \r\nk=1\r\nk2=2\r\n"},
        {__LINE__, "\xEF\xBB\xBF[S]\nName = Perfil \xC3\xB1  \nk=1\n",
         "\xEF\xBB\xBF[S]\nName = Perfil \xC3\xB1  \nk=1\nk2=2\r\n"},
        {__LINE__, Bytes("\xFF\xFE[\0S\0]\0\n\0N\0a\0m\0e\0=\0P\0e\0r\0f\0i\0l\0 \0\xF1\0\n\0"),
         Bytes("\xFF\xFE[\0S\0]\0\n\0N\0a\0m\0e\0=\0P\0e\0r\0f\0i\0l\0 \0\xF1\0\n\0"
                     "k\0" "2\0=\0" "2\0\r\0\n\0")},
        {__LINE__, Bytes("\xFE\xFF\0[\0S\0]\0\n\0N\0a\0m\0e\0=\0P\0e\0r\0f\0i\0l\0 \0\xF1\0\n"),
         Bytes("\xFE\xFF\0[\0S\0]\0\n\0N\0a\0m\0e\0=\0P\0e\0r\0f\0i\0l\0 \0\xF1\0\n"
                     "\0k\0" "2\0=\0" "2\0\r\0\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        WriteBytes(file, c.bytes);
        // The blanks after the name are trimmed from the value, yet c.after shows that they stay
        // in the file.
        EXPECT_EQ(L"Perfil \u00F1", ini.GetString(L"S", L"Name", L""));
        ASSERT_TRUE(ini.WriteInt(L"S", L"k2", 2));
        EXPECT_EQ(c.after, ReadBytes(file));
    }
}

// The starting file is plain ASCII and so counts as ANSI, which cannot hold U+4E2D. The whole file
// changes encoding, and the older entry must still read back.
TEST_F(IniFileTest, ANSIFileTakesUtf16WhenTheTextNeedsIt) {
    WriteBytes(file, "[S]\r\na = x  \r\n");
    ASSERT_TRUE(ini.WriteString(L"S", L"Name", L"\u4E2D"));
    EXPECT_EQ(L"\u4E2D", ini.GetString(L"S", L"Name", L""));
    EXPECT_EQ(L"x", ini.GetString(L"S", L"a", L""));
    // compare returns 0 when the first two bytes equal the UTF-16LE byte order mark.
    EXPECT_EQ(0, ReadBytes(file).compare(0, 2, "\xFF\xFE"));
}

TEST_F(IniFileTest, WriteOfTheSameValueLeavesTheFileAlone) {
    ASSERT_TRUE(ini.WriteInt(L"S", L"k", 1));
    std::string before = ReadBytes(file);
    // Success is expected here too: a value that is already in place is not a failure.
    ASSERT_TRUE(ini.WriteInt(L"S", L"k", 1));
    EXPECT_EQ(before, ReadBytes(file));
}

TEST(IniFileFailure, MissingFolderOrEmptyPathFailsQuietly) {
    TempDir dir;
    CIniFile missing(dir.WPath("no-such-folder") + L"/GamingMouse");
    EXPECT_FALSE(missing.WriteString(L"S", L"k", L"v"));
    EXPECT_FALSE(missing.WriteInt(L"S", L"k", 1));
    EXPECT_EQ(L"d", missing.GetString(L"S", L"k", L"d"));
    // A write does not create the folder its path lacks.
    EXPECT_FALSE(fs::exists(dir.Path("no-such-folder")));
    EXPECT_EQ(0u, FileCount(dir.Root()));

    // The skin file object before its path is set.
    CIniFile unset;
    // Without a path, reads return the caller's default and writes return false, just as with a
    // missing folder.
    EXPECT_EQ(L"d", unset.GetString(L"GLOBAL", L"FONT", L"d"));
    EXPECT_EQ(3, unset.GetInt(L"S", L"k", 3));
    EXPECT_FALSE(unset.WriteString(L"S", L"k", L"v"));

    // A folder where the file should be: reads give defaults, writes fail.
    fs::create_directories(dir.Path("folder"));
    CIniFile folder(dir.WPath("folder"));
    EXPECT_EQ(L"d", folder.GetString(L"S", L"k", L"d"));
    EXPECT_FALSE(folder.WriteString(L"S", L"k", L"v"));
    // The one entry counted is the folder itself, so the failed write left nothing beside it.
    EXPECT_EQ(1u, FileCount(dir.Root()));
}

TEST(IniFileFailure, SetPathMovesLaterCallsToTheNewFile) {
    TempDir dir;
    CIniFile ini(dir.WPath("a"));
    ASSERT_TRUE(ini.WriteInt(L"S", L"k", 1));
    ini.SetPath(dir.WPath("b"));
    // "b" does not exist yet, so the default comes back. A 1 here would mean that the object still
    // read "a".
    EXPECT_EQ(0, ini.GetInt(L"S", L"k", 0));
    ASSERT_TRUE(ini.WriteInt(L"S", L"k", 2));
    // A fresh object on "a" still finds 1, so the second write went to "b" alone.
    EXPECT_EQ(1, CIniFile(dir.WPath("a")).GetInt(L"S", L"k", 0));
}

// A kept file reads like a plain one, and follows every change of the file:
// another program's rewrite, its own writes, removal, a new path.
TEST(IniFileKept, FollowsTheFileThroughEveryChange) {
    TempDir dir;
    CIniFile kept(dir.WPath("skin"));
    kept.KeepWhileUnchanged(true);
    // This read finds no file. That result must not be kept either, or the next read would miss
    // the file that other creates.
    EXPECT_EQ(L"d", kept.GetString(L"S", L"k", L"d"));  // no file yet

    // A second object on the same path plays the other program. Nothing tells kept about its
    // writes, so kept has to notice them from the file.
    CIniFile other(dir.WPath("skin"));
    ASSERT_TRUE(other.WriteString(L"S", L"k", L"one"));
    EXPECT_EQ(L"one", kept.GetString(L"S", L"k", L"d"));
    ASSERT_TRUE(other.WriteString(L"S", L"k", L"three"));  // another size
    EXPECT_EQ(L"three", kept.GetString(L"S", L"k", L"d"));
    ASSERT_TRUE(other.WriteString(L"S", L"k", L"tw0"));  // the same size, a later write
    ASSERT_TRUE(other.WriteString(L"S", L"k", L"two"));
    EXPECT_EQ(L"two", kept.GetString(L"S", L"k", L"d"));

    // The write has to build on the current text of the file: k, last set through other, must
    // still be there beside n afterwards.
    ASSERT_TRUE(kept.WriteInt(L"S", L"n", 5));
    EXPECT_EQ(5, kept.GetInt(L"S", L"n", 0));
    EXPECT_EQ(L"two", kept.GetString(L"S", L"k", L"d"));

    CIniFile copy = kept;  // keeps the mode, not the text
    fs::remove(dir.Path("skin"));
    // Once the file is gone, text read earlier must not be served in its place.
    EXPECT_EQ(L"d", kept.GetString(L"S", L"k", L"d"));
    EXPECT_EQ(L"d", copy.GetString(L"S", L"k", L"d"));
    ASSERT_TRUE(CIniFile(dir.WPath("other")).WriteString(L"S", L"k", L"o"));
    kept.SetPath(dir.WPath("other"));
    EXPECT_EQ(L"o", kept.GetString(L"S", L"k", L"d"));
}

}  // namespace
