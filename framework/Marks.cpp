/*
 * Writes timestamped names into a shared page that another process set up; Page finds the page on
 * first use and Mark fills the next entry.
 */
#include "Marks.h"

#include <cstring>

namespace {

// Looked up once; null when no benchmark asked.
fw::MarkPage* Page() {
    static fw::MarkPage* page = [] () -> fw::MarkPage* {
        wchar_t name[128];
        const DWORD n = GetEnvironmentVariableW(L"NEBRIX_MARKS", name, 128);
        // 0 means unset or empty; 128 or more means the name did not fit.
        if (n == 0 || n >= 128) return nullptr;
        HANDLE map = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
        if (!map) return nullptr;
        void* view = MapViewOfFile(map, FILE_MAP_WRITE, 0, 0, sizeof(fw::MarkPage));
        CloseHandle(map);  // the view keeps the section
        return static_cast<fw::MarkPage*>(view);
    }();
    return page;
}

}  // namespace

namespace fw {

void Mark(const char* name) {
    MarkPage* page = Page();
    if (!page) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // The atomic increment gives each caller its own slot: the first gets 0, the 65th gets 64 and
    // is dropped.
    const LONG slot = InterlockedIncrement(&page->count) - 1;
    if (slot < 0 || slot >= kMaxMarks) return;
    MarkPage::Entry& e = page->marks[slot];
    strncpy(e.name, name, kMarkNameChars - 1);
    e.name[kMarkNameChars - 1] = 0;
    e.counter = now.QuadPart;
}

}  // namespace fw
