// Every text the main window and the dialogs draw from the language skin
// files, measured with GDI in the skin's own font at the size it is
// drawn, must lie inside the place it is drawn in. Reads the landed files of
// the program folder beside the tests (bin\Lan, bin\skins), never a copy.
// Spanish runs longer: a text that fits in English may not in Spanish.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include "ProgramFolder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "SkinItem.h"

namespace {

std::string Narrow(const std::wstring& w) {
    std::string out;
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<size_t>(n));
    if (n) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Hex(int code) {
    wchar_t buf[8];
    swprintf(buf, 8, L"%X", code);
    return buf;
}

// How a caption sits in its button: the button's font height, its alignment,
// the text offset the window sets, and what of the plate the text must keep
// clear of (a lamp at the left, a chevron at the right).
struct Style {
    int font;
    bool center;
    int dx;
    int clearLeft;
    int clearRight;
};
constexpr int kMargin = 4;  // no caption touches its plate's edge

// One language file, its font, and a DC to measure in.
class Language {
public:
    explicit Language(const wchar_t* file) : name_(Narrow(file)), ini_(ProgramFolder() + L"Lan\\" + file) {
        face_ = ini_.GetString(L"GLOBAL", L"FONT", L"");
        dc_ = CreateCompatibleDC(nullptr);
    }
    ~Language() {
        for (auto& f : fonts_) DeleteObject(f.second);
        DeleteDC(dc_);
    }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    const std::string& Name() const { return name_; }
    const std::wstring& Face() const { return face_; }
    std::wstring Get(const wchar_t* sec, const std::wstring& key) const { return ini_.GetString(sec, key.c_str(), L""); }
    std::wstring Func(int code) const { return Get(L"FUNC_STRING", Hex(code)); }

    SkinTextItem Entry(const wchar_t* sec, const std::wstring& key) const {
        SkinTextItem item;
        ParseSkinTextItem(Get(sec, key), &item);
        return item;
    }

    // The font as the skinned controls and the pages make it.
    HFONT Font(int height) {
        for (auto& f : fonts_)
            if (f.first == height) return f.second;
        HFONT f = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 6, FF_SWISS, face_.c_str());
        fonts_.push_back({height, f});
        return f;
    }
    std::wstring SelectedFace(int height) {
        SelectObject(dc_, Font(height));
        wchar_t got[LF_FACESIZE] = {};
        GetTextFaceW(dc_, LF_FACESIZE, got);
        return got;
    }
    SIZE Extent(const std::wstring& text, int height) {
        SelectObject(dc_, Font(height));
        SIZE sz{};
        GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &sz);
        return sz;
    }
    // The rectangle DrawText fills with the text laid out in `width`.
    RECT Layout(const std::wstring& text, int height, int width, UINT format) {
        SelectObject(dc_, Font(height));
        RECT rc{0, 0, width, 0};
        DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_CALCRECT);
        return rc;
    }

private:
    std::string name_;
    CIniFile ini_;
    std::wstring face_;
    HDC dc_ = nullptr;
    std::vector<std::pair<int, HFONT>> fonts_;
};

// A one-line caption in a button of `w` x `h`, laid out as the button draws
// it: from the offset, centred or left, vertically centred. Empty when it
// fits, else what is wrong.
std::string CaptionFault(Language& lang, const std::wstring& text, int w, int h, const Style& st) {
    const SIZE sz = lang.Extent(text, st.font);
    const int left = st.dx;
    const int x0 = st.center ? left + ((w - left) - sz.cx) / 2 : left;
    const int x1 = x0 + sz.cx;
    char buf[160];
    const int lo = (st.clearLeft ? st.clearLeft : kMargin), hi = w - (st.clearRight ? st.clearRight : kMargin);
    if (sz.cx > w - left || x0 < lo || x1 > hi || sz.cy > h) {
        snprintf(buf, sizeof buf, "%ldx%ld px at %d px spans x %d..%d, room is %d..%d of %dx%d", static_cast<long>(sz.cx),
                 static_cast<long>(sz.cy), st.font, x0, x1, lo, hi, w, h);
        return buf;
    }
    return "";
}

void ExpectCaption(Language& lang, const wchar_t* sec, const std::wstring& key, const std::wstring& text,
                   const Style& st) {
    const SkinTextItem e = lang.Entry(sec, key);
    const int w = e.rect.Width(), h = e.rect.Height();
    if (w <= 0 || h <= 0) {
        ADD_FAILURE() << lang.Name() << " [" << Narrow(sec) << "] " << Narrow(key) << ": no entry";
        return;
    }
    const std::string fault = CaptionFault(lang, text, w, h, st);
    EXPECT_EQ("", fault) << lang.Name() << " [" << Narrow(sec) << "] " << Narrow(key) << " \"" << Narrow(text)
                         << "\" does not fit";
}

