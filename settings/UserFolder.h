// The per-user folder "<application data>\Nebrix\PZW-730\" and the paths of
// the files in it.
#pragma once

#include <string>

constexpr wchar_t kUserFolder[] = L"\\Nebrix\\PZW-730\\";
constexpr wchar_t kGamingMouseFile[] = L"\\Nebrix\\PZW-730\\GamingMouse";
constexpr wchar_t kMacroSettingFile[] = L"\\Nebrix\\PZW-730\\MacroSetting";
constexpr wchar_t kBulletSettingFile[] = L"\\Nebrix\\PZW-730\\BulletSetting";

// "%s%s": the application-data folder and one of the names above; empty when
// the folder is not known, so that nothing is read or written elsewhere.
std::wstring UserFilePath(const std::wstring& appData, const wchar_t* relative);

#ifdef _WIN32
// The shell's per-user roaming application-data folder (created if need be);
// empty when the shell cannot give it.
std::wstring GetAppDataFolder();
std::wstring GamingMousePath();
std::wstring MacroSettingPath();
std::wstring BulletSettingPath();

// Creates base + relative level by level, one level per backslash of
// relative; failures are ignored.
void CreateFolderChain(const std::wstring& base, const wchar_t* relative);
// The same under the application-data folder; nothing when it is unknown.
void CreateUserFolder(const wchar_t* relative);
#endif
