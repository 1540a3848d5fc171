// The settings file's sections and keys, written once over any class with
// CIniFile's interface: CIniFile in the programs, the Win32 profile functions
// in the benchmark, an in-memory text in the fuzzer. Key names, their order
// and their read defaults are the file format.
#pragma once

#include "settings/Records.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace gm {

constexpr wchar_t kSettingSection[] = L"Setting";
constexpr wchar_t kSharedSection[] = L"ProfileSetting";

// Builds numbered key names: DPI_Value and 3 give DPI_Value3.
inline std::wstring Key(const wchar_t* name, int i) { return name + std::to_wstring(i); }

// Profile 2 lives in Profile2Setting. A shared file has one fixed section, whatever n is.
inline std::wstring ProfileSection(int n, bool shared) {
    return shared ? std::wstring(kSharedSection) : L"Profile" + std::to_wstring(n) + L"Setting";
}

// At most cap - 1 characters and a zero; never half of a surrogate pair.
inline void CopyText(wchar_t* dst, size_t cap, const std::wstring& src) {
    // cap must be at least 1; with 0 the subtraction would wrap round and the limit would be lost.
    size_t n = std::min(src.size(), cap - 1);
    // Matters only where wchar_t is UTF-16. With cap 4 and two letters followed by a pair, n
    // starts at 3, the last unit kept is a high surrogate, and n drops to 2.
    if (sizeof(wchar_t) == 2 && n > 0 && n < src.size()) {
        unsigned last = static_cast<unsigned>(src[n - 1]) & 0xFFFF;
        if (last >= 0xD800 && last <= 0xDBFF)
            n--;
    }
    // The whole array is cleared, not just ended, so nothing of a longer earlier text remains
    // behind the new one.
    std::memset(dst, 0, cap * sizeof(wchar_t));
    std::copy(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(n), dst);
}

// A text array up to its zero; a full array without one (a record built in
// memory) stops at its end rather than reading past it.
inline std::wstring ArrayText(const wchar_t* s, size_t cap) { return std::wstring(s, std::find(s, s + cap, L'\0')); }

// The profiles a record names; also guards the arrays against a record that
// was never validated.
inline int ProfileCount(const MouseSetting& s) { return std::clamp<int>(s.Totle, 0, kMaxProfiles); }

// Fills the section's fields and the slots of the profiles in use. Slots from Totle upward keep
// what they held, so a caller wanting known values there must set them beforehand.
template <class Ini>
void ReadSettingSection(const Ini& ini, MouseSetting& s) {
    const SettingDefaults& d = kSettingDefaults;
    const wchar_t* sec = kSettingSection;
    s.Totle = ini.GetInt(sec, L"Totle", d.Totle);
    s.Current = ini.GetInt(sec, L"Current", d.Current);
    s.Active = ini.GetInt(sec, L"Active", d.Active);
    s.Show_TrayIcon = ini.GetInt(sec, L"Show_TrayIcon", d.Show_TrayIcon);
    s.Show_OSD = ini.GetInt(sec, L"Show_OSD", d.Show_OSD);
    s.lan_id = ini.GetInt(sec, L"lan_id", d.lan_id);
    // A count of 0, a negative one or one above kMaxProfiles becomes 1. The slot loop below relies
    // on this to stay inside ProfileSlot.
    if (s.Totle < 1 || s.Totle > kMaxProfiles)
        s.Totle = 1;  // before it is used as a count
    CopyText(s.BGFilesPath, kPathChars, ini.GetString(sec, L"BGFilesPath", L""));
    // The keys are plain numbers, 0, 1 and so on. A missing one defaults to its own index, so
    // profile 0 uses section 0.
    for (int i = 0; i < s.Totle; i++)
        s.ProfileSlot[i] = ini.GetInt(sec, std::to_wstring(i).c_str(), i);
}

