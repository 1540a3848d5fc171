// Windows only: the Win32 file layer under the store, and the per-user folder.
#include "settings/FileIo.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"
#include "settings/UserFolder.h"

#include "TestUtil.h"

#include <windows.h>

namespace {

TEST(WinFile, FileNamesMatchWithoutRegardToCase) {
    TempDir dir;
    ASSERT_TRUE(CIniFile(dir.WPath("GamingMouse")).WriteInt(L"Setting", L"Totle", 4));
    EXPECT_EQ(4, CIniFile(dir.WPath("GAMINGMOUSE")).GetInt(L"setting", L"totle", 0));
    EXPECT_EQ(1u, FileCount(dir.Root()));
}

TEST(WinFile, RelativePathsStartAtTheCurrentFolder) {
    TempDir dir;
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    ASSERT_TRUE(SetCurrentDirectoryW(dir.Root().wstring().c_str()));
    bool wrote = CIniFile(L"Lan\\skin.ini").WriteString(L"GLOBAL", L"FONT", L"Arial");
    SetCurrentDirectoryW(old);
    EXPECT_FALSE(wrote);  // "Lan" does not exist
    fs::create_directories(dir.Path("Lan"));
    SetCurrentDirectoryW(dir.Root().wstring().c_str());
    wrote = CIniFile(L"Lan\\skin.ini").WriteString(L"GLOBAL", L"FONT", L"Arial");
    SetCurrentDirectoryW(old);
    EXPECT_TRUE(wrote);
    EXPECT_EQ(L"Arial", CIniFile((dir.Root() / "Lan" / "skin.ini").wstring()).GetString(L"GLOBAL", L"FONT", L""));
}

// The other program may be in the middle of a read when we replace the file.
// Windows lets the rename through; Wine refuses it while the reader holds the
// file. Either way the reader keeps the whole old file and the file on disk is
// whole, old or new, with nothing left beside it.
TEST(WinFile, AReaderHoldingTheFileSeesItWhole) {
    TempDir dir;
    std::wstring path = dir.WPath("GamingMouse");
    CIniFile ini(path);
    ASSERT_TRUE(ini.WriteInt(L"S", L"k", 1));
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    bool wrote = ini.WriteInt(L"S", L"k", 2);
    char buf[64] = {};
    DWORD got = 0;
    ReadFile(reader, buf, sizeof buf, &got, nullptr);
    CloseHandle(reader);
    EXPECT_EQ(Utf16Le("[S]\r\nk=1\r\n"), std::string(buf, got));
    EXPECT_EQ(wrote ? 2 : 1, ini.GetInt(L"S", L"k", 0));
    EXPECT_EQ(1u, FileCount(dir.Root()));
    // Once the reader is gone the write goes through.
    EXPECT_TRUE(ini.WriteInt(L"S", L"k", 3));
    EXPECT_EQ(3, ini.GetInt(L"S", L"k", 0));
}

TEST(WinFile, ReadOnlyFileIsLeftAsItWas) {
    TempDir dir;
    std::wstring path = dir.WPath("GamingMouse");
    CIniFile ini(path);
    ASSERT_TRUE(ini.WriteInt(L"S", L"k", 1));
    std::string before = ReadBytes(dir.Path("GamingMouse"));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ini.WriteInt(L"S", L"k", 2));
    EXPECT_EQ(before, ReadBytes(dir.Path("GamingMouse")));
    EXPECT_EQ(1u, FileCount(dir.Root()));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WinFile, FileHeldWithoutSharingFailsTheWriteOnly) {
    TempDir dir;
    std::wstring path = dir.WPath("GamingMouse");
    CIniFile ini(path);
    ASSERT_TRUE(ini.WriteInt(L"S", L"k", 1));
    HANDLE locker = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locker);
    EXPECT_FALSE(ini.WriteInt(L"S", L"k", 2));
    EXPECT_EQ(7, ini.GetInt(L"S", L"k", 7));  // cannot be read either: the default
    CloseHandle(locker);
    EXPECT_EQ(1, ini.GetInt(L"S", L"k", 7));
    EXPECT_EQ(1u, FileCount(dir.Root()));
}

