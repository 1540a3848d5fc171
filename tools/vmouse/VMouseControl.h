// Test-side control of the virtual mouse (Windows build only).
//
// A Controller starts vmouse.exe, which plays the mouse: it serves the
// device interfaces that the replacement hid.dll and setupapi.dll (placed
// beside the program under test) show to that program. Each controller has
// a namespace of its own, passed to the program under test in the
// environment variable NEBRIX_VMOUSE, so tests can run side by side.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vmouse {

// One HID interface (top-level collection) as the program sees it.
struct InterfaceSpec {
    uint16_t vendor = 0x5A17;
    uint16_t product = 0x6E0D;
    uint16_t inputLength = 0;     // input report length with its id byte, 0 = none
    uint16_t featureLength = 0;   // feature report length with its id byte, 0 = none
};

struct Config {
    std::vector<InterfaceSpec> interfaces;
    // The mouse as it is sold: one interface with 4-byte input reports and
    // one each with 8-, 40- and 2049-byte feature reports, with the given
    // ids, plus an unrelated device of another vendor that must be ignored.
    static Config Mouse(uint16_t vendor = 0x5A17, uint16_t product = 0x6E0D);
};

enum class Op { SetFeature, GetFeature, Input };

struct LogEntry {
    Op op;
    int iface;                  // index into Config::interfaces
    uint8_t reportId;
    std::vector<uint8_t> bytes; // the whole report, id byte first
    uint32_t timeMs;            // controller's clock (GetTickCount-based), ms
    bool accepted;
};

class Controller {
public:
    // Starts vmouse.exe (from the folder given, or beside the test program)
    // and waits until it serves. Plugged in, factory state stored.
    static std::unique_ptr<Controller> Start(const Config& config, const std::wstring& vmouseDir = L"");
    virtual ~Controller() = default;   // ends vmouse.exe

    // Value for NEBRIX_VMOUSE in the environment of the program under test.
    virtual const std::wstring& Namespace() const = 0;
    // Sets NEBRIX_VMOUSE in this process (children inherit it).
    virtual void ExportNamespace() const = 0;

    // Unplugged: enumeration empty; pending and later reads and reports fail at once.
    virtual void Unplug() = 0;
    virtual void Plug() = 0;
    // Posts the system's device-change message (0x0219) to the top-level
    // window with this exact title, as the system does on arrival or removal.
    virtual bool NotifyDeviceChange(const wchar_t* windowTitle) = 0;

    // The next `count` SetFeature calls with this report id fail.
    virtual void RefuseNext(uint8_t reportId, int count) = 0;
    // Completes pending (or next) reads of every open input-interface handle.
    virtual bool SendInput(const std::vector<uint8_t>& report) = 0;

    // What an accepted SetFeature of this id stored last (factory state at start).
    virtual std::vector<uint8_t> Stored(uint8_t reportId) = 0;
    // Replaces the stored report, as if the mouse's own state had changed.
    virtual void SetStored(uint8_t reportId, const std::vector<uint8_t>& report) = 0;

    // Every report since start or the last ClearLog, in order.
    virtual std::vector<LogEntry> Log() = 0;
    virtual void ClearLog() = 0;
    // Handles the program under test now holds on the mouse's interfaces.
    virtual int OpenHandles() = 0;
};

// The factory state: the reports the default profile encodes to.
std::vector<uint8_t> FactorySettingsReport();   // id 3, 40 bytes
std::vector<uint8_t> FactoryButtonReport();     // id 4, 2049 bytes

}  // namespace vmouse
