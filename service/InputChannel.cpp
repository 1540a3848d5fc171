#include "service/InputChannel.h"

CInputChannel::CInputChannel() : m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

CInputChannel::~CInputChannel() {
    Stop();
    Replace(UniqueFile());
}

void CInputChannel::Replace(UniqueFile handle) {
    std::unique_lock<std::mutex> lock(m_lock);
    SlotPtr old = std::move(m_current);
    if (handle)
        m_current = std::make_shared<Slot>(std::move(handle));
    if (old)
        Retire(lock, std::move(old));
}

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

void CInputChannel::Restart() {
    ResetEvent(m_stop.get());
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
    UniqueEvent done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED ov{};
    ov.hEvent = done.get();
    SlotPtr slot;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (WaitForSingleObject(m_stop.get(), 0) == WAIT_OBJECT_0)
            return ReadResult::Stopped;
        if (!m_current)
            return ReadResult::NoHandle;
        slot = m_current;
        if (slot->closed)
            ++m_stats.onClosedHandle;
        ++m_stats.started;
        m_reading = slot;
        m_readOverlapped = &ov;
        if (!ReadFile(slot->file.get(), buffer, length, nullptr, &ov) && GetLastError() != ERROR_IO_PENDING) {
            ++m_stats.failed;
            m_reading = nullptr;
            m_readOverlapped = nullptr;
            m_readEnded.notify_all();
            return ReadResult::Nothing;
        }
    }
    CheckOpen(*slot);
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

bool CInputChannel::Pause(DWORD ms) {
    return WaitForSingleObject(m_stop.get(), ms) == WAIT_TIMEOUT;
}

InputStats CInputChannel::Stats() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stats;
}
