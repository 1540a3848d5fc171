#include <gtest/gtest.h>

#include <windows.h>

namespace {

// The framework's wWinMain drives the global application object to the end.
TEST(CWinApp, EntryPointRunsTheLoopUntilTheMainWindowIsGone) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    wchar_t cmd[] = L"framework_app_probe.exe";
    ASSERT_TRUE(CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 20000));
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(42u, code);  // 42: PreTranslateMessage saw the key and ExitInstance ran
}

}  // namespace
