/*
 * Drives the configuration window and its popups through real pointer and keyboard input and finds
 * the windows that result. Each opening step follows one pattern: note the popups already there,
 * click or hover, then poll for one that was not in the list. The list has to be taken before the
 * input, or the new popup would count as old. Most helpers end with SyncMain, so the main window
 * has worked through the input before the test looks at it. Failure comes back as null or false,
 * in some places with a recorded test failure that says why.
 */
#include "UiDriver.h"

#include "XInput.h"
#include "settings/IniFile.h"

#include <algorithm>
#include <functional>

namespace gaming {

SkinFile SkinOf(const std::wstring& folder, int lanId) {
    return SkinFile(folder + (lanId == 1 ? L"\\Lan\\skin_En.ini" : L"\\Lan\\skin_Sp.ini"));
}

void UiTest::SetUp() {
    // The base set-up comes first; the pointer then goes two pixels in from the screen's right and
    // bottom edges.
    GamingTest::SetUp();
    ASSERT_TRUE(xinput::MoveTo(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2}));
}

namespace {

// The first window of `candidates()` that `wanted` takes, polled until the time; null after it.
HWND FirstWindow(const std::function<std::vector<HWND>()>& candidates, const std::function<bool(HWND)>& wanted,
                 DWORD timeoutMs) {
    // Stays null unless a poll finds a match, so a timeout needs no handling of its own. The
    // candidates are listed afresh at each poll, which is how a window that opens during the wait
    // is noticed.
    HWND found = nullptr;
    e2e::WaitUntil(
        [&] {
            for (HWND w : candidates())
                if (wanted(w)) {
                    found = w;
                    return true;
                }
            return false;
        },
        timeoutMs);
    return found;
}

}  // namespace

HWND UiTest::WaitForNewPopup(const std::vector<HWND>& before, DWORD timeoutMs) const {
    HWND found = FirstWindow([&] { return Popups(); },
                             [&](HWND w) { return std::find(before.begin(), before.end(), w) == before.end(); }, timeoutMs);
    // Shown is not yet painted: the window answers once it has handled its first paint.
    if (found)
        SyncMain();
    return found;
}

HWND UiTest::WaitForTitled(const wchar_t* title, DWORD timeoutMs) const {
    HWND found = FirstWindow([&] { return e2e::ForeignWindowsTitled(title); },
                             [](HWND w) { return IsWindowVisible(w) != FALSE; }, timeoutMs);
    if (found)
        SyncMain();
    return found;
}

bool UiTest::WaitGone(HWND w, DWORD timeoutMs) const {
    return e2e::WaitUntil([&] { return !IsWindow(w) || !IsWindowVisible(w); }, timeoutMs);
}

// An empty capture counts as failure here, as does a pointer that could not be moved away.
bool UiTest::Settle() { return PointerAway() && !CaptureMain().Empty(); }

std::wstring UiTest::CellKey(int button) const {
    return CIniFile(Skin().Path()).GetString(L"MOUSE", (L"F" + std::to_wstring(button)).c_str(), L"");
}

HWND UiTest::OpenMenuAt(const wchar_t* section, const wchar_t* key) {
    // Taken before the click: a menu already in this list would not be recognised as new.
    const std::vector<HWND> before = Popups();
    if (!Click(section, key))
        return nullptr;
    return WaitForNewPopup(before, 5000);
}

bool UiTest::ClickRow(HWND menu, int row) {
    const std::vector<RECT> rows = RowsOf(menu);
    // Rows count from 0, and the check comes before the index is used. A menu of 5 rows takes 0 to
    // 4.
    if (row < 0 || row >= int(rows.size())) {
        ADD_FAILURE() << "the menu has " << rows.size() << " rows, no row " << row;
        return false;
    }
    return xinput::ClickAt(Centre(rows[size_t(row)])) && SyncMain();
}

HWND UiTest::OpenDpiColorPicker() {
    const MouseSetting s = ReadSettings();
    const ProfileInfo& p = s.Profile[s.Current];
    // Finds the first stage whose DPI value is not 0. Its colour entry has the key 21 plus the
    // stage's index, so with stages 0 and 1 off, stage 2 is clicked through key "23". With no
    // stage on, the loop ends at kDpiStages and nothing is clicked.
    int stage = 0;
    while (stage < kDpiStages && p.DPI_Value[stage] == 0)
        ++stage;
    if (stage == kDpiStages || !ShowPage(L"8") || !Click(L"SENSITIVITY", std::to_wstring(21 + stage).c_str()))
        return nullptr;
    return WaitForTitled(L"Nebrix_Infomation");
}

