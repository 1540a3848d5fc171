/*
 * Each call opens the settings file by path, writes one integer and returns the result of that
 * write.
 */
#include "service/ServiceFiles.h"

#include "settings/IniFile.h"

#include <cstdio>

bool WriteDpiCur(const std::wstring& settingsPath, int section, int value) {
    wchar_t name[32];
    // The longest int has 11 characters, so the name needs at most 7 + 11 + 7 and a terminator, 26
    // of 32.
    std::swprintf(name, 32, L"Profile%dSetting", section);
    return CIniFile(settingsPath).WriteInt(name, L"DPI_Cur", value);
}

bool WriteDeviceType(const std::wstring& settingsPath, int value) {
    return CIniFile(settingsPath).WriteInt(L"Setting", L"Device", value);
}
