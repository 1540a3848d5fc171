// Native build: the store runs the same code under the sanitizers.
#include "settings/FileIo.h"
#include "settings/IniText.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {
namespace {

// Converts one wchar_t at a time to UTF-8, turning each backslash into a slash: Lan\a.ini becomes
// Lan/a.ini.
std::string NativePath(const std::wstring& path) {
    std::string out;
    for (wchar_t w : path) {
        uint32_t c = static_cast<uint32_t>(w);
        if (c == '\\')
            c = '/';
        // Surrogates and values above 0x10FFFF have no valid UTF-8 form, so U+FFFD replaces them.
        // Different bad names can therefore end up the same.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        ini::AppendUtf8(c, out);
    }
    return out;
}

// Owns a descriptor. Copying is deleted because two owners would close the same number twice, and
// by then it might belong to another file.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    bool Close() {
        int fd = m_fd;
        // Cleared before close, so the destructor does not close again after an explicit Close. An
        // empty owner reports success.
        m_fd = -1;
        return fd < 0 || close(fd) == 0;
    }

private:
    int m_fd;
};

// write may accept only part of the data, so the loop goes on from what is done. An interrupted
// call is repeated; a return of 0 fails rather than looping forever.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

ReadResult ReadWhole(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    if (path.empty())
        return ReadResult::Missing;
    Fd fd(open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    // ENOTDIR means part of the path is a file, so nothing can exist below it.
    if (fd.Get() < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd.Get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Drops what was read so far, so a failed read does not hand back part of a file.
            bytes.clear();
            return ReadResult::Failed;
        }
        // End of file. An empty file is Ok with no bytes, distinct from Missing.
        if (n == 0)
            return ReadResult::Ok;
        bytes.append(buf, static_cast<size_t>(n));
    }
}

bool ReplaceWhole(const std::wstring& path, const std::string& bytes) {
    if (path.empty())
        return false;
    std::string target = NativePath(path);
    static unsigned s_counter;
    for (int attempt = 0; attempt < 100; attempt++) {
        char suffix[48];
        // The process id and a counter keep names apart, as in name.~1234.0. The temporary file
        // lies beside the target, since rename cannot cross file systems.
        std::snprintf(suffix, sizeof suffix, ".~%ld.%u", static_cast<long>(getpid()), s_counter++);
        std::string temp = target + suffix;
        // O_EXCL refuses a name that already exists; the loop then tries the next number, up to
        // 100 times.
        Fd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.Get() < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        bool ok = WriteAll(fd.Get(), bytes);
        // Close comes first in the expression so that it runs even after a failed write. Its own
        // failure counts too, since a write error may show up only there, and the old file must
        // then stay.
        ok = fd.Close() && ok;
        if (ok && rename(temp.c_str(), target.c_str()) == 0)
            return true;
        unlink(temp.c_str());
        return false;
    }
    return false;
}

bool Exists(const std::wstring& path) {
    struct stat st;
    return !path.empty() && stat(NativePath(path).c_str(), &st) == 0;
}

bool GetStamp(const std::wstring& path, Stamp* stamp) {
    struct stat st;
    if (path.empty() || stat(NativePath(path).c_str(), &st) != 0)
        return false;
    stamp->size = static_cast<unsigned long long>(st.st_size);
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005. Two writes within
    // one second can thus still differ.
    stamp->time = static_cast<unsigned long long>(st.st_mtim.tv_sec) * 1000000000ull +
                  static_cast<unsigned long long>(st.st_mtim.tv_nsec);
    return true;
}

}  // namespace fileio
