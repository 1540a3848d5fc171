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
    // Interfaces with the same number are one physical device and share its
    // stored reports; the mouse is device 0.
    uint8_t device = 0;
};

struct Config {
    std::vector<InterfaceSpec> interfaces;
    // The mouse as it is sold: one interface with 4-byte input reports and
    // one each with 8-, 40- and 2049-byte feature reports, with the given
    // ids, plus an unrelated device of another vendor that must be ignored.
    static Config Mouse(uint16_t vendor = 0x5A17, uint16_t product = 0x6E0D);
};

enum class Op { SetFeature, GetFeature, Input, GetInput, SetOutput };

struct LogEntry {
    Op op;
    int iface;                  // index into Config::interfaces
    uint8_t reportId;
    std::vector<uint8_t> bytes; // the whole report, id byte first
    uint32_t timeMs;            // NowMs() when the controller handled it
    bool accepted;              // Input: some open handle got it
};

// Milliseconds on the system's monotonic clock, the same in every process:
// the clock of LogEntry::timeMs.
uint32_t NowMs();

class Controller {
public:
    // Starts vmouse.exe (from the folder given, or beside the test program)
    // and waits until it serves. Plugged in, factory state stored. nullptr
    // (the reason on stderr) when it does not serve within 10 s.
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
    // The same for GetFeature (a mouse that does not answer a read-back).
    virtual void RefuseNextGet(uint8_t reportId, int count) = 0;
    // Completes pending (or next) reads of every open handle of the
    // interfaces whose input length is the report's; false when none is
    // open (or unplugged).
    virtual bool SendInput(const std::vector<uint8_t>& report) = 0;

    // What an accepted SetFeature of this id stored last on the mouse
    // (device 0); the factory state at start (ids 3 and 4; others: id + zeros).
    virtual std::vector<uint8_t> Stored(uint8_t reportId) = 0;
    // Replaces the stored report, as if the mouse's own state had changed.
    virtual void SetStored(uint8_t reportId, const std::vector<uint8_t>& report) = 0;

    // Every report since start or the last ClearLog, in order.
    virtual std::vector<LogEntry> Log() = 0;
    virtual void ClearLog() = 0;
    // The controller's log file (one line per report, readable by people).
    virtual const std::wstring& LogPath() const = 0;
    // Handles the program under test now holds on the configured interfaces
    // (the unrelated device's included: a leak there is a leak too).
    virtual int OpenHandles() = 0;
    // The same on one interface.
    virtual int OpenHandlesOn(int iface) = 0;
};

// The factory state: the reports the default profile encodes to.
std::vector<uint8_t> FactorySettingsReport();   // id 3, 40 bytes
std::vector<uint8_t> FactoryButtonReport();     // id 4, 2049 bytes

// Copies a file, or a folder with everything in it, to `to`; false when
// something could not be copied.
bool CopyTree(const std::wstring& from, const std::wstring& to);

// A fresh temporary folder holding copies of program files beside the
// replacement hid.dll and setupapi.dll; removed with everything in it when
// the Stage ends (end the programs started from it first).
class Stage {
public:
    // dllDir: where hid.dll, setupapi.dll and vmouse.exe are; "" = beside
    // this test program. Folder() is "" when the folder could not be made.
    explicit Stage(const std::wstring& dllDir = L"");
    ~Stage();
    Stage(Stage&& o) noexcept;
    Stage& operator=(Stage&&) = delete;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Copies a file, or a folder with all it holds, into the stage's root.
    bool Add(const std::wstring& path);
    const std::wstring& Folder() const { return folder_; }

private:
    std::wstring folder_;
};

// A program started for a test; ended (if it still runs) when this ends.
class Process {
public:
    Process() = default;
    Process(HANDLE process, DWORD id) : h_(process), id_(id) {}
    ~Process() { Terminate(); }
    Process(Process&& o) noexcept : h_(o.h_), id_(o.id_) { o.h_ = nullptr; }
    Process& operator=(Process&& o) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    explicit operator bool() const { return h_ != nullptr; }
    HANDLE Handle() const { return h_; }
    DWORD Id() const { return id_; }
    // True when it ended within the time; its exit code goes to *code.
    bool Wait(DWORD timeoutMs, DWORD* code = nullptr) const;
    void Terminate();

private:
    HANDLE h_ = nullptr;
    DWORD id_ = 0;
};

// Starts `program` (full path, e.g. a staged hid.exe) in `workDir` ("" = its
// folder) with NEBRIX_VMOUSE = ns and WINEDLLOVERRIDES=setupapi=n,b added to
// this process's environment.
Process StartProgram(const std::wstring& program, const std::wstring& ns, const std::wstring& workDir = L"");

}  // namespace vmouse
