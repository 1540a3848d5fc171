// hid.exe at rest: its processor time and the Wine server's, in % of one
// core, over a window in each of three states: no mouse; the mouse unplugged
// after start; the mouse attached and idle. Run it through idle.sh, which
// gives it a display, the prefix's server and that server's Linux pid:
//
//   scripts/devtest.sh bench none bench_idle
//   bench/idle.sh build-bench          # 30 s per state; a number sets another
//
// Times come from /proc (through Z:), in nanoseconds of run time, summed over
// the threads. The server serves every process of the prefix, so each state
// is set against a window without hid.exe (the prefix alone, or with the
// virtual mouse serving): the difference is what the server spends on
// hid.exe. "Unplugged after start" is the service that has not re-opened
// since (the removal notice came within a second of the last read-back): its
// input handle stays and every read on it fails at once.
//
// hid.exe runs in this prefix's user folder; nothing else may run hid.exe in
// the prefix meanwhile (it is single-instance).
#include "tools/vmouse/VMouseControl.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kServiceTitle[] = L"Nebrix_PZW-730_Hid";
constexpr DWORD kSettleMs = 2000;   // start-up work and the system's own follow-ups

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.rfind(L'\\'));
}

std::string ReadAll(const std::wstring& path) {
    std::string text;
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return text;
    char buf[4096];
    DWORD n = 0;
    // Files under /proc tell no size: read to the end.
    while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n > 0)
        text.append(buf, n);
    CloseHandle(f);
    return text;
}

std::wstring ProcPath(unsigned pid) { return L"Z:\\proc\\" + std::to_wstring(pid); }

bool IsNumber(const wchar_t* s) {
    if (!*s)
        return false;
    for (; *s; ++s)
        if (*s < L'0' || *s > L'9')
            return false;
    return true;
}

template <typename F>
void ForEachNumberedDir(const std::wstring& dir, F f) {
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (IsNumber(fd.cFileName))
            f(unsigned(std::wcstoul(fd.cFileName, nullptr, 10)));
    } while (FindNextFileW(find, &fd));
    FindClose(find);
}

// Run time and times scheduled in, summed over a Linux process's threads.
struct RunTime {
    unsigned long long ns = 0;
    unsigned long long slices = 0;
    bool ok = false;
};

RunTime ReadRunTime(unsigned pid) {
    RunTime t;
    ForEachNumberedDir(ProcPath(pid) + L"\\task", [&](unsigned tid) {
        std::string s = ReadAll(ProcPath(pid) + L"\\task\\" + std::to_wstring(tid) + L"\\schedstat");
        unsigned long long run = 0, wait = 0, slices = 0;
        if (std::sscanf(s.c_str(), "%llu %llu %llu", &run, &wait, &slices) == 3) {
            t.ns += run;
            t.slices += slices;
            t.ok = true;
        }
    });
    return t;
}

// The Linux process whose command line names this (unique) stage folder.
unsigned FindLinuxPid(const std::wstring& stageFolder) {
    std::wstring leaf = stageFolder.substr(stageFolder.rfind(L'\\') + 1);
    std::string needle(leaf.begin(), leaf.end());
    unsigned found = 0;
    ForEachNumberedDir(L"Z:\\proc", [&](unsigned pid) {
        if (!found && ReadAll(ProcPath(pid) + L"\\cmdline").find(needle) != std::string::npos)
            found = pid;
    });
    return found;
}

double Seconds() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) / double(f.QuadPart);
}

struct Window {
    double seconds = 0;
    RunTime hid, server;
};

// hid.exe (0: none) and the server over `ms`; false when hid.exe ended meanwhile.
bool Measure(unsigned hidPid, HANDLE hidProcess, unsigned serverPid, DWORD ms, Window& w) {
    RunTime h0 = hidPid ? ReadRunTime(hidPid) : RunTime{}, s0 = ReadRunTime(serverPid);
    double t0 = Seconds();
    bool alive = true;
    if (hidProcess)
        alive = WaitForSingleObject(hidProcess, ms) == WAIT_TIMEOUT;
    else
        Sleep(ms);
    double t1 = Seconds();
    RunTime h1 = hidPid ? ReadRunTime(hidPid) : RunTime{}, s1 = ReadRunTime(serverPid);
    w.seconds = t1 - t0;
    w.hid = {h1.ns - h0.ns, h1.slices - h0.slices, h0.ok && h1.ok};
    w.server = {s1.ns - s0.ns, s1.slices - s0.slices, s0.ok && s1.ok};
    return alive;
}

double Percent(unsigned long long ns, double seconds) { return double(ns) / 1e9 / seconds * 100.0; }

