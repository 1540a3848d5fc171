// Not-loaded state and validation of the settings records.
#include "settings/Records.h"

#include <cstring>

namespace {

// An out-of-range value becomes the fallback; it is not clamped to the nearer limit. With the
// range 0..6 and fallback 3, a value of 9 turns into 3, not 6. The ranges used below start at 0 or
// 1, so a not-loaded -1 also ends up as the fallback.
void FitRange(int32_t& v, int32_t lo, int32_t hi, int32_t fallback) {
    if (v < lo || v > hi)
        v = fallback;
}

// N is deduced from both arrays, so arrays of different lengths do not compile.
template <typename T, size_t N>
void CopyArray(T (&dst)[N], const T (&src)[N]) {
    for (size_t i = 0; i < N; i++)
        dst[i] = src[i];
}

// The whole record is zeroed, reserved bytes included, because there is no stored content to keep
// yet. The function code 0xFF is outside what IsValidFuncCode accepts, so a button that no load
// fills in gets its default assignment from ValidateProfile.
void UnassignedButton(ButtonAssign& b, int i) {
    std::memset(&b, 0, sizeof b);
    b.ButtonNo = static_cast<uint8_t>(i + 1);
    b.FuncCode = kFuncUnassigned;
    b.EventCount = 0;
    b.EntryNo = -1;
}

}  // namespace

// Both 0x00 and 0xFF fail. As 0x00 is the default of button index 6, validation writes that
// default again each time, with the same result.
bool IsValidFuncCode(int code) {
    return (code >= 0xA0 && code <= 0xAA) || (code >= 0xB0 && code <= 0xBA) ||
           (code >= 0xC0 && code <= 0xC7) || (code >= 0xD0 && code <= 0xD6);
}

void DefaultButton(ButtonAssign& b, int i) {
    // The reserved bytes are left alone: they are part of the stored record.
    b.ButtonNo = static_cast<uint8_t>(i + 1);
    // The index is tested before the table is read; outside 0..6 the code becomes 0. For i = 2 the
    // record gets ButtonNo 3 and FuncCode 0xC2.
    b.FuncCode = (i >= 0 && i < kButtons) ? kDefaultFunc[i] : 0;
    b.EventCount = 0;
    std::memset(&b.Macro, 0, sizeof b.Macro);
    b.ReaptType = 0;
    b.ReaptTimes = 0;
    b.EntryNo = -1;
}

void InitProfile(ProfileInfo& p) {
    p.GroupID = -1;
    p.DPI_Cur = -1;
    for (int32_t& v : p.DPI_Value)
        v = -1;
    p.POLLRATE_VALUE = -1;
    p.Enable_light = -1;
    p.light_type = -1;
    p.light_bright = -1;
    p.light_speed = -1;
    p.DBClick_Speed = -1;
    p.Scroll_Speed = -1;
    p.scroll_page = -1;
    p.Mouse_Speed = -1;
    p.mouse_enhance = -1;
    std::memset(p.Profil_Name, 0, sizeof p.Profil_Name);
    std::memset(p.SYNCFilesPath, 0, sizeof p.SYNCFilesPath);
    std::memset(p.ExePath, 0, sizeof p.ExePath);
    std::memset(p.ExeName, 0, sizeof p.ExeName);
    for (int i = 0; i < kButtons; i++)
        UnassignedButton(p.Button[i], i);
}

void InitSetting(MouseSetting& s) {
    s.lan_id = -1;
    s.Show_TrayIcon = -1;
    s.Show_OSD = -1;
    s.Active = -1;
    std::memset(s.BGFilesPath, 0, sizeof s.BGFilesPath);
    for (ProfileInfo& p : s.Profile)
        InitProfile(p);
}

// Even with reset set, numbers that are in range stay as they are; only the colours and the
// buttons are overwritten regardless of content.
void ValidateProfile(ProfileInfo& p, bool reset) {
    const ProfileDefaults& d = kProfileDefaults;
    FitRange(p.GroupID, 0, 20, d.GroupID);
    FitRange(p.DPI_Cur, 0, 6, d.DPI_Cur);
    for (int i = 0; i < kDpiStages; i++)
        FitRange(p.DPI_Value[i], 0, 9, d.DPI_Value[i]);
    FitRange(p.POLLRATE_VALUE, 0, 3, d.POLLRATE_VALUE);
    FitRange(p.Enable_light, 0, 1, d.Enable_light);
    FitRange(p.Cycle_enable, 0, 1, d.Cycle_enable);
    FitRange(p.light_type, 0, 6, d.light_type);
    FitRange(p.light_bright, 0, 5, d.light_bright);
    FitRange(p.light_speed, 1, 5, d.light_speed);
    FitRange(p.light_bright_colorID, 0, 6, d.light_bright_colorID);
    FitRange(p.DBClick_Speed, 1, 10, d.DBClick_Speed);
    FitRange(p.Scroll_Speed, 1, 10, d.Scroll_Speed);
    FitRange(p.scroll_page, 0, 1, d.scroll_page);
    FitRange(p.Mouse_Speed, 1, 10, d.Mouse_Speed);
    FitRange(p.mouse_enhance, 0, 1, d.mouse_enhance);
    if (reset) {
        CopyArray(p.DPI_Color, d.DPI_Color);
        // The reset palette differs from the read default, which is red for every entry.
        CopyArray(p.light_Color, d.light_Color_reset);
        CopyArray(p.light_Cycle, d.light_Cycle);
    }
    for (int i = 0; i < kButtons; i++) {
        if (reset || !IsValidFuncCode(p.Button[i].FuncCode))
            DefaultButton(p.Button[i], i);
    }
}

void ValidateSetting(MouseSetting& s) {
    const SettingDefaults& d = kSettingDefaults;
    // Totle has to be settled first, since it limits the two positions below and the loop. With
    // Totle 3, the positions may be 0..2, so a Current of 5 becomes 0. A bad Totle falls back to
    // 1, not to the read default of 6.
    FitRange(s.Totle, 1, kMaxProfiles, 1);
    FitRange(s.Current, 0, s.Totle - 1, 0);
    FitRange(s.Active, 0, s.Totle - 1, 0);
    FitRange(s.lan_id, 0, 1, d.lan_id);
    FitRange(s.Show_TrayIcon, 0, 1, d.Show_TrayIcon);
    FitRange(s.Show_OSD, 0, 1, d.Show_OSD);
    // Slots and profiles from position Totle upwards are not touched.
    for (int i = 0; i < s.Totle; i++) {
        FitRange(s.ProfileSlot[i], 0, kMaxProfiles - 1, 0);
        ValidateProfile(s.Profile[i], false);
    }
}
