// The input handle shared by the UI thread, which replaces it at every
// re-open, and the reader thread, which reads from it.
//
// Rules: a read is started only under the lock on the current handle; a
// replaced or stopped handle has its pending read cancelled, and is closed
// only after the reader has taken that read's result. So no read is ever
// started on, waited on or completed from a closed handle.
//
// With nothing to read the reader sleeps until something changes that: a
// new handle or the stop. A read that fails on a handle that stays current
// (a mouse answering errors, or gone without a re-open) is retried after a
// back-off that doubles up to a bound, cut short by a new handle.
#pragma once

#include "service/WinHandle.h"

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct InputStats {
    long started = 0;         // reads issued
    long idle = 0;            // waits with nothing to read: no handle, or after a failed read
    long delivered = 0;       // reads that returned bytes
    long failed = 0;          // reads that ended with an error, cancels included
    long cancelled = 0;       // of those, cancelled by a replace or a stop
    long onClosedHandle = 0;  // reads issued, waited on or completed after their handle closed: must stay 0
    long leaked = 0;          // handles kept open because their read would not end
};

class CInputChannel {
public:
    // How long Replace and the destructor wait for a cancelled read to end
    // before they give up on closing its handle.
    static constexpr DWORD kCancelWaitMs = 5000;
    // The reader's pause after a report, and its back-off after failed reads.
    static constexpr DWORD kDataPauseMs = 10;
    static constexpr DWORD kFirstBackoffMs = 10;
    static constexpr DWORD kMaxBackoffMs = 1000;

    enum class ReadResult { Data, Nothing, NoHandle, Stopped };

    explicit CInputChannel(DWORD firstBackoffMs = kFirstBackoffMs, DWORD maxBackoffMs = kMaxBackoffMs);
    ~CInputChannel();
    CInputChannel(const CInputChannel&) = delete;
    CInputChannel& operator=(const CInputChannel&) = delete;

    // UI thread. Ends a read pending on the old handle, then closes it, and
    // wakes a reader that waits for a handle.
    void Replace(UniqueFile handle);
    bool HasHandle() const;
    // The reader ends at its next step; a pending read is cancelled.
    void Stop();
    // Allows a new reader after Stop.
    void Restart();

    // Reader thread. One overlapped read of `length` bytes into `buffer`.
    ReadResult Read(uint8_t* buffer, DWORD length, DWORD* got);
    // Reader thread, after each Read with its result: waits until the next
    // read is worth starting. False when stopped.
    bool Wait(ReadResult last);

    InputStats Stats() const;

private:
    struct Slot {
        explicit Slot(UniqueFile f) : file(std::move(f)) {}
        UniqueFile file;
        std::atomic<bool> closed{false};
    };
    using SlotPtr = std::shared_ptr<Slot>;

    void Retire(std::unique_lock<std::mutex>& lock, SlotPtr old);
    void CheckOpen(const Slot& slot);
    void EndRead(bool ok, DWORD error);

    mutable std::mutex m_lock;
    std::condition_variable m_readEnded;
    SlotPtr m_current;
    SlotPtr m_reading;                 // the slot of the read in flight, if any
    OVERLAPPED* m_readOverlapped = nullptr;
    std::vector<SlotPtr> m_leaked;     // closed only by the destructor
    UniqueEvent m_stop;
    UniqueEvent m_changed;             // the current handle changed since the last Read looked
    const DWORD m_firstBackoffMs, m_maxBackoffMs;
    DWORD m_backoffMs = 0;             // reader thread only; 0: no failure since data or a new handle
    InputStats m_stats;
};
