/*
 * Serves the control and interface pipes from one loop over a completion port. A finished connect
 * starts a read; a finished read on a control pipe is answered through Answer and followed by the
 * next read, so one connection can carry several requests. Operations in flight point into their
 * instance, so Close only marks and shuts it, and Run frees it once its pending count is zero.
 * Listen has to come before Run, which otherwise has no operation to wait for.
 */
#include "Server.h"

#include <cstring>

namespace vmouse {

// Spare listening instances per pipe: a program that opens the same
// interface twice in a row must not meet a busy pipe (ERROR_PIPE_BUSY) in
// the moment before the next instance exists.
constexpr int kListeners = 16;

Server::Server(const std::wstring& ns, Device* device, ReportLog* log)
    : ns_(ns), device_(device), log_(log), port_(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1)) {}

// Cancelled operations may still write to their OVERLAPPED and buffers, so the instances are
// released from the list without being deleted.
Server::~Server() {
    for (auto& inst : instances_)
        if (inst->pipe)
            CancelIoEx(inst->pipe.Get(), nullptr);
    // The pipes close with the instances; pending operations die with the process.
    for (auto& inst : instances_)
        (void)inst.release();
}

// The control pipe comes first, so the namespace is claimed before any interface pipe exists. Five
// interfaces make 16 * 6 = 96 instances. The first failure ends it with false.
bool Server::Listen() {
    if (!port_)
        return false;
    for (int i = 0; i < kListeners; i++)
        if (!AddListener(-1))
            return false;
    for (int k = 0; k < (int)device_->Interfaces().size(); k++)
        for (int i = 0; i < kListeners; i++)
            if (!AddListener(k))
                return false;
    return true;
}

