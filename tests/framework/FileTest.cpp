/*
 * Checks file search and file access on real files in a temp folder that the fixture makes for
 * each test and removes afterwards. In a search, FindFile tells whether there is a match, and
 * FindNextFile must run before an entry is read; its result says whether another follows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "File.h"

namespace {

// A fresh folder under the temp folder, removed with its files.
struct TempFolder : ::testing::Test {
    CString dir;
    void SetUp() override {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        // The process id keeps simultaneous runs apart, and the closing backslash lets file names
        // be appended directly.
        dir.Format(L"%sfwfind%lu\\", tmp, GetCurrentProcessId());
        CreateDirectoryW(dir, nullptr);
    }
    void TearDown() override {
        CFileFind f;
        for (BOOL more = f.FindFile(dir + L"*.*"); more;) {
            more = f.FindNextFile();
            if (!f.IsDirectory()) DeleteFileW(f.GetFilePath());
        }
        // The search handle is closed first, since an open one can keep the folder from being
        // removed.
        f.Close();
        RemoveDirectoryW(dir);
    }
    void Make(const wchar_t* name, const char* text) {
        CFile f;
        ASSERT_TRUE(f.Open(dir + name, CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(f.Write(text, static_cast<UINT>(strlen(text))));
    }
};

TEST_F(TempFolder, FindVisitsEveryMatchIncludingTheLast) {
    Make(L"a.mac", "1");
    Make(L"b.mac", "22");
    Make(L"c.ini", "333");
    std::set<std::wstring> seen;
    CFileFind f;
    for (BOOL more = f.FindFile(dir + L"*.mac"); more;) {
        more = f.FindNextFile();
        seen.insert(f.GetFileName().str());
        EXPECT_EQ(dir + f.GetFileName(), f.GetFilePath());
    }
    EXPECT_EQ((std::set<std::wstring>{L"a.mac", L"b.mac"}), seen);
    EXPECT_FALSE(f.FindFile(dir + L"*.none"));
}

TEST_F(TempFolder, FileWritesReadsAndTruncatesOnlyWhenAsked) {
    Make(L"f.bin", "hello");
    CFile f;
    ASSERT_TRUE(f.Open(dir + L"f.bin", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
    EXPECT_EQ(5u, f.GetLength());
    // Zeroed and larger than the five bytes read, so the text is terminated.
    char buf[8] = {};
    EXPECT_EQ(5u, f.Read(buf, sizeof buf));
    EXPECT_STREQ("hello", buf);
    f.Close();
    // Without modeNoTruncate the same create flag empties the existing file.
    ASSERT_TRUE(f.Open(dir + L"f.bin", CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(0u, f.GetLength());
    f.Close();
    EXPECT_FALSE(f.Open(dir + L"missing.bin", CFile::modeRead));
}

}  // namespace
