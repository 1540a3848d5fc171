/*
 * Gives a measured program a named shared page for its moments, reads them back as seconds after a
 * chosen start, and prints median step times over several runs. Export puts the page's name in the
 * environment, so it must come before the program starts. Each run then goes Clear, take Now(),
 * run, Read with that time. Now and Read both divide the performance counter by its frequency, so
 * the two clocks can be subtracted.
 */
#include "BenchMarks.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: {1, 2, 3, 4} gives 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

MarkPage::MarkPage() {
    static int serial = 0;
    m_name = L"Local\\nebrix-marks-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
    m_map = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(fw::MarkPage), m_name.c_str());
    // If either call fails, m_page stays null: Clear does nothing and Read returns an empty run.
    if (m_map) m_page = static_cast<fw::MarkPage*>(MapViewOfFile(m_map, FILE_MAP_WRITE, 0, 0, sizeof(fw::MarkPage)));
    Clear();
}

MarkPage::~MarkPage() {
    if (m_page) UnmapViewOfFile(m_page);
    if (m_map) CloseHandle(m_map);
}

void MarkPage::Export() const { SetEnvironmentVariableW(L"NEBRIX_MARKS", m_name.c_str()); }

void MarkPage::Clear() {
    if (m_page) InterlockedExchange(&m_page->count, 0);
}

Run MarkPage::Read(double start) const {
    Run run;
    if (!m_page) return run;
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    const LONG count = m_page->count;
    // The clamp keeps the loop inside marks when count is above the page's capacity.
    const LONG n = std::min<LONG>(count, fw::kMaxMarks);
    for (LONG i = 0; i < n; ++i) {
        const auto& e = m_page->marks[i];
        // strnlen bounds a name that fills its field without a terminator.
        run.emplace_back(std::string(e.name, strnlen(e.name, fw::kMarkNameChars)),
                         static_cast<double>(e.counter) / static_cast<double>(f.QuadPart) - start);
    }
    return run;
}

namespace {

// Moments named "~..." come from other threads: beside the steps, not one of them.
bool Beside(const Moment& m) { return !m.first.empty() && m.first[0] == '~'; }

// The time of the nth step called `name` of a run: from the moment before to this one.
bool StepOf(const Run& run, const std::string& name, size_t nth, double* step) {
    double before = 0;
    size_t seen = 0;
    for (const Moment& m : run) {
        if (Beside(m)) continue;
        // seen advances only on a name match. With "painted" at 10 and 30 ms, nth 1 gives 20 ms.
        if (m.first == name && seen++ == nth) {
            *step = m.second - before;
            return true;
        }
        before = m.second;
    }
    return false;
}

}  // namespace

void PrintBreakdown(const char* title, const char* first, const std::vector<Run>& runs) {
    if (runs.empty() || runs.front().empty()) {
        std::printf("%s: no moments were marked\n", title);
        return;
    }
    std::printf("%s, median of %zu runs, each step from the one before (ms):\n", title, runs.size());
    Run order;
    std::vector<std::string> beside;
    for (const Moment& m : runs.front()) {
        if (!Beside(m)) order.push_back(m);
        else if (std::find(beside.begin(), beside.end(), m.first) == beside.end()) beside.push_back(m.first);
    }
    double sum = 0;
    const char* before = first;
    for (size_t i = 0; i < order.size(); ++i) {
        const std::string& name = order[i].first;
        size_t nth = 0;
        // Counts earlier steps of the same name: in a, b, a the last one gets nth 1.
        for (size_t j = 0; j < i; ++j) nth += order[j].first == name;
        std::vector<double> steps;
        for (const Run& r : runs) {
            double s = 0;
            if (StepOf(r, name, nth, &s)) steps.push_back(s);
        }
        const double m = Median(steps) * 1000;
        // This can differ from the median total: two-step runs (1,9), (2,2), (9,1) sum to 4, while
        // their totals' median is 10.
        sum += m;
        std::printf("  %-24s -> %-24s %8.1f\n", before, name.c_str(), m);
        before = order[i].first.c_str();
    }
    std::printf("  %-52s %8.1f\n", "sum of the medians", sum);
    for (const std::string& name : beside) {
        std::vector<double> at;
        for (const Run& r : runs)
            for (const Moment& m : r)
                if (m.first == name) at.push_back(m.second);
        // Skips the leading '~'.
        std::printf("  beside them: %-37s at %8.1f after %s\n", name.c_str() + 1, Median(at) * 1000, first);
    }
}

}  // namespace bench
