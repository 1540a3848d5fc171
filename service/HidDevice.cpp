/*
 * Finds the mouse among the HID interfaces present, exchanges feature reports with it and turns
 * its input reports into window messages. Open does the searching and yields two handles: one that
 * SetFeature and GetFeature use on the caller's thread, and one handed through m_input to a reader
 * thread running ReadLoop. Start makes the first search, creates that thread and registers for
 * device arrival and removal. Close ends the thread before it releases the handles and the read
 * buffer. The public steps that fail leave their reason in m_lastError.
 */
#include "service/HidDevice.h"

// The system's HID headers have no C++ linkage guard of their own.
extern "C" {
#include <hidsdi.h>
}
#include <setupapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Marks.h"
#include "service/SettingsReport.h"

// Also tells whether a reader exists: Start creates one only while this is empty, and Close
// empties it only after the thread has ended.
UniqueThread g_hHidReadThread;

namespace {

// The device whose channel the reader thread reads; one per process.
CHidDevice* g_pReaderDevice = nullptr;

// The stack committed at the start. CreateThread gets no flags, so the reserved size stays the
// executable's default.
constexpr DWORD kReaderStackBytes = 4096;
constexpr int kFirstOpenLength = 100;   // no interface has it: only the input handle is wanted

struct PreparsedTraits {
    using Type = PHIDP_PREPARSED_DATA;
    static Type Invalid() { return nullptr; }
    static void Close(Type p) { HidD_FreePreparsedData(p); }
};
using UniquePreparsed = UniqueHandle<PreparsedTraits>;

// On an English system error 5 gives "error 5: Access is denied."; a code without a system text
// gives just "error N". The system allocates the text, hence the LocalFree, which accepts null.
std::wstring SystemText(DWORD error) {
    wchar_t* text = nullptr;
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring s = L"error " + std::to_wstring(error);
    if (n && text) {
        std::wstring t(text, n);
        // System messages end in a line break, which would split the one-line error text.
        while (!t.empty() && (t.back() == L'\n' || t.back() == L'\r' || t.back() == L' '))
            t.pop_back();
        s += L": " + t;
    }
    LocalFree(text);
    return s;
}

bool InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& iface, std::wstring& path) {
    DWORD need = 0;
    // Expected to fail: with no buffer it only reports the size needed, which varies with the
    // path's length.
    SetupDiGetDeviceInterfaceDetailW(set, &iface, nullptr, 0, &need, nullptr);
    if (need < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W))
        return false;
    std::vector<uint8_t> buffer(need);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // The size of the fixed structure, not of the buffer; the call is refused with any other
    // value.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(set, &iface, detail, need, nullptr, nullptr))
        return false;
    path = detail->DevicePath;
    return true;
}

bool ReadAttributes(HANDLE h, HidInterfaceInfo& info) {
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    if (!HidD_GetAttributes(h, &attributes))
        return false;
    info.vendor = attributes.VendorID;
    info.product = attributes.ProductID;
    info.version = attributes.VersionNumber;
    return true;
}

// Fills in only the two lengths, so the ids must already be in `info`. Both lengths count the
// report id byte: 2049 for the button report is 1 + 2048 payload bytes.
bool ReadCapabilities(HANDLE h, HidInterfaceInfo& info) {
    PHIDP_PREPARSED_DATA raw = nullptr;
    if (!HidD_GetPreparsedData(h, &raw))
        return false;
    UniquePreparsed preparsed(raw);
    HIDP_CAPS caps{};
    if (HidP_GetCaps(preparsed.get(), &caps) != HIDP_STATUS_SUCCESS)
        return false;
    info.inputLength = caps.InputReportByteLength;
    info.featureLength = caps.FeatureReportByteLength;
    return true;
}

// Compares the model, not the unit: two mice of one model and version count as the same, and their
// capabilities are interchangeable.
bool SameDevice(const HidInterfaceInfo& a, const HidInterfaceInfo& b) {
    return a.vendor == b.vendor && a.product == b.product && a.version == b.version;
}

