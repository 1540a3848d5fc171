/*
 * Joins folder and name as they are, adding no separator.
 */
#include "settings/UserFolder.h"

std::wstring UserFilePath(const std::wstring& appData, const wchar_t* relative) {
    if (appData.empty() || !relative)
        return std::wstring();
    return appData + relative;
}