// Our files and the system's profile functions read each other's text,
// records included.
TEST(WinFile, SystemProfileFunctionsAndOursReadEachOther) {
    TempDir dir;
    std::wstring ours = dir.WPath("ours.ini"), theirs = dir.WPath("theirs.ini");
    CIniFile ini(ours);
    const unsigned char rec[3] = {0x01, 0x02, 0xFF};
    ASSERT_TRUE(ini.WriteString(L"Profile0Setting", L"Profil_Name", L"Perfil \u00F1 \u4E2D"));
    ASSERT_TRUE(ini.WriteInt(L"Profile0Setting", L"DPI_Cur", -1));
    ASSERT_TRUE(ini.WriteStruct(L"Profile0Setting", L"ButtonAssigned0", rec, 3));
    wchar_t buf[64] = {};
    GetPrivateProfileStringW(L"Profile0Setting", L"Profil_Name", L"", buf, 64, ours.c_str());
    EXPECT_EQ(std::wstring(L"Perfil \u00F1 \u4E2D"), buf);
    EXPECT_EQ(-1, static_cast<int>(GetPrivateProfileIntW(L"Profile0Setting", L"DPI_Cur", 5, ours.c_str())));
    unsigned char out[3] = {};
    EXPECT_TRUE(GetPrivateProfileStructW(L"Profile0Setting", L"ButtonAssigned0", out, 3, ours.c_str()));
    EXPECT_EQ(0xFF, out[2]);

    ASSERT_TRUE(WritePrivateProfileStringW(L"Setting", L"BGFilesPath", L"C:\\bg \u00F1.jpg", theirs.c_str()));
    ASSERT_TRUE(WritePrivateProfileStructW(L"Setting", L"rec", const_cast<unsigned char*>(rec), 3, theirs.c_str()));
    CIniFile back(theirs);
    EXPECT_EQ(L"C:\\bg \u00F1.jpg", back.GetString(L"Setting", L"BGFilesPath", L""));
    unsigned char out2[3] = {};
    EXPECT_TRUE(back.GetStruct(L"Setting", L"rec", out2, 3));
    EXPECT_EQ(0xFF, out2[2]);
}

TEST(UserFolder, ChainCreatesEachMissingLevel) {
    TempDir dir;
    std::wstring base = dir.Root().wstring();
    CreateFolderChain(base, kUserFolder);
    EXPECT_TRUE(fs::is_directory(dir.Path("Nebrix") / "PZW-730"));
    // Again over what exists, and over a file standing where a folder should: no harm.
    CreateFolderChain(base, kUserFolder);
    WriteBytes(dir.Path("Other"), "x");
    CreateFolderChain(base, L"\\Other\\Sub\\");
    EXPECT_EQ("x", ReadBytes(dir.Path("Other")));
    EXPECT_FALSE(fs::exists(dir.Path("Other") / "Sub"));
}

TEST(UserFolder, AppDataIsTheRoamingFolderAndThePathsJoinIt) {
    std::wstring appData = GetAppDataFolder();
    ASSERT_FALSE(appData.empty());
    EXPECT_TRUE(fs::is_directory(appData));
    // Under Wine: C:\users\<user>\AppData\Roaming.
    EXPECT_NE(std::wstring::npos, appData.find(L"\\AppData\\Roaming"));
    EXPECT_EQ(appData + L"\\Nebrix\\PZW-730\\GamingMouse", GamingMousePath());
    EXPECT_EQ(appData + L"\\Nebrix\\PZW-730\\MacroSetting", MacroSettingPath());
    EXPECT_EQ(appData + L"\\Nebrix\\PZW-730\\BulletSetting", BulletSettingPath());
    EXPECT_EQ(L"", UserFilePath(L"", kGamingMouseFile));

    CreateUserFolder(kUserFolder);
    EXPECT_TRUE(fs::is_directory(appData + L"\\Nebrix\\PZW-730"));
    // A first start of the configuration program: folder, then a complete file.
    std::wstring path = GamingMousePath();
    DeleteFileW(path.c_str());
    MouseSetting* s = new MouseSetting();
    EXPECT_FALSE(LoadSettingFile(*s, path, true));
    EXPECT_TRUE(LoadSettingFile(*s, path, true));
    delete s;
    EXPECT_EQ(6, CIniFile(path).GetInt(L"Setting", L"Totle", 0));
    DeleteFileW(path.c_str());
}

}  // namespace
