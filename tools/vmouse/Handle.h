// Move-only owner of a kernel handle closed with CloseHandle.
#pragma once

#include <windows.h>

namespace vmouse {

// Null is the one empty state: INVALID_HANDLE_VALUE is turned into it, so the bool test covers
// both ways Win32 calls report failure.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& o) noexcept : h_(o.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        // Without this test a self-move would close the handle and keep nothing.
        if (this != &o) {
            Reset();
            h_ = o.Release();
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    // The caller must close the handle from here on.
    HANDLE Release() {
        HANDLE h = h_;
        h_ = nullptr;
        return h;
    }
    // Closes the old handle first, so h must not be the one already held.
    void Reset(HANDLE h = nullptr) {
        if (h_)
            CloseHandle(h_);
        h_ = (h == INVALID_HANDLE_VALUE) ? nullptr : h;
    }

private:
    HANDLE h_ = nullptr;
};

}  // namespace vmouse