HWND UiTest::OpenMacroChoice(int button) {
    if (!ShowPage(L"7"))
        return nullptr;
    HWND menu = OpenMenuAt(L"MOUSE", CellKey(button).c_str());
    if (!menu)
        return nullptr;
    // The list is taken again with the function menu open, so that menu is not mistaken for the
    // macro choice it leads to.
    const std::vector<HWND> before = Popups();
    // A function's row in the menu is its code less 0xA0: code 0xA0 would be row 0.
    return ClickRow(menu, kFuncMacro - 0xA0) ? WaitForNewPopup(before) : nullptr;
}

HWND UiTest::HoverForSubmenu(HWND menu, int row) {
    const std::vector<RECT> rows = RowsOf(menu);
    if (row < 0 || row >= int(rows.size()))
        return nullptr;
    const std::vector<HWND> before = Popups();
    // Entering the row from its left edge, then its centre: a move inside it opens the submenu.
    const RECT& r = rows[size_t(row)];
    if (!xinput::MoveTo(POINT{r.left + 4, (r.top + r.bottom) / 2}) || !xinput::MoveTo(Centre(r)))
        return nullptr;
    return WaitForNewPopup(before, 5000);
}

bool UiTest::ClickEntry(HWND dialog, const SkinFile& skin, const wchar_t* section, const wchar_t* key) {
    RECT r = skin.Rect(section, key);
    if (IsRectEmpty(&r)) {
        ADD_FAILURE() << "no entry [" << section << "] " << key << " in " << skin.Path();
        return false;
    }
    POINT p = Centre(r);
    // The skin gives places relative to the dialog's client area, while the click needs screen
    // coordinates.
    ClientToScreen(dialog, &p);
    return xinput::ClickAt(p) && SyncMain();
}

bool UiTest::ChooseFile(const wchar_t* section, const wchar_t* key, const std::wstring& path) {
    const std::vector<HWND> shown = Popups();
    if (!Click(section, key))
        return false;
    HWND dialog = WaitForNewPopup(shown);
    if (!dialog) {
        ADD_FAILURE() << "no file dialog";
        return false;
    }
    // The dialog needs the focus before anything is typed, since keys go to whatever window has
    // it. The single quotes keep a path with spaces one argument for the shell.
    if (!xinput::Focus(dialog) || !xinput::XDo(L"type --delay 20 '" + path + L"'") || !xinput::Key(L"Return"))
        return false;
    if (!WaitGone(dialog)) {
        ADD_FAILURE() << "the file dialog stays";
        return false;
    }
    return SyncMain();
}

guitest::Capture UiTest::CaptureScreen(const std::vector<HWND>& windows) {
    RECT all{};
    for (HWND w : windows) {
        RECT r;
        // A window that is already gone has no rectangle and is left out. UnionRect ignores an
        // empty rectangle, so the first window's replaces the empty start value.
        if (GetWindowRect(w, &r))
            UnionRect(&all, &all, &r);
    }
    HDC screen = GetDC(nullptr);
    guitest::Capture last = guitest::CaptureDC(screen, all);
    // Compares each capture with the one before and stops at the first equal pair. After ten
    // rounds, at least 1.5 seconds, the last capture is returned even if the picture still
    // changes.
    for (int i = 0; i < 10; ++i) {  // hover and pictures settle within a few hundred ms
        Sleep(150);
        SyncMain();
        guitest::Capture now = guitest::CaptureDC(screen, all);
        const bool same = now.bgra == last.bgra;
        last = std::move(now);
        if (same)
            break;
    }
    ReleaseDC(nullptr, screen);
    return last;
}

bool UiTest::SaveShot(const guitest::Capture& cap, const std::wstring& name) {
    const std::wstring dir = e2e::ExeFolder() + L"\\..\\screenshots";
    CreateDirectoryW(dir.c_str(), nullptr);
    return !cap.Empty() && guitest::SavePng(cap, dir + L"\\" + name + L".png");
}

}  // namespace gaming