// hid.exe staged beside the virtual mouse, running and settled.
class Service {
public:
    Service(const std::wstring& build, const std::wstring& ns) : m_stage(build + L"\\vmouse") {
        if (m_stage.Folder().empty() || !m_stage.Add(build + L"\\bin\\hid.exe") || !m_stage.Add(build + L"\\bin\\Lan"))
            return;
        if (FindWindowW(nullptr, kServiceTitle)) {
            std::fprintf(stderr, "another hid.exe runs in this prefix\n");
            return;
        }
        m_process = vmouse::StartProgram(m_stage.Folder() + L"\\hid.exe", ns);
        if (!m_process || WaitForInputIdle(m_process.Handle(), 20000) != 0)
            return;
        HWND w = FindWindowW(nullptr, kServiceTitle);
        DWORD_PTR r = 0;
        if (!w || !SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r))
            return;
        m_linuxPid = FindLinuxPid(m_stage.Folder());
        Sleep(kSettleMs);
    }
    ~Service() {
        if (HWND w = FindWindowW(nullptr, kServiceTitle))
            PostMessageW(w, WM_CLOSE, 0, 0);
        if (m_process && !m_process.Wait(10000))
            std::fprintf(stderr, "hid.exe did not end when its window closed\n");
    }
    bool Running() const { return m_linuxPid != 0 && WaitForSingleObject(m_process.Handle(), 0) == WAIT_TIMEOUT; }
    unsigned LinuxPid() const { return m_linuxPid; }
    HANDLE Process() const { return m_process.Handle(); }

private:
    vmouse::Stage m_stage;
    vmouse::Process m_process;
    unsigned m_linuxPid = 0;
};

// A state with hid.exe, and the windows without it just before and after.
struct Row {
    const char* state;
    Window with, before, after;
};

double Rate(unsigned long long n, double seconds) { return double(n) / seconds; }

void PrintRows(const std::vector<Row>& rows, DWORD ms) {
    std::printf("hid.exe at rest, %.0f s per state, %% of one core. \"server\" is the Wine server's time less its\n"
                "mean over the windows without hid.exe just before and after (+- half their gap); wakes are\n"
                "the times scheduled in, per second.\n\n",
                ms / 1000.0);
    std::printf("%-22s %8s %16s %8s | %8s %20s %8s %16s\n", "state", "hid.exe", "server", "total", "server",
                "server without", "hid.exe", "server wakes/s");
    std::printf("%-22s %8s %16s %8s | %8s %20s %8s %16s\n", "", "", "for hid.exe", "", "raw", "hid.exe before/after",
                "wakes/s", "raw/without");
    for (const Row& r : rows) {
        double hid = Percent(r.with.hid.ns, r.with.seconds);
        double raw = Percent(r.with.server.ns, r.with.seconds);
        double b0 = Percent(r.before.server.ns, r.before.seconds), b1 = Percent(r.after.server.ns, r.after.seconds);
        double share = raw - (b0 + b1) / 2;
        char server[32], without[32];
        std::snprintf(server, sizeof server, "%.3f+-%.3f%%", share, (b0 > b1 ? b0 - b1 : b1 - b0) / 2);
        std::snprintf(without, sizeof without, "%.3f/%.3f%%", b0, b1);
        double wakes = (Rate(r.before.server.slices, r.before.seconds) + Rate(r.after.server.slices, r.after.seconds)) / 2;
        std::printf("%-22s %7.3f%% %16s %7.3f%% | %7.3f%% %20s %8.1f %8.1f/%-7.1f\n", r.state, hid, server,
                    hid + share, raw, without, Rate(r.with.hid.slices, r.with.seconds),
                    Rate(r.with.server.slices, r.with.seconds), wakes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned serverPid = 0;
    DWORD ms = 30000;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--wineserver") && i + 1 < argc)
            serverPid = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            ms = DWORD(std::strtoul(argv[++i], nullptr, 10) * 1000);
    }
    if (!serverPid || !ms || !ReadRunTime(serverPid).ok) {
        std::fprintf(stderr, "usage: bench_idle.exe --wineserver LINUX_PID [--seconds N] (run it through idle.sh)\n");
        return 2;
    }
    const std::wstring build = ExeFolder() + L"\\..";
    auto without = [&](const char* what, Window& w) {
        std::printf("measuring: %s\n", what);
        Sleep(kSettleMs);
        Measure(0, nullptr, serverPid, ms, w);
    };
    auto with = [&](const Service& s, const char* what, Window& w) {
        std::printf("measuring: %s\n", what);
        if (!s.Running() || !Measure(s.LinuxPid(), s.Process(), serverPid, ms, w)) {
            std::fprintf(stderr, "hid.exe did not start or ended early\n");
            std::exit(1);
        }
    };

    Row none{"no mouse", {}, {}, {}};
    without("the prefix alone", none.before);
    {
        Service s(build, L"nebrix-bench-nobody");   // a namespace no virtual mouse serves
        with(s, "no mouse", none.with);
    }
    without("the prefix alone", none.after);

    std::unique_ptr<vmouse::Controller> mouse = vmouse::Controller::Start(vmouse::Config::Mouse(), build + L"\\vmouse");
    if (!mouse)
        return 1;
    Row attached{"attached and idle", {}, {}, {}}, unplugged{"unplugged after start", {}, {}, {}};
    without("the virtual mouse alone", attached.before);
    {
        Service s(build, mouse->Namespace());
        if (s.Running() && mouse->OpenHandles() < 1) {
            std::fprintf(stderr, "hid.exe holds no handle on the virtual mouse (is setupapi overridden?)\n");
            return 1;
        }
        with(s, "attached and idle", attached.with);
        mouse->Unplug();
        Sleep(kSettleMs);
        with(s, "unplugged after start", unplugged.with);
    }
    without("the virtual mouse alone", attached.after);
    unplugged.before = attached.before;
    unplugged.after = attached.after;

    std::printf("\n");
    PrintRows({none, unplugged, attached}, ms);
    return 0;
}
