// What the controller (vmouse.exe), the replacement DLLs and the test-side
// Controller say to each other over the control pipe. One request per pipe
// message, one reply per message.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vmouse {

enum class Req : uint8_t {
    List = 1,       // -> value = plugged, payload = WireIface[]
    SetFeature,     // iface, payload = report
    GetFeature,     // iface, id, value = length -> payload = report
    GetInput,       // iface, id, value = length -> payload = report
    SetOutput,      // iface, payload = report
    Unplug,
    Plug,
    RefuseSet,      // id, value = count
    RefuseGet,      // id, value = count
    SendInput,      // payload = report -> value = handles written to
    Stored,         // id, iface = device -> payload = report
    SetStored,      // id, iface = device, payload = report
    OpenHandles,    // iface (0xFF = all) -> value = count
    Quit,
};

#pragma pack(push, 1)
struct ReqHeader {
    Req op;
    uint8_t iface;
    uint8_t id;
    uint8_t reserved;
    uint32_t value;
};
struct RepHeader {
    uint32_t error;   // Win32 error code, 0 = done
    uint32_t value;
};
struct WireIface {
    uint16_t vendor, product, version;
    uint16_t input, output, feature;
    uint8_t device;
    uint8_t reserved;
};
#pragma pack(pop)

constexpr uint8_t kAllInterfaces = 0xFF;
constexpr DWORD kMaxMessage = 64 * 1024;

// "nebrix-vmouse-<ns>"; the pipes and the ready event hang off it.
std::wstring BaseName(const std::wstring& ns);
std::wstring InterfacePipe(const std::wstring& ns, int iface);
std::wstring ControlPipe(const std::wstring& ns);
std::wstring ReadyEvent(const std::wstring& ns);
// Splits "\nebrix-vmouse-<ns>-if<k>" (a pipe's file name) into ns and k.
bool ParseInterfaceName(const std::wstring& name, std::wstring* ns, int* iface);
// The namespace the replacement DLLs serve (NEBRIX_VMOUSE), "" when unset.
std::wstring EnvNamespace();

// The report id each known feature length carries; 0 = any.
uint8_t FeatureIdForLength(uint16_t length);

struct Reply {
    DWORD error = ERROR_PIPE_NOT_CONNECTED;
    uint32_t value = 0;
    std::vector<uint8_t> payload;
};

// One request to the controller of `ns`; error ERROR_DEVICE_NOT_CONNECTED
// when no controller answers.
Reply Transact(const std::wstring& ns, Req op, uint8_t iface = 0, uint8_t id = 0, uint32_t value = 0,
               const void* payload = nullptr, size_t size = 0);

// The pipe's file name of an open handle ("\nebrix-vmouse-..."), or "" with
// the last error set (a disconnected pipe has none).
std::wstring HandleName(HANDLE h);

}  // namespace vmouse
