// The single keys the service writes into GamingMouse. Portable.
#pragma once

#include <string>

// "DPI_Cur" of section "Profile<section>Setting".
bool WriteDpiCur(const std::wstring& settingsPath, int section, int value);
// "Device" of [Setting]: 1 the mouse answered, 0 it was absent at start.
bool WriteDeviceType(const std::wstring& settingsPath, int value);
