// Driving the configuration window's menus and dialogs from outside: the
// popups of the window's process, their rows, clicks at a dialog's own skin
// entries, and captures of what is on the screen for people to look at.
#pragma once

#include "GamingFixture.h"

#include <string>
#include <vector>

namespace gaming {

// The skin file of a language by its lan_id, in a staged program folder.
SkinFile SkinOf(const std::wstring& folder, int lanId);

class UiTest : public GamingTest {
protected:
    // Also puts the pointer in the screen's corner: a window that opens under
    // the pointer shows a hovered button in every capture.
    void SetUp() override;

    // Waits for a popup that `before` did not hold; null after the time.
    HWND WaitForNewPopup(const std::vector<HWND>& before, DWORD timeoutMs = 10000) const;
    // The visible window of the main window's process with this title.
    HWND WaitForTitled(const wchar_t* title, DWORD timeoutMs = 10000) const;
    bool WaitGone(HWND w, DWORD timeoutMs = 10000) const;
    // The pointer off the window and the window's pixels still: what a closed
    // dialog uncovered is painted again before the next click.
    bool Settle();

    // The key of button `button`'s function cell in [MOUSE] (its entry F<button> names it).
    std::wstring CellKey(int button) const;
    // Opens the menu of main-window entry [section] key; null when none opens.
    HWND OpenMenuAt(const wchar_t* section, const wchar_t* key);
    // Clicks row `row` of `menu`.
    bool ClickRow(HWND menu, int row);
    // The colour picker of the first stage that is on, from the sensitivity
    // page; null when it does not open.
    HWND OpenDpiColorPicker();
    // The macro choice of button `button`, through its function menu on the
    // button page; null when it does not open.
    HWND OpenMacroChoice(int button);
    // Hovers row `row` of `menu` and returns the submenu that opens, or null.
    HWND HoverForSubmenu(HWND menu, int row);

    // Clicks the centre of entry [section] key of a dialog, placed by `skin`.
    bool ClickEntry(HWND dialog, const SkinFile& skin, const wchar_t* section, const wchar_t* key);
    // Clicks main-window entry [section] key, which opens the system's file
    // dialog, and chooses `path` in it as a user does: typed, then Enter.
    bool ChooseFile(const wchar_t* section, const wchar_t* key, const std::wstring& path);

    // What the screen shows within the windows' rectangles together, once
    // two looks a moment apart agree.
    guitest::Capture CaptureScreen(const std::vector<HWND>& windows);
    // Saves a capture as build/tests/screenshots/<name>.png.
    static bool SaveShot(const guitest::Capture& cap, const std::wstring& name);
};

}  // namespace gaming
