// Resource ids of hid.exe.
#pragma once

#define IDI_TRAY 137