// A second handle on the same interface, so the feature side and the input
// side each close their own.
UniqueFile Duplicate(const UniqueFile& h) {
    HANDLE copy = INVALID_HANDLE_VALUE;
    HANDLE self = GetCurrentProcess();
    if (!DuplicateHandle(self, h.get(), self, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return UniqueFile();
    return UniqueFile(copy);
}

}  // namespace

DWORD WINAPI HidReadThread(LPVOID device) {
    static_cast<CHidDevice*>(device)->ReadLoop();
    return 0;
}

CHidDevice::CHidDevice() : m_readBuffer(new uint8_t[kReadBufferLength]()) {}

CHidDevice::~CHidDevice() {
    Close();
}

// Must directly follow the failed call, since another system call in between may replace the
// thread's last error.
void CHidDevice::Fail(const wchar_t* call) {
    m_lastError = std::wstring(call) + L": " + SystemText(GetLastError());
}

void CHidDevice::Fail(const wchar_t* call, const wchar_t* why) {
    m_lastError = std::wstring(call) + L": " + why;
}

// Vendor and product are matched independently, so the standard vendor id with the alternative
// product id is accepted too.
bool CHidDevice::IsMouse(int vendor, int product) const {
    bool vendorOk = vendor == kMouseVendorId || vendor == m_nAltVendorId;
    bool productOk = product == kMouseProductId || product == m_nAltProductId;
    return vendorOk && productOk;
}

BOOL CHidDevice::Start(HWND notifyWnd, HDEVNOTIFY* notification) {
    m_hNotifyWnd = notifyWnd;
    if (!m_readBuffer)
        m_readBuffer.reset(new uint8_t[kReadBufferLength]());
    // The result is ignored: no feature interface is expected at this length, but Open hands over
    // the input handle even when it returns false.
    Open(kFirstOpenLength);
    if (!g_hHidReadThread) {
        // Close stops the channel, so it is restarted before a new reader begins to use it.
        m_input.Restart();
        g_pReaderDevice = this;
        g_hHidReadThread.reset(CreateThread(nullptr, kReaderStackBytes, HidReadThread, this, 0, nullptr));
        if (!g_hHidReadThread) {
            g_pReaderDevice = nullptr;
            Fail(L"CreateThread");
        }
    }
    DEV_BROADCAST_DEVICEINTERFACE_W filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    HidD_GetHidGuid(&filter.dbcc_classguid);
    HDEVNOTIFY registration = RegisterDeviceNotificationW(notifyWnd, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    // Stored even on failure, as null. The registration is not kept in this object, so ending it
    // is up to the caller.
    if (notification)
        *notification = registration;
    if (!registration) {
        Fail(L"RegisterDeviceNotification");
        return FALSE;
    }
    return TRUE;
}

bool CHidDevice::Open(int featureLength) {
    fw::Mark("opening");
    // The old handles go first, so a search that finds nothing leaves the device closed, not on
    // its former interface.
    m_hFeature.reset();
    m_input.Replace(UniqueFile());

    GUID hidGuid;
    HidD_GetHidGuid(&hidGuid);
    UniqueDevInfo set(SetupDiGetClassDevsW(&hidGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    if (!set) {
        Fail(L"SetupDiGetClassDevs");
        return false;
    }
    UniqueFile feature, input;
    std::map<std::wstring, HidInterfaceInfo> listed;
    for (DWORD i = 0;; ++i) {
        SP_DEVICE_INTERFACE_DATA iface{};
        iface.cbSize = sizeof iface;
        if (!SetupDiEnumDeviceInterfaces(set.get(), nullptr, &hidGuid, i, &iface))
            break;
        std::wstring path;
        if (!InterfacePath(set.get(), iface, path))
            continue;
        UniqueFile h(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
        if (!h)
            continue;   // another program's device, or gone meanwhile
        // Another device may have taken the path over since the last
        // search: the attributes say which device it is, and only the same
        // device's capabilities are taken from before.
        HidInterfaceInfo info;
        if (!ReadAttributes(h.get(), info))
            continue;
        auto known = m_known.find(path);
        if (known != m_known.end() && SameDevice(known->second, info))
            info = known->second;
        else if (!ReadCapabilities(h.get(), info))
            continue;
        // Kept before the mouse test, so the capabilities of other HID devices are not queried
        // again on the next search either.
        listed[path] = info;
        if (!IsMouse(info.vendor, info.product))
            continue;
        // The length selects the interface: Open(2049) takes the one that carries the button
        // report. The input side does not depend on it, so each Open finds the same kind of input
        // interface.
        bool isFeature = info.featureLength == featureLength;
        bool isInput = info.inputLength == m_nInputReportLength;
        // A later interface that qualifies replaces an earlier one.
        if (isFeature && isInput)
            input = Duplicate(h);
        else if (isInput)
            input = std::move(h);
        if (isFeature)
            feature = std::move(h);
    }
    // Replaced as a whole, so paths that have disappeared are forgotten.
    m_known = std::move(listed);
    m_hFeature = std::move(feature);
    m_input.Replace(std::move(input));
    if (!m_hFeature) {
        Fail(L"Open", (L"no mouse interface with feature report length " + std::to_wstring(featureLength)).c_str());
        return false;
    }
    fw::Mark("device opened");
    return true;
}

// Works on the interface chosen by the last Open, so that call must have been given this report's
// length.
bool CHidDevice::SetFeature(const uint8_t* report, int length) {
    if (!m_hFeature) {
        Fail(L"HidD_SetFeature", L"no feature handle");
        return false;
    }
    // The report is only read; the call's parameter is not const.
    if (!HidD_SetFeature(m_hFeature.get(), const_cast<uint8_t*>(report), ULONG(length))) {
        Fail(L"HidD_SetFeature");
        return false;
    }
    fw::Mark(length == kSettingsReportLength ? "settings report sent" : "report sent");
    return true;
}

bool CHidDevice::GetFeature(uint8_t* report, int length) {
    if (!m_hFeature) {
        Fail(L"HidD_GetFeature", L"no feature handle");
        return false;
    }
    if (!HidD_GetFeature(m_hFeature.get(), report, ULONG(length))) {
        Fail(L"HidD_GetFeature");
        return false;
    }
    return true;
}

// The input handle stays open, so DPI reports still arrive between feature transfers.
void CHidDevice::CloseFeature() {
    m_hFeature.reset();
}

void CHidDevice::Close() {
    // Comes before the wait, because the reader leaves ReadLoop only when the channel's Wait
    // returns false.
    m_input.Stop();
    // A device that did not start the reader skips the wait and releases just its own handles.
    if (g_pReaderDevice == this && g_hHidReadThread) {
        if (WaitForSingleObject(g_hHidReadThread.get(), CInputChannel::kCancelWaitMs) != WAIT_OBJECT_0) {
            // Nothing the reader may still touch is closed or freed.
            Fail(L"Close", L"the reader thread did not end");
            return;
        }
        g_hHidReadThread.reset();
        g_pReaderDevice = nullptr;
    }
    m_hFeature.reset();
    m_input.Replace(UniqueFile());
    // Start allocates the buffer again, so the object can be started after a Close.
    m_readBuffer.reset();
}

void CHidDevice::ReadLoop() {
    uint8_t report[kReadBufferLength];
    // Read once, when the thread starts: a later change of m_nInputReportLength does not reach a
    // running reader. The clamp keeps the length within both buffers; 0 becomes 1.
    DWORD length = DWORD(std::clamp(m_nInputReportLength, 1, kReadBufferLength));
    for (;;) {
        DWORD got = 0;
        CInputChannel::ReadResult r = m_input.Read(m_readBuffer.get(), length, &got);
        if (r == CInputChannel::ReadResult::Data) {
            std::memset(report, 0, sizeof report);
            std::memcpy(report, m_readBuffer.get(), length);
            OnInputReport(report, int(length));
        }
        // Sleeps while there is nothing to read: no polling.
        if (!m_input.Wait(r))
            return;
    }
}

void CHidDevice::OnInputReport(const uint8_t* bytes, int length) {
    // The trace gets eight bytes whatever the length: a 5-byte report is followed by three zeros.
    uint8_t first[8] = {};
    std::memcpy(first, bytes, size_t(std::clamp(length, 0, 8)));
    wchar_t line[kInputTraceChars];
    FormatInputTrace(line, first, length);
    OutputDebugStringW(line);
    // Zero means that the report carries no DPI stage, and nothing is posted.
    int stage = DpiStageOf(bytes, length);
    // A null window would post to the reader's own queue.
    if (stage != 0 && m_hNotifyWnd)
        PostMessageW(m_hNotifyWnd, WM_HID_DPI_REPORT, WPARAM(stage), 0);
}
