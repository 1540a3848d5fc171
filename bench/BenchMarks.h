// The benchmarks' side of fw::Mark: a shared page a program under measure
// writes its moments into, and the breakdown printed from several runs.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "Marks.h"

namespace bench {

double Now();  // seconds on the performance counter, the marks' clock
double Median(std::vector<double> v);

// One moment of a run: its name and its time in seconds after the run's start.
using Moment = std::pair<std::string, double>;
using Run = std::vector<Moment>;

class MarkPage {
public:
    MarkPage();  // a page of its own, named after this process and a serial
    ~MarkPage();
    MarkPage(const MarkPage&) = delete;
    MarkPage& operator=(const MarkPage&) = delete;

    // NEBRIX_MARKS of this process (and the programs it starts from now on) names this page.
    void Export() const;
    void Clear();
    // The moments marked since Clear, as times after `start` (Now()'s clock).
    Run Read(double start) const;

private:
    std::wstring m_name;
    HANDLE m_map = nullptr;
    fw::MarkPage* m_page = nullptr;
};

// Prints, per step, the median time from the moment before it (the run's
// start for the first) over the runs, in the first run's order of names, and
// the steps' sum. `first` names the start.
void PrintBreakdown(const char* title, const char* first, const std::vector<Run>& runs);

}  // namespace bench