// A skin text as DrawSkinText draws it: the first line centred in the
// rectangle's height, the rest below it, clipped by the rectangle.
void ExpectSkinText(Language& lang, const wchar_t* sec, const std::wstring& key, std::wstring text, int font,
                    UINT format) {
    const SkinTextItem e = lang.Entry(sec, key);
    if (text.empty()) text = e.text;
    for (size_t p; (p = text.find(L"\\r\\n")) != std::wstring::npos;) text.replace(p, 4, L" \r\n");
    const int w = e.rect.Width(), h = e.rect.Height();
    const SIZE line = lang.Extent(text, font);
    const int top = (h - line.cy) / 2;
    const RECT laid = lang.Layout(text, font, w, format);
    EXPECT_TRUE(w > 0 && laid.right <= w && top >= 0 && top + laid.bottom <= h)
        << lang.Name() << " [" << Narrow(sec) << "] " << Narrow(key) << " \"" << Narrow(text) << "\" at " << font
        << " px takes " << laid.right << "x" << laid.bottom << " from y " << top << ", the place is " << w << "x" << h;
}

int PictureWidth(const std::wstring& path) {
    Gdiplus::Bitmap bm(path.c_str());
    return bm.GetLastStatus() == Gdiplus::Ok ? static_cast<int>(bm.GetWidth()) : 0;
}

bool HasFace(const std::wstring& face) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
        *reinterpret_cast<bool*>(p) = true;
        return 0;
    }, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// Windows has Tahoma; a Wine prefix made by wineboot here does not list
// Wine's own fonts (Debian's fonts-wine puts them in Wine's data folder), so
// the test takes them from there for itself when GDI has no such face.
void MakeFaceAvailable(const std::wstring& face) {
    if (face != L"Tahoma" || HasFace(face)) return;
    for (const wchar_t* dir : {L"Z:\\usr\\share\\wine\\fonts\\", L"Z:\\usr\\local\\share\\wine\\fonts\\"})
        for (const wchar_t* file : {L"tahoma.ttf", L"tahomabd.ttf"})
            AddFontResourceExW((std::wstring(dir) + file).c_str(), FR_PRIVATE, nullptr);
}

class Captions : public ::testing::TestWithParam<const wchar_t*> {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput in;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token_, &in, nullptr));
        lang_ = std::make_unique<Language>(GetParam());
        ASSERT_FALSE(lang_->Face().empty()) << lang_->Name() << " is missing or has no [GLOBAL] FONT";
        MakeFaceAvailable(lang_->Face());
    }
    void TearDown() override {
        lang_.reset();
        Gdiplus::GdiplusShutdown(token_);
    }
    Language& L() { return *lang_; }
    ULONG_PTR token_ = 0;
    std::unique_ptr<Language> lang_;
};

// Measuring in a stand-in face says nothing about the product's look.
TEST_P(Captions, SkinFontIsInstalled) {
    EXPECT_EQ(Narrow(L().Face()), Narrow(L().SelectedFace(16)))
        << "GDI has no " << Narrow(L().Face()) << " (under Wine: install Debian's fonts-wine)";
}

// Buttons whose caption is their entry's text.
TEST_P(Captions, EntryTextCaptions) {
    const Style plate{16, true, 0, 0, 0}, tab{21, true, 0, 0, 0}, tag{32, true, 0, 2, 2};
    struct Case {
        const wchar_t* sec;
        std::vector<std::wstring> keys;
        Style st;
    };
    std::vector<std::wstring> tags;
    for (int n = 1; n <= 6; ++n) {
        tags.push_back(L().Get(L"MOUSE", L"F" + std::to_wstring(20 + n)));
        tags.push_back(std::to_wstring(30 + n));
    }
    const Case cases[] = {
        {L"MAIN", {L"1", L"2", L"3", L"4", L"5", L"6", L"31", L"32", L"33", L"34", L"35", L"41", L"42"}, plate},
        {L"MAIN", {L"12", L"13", L"14", L"15", L"16", L"17"}, plate},
        {L"MAIN", {L"7", L"8", L"9"}, tab},
        {L"MOUSE", tags, tag},
        {L"SENSITIVITY", {L"61", L"62", L"63", L"64 "}, Style{16, true, 0, 22, 0}},
        {L"LIGHT", {L"7"}, Style{16, true, -20, 22, 0}},
        {L"LIGHT", {L"8"}, Style{16, true, 15, 22, 0}},
        {L"LIGHT", {L"9"}, plate},
        {L"WARN_POS", {L"1", L"2", L"3", L"4"}, plate},
        {L"COLOR_POS", {L"1", L"2", L"3"}, plate},
        {L"MACRO_SEL_POS", {L"1", L"2", L"3"}, plate},
        {L"OPTION_POS", {L"1", L"2"}, plate},
        {L"MACRO_EDIT_POS", {L"1", L"2", L"4", L"5", L"6", L"7"}, plate},
        {L"MACRO_EDIT_POS", {L"3"}, Style{12, true, -3, 0, 0}},  // the record button
        {L"MACRO_EDIT_POS", {L"8", L"9", L"10", L"11", L"12", L"13", L"14"}, Style{16, true, 0, 22, 0}},
    };
    for (const Case& c : cases)
        for (const std::wstring& key : c.keys) {
            const std::wstring text = L().Entry(c.sec, key).text;
            EXPECT_EQ(std::wstring::npos, text.find(L"btnPng"))
                << L().Name() << " [" << Narrow(c.sec) << "] " << Narrow(key)
                << " would show its picture name as its caption";
            ExpectCaption(L(), c.sec, key, text, c.st);
        }
}

