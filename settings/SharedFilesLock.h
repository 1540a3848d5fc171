// The one lock both programs hold for every read-change-replace of the
// shared files, so that a replace by the other program never lands between
// our read and our replace (which would put the older file back). Held for
// a short, UI-free stretch only: reading, editing in memory, replacing.
#pragma once

namespace fileio {

// The name both programs open; a test can take it as the other program would.
constexpr wchar_t kSharedFilesLockName[] = L"Nebrix_PZW-730_Files";
// A peer that holds the lock longer has hung: we then write without it, as
// the programs did before there was a lock.
constexpr unsigned kSharedFilesLockWaitMs = 5000;

// Waits for the lock at construction and lets it go at destruction. Taken
// again on the same thread it nests. A peer that ended while holding it
// (the files are whole: every replace is one rename) does not block.
class SharedFilesLock {
public:
    SharedFilesLock();
    ~SharedFilesLock() { Release(); }
    SharedFilesLock(SharedFilesLock&& o) noexcept : m_held(o.m_held) { o.m_held = false; }
    SharedFilesLock& operator=(SharedFilesLock&&) = delete;
    SharedFilesLock(const SharedFilesLock&) = delete;
    SharedFilesLock& operator=(const SharedFilesLock&) = delete;

    // False after the time-out (or without the lock's object).
    bool Held() const { return m_held; }
    // Early, before anything that waits for the user.
    void Release();

private:
    bool m_held = false;
};

}  // namespace fileio
