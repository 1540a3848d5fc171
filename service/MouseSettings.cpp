/*
 * Turns profile fields into Windows values, makes them live through system calls and writes some
 * of them to the mouse key in the registry. The three conversion functions hold the arithmetic and
 * the refresh functions use their results. The caller's key object is opened here and stays open
 * for the caller to close.
 */
#include "service/MouseSettings.h"

#include <cwchar>

namespace {

const wchar_t kMouseKey[] = L"Control Panel\\Mouse";
const wchar_t kMouseKeyPath[] = L"HKEY_CURRENT_USER\\Control Panel\\Mouse";

}  // namespace

// Speed 5 gives 1000 - 400 = 600 ms; a higher speed means a shorter time.
UINT DoubleClickTimeOf(const ProfileInfo& p) { return UINT(1000 - 80 * p.DBClick_Speed); }

// Speed 5 gives 10, the middle of the 1 to 20 range Windows takes.
int PointerSpeedOf(const ProfileInfo& p) { return 2 * p.Mouse_Speed; }

// Page scrolling wins over the line count, which is then ignored.
UINT WheelLinesOf(const ProfileInfo& p) { return p.scroll_page != 0 ? WHEEL_PAGESCROLL : UINT(p.Scroll_Speed); }

void RefreshDoubleClickSpeed(const ProfileInfo& p) {
    UINT t = DoubleClickTimeOf(p);
    SetDoubleClickTime(t);
    CRegistryKey key;
    // Without the key the new time is still live; only the stored copy is skipped.
    if (!key.OpenExisting(HKEY_CURRENT_USER, kMouseKey, KEY_READ | KEY_WRITE))
        return;
    wchar_t text[16];
    swprintf(text, 16, L"%d", int(t));
    key.SetString(L"DoubleClickSpeed", text);
}

DWORD RefreshMouseMoveSpeed(const ProfileInfo& p, CRegistryKey& key) {
    key.Open(kMouseKeyPath, KEY_ALL_ACCESS);
    bool enhance = p.mouse_enhance != 0;
    key.SetString(L"MouseSpeed", enhance ? L"1" : L"0");
    key.SetString(L"MouseThreshold1", enhance ? L"6" : L"0");
    key.SetString(L"MouseThreshold2", enhance ? L"10" : L"0");
    // SPI_SETMOUSE takes the two thresholds first and the acceleration last, matching the three
    // strings above.
    int params[3] = {enhance ? 6 : 0, enhance ? 10 : 0, enhance ? 1 : 0};
    SystemParametersInfoW(SPI_SETMOUSE, 0, params, SPIF_SENDCHANGE);
    // The speed travels as the pointer argument's value itself.
    void* speed = reinterpret_cast<void*>(INT_PTR(PointerSpeedOf(p)));
    if (!SystemParametersInfoW(SPI_SETMOUSESPEED, 0, speed, SPIF_SENDCHANGE))
        return GetLastError();
    return TRUE;
}

DWORD RefreshScrollLine(const ProfileInfo& p) {
    if (!SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, WheelLinesOf(p), nullptr, SPIF_UPDATEINIFILE))
        return GetLastError();
    return TRUE;
}

void RefreshMouseSettings(const ProfileInfo& p, CRegistryKey& key) {
    RefreshDoubleClickSpeed(p);
    OutputDebugStringW(L"RefreshDoubleClickSpeed\n");
    RefreshMouseMoveSpeed(p, key);
    OutputDebugStringW(L"RefreshMouseMoveSpeed\n");
    RefreshScrollLine(p);
    OutputDebugStringW(L"RefreshScrollLine\n");
}
