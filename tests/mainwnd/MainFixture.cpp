/*
 * Turns one table of skin entries into a small program folder on disk, then creates the dialog on
 * top of it. BuildSpecs holds the rectangles and captions; SkinText writes them as the two
 * language files and WritePictures makes button pictures of the same sizes, so files and
 * rectangles can't drift apart. ProgramFolder points the global g_szAppDir at that folder, which
 * is shared by the whole process. MainDlgTest needs the order folder, settings file, dialog, and
 * takes them down with the dialog first. CTestDlg answers the nested dialogs from preset fields
 * and records the calls.
 */
#include "MainFixture.h"

#include <shellapi.h>

#include <cstdio>

#include "AppGlobals.h"
#include "SkinGlobals.h"
#include "../skin/SkinFixtures.h"
#include "settings/GamingMouse.h"

namespace maintest {

const wchar_t kEnglishOk[] = L"OK";
const wchar_t kSpanishOk[] = L"Aceptar";

namespace {

using skintest::Argb;
using skintest::Pixels;

// The kind decides what is generated: kButton gets a picture set of its own, kSlider changes the
// picture name in the skin line, and kText with an empty rectangle becomes a plain key=value line.
enum Kind { kButton, kSlider, kSwatch, kRect, kPicture, kText };

// Entries of one section must stand together in the table, because SkinText starts a new section
// header whenever the section differs from the entry before.
struct Spec {
    std::wstring section, key;
    Kind kind;
    RECT rect;
    std::wstring en, sp;  // the text field: caption and picture set, or picture file
};

// The first conversion call only measures and the second fills. The length is passed explicitly,
// so no terminating null ends up in the result; empty text returns early because the API fails on
// a length of 0.
std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::wstring Num(int n) { return std::to_wstring(n); }

// Lays the controls out in rows below the drag band, left to right.
class Flow {
public:
    // Wraps when the right edge would pass 1160, moving down by the tallest item of the finished
    // row plus 4. The twelve MAIN buttons 12 to 17 and 51 to 56 leave m_x at 1012, so the 300 wide
    // list does not fit and starts at 4, 224 (180 + 40 + 4).
    RECT Next(int w, int h) {
        if (m_x + w > 1160) {
            m_x = 4;
            m_y += m_row + 4;
            m_row = 0;
        }
        RECT r{m_x, m_y, m_x + w, m_y + h};
        m_x += w + 4;
        if (h > m_row) m_row = h;
        return r;
    }

private:
    int m_x = 4, m_y = 180, m_row = 0;
};

// Positions taken from flow depend on the order of the calls: a new entry in the middle shifts the
// ones after it. Tests should ask SkinRectOf or the dialog for a rectangle rather than write
// numbers down.
std::vector<Spec> BuildSpecs() {
    std::vector<Spec> s;
    Flow flow;
    // A missing Spanish text is derived here: button captions get a suffix, "Opt" becoming
    // "Opt_es", so each language names its own picture set; other kinds reuse the English text.
    // This must happen before en is moved from.
    auto add = [&](const wchar_t* sec, const std::wstring& key, Kind kind, RECT r, std::wstring en,
                   std::wstring sp = L"") {
        if (sp.empty()) sp = (kind == kButton && !en.empty()) ? en + L"_es" : en;
        s.push_back({sec, key, kind, r, std::move(en), std::move(sp)});
    };
    auto button = [&](const wchar_t* sec, const std::wstring& key, int w, int h, const std::wstring& caption) {
        add(sec, key, kButton, flow.Next(w, h), caption);
    };
    auto rect = [&](const wchar_t* sec, const std::wstring& key, int w, int h) {
        add(sec, key, kRect, flow.Next(w, h), L"r");
    };

    // The frame: options, minimise and close in the drag band; tabs below it.
    add(L"MAIN", L"1", kButton, RECT{1000, 10, 1030, 40}, L"Opt");
    add(L"MAIN", L"2", kButton, RECT{1040, 10, 1070, 40}, L"Min");
    add(L"MAIN", L"3", kButton, RECT{1080, 10, 1110, 40}, L"X");
    // The one button with a Spanish caption of its own instead of the derived suffix.
    add(L"MAIN", L"4", kButton, RECT{900, 650, 980, 680}, kEnglishOk, kSpanishOk);
    add(L"MAIN", L"5", kButton, RECT{990, 650, 1070, 680}, L"Apply");
    add(L"MAIN", L"6", kButton, RECT{1080, 650, 1160, 680}, L"Cancel");
    // Keys 7, 8 and 9 start at x 330, 460 and 590; each tab is 120 wide with a gap of 10.
    for (int i = 0; i < 3; ++i)
        add(L"MAIN", Num(7 + i), kButton, RECT{330 + 130 * i, 130, 450 + 130 * i, 170}, L"Tab" + Num(i + 1));
    for (int i = 0; i < 6; ++i) button(L"MAIN", Num(12 + i), 60, 40, L"Pic");
    for (int i = 0; i < 6; ++i) button(L"MAIN", Num(51 + i), 100, 24, L"Name");
    add(L"MAIN", L"24", kRect, flow.Next(300, 150), L"list");
    for (int i = 0; i < 5; ++i) button(L"MAIN", Num(31 + i), 60, 24, L"L" + Num(31 + i));
    button(L"MAIN", L"41", 80, 24, L"Import");
    button(L"MAIN", L"42", 80, 24, L"Export");

    // The button page: the function cells are named through F<n> and F<20+n>.
    for (int n = 1; n <= 6; ++n) {
        // The empty rectangle marks a key that names another key: n = 1 yields F1=c1 and F21=t1,
        // while c1 and t1 themselves are the placed buttons below.
        add(L"MOUSE", L"F" + Num(n), kText, RECT{}, L"c" + Num(n));
        add(L"MOUSE", L"F" + Num(20 + n), kText, RECT{}, L"t" + Num(n));
        button(L"MOUSE", L"c" + Num(n), 150, 30, L"Cell");
        button(L"MOUSE", L"t" + Num(n), 30, 30, Num(n));
        button(L"MOUSE", Num(30 + n), 30, 30, Num(n));
    }

    // Sensitivity.
    for (int k = 1; k <= 5; ++k) add(L"SENSITIVITY", Num(k), kSlider, flow.Next(520, 18), L"slider");
    for (int i = 0; i < 7; ++i) button(L"SENSITIVITY", Num(11 + i), 60, 24, L"Dpi");
    rect(L"SENSITIVITY", L"18", 500, 60);
    for (int i = 0; i < 7; ++i) rect(L"SENSITIVITY", Num(21 + i), 24, 16);
    // Key 41 + s is the label of DPI stage s; PagesTest relies on this when it expects the text of
    // stage 4 in key 45.
    for (int i = 0; i < 7; ++i) rect(L"SENSITIVITY", Num(41 + i), 60, 20);
    for (int i = 0; i < 4; ++i) rect(L"SENSITIVITY", Num(50 + i), 60, 20);
    rect(L"SENSITIVITY", L"54", 260, 24);
    button(L"SENSITIVITY", L"61", 60, 24, L"On");
    button(L"SENSITIVITY", L"62", 60, 24, L"Off");
    button(L"SENSITIVITY", L"63", 60, 24, L"On");
    // The key ends in a blank, as does key 6 of LIGHT. SkinRectOf compares keys exactly, so a
    // lookup has to include the blank.
    button(L"SENSITIVITY", L"64 ", 60, 24, L"Off");

    // Lighting.
    add(L"LIGHT", L"1", kSlider, flow.Next(520, 18), L"slider");
    add(L"LIGHT", L"2", kSlider, flow.Next(520, 18), L"slider");
    for (int k = 3; k <= 5; ++k) rect(L"LIGHT", Num(k), 40, 22);
    button(L"LIGHT", L"6 ", 120, 24, L"Type");
    button(L"LIGHT", L"7", 60, 24, L"CycleOn");
    button(L"LIGHT", L"8", 60, 24, L"CycleOff");
    button(L"LIGHT", L"9", 60, 24, L"Reset");
    rect(L"LIGHT", L"11", 60, 40);
    // Keys 21 to 44. They are not kButton because they share one picture set, written once by
    // WritePictures at this same 24 by 24 size.
    for (int i = 0; i < 24; ++i) add(L"LIGHT", Num(21 + i), kSwatch, flow.Next(24, 24), L"swatch");
    rect(L"LIGHT", L"50", 200, 26);
    for (int i = 0; i < 7; ++i) rect(L"LIGHT", Num(51 + i), 24, 24);

    // Pictures and texts the painting draws.
    add(L"MAIN_PIC", L"LOGO", kPicture, RECT{10, 10, 50, 50}, L"logo.png");
    // For kPicture the text is a file name, which must also be in the list WritePictures creates
    // under DefaultPic.
    add(L"MAIN_PIC", L"FRRAME", kPicture, RECT{0, 120, 1170, 124}, L"frame1.png");
    add(L"MAIN_PIC", L"FRRAME2", kPicture, RECT{0, 690, 1170, 694}, L"frame2.png");
    add(L"MOUSE_PIC", L"Mouse", kPicture, RECT{700, 420, 900, 640}, L"mouse.png");
    add(L"MOUSE_PIC", L"1", kPicture, RECT{330, 600, 430, 640}, L"page1.png");
    add(L"LIGHT_PIC", L"Light", kPicture, RECT{440, 600, 540, 640}, L"light.png");
    add(L"LIGHT_PIC", L"1", kPicture, RECT{960, 420, 1140, 600}, L"wheel.png");
    add(L"MAIN_TEXT", L"1", kText, RECT{60, 10, 300, 40}, L"Title", L"Titulo");
    add(L"MOUSE_TEXT", L"1", kText, RECT{330, 180, 600, 210}, L"Buttons", L"Botones");
    // Row k runs from 180 + 20k to 198 + 20k: key 1 at 200 to 218, key 8 at 340 to 358. The
    // Spanish text is spelled out because add derives one for buttons only.
    for (int k = 1; k <= 8; ++k)
        add(L"SENSITIVITY_TEXT", Num(k), kText, RECT{330, 180 + 20 * k, 500, 198 + 20 * k}, L"S" + Num(k),
            L"S" + Num(k) + L"_es");
    // Key 5 is left out. Key 7, at 320 to 338, is the cycle label whose brightness PagesTest
    // measures over exactly this rectangle.
    for (int k : {1, 2, 3, 4, 6, 7})
        add(L"LIGHT_TEXT", Num(k), kText, RECT{330, 180 + 20 * k, 500, 198 + 20 * k}, L"T" + Num(k),
            L"T" + Num(k) + L"_es");
    return s;
}

const std::vector<Spec>& Specs() {
    // Built on first use and kept unchanged until exit; SkinEntries hands out pointers into these
    // strings and depends on that.
    static const std::vector<Spec> specs = BuildSpecs();
    return specs;
}

std::string SkinText(bool english) {
    std::wstring t = L"[GLOBAL]\r\nFONT=Tahoma\r\n[MAINSCREEN]\r\nMain=main.bmp\r\nMain2=dlg.bmp\r\n";
    std::wstring section;
    for (const Spec& e : Specs()) {
        if (e.section != section) {
            section = e.section;
            t += L"[" + section + L"]\r\n";
        }
        const std::wstring& text = english ? e.en : e.sp;
        // Testing the right edge is enough, since the placed entries have a right edge above 0.
        if (e.kind == kText && e.rect.right == 0) {  // a key that names another key
            t += e.key + L"=" + text + L"\r\n";
            continue;
        }
        const std::wstring name = e.kind == kSlider ? L"slider" : L"e";
        // The file holds width and height, not right and bottom. English [MAIN] 4 with edges 900,
        // 650, 980, 680 becomes 4=e,900,650,80,30,OK,FALSE.
        t += e.key + L"=" + name + L"," + Num(e.rect.left) + L"," + Num(e.rect.top) + L"," +
             Num(e.rect.right - e.rect.left) + L"," + Num(e.rect.bottom - e.rect.top) + L"," + text + L",FALSE\r\n";
    }
    t += L"[FUNC_STRING]\r\n10=" + std::wstring(english ? L"Profile" : L"Perfil") + L"\r\n";
    // Keys are written in hexadecimal without a prefix, 40=Type0 up to 46=Type6. The lighting
    // tests look up a type's name as 0x40 + type.
    for (int c = 0x40; c <= 0x46; ++c) {
        wchar_t line[64];
        swprintf(line, 64, L"%X=%ls%d\r\n", c, english ? L"Type" : L"Tipo", c - 0x40);
        t += line;
    }
    t += std::wstring(L"90=") + (english ? L"Macro" : L"Macro_es") + L"\r\n";
    // The name repeats the key, A0=FnA0 in English and A0=Fn_esA0 in Spanish, so a text on screen
    // tells which code and language it came from.
    for (int c : {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB0, 0xC0, 0xC2, 0xD0}) {
        wchar_t line[64];
        swprintf(line, 64, L"%X=%ls%X\r\n", c, english ? L"Fn" : L"Fn_es", c);
        t += line;
    }
    t += L"[WARN_TEXT]\r\n19=Reset?\r\n";
    return Utf8(t);
}

// A picture set of one caption: a normal and a down (checked) picture.
void WriteSet(const std::wstring& skins, const std::wstring& name, int w, int h) {
    // The two states differ in colour, so a capture can tell a checked button from an unchecked
    // one.
    skintest::WritePng(skins + name + L"_normal.png", Pixels(w, h, Argb(255, RGB(30, 40, 60))), true);
    skintest::WritePng(skins + name + L"_down.png", Pixels(w, h, Argb(255, RGB(0, 90, 140))), true);
}

void WritePictures(const std::wstring& dir) {
    const std::wstring skins = dir + L"skins\\", pics = skins + L"DefaultPic\\", menus = skins + L"Menu\\";
    // The order matters: CreateDirectoryW makes only the last folder of a path, so skins has to
    // exist before the two folders inside it.
    for (const std::wstring& d : {skins, pics, menus}) CreateDirectoryW(d.c_str(), nullptr);
    // The size of the window picture is also the size PagesTest uses for its off-screen page
    // layer.
    skintest::WriteBmp(skins + L"main.bmp", Pixels(1170, 700, Argb(255, kWindowColor)));
    skintest::WriteBmp(skins + L"dlg.bmp", Pixels(300, 200, Argb(255, kWindowColor)));
    // Pictures decode by their content, whatever the name says.
    skintest::WriteBmp(pics + L"BGDef.jpg", Pixels(8, 8, Argb(255, kBackgroundColor)));
    skintest::WriteBmp(pics + L"ProfileDef.jpg", Pixels(8, 6, Argb(255, kProfileDefColor)));
    struct Pic { const wchar_t* file; COLORREF color; };
    for (Pic p : {Pic{L"logo.png", RGB(200, 200, 0)}, Pic{L"frame1.png", RGB(0, 200, 220)},
                  Pic{L"frame2.png", RGB(0, 180, 200)}, Pic{L"mouse.png", RGB(150, 150, 160)},
                  Pic{L"page1.png", RGB(60, 120, 60)}, Pic{L"light.png", RGB(120, 60, 120)},
                  Pic{L"wheel.png", RGB(220, 100, 40)}})
        skintest::WritePng(pics + p.file, Pixels(8, 8, Argb(255, p.color)), true);
    for (const wchar_t* stem : {L"Light", L"DPI"}) {
        skintest::WriteBmp(menus + stem + L"_menu_normal.jpg", Pixels(120, 240, Argb(255, RGB(20, 20, 30))));
        skintest::WriteBmp(menus + stem + L"_menu_over.jpg", Pixels(120, 240, Argb(255, RGB(20, 60, 90))));
    }
    // The track is as large as the 520 by 18 slider rectangles in BuildSpecs; change both
    // together.
    skintest::WritePng(skins + L"slider_normal.png", Pixels(520, 18, Argb(255, RGB(90, 90, 90))), true);
    skintest::WritePng(skins + L"slider_down.png", Pixels(520, 18, Argb(255, RGB(0, 200, 230))), true);
    skintest::WritePng(skins + L"slider_bar_normal.png", Pixels(18, 18, Argb(255, RGB(250, 250, 250))), true);
    skintest::WritePng(skins + L"slider_bar_over.png", Pixels(18, 18, Argb(255, RGB(120, 120, 120))), true);
    skintest::WritePng(skins + L"swatch_normal.png", Pixels(24, 24, Argb(255, RGB(255, 255, 255))), true);
    skintest::WritePng(skins + L"swatch_down.png", Pixels(24, 24, Argb(255, RGB(255, 255, 255))), true);
    // Sets are stored by caption, so buttons that share one, such as the two "On" buttons, write
    // to the same files. They must have the same size, or the last one written decides for both.
    for (const Spec& e : Specs()) {
        if (e.kind != kButton) continue;
        for (const std::wstring& name : {e.en, e.sp})
            WriteSet(skins, name, e.rect.right - e.rect.left, e.rect.bottom - e.rect.top);
    }
}

// The process id keeps test programs running side by side apart, and a second call in the same
// process gives the same path again.
std::wstring TempFolder(const wchar_t* stem) {
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    wchar_t name[64];
    swprintf(name, 64, L"%ls_%lu\\", stem, GetCurrentProcessId());
    return std::wstring(tmp) + name;
}

void RemoveTree(const std::wstring& dir) {
    // SHFileOperationW reads a list of names ended by two nulls: one is appended here, c_str
    // supplies the other.
    std::wstring from = dir + L'\0';
    // The appended null is the last character, so a trailing backslash sits one before it. It is
    // taken out because the path should name the folder itself.
    if (!from.empty() && from[from.size() - 2] == L'\\') from.erase(from.size() - 2, 1);
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // No prompts or error boxes, and the result is ignored, so calling this for a folder that does
    // not exist yet is fine.
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

// The program folder is written once per test program: its files never change.
const std::wstring& SharedProgramFolder() {
    static const std::wstring dir = [] {
        std::wstring d = TempFolder(L"mainwnd_app");
        // Process ids are reused, so a folder left by an earlier run may carry this name.
        RemoveTree(d);
        CreateDirectoryW(d.c_str(), nullptr);
        CreateDirectoryW((d + L"Lan").c_str(), nullptr);
        skintest::WriteText(d + L"Lan\\skin_En.ini", SkinText(true));
        skintest::WriteText(d + L"Lan\\skin_Sp.ini", SkinText(false));
        WritePictures(d);
        // The path is worked out again instead of using dir: this handler is registered before dir
        // finishes construction, so at exit dir is destroyed before the handler runs.
        std::atexit([] { RemoveTree(TempFolder(L"mainwnd_app")); });
        return d;
    }();
    return dir;
}

}  // namespace

// ---- ProgramFolder ----

ProgramFolder::ProgramFolder() : m_dir(SharedProgramFolder()) {
    // g_szAppDir is global to the process, so two ProgramFolder objects must not overlap: the
    // first one destroyed would clear the path for the other.
    wcscpy_s(g_szAppDir, MAX_PATH, m_dir.c_str());
}

ProgramFolder::~ProgramFolder() { g_szAppDir[0] = 0; }

// Writes a bitmap whatever extension name has. The file lies in the user's folder, not in the
// shared program folder, which stays unchanged between tests.
std::wstring ProgramFolder::UserPicture(const std::wstring& name, COLORREF color) const {
    std::wstring path = m_user.Folder() + L"\\" + name;
    skintest::WriteBmp(path, Pixels(16, 12, Argb(255, color)));
    return path;
}

std::string ReadFile(const std::wstring& path) {
    std::string s;
    // Binary mode keeps line ends and embedded nulls as they are on disk, so results can be
    // compared byte for byte.
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
        fclose(f);
    }
    return s;
}

// The first match wins. Keys that only name another key, such as F1, are found too but give an
// empty rectangle.
CRect SkinRectOf(const wchar_t* section, const wchar_t* key) {
    for (const Spec& e : Specs())
        if (e.section == section && e.key == key) return CRect(e.rect);
    return CRect();
}

// Leaves out the entries without a rectangle. The section and key pointers belong to the Specs
// table and stay valid while the tests run.
const std::vector<Entry>& SkinEntries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        for (const Spec& e : Specs())
            if (e.rect.right > e.rect.left) out.push_back({e.section.c_str(), e.key.c_str(), e.rect});
        return out;
    }();
    return entries;
}

