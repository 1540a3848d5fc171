// The yardstick for Gaming.exe's start: one top-level window of the same
// size that paints itself once, built like the program.
#include <windows.h>

#include "Marks.h"

namespace {
LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region; without it WM_PAINT would keep coming.
        HDC dc = BeginPaint(h, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(h, &ps);
        fw::Mark("painted");
        return 0;
    }
    case WM_CLOSE:
        // Leads to WM_DESTROY, whose quit message makes GetMessageW return 0 and ends the loop in
        // wWinMain. A benchmark that posts WM_CLOSE thus gets a normal exit.
        DestroyWindow(h);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE, PWSTR, int) {
    fw::Mark("first line");
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = inst;
    wc.lpszClassName = L"BenchMinimal";
    RegisterClassW(&wc);
    // bench_gaming finds the window by this exact title. WS_VISIBLE shows it without a ShowWindow
    // call.
    CreateWindowExW(0, wc.lpszClassName, L"Bench minimal", WS_POPUP | WS_VISIBLE, 0, 0, 1170, 700, nullptr, nullptr,
                    inst, nullptr);
    fw::Mark("window made");
    MSG m;
    // The test is > 0 because GetMessageW returns -1 on an error, which would otherwise count as
    // true.
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}
