// The few file operations the INI files need: read a whole file, replace a
// whole file so that no reader ever sees it half written. Win32 in the
// Windows build, POSIX natively (backslashes become '/', names UTF-8).
#pragma once

#include <string>

namespace fileio {

enum class ReadResult { Ok, Missing, Failed };

// Missing: no such file or folder. Failed: it exists but cannot be read.
ReadResult ReadWhole(const std::wstring& path, std::string& bytes);

// Writes a new file beside the old one, then renames it over the old one in
// one step. False and nothing left behind when any step fails.
bool ReplaceWhole(const std::wstring& path, const std::string& bytes);

bool Exists(const std::wstring& path);

// What tells one state of a file from the next: its size and last write
// time. False when the file is not there.
struct Stamp {
    unsigned long long size = 0;
    unsigned long long time = 0;
    bool operator==(const Stamp& o) const { return size == o.size && time == o.time; }
};
bool GetStamp(const std::wstring& path, Stamp* stamp);

}  // namespace fileio
