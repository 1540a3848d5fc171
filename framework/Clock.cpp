/*
 * Serves tick counts from a replaceable source, held in one atomic pointer that all threads share.
 */
#include "Clock.h"

#include <atomic>

namespace {
std::atomic<fw::TickSource> g_source{nullptr};
}

namespace fw {
DWORD GetTickCount() {
    // Loaded once, so a switch to null on another thread cannot fall between the test and the
    // call.
    TickSource s = g_source.load(std::memory_order_relaxed);
    return s ? s() : ::GetTickCount();
}
TickSource SetTickSource(TickSource source) { return g_source.exchange(source); }
}  // namespace fw
