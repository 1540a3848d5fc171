// Apply as the configuration program makes it: WM_APPLY_SETTINGS sent to the
// running hid.exe beside the virtual mouse, the round trip until the send
// returns, set against the pause the mouse needs between its two reports;
// and where the service's share goes (its marks: the settings file, the
// Windows mouse settings, opening the device, the reports).
// Run it through apply.sh, which gives it a display and the prefix:
//   scripts/devtest.sh bench none bench_apply
//   bench/apply.sh build-bench [sends, default 9]    (bench_apply.exe --sends N)
// hid.exe runs in this prefix's user folder (its GamingMouse is used as it
// is, or made on the first start); nothing else may run hid.exe meanwhile.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "BenchMarks.h"
#include "service/Apply.h"
#include "service/ServiceMessages.h"
#include "tools/vmouse/VMouseControl.h"

namespace {

constexpr DWORD kSettleMs = 2000;  // the start's read-back and the system's follow-ups
constexpr UINT kAnswerMs = 15000;  // as long as Apply waits

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.rfind(L'\\'));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int sends = 9;
    for (int i = 1; i + 1 < argc; ++i)
        if (!wcscmp(argv[i], L"--sends")) sends = std::max(1, _wtoi(argv[i + 1]));
    const std::wstring build = ExeFolder() + L"\\..";
    if (FindWindowW(nullptr, kServiceTitle)) {
        std::fprintf(stderr, "another hid.exe runs in this prefix\n");
        return 1;
    }
    std::unique_ptr<vmouse::Controller> mouse = vmouse::Controller::Start(vmouse::Config::Mouse(), build + L"\\vmouse");
    if (!mouse) return 1;
    vmouse::Stage stage(build + L"\\vmouse");
    if (stage.Folder().empty() || !stage.Add(build + L"\\bin\\hid.exe") || !stage.Add(build + L"\\bin\\Lan")) {
        std::fprintf(stderr, "the stage could not be made\n");
        return 1;
    }
    bench::MarkPage marks;
    marks.Export();  // hid.exe inherits it
    vmouse::Process hid = vmouse::StartProgram(stage.Folder() + L"\\hid.exe", mouse->Namespace());
    HWND service = nullptr;
    if (hid && WaitForInputIdle(hid.Handle(), 20000) == 0) service = FindWindowW(nullptr, kServiceTitle);
    if (!service) {
        std::fprintf(stderr, "hid.exe did not start\n");
        return 1;
    }
    Sleep(kSettleMs);
    if (mouse->OpenHandles() < 1) {
        std::fprintf(stderr, "hid.exe holds no handle on the virtual mouse (is setupapi overridden?)\n");
        return 1;
    }

    std::vector<double> trips;
    std::vector<bench::Run> steps;
    for (int i = 0; i < sends; ++i) {
        marks.Clear();
        const double t0 = bench::Now();
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(service, WM_APPLY_SETTINGS, 0, 0, SMTO_NORMAL, kAnswerMs, &result)) {
            std::fprintf(stderr, "hid.exe did not answer\n");
            return 1;
        }
        const double t = bench::Now() - t0;
        trips.push_back(t);
        bench::Run run = marks.Read(t0);
        run.emplace_back("answered", t);
        steps.push_back(run);
    }
    const double trip = bench::Median(trips) * 1000;
    std::printf("apply round trip: %.1f ms (median of %d; %.1f to %.1f), the pause %u ms: pause + %.1f ms\n", trip,
                sends, *std::min_element(trips.begin(), trips.end()) * 1000,
                *std::max_element(trips.begin(), trips.end()) * 1000, kSendSpacingMs, trip - kSendSpacingMs);
    bench::PrintBreakdown("the apply", "sent", steps);

    PostMessageW(service, WM_CLOSE, 0, 0);
    if (!hid.Wait(10000)) std::fprintf(stderr, "hid.exe did not end when its window closed\n");
    return 0;
}
