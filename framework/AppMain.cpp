// The entry point of GUI programs: it drives the global application object.
// In its own file so that only programs that need an entry point take it.
#include "Marks.h"
#include "WinApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    fw::Mark("first line");
    return fw::RunApplication();
}
