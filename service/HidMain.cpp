// Placeholder entry point of hid.exe until the service window (CHidApp,
// CMyWnd) takes its place.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return 0;
}
