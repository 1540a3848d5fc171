// vmouse.exe: plays the mouse for the replacement hid.dll and setupapi.dll.
//
//   vmouse.exe [--ns NAME] [--log FILE] [--echo] [--parent PID]
//              [--if VID:PID:INPUT:FEATURE[:DEVICE]]... [--run PROGRAM]
//
// Without --if it is the mouse as sold. Programs find it through the
// environment variable NEBRIX_VMOUSE=NAME (default "run"); --run starts
// one with that set once the mouse serves. --echo also prints the log, and
// lines typed at the console drive the mouse: "dpi N", "unplug", "plug".
#include "Device.h"
#include "Protocol.h"
#include "Server.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

using namespace vmouse;

namespace {

struct Options {
    std::wstring ns = L"run";
    std::wstring log = L"vmouse.log";
    bool echo = false;
    DWORD parent = 0;
    std::wstring run;
    Config config;
};

bool ParseInterface(const wchar_t* text, InterfaceSpec* s) {
    unsigned vid = 0, pid = 0, in = 0, feature = 0, device = 0;
    int n = swscanf(text, L"%x:%x:%u:%u:%u", &vid, &pid, &in, &feature, &device);
    if (n < 4 || vid > 0xFFFF || pid > 0xFFFF || in > 0xFFFF || feature > 0xFFFF || device > 0xFF)
        return false;
    *s = InterfaceSpec{(uint16_t)vid, (uint16_t)pid, (uint16_t)in, (uint16_t)feature, (uint8_t)device};
    return true;
}

bool ParseArgs(int argc, wchar_t** argv, Options* o) {
    for (int i = 1; i < argc; i++) {
        std::wstring a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == L"--echo") {
            o->echo = true;
        } else if (a == L"--ns" && hasValue) {
            o->ns = argv[++i];
        } else if (a == L"--log" && hasValue) {
            o->log = argv[++i];
        } else if (a == L"--parent" && hasValue) {
            o->parent = wcstoul(argv[++i], nullptr, 10);
        } else if (a == L"--run" && hasValue) {
            o->run = argv[++i];
        } else if (a == L"--if" && hasValue) {
            InterfaceSpec s;
            if (!ParseInterface(argv[++i], &s))
                return false;
            o->config.interfaces.push_back(s);
        } else {
            return false;
        }
    }
    if (o->config.interfaces.empty())
        o->config = Config::Mouse();
    return o->config.interfaces.size() < kAllInterfaces;
}

void Describe(const Options& o, ReportLog* log) {
    std::string ns(o.ns.begin(), o.ns.end());
    log->Note("virtual mouse, NEBRIX_VMOUSE=" + ns);
    for (size_t k = 0; k < o.config.interfaces.size(); k++) {
        const InterfaceSpec& s = o.config.interfaces[k];
        char line[128];
        snprintf(line, sizeof line, "if%u: vendor %04X product %04X, input %u bytes, feature %u bytes, device %u",
                 (unsigned)k, s.vendor, s.product, s.inputLength, s.featureLength, s.device);
        log->Note(line);
    }
}

// As the system does after a device came or went: every top-level window
// hears of it.
void AnnounceDeviceChange() {
    PostMessageW(HWND_BROADCAST, 0x0219 /* WM_DEVICECHANGE */, 0x0007 /* DBT_DEVNODES_CHANGED */, 0);
}

// Lines typed by a person at the console become control requests.
DWORD WINAPI ConsoleCommands(void* param) {
    const std::wstring ns = *static_cast<std::wstring*>(param);
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        int stage = 0;
        if (sscanf(line, "dpi %d", &stage) == 1) {
            const uint8_t report[4] = {2, 0, (uint8_t)stage, 0};
            Transact(ns, Req::SendInput, 0, 0, 0, report, sizeof report);
        } else if (strncmp(line, "unplug", 6) == 0) {
            Transact(ns, Req::Unplug);
            AnnounceDeviceChange();
        } else if (strncmp(line, "plug", 4) == 0) {
            Transact(ns, Req::Plug);
            AnnounceDeviceChange();
        } else {
            fputs("commands: dpi N | unplug | plug\n", stdout);
        }
    }
    return 0;
}

// The program under test sees the mouse through the DLLs beside it.
bool StartProgram(const Options& o, ReportLog* log) {
    SetEnvironmentVariableW(L"NEBRIX_VMOUSE", o.ns.c_str());
    SetEnvironmentVariableW(L"WINEDLLOVERRIDES", L"setupapi=n,b");
    std::wstring cmd = L"\"" + o.run + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        fwprintf(stderr, L"vmouse: cannot start %ls (error %lu)\n", o.run.c_str(), GetLastError());
        return false;
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    log->Note("started " + std::string(o.run.begin(), o.run.end()));
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Options o;
    if (!ParseArgs(argc, argv, &o)) {
        fputs("usage: vmouse.exe [--ns NAME] [--log FILE] [--echo] [--parent PID] "
              "[--if VID:PID:INPUT:FEATURE[:DEVICE]]... [--run PROGRAM]\n",
              stderr);
        return 2;
    }
    ReportLog log(o.log, o.echo);
    if (!log.Ok()) {
        fwprintf(stderr, L"vmouse: cannot write the log %ls\n", o.log.c_str());
        return 1;
    }
    Describe(o, &log);
    UniqueHandle parent;
    if (o.parent)
        parent.Reset(OpenProcess(SYNCHRONIZE, FALSE, o.parent));
    Device device(o.config.interfaces, &log);
    Server server(o.ns, &device, &log);
    if (!server.Listen()) {
        fwprintf(stderr, L"vmouse: cannot serve the namespace %ls (error %lu)\n", o.ns.c_str(), GetLastError());
        return 1;
    }
    log.Note("serving");
    UniqueHandle ready(OpenEventW(EVENT_MODIFY_STATE, FALSE, ReadyEvent(o.ns).c_str()));
    if (ready)
        SetEvent(ready.Get());
    if (!o.run.empty() && !StartProgram(o, &log))
        return 1;
    if (o.echo)
        CloseHandle(CreateThread(nullptr, 0, ConsoleCommands, &o.ns, 0, nullptr));
    server.Run(parent.Get());
    log.Note("stopped");
    fflush(stdout);
    ExitProcess(0);
}
