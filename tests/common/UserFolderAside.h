// The user's per-user folder (<AppData>\Nebrix\PZW-730) put aside while a
// test runs, and brought back after (Windows build only).
#pragma once

#include <string>

namespace testcommon {

class UserFolderAside {
public:
    // `backupSuffix` names where the real folder waits, one per kind of test,
    // so that the next run of that kind puts back what a crashed run left.
    // The test starts with an empty folder, or with none.
    UserFolderAside(const wchar_t* backupSuffix, bool createEmpty);
    ~UserFolderAside();
    UserFolderAside(const UserFolderAside&) = delete;
    UserFolderAside& operator=(const UserFolderAside&) = delete;

    bool Ok() const { return m_ok; }
    // No trailing backslash.
    const std::wstring& Folder() const { return m_folder; }
    std::wstring SettingsPath() const { return m_folder + L"\\GamingMouse"; }
    std::wstring MacroPath() const { return m_folder + L"\\MacroSetting"; }
    std::wstring BulletPath() const { return m_folder + L"\\BulletSetting"; }

private:
    std::wstring m_folder, m_backup;
    bool m_ok = false;
};

}  // namespace testcommon
