// The mouse's own side of the reports: what it stores, what it refuses, and
// the log of every report it saw.
#pragma once

#include "Handle.h"
#include "VMouseControl.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vmouse {

class ReportLog {
public:
    ReportLog(const std::wstring& path, bool echo);
    bool Ok() const { return bool(file_); }
    void Report(Op op, int iface, const std::vector<uint8_t>& bytes, bool accepted);
    void Note(const std::string& text);   // a '#' line for people

private:
    void Write(const std::string& line);
    UniqueHandle file_;
    bool echo_;
};

class Device {
public:
    Device(std::vector<InterfaceSpec> interfaces, ReportLog* log);

    const std::vector<InterfaceSpec>& Interfaces() const { return ifaces_; }
    bool Plugged() const { return plugged_; }
    void SetPlugged(bool plugged);

    // Win32 error codes, 0 = done.
    DWORD SetFeature(int iface, const std::vector<uint8_t>& report);
    DWORD GetFeature(int iface, uint8_t id, uint32_t length, std::vector<uint8_t>* report);
    DWORD GetInput(int iface, uint8_t id, uint32_t length, std::vector<uint8_t>* report);
    DWORD SetOutput(int iface, const std::vector<uint8_t>& report);
    // Logs an input report sent on an interface; delivered = some handle got it.
    void Input(int iface, const std::vector<uint8_t>& report, bool delivered);

    void Refuse(bool get, uint8_t id, int count);
    std::vector<uint8_t> Stored(uint8_t device, uint8_t id, size_t length = 0) const;
    void SetStored(uint8_t device, uint8_t id, const std::vector<uint8_t>& report);

private:
    DWORD CheckFeature(int iface, uint8_t id, size_t length) const;
    bool TakeRefusal(std::map<uint8_t, int>& counts, uint8_t id);

    std::vector<InterfaceSpec> ifaces_;
    ReportLog* log_;
    bool plugged_ = true;
    std::map<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>> stored_;   // (device, id)
    std::map<uint8_t, int> refuseSet_, refuseGet_;
    std::vector<uint8_t> lastInput_;
};

}  // namespace vmouse
