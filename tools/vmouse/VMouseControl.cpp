/*
 * Drives the virtual mouse from a test: it starts one vmouse.exe per controller, under a namespace
 * made up for it, and turns most controller calls into one Transact request on that namespace. The
 * event log goes another way: it is read from the log file whose path vmouse.exe gets on its
 * command line. The rest prepares the program under test: a temporary folder with the replacement
 * DLLs, and a child process whose environment names the namespace. A program must end before its
 * stage does, because Windows does not delete the file of a running executable.
 */
#include "VMouseControl.h"

#include "Handle.h"
#include "LogLine.h"
#include "Protocol.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace vmouse {

// Cuts the executable's path before its last separator, so C:\t\a.exe gives C:\t; callers add
// their own backslash.
static std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/"));
}

static std::wstring TempFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, path);
    std::wstring p(path, n);
    // GetTempPathW ends its path with a backslash, which is dropped so that the callers' own
    // separator is not doubled.
    if (!p.empty() && p.back() == L'\\')
        p.pop_back();
    return p;
}

// Unique per process and call, so controllers and stages never meet.
static std::wstring UniqueName() {
    static LONG counter = 0;
    wchar_t buf[64];
    // The process id separates processes that run at once, and the atomic counter separates calls
    // within one, from any thread. Process 1234, on its first call with the clock at 7654321,
    // gives "1234-1-54321".
    swprintf(buf, 64, L"%lu-%ld-%u", GetCurrentProcessId(), InterlockedIncrement(&counter), NowMs() % 100000);
    return buf;
}

namespace {

class ControllerImpl : public Controller {
public:
    ControllerImpl(std::wstring ns, std::wstring log, UniqueHandle process)
        : ns_(std::move(ns)), log_(std::move(log)), process_(std::move(process)) {}

    ~ControllerImpl() override {
        // The request lets vmouse.exe leave its serving loop by itself; it is killed only when it
        // has not ended after five seconds.
        Transact(ns_, Req::Quit);
        if (WaitForSingleObject(process_.Get(), 5000) != WAIT_OBJECT_0)
            TerminateProcess(process_.Get(), 1);
    }

    const std::wstring& Namespace() const override { return ns_; }
    void ExportNamespace() const override { SetEnvironmentVariableW(L"NEBRIX_VMOUSE", ns_.c_str()); }
    void Unplug() override { Transact(ns_, Req::Unplug); }
    void Plug() override { Transact(ns_, Req::Plug); }

    bool NotifyDeviceChange(const wchar_t* windowTitle) override {
        HWND w = FindWindowW(nullptr, windowTitle);
        return w && PostMessageW(w, 0x0219 /* WM_DEVICECHANGE */, 0x0007 /* DBT_DEVNODES_CHANGED */, 0);
    }

    void RefuseNext(uint8_t id, int count) override { Transact(ns_, Req::RefuseSet, 0, id, (uint32_t)count); }
    void RefuseNextGet(uint8_t id, int count) override { Transact(ns_, Req::RefuseGet, 0, id, (uint32_t)count); }

    bool SendInput(const std::vector<uint8_t>& report) override {
        Reply r = Transact(ns_, Req::SendInput, 0, 0, 0, report.data(), report.size());
        // A reply can carry no error and still mean failure: a value of 0 says that no open handle
        // took the report.
        return r.error == 0 && r.value > 0;
    }

    std::vector<uint8_t> Stored(uint8_t id) override { return Transact(ns_, Req::Stored, 0, id).payload; }

    void SetStored(uint8_t id, const std::vector<uint8_t>& report) override {
        Transact(ns_, Req::SetStored, 0, id, 0, report.data(), report.size());
    }

    std::vector<LogEntry> Log() override;
    // The file itself stays whole for people to read; only the offset from which Log() reads moves
    // to its present end.
    void ClearLog() override { logStart_ = LogSize(); }
    const std::wstring& LogPath() const override { return log_; }
    // kAllInterfaces takes the place of an interface index here. Start refuses configurations with
    // that many interfaces, so it can't collide with a real one.
    int OpenHandles() override { return (int)Transact(ns_, Req::OpenHandles, kAllInterfaces).value; }
    int OpenHandlesOn(int iface) override { return (int)Transact(ns_, Req::OpenHandles, (uint8_t)iface).value; }

private:
    LONGLONG LogSize() const;

