// The nesting of the files lock on one thread, the same in both builds.
#include "settings/SharedFilesLock.h"

#include <atomic>

namespace fileio {
namespace {

// This thread's live holds, and whether the outermost one's wait ran out.
struct Nesting {
    unsigned depth = 0;
    bool ranOut = false;
};
thread_local Nesting t_nesting;

std::atomic<unsigned long> g_waitsRunOut{0};

}  // namespace

SharedFilesLock::SharedFilesLock() {
    Nesting& n = t_nesting;
    // The peer that outlasted this nest's wait has hung: do not wait for it again.
    const unsigned ms = n.ranOut ? 0 : kSharedFilesLockWaitMs;
    ++n.depth;
    m_nested = true;
    const Wait w = Take(ms);
    m_held = w == Wait::Taken;
    if (w == Wait::RanOut && ms) {
        n.ranOut = true;
        ++g_waitsRunOut;
    }
}

void SharedFilesLock::Release() {
    if (m_held)
        Give();
    m_held = false;
    if (m_nested) {
        m_nested = false;
        Nesting& n = t_nesting;
        if (--n.depth == 0)
            n.ranOut = false;
    }
}

unsigned long SharedFilesLock::WaitsRunOut() { return g_waitsRunOut; }

}  // namespace fileio
