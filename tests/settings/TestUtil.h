// Temporary folders and raw file bytes for the settings tests.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

// A folder of its own per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> s_n{0};
        std::random_device rd;
        m_path = fs::temp_directory_path() /
                 ("nebrix-settings-" + std::to_string(rd()) + "-" + std::to_string(s_n++));
        fs::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    fs::path Path(const std::string& name) const { return m_path / name; }
    // The form callers of the store build.
    std::wstring WPath(const std::string& name) const { return Path(name).wstring(); }
    const fs::path& Root() const { return m_path; }

private:
    fs::path m_path;
};

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// UTF-16LE with BOM of ASCII text, the form our files take.
inline std::string Utf16Le(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

inline size_t FileCount(const fs::path& dir) {
    size_t n = 0;
    for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it)
        n++;
    return n;
}
