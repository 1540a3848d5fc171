// Stands in for Gaming.exe in a staged program folder: it leaves a file
// "Gaming.ran" beside itself, so a test can tell that the service started it.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring marker(path, n);
    marker = marker.substr(0, marker.rfind(L'\\') + 1) + L"Gaming.ran";
    HANDLE f = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(f);
    return 0;
}
