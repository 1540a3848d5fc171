// The private messages the service receives and sends, and the titles by
// which the two programs find each other's windows.
#pragma once

#include <windows.h>

constexpr wchar_t kServiceTitle[] = L"Nebrix_PZW-730_Hid";  // also the mutex name
constexpr wchar_t kConfigTitle[] = L"Nebrix PZW-730";
constexpr wchar_t kOsdTitle[] = L"OSDMain";

// To the service.
constexpr UINT WM_APPLY_SETTINGS = 0x04FF;
constexpr UINT WM_RESET_PROFILE = 0x0501;
constexpr UINT WM_TRAY_NOTIFY = 0x0465;
// WM_HID_DPI_REPORT (0x0500) comes from the reader thread: service/HidDevice.h.

// To the configuration program.
constexpr UINT WM_RELOAD_SETTINGS = 0x0505;
constexpr UINT WM_DPI_STAGE_CHANGED = 0x0506;
constexpr UINT WM_DEVICE_STATE = 0x0915;
constexpr WPARAM kDeviceStateGone = 2327;
constexpr WPARAM ID_SERVICE_EXIT = WPARAM(0xFFFFFFFF);

// The tray menu's commands.
constexpr UINT ID_TRAY_OPEN = 6001;
constexpr UINT ID_TRAY_HIDE = 6002;
