// The menus and dialogs of the configuration window in both languages,
// opened as a user opens them and saved for people to look at
// (build/tests/screenshots/<what>_<en|sp>.png).
#include "UiDriver.h"

#include "XInput.h"
#include "settings/IniFile.h"

#include <cstdio>

namespace gaming {
namespace {

constexpr int kMacroRow = 0xA6 - 0xA0, kShortcutsRow = 0xA7 - 0xA0;

std::wstring Num(int n) {
    wchar_t s[16];
    swprintf(s, 16, L"%d", n);
    return s;
}

// A macro list of a few named entries, as the program keeps it.
void WriteMacroList(const std::wstring& path, const std::vector<std::wstring>& names) {
    const CIniFile ini(path);
    ini.WriteInt(L"Setting", L"Total", int(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        ini.WriteInt(L"Setting", Num(int(i)).c_str(), int(i));
        ini.WriteString((L"MacroProfile" + Num(int(i))).c_str(), L"Name", names[i].c_str());
    }
}

class DialogShots : public UiTest {
protected:
    void Shoot(const std::vector<HWND>& windows, const std::wstring& name) {
        const guitest::Capture cap = CaptureScreen(windows);
        EXPECT_FALSE(cap.Empty()) << "nothing to see of " << std::string(name.begin(), name.end());
        EXPECT_TRUE(SaveShot(cap, name));
    }
    // A click on the page heading closes whatever menu is open.
    bool CloseMenu(HWND menu) {
        // the menu has the focus: the click goes where the pointer is, as a user's does
        POINT p = Centre(Skin().Rect(L"MOUSE_TEXT", L"1"));
        ClientToScreen(MainWindow(), &p);
        return xinput::ClickAt(p) && WaitGone(menu) && SyncMain();
    }
};

TEST_F(DialogShots, MenusAndDialogsInBothLanguages) {
    const struct {
        int lanId;
        const wchar_t* name;
    } languages[] = {{1, L"en"}, {0, L"sp"}};
    for (const auto& lang : languages) {
        SCOPED_TRACE(testing::Message() << "lan_id " << lang.lanId);
        TearDown();
        SetUp();
        WriteSettings(DefaultSetting(lang.lanId));
        const std::wstring settings = SettingsPath();
        WriteMacroList(settings.substr(0, settings.rfind(L'\\')) + L"\\MacroSetting",
                       {L"Reload", L"Grenade & knife", L"Build ramp", L"Sprint", L"Macro 5"});
        const std::wstring suffix = std::wstring(L"_") + lang.name;
        ASSERT_TRUE(StartService());
        HWND main = WaitForMainWindow();
        ASSERT_TRUE(main);
        const SkinFile skin = Skin();

        // the function menu with the shortcuts submenu open
        ASSERT_TRUE(ShowPage(L"7"));
        std::wstring cell = CellKey(5);
        HWND menu = OpenMenuAt(L"MOUSE", cell.c_str());
        ASSERT_TRUE(menu) << "no function menu";
        HWND sub = HoverForSubmenu(menu, kShortcutsRow);
        ASSERT_TRUE(sub) << "no submenu";
        Shoot({main, menu, sub}, L"menu_functions" + suffix);
        ASSERT_TRUE(CloseMenu(menu));

        // the macro choice, the second macro marked
        cell = CellKey(4);
        menu = OpenMenuAt(L"MOUSE", cell.c_str());
        ASSERT_TRUE(menu);
        std::vector<HWND> before = Popups();
        ASSERT_TRUE(ClickRow(menu, kMacroRow));
        HWND choice = WaitForNewPopup(before);
        ASSERT_TRUE(choice) << "no macro choice";
        const RECT list = skin.Rect(L"MACRO_SEL_POS", L"6");
        POINT second{list.left + 60, list.top};
        ClientToScreen(choice, &second);
        // rows of the tall list are about 30 px: the second row's middle
        second.y += 45;
        ASSERT_TRUE(xinput::ClickAt(second) && SyncMain());
        Shoot({choice}, L"dialog_macro_choice" + suffix);
        ASSERT_TRUE(ClickEntry(choice, skin, L"MACRO_SEL_POS", L"3"));
        ASSERT_TRUE(WaitGone(choice));
        ASSERT_TRUE(Settle());

        // the colour picker of the first DPI stage, then the reset's warning
        const struct {
            const wchar_t* page;
            const wchar_t* section;
            const wchar_t* key;
            const wchar_t* title;
            const char* what;
            const wchar_t* shot;
            const wchar_t* closeSection;
            const wchar_t* closeKey;
        } dialogs[] = {
            {L"8", L"SENSITIVITY", L"21", L"Nebrix_Infomation", "colour picker", L"dialog_colour", L"COLOR_POS", L"3"},
            {L"9", L"LIGHT", L"9", L"Nebrix_Warning", "warning", L"dialog_warning19", L"WARN_POS", L"4"},
        };
        for (const auto& d : dialogs) {
            ASSERT_TRUE(ShowPage(d.page));
            ASSERT_TRUE(Click(d.section, d.key));
            HWND dialog = WaitForTitled(d.title);
            ASSERT_TRUE(dialog) << "no " << d.what;
            Shoot({dialog}, d.shot + suffix);
            ASSERT_TRUE(ClickEntry(dialog, skin, d.closeSection, d.closeKey));
            ASSERT_TRUE(WaitGone(dialog));
            ASSERT_TRUE(Settle());
        }

        // the options dialog with its language menu open
        ASSERT_TRUE(Click(L"MAIN", L"1"));
        HWND options = WaitForTitled(L"Nebrix_Preference");
        ASSERT_TRUE(options) << "no options dialog";
        Shoot({options}, L"dialog_options" + suffix);
        before = Popups();
        ASSERT_TRUE(ClickEntry(options, skin, L"OPTION_POS", L"3"));
        HWND langMenu = WaitForNewPopup(before);
        ASSERT_TRUE(langMenu) << "no language menu";
        Shoot({options, langMenu}, L"dialog_options_menu" + suffix);
        ASSERT_TRUE(ClickRow(langMenu, lang.lanId));  // its own language: nothing changes
        ASSERT_TRUE(WaitGone(langMenu));
        ASSERT_TRUE(ClickEntry(options, skin, L"OPTION_POS", L"1"));
        ASSERT_TRUE(WaitGone(options));
        ASSERT_TRUE(Settle());
    }
}

}  // namespace
}  // namespace gaming