// ---- CTestDlg ----

INT_PTR CTestDlg::RunWarning(int type) {
    warnings.push_back(type);
    return warningResult;
}

BOOL CTestDlg::RunColorPicker(const CString& caption, COLORREF* color) {
    pickerCaptions.push_back(caption);
    // The caller's colour is written only when the preset answer is success, so a test can check
    // that a cancelled picker leaves the old colour.
    if (pickerResult && color) *color = pickerColor;
    return pickerResult;
}

INT_PTR CTestDlg::RunPreference(int* lanId) {
    ++preferenceCalls;
    if (preferenceResult == IDOK && lanId) *lanId = preferenceLanId;
    return preferenceResult;
}

BOOL CTestDlg::RunMacroEditor(int position) {
    editorCalls.push_back(position);
    return editorSaved;
}

CString CTestDlg::BrowseJpgFile() {
    ++browseCalls;
    return browseResult;
}

MouseSetting DefaultSettings(int lanId) {
    MouseSetting s;
    InitSetting(s);
    LoadSetting(s, L"");  // every key at its read default
    ValidateSetting(s);
    // Set last, so that loading and validating can't replace the requested language.
    s.lan_id = lanId;
    return s;
}

// ---- MainDlgTest ----

void MainDlgTest::SetUp() {
    // The folder comes first because WriteSettings takes its path from it. The dialog is not
    // opened here, so a test can still write other settings before Open.
    folder = std::make_unique<ProgramFolder>();
    WriteSettings(DefaultSettings(1));
}

