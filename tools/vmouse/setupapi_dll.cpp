// Replacement setupapi.dll: the HID interface class lists the virtual
// mouse's interfaces (NEBRIX_VMOUSE names the controller), their device
// paths being the controller's pipes. Every other class is empty: the
// system's own DLLs (user32, gdi32) ask for displays and colour profiles
// and must get a valid, empty answer.
#define _SETUPAPI_
#include "Protocol.h"

#include <setupapi.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

using namespace vmouse;

namespace {

constexpr DWORD kSetMagic = 0x53444D56;   // "VMDS"
const GUID kHidInterface = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
const GUID kHidClass = {0x745A17A0, 0x74D3, 0x11D0, {0xB6, 0xFE, 0x00, 0xA0, 0xC9, 0x0F, 0x57, 0xDA}};

// The object behind an HDEVINFO. The paths are filled once in NewSet and only read afterwards, so
// an index keeps naming the same device for the life of the handle. Entry i goes out to callers as
// i + 1.
struct DeviceSet {
    DWORD magic = kSetMagic;
    std::vector<std::wstring> paths;   // one device per interface, as HID collections are
};

// The null and INVALID_HANDLE_VALUE tests must come before the magic is read, since neither value
// can be dereferenced. On failure the last error is already set, so callers just return FALSE.
DeviceSet* FromHandle(HDEVINFO h) {
    auto* s = static_cast<DeviceSet*>(h);
    if (!s || h == INVALID_HANDLE_VALUE || s->magic != kSetMagic) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return s;
}

// Returns a set the caller must release with SetupDiDestroyDeviceInfoList. No namespace, a failed
// request or a zero reply value all give an empty set rather than INVALID_HANDLE_VALUE, so
// enumeration simply ends at once.
DeviceSet* NewSet(bool hidInterfaces) {
    auto* s = new DeviceSet;
    std::wstring ns = EnvNamespace();
    if (!hidInterfaces || ns.empty())
        return s;
    // Only the number of whole WireIface records in the payload matters here. Each path is built
    // from the record's position, not from its contents.
    Reply r = Transact(ns, Req::List);
    if (r.error == 0 && r.value)
        for (size_t k = 0; k < r.payload.size() / sizeof(WireIface); k++)
            s->paths.push_back(InterfacePipe(ns, (int)k));
    return s;
}

// Without DIGCF_DEVICEINTERFACE the GUID would mean a setup class, not an interface class, so such
// a request gets an empty set. DIGCF_ALLCLASSES makes the GUID irrelevant, and it may then be
// null.
bool WantsHid(const GUID* guid, DWORD flags) {
    if (!(flags & DIGCF_DEVICEINTERFACE))
        return false;
    return (flags & DIGCF_ALLCLASSES) || (guid && IsEqualGUID(*guid, kHidInterface));
}

// Leaves cbSize to the caller. Reserved carries the one-based index that
// SetupDiEnumDeviceInterfaces turns back into an entry.
void FillDevice(SP_DEVINFO_DATA* d, size_t index) {
    d->ClassGuid = kHidClass;
    d->DevInst = (DWORD)index + 1;
    d->Reserved = index + 1;
}

// Which entry an interface record names, or -1 with the last error set.
long Lookup(DeviceSet* s, PSP_DEVICE_INTERFACE_DATA data) {
    if (!data || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // Reserved is one-based, so zero marks a record that was never filled in. With two paths, 1
    // and 2 give entries 0 and 1, and 3 is refused.
    if (data->Reserved == 0 || data->Reserved > s->paths.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return (long)data->Reserved - 1;
}

// The two-call protocol of the detail functions: size first, then the data.
void Convert(const std::wstring& in, std::wstring* out) { *out = in; }
void Convert(const std::wstring& in, std::string* out) { out->assign(in.begin(), in.end()); }   // pipe paths are ASCII

// One body serves the wide and the narrow export; Detail and Char must belong to the same variant,
// or the size and the copy would disagree.
template <class Detail, class Char>
BOOL GetDetail(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data, Detail* detail, DWORD size, PDWORD required,
               PSP_DEVINFO_DATA device) {
    DeviceSet* s = FromHandle(set);
    if (!s)
        return FALSE;
    long i = Lookup(s, data);
    if (i < 0)
        return FALSE;
    std::basic_string<Char> path;
    Convert(s->paths[i], &path);
    // Counts bytes from the start of the structure, terminator included. With DevicePath at offset
    // 4, a 20-character path needs 4 + 21 * 2 = 46 bytes wide and 4 + 21 = 25 narrow.
    DWORD need = (DWORD)(offsetof(Detail, DevicePath) + (path.size() + 1) * sizeof(Char));
    if (required)
        *required = need;
    // The sizing call passes no buffer and a size of zero, and expects ERROR_INSUFFICIENT_BUFFER
    // with the required size already written above. A null buffer with a nonzero size is a caller
    // error instead.
    if (!detail) {
        SetLastError(size ? ERROR_INVALID_USER_BUFFER : ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // cbSize holds the size of the fixed structure, while the length of the whole buffer arrives
    // in size.
    if (detail->cbSize != sizeof(Detail)) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    if (size < need) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(detail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(Char));
    if (device) {
        if (device->cbSize != sizeof(SP_DEVINFO_DATA)) {
            SetLastError(ERROR_INVALID_USER_BUFFER);
            return FALSE;
        }
        FillDevice(device, (size_t)i);
    }
    return TRUE;
}

}  // namespace

extern "C" {

HDEVINFO WINAPI SetupDiGetClassDevsW(const GUID* guid, PCWSTR, HWND, DWORD flags) {
    return NewSet(WantsHid(guid, flags));
}

HDEVINFO WINAPI SetupDiGetClassDevsA(const GUID* guid, PCSTR, HWND, DWORD flags) {
    return NewSet(WantsHid(guid, flags));
}

HDEVINFO WINAPI SetupDiCreateDeviceInfoList(const GUID*, HWND) { return NewSet(false); }

// Ends the caller's ownership; the handle must not be used again.
BOOL WINAPI SetupDiDestroyDeviceInfoList(HDEVINFO set) {
    DeviceSet* s = FromHandle(set);
    if (!s)
        return FALSE;
    s->magic = 0;
    delete s;
    return TRUE;
}

BOOL WINAPI SetupDiEnumDeviceInfo(HDEVINFO set, DWORD index, PSP_DEVINFO_DATA data) {
    DeviceSet* s = FromHandle(set);
    if (!s)
        return FALSE;
    if (!data || data->cbSize != sizeof(SP_DEVINFO_DATA)) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    // Callers count up from zero until this error, which is the normal end of the list and also
    // the first answer for an empty set.
    if (index >= s->paths.size()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    FillDevice(data, index);
    return TRUE;
}

BOOL WINAPI SetupDiEnumDeviceInterfaces(HDEVINFO set, PSP_DEVINFO_DATA device, const GUID* guid, DWORD index,
                                        PSP_DEVICE_INTERFACE_DATA data) {
    DeviceSet* s = FromHandle(set);
    if (!s)
        return FALSE;
    if (!guid || !data || data->cbSize != sizeof(SP_DEVICE_INTERFACE_DATA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Each device has its one interface.
    size_t item = index;
    // With a device given, only index 0 exists, and the path count serves as an out-of-range item
    // that ends the enumeration below. With three paths and Reserved 2, index 0 gives item 1,
    // while index 1 gives item 3 and stops.
    if (device)
        item = (index == 0 && device->Reserved >= 1) ? device->Reserved - 1 : s->paths.size();
    if (!IsEqualGUID(*guid, kHidInterface) || item >= s->paths.size()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    data->InterfaceClassGuid = kHidInterface;
    data->Flags = SPINT_ACTIVE;
    // Lookup reads this back in the detail call, so the record is only meaningful with the set
    // that filled it.
    data->Reserved = item + 1;
    return TRUE;
}

BOOL WINAPI SetupDiGetDeviceInterfaceDetailW(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data,
                                             PSP_DEVICE_INTERFACE_DETAIL_DATA_W detail, DWORD size, PDWORD required,
                                             PSP_DEVINFO_DATA device) {
    return GetDetail<SP_DEVICE_INTERFACE_DETAIL_DATA_W, wchar_t>(set, data, detail, size, required, device);
}

BOOL WINAPI SetupDiGetDeviceInterfaceDetailA(HDEVINFO set, PSP_DEVICE_INTERFACE_DATA data,
                                             PSP_DEVICE_INTERFACE_DETAIL_DATA_A detail, DWORD size, PDWORD required,
                                             PSP_DEVINFO_DATA device) {
    return GetDetail<SP_DEVICE_INTERFACE_DETAIL_DATA_A, char>(set, data, detail, size, required, device);
}

// Opens nothing by instance name. A bad handle keeps the error FromHandle set; a good one reports
// that there is no such device.
BOOL WINAPI SetupDiOpenDeviceInfoW(HDEVINFO set, PCWSTR, HWND, DWORD, PSP_DEVINFO_DATA) {
    if (FromHandle(set))
        SetLastError(ERROR_NO_SUCH_DEVINST);
    return FALSE;
}

// Every property counts as absent, and the output parameters are left untouched.
BOOL WINAPI SetupDiGetDevicePropertyW(HDEVINFO set, PSP_DEVINFO_DATA, const DEVPROPKEY*, DEVPROPTYPE*, PBYTE, DWORD,
                                      PDWORD, DWORD) {
    if (FromHandle(set))
        SetLastError(ERROR_NOT_FOUND);
    return FALSE;
}

BOOL WINAPI SetupDiGetDeviceRegistryPropertyW(HDEVINFO set, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD, PDWORD) {
    if (FromHandle(set))
        SetLastError(ERROR_INVALID_DATA);
    return FALSE;
}

}  // extern "C"
