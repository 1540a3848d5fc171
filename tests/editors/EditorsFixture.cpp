#include "EditorsFixture.h"

#include <cstdio>

#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "WinApp.h"

namespace edtest {

namespace {

// GDI+ for the whole run, as the program has it.
class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_session = new CGdiplusSession; ASSERT_TRUE(m_session->Started()); }
    void TearDown() override { delete m_session; }

private:
    CGdiplusSession* m_session = nullptr;
};
[[maybe_unused]] ::testing::Environment* const g_gdiplus = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    Put16(out, at, v & 0xFFFF);
    Put16(out, at + 2, v >> 16);
}

bool WriteBytes(const std::wstring& path, const void* data, size_t size) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    const bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

void RemoveTree(const std::wstring& dir) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(dir + name + L"\\");
            else DeleteFileW((dir + name).c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

}  // namespace

bool WriteBmp(const std::wstring& path, int w, int h, const std::function<COLORREF(int x, int y)>& pixel) {
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    std::vector<uint8_t> out(54 + stride * static_cast<uint32_t>(h), 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, 54);
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(w));
    Put32(out, 22, static_cast<uint32_t>(h));  // bottom-up rows
    Put16(out, 26, 1);
    Put16(out, 28, 24);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = out.data() + 54 + static_cast<size_t>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            const COLORREF c = pixel(x, y);
            row[x * 3] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    return WriteBytes(path, out.data(), out.size());
}

bool WritePng(const std::wstring& path, int w, int h, COLORREF color) {
    const uint32_t argb = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), argb);
    return guitest::WritePngPixels(path, w, h, px.data(), false);
}

// ---- ProgramFolder ----

ProgramFolder::ProgramFolder() : m_oldAppDir(g_szAppDir) {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    static int serial = 0;
    wchar_t name[64];
    swprintf(name, 64, L"editorstest_%lu_%d\\", GetCurrentProcessId(), ++serial);
    m_dir = std::wstring(tmp) + name;
    CreateDirectoryW(m_dir.c_str(), nullptr);
    CreateDirectoryW(Skins().c_str(), nullptr);
    CreateDirectoryW((Skins() + L"DefaultPic\\").c_str(), nullptr);
    wcscpy_s(g_szAppDir, MAX_PATH, m_dir.c_str());
    g_skinIni.SetPath(m_dir + L"skin_test.ini");
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    m_oldCwd = cwd;
    SetCurrentDirectoryW(m_dir.c_str());
}

ProgramFolder::~ProgramFolder() {
    SetCurrentDirectoryW(m_oldCwd.c_str());
    wcscpy_s(g_szAppDir, MAX_PATH, m_oldAppDir.c_str());
    g_skinIni.SetPath(L"");
    RemoveTree(m_dir);
}

void ProgramFolder::WriteSkin(const std::string& iniText) const {
    WriteBytes(m_dir + L"skin_test.ini", iniText.data(), iniText.size());
}

// ---- SkinFonts ----

SkinFonts::SkinFonts() {
    g_strFontFace = L"Tahoma";
    g_fontSmall.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
}

SkinFonts::~SkinFonts() { g_fontSmall.DeleteObject(); }

// ---- CHostWnd ----

CHostWnd::CHostWnd(int w, int h) {
    EXPECT_TRUE(CreateEx(0, nullptr, L"editors test", WS_POPUP | WS_VISIBLE, 0, 0, w, h, nullptr, nullptr));
}

std::vector<WPARAM> CHostWnd::Received(UINT msg) const {
    std::vector<WPARAM> out;
    for (const MSG& m : m_log)
        if (m.message == msg) out.push_back(m.wParam);
    return out;
}

LRESULT CHostWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg >= WM_USER) m_log.push_back(MSG{m_hWnd, msg, wp, lp, 0, {}});
    return CWnd::WindowProc(msg, wp, lp);
}

void PumpTranslated() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        if (!fw::PreTranslate(&m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
}

}  // namespace edtest
