#include "settings/GamingMouse.h"

#include "settings/FileIo.h"
#include "settings/GamingMouseIo.h"
#include "settings/IniFile.h"

void LoadSetting(MouseSetting& s, const std::wstring& path) { gm::LoadSetting(CIniFile(path), s); }

void SaveSetting(const MouseSetting& s, const std::wstring& path) { gm::SaveSetting(CIniFile(path), s); }

void ReadSettingSection(const std::wstring& path, MouseSetting& s) { gm::ReadSettingSection(CIniFile(path), s); }

void WriteSettingSection(const std::wstring& path, const MouseSetting& s) {
    gm::WriteSettingSection(CIniFile(path), s);
}

void ReadProfile(ProfileInfo& p, int n, const std::wstring& path, bool shared) {
    gm::ReadProfile(CIniFile(path), p, n, shared);
}

void WriteProfile(const ProfileInfo& p, int n, const std::wstring& path, bool shared) {
    gm::WriteProfile(CIniFile(path), p, n, shared);
}

bool LoadSettingFile(MouseSetting& s, const std::wstring& path, bool init) {
    if (init)
        InitSetting(s);
    bool existed = fileio::Exists(path);
    LoadSetting(s, path);
    ValidateSetting(s);
    if (!existed)
        SaveSetting(s, path);
    return existed;
}
