/*
 * Wraps one registry handle: a textual path is split into a root and a sub-key, the key is opened,
 * and values are written through the handle. Opening closes the previous key first, and Close also
 * empties the stored sub-key, so Open must close before it parses. Moving hands over the handle
 * and leaves the source with none, so one object closes it.
 */
#include "service/RegistryKey.h"

#include <cwchar>
#include <utility>

namespace {

struct RootName {
    const wchar_t* name;
    HKEY key;
};

const RootName kRoots[] = {
    {L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    {L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    {L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
};

// The name is not terminated at length, so the lengths are compared first; a mere prefix such as
// HKEY_CURRENT then matches nothing. Case is ignored, and nullptr means no match.
HKEY RootByName(const wchar_t* name, size_t length) {
    for (const RootName& r : kRoots)
        if (wcslen(r.name) == length && _wcsnicmp(r.name, name, length) == 0)
            return r.key;
    return nullptr;
}

}  // namespace

CRegistryKey::CRegistryKey(CRegistryKey&& o) noexcept : m_hKey(std::exchange(o.m_hKey, nullptr)), m_hRoot(o.m_hRoot) {
    wcscpy(m_szSubKey, o.m_szSubKey);
    o.m_szSubKey[0] = 0;
}

CRegistryKey& CRegistryKey::operator=(CRegistryKey&& o) noexcept {
    if (this != &o) {
        // The key held so far is closed before its handle is overwritten, or it would leak. The
        // self-check above keeps this from closing the key being moved.
        Close();
        m_hKey = std::exchange(o.m_hKey, nullptr);
        m_hRoot = o.m_hRoot;
        wcscpy(m_szSubKey, o.m_szSubKey);
        o.m_szSubKey[0] = 0;
    }
    return *this;
}

BOOL CRegistryKey::ParsePath(const wchar_t* path) {
    const wchar_t* slash = wcschr(path, L'\\');
    if (!slash)
        return FALSE;
    HKEY root = RootByName(path, size_t(slash - path));
    // HKEY_CURRENT_USER\Control Panel\Mouse gives the sub-key Control Panel\Mouse; Software\Test
    // names no root, so all of it is kept.
    const wchar_t* sub = root ? slash + 1 : path;
    if (!root)
        root = HKEY_LOCAL_MACHINE;
    // Tested before either member is assigned, so a refusal changes nothing. 259 characters still
    // fit, 260 do not.
    if (wcslen(sub) >= size_t(kSubKeyChars))
        return FALSE;
    m_hRoot = root;
    wcscpy(m_szSubKey, sub);
    return TRUE;
}

BOOL CRegistryKey::Open(const wchar_t* path, REGSAM access) {
    Close();
    ParsePath(path);
    if (RegOpenKeyExW(m_hRoot, m_szSubKey, 0, access, &m_hKey) == ERROR_SUCCESS)
        return TRUE;
    m_hKey = nullptr;
    if (RegCreateKeyW(m_hRoot, m_szSubKey, &m_hKey) == ERROR_SUCCESS)
        return TRUE;
    m_hKey = nullptr;
    return FALSE;
}

// The subKey text must not come from this object's SubKey(), which Close empties first. Root and
// sub-key are not stored, so Root() and SubKey() do not describe a key opened here.
BOOL CRegistryKey::OpenExisting(HKEY root, const wchar_t* subKey, REGSAM access) {
    Close();
    if (RegOpenKeyExW(root, subKey, 0, access, &m_hKey) != ERROR_SUCCESS) {
        m_hKey = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL CRegistryKey::SetString(const wchar_t* name, const wchar_t* text) {
    // The size is in bytes: "On" takes (2 + 1) * 2 = 6.
    DWORD bytes = DWORD((wcslen(text) + 1) * sizeof(wchar_t));
    return RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) == ERROR_SUCCESS;
}

void CRegistryKey::Close() {
    if (m_hKey)
        RegCloseKey(m_hKey);
    m_hKey = nullptr;
    m_szSubKey[0] = 0;
}
