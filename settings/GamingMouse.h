// The settings file GamingMouse: [Setting] and one section per profile, read
// with defaults and written whole: each routine reads the file once and
// writes it at most once. None of these report
// failure: a missing file or key reads as its default, a failed write leaves
// the file as it was.
#pragma once

#include "settings/Records.h"

#include <functional>
#include <string>

void LoadSetting(MouseSetting& s, const std::wstring& path);
void SaveSetting(const MouseSetting& s, const std::wstring& path);
void ReadSettingSection(const std::wstring& path, MouseSetting& s);
void WriteSettingSection(const std::wstring& path, const MouseSetting& s);
// shared: the export file's single section "ProfileSetting"; n is then unused.
void ReadProfile(ProfileInfo& p, int n, const std::wstring& path, bool shared);
void WriteProfile(const ProfileInfo& p, int n, const std::wstring& path, bool shared);

// The load both programs do: (InitSetting when init), LoadSetting,
// ValidateSetting, and SaveSetting only when no file was there, so a first
// start leaves a complete file. An existing file is never rewritten here.
// Holds the shared files' lock throughout.
// Returns whether the file existed.
bool LoadSettingFile(MouseSetting& s, const std::wstring& path, bool init);

// One read-change-replace of the buttons of the profiles that [Setting]
// lists: `change` is given each button that reads whole and says whether it
// changed it; only those buttons are written back, every other key stays as
// it was. Holds the shared files' lock from the read to the replace.
void ChangeButtons(const std::wstring& path, const std::function<bool(ButtonAssign&)>& change);
