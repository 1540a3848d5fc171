/*
 * Renames the user's folder to a backup name for the object's lifetime and then renames it back; a
 * backup that already exists marks the folder in its place as test leftovers, which may be
 * deleted.
 */
#include "UserFolderAside.h"

#include "settings/UserFolder.h"

#include <windows.h>
#include <shellapi.h>

namespace testcommon {
namespace {

bool Exists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

void RemoveTree(const std::wstring& dir) {
    std::wstring from = dir + L'\0';  // the list ends with two nulls
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
}

}  // namespace

UserFolderAside::UserFolderAside(const wchar_t* backupSuffix, bool createEmpty) {
    const std::wstring appData = GetAppDataFolder();
    if (appData.empty())
        return;
    CreateUserFolder(kUserFolder);
    m_folder = appData + L"\\Nebrix\\PZW-730";
    m_backup = m_folder + backupSuffix;
    if (Exists(m_backup))
        RemoveTree(m_folder);  // a crashed run left the real one there
    else
        MoveFileW(m_folder.c_str(), m_backup.c_str());
    // A folder that could not be moved or removed is still there and makes Ok() false.
    m_ok = !Exists(m_folder) && (!createEmpty || CreateDirectoryW(m_folder.c_str(), nullptr));
}

UserFolderAside::~UserFolderAside() {
    // Empty when no application data folder was found; nothing was moved then.
    if (m_folder.empty())
        return;
    RemoveTree(m_folder);
    if (Exists(m_backup))
        MoveFileW(m_backup.c_str(), m_folder.c_str());
}

}  // namespace testcommon
