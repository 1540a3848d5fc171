// Move-only owners of the service's Win32 handles, one type per kind so a
// file handle can never be closed as an event or a device list.
#pragma once

#include <windows.h>

#include <setupapi.h>

#include <utility>

// Owns one handle and closes it through Traits, which supplies the handle type, the value meaning
// none, and the closing call. Code here must compare with Traits::Invalid(), not with null,
// because the empty value differs between kinds.
template <typename Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;

    UniqueHandle() = default;
    explicit UniqueHandle(Type h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& o) noexcept : h_(o.release()) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept {
        // Without this check, a self-move would release the handle and then store it back through
        // reset.
        if (this != &o)
            reset(o.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Type get() const { return h_; }
    bool valid() const { return h_ != Traits::Invalid(); }
    explicit operator bool() const { return valid(); }
    // Gives up ownership without closing; the caller must close the result.
    Type release() { return std::exchange(h_, Traits::Invalid()); }
    // Closes the held handle before taking h. Passing the handle already held would close it and
    // then keep the dead value.
    void reset(Type h = Traits::Invalid()) {
        if (valid())
            Traits::Close(h_);
        h_ = h;
    }

private:
    Type h_ = Traits::Invalid();
};

struct FileTraits {
    using Type = HANDLE;
    // CreateFileW reports failure with this value, not null.
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { CloseHandle(h); }
};

struct EventTraits {
    using Type = HANDLE;
    // CreateEventW returns null on failure, so a failed result tests as empty.
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { CloseHandle(h); }
};

struct ThreadTraits {
    using Type = HANDLE;
    static Type Invalid() { return nullptr; }
    // Closing the handle neither stops the thread nor waits for it.
    static void Close(Type h) { CloseHandle(h); }
};

struct DevInfoTraits {
    using Type = HDEVINFO;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    // A device information set has its own destroy function; CloseHandle does not apply to it.
    static void Close(Type h) { SetupDiDestroyDeviceInfoList(h); }
};

using UniqueFile = UniqueHandle<FileTraits>;
using UniqueEvent = UniqueHandle<EventTraits>;
using UniqueThread = UniqueHandle<ThreadTraits>;
using UniqueDevInfo = UniqueHandle<DevInfoTraits>;
