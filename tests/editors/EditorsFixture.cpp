/*
 * Sets up and tears down what the editor tests run in: a program folder on disk, global fonts, a
 * window that logs messages and a message pump. ProgramFolder and SkinFonts work by scope,
 * changing process-wide state (current directory, font globals) in the constructor and undoing or
 * releasing it in the destructor. DialogSkin combines the two, then writes the skin and its
 * pictures.
 */
#include "EditorsFixture.h"

#include <cwchar>

#include "SkinGlobals.h"
#include "WinApp.h"

namespace edtest {

namespace {

// What the test may have written below the folder, picture folders included.
void RemoveTree(const std::wstring& dir) {
    WIN32_FIND_DATAW fd;
    // `dir` must end in a backslash, since the pattern and child paths are made by plain
    // appending; the recursive call adds one for that reason.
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
    // Succeeds only on an empty folder, so it comes after the loop and after the search handle is
    // closed.
    RemoveDirectoryW(dir.c_str());
}

// Case-sensitive; the length test keeps size() - 4 from wrapping, and a bare ".png" doesn't count.
bool IsPng(const std::wstring& name) { return name.size() > 4 && name.compare(name.size() - 4, 4, L".png") == 0; }

}  // namespace

std::wstring TempPath(const wchar_t* prefix) {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    static int serial = 0;
    wchar_t name[64];
    swprintf(name, 64, L"%s_%lu_%d", prefix, GetCurrentProcessId(), ++serial);
    return std::wstring(tmp) + name;
}

// ---- ProgramFolder ----

ProgramFolder::ProgramFolder() {
    CreateDirectoryW((Skins() + L"DefaultPic\\").c_str(), nullptr);
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    m_oldCwd = cwd;
    SetCurrentDirectoryW(m_app.Dir().c_str());
}

// The skin fixture then restores g_szAppDir and g_skinIni.
ProgramFolder::~ProgramFolder() {
    // Must come before RemoveTree: Windows won't remove a folder that is a process's current
    // directory.
    SetCurrentDirectoryW(m_oldCwd.c_str());
    RemoveTree(m_app.Dir());
}

void ProgramFolder::WritePictures(std::initializer_list<Picture> pictures) const {
    for (const Picture& p : pictures) {
        const skintest::Pixels px(p.width, p.height, skintest::Argb(255, p.color));
        const std::wstring path = Skins() + p.name;
        EXPECT_TRUE(IsPng(p.name) ? skintest::WritePng(path, px, false) : skintest::WriteBmp(path, px)) << "writing "
                                                                                                     << ::testing::PrintToString(p.name);
    }
}

// ---- SkinFonts ----

SkinFonts::SkinFonts() {
    g_strFontFace = L"Tahoma";
    g_fontSmall.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
}

SkinFonts::~SkinFonts() { g_fontSmall.DeleteObject(); }

DialogSkin::DialogSkin(const std::string& skin, std::initializer_list<Picture> pictures) {
    folder.WriteSkin(skin);
    folder.WritePictures(pictures);
}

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
    // Logged before the base class handles it. Messages below WM_USER (0x0400) are left out, so
    // Received(WM_COMMAND), 0x0111, is always empty.
    if (msg >= WM_USER) m_log.push_back(MSG{m_hWnd, msg, wp, lp, 0, {}});
    return CWnd::WindowProc(msg, wp, lp);
}

void PumpTranslated() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            // PeekMessageW has taken the quit message off the queue; posting it again lets an
            // outer loop end with the same exit code.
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
