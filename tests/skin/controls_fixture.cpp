/*
 * Gives the control tests a live parent window, a message pump, solid bitmaps, BMP files and a
 * temporary program folder. A global test environment holds one GDI+ session for the run.
 * CParentWnd logs messages as its window procedure receives them, so posted ones appear after
 * PumpTranslated has dispatched them. CAppFolder points g_szAppDir at a folder of its own from
 * construction to destruction, and pictures written into Skins() with WriteBmp go away with it.
 */
#include "controls_fixture.h"

#include <cstdio>
#include <vector>

#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace ctltest {

namespace {
// GDI+ for the whole run, as the program has it.
class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(m_session.Started()); }

private:
    CGdiplusSession m_session;
};
// googletest takes ownership of the environment, so nothing here deletes it. The registration
// happens in this initializer, before main runs.
[[maybe_unused]] ::testing::Environment* const g_gdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);
}  // namespace

CParentWnd::CParentWnd(int w, int h) {
    static const CBrush back(kParentBack);  // the class keeps it for the whole run
    const wchar_t* cls = fw::RegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), back);
    CreateEx(0, cls, L"controls", WS_POPUP | WS_CLIPCHILDREN, 20, 20, w, h, nullptr, nullptr);
    // Shown without activation: Wine leaves such a window to itself, where hiding
    // an activated one waits two seconds for a window manager that is not there.
    ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow();
}

std::vector<LoggedMsg> CParentWnd::Messages(UINT msg) const {
    std::vector<LoggedMsg> out;
    for (const LoggedMsg& m : m_log)
        if (m.msg == msg) out.push_back(m);
    return out;
}

LRESULT CParentWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // WM_COMMAND and WM_NOTIFY lie below WM_USER, so a button's click does not show up in this
    // log.
    if (msg >= WM_USER || msg == WM_VSCROLL || msg == WM_HSCROLL) {
        m_log.push_back({msg, wp, lp});
        // The hook runs after logging and before the default handling, so Messages() called from
        // it already finds this message.
        if (onMessage) onMessage(msg, wp, lp);
    }
    return CWnd::WindowProc(msg, wp, lp);
}

void PumpTranslated() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (fw::PreTranslate(&m)) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

HBITMAP MakeBitmap(int w, int h, COLORREF color) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // The negative height makes row 0 the top row.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* p = static_cast<DWORD*>(bits);
    // COLORREF keeps red in its low byte, a 32-bit DIB pixel keeps blue there, so the two change
    // places: RGB(200, 0, 0) becomes 0xFFC80000.
    const DWORD px = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < w * h; ++i) p[i] = px;
    // The caller owns the bitmap and has to delete it.
    return bmp;
}

CString ExeDir() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (wchar_t* slash = wcsrchr(path, L'\\')) slash[1] = 0;
    return CString(path);
}

}  // namespace ctltest

namespace ctltest {

bool WriteBmp(const CString& path, int w, int h, const std::function<COLORREF(int x, int y)>& pixel) {
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and get 16, 4 pixels
    // take 12 and stay at 12.
    const int stride = (w * 3 + 3) & ~3;
    BITMAPFILEHEADER fh{};
    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof ih;
    ih.biWidth = w;
    ih.biHeight = h;  // bottom-up
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biSizeImage = static_cast<DWORD>(stride * h);
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    std::vector<BYTE> rows(ih.biSizeImage);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = pixel(x, y);
            // The file stores the bottom row first, so y = 0 lands in the last stored row. Padding
            // bytes keep the vector's zeros.
            BYTE* p = &rows[static_cast<size_t>((h - 1 - y) * stride + x * 3)];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    FILE* f = _wfopen(path, L"wb");
    if (!f) return false;
    bool ok = fwrite(&fh, sizeof fh, 1, f) == 1 && fwrite(&ih, sizeof ih, 1, f) == 1 &&
              fwrite(rows.data(), rows.size(), 1, f) == 1;
    // The file is closed even after a failed write, and an error on the final flush also counts as
    // failure.
    return fclose(f) == 0 && ok;
}

CAppFolder::CAppFolder() : m_oldAppDir(g_szAppDir) {
    wchar_t tmp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tmp);
    // The process id keeps test programs that run side by side out of each other's folder.
    m_dir.Format(L"%sskin2_controls_%lu\\", tmp, GetCurrentProcessId());
    CreateDirectoryW(m_dir, nullptr);
    CreateDirectoryW(Skins(), nullptr);
    wcsncpy(g_szAppDir, m_dir, MAX_PATH - 1);
}

CAppFolder::~CAppFolder() {
    WIN32_FIND_DATAW fd;
    CString pattern = Skins() + L"*";
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(Skins() + fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // RemoveDirectoryW takes only empty folders: the files go first, then skins, then its parent.
    RemoveDirectoryW(Skins());
    RemoveDirectoryW(m_dir);
    wcsncpy(g_szAppDir, m_oldAppDir, MAX_PATH - 1);
}

}  // namespace ctltest
