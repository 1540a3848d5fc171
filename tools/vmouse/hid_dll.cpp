// Replacement hid.dll: the HID class calls a program makes on a device
// handle, answered by the virtual mouse. A handle names its interface by
// its pipe ("\nebrix-vmouse-<ns>-if<k>"); a handle whose pipe the
// controller disconnected (unplugged) has no name and fails every call.
#include "Protocol.h"

extern "C" {
#include <hidsdi.h>
}

#include <cstring>

using namespace vmouse;

namespace {

// Marks blocks made by HidD_GetPreparsedData, so that the calls taking one back can turn down
// other data.
constexpr DWORD kPreparsedMagic = 0x50504D56;   // "VMPP"

// What the opaque PHIDP_PREPARSED_DATA points to here. The capabilities are filled in when it is
// made, so HidP_GetCaps needs neither the device handle nor a request.
struct Preparsed {
    DWORD magic;
    HIDP_CAPS caps;
};

struct Target {
    std::wstring ns;
    int iface = -1;
};

// Which interface a handle is, or false with the last error set.
bool Identify(HANDLE h, Target* t) {
    std::wstring name = HandleName(h);
    if (name.empty()) {
        DWORD err = GetLastError();
        // A handle that is itself invalid keeps its error. Any other missing name is reported as
        // an unplugged device, since a disconnected pipe has none.
        SetLastError(err == ERROR_INVALID_HANDLE ? err : ERROR_DEVICE_NOT_CONNECTED);
        return false;
    }
    if (!ParseInterfaceName(name, &t->ns, &t->iface)) {
        SetLastError(ERROR_INVALID_FUNCTION);   // not a device of ours
        return false;
    }
    return true;
}

// Fetches the whole interface list and picks the handle's own entry by index. It asks anew on each
// call, so an unplugged mouse is noticed at once.
bool Describe(HANDLE h, WireIface* out) {
    Target t;
    if (!Identify(h, &t))
        return false;
    Reply r = Transact(t.ns, Req::List);
    // A reply without error but with value 0 also counts as not connected.
    if (r.error == 0 && !r.value)
        r.error = ERROR_DEVICE_NOT_CONNECTED;
    // The entry must lie wholly inside the payload: index 2 needs at least three entries. Without
    // this check the copy below could read past its end.
    if (r.error == 0 && (size_t)(t.iface + 1) * sizeof(WireIface) > r.payload.size())
        r.error = ERROR_DEVICE_NOT_CONNECTED;
    if (r.error) {
        SetLastError(r.error);
        return false;
    }
    memcpy(out, r.payload.data() + t.iface * sizeof(WireIface), sizeof *out);
    return true;
}

// Turns a reply into the HID calls' convention: FALSE with the last error set, or TRUE with the
// last error left alone.
BOOLEAN Finish(const Reply& r) {
    if (r.error) {
        SetLastError(r.error);
        return FALSE;
    }
    return TRUE;
}

// The report travels whole, id byte first, so the separate id argument stays 0. The handle is
// checked before the buffer, so an unplugged device is reported even when the buffer is bad too.
BOOLEAN Send(Req op, HANDLE h, const void* buf, ULONG len) {
    Target t;
    if (!Identify(h, &t))
        return FALSE;
    if (!buf || len == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Finish(Transact(t.ns, op, (uint8_t)t.iface, 0, 0, buf, len));
}

BOOLEAN Fetch(Req op, HANDLE h, void* buf, ULONG len) {
    Target t;
    if (!Identify(h, &t))
        return FALSE;
    if (!buf || len == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* bytes = static_cast<uint8_t*>(buf);
    // The caller puts the wanted report id in the first byte before the call, and the buffer
    // length goes along as the value. To read report 3 of 40 bytes, buf[0] is 3 and len is 40.
    Reply r = Transact(t.ns, op, (uint8_t)t.iface, bytes[0], len);
    // The reply must have exactly the asked length, which keeps the copy within the buffer; on an
    // error the caller's buffer stays unchanged.
    if (r.error == 0 && r.payload.size() != len)
        r.error = ERROR_INVALID_DATA;
    if (r.error == 0)
        memcpy(bytes, r.payload.data(), len);
    return Finish(r);
}

BOOLEAN CopyString(HANDLE h, PVOID buf, ULONG len, bool product) {
    WireIface w;
    if (!Describe(h, &w))
        return FALSE;
    const bool mouse = w.device == 0;
    const wchar_t* text = product ? (mouse ? L"PZW-730 Gaming Mouse" : L"USB Receiver") : (mouse ? L"Nebrix" : L"Other");
    // Lengths are in bytes and include the terminator: "Other" needs (5 + 1) * 2 = 12. A shorter
    // buffer gets an error and no partial text.
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    if (!buf || len < bytes) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(buf, text, bytes);
    return TRUE;
}

}  // namespace

extern "C" {

void NTAPI HidD_GetHidGuid(LPGUID guid) {
    // The system's interface class GUID for HID devices, which programs hand to the setupapi calls
    // to enumerate them.
    static const GUID kHid = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    if (guid)
        *guid = kHid;
}

BOOLEAN NTAPI HidD_GetAttributes(HANDLE h, PHIDD_ATTRIBUTES attr) {
    WireIface w;
    if (!attr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!Describe(h, &w))
        return FALSE;
    // The structure is filled in only after the lookup succeeded, so a failed call leaves the
    // caller's data untouched.
    attr->Size = sizeof(HIDD_ATTRIBUTES);
    attr->VendorID = w.vendor;
    attr->ProductID = w.product;
    attr->VersionNumber = w.version;
    return TRUE;
}

BOOLEAN NTAPI HidD_GetPreparsedData(HANDLE h, PHIDP_PREPARSED_DATA* out) {
    WireIface w;
    if (!out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!Describe(h, &w))
        return FALSE;
    // LPTR zeroes the block, so capability fields not set below read as 0. The caller owns it
    // until HidD_FreePreparsedData.
    auto* p = static_cast<Preparsed*>(LocalAlloc(LPTR, sizeof(Preparsed)));
    if (!p) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    p->magic = kPreparsedMagic;
    HIDP_CAPS& c = p->caps;
    // A vendor-defined collection per interface, as the mouse's extra ones are.
    c.UsagePage = 0xFF00;
    c.Usage = 1;
    c.InputReportByteLength = w.input;
    c.OutputReportByteLength = w.output;
    c.FeatureReportByteLength = w.feature;
    c.NumberLinkCollectionNodes = 1;
    // One value stands for the whole report when there is one: an interface with 4-byte input and
    // no feature report has one input value and no feature value.
    c.NumberInputValueCaps = w.input ? 1 : 0;
    c.NumberInputDataIndices = w.input ? 1 : 0;
    c.NumberFeatureValueCaps = w.feature ? 1 : 0;
    c.NumberFeatureDataIndices = w.feature ? 1 : 0;
    *out = reinterpret_cast<PHIDP_PREPARSED_DATA>(p);
    return TRUE;
}

BOOLEAN NTAPI HidD_FreePreparsedData(PHIDP_PREPARSED_DATA data) {
    auto* p = reinterpret_cast<Preparsed*>(data);
    if (!p || p->magic != kPreparsedMagic) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    p->magic = 0;
    // Pairs with the LocalAlloc in HidD_GetPreparsedData; another allocator's free would not fit
    // the block.
    LocalFree(p);
    return TRUE;
}

NTSTATUS NTAPI HidP_GetCaps(PHIDP_PREPARSED_DATA data, PHIDP_CAPS caps) {
    // Works on the stored copy alone, so it still answers after an unplug. Failure is told by the
    // returned status, not by the last error.
    auto* p = reinterpret_cast<Preparsed*>(data);
    if (!p || p->magic != kPreparsedMagic)
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    *caps = p->caps;
    return HIDP_STATUS_SUCCESS;
}

BOOLEAN NTAPI HidD_SetFeature(HANDLE h, PVOID buf, ULONG len) { return Send(Req::SetFeature, h, buf, len); }

BOOLEAN NTAPI HidD_GetFeature(HANDLE h, PVOID buf, ULONG len) { return Fetch(Req::GetFeature, h, buf, len); }

BOOLEAN NTAPI HidD_GetInputReport(HANDLE h, PVOID buf, ULONG len) { return Fetch(Req::GetInput, h, buf, len); }

BOOLEAN NTAPI HidD_SetOutputReport(HANDLE h, PVOID buf, ULONG len) { return Send(Req::SetOutput, h, buf, len); }

// Drops the input reports that wait in the handle's queue.
BOOLEAN NTAPI HidD_FlushQueue(HANDLE h) {
    Target t;
    if (!Identify(h, &t))
        return FALSE;
    DWORD avail = 0;
    // Peeking first means a read is issued only when data waits, so an empty queue does not block.
    // Each round takes at most 256 bytes, and the loop peeks again until nothing is left.
    while (PeekNamedPipe(h, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) {
        uint8_t buf[256];
        OVERLAPPED ov{};
        ov.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        DWORD got = 0;
        BOOL ok = ReadFile(h, buf, avail < sizeof buf ? avail : sizeof buf, nullptr, &ov) ||
                  GetLastError() == ERROR_IO_PENDING;
        // Waits for the read to finish, because buf and ov live on this stack frame and must not
        // go away while it is pending.
        ok = ok && GetOverlappedResult(h, &ov, &got, TRUE);
        CloseHandle(ov.hEvent);
        if (!ok)
            return FALSE;
    }
    return TRUE;
}

BOOLEAN NTAPI HidD_GetProductString(HANDLE h, PVOID buf, ULONG len) { return CopyString(h, buf, len, true); }

BOOLEAN NTAPI HidD_GetManufacturerString(HANDLE h, PVOID buf, ULONG len) { return CopyString(h, buf, len, false); }

BOOLEAN NTAPI HidD_GetSerialNumberString(HANDLE h, PVOID, ULONG) {
    WireIface w;
    // When the lookup fails, its own error, such as not connected, is kept; the call returns FALSE
    // either way.
    if (Describe(h, &w))
        SetLastError(ERROR_INVALID_PARAMETER);   // the mouse has no serial number
    return FALSE;
}

BOOLEAN NTAPI HidD_GetNumInputBuffers(HANDLE h, PULONG count) {
    Target t;
    if (!Identify(h, &t))
        return FALSE;
    // A fixed answer: the count passed to HidD_SetNumInputBuffers is checked but not kept.
    if (count)
        *count = 32;
    return count != nullptr;
}

BOOLEAN NTAPI HidD_SetNumInputBuffers(HANDLE h, ULONG count) {
    Target t;
    if (!Identify(h, &t))
        return FALSE;
    // Both ends of the range are allowed: 2 and 512 pass, 1 and 513 fail.
    if (count < 2 || count > 512) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
