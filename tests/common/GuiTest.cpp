/*
 * Drives real windows inside the test's own thread and turns what they draw into pixels that can
 * be compared or saved. The captures all end in FromDC, which copies a rectangle into a 32-bit
 * bitmap and hands back a plain vector, so a Capture outlives the window and DC it came from. The
 * PNG writer builds the whole file in memory without a compression library and writes it in one
 * go. TestWindow logs messages as its procedure receives them, so a test pumps with PumpUntil or
 * PumpPending before it reads posted ones from the log.
 */
#include "GuiTest.h"

#include <cstdio>

namespace guitest {

std::wstring BuiltProgramFolder() {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring dir = exe;
    // Cuts the file name but keeps the backslash: C:\build\tests\t.exe gives C:\build\tests\, and
    // the call below folds "..\bin\" into C:\build\bin\.
    dir.erase(dir.find_last_of(L'\\') + 1);
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW((dir + L"..\\bin\\").c_str(), MAX_PATH, full, nullptr);
    return full;
}

namespace {

void DispatchOne(MSG& m) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
}

// Copies `rc` of `src` into a top-down 32-bit DIB.
Capture FromDC(HDC src, const RECT& rc, HWND printFrom) {
    Capture cap;
    cap.width = rc.right - rc.left;
    cap.height = rc.bottom - rc.top;
    if (cap.Empty()) return Capture();
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = cap.width;
    // A negative height makes the rows run top-down, so index 0 of the copy is the top left pixel,
    // as Pixel() expects.
    bi.bmiHeader.biHeight = -cap.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC mem = CreateCompatibleDC(src);
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    if (printFrom) {
        // Drawn by the window itself; 1 = PW_CLIENTONLY.
        PrintWindow(printFrom, mem, 1);
    } else {
        BitBlt(mem, 0, 0, cap.width, cap.height, src, rc.left, rc.top, SRCCOPY);
    }
    // GDI may still hold batched drawing calls; they must be finished before the bitmap's memory
    // is read directly.
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    cap.bgra.assign(p, p + static_cast<size_t>(cap.width) * static_cast<size_t>(cap.height));
    // The pixels are already copied, since deleting the bitmap frees `bits`. It is selected out
    // first because a bitmap cannot be deleted while a DC holds it.
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    return cap;
}

// Bitwise CRC-32 starting from all ones. The closing inversion is left to the caller, Chunk.
uint32_t Crc(const uint8_t* p, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// Highest byte first, as PNG wants its numbers: 320 becomes 00 00 01 40.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

// The length counts the data alone, while the checksum covers the type and the data. An empty
// chunk such as IEND therefore has length 0 and a checksum over its four type letters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

}  // namespace

// The condition is tested after every dispatched message and again once the queue is empty, so it
// is checked at least once even with a timeout of 0.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {  // not ours to eat: leave it for the loop that wants it
                PostQuitMessage(static_cast<int>(m.wParam));
                return done();
            }
            DispatchOne(m);
            if (done()) return true;
        }
        if (done()) return true;
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - spent, QS_ALLINPUT);
    }
}

int ThreadWindowCount() {
    int n = 0;
    // The callback adds one through the pointer, then returns TRUE to keep the enumeration going.
    // Hidden windows count too.
    EnumThreadWindows(
        GetCurrentThreadId(), [](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), TRUE; },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

// Messages posted by the handlers during the loop are dispatched as well. A quit message ends it
// early and is posted again for the outer loop.
void PumpPending() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        DispatchOne(m);
    }
}

