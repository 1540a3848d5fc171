// The controller's pipes: one per interface (an instance per client handle,
// so that opens and closes can be counted) and one for control requests.
// Everything runs on one thread around one completion port.
#pragma once

#include "Device.h"
#include "Handle.h"
#include "Protocol.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace vmouse {

class Server {
public:
    Server(const std::wstring& ns, Device* device, ReportLog* log);
    ~Server();
    // Creates the pipes; false when the namespace is taken or pipes fail.
    bool Listen();
    // Serves until a Quit request, or until `parent` (if any) ends.
    void Run(HANDLE parent);

private:
    struct Instance;
    struct Op {
        OVERLAPPED ov{};
        enum Kind { Connect, Read, Write } kind;
        Instance* inst;
        std::vector<uint8_t> buf;
    };
    struct Instance {
        int iface;   // -1 = control pipe
        UniqueHandle pipe;
        bool connected = false;
        bool closing = false;
        int pending = 0;
        Op connect{{}, Op::Connect, nullptr, {}};
        Op read{{}, Op::Read, nullptr, {}};
    };

    bool AddListener(int iface);
    void Complete(Op* op, bool ok, DWORD bytes);
    void Connected(Instance* inst);
    void PostRead(Instance* inst);
    void PostWrite(Instance* inst, std::vector<uint8_t> bytes);
    void Close(Instance* inst);
    void Release(Instance* inst);
    void HandleRequest(Instance* inst, DWORD bytes);
    std::vector<uint8_t> Answer(const ReqHeader& req, const std::vector<uint8_t>& payload);
    void Unplug();
    void Plug();
    uint32_t SendInput(const std::vector<uint8_t>& report);
    uint32_t CountOpen(uint8_t iface);
    int Listening(int iface) const;

    std::wstring ns_;
    Device* device_;
    ReportLog* log_;
    UniqueHandle port_;
    std::list<std::unique_ptr<Instance>> instances_;
    bool quit_ = false;
};

}  // namespace vmouse
