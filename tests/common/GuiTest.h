// Helpers for tests that make real windows on the test display: a bounded
// message pump, pixel captures of windows and DCs (with PNG output for
// screenshots), a plain top-level test window, and pixel checks that report
// the caller's line.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace guitest {

// build/bin, beside this program's build/tests, with a closing backslash.
std::wstring BuiltProgramFolder();

// Dispatches messages until `done` holds or `timeoutMs` passed; true when it held.
// Waits on the queue between checks (never sleeps a fixed time).
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Dispatches what is queued now, without waiting.
void PumpPending();

// The top-level windows of this thread now (tooltips and value tips among them).
int ThreadWindowCount();

// A 32-bit top-down capture. Pixel() gives a COLORREF (0x00BBGGRR).
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bgra;  // one 0xAARRGGBB value per pixel, rows top-down
    bool Empty() const { return width <= 0 || height <= 0; }
    COLORREF Pixel(int x, int y) const;
};
// The client area through PrintWindow (the window paints into our bitmap; it
// need not be on top or even visible).
Capture CaptureClientPrint(HWND wnd);
// The client area as it is on the screen (BitBlt from the window's DC).
Capture CaptureClient(HWND wnd);
// A rectangle of any DC (a memory DC, the screen).
Capture CaptureDC(HDC dc, const RECT& rc);
// Writes an 8-bit RGB PNG; false when the file could not be written.
bool SavePng(const Capture& cap, const std::wstring& path);
// Pixels 0xAARRGGBB, rows top-down, as an RGBA (alpha) or RGB PNG.
bool WritePngPixels(const std::wstring& path, int width, int height, const uint32_t* argb, bool alpha);

// A visible top-level window of a plain class, destroyed with the object.
// It records the messages it receives (Count, Last) and paints its client
// area in `background`.
class TestWindow {
public:
    TestWindow(int width = 320, int height = 240, const wchar_t* title = L"test",
               DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, COLORREF background = RGB(255, 255, 255));
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND hwnd() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    int Count(UINT msg) const;
    const MSG* Last(UINT msg) const;  // null when never received
    void ClearLog() { m_log.clear(); }

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd = nullptr;
    HBRUSH m_brush = nullptr;
    std::vector<MSG> m_log;
};

// The pixel at (x, y) equals `expected` within `tolerance` per channel.
::testing::AssertionResult PixelIs(const Capture& cap, int x, int y, COLORREF expected, int tolerance = 0);

}  // namespace guitest

// Pixel checks that fail at the line that calls them.
#define EXPECT_PIXEL(cap, x, y, color) EXPECT_TRUE(::guitest::PixelIs((cap), (x), (y), (color)))
#define EXPECT_PIXEL_NEAR(cap, x, y, color, tol) EXPECT_TRUE(::guitest::PixelIs((cap), (x), (y), (color), (tol)))
