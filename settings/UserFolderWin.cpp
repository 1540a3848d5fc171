// The shell's application-data folder and the per-user folder under it.
#include "settings/UserFolder.h"

#include <windows.h>
#include <shlobj.h>

std::wstring GetAppDataFolder() {
    wchar_t buf[MAX_PATH] = {};
    // The path comes back without a trailing backslash, which is why the file name constants start
    // with one.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buf)))
        return std::wstring();
    return buf;
}

std::wstring GamingMousePath() { return UserFilePath(GetAppDataFolder(), kGamingMouseFile); }
std::wstring MacroSettingPath() { return UserFilePath(GetAppDataFolder(), kMacroSettingFile); }
std::wstring BulletSettingPath() { return UserFilePath(GetAppDataFolder(), kBulletSettingFile); }

void CreateFolderChain(const std::wstring& base, const wchar_t* relative) {
    if (!relative)
        return;
    std::wstring rel(relative);
    // Each backslash ends one level, parents first, because CreateDirectoryW makes a single level
    // only. For "\A\B\" the backslashes at 0, 2 and 4 give base, base\A and base\A\B. Text after
    // the last backslash is not created, so a file's path makes just its folder.
    for (size_t i = rel.find(L'\\'); i != std::wstring::npos; i = rel.find(L'\\', i + 1)) {
        std::wstring path = base + rel.substr(0, i);
        DWORD attrs = GetFileAttributesW(path.c_str());
        if (attrs == INVALID_FILE_ATTRIBUTES || !(attrs & FILE_ATTRIBUTE_DIRECTORY))
            CreateDirectoryW(path.c_str(), nullptr);  // a failure leaves the later writes to fail
    }
}

void CreateUserFolder(const wchar_t* relative) {
    std::wstring appData = GetAppDataFolder();
    // With an empty base, a path like "\A\B\" would mean the root of the current drive.
    if (!appData.empty())
        CreateFolderChain(appData, relative);
}