COLORREF Capture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    uint32_t v = bgra[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    // Swaps red and blue between the two layouts: 0x00FF8000 in the capture becomes the COLORREF
    // 0x000080FF.
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

namespace {

// The client area, printed by the window itself when `print` is set.
Capture ClientCapture(HWND wnd, bool print) {
    RECT rc{};
    GetClientRect(wnd, &rc);
    HDC dc = GetDC(wnd);
    Capture cap = FromDC(dc, rc, print ? wnd : nullptr);
    ReleaseDC(wnd, dc);
    return cap;
}

}  // namespace

Capture CaptureClientPrint(HWND wnd) { return ClientCapture(wnd, true); }

Capture CaptureClient(HWND wnd) { return ClientCapture(wnd, false); }

Capture CaptureDC(HDC dc, const RECT& rc) { return FromDC(dc, rc, nullptr); }

bool WritePngPixels(const std::wstring& path, int width, int height, const uint32_t* argb, bool alpha) {
    if (width <= 0 || height <= 0) return false;
    // Raw scanlines (filter 0), stored in uncompressed deflate blocks.
    std::vector<uint8_t> raw;
    // Each row is one filter byte plus its pixels: 320 x 240 in RGB takes 240 * (1 + 960) = 230640
    // bytes.
    raw.reserve(static_cast<size_t>(height) * (1 + (alpha ? 4 : 3) * static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            uint32_t v = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            raw.push_back(static_cast<uint8_t>(v >> 16));
            raw.push_back(static_cast<uint8_t>(v >> 8));
            raw.push_back(static_cast<uint8_t>(v));
            if (alpha) raw.push_back(static_cast<uint8_t>(v >> 24));
        }
    }
    std::vector<uint8_t> z{0x78, 0x01};
    for (size_t at = 0; at < raw.size();) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        // A stored block holds at most 65535 bytes and the last one carries the end flag. 230640
        // bytes make three full blocks and a final one of 34035.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // The length is followed by its complement, both low byte first, which lets a reader check
        // the block header.
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    }
    // Adler-32 over the uncompressed bytes, which closes the zlib stream. For the bytes 1, 2: a
    // goes 2, 4 and b goes 2, 6, giving 0x00060004. Reducing at each step keeps the sums from
    // overflowing.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) { a = (a + c) % 65521; b = (b + a) % 65521; }
    Put32(z, (b << 16) | a);

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});  // 8-bit RGBA or RGB
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});

    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    bool ok = fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed first, so that happens after a short write too, and data that fails to
    // flush on closing also yields false.
    return fclose(f) == 0 && ok;
}

// Saved without alpha, because GDI drawing does not keep the top byte of a pixel meaningful.
bool SavePng(const Capture& cap, const std::wstring& path) {
    return !cap.Empty() && WritePngPixels(path, cap.width, cap.height, cap.bgra.data(), false);
}

// ---- TestWindow ----

LRESULT CALLBACK TestWindow::Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // The object's pointer arrives with this message and is kept in the window. Messages sent
    // earlier in the creation find no object and are not logged.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
    if (self) self->m_log.push_back(MSG{h, msg, wp, lp, 0, {0, 0}});
    if (msg == WM_ERASEBKGND && self) {
        RECT rc;
        GetClientRect(h, &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, self->m_brush);
        // Nonzero says the background is erased, so the default procedure is not asked to do it.
        return 1;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

TestWindow::TestWindow(int width, int height, const wchar_t* title, DWORD style, COLORREF background)
    : m_brush(CreateSolidBrush(background)) {
    // Registered once, by the first window made; later windows reuse the class. The brush is per
    // window, which is why the class has none.
    static const ATOM cls = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &TestWindow::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = L"guitest.TestWindow";
        return RegisterClassW(&wc);
    }();
    (void)cls;
    m_hwnd = CreateWindowExW(0, L"guitest.TestWindow", title, style, 40, 40, width, height, nullptr, nullptr,
                             GetModuleHandleW(nullptr), this);
    // Paints now rather than at the next pump, so a visible window shows its background when the
    // constructor returns.
    if (m_hwnd && (style & WS_VISIBLE)) UpdateWindow(m_hwnd);
}

TestWindow::~TestWindow() {
    if (m_hwnd && IsWindow(m_hwnd)) {
        // Unlinks the object first, so the messages sent during destruction no longer reach its
        // log. The brush goes last, after the window that paints with it.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    DeleteObject(m_brush);
}

int TestWindow::Count(UINT msg) const {
    int n = 0;
    for (const MSG& m : m_log) n += m.message == msg;
    return n;
}

// Searches from the newest entry back. The pointer leads into the log, so it holds only until
// another message is logged or ClearLog runs.
const MSG* TestWindow::Last(UINT msg) const {
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
        if (it->message == msg) return &*it;
    return nullptr;
}

::testing::AssertionResult PixelIs(const Capture& cap, int x, int y, COLORREF expected, int tolerance) {
    COLORREF got = cap.Pixel(x, y);
    if (got == CLR_INVALID)
        return ::testing::AssertionFailure() << "(" << x << "," << y << ") is outside the " << cap.width << "x"
                                             << cap.height << " capture";
    auto within = [&](int shift) {
        // The channels are compared as signed numbers so that a darker pixel gives a small
        // negative: 0x10 against 0x12 is -2, which passes with a tolerance of 2.
        int d = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
        return (d < 0 ? -d : d) <= tolerance;
    };
    if (within(0) && within(8) && within(16)) return ::testing::AssertionSuccess();
    char buf[96];
    snprintf(buf, sizeof buf, "pixel (%d,%d) is 0x%06lX, expected 0x%06lX", x, y, static_cast<unsigned long>(got),
             static_cast<unsigned long>(expected));
    return ::testing::AssertionFailure() << buf;
}

}  // namespace guitest
