// Started by the staging test from a stage folder: exits with the number of
// interfaces it found and could ask for their ids, or 100 + a reason.
#include <windows.h>

#include <setupapi.h>
extern "C" {
#include <hidsdi.h>
}

int main() {
    if (GetEnvironmentVariableW(L"NEBRIX_VMOUSE", nullptr, 0) == 0)
        return 101;
    GUID hid;
    HidD_GetHidGuid(&hid);
    HDEVINFO set = SetupDiGetClassDevsW(&hid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return 102;
    int answered = 0;
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &hid, i, &data); i++) {
        union {
            SP_DEVICE_INTERFACE_DETAIL_DATA_W detail;
            wchar_t room[512];
        } u;
        u.detail.cbSize = sizeof u.detail;
        if (!SetupDiGetDeviceInterfaceDetailW(set, &data, &u.detail, sizeof u, nullptr, nullptr))
            continue;
        HANDLE h = CreateFileW(u.detail.DevicePath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        HIDD_ATTRIBUTES attr{};
        attr.Size = sizeof attr;
        if (HidD_GetAttributes(h, &attr))
            answered++;
        CloseHandle(h);
    }
    SetupDiDestroyDeviceInfoList(set);
    return answered;
}
