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
// One hung peer costs one wait per outermost hold: once that wait has run
// out, the holds nested inside it only try the lock and go on without it.
class SharedFilesLock {
public:
    SharedFilesLock();
    ~SharedFilesLock() { Release(); }
    SharedFilesLock(SharedFilesLock&& o) noexcept : m_held(o.m_held), m_nested(o.m_nested) {
        o.m_held = false;
        o.m_nested = false;
    }
    SharedFilesLock& operator=(SharedFilesLock&&) = delete;
    SharedFilesLock(const SharedFilesLock&) = delete;
    SharedFilesLock& operator=(const SharedFilesLock&) = delete;

    // False after the time-out (or without the lock's object).
    bool Held() const { return m_held; }
    // Early, before anything that waits for the user; ends this hold's part
    // in the thread's nesting too.
    void Release();

    // The waits in this process that ran the whole time-out: each is a peer
    // that had hung.
    static unsigned long WaitsRunOut();

private:
    enum class Wait { Taken, RanOut, NoLock };
    // The platform's lock: taken within `ms`, or not.
    static Wait Take(unsigned ms);
    static void Give();

    bool m_held = false;
    bool m_nested = false;  // counted in this thread's nesting
};

}  // namespace fileio
