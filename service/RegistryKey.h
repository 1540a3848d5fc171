// CRegistryKey: owns one open registry key, named by a path such as
// "HKEY_CURRENT_USER\Control Panel\Mouse". Move only; closed with the object.
#pragma once

#include <windows.h>

constexpr int kSubKeyChars = 260;  // 259 and the terminator

class CRegistryKey {
public:
    CRegistryKey() { m_szSubKey[0] = 0; }
    ~CRegistryKey() { Close(); }
    CRegistryKey(CRegistryKey&& o) noexcept;
    CRegistryKey& operator=(CRegistryKey&& o) noexcept;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Root name, backslash, sub-key. An unknown root name means
    // HKEY_LOCAL_MACHINE with the whole text as the sub-key. FALSE without a
    // backslash, or for a sub-key longer than the room for it; both leave
    // root and sub-key as they were.
    BOOL ParsePath(const wchar_t* path);
    // Opens the key, creating it when it does not open.
    BOOL Open(const wchar_t* path, REGSAM access);
    // Opens an existing key only.
    BOOL OpenExisting(HKEY root, const wchar_t* subKey, REGSAM access);
    // A REG_SZ value, its terminator included in the size.
    BOOL SetString(const wchar_t* name, const wchar_t* text);
    void Close();

    HKEY Handle() const { return m_hKey; }
    HKEY Root() const { return m_hRoot; }
    const wchar_t* SubKey() const { return m_szSubKey; }

private:
    HKEY m_hKey = nullptr;
    HKEY m_hRoot = nullptr;
    wchar_t m_szSubKey[kSubKeyChars];
};
