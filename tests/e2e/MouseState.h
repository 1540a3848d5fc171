// The Wine prefix's mouse settings, taken on construction and put back on
// destruction, so a test that changes them leaves the prefix as it found it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Saves the mouse settings in two forms, the live system parameters and the raw values of the
// registry key, and writes both back when it goes out of scope. Create it before the first change,
// since whatever it finds then is what it restores. Copying is disabled because a second owner
// would restore a second time. The two helpers below it read the same registry key for the tests'
// checks.
class MouseStateGuard {
public:
    MouseStateGuard() {
        m_doubleClick = GetDoubleClickTime();
        SystemParametersInfoW(SPI_GETMOUSE, 0, m_mouse, 0);
        SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &m_speed, 0);
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &m_wheel, 0);
        HKEY k;
        m_hadKey = RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Mouse", 0, KEY_READ, &k) == ERROR_SUCCESS;
        if (!m_hadKey)
            return;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256];
            BYTE data[1024];
            // RegEnumValueW overwrites both lengths with the sizes it found, so they are set anew
            // for each value; nameLen counts characters, dataLen bytes.
            DWORD nameLen = 256, dataLen = sizeof data, type = 0;
            if (RegEnumValueW(k, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS)
                break;
            m_values.push_back({name, type, std::vector<BYTE>(data, data + dataLen)});
        }
        RegCloseKey(k);
    }
    ~MouseStateGuard() {
        SetDoubleClickTime(m_doubleClick);
        SystemParametersInfoW(SPI_SETMOUSE, 0, m_mouse, 0);
        SystemParametersInfoW(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(INT_PTR(m_speed)), 0);
        SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, m_wheel, nullptr, SPIF_UPDATEINIFILE);
        // Comes after the system calls, so the saved values have the last word in the registry.
        // Deleting the key first also removes values a test added, and is all that is needed when
        // there was no key.
        RegDeleteTreeW(HKEY_CURRENT_USER, L"Control Panel\\Mouse");
        if (!m_hadKey)
            return;
        HKEY k;
        if (RegCreateKeyW(HKEY_CURRENT_USER, L"Control Panel\\Mouse", &k) != ERROR_SUCCESS)
            return;
        for (const Value& v : m_values)
            RegSetValueExW(k, v.name.c_str(), 0, v.type, v.data.data(), DWORD(v.data.size()));
        RegCloseKey(k);
    }
    MouseStateGuard(const MouseStateGuard&) = delete;
    MouseStateGuard& operator=(const MouseStateGuard&) = delete;

private:
    struct Value {
        std::wstring name;
        DWORD type;
        std::vector<BYTE> data;
    };
    UINT m_doubleClick = 0;
    int m_mouse[3] = {};
    int m_speed = 0;
    UINT m_wheel = 0;
    bool m_hadKey = false;
    std::vector<Value> m_values;
};

// A REG_SZ value of "Control Panel\Mouse" and its size in bytes; "" / 0 when missing.
inline std::wstring MouseValue(const wchar_t* name, DWORD* bytes = nullptr) {
    wchar_t buf[64] = {};
    // Holds back one character of the zeroed buffer, so the text ends in a null whatever is
    // stored.
    DWORD size = sizeof buf - sizeof(wchar_t), type = 0;
    LSTATUS st = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Mouse", name, RRF_RT_ANY, &type, buf, &size);
    if (bytes)
        *bytes = st == ERROR_SUCCESS ? size : 0;
    // A value of another type gives an empty text too, though its size is still reported.
    return st == ERROR_SUCCESS && type == REG_SZ ? std::wstring(buf) : std::wstring();
}

inline bool MouseKeyExists() {
    HKEY k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Mouse", 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}
