// The service's connection to the mouse: finds its HID interfaces by ids and
// report lengths, keeps a feature handle and an input handle, sends and
// fetches feature reports, and runs the reader thread that turns the mouse's
// DPI stage reports into WM_HID_DPI_REPORT for the notify window.
#pragma once

#include "service/FeaturePort.h"
#include "service/InputChannel.h"
#include "service/InputReport.h"
#include "service/WinHandle.h"

#include <windows.h>

#include <dbt.h>

#include <map>
#include <memory>
#include <string>

// Posted to the notify window: wParam = DPI stage counted from 1.
constexpr UINT WM_HID_DPI_REPORT = 0x0500;

constexpr int kMouseVendorId = 0x5A17;
constexpr int kMouseProductId = 0x6E0D;

// What an interface's capabilities and attributes say.
struct HidInterfaceInfo {
    int inputLength = 0;
    int featureLength = 0;
    int vendor = 0;
    int product = 0;
    int version = 0;
};

class CHidDevice : public FeaturePort {
public:
    CHidDevice();
    ~CHidDevice();
    CHidDevice(const CHidDevice&) = delete;
    CHidDevice& operator=(const CHidDevice&) = delete;

    // First open, the reader thread, device-interface notifications for
    // `notifyWnd`. True when the registration succeeded.
    BOOL Start(HWND notifyWnd, HDEVNOTIFY* notification);
    // Closes both handles and searches again; true when an interface with
    // this feature report length was found (the input handle may be found
    // without it).
    bool Open(int featureLength) override;
    bool SetFeature(const uint8_t* report, int length) override;
    bool GetFeature(uint8_t* report, int length) override;
    void CloseFeature() override;
    // Ends the reader thread, then closes the handles and frees the buffer.
    void Close();
    void OnInputReport(const uint8_t* bytes, int length);

    bool HasFeatureHandle() const { return m_hFeature.valid(); }
    bool HasInputHandle() const { return m_input.HasHandle(); }
    // Which call failed last and why, e.g. "HidD_SetFeature: <system text>".
    const std::wstring& LastError() const { return m_lastError; }
    InputStats ReaderStats() const { return m_input.Stats(); }

    int m_nInputReportLength = kInputReportLength;
    int m_nAltProductId = 0x7D58;
    int m_nAltVendorId = 0x7B31;

private:
    friend DWORD WINAPI HidReadThread(LPVOID device);
    void ReadLoop();
    bool IsMouse(int vendor, int product) const;
    void Fail(const wchar_t* call);
    void Fail(const wchar_t* call, const wchar_t* why);

    UniqueFile m_hFeature;
    CInputChannel m_input;
    std::unique_ptr<uint8_t[]> m_readBuffer;
    HWND m_hNotifyWnd = nullptr;
    std::wstring m_lastError;
    // The interfaces listed at the last search, by path: while a path stays
    // listed and names a device with the same attributes, its capabilities
    // are not asked again.
    std::map<std::wstring, HidInterfaceInfo> m_known;
};

// The one reader thread of the process; CHidDevice::Close ends it.
extern UniqueThread g_hHidReadThread;
DWORD WINAPI HidReadThread(LPVOID device);
