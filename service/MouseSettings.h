// The four settings of a profile that belong to Windows, not to the mouse:
// double-click time, pointer precision and speed, wheel lines. Made live at
// once and, where Windows keeps them there, written to "Control Panel\Mouse".
#pragma once

#include "service/RegistryKey.h"
#include "settings/Records.h"

#include <windows.h>

// What each setting becomes; kept apart from the calls so tests can name it.
UINT DoubleClickTimeOf(const ProfileInfo& p);
int PointerSpeedOf(const ProfileInfo& p);
UINT WheelLinesOf(const ProfileInfo& p);

// SetDoubleClickTime and "DoubleClickSpeed"; never creates the key.
void RefreshDoubleClickSpeed(const ProfileInfo& p);
// "MouseSpeed", "MouseThreshold1/2" through `key` (left open in it), then
// the acceleration and the pointer speed. TRUE, or the last error when the
// last system call failed.
DWORD RefreshMouseMoveSpeed(const ProfileInfo& p, CRegistryKey& key);
DWORD RefreshScrollLine(const ProfileInfo& p);
// All three in order, each followed by its trace.
void RefreshMouseSettings(const ProfileInfo& p, CRegistryKey& key);