// Captions the main window sets at run time from [FUNC_STRING].
TEST_P(Captions, RunTimeCaptions) {
    std::vector<int> functions;
    for (int c = 0xA0; c <= 0xAA; ++c) functions.push_back(c);
    for (int c = 0xB0; c <= 0xBA; ++c) functions.push_back(c);
    for (int c = 0xC0; c <= 0xC7; ++c) functions.push_back(c);
    for (int c = 0xD0; c <= 0xD6; ++c) functions.push_back(c);
    for (int n = 1; n <= 6; ++n) {
        const std::wstring cell = L().Get(L"MOUSE", L"F" + std::to_wstring(n));
        for (int code : functions) ExpectCaption(L(), L"MOUSE", cell, L().Func(code), Style{19, false, 18, 0, 0});
        // A macro button shows its macro's name; the longest default one.
        ExpectCaption(L(), L"MOUSE", cell, L().Func(0x90) + L" 100", Style{19, false, 18, 0, 0});
    }
    for (int code = 0x40; code <= 0x46; ++code)
        ExpectCaption(L(), L"LIGHT", L"6 ", L().Func(code), Style{12, false, 6, 0, 30});
    for (int i = 0; i < 6; ++i)
        ExpectCaption(L(), L"MAIN", std::to_wstring(51 + i), L().Func(0x10) + L" " + std::to_wstring(i + 1),
                      Style{16, true, 0, 0, 0});
    // The options dialog's language button, clear of its chevron.
    for (int code : {0x80, 0x81}) ExpectCaption(L(), L"OPTION_POS", L"3", L().Func(code), Style{16, false, 12, 0, 30});
    // The macro editor's longest delay row, right of the row icon and clear
    // of the list's scroll bar (14 px text).
    const SkinTextItem list = L().Entry(L"MACRO_EDIT_POS", L"18");
    const std::wstring delay = list.text + L"12750 " + L().Entry(L"MACRO_EDIT_TEXT", L"6").text;
    EXPECT_EQ("", CaptionFault(L(), delay, list.rect.Width() - GetSystemMetrics(SM_CXVSCROLL), 30,
                               Style{14, false, 28 + 16, 0, 0}))
        << L().Name() << " delay row \"" << Narrow(delay) << "\" does not fit";
}

// The menus of the light-type button, the DPI value fields and the options
// dialog's language button: rows as wide as their picture, text from the
// indent their openers set.
TEST_P(Captions, MenuItems) {
    const std::wstring menus = ProgramFolder() + L"skins\\Menu\\";
    struct Menu {
        const wchar_t* picture;
        int row, font, indent;
        std::vector<std::wstring> items;
    };
    Menu light{L"Light_menu_normal.jpg", 21, 12, 5, {}};
    for (int code = 0x40; code <= 0x46; ++code) light.items.push_back(L().Func(code));
    Menu dpi{L"DPI_menu_normal.jpg", 24, 16, 5, {L"X", L"250", L"500", L"750", L"1000", L"1250", L"1500", L"1750", L"2000", L"4000"}};
    Menu lan{L"lan_menu_normal.jpg", 28, 16, 13, {L().Func(0x80), L().Func(0x81)}};
    for (const Menu& m : {light, dpi, lan}) {
        const int w = PictureWidth(menus + m.picture);
        ASSERT_GT(w, 0) << Narrow(m.picture);
        for (const std::wstring& item : m.items)
            EXPECT_EQ("", CaptionFault(L(), item, w, m.row, Style{m.font, false, m.indent, 0, 0}))
                << L().Name() << " " << Narrow(m.picture) << " item \"" << Narrow(item) << "\" does not fit";
    }
}