// A negative iface means the control pipe. The instance joins the list before it connects, because
// Connected counts the listeners there and may add more.
bool Server::AddListener(int iface) {
    const bool control = iface < 0;
    const std::wstring name = control ? ControlPipe(ns_) : InterfacePipe(ns_, iface);
    DWORD open = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED;
    // The first control instance claims the namespace.
    if (control && instances_.empty())
        open |= FILE_FLAG_FIRST_PIPE_INSTANCE;
    // Requests rely on message boundaries; interface pipes carry plain bytes.
    DWORD type = control ? (PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE) : PIPE_TYPE_BYTE;
    HANDLE pipe = CreateNamedPipeW(name.c_str(), open, type | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, kMaxMessage,
                                   kMaxMessage, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    auto owned = std::make_unique<Instance>();
    Instance* inst = owned.get();
    inst->iface = iface;
    inst->pipe.Reset(pipe);
    inst->connect.inst = inst;
    inst->read.inst = inst;
    if (!CreateIoCompletionPort(pipe, port_.Get(), 0, 0))
        return false;
    instances_.push_back(std::move(owned));
    // An overlapped connect normally returns FALSE with ERROR_IO_PENDING. Its packet comes later,
    // so it is counted as pending.
    if (ConnectNamedPipe(pipe, &inst->connect.ov) || GetLastError() == ERROR_IO_PENDING) {
        inst->pending++;
        return true;
    }
    if (GetLastError() == ERROR_PIPE_CONNECTED) {   // the client came first; no packet follows
        Connected(inst);
        return true;
    }
    // The list already owns the instance; marked as closing with nothing pending, it is dropped by
    // Run.
    Close(inst);
    return false;
}

int Server::Listening(int iface) const {
    int n = 0;
    for (const auto& inst : instances_)
        if (inst->iface == iface && !inst->connected && !inst->closing)
            n++;
    return n;
}

// Starts the first read, then brings the waiting instances back up to 16. AddListener may call
// back into this method when a client is already there, so the count is taken anew on each turn.
// Interface pipes are not refilled while unplugged.
void Server::Connected(Instance* inst) {
    inst->connected = true;
    PostRead(inst);
    if (inst->iface < 0 || device_->Plugged())
        while (Listening(inst->iface) < kListeners && AddListener(inst->iface)) {
        }
}

// On an interface pipe the read only watches for the client's close (it
// fails at once then); on the control pipe it takes the next request.
void Server::PostRead(Instance* inst) {
    // Resizing cannot move a buffer in use, since an instance has one read at a time and the next
    // is posted only after the last has completed.
    inst->read.buf.resize(inst->iface < 0 ? kMaxMessage : 64);
    inst->read.ov = OVERLAPPED{};
    if (ReadFile(inst->pipe.Get(), inst->read.buf.data(), (DWORD)inst->read.buf.size(), nullptr, &inst->read.ov) ||
        GetLastError() == ERROR_IO_PENDING)
        inst->pending++;
    else
        Close(inst);
}

// Each write gets its own Op and buffer, so several can be in flight on one instance. Once
// started, even if it finishes at once, its packet arrives and Complete deletes it; a write that
// fails to start brings no packet and is deleted here.
void Server::PostWrite(Instance* inst, std::vector<uint8_t> bytes) {
    auto* op = new Op{{}, Op::Write, inst, std::move(bytes)};
    if (WriteFile(inst->pipe.Get(), op->buf.data(), (DWORD)op->buf.size(), nullptr, &op->ov) ||
        GetLastError() == ERROR_IO_PENDING) {
        inst->pending++;
        return;
    }
    delete op;
    Close(inst);
}

// A second call does nothing. The instance itself must stay, because cancelled operations still
// report to the port.
void Server::Close(Instance* inst) {
    if (inst->closing)
        return;
    inst->closing = true;
    CancelIoEx(inst->pipe.Get(), nullptr);
    // Disconnecting fails the client's pending and later reads at once.
    if (inst->connected)
        DisconnectNamedPipe(inst->pipe.Get());
    inst->pipe.Reset();
}

void Server::Complete(Op* op, bool ok, DWORD bytes) {
    Instance* inst = op->inst;
    // Counted down before the closing tests below, or a closed instance would never reach zero and
    // be freed.
    inst->pending--;
    switch (op->kind) {
    case Op::Write:
        // Only writes are allocated singly; the connect and read operations are part of the
        // instance.
        delete op;
        if (!ok)
            Close(inst);
        break;
    case Op::Connect:
        if (inst->closing)
            break;
        if (ok)
            Connected(inst);
        else
            Close(inst);
        break;
    case Op::Read:
        if (inst->closing)
            break;
        if (!ok) {
            Close(inst);
        } else if (inst->iface < 0) {
            HandleRequest(inst, bytes);
            if (!inst->closing)
                PostRead(inst);
        } else {
            PostRead(inst);   // a client that writes: nothing to do with it
        }
        break;
    }
}

// Ends on a Quit request, a failure of the port or the end of the parent, which may be null.
void Server::Run(HANDLE parent) {
    while (!quit_) {
        DWORD bytes = 0;
        ULONG_PTR key = 0;
        OVERLAPPED* ov = nullptr;
        // With a parent the wait wakes every 250 ms to look at it; without one there is nothing
        // else to watch.
        BOOL ok = GetQueuedCompletionStatus(port_.Get(), &bytes, &key, &ov, parent ? 250 : INFINITE);
        // A failed operation also hands back its OVERLAPPED, with ok false, so ov and not ok tells
        // whether a packet came. The cast needs the OVERLAPPED to be Op's first member.
        if (ov)
            Complete(reinterpret_cast<Op*>(ov), ok != FALSE, bytes);
        else if (!ok && GetLastError() != WAIT_TIMEOUT)
            break;
        if (parent && WaitForSingleObject(parent, 0) == WAIT_OBJECT_0) {
            log_->Note("the program that started the controller ended");
            break;
        }
        // Done after Complete has returned, so no caller still holds a pointer to an instance
        // freed here.
        instances_.remove_if([](const std::unique_ptr<Instance>& i) { return i->closing && i->pending == 0; });
    }
}

void Server::HandleRequest(Instance* inst, DWORD bytes) {
    std::vector<uint8_t> reply;
    if (bytes >= sizeof(ReqHeader)) {
        ReqHeader req;
        memcpy(&req, inst->read.buf.data(), sizeof req);
        // A copy, so the request no longer depends on the read buffer.
        std::vector<uint8_t> payload(inst->read.buf.begin() + sizeof req, inst->read.buf.begin() + bytes);
        reply = Answer(req, payload);
    } else {
        // A message too short for a header is answered too, so the client is not left waiting for
        // its reply.
        RepHeader rep{ERROR_INVALID_DATA, 0};
        reply.assign(reinterpret_cast<uint8_t*>(&rep), reinterpret_cast<uint8_t*>(&rep) + sizeof rep);
    }
    PostWrite(inst, std::move(reply));
}

// Runs one request and packs the reply: the header, then whatever payload the request produced. A
// Device error code goes into the header unchanged.
std::vector<uint8_t> Server::Answer(const ReqHeader& req, const std::vector<uint8_t>& payload) {
    RepHeader rep{0, 0};
    std::vector<uint8_t> out;
    switch (req.op) {
    case Req::List:
        rep.value = device_->Plugged();
        for (const InterfaceSpec& s : device_->Interfaces()) {
            // WireIface is packed to 14 bytes, so five interfaces give 70 bytes of payload and a
            // reply of 78.
            WireIface w{s.vendor, s.product, 0x0100, s.inputLength, 0, s.featureLength, s.device, 0};
            const auto* p = reinterpret_cast<const uint8_t*>(&w);
            out.insert(out.end(), p, p + sizeof w);
        }
        break;
    case Req::SetFeature: rep.error = device_->SetFeature(req.iface, payload); break;
    case Req::GetFeature: rep.error = device_->GetFeature(req.iface, req.id, req.value, &out); break;
    case Req::GetInput: rep.error = device_->GetInput(req.iface, req.id, req.value, &out); break;
    case Req::SetOutput: rep.error = device_->SetOutput(req.iface, payload); break;
    case Req::Unplug: Unplug(); break;
    case Req::Plug: Plug(); break;
    case Req::RefuseSet: device_->Refuse(false, req.id, (int)req.value); break;
    case Req::RefuseGet: device_->Refuse(true, req.id, (int)req.value); break;
    case Req::SendInput: rep.value = SendInput(payload); break;
    case Req::Stored: out = device_->Stored(req.iface, req.id); break;
    case Req::SetStored: device_->SetStored(req.iface, req.id, payload); break;
    case Req::OpenHandles: rep.value = CountOpen(req.iface); break;
    case Req::Quit:
        log_->Note("asked to quit");
        // Run looks at the flag only after the reply to this request has been posted.
        quit_ = true;
        break;
    default: rep.error = ERROR_INVALID_FUNCTION; break;
    }
    std::vector<uint8_t> reply(sizeof rep + out.size());
    memcpy(reply.data(), &rep, sizeof rep);
    if (!out.empty())
        memcpy(reply.data() + sizeof rep, out.data(), out.size());
    return reply;
}

// Control pipes stay open, or the Plug request could not arrive. Listening interface instances are
// closed along with the connected ones, so new opens fail too.
void Server::Unplug() {
    if (!device_->Plugged())
        return;
    device_->SetPlugged(false);
    for (auto& inst : instances_)
        if (inst->iface >= 0)
            Close(inst.get());
}

// The early return keeps a second Plug from adding another 16 listeners per interface.
void Server::Plug() {
    if (device_->Plugged())
        return;
    device_->SetPlugged(true);
    for (int k = 0; k < (int)device_->Interfaces().size(); k++)
        for (int i = 0; i < kListeners; i++)
            AddListener(k);
}

// Writes the report to each open handle of the interfaces with a matching input length and returns
// how many writes were started.
uint32_t Server::SendInput(const std::vector<uint8_t>& report) {
    std::vector<int> sentOn(device_->Interfaces().size(), 0);
    // Snapshot: a failing write closes its instance but adds none.
    std::vector<Instance*> targets;
    // A device sends whole reports of its one input length only.
    auto takes = [&](int k) { return device_->Interfaces()[k].inputLength == report.size(); };
    for (auto& inst : instances_)
        if (inst->iface >= 0 && inst->connected && !inst->closing && takes(inst->iface))
            targets.push_back(inst.get());
    uint32_t n = 0;
    for (Instance* inst : targets) {
        PostWrite(inst, report);
        // PostWrite closes the instance when the write cannot start, so this tells whether it
        // counts as sent.
        if (!inst->closing) {
            sentOn[inst->iface]++;
            n++;
        }
    }
    // One log line per matching interface, not per handle: two handles on one and none on another
    // return 2 and log one delivered and one unread report.
    for (size_t k = 0; k < sentOn.size(); k++)
        if (takes((int)k) && device_->Plugged())
            device_->Input((int)k, report, sentOn[k] > 0);
    return n;
}

// Counts the connected interface handles, for one interface or for all with kAllInterfaces.
// Control connections are left out.
uint32_t Server::CountOpen(uint8_t iface) {
    uint32_t n = 0;
    for (auto& inst : instances_) {
        if (inst->iface < 0 || !inst->connected || inst->closing)
            continue;
        if (iface != kAllInterfaces && inst->iface != iface)
            continue;
        // A close the completion port has not told us about yet.
        DWORD avail = 0;
        // Peeking takes no data and fails once the client's end is closed, so a program that has
        // just ended is not counted.
        if (!PeekNamedPipe(inst->pipe.Get(), nullptr, 0, nullptr, &avail, nullptr)) {
            Close(inst.get());
            continue;
        }
        n++;
    }
    return n;
}

}  // namespace vmouse
