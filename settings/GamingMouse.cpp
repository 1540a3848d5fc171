#include "settings/GamingMouse.h"

#include "settings/FileIo.h"
#include "settings/GamingMouseIo.h"
#include "settings/IniFile.h"
#include "settings/SharedFilesLock.h"

#include <memory>

// Each routine reads the file once and, when it writes, replaces it once:
// a record is never read from two states of the file, nor left half saved.

void LoadSetting(MouseSetting& s, const std::wstring& path) { gm::LoadSetting(CIniSnapshot(path), s); }

void SaveSetting(const MouseSetting& s, const std::wstring& path) {
    CIniSnapshot ini(path);
    gm::SaveSetting(ini, s);
    ini.Commit();
}

void ReadSettingSection(const std::wstring& path, MouseSetting& s) { gm::ReadSettingSection(CIniSnapshot(path), s); }

void WriteSettingSection(const std::wstring& path, const MouseSetting& s) {
    CIniSnapshot ini(path);
    gm::WriteSettingSection(ini, s);
    ini.Commit();
}

void ReadProfile(ProfileInfo& p, int n, const std::wstring& path, bool shared) {
    gm::ReadProfile(CIniSnapshot(path), p, n, shared);
}

void WriteProfile(const ProfileInfo& p, int n, const std::wstring& path, bool shared) {
    CIniSnapshot ini(path);
    gm::WriteProfile(ini, p, n, shared);
    ini.Commit();
}

bool LoadSettingFile(MouseSetting& s, const std::wstring& path, bool init) {
    if (init)
        InitSetting(s);
    // From the look for the file to the defaults written: otherwise the
    // other program's first save could land in between and be overwritten.
    fileio::SharedFilesLock lock;
    bool existed = fileio::Exists(path);
    LoadSetting(s, path);
    ValidateSetting(s);
    if (!existed)
        SaveSetting(s, path);
    return existed;
}

void ChangeButtons(const std::wstring& path, const std::function<bool(ButtonAssign&)>& change) {
    CIniSnapshot ini(path);
    const auto slots = std::make_unique<MouseSetting>();  // for its slot map only
    gm::ReadSettingSection(ini, *slots);
    bool changed = false;
    for (int i = 0; i < gm::ProfileCount(*slots); i++) {
        const std::wstring sec = gm::ProfileSection(slots->ProfileSlot[i], false);
        for (int k = 0; k < kButtons; k++) {
            const std::wstring key = gm::Key(L"ButtonAssigned", k);
            ButtonAssign b{};
            if (!ini.GetStruct(sec.c_str(), key.c_str(), &b, sizeof b) || !change(b))
                continue;
            ini.WriteStruct(sec.c_str(), key.c_str(), &b, sizeof b);
            changed = true;
        }
    }
    if (changed)
        ini.Commit();
}
