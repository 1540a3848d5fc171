// Small fixtures for the skin tests: picture files written by the test
// itself (so no test depends on the product's art), solid bitmaps, a temporary
// program folder with its skins\ folder and language file, a framework parent
// window that records what its buttons send, and ink measurements.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Framework.h"
#include "GuiTest.h"

namespace skintest {

// 0xAARRGGBB, straight alpha, rows top-down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    Pixels(int w, int h, uint32_t fill) : width(w), height(h), argb(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    uint32_t& at(int x, int y) { return argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};
inline uint32_t Argb(int a, COLORREF c) {
    return (static_cast<uint32_t>(a) << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool WritePng(const std::wstring& path, const Pixels& px, bool alpha);  // RGBA or RGB
bool WriteBmp(const std::wstring& path, const Pixels& px);              // 24-bit
bool WriteText(const std::wstring& path, const std::string& utf8);

// An opaque 32-bit DIB of one colour.
void SolidBitmap(CBitmap& bmp, int w, int h, COLORREF color);
// The 32-bit pixels of a DIB section (0xAARRGGBB, top-down).
std::vector<uint32_t> ReadDib(HBITMAP bmp, int* w = nullptr, int* h = nullptr);

// A fresh program folder in the temporary folder: g_szAppDir points at it
// and g_skinIni at its language file while the object lives.
class AppFolder {
public:
    AppFolder();
    ~AppFolder();
    std::wstring Dir() const { return m_dir; }  // with a trailing backslash
    std::wstring Skins() const { return m_dir + L"skins\\"; }
    void WriteSkin(const std::string& iniText);
    // A solid picture set file, e.g. Picture(L"ok_normal.png", 10, 8, red).
    void Picture(const std::wstring& name, int w, int h, COLORREF color, int alpha = 255);

private:
    std::wstring m_dir;
    std::wstring m_oldAppDir;
};

// A framework window that parents the buttons under test: reflects their
// owner drawing and records the WM_COMMANDs and scroll messages they send.
class CParentWnd : public CWnd {
public:
    struct Command {
        UINT code;
        UINT id;
        HWND from;
    };
    std::vector<Command> commands;
    std::vector<UINT> scrolls;  // posted WM_VSCROLL codes
    int routedDoubleClicks = 0;

    // Hidden unless asked: showing and hiding a top-level window costs Wine
    // about two seconds each time, and painting and messages need neither.
    BOOL Create(int w = 400, int h = 300, bool visible = false);
    int Count(UINT code) const;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    const fw::MessageMap* GetMessageMap() const override;

private:
    void OnRoutedDoubleClick() { ++routedDoubleClicks; }
};

// The test's clock for the click guard.
class FakeClock {
public:
    explicit FakeClock(DWORD start = 100000);
    ~FakeClock();
    void Advance(DWORD ms) { s_now += ms; }

private:
    static DWORD Now() { return s_now; }
    static DWORD s_now;
    fw::TickSource m_prev;
};

// Paints a button through its DrawItem into a DIB of its client size, as a
// WM_DRAWITEM with the given item state would.
guitest::Capture PaintButton(CButton& button, UINT itemState);

// The bounding box of pixels of `color` (exact); empty when there are none.
RECT InkBox(const guitest::Capture& cap, COLORREF color);
inline bool HasInk(const guitest::Capture& cap, COLORREF color) {
    RECT box = InkBox(cap, color);
    return !IsRectEmpty(&box);
}

}  // namespace skintest