    std::wstring ns_;
    std::wstring log_;
    UniqueHandle process_;
    // Byte offset into the log file, not a count of entries.
    LONGLONG logStart_ = 0;
};

LONGLONG ControllerImpl::LogSize() const {
    WIN32_FILE_ATTRIBUTE_DATA a;
    // With no file to measure, 0 makes the next Log() read from the beginning.
    if (!GetFileAttributesExW(log_.c_str(), GetFileExInfoStandard, &a))
        return 0;
    return ((LONGLONG)a.nFileSizeHigh << 32) | a.nFileSizeLow;
}

std::vector<LogEntry> ControllerImpl::Log() {
    std::vector<LogEntry> out;
    // The sharing flags let this open succeed while vmouse.exe has the file open for writing.
    UniqueHandle f(CreateFileW(log_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f)
        return out;
    LARGE_INTEGER at;
    at.QuadPart = logStart_;
    SetFilePointerEx(f.Get(), at, nullptr, FILE_BEGIN);
    std::string text;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(f.Get(), buf, sizeof buf, &n, nullptr) && n > 0)
        text.append(buf, n);
    // Each call starts again at logStart_, so a last line that lacks its newline now is read whole
    // by a later call.
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            break;   // a line still being written
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        LogEntry e;
        // A line that does not parse as a report is skipped and the scan goes on; vmouse.exe also
        // logs notes such as "serving".
        if (ParseLogLine(line, &e))
            out.push_back(std::move(e));
        pos = end + 1;
    }
    return out;
}

std::wstring CommandLine(const std::wstring& exe, const std::wstring& ns, const std::wstring& log,
                         const Config& config) {
    // The parent id lets vmouse.exe stop serving when this process ends, even if no controller
    // destructor ran. The quotes keep paths with spaces in one argument.
    std::wstring cmd = L"\"" + exe + L"\" --ns " + ns + L" --log \"" + log + L"\" --parent " +
                       std::to_wstring(GetCurrentProcessId());
    // The order of the --if options sets the interface indexes, so it must stay that of
    // Config::interfaces. The default ids with 4-byte input and no feature report give " --if
    // 5A17:6E0D:4:0:0".
    for (const InterfaceSpec& s : config.interfaces) {
        wchar_t spec[64];
        swprintf(spec, 64, L" --if %04X:%04X:%u:%u:%u", s.vendor, s.product, s.inputLength, s.featureLength,
                 s.device);
        cmd += spec;
    }
    return cmd;
}

}  // namespace

std::unique_ptr<Controller> Controller::Start(const Config& config, const std::wstring& vmouseDir) {
    if (config.interfaces.empty() || config.interfaces.size() >= kAllInterfaces)
        return nullptr;
    const std::wstring ns = L"t" + UniqueName();
    const std::wstring exe = (vmouseDir.empty() ? ProgramFolder() : vmouseDir) + L"\\vmouse.exe";
    const std::wstring log = TempFolder() + L"\\" + BaseName(ns) + L".log";
    // The event must exist before the process starts: vmouse.exe only opens it by name, and serves
    // without signalling if it isn't there. It is manual-reset, so it stays set once signalled.
    UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, ReadyEvent(ns).c_str()));
    std::wstring cmd = CommandLine(exe, ns, log, config);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (!ready || !CreateProcessW(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fwprintf(stderr, L"vmouse: cannot start %ls (error %lu)\n", exe.c_str(), GetLastError());
        return nullptr;
    }
    CloseHandle(pi.hThread);
    UniqueHandle process(pi.hProcess);
    HANDLE waits[2] = {ready.Get(), process.Get()};
    // Only the ready event, at index 0, yields WAIT_OBJECT_0. An early exit of vmouse.exe yields
    // the next value and so fails at once instead of using up the ten seconds.
    if (WaitForMultipleObjects(2, waits, FALSE, 10000) != WAIT_OBJECT_0) {
        fwprintf(stderr, L"vmouse: %ls did not start serving\n", exe.c_str());
        TerminateProcess(process.Get(), 1);
        return nullptr;
    }
    return std::make_unique<ControllerImpl>(ns, log, std::move(process));
}

// ---- staging

