// Fixtures of the editor and dialog tests: a program folder of the test's
// own (language file, pictures written by the test), the shared skin fonts,
// a host window that reflects owner drawing and logs what its children post,
// and a pump that runs the translation chain as the program's loops do.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Framework.h"
#include "GuiTest.h"

namespace edtest {

// A 24-bit BMP (what OLE picture loading reads) and an opaque PNG.
bool WriteBmp(const std::wstring& path, int w, int h, const std::function<COLORREF(int x, int y)>& pixel);
bool WritePng(const std::wstring& path, int w, int h, COLORREF color);

// A fresh program folder with skins\ and skins\DefaultPic\. While it lives,
// g_szAppDir, g_skinIni and the current directory (which relative picture
// folders are read from) point at it.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    std::wstring Skins() const { return m_dir + L"skins\\"; }
    void WriteSkin(const std::string& iniText) const;

private:
    std::wstring m_dir;
    std::wstring m_oldAppDir;
    std::wstring m_oldCwd;
};

// g_strFontFace and g_fontSmall as the main window makes them.
class SkinFonts {
public:
    SkinFonts();
    ~SkinFonts();
};

// A visible pop-up of the framework's class at the screen's corner.
class CHostWnd : public CWnd {
public:
    CHostWnd(int w, int h);
    // The wParams of every `msg` received so far.
    std::vector<WPARAM> Received(UINT msg) const;
    void ClearLog() { m_log.clear(); }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    std::vector<MSG> m_log;
};

// Dispatches what is queued, each message offered to fw::PreTranslate first.
void PumpTranslated();

}  // namespace edtest
