// Fixtures of the editor and dialog tests: a program folder of the test's
// own (the skin tests' one, with a picture folder and the current directory
// in it, and one-colour pictures written by the test), the shared skin fonts,
// a host window that reflects owner drawing and logs what its children post,
// and a pump that runs the translation chain as the program's loops do.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Framework.h"
#include "GuiTest.h"
#include "SkinFixtures.h"

namespace edtest {

// A one-colour picture in skins\: a ".png" name is an opaque PNG, any other
// a 24-bit BMP (OLE picture loading goes by the content, not the name).
struct Picture {
    std::wstring name;  // may start with a subfolder of skins\, e.g. DefaultPic\\.
    int width;
    int height;
    COLORREF color;
};

// A fresh program folder with skins\ and skins\DefaultPic\. While it lives,
// g_szAppDir, g_skinIni and the current directory (which relative picture
// folders are read from) point at it.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    std::wstring Skins() const { return m_app.Skins(); }
    void WriteSkin(const std::string& iniText) { m_app.WriteSkin(iniText); }
    void WritePictures(std::initializer_list<Picture> pictures) const;

private:
    skintest::AppFolder m_app;
    std::wstring m_oldCwd;
};

// A temporary file's path of its own, not yet made: `prefix`, the process and a serial.
std::wstring TempPath(const wchar_t* prefix);

// g_strFontFace and g_fontSmall as the main window makes them.
class SkinFonts {
public:
    SkinFonts();
    ~SkinFonts();
};

// A skinned dialog's surroundings: the fonts, and the program folder with
// the skin file and one-colour pictures.
struct DialogSkin {
    ProgramFolder folder;
    SkinFonts fonts;
    DialogSkin(const std::string& skin, std::initializer_list<Picture> pictures);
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
