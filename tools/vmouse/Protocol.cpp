/*
 * Builds and parses the pipe and event names derived from a namespace, and carries single requests
 * to its controller. Transact opens a fresh control connection for each call, sends header and
 * payload as one message, reads one message back and closes. HandleName and ParseInterfaceName
 * together lead from an open pipe handle back to its namespace and interface number.
 */
#include "Protocol.h"

#include "Handle.h"

#include <cstring>
#include <cwchar>

namespace vmouse {

std::wstring BaseName(const std::wstring& ns) { return L"nebrix-vmouse-" + ns; }

std::wstring InterfacePipe(const std::wstring& ns, int iface) {
    return L"\\\\.\\pipe\\" + BaseName(ns) + L"-if" + std::to_wstring(iface);
}

std::wstring ControlPipe(const std::wstring& ns) { return L"\\\\.\\pipe\\" + BaseName(ns) + L"-ctl"; }

std::wstring ReadyEvent(const std::wstring& ns) { return L"Local\\" + BaseName(ns) + L"-ready"; }

// "\nebrix-vmouse-a-if12" gives "a" and 12. The search runs from the end, so a namespace may
// itself contain "-if". The outputs are written only on success.
bool ParseInterfaceName(const std::wstring& name, std::wstring* ns, int* iface) {
    const std::wstring head = L"\\" + BaseName(L"");
    if (name.compare(0, head.size(), head) != 0)
        return false;
    size_t at = name.rfind(L"-if");
    // Refuses an empty namespace and a name with no digits after "-if".
    if (at == std::wstring::npos || at <= head.size() || at + 3 >= name.size())
        return false;
    int k = 0;
    for (size_t i = at + 3; i < name.size(); i++) {
        // Testing k before it grows keeps it from overflowing; the largest number that gets
        // through is 10009.
        if (name[i] < L'0' || name[i] > L'9' || k > 1000)
            return false;
        k = k * 10 + (name[i] - L'0');
    }
    *ns = name.substr(head.size(), at - head.size());
    *iface = k;
    return true;
}

std::wstring EnvNamespace() {
    wchar_t buf[128];
    DWORD n = GetEnvironmentVariableW(L"NEBRIX_VMOUSE", buf, 128);
    // When the buffer is too small the call returns the size needed, so a value of 128 characters
    // or more counts as unset.
    return (n == 0 || n >= 128) ? std::wstring() : std::wstring(buf, n);
}

uint8_t FeatureIdForLength(uint16_t length) {
    switch (length) {
    case 8: return 6;
    case 40: return 3;
    case 2049: return 4;
    default: return 0;
    }
}

// The controller keeps a listening instance ready, but a client may meet the
// moment between two instances: wait for the next one briefly.
static HANDLE OpenControl(const std::wstring& path) {
    // Only a busy pipe is tried again, for about five seconds at most; a pipe that does not exist
    // fails at once. The wait's result is not needed, since the next open decides.
    for (int attempt = 0; attempt < 50; attempt++) {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            return h;
        if (GetLastError() != ERROR_PIPE_BUSY)
            return INVALID_HANDLE_VALUE;
        WaitNamedPipeW(path.c_str(), 100);
    }
    return INVALID_HANDLE_VALUE;
}

Reply Transact(const std::wstring& ns, Req op, uint8_t iface, uint8_t id, uint32_t value, const void* payload,
               size_t size) {
    Reply reply;
    // Stands for each early return below, until a full reply header has arrived.
    reply.error = ERROR_DEVICE_NOT_CONNECTED;
    if (ns.empty() || size > kMaxMessage - sizeof(ReqHeader))
        return reply;
    UniqueHandle pipe(OpenControl(ControlPipe(ns)));
    if (!pipe)
        return reply;
    // A client end opens in byte mode; message mode makes one ReadFile return exactly one reply.
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr))
        return reply;

    // Header and payload must go out in one write, because each write is one message to the
    // server.
    std::vector<uint8_t> msg(sizeof(ReqHeader) + size);
    ReqHeader head{op, iface, id, 0, value};
    memcpy(msg.data(), &head, sizeof head);
    if (size)
        memcpy(msg.data() + sizeof head, payload, size);
    DWORD done = 0;
    if (!WriteFile(pipe.Get(), msg.data(), (DWORD)msg.size(), &done, nullptr) || done != msg.size())
        return reply;

    std::vector<uint8_t> in(kMaxMessage);
    if (!ReadFile(pipe.Get(), in.data(), (DWORD)in.size(), &done, nullptr) || done < sizeof(RepHeader))
        return reply;
    RepHeader rep;
    memcpy(&rep, in.data(), sizeof rep);
    reply.error = rep.error;
    reply.value = rep.value;
    reply.payload.assign(in.begin() + sizeof rep, in.begin() + done);
    return reply;
}

std::wstring HandleName(HANDLE h) {
    // The name follows the struct's fixed part and is not null-terminated; its length is in bytes,
    // so 40 means 20 characters.
    alignas(FILE_NAME_INFO) unsigned char buf[sizeof(FILE_NAME_INFO) + 512 * sizeof(wchar_t)];
    if (!GetFileInformationByHandleEx(h, FileNameInfo, buf, sizeof buf))
        return std::wstring();
    auto* info = reinterpret_cast<FILE_NAME_INFO*>(buf);
    return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
}

}  // namespace vmouse
