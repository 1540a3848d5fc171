// The service's notification-area icon and its two-item menu.
#pragma once

#include "Menu.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

// 1 while the service believes its icon is in the notification area.
extern BOOL g_bTrayIconShown;

constexpr UINT kTrayIconId = 128;
// The version-3 layout (through guidItem): 952 bytes on 32-bit Windows, 968
// on 64-bit, where 952 would be the version-2 layout.
constexpr DWORD kTrayDataSize = NOTIFYICONDATAW_V3_SIZE;
#ifdef _WIN64
static_assert(kTrayDataSize == 968, "NOTIFYICONDATAW version 3 on x64");
#else
static_assert(kTrayDataSize == 952, "NOTIFYICONDATAW version 3 on x86");
#endif

// Message, icon and tip "Nebrix PZW-730", calling back with WM_TRAY_NOTIFY.
void FillTrayData(NOTIFYICONDATAW& data, HWND wnd, HICON icon);
// The folder of this program's file, without the trailing backslash.
std::wstring ProgramFolder();
// "<folder>\Lan\skin_En.ini" for lan_id 1, else the Spanish file.
std::wstring LanguageFile(const std::wstring& folder, int lanId);
// The two items with the texts of [TRAY_STRING] "1" and "2" (empty when missing).
BOOL BuildTrayMenu(CMenu& menu, const std::wstring& languageFile);