// Totle is written as it stands, but the number of slot keys comes from ProfileCount, which keeps
// an unvalidated record from running past the array. The write methods are called through a const
// reference, so an Ini class must declare them const.
template <class Ini>
void WriteSettingSection(const Ini& ini, const MouseSetting& s) {
    const wchar_t* sec = kSettingSection;
    ini.WriteInt(sec, L"Totle", s.Totle);
    ini.WriteInt(sec, L"Current", s.Current);
    ini.WriteInt(sec, L"Active", s.Active);
    ini.WriteInt(sec, L"Show_TrayIcon", s.Show_TrayIcon);
    ini.WriteInt(sec, L"Show_OSD", s.Show_OSD);
    ini.WriteInt(sec, L"lan_id", s.lan_id);
    ini.WriteString(sec, L"BGFilesPath", ArrayText(s.BGFilesPath, kPathChars).c_str());
    for (int i = 0; i < ProfileCount(s); i++)
        ini.WriteInt(sec, std::to_wstring(i).c_str(), s.ProfileSlot[i]);
}

// Reads every field into a local record and assigns it to out at the end, so out changes as a
// whole. Nothing is checked against a range here; values arrive as the file has them, and
// LightingColour, for one, must cope with that.
template <class Ini>
void ReadProfile(const Ini& ini, ProfileInfo& out, int n, bool shared) {
    const ProfileDefaults& d = kProfileDefaults;
    const std::wstring secName = ProfileSection(n, shared);
    const wchar_t* sec = secName.c_str();
    auto getInt = [&](const wchar_t* key, int def) { return ini.GetInt(sec, key, def); };
    auto getIdx = [&](const wchar_t* key, int i, int def) { return ini.GetInt(sec, Key(key, i).c_str(), def); };

    ProfileInfo p;
    std::memset(&p, 0, sizeof p);
    p.GroupID = getInt(L"GroupID", d.GroupID);
    p.DPI_Cur = getInt(L"DPI_Cur", d.DPI_Cur);
    for (int i = 0; i < kDpiStages; i++) {
        p.DPI_Value[i] = getIdx(L"DPI_Value", i, d.DPI_Value[i]);
        // Colours pass through the file as signed integers. 0xFFFFFFFF is written as -1, and this
        // cast turns -1 back into 0xFFFFFFFF.
        p.DPI_Color[i] = static_cast<uint32_t>(getIdx(L"DPI_Color", i, static_cast<int>(d.DPI_Color[i])));
    }
    p.POLLRATE_VALUE = getInt(L"POLLRATE_VALUE", d.POLLRATE_VALUE);
    p.Enable_light = getInt(L"Enable_light", d.Enable_light);
    p.Cycle_enable = getInt(L"Cycle_enable", d.Cycle_enable);
    p.light_type = getInt(L"light_type", d.light_type);
    p.light_bright = getInt(L"light_bright", d.light_bright);
    p.light_speed = getInt(L"light_speed", d.light_speed);
    p.light_bright_colorID = getInt(L"light_bright_colorID", d.light_bright_colorID);
    for (int i = 0; i < kColours; i++)
        p.light_Color[i] = static_cast<uint32_t>(getIdx(L"light_Color", i, static_cast<int>(d.light_Color[i])));
    for (int i = 0; i < kColours; i++)
        p.light_Cycle[i] = static_cast<uint32_t>(getIdx(L"light_Cycle", i, static_cast<int>(d.light_Cycle[i])));
    p.DBClick_Speed = getInt(L"DBClick_Speed", d.DBClick_Speed);
    p.Scroll_Speed = getInt(L"Scroll_Speed", d.Scroll_Speed);
    p.scroll_page = getInt(L"scroll_page", d.scroll_page);
    p.Mouse_Speed = getInt(L"Mouse_Speed", d.Mouse_Speed);
    p.mouse_enhance = getInt(L"mouse_enhance", d.mouse_enhance);
    CopyText(p.Profil_Name, kNameChars, ini.GetString(sec, L"Profil_Name", L""));
    CopyText(p.SYNCFilesPath, kPathChars, ini.GetString(sec, L"SYNCFilesPath", L""));
    for (int i = 0; i < kButtons; i++) {
        CopyText(p.ExePath[i], kPathChars, ini.GetString(sec, Key(L"ExePath", i).c_str(), L""));
        CopyText(p.ExeName[i], kPathChars, ini.GetString(sec, Key(L"ExeName", i).c_str(), L""));
        ButtonAssign& b = p.Button[i];
        std::memset(&b, 0, sizeof b);  // unassigned unless the record reads
        // Buttons count from 1 while keys and array count from 0: ButtonAssigned0 belongs to
        // button 1.
        b.ButtonNo = static_cast<uint8_t>(i + 1);
        b.FuncCode = kFuncUnassigned;
        b.EntryNo = -1;
        // The result is not looked at. The values set above must therefore come before this call,
        // as they are what stays when the call leaves b alone.
        ini.GetStruct(sec, Key(L"ButtonAssigned", i).c_str(), &b, sizeof b);
    }
    out = p;
}

