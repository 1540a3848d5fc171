// A program staged beside the replacement DLLs and started for a test.
#include "Fixture.h"

namespace vmouse {
namespace {

// Full path of a file in the folder of the running test program. Without a backslash in the path,
// npos + 1 wraps to 0 and the name stands alone.
std::wstring Beside(const wchar_t* name) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring p(exe);
    return p.substr(0, p.find_last_of(L'\\') + 1) + name;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST_F(VMouseTest, StagedProgramTalksToTheController) {
    // Declared outside the block so the last check can still name the folder after the stage's
    // destructor has run.
    std::wstring folder;
    {
        Stage stage;
        folder = stage.Folder();
        ASSERT_FALSE(folder.empty());
        for (const wchar_t* name : {L"hid.dll", L"setupapi.dll", L"vmouse.exe"})
            EXPECT_TRUE(Exists(folder + L"\\" + name)) << name;
        ASSERT_TRUE(stage.Add(Beside(L"vmouse_probe.exe")));

        // This process has no NEBRIX_VMOUSE and no override: the child gets both.
        SetEnvironmentVariableW(L"NEBRIX_VMOUSE", nullptr);
        SetEnvironmentVariableW(L"WINEDLLOVERRIDES", nullptr);
        Process p = StartProgram(folder + L"\\vmouse_probe.exe", ctl_->Namespace());
        ASSERT_TRUE(p);
        DWORD code = 0;
        ASSERT_TRUE(p.Wait(20000, &code));
        // The exit code must equal the number of interfaces, five for Config::Mouse().
        EXPECT_EQ(code, Config::Mouse().interfaces.size());
        EXPECT_EQ(ctl_->OpenHandles(), 0) << "the ended program's handles are closed";
    }
    EXPECT_FALSE(Exists(folder)) << "the stage removes its folder";
}

TEST_F(VMouseTest, StageCopiesFolders) {
    Stage stage;
    // A sibling of the stage folder, so the file can turn up in the stage only if Add copies it
    // with its subfolder.
    std::wstring src = stage.Folder() + L"-src";
    ASSERT_TRUE(CreateDirectoryW(src.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((src + L"\\Lan").c_str(), nullptr));
    HANDLE f = CreateFileW((src + L"\\Lan\\skin_En.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    // Opened without sharing, so it has to be closed before Add can read it.
    CloseHandle(f);
    EXPECT_TRUE(stage.Add(src + L"\\Lan"));
    EXPECT_TRUE(Exists(stage.Folder() + L"\\Lan\\skin_En.ini"));
    // RemoveDirectoryW takes only empty folders: the file goes first, then the inner folder, then
    // the outer.
    DeleteFileW((src + L"\\Lan\\skin_En.ini").c_str());
    RemoveDirectoryW((src + L"\\Lan").c_str());
    RemoveDirectoryW(src.c_str());
}

}  // namespace
}  // namespace vmouse