void MainDlgTest::TearDown() {
    // The dialog goes while its folder still exists; destroying the folder clears g_szAppDir.
    Close();
    folder.reset();
}

void MainDlgTest::WriteSettings(const MouseSetting& s) const { SaveSetting(s, folder->SettingsPath()); }

bool MainDlgTest::Open() { return OpenAs(std::make_unique<CTestDlg>()); }

bool MainDlgTest::OpenAs(std::unique_ptr<CTestDlg> d) {
    // Takes ownership and drops any earlier dialog object, so an open window should go through
    // Close first, as PagesTest's Reopen does. After a failed Create dlg stays set without a
    // window, which Close copes with.
    dlg = std::move(d);
    if (!dlg->Create(IDD_ZUCFG_DIALOG, nullptr)) return false;
    dlg->ShowWindow(SW_SHOW);
    dlg->UpdateWindow();
    guitest::PumpPending();
    return true;
}

void MainDlgTest::Close() {
    // May be called again after the dialog is gone, or when its window has already been destroyed;
    // the final pump handles messages still waiting.
    if (dlg && dlg->m_hWnd) dlg->DestroyWindow();
    dlg.reset();
    guitest::PumpPending();
}

// The control id is sent as 0, so the sender is identified by the window handle in lParam alone.
// The notification code travels in the high word of wParam.
BOOL MainDlgTest::Click(CWnd& control, UINT code) {
    return static_cast<BOOL>(
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(control.m_hWnd)));
}

BOOL MainDlgTest::DoubleClick(CWnd& control) {
    // Windows reports the first press of a double click as an ordinary click, so the handlers see
    // both codes in this order.
    Click(control, BN_CLICKED);
    return Click(control, BN_DOUBLECLICKED);
}

LRESULT MainDlgTest::Send(UINT msg, WPARAM wp, LPARAM lp) { return dlg->SendMessage(msg, wp, lp); }

guitest::Capture MainDlgTest::Paint() {
    // RDW_UPDATENOW paints before the call returns, children included; without it the capture
    // could show the previous state.
    dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::PumpPending();
    // Wine's PrintWindow does not run the dialog's own painting.
    return guitest::CaptureClient(dlg->m_hWnd);
}

}  // namespace maintest