// Mirrors ReadProfile key for key. A key added or renamed in one must change in the other too, or
// a saved value would read back as its default.
template <class Ini>
void WriteProfile(const Ini& ini, const ProfileInfo& p, int n, bool shared) {
    const std::wstring secName = ProfileSection(n, shared);
    const wchar_t* sec = secName.c_str();
    auto putInt = [&](const wchar_t* key, int v) { ini.WriteInt(sec, key, v); };
    auto putIdx = [&](const wchar_t* key, int i, int v) { ini.WriteInt(sec, Key(key, i).c_str(), v); };

    putInt(L"GroupID", p.GroupID);
    putInt(L"DPI_Cur", p.DPI_Cur);
    for (int i = 0; i < kDpiStages; i++) {
        putIdx(L"DPI_Value", i, p.DPI_Value[i]);
        putIdx(L"DPI_Color", i, static_cast<int>(p.DPI_Color[i]));
    }
    putInt(L"POLLRATE_VALUE", p.POLLRATE_VALUE);
    putInt(L"Enable_light", p.Enable_light);
    putInt(L"Cycle_enable", p.Cycle_enable);
    putInt(L"light_type", p.light_type);
    putInt(L"light_bright", p.light_bright);
    putInt(L"light_speed", p.light_speed);
    putInt(L"light_bright_colorID", p.light_bright_colorID);
    for (int i = 0; i < kColours; i++)
        putIdx(L"light_Color", i, static_cast<int>(p.light_Color[i]));
    for (int i = 0; i < kColours; i++)
        putIdx(L"light_Cycle", i, static_cast<int>(p.light_Cycle[i]));
    putInt(L"DBClick_Speed", p.DBClick_Speed);
    putInt(L"Scroll_Speed", p.Scroll_Speed);
    putInt(L"scroll_page", p.scroll_page);
    putInt(L"Mouse_Speed", p.Mouse_Speed);
    putInt(L"mouse_enhance", p.mouse_enhance);
    // Text goes through ArrayText because a full array may lack its zero, and c_str() supplies
    // one.
    ini.WriteString(sec, L"Profil_Name", ArrayText(p.Profil_Name, kNameChars).c_str());
    ini.WriteString(sec, L"SYNCFilesPath", ArrayText(p.SYNCFilesPath, kPathChars).c_str());
    for (int i = 0; i < kButtons; i++) {
        ini.WriteString(sec, Key(L"ExePath", i).c_str(), ArrayText(p.ExePath[i], kPathChars).c_str());
        ini.WriteString(sec, Key(L"ExeName", i).c_str(), ArrayText(p.ExeName[i], kPathChars).c_str());
        // The structure is handed over as raw bytes with its size, so the order, width and packing
        // of its members belong to the file format. Changing ButtonAssign affects records already
        // saved.
        ini.WriteStruct(sec, Key(L"ButtonAssigned", i).c_str(), &p.Button[i], sizeof p.Button[i]);
    }
}

// The section must be read first: it supplies the count and the slots that the loop uses. Slot and
// index are separate, so ProfileSlot[0] = 3 fills Profile[0] from Profile3Setting. Two equal slots
// load the same section twice, and profiles beyond the count are left untouched.
template <class Ini>
void LoadSetting(const Ini& ini, MouseSetting& s) {
    ReadSettingSection(ini, s);
    for (int i = 0; i < ProfileCount(s); i++)
        ReadProfile(ini, s.Profile[i], s.ProfileSlot[i], false);
}

// Writes only the profiles the record names; with a count of 0 or less, just the Setting section.
// Sections of other profiles are not written. If two slots are equal, both profiles go to one
// section and the later one is written last.
template <class Ini>
void SaveSetting(const Ini& ini, const MouseSetting& s) {
    WriteSettingSection(ini, s);
    for (int i = 0; i < ProfileCount(s); i++)
        WriteProfile(ini, s.Profile[i], s.ProfileSlot[i], false);
}

}  // namespace gm
