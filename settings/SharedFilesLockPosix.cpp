// Native build: the programs do not run here, so the lock only has to hold
// between the threads of one process, with the same waits and nesting.
#include "settings/SharedFilesLock.h"

#include <chrono>
#include <mutex>

namespace fileio {
namespace {

std::recursive_timed_mutex& SharedMutex() {
    static std::recursive_timed_mutex s_mutex;
    return s_mutex;
}

}  // namespace

SharedFilesLock::Wait SharedFilesLock::Take(unsigned ms) {
    return SharedMutex().try_lock_for(std::chrono::milliseconds(ms)) ? Wait::Taken : Wait::RanOut;
}

void SharedFilesLock::Give() { SharedMutex().unlock(); }

}  // namespace fileio
