// Windows build: whole-file reads and atomic replaces through the Win32 file API.
#include "settings/FileIo.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace fileio {
namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : m_h(h) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool Valid() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_h; }
    bool Close() {
        HANDLE h = m_h;
        m_h = INVALID_HANDLE_VALUE;
        return h == INVALID_HANDLE_VALUE || CloseHandle(h);
    }

private:
    HANDLE m_h;
};

bool WriteAll(HANDLE h, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// A reader of the other program holds the old file only for the moment of
// its read; give it that moment rather than fail the write.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 0; attempt < 20; attempt++) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        DWORD err = GetLastError();
        if (err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED && err != ERROR_LOCK_VIOLATION)
            return false;
        Sleep(1);
    }
    return false;
}

// Renames the still-open new file over the target: fewer calls than closing
// it and moving it by name, which matters where each call is a round trip
// (Wine). False when the system does not support it or refuses.
bool RenameOpenFile(HANDLE h, const std::wstring& to) {
    std::vector<char> buf(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buf.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, to.c_str(), (to.size() + 1) * sizeof(wchar_t) - sizeof(wchar_t));
    return SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(buf.size()));
}

std::wstring FullPath(const std::wstring& path) {
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0)
        return std::wstring();
    std::wstring out(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, &out[0], nullptr);
    out.resize(n);
    return out;
}

}  // namespace

ReadResult ReadWhole(const std::wstring& path, std::string& bytes) {
    bytes.clear();
    if (path.empty())
        return ReadResult::Missing;
    // Share delete too, so that a writer's rename over this file is not refused.
    FileHandle f(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!f.Valid()) {
        DWORD err = GetLastError();
        return (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) ? ReadResult::Missing
                                                                            : ReadResult::Failed;
    }
    LARGE_INTEGER size;
    if (GetFileSizeEx(f.Get(), &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31))
        bytes.reserve(static_cast<size_t>(size.QuadPart));
    char buf[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(f.Get(), buf, sizeof buf, &got, nullptr)) {
            bytes.clear();
            return ReadResult::Failed;
        }
        if (got == 0)
            return ReadResult::Ok;
        bytes.append(buf, got);
    }
}

bool ReplaceWhole(const std::wstring& path, const std::string& bytes) {
    if (path.empty())
        return false;
    // Windows refuses to replace a read-only file; Wine's rename would not.
    DWORD attrs = GetFileAttributesW(path.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    static unsigned s_counter;
    for (int attempt = 0; attempt < 100; attempt++) {
        wchar_t suffix[48];
        swprintf(suffix, 48, L".~%lx.%x", static_cast<unsigned long>(GetCurrentProcessId()), s_counter++);
        std::wstring temp = path + suffix;
        // Readers may open it once it has its final name, before we close it;
        // nobody opens it by the temporary name.
        FileHandle f(CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!f.Valid()) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return false;
        }
        if (!WriteAll(f.Get(), bytes)) {
            f.Close();
            DeleteFileW(temp.c_str());
            return false;
        }
        std::wstring full = FullPath(path);
        if (!full.empty() && RenameOpenFile(f.Get(), full))
            return f.Close();
        bool ok = f.Close() && MoveOver(temp, path);
        if (!ok)
            DeleteFileW(temp.c_str());
        return ok;
    }
    return false;
}

bool Exists(const std::wstring& path) {
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool GetStamp(const std::wstring& path, Stamp* stamp) {
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (path.empty() || !GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a))
        return false;
    stamp->size = (static_cast<unsigned long long>(a.nFileSizeHigh) << 32) | a.nFileSizeLow;
    stamp->time = (static_cast<unsigned long long>(a.ftLastWriteTime.dwHighDateTime) << 32) |
                  a.ftLastWriteTime.dwLowDateTime;
    return true;
}

}  // namespace fileio
