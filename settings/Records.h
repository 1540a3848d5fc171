// The settings records both programs share. Plain fixed-size structures:
// copied whole, and ButtonAssign / MacroData are stored byte for byte in the
// settings file, so their layouts are a file format. No Win32 here.
#pragma once

#include <cstddef>
#include <cstdint>

// Text arrays are the programs' UTF-16 text (wchar_t on Windows).
using WideChar = wchar_t;

struct MacroEvent {
    uint8_t  Code;      // 0 end, 1/2/4/8/16 mouse buttons, 12 cursor move, 255 delay, else a KeyIndex
    uint8_t  Reserved;
    uint16_t Value;     // press/release in bit 0, delay in ms, or packed cursor offsets
};

constexpr int kMacroEvents = 92;

struct MacroData {
    MacroEvent Event[kMacroEvents];
};

struct ButtonAssign {
    uint8_t   ButtonNo;     // 1..7
    uint8_t   FuncCode;     // 0xFF until loaded
    uint8_t   EventCount;
    uint8_t   Reserved1;
    MacroData Macro;
    uint8_t   ReaptType;
    uint8_t   ReaptTimes;
    uint8_t   Reserved2[2];
    int32_t   EntryNo;      // section number in MacroSetting, -1 none
};

static_assert(sizeof(MacroEvent) == 4, "MacroEvent is 4 bytes on disk");
static_assert(sizeof(MacroData) == 368, "MacroData is 368 bytes on disk");
static_assert(sizeof(ButtonAssign) == 380, "ButtonAssign is 380 bytes on disk");
static_assert(offsetof(ButtonAssign, Macro) == 4, "layout");
static_assert(offsetof(ButtonAssign, ReaptType) == 372, "layout");
static_assert(offsetof(ButtonAssign, EntryNo) == 376, "layout");

constexpr int kButtons = 7;
constexpr int kDpiStages = 7;
constexpr int kColours = 7;
constexpr int kMaxProfiles = 6;
constexpr int kNameChars = 50;
constexpr int kPathChars = 260;

struct ProfileInfo {
    int32_t  GroupID;
    WideChar Profil_Name[kNameChars];
    int32_t  DPI_Cur;
    uint32_t DPI_Color[kDpiStages];      // COLORREF 0x00BBGGRR
    int32_t  DPI_Value[kDpiStages];      // index into DpiTable
    int32_t  POLLRATE_VALUE;             // index into PollRateTable
    int32_t  Enable_light;
    int32_t  Cycle_enable;
    int32_t  light_type;
    uint32_t light_Color[kColours];
    uint32_t light_Cycle[kColours];
    int32_t  light_bright_colorID;
    int32_t  light_bright;
    int32_t  light_speed;
    int32_t  DBClick_Speed;
    int32_t  Scroll_Speed;
    int32_t  Mouse_Speed;
    int32_t  scroll_page;
    int32_t  mouse_enhance;
    WideChar SYNCFilesPath[kPathChars];
    WideChar ExePath[kButtons][kPathChars];
    WideChar ExeName[kButtons][kPathChars];
    ButtonAssign Button[kButtons];
};

struct MouseSetting {
    int32_t  lan_id;          // 1 English, 0 Spanish
    int32_t  Show_TrayIcon;
    int32_t  Show_OSD;
    int32_t  Totle;           // profiles in use, 1..6
    int32_t  Current;         // list position being edited
    int32_t  Active;          // list position last applied
    WideChar BGFilesPath[kPathChars];
    int32_t  ProfileSlot[kMaxProfiles];  // list position -> section number
    ProfileInfo Profile[kMaxProfiles];
};

constexpr int DpiTable[10] = {0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 4000};
constexpr int PollRateTable[4] = {125, 250, 500, 1000};

constexpr uint8_t kFuncMacro = 0xA6;
constexpr uint8_t kFuncUnassigned = 0xFF;
constexpr uint8_t kDefaultFunc[kButtons] = {0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3, 0x00};

// Event codes of MacroEvent::Code besides key indices.
constexpr uint8_t kEventEnd = 0;
constexpr uint8_t kEventMove = 12;
constexpr uint8_t kEventDelay = 255;
inline bool IsMouseEventCode(uint8_t code) {
    return code == 1 || code == 2 || code == 4 || code == 8 || code == 16;
}

// Read defaults: what a load takes for a missing key, and as a rule what
// validation falls back to. Kept here so the loader and the validator cannot
// drift apart.
struct ProfileDefaults {
    int32_t  GroupID;
    int32_t  DPI_Cur;
    int32_t  DPI_Value[kDpiStages];
    uint32_t DPI_Color[kDpiStages];
    int32_t  POLLRATE_VALUE;
    int32_t  Enable_light;
    int32_t  Cycle_enable;
    int32_t  light_type;
    int32_t  light_bright;
    int32_t  light_speed;
    int32_t  light_bright_colorID;
    uint32_t light_Color[kColours];        // read default: all red
    uint32_t light_Color_reset[kColours];  // what a profile reset sets
    uint32_t light_Cycle[kColours];
    int32_t  DBClick_Speed;
    int32_t  Scroll_Speed;
    int32_t  scroll_page;
    int32_t  Mouse_Speed;
    int32_t  mouse_enhance;
};

constexpr ProfileDefaults kProfileDefaults = {
    0,                                  // GroupID
    3,                                  // DPI_Cur
    {2, 4, 5, 6, 7, 8, 9},              // DPI_Value
    {0xFF, 0xFF00, 0xFF0000, 0xFFFF00, 0xFF00FF, 0xFFFF, 0xFFFFFF},  // DPI_Color
    2,                                  // POLLRATE_VALUE
    1,                                  // Enable_light
    0,                                  // Cycle_enable
    0,                                  // light_type
    5,                                  // light_bright
    3,                                  // light_speed
    0,                                  // light_bright_colorID
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},                      // light_Color
    {0xFF, 0xFF00, 0xFF0000, 0xFFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF},  // light_Color on reset
    {0xFF, 0xFF00, 0xFF0000, 0xFFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF},  // light_Cycle
    4,                                  // DBClick_Speed
    3,                                  // Scroll_Speed
    0,                                  // scroll_page
    5,                                  // Mouse_Speed
    0,                                  // mouse_enhance
};

// [Setting] read defaults; slot key "i" defaults to i.
struct SettingDefaults {
    int32_t Totle;
    int32_t Current;
    int32_t Active;
    int32_t Show_TrayIcon;
    int32_t Show_OSD;
    int32_t lan_id;
};
constexpr SettingDefaults kSettingDefaults = {6, 0, 0, 1, 1, 0};

bool IsValidFuncCode(int code);

void InitSetting(MouseSetting& s);
void InitProfile(ProfileInfo& p);
void ValidateSetting(MouseSetting& s);
void ValidateProfile(ProfileInfo& p, bool reset);
// The default assignment of button i (0..6).
void DefaultButton(ButtonAssign& b, int i);
