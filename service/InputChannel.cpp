/*
 * Lets one thread block in overlapped reads while other threads swap or remove the handle beneath
 * it. Read starts a read on the current slot and waits for its end; Wait takes Read's result and
 * sleeps until another try makes sense. Replace and Stop find a read in progress through m_reading
 * and m_readOverlapped, which m_lock guards, and cancel it. Both events are manual-reset: m_stop
 * stays set until Restart, m_changed until the next Read looks at the slot.
 */
#include "service/InputChannel.h"

#include <algorithm>

CInputChannel::CInputChannel(DWORD firstBackoffMs, DWORD maxBackoffMs)
    : m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_changed(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_firstBackoffMs(std::max<DWORD>(firstBackoffMs, 1)),
      m_maxBackoffMs(std::max(maxBackoffMs, m_firstBackoffMs)) {}

CInputChannel::~CInputChannel() {
    Stop();
    Replace(UniqueFile());
}

void CInputChannel::Replace(UniqueFile handle) {
    std::unique_lock<std::mutex> lock(m_lock);
    SlotPtr old = std::move(m_current);
    if (handle)
        m_current = std::make_shared<Slot>(std::move(handle));
    if (old || m_current)
        SetEvent(m_changed.get());
    if (old)
        Retire(lock, std::move(old));
}

// Called with the lock held. The wait gives it up meanwhile, which EndRead needs to clear
// m_reading. If the reader does not finish in time, the slot is kept in m_leaked with its handle
// open, because the read may still be using it.
void CInputChannel::Retire(std::unique_lock<std::mutex>& lock, SlotPtr old) {
    if (m_reading == old) {
        CancelIoEx(old->file.get(), m_readOverlapped);
        // The reader takes the cancelled read's result before we may close.
        if (!m_readEnded.wait_for(lock, std::chrono::milliseconds(kCancelWaitMs),
                                  [&] { return m_reading != old; })) {
            ++m_stats.leaked;
            m_leaked.push_back(std::move(old));
            return;
        }
    }
    old->closed = true;
    old->file.reset();
}

bool CInputChannel::HasHandle() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_current != nullptr;
}

void CInputChannel::Stop() {
    SetEvent(m_stop.get());
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_reading)
        CancelIoEx(m_reading->file.get(), m_readOverlapped);
}

// m_backoffMs is not guarded by the lock, so this belongs before the reader thread starts.
void CInputChannel::Restart() {
    ResetEvent(m_stop.get());
    m_backoffMs = 0;
}

void CInputChannel::CheckOpen(const Slot& slot) {
    if (slot.closed) {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_stats.onClosedHandle;
    }
}

void CInputChannel::EndRead(bool ok, DWORD error) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!ok) {
            ++m_stats.failed;
            if (error == ERROR_OPERATION_ABORTED)
                ++m_stats.cancelled;
        }
        m_reading = nullptr;
        m_readOverlapped = nullptr;
    }
    m_readEnded.notify_all();
}

CInputChannel::ReadResult CInputChannel::Read(uint8_t* buffer, DWORD length, DWORD* got) {
    *got = 0;
    UniqueEvent done;
    OVERLAPPED ov{};
    SlotPtr slot;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (WaitForSingleObject(m_stop.get(), 0) == WAIT_OBJECT_0)
            return ReadResult::Stopped;
        // Under the lock: a change after this look is one Wait will see.
        ResetEvent(m_changed.get());
        if (!m_current)
            return ReadResult::NoHandle;
        done.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        ov.hEvent = done.get();
        slot = m_current;
        if (slot->closed)
            ++m_stats.onClosedHandle;
        ++m_stats.started;
        m_reading = slot;
        m_readOverlapped = &ov;
        // Started under the lock, so a Stop or Replace either comes first and is seen above, or
        // finds a registered read that it can cancel.
        if (!ReadFile(slot->file.get(), buffer, length, nullptr, &ov) && GetLastError() != ERROR_IO_PENDING) {
            ++m_stats.failed;
            m_reading = nullptr;
            m_readOverlapped = nullptr;
            m_readEnded.notify_all();
            return ReadResult::Nothing;
        }
    }
    CheckOpen(*slot);
    // The system may write to ov and buffer until the read completes, so neither may go out of use
    // earlier and the wait has no timeout.
    WaitForSingleObject(done.get(), INFINITE);
    CheckOpen(*slot);
    DWORD n = 0;
    bool ok = GetOverlappedResult(slot->file.get(), &ov, &n, FALSE) != FALSE;
    EndRead(ok, ok ? 0 : GetLastError());
    if (!ok || n == 0)
        return ReadResult::Nothing;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_stats.delivered;
    }
    *got = n;
    return ReadResult::Data;
}

bool CInputChannel::Wait(ReadResult last) {
    DWORD ms = INFINITE;   // no handle: until a re-open installs one
    switch (last) {
    case ReadResult::Stopped:
        return false;
    case ReadResult::Data:
        m_backoffMs = 0;
        return WaitForSingleObject(m_stop.get(), kDataPauseMs) == WAIT_TIMEOUT;
    case ReadResult::Nothing:
        // The pause doubles up to the limit: with 100 and 500 ms it runs 100, 200, 400, 500, 500.
        m_backoffMs = m_backoffMs ? std::min(m_backoffMs * 2, m_maxBackoffMs) : m_firstBackoffMs;
        ms = m_backoffMs;
        break;
    case ReadResult::NoHandle:
        break;
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_stats.idle;
    }
    // If both events are set, the lower index is reported, so a stop wins over a new handle.
    HANDLE events[2] = {m_stop.get(), m_changed.get()};
    DWORD r = WaitForMultipleObjects(2, events, FALSE, ms);
    if (r == WAIT_OBJECT_0)
        return false;
    if (r == WAIT_OBJECT_0 + 1)
        m_backoffMs = 0;   // a new handle is read at once, and from the first back-off
    return true;
}

InputStats CInputChannel::Stats() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stats;
}