bool CopyTree(const std::wstring& from, const std::wstring& to) {
    DWORD attr = GetFileAttributesW(from.c_str());
    if (attr == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY))
        return CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
    // A folder that is already there is merged into, and files of the same name are overwritten.
    if (!CreateDirectoryW(to.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return true;
    bool ok = true;
    do {
        std::wstring name = fd.cFileName;
        // The copy stands before "&& ok" so that one failure does not stop the remaining entries
        // from being copied. The two dot entries would recurse without end.
        if (name != L"." && name != L"..")
            ok = CopyTree(from + L"\\" + name, to + L"\\" + name) && ok;
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return ok;
}

// Works depth first, because RemoveDirectoryW takes only empty folders. The search handle is
// closed before that, as it would keep the folder in use.
static void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(find, &fd));
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

static std::wstring LastPart(const std::wstring& path) {
    std::wstring p = path;
    while (!p.empty() && (p.back() == L'\\' || p.back() == L'/'))
        p.pop_back();
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept. "C:\a\b\" gives "b".
    return p.substr(p.find_last_of(L"\\/") + 1);
}

Stage::Stage(const std::wstring& dllDir) {
    const std::wstring from = dllDir.empty() ? ProgramFolder() : dllDir;
    std::wstring folder = TempFolder() + L"\\nebrix-stage-" + UniqueName();
    // Creation fails on an existing folder, so a stage does not adopt, and later delete, one it
    // did not make.
    if (!CreateDirectoryW(folder.c_str(), nullptr))
        return;
    folder_ = folder;
    // One failed copy undoes the stage; an empty folder_ is how callers, Add and the destructor
    // recognise that.
    for (const wchar_t* name : {L"hid.dll", L"setupapi.dll", L"vmouse.exe"})
        if (!CopyTree(from + L"\\" + name, folder_ + L"\\" + name)) {
            RemoveTree(folder_);
            folder_.clear();
            return;
        }
}

Stage::~Stage() {
    if (!folder_.empty())
        RemoveTree(folder_);
}

// A moved-from string has no guaranteed content, so it is cleared; otherwise the old stage's
// destructor could delete the folder that now belongs to this one.
Stage::Stage(Stage&& o) noexcept : folder_(std::move(o.folder_)) { o.folder_.clear(); }

bool Stage::Add(const std::wstring& path) {
    return !folder_.empty() && CopyTree(path, folder_ + L"\\" + LastPart(path));
}

// ---- processes

Process& Process::operator=(Process&& o) noexcept {
    if (this != &o) {
        // The process held so far is ended and its handle closed before the new one is taken over.
        Terminate();
        h_ = o.h_;
        id_ = o.id_;
        o.h_ = nullptr;
    }
    return *this;
}

bool Process::Wait(DWORD timeoutMs, DWORD* code) const {
    // A zero timeout merely polls. On false, *code is left as it was.
    if (!h_ || WaitForSingleObject(h_, timeoutMs) != WAIT_OBJECT_0)
        return false;
    if (code)
        GetExitCodeProcess(h_, code);
    return true;
}

void Process::Terminate() {
    if (!h_)
        return;
    if (WaitForSingleObject(h_, 0) == WAIT_TIMEOUT) {
        TerminateProcess(h_, 1);
        // TerminateProcess returns before the process is gone; waiting gives Windows time to
        // release its files, which a stage may be about to delete.
        WaitForSingleObject(h_, 5000);
    }
    CloseHandle(h_);
    h_ = nullptr;
}

// This process's environment with two variables replaced.
static std::vector<wchar_t> ChildEnvironment(const std::wstring& ns) {
    // Wine reads the second variable: "n,b" makes it try a native setupapi.dll, such as the
    // replacement, before its built-in one.
    const std::wstring ours[2] = {L"NEBRIX_VMOUSE=" + ns, L"WINEDLLOVERRIDES=setupapi=n,b"};
    std::vector<std::wstring> vars;
    wchar_t* env = GetEnvironmentStringsW();
    for (const wchar_t* p = env; *p; p += wcslen(p) + 1) {
        std::wstring v = p;
        // Windows keeps entries such as "=C:=C:\work", whose names begin with "=", so the search
        // starts at index 1 and finds the key "=C:". Names ignore case, hence the upper-casing.
        std::wstring key = v.substr(0, v.find(L'=', 1));
        std::transform(key.begin(), key.end(), key.begin(), ::towupper);
        if (key != L"NEBRIX_VMOUSE" && key != L"WINEDLLOVERRIDES")
            vars.push_back(v);
    }
    FreeEnvironmentStringsW(env);
    vars.insert(vars.end(), ours, ours + 2);
    std::vector<wchar_t> block;
    // Each string is copied with its terminator, and one more zero ends the block: A=1 and B=2
    // become A=1\0B=2\0\0.
    for (const std::wstring& v : vars)
        block.insert(block.end(), v.c_str(), v.c_str() + v.size() + 1);
    block.push_back(0);
    return block;
}

Process StartProgram(const std::wstring& program, const std::wstring& ns, const std::wstring& workDir) {
    std::wstring dir = workDir.empty() ? program.substr(0, program.find_last_of(L"\\/")) : workDir;
    std::wstring cmd = L"\"" + program + L"\"";
    std::vector<wchar_t> env = ChildEnvironment(ns);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // The flag is required because the environment block holds wide characters. On failure the
    // caller gets an empty Process, which tests false.
    if (!CreateProcessW(program.c_str(), &cmd[0], nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT, env.data(),
                        dir.c_str(), &si, &pi))
        return Process();
    CloseHandle(pi.hThread);
    return Process(pi.hProcess, pi.dwProcessId);
}

}  // namespace vmouse
