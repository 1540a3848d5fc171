// One INI file by path. Each call is one complete read or one complete write
// of the file: nothing is cached and no handle is kept, so what the other
// program wrote last is what the next read sees. A write reads the file and
// replaces it under the shared files' lock.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class CIniFile {
public:
    CIniFile();
    explicit CIniFile(std::wstring path);
    ~CIniFile();
    CIniFile(const CIniFile& other);
    CIniFile& operator=(const CIniFile& other);

    void SetPath(std::wstring path);
    const std::wstring& GetPath() const { return m_path; }

    // At most 2047 characters; the default when the file, section or key is missing.
    std::wstring GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const;
    bool WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* text) const;

    int GetInt(const wchar_t* section, const wchar_t* key, int def) const;
    bool WriteInt(const wchar_t* section, const wchar_t* key, int value) const;

    // Checksummed hexadecimal record; on FALSE the destination is unchanged.
    bool GetStruct(const wchar_t* section, const wchar_t* key, void* dest, size_t size) const;
    bool WriteStruct(const wchar_t* section, const wchar_t* key, const void* src, size_t size) const;

    // For files the programs only read (the language skin files): the decoded
    // text is kept and the file read again only when its size or write time
    // changes, so each read costs one look at the file's stamp.
    void KeepWhileUnchanged(bool on);

private:
    struct Kept;
    // One value: from the kept text, or from one read of the file.
    bool Find(const wchar_t* section, const wchar_t* key, std::wstring& value, size_t maxLen) const;
    bool Write(const wchar_t* section, const wchar_t* key, std::wstring_view text) const;
    std::wstring m_path;
    bool m_keep = false;
    mutable std::unique_ptr<Kept> m_kept;  // a cache of the file, filled by const reads
};

// One file read once, then any number of lookups and edits in memory, then
// at most one write (Commit): a whole record loads from one consistent read
// and saves in one replace, so the other program never sees it half saved.
// The shared files' lock is held from before the read until the object ends,
// so no replace of the other program lands between our read and our write;
// keep the object to the stretch that reads and writes. Same calls as
// CIniFile; nothing outlives the object.
class CIniSnapshot {
public:
    explicit CIniSnapshot(const std::wstring& path);
    ~CIniSnapshot();
    CIniSnapshot(const CIniSnapshot&) = delete;
    CIniSnapshot& operator=(const CIniSnapshot&) = delete;

    std::wstring GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const;
    int GetInt(const wchar_t* section, const wchar_t* key, int def) const;
    bool GetStruct(const wchar_t* section, const wchar_t* key, void* dest, size_t size) const;

    // Edits the text in memory; false for a name or value the file could not
    // hold, or when the file could not be read (it is then never written).
    bool WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* text) const;
    bool WriteInt(const wchar_t* section, const wchar_t* key, int value) const;
    bool WriteStruct(const wchar_t* section, const wchar_t* key, const void* src, size_t size) const;

    // Starts over from an empty file: Commit then replaces the file whole
    // with only what was written after, as a delete and rewrite would,
    // without a moment in which the file is gone.
    void Clear();

    // Writes the edited text when it differs from what was read; true when
    // the file now holds it.
    bool Commit();

    // Gives up: nothing is written and the lock is let go, for a caller that
    // shows something waiting for the user before the object ends.
    void Discard();

private:
    struct State;
    std::wstring m_path;
    std::unique_ptr<State> m_state;  // written through const calls: the edits are the object's purpose
};
