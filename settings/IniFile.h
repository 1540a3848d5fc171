// One INI file by path. Each call is one complete read or one complete write
// of the file: nothing is cached and no handle is kept, so what the other
// program wrote last is what the next read sees.
#pragma once

#include <string>

class CIniFile {
public:
    CIniFile() = default;
    explicit CIniFile(std::wstring path) : m_path(std::move(path)) {}

    void SetPath(std::wstring path) { m_path = std::move(path); }
    const std::wstring& GetPath() const { return m_path; }

    // At most 2047 characters; the default when the file, section or key is missing.
    std::wstring GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const;
    bool WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* text) const;

    int GetInt(const wchar_t* section, const wchar_t* key, int def) const;
    bool WriteInt(const wchar_t* section, const wchar_t* key, int value) const;

    // Checksummed hexadecimal record; on FALSE the destination is unchanged.
    bool GetStruct(const wchar_t* section, const wchar_t* key, void* dest, size_t size) const;
    bool WriteStruct(const wchar_t* section, const wchar_t* key, const void* src, size_t size) const;

private:
    std::wstring m_path;
};
