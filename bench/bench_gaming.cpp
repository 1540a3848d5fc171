// Gaming.exe's speed as a user feels it:
//   start:  process start to the first complete paint (the program idle with
//           its window shown), against bench_minimal.exe of the same build;
//   switch: CZucfgDlg::ApplyLanguage and the repaint it causes, in process;
//   paint:  a full repaint of each page, in process.
// Run from the build folder (build-bench here) under Wine with a display:
//   scripts/devtest.sh bench none bench_gaming
//   WINEPREFIX=$PWD/build-bench/wineprefix wine build-bench/bench/bench_gaming.exe [runs]
// The program folder is build-bench/bin; a stand-in "Nebrix_PZW-730_Hid"
// window keeps hid.exe from being started. The per-user settings of the
// prefix are used as they are (created on the first start).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppGlobals.h"
#include "BenchMarks.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "ZucfgDlg.h"
#include "service/ServiceMessages.h"

namespace {

using bench::Median;
using bench::Now;

std::wstring ExeFolder() {
    wchar_t exe[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring p(exe, n);
    return p.substr(0, p.rfind(L'\\') + 1);
}

void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

// Seconds from CreateProcess until the program waits for input with its
// window `title` shown; the program is then closed. With `marks`, the
// program's moments of the run go to *run, "idle" last.
double StartToIdle(const std::wstring& exe, const wchar_t* title, bench::MarkPage* marks = nullptr,
                   bench::Run* run = nullptr) {
    if (marks) {
        marks->Clear();
        marks->Export();
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring dir = exe.substr(0, exe.rfind(L'\\'));
    double t0 = Now();
    if (!CreateProcessW(exe.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) return -1;
    HWND w = nullptr;
    double t = -1;
    for (int i = 0; i < 2000 && !w; ++i) {
        WaitForInputIdle(pi.hProcess, 20000);
        w = FindWindowW(nullptr, title);
        if (w && IsWindowVisible(w)) {
            // Once it answers, what it had queued (the first paint among it) is done.
            DWORD_PTR r = 0;
            SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r);
            WaitForInputIdle(pi.hProcess, 20000);
            t = Now() - t0;
            if (marks && run) {
                *run = marks->Read(t0);
                run->emplace_back("idle", t);
            }
        } else {
            w = nullptr;
            Sleep(1);
        }
    }
    if (w) PostMessageW(w, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return t;
}

void Repaint(CZucfgDlg& dlg) {
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 5;
    const std::wstring bin = ExeFolder() + L"..\\bin\\";
    // The service's window, so that neither program start launches hid.exe.
    HWND service = CreateWindowExW(0, L"STATIC", kServiceTitle, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);

    std::vector<double> gaming, minimal;
    std::vector<bench::Run> steps(runs), minimalSteps(runs);
    bench::MarkPage marks;
    for (int i = 0; i < runs; ++i) {
        minimal.push_back(StartToIdle(ExeFolder() + L"bench_minimal.exe", L"Bench minimal", &marks, &minimalSteps[i]));
        gaming.push_back(StartToIdle(bin + L"Gaming.exe", kConfigTitle, &marks, &steps[i]));
    }
    const double g = Median(gaming), m = Median(minimal);
    std::printf("start to first paint: Gaming.exe %.1f ms, minimal program %.1f ms: %.2fx (median of %d)\n",
                g * 1000, m * 1000, m > 0 ? g / m : 0.0, runs);
    bench::PrintBreakdown("Gaming.exe's start", "process start", steps);
    bench::PrintBreakdown("the minimal program's start", "process start", minimalSteps);

    // In process, on the product's own data; the window's moments go to the same page.
    marks.Export();
    CGdiplusSession gdiplus;
    wcscpy_s(g_szAppDir, MAX_PATH, bin.c_str());
    SetCurrentDirectoryW(bin.c_str());
    CZucfgDlg dlg;
    if (!dlg.Create(IDD_ZUCFG_DIALOG, nullptr)) {
        std::printf("the main dialog could not be created\n");
        return 1;
    }
    dlg.ShowWindow(SW_SHOW);
    Repaint(dlg);

    const std::wstring files[2] = {bin + L"Lan\\skin_Sp.ini", bin + L"Lan\\skin_En.ini"};
    std::vector<double> switches;
    std::vector<bench::Run> switchSteps;
    for (int i = 0; i < 2 * runs; ++i) {
        marks.Clear();
        double t0 = Now();
        g_skinIni.SetPath(files[i % 2]);
        dlg.ApplyLanguage();
        fw::Mark("language applied");
        Repaint(dlg);
        fw::Mark("repainted");
        switches.push_back(Now() - t0);
        switchSteps.push_back(marks.Read(t0));
    }
    std::printf("language switch with its repaint: %.1f ms (median of %d)\n", Median(switches) * 1000, 2 * runs);
    bench::PrintBreakdown("the language switch", "switch", switchSteps);

    const struct { int page; const char* name; } pages[] = {{CZucfgDlg::PAGE_BUTTONS, "buttons"},
                                                            {CZucfgDlg::PAGE_SENSITIVITY, "sensitivity"},
                                                            {CZucfgDlg::PAGE_LIGHT, "lighting"}};
    for (const auto& p : pages) {
        dlg.m_nPage = p.page;
        dlg.SwitchPage(p.page);
        Repaint(dlg);
        std::vector<double> paints;
        std::vector<bench::Run> paintSteps;
        for (int i = 0; i < runs; ++i) {
            marks.Clear();
            double t0 = Now();
            Repaint(dlg);
            fw::Mark("repainted");
            paints.push_back(Now() - t0);
            paintSteps.push_back(marks.Read(t0));
        }
        std::printf("full repaint, %s page: %.1f ms (median of %d)\n", p.name, Median(paints) * 1000, runs);
        bench::PrintBreakdown("the repaint", "repaint", paintSteps);
    }
    dlg.DestroyWindow();
    DestroyWindow(service);
    return 0;
}
