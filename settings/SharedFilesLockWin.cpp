// Windows build: a named mutex of the session, opened once per process.
#include "settings/SharedFilesLock.h"

#include <windows.h>

namespace fileio {
namespace {

class MutexHandle {
public:
    explicit MutexHandle(HANDLE h) : m_h(h) {}
    ~MutexHandle() {
        if (m_h)
            CloseHandle(m_h);
    }
    MutexHandle(MutexHandle&& o) noexcept : m_h(o.m_h) { o.m_h = nullptr; }
    MutexHandle& operator=(MutexHandle&&) = delete;
    MutexHandle(const MutexHandle&) = delete;
    MutexHandle& operator=(const MutexHandle&) = delete;
    HANDLE Get() const { return m_h; }

private:
    HANDLE m_h;
};

// Kept open for the process's life: each hold then costs one wait and one release.
HANDLE SharedMutex() {
    static const MutexHandle s_mutex(CreateMutexW(nullptr, FALSE, kSharedFilesLockName));
    return s_mutex.Get();
}

}  // namespace

SharedFilesLock::Wait SharedFilesLock::Take(unsigned ms) {
    HANDLE m = SharedMutex();
    if (!m)
        return Wait::NoLock;
    switch (WaitForSingleObject(m, ms)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        return Wait::Taken;
    case WAIT_TIMEOUT:
        return Wait::RanOut;
    default:
        return Wait::NoLock;
    }
}

void SharedFilesLock::Give() { ReleaseMutex(SharedMutex()); }

}  // namespace fileio