// Texts of the pages, and the numbers the sensitivity page draws.
TEST_P(Captions, PageTexts) {
    const UINT wrap = DT_WORDBREAK, centred = DT_WORDBREAK | DT_CENTER;
    ExpectSkinText(L(), L"MAIN_TEXT", L"1", L"", 21, centred);
    ExpectSkinText(L(), L"MOUSE_TEXT", L"1", L"", 26, wrap);
    for (const wchar_t* k : {L"1", L"2", L"3", L"5", L"7", L"8"}) ExpectSkinText(L(), L"SENSITIVITY_TEXT", k, L"", 21, wrap);
    for (const wchar_t* k : {L"4", L"6"}) ExpectSkinText(L(), L"SENSITIVITY_TEXT", k, L"", 16, wrap);
    for (const wchar_t* k : {L"1", L"2", L"3", L"4", L"6", L"7"}) ExpectSkinText(L(), L"LIGHT_TEXT", k, L"", 21, wrap);
    for (int i = 0; i < 7; ++i)
        for (const wchar_t* dpi : {L"X", L"4000"}) {
            ExpectSkinText(L(), L"SENSITIVITY", std::to_wstring(41 + i), dpi, 16, centred);
            ExpectSkinText(L(), L"SENSITIVITY", std::to_wstring(11 + i), dpi, 16, centred);
        }
    const wchar_t* rates[] = {L"125Hz", L"250Hz", L"500Hz", L"1000Hz"};
    for (int i = 0; i < 4; ++i) ExpectSkinText(L(), L"SENSITIVITY", std::to_wstring(50 + i), rates[i], 16, centred);
}

// The swatches draw their caption whatever it is (white, 5 px in, cut with an
// ellipsis): drawn so on black, it must leave every pixel black.
int InkedPixels(const std::wstring& face, const std::wstring& text, int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bm) return -1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBm = SelectObject(dc, bm);
    HFONT font = CreateFontW(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 6, 0x0E, face.c_str());
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    RECT rc{5, 0, w + 5, h};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    GdiFlush();
    int inked = 0;
    const DWORD* px = static_cast<const DWORD*>(bits);
    for (int i = 0; i < w * h; ++i) inked += (px[i] & 0xFFFFFF) != 0;
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBm);
    DeleteObject(font);
    DeleteObject(bm);
    DeleteDC(dc);
    return inked;
}

TEST_P(Captions, SwatchCaptionsDrawNothing) {
    for (int k = 21; k <= 44; ++k) {
        const SkinTextItem e = L().Entry(L"LIGHT", std::to_wstring(k));
        const int w = e.rect.Width(), h = e.rect.Height();
        ASSERT_TRUE(w > 0 && h > 0) << L().Name() << " [LIGHT] " << k << ": no entry";
        EXPECT_EQ(0, InkedPixels(L().Face(), e.text, w, h))
            << L().Name() << " [LIGHT] " << k << " caption \"" << Narrow(e.text) << "\" draws over the swatch";
    }
}

// The dialogs' texts, at 16 px but the editor's titles (21 px). Measured
// without the ellipsis some of them ask for, which would hide an overflow.
TEST_P(Captions, DialogTexts) {
    ExpectSkinText(L(), L"COLOR_POS_TEXT", L"1", L"", 16, DT_WORDBREAK);
    for (int dpi : {0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 4000})
        ExpectSkinText(L(), L"COLOR_POS_TEXT", L"2", std::to_wstring(dpi) + L" DPI: ", 16, DT_WORDBREAK | DT_RIGHT);
    ExpectSkinText(L(), L"MACRO_SEL_POS", L"11", L"", 16, DT_WORDBREAK);
    for (const wchar_t* k : {L"1", L"2", L"3"}) ExpectSkinText(L(), L"OPTION_POS_TEXT", k, L"", 16, DT_WORDBREAK);
    ExpectSkinText(L(), L"OPTION_POS_TEXT", L"4", L"", 16, DT_WORDBREAK | DT_RIGHT);
    for (const wchar_t* k : {L"1", L"2"}) ExpectSkinText(L(), L"MACRO_EDIT_TEXT", k, L"", 21, DT_WORDBREAK);
    for (int k = 3; k <= 12; ++k) ExpectSkinText(L(), L"MACRO_EDIT_TEXT", std::to_wstring(k), L"", 16, DT_WORDBREAK);
}

TEST_P(Captions, WarningTexts) {
    for (int type : {11, 13, 14, 16, 17, 18, 19}) {
        const std::wstring text = L().Get(L"WARN_TEXT", std::to_wstring(type));
        EXPECT_FALSE(text.empty()) << L().Name() << " [WARN_TEXT] " << type;
        ExpectSkinText(L(), L"WARN_POS", L"12", text, 16, DT_CENTER | DT_WORDBREAK);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Captions, ::testing::Values(L"skin_En.ini", L"skin_Sp.ini"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& p) {
                             return std::string(p.param[5] == L'E' ? "English" : "Spanish");
                         });

}  // namespace
