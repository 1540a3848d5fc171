#include <windows.h>

// Placeholder entry point: the main dialog replaces it.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return 0;
}
