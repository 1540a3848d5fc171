/*
 * Reads and writes single INI values, either with one file access per call or as a batch of edits
 * against one locked read. Bytes are decoded to text, looked up or changed there, then encoded and
 * written back by replacing the whole file. CIniFile's writes hold the shared lock for one read
 * and one replace, while CIniSnapshot takes it before its read and keeps it until Discard or
 * destruction. Snapshot edits reach the disk only through Commit, and a failed read blocks writing
 * while a missing file does not.
 */
#include "settings/IniFile.h"

#include "settings/FileIo.h"
#include "settings/IniText.h"
#include "settings/SharedFilesLock.h"

#include <algorithm>

namespace {

constexpr size_t kMaxString = 2047;  // what a 2048-character buffer holds

// Building a wstring_view straight from a null pointer is undefined, so a null default becomes an
// empty string here.
std::wstring_view View(const wchar_t* s) { return s ? std::wstring_view(s) : std::wstring_view(); }

// A value of the decoded text; false when the value is missing.
bool FindValue(const ini::Document& doc, const wchar_t* section, const wchar_t* key, std::wstring& value,
               size_t maxLen) {
    if (!section || !key)
        return false;
    std::wstring_view v;
    if (!ini::Lookup(doc.text, section, key, &v))
        return false;
    // A NUL ends the text, as it would for a caller of the C interface.
    v = v.substr(0, v.find(L'\0'));
    // The view points into doc.text, so the value is copied before the document can go away.
    // Passing npos as maxLen keeps it whole.
    value.assign(v.substr(0, maxLen));
    return true;
}

// One read of the file; false when the file or the value is missing.
bool ReadValue(const std::wstring& path, const wchar_t* section, const wchar_t* key, std::wstring& value,
               size_t maxLen = kMaxString) {
    if (!section || !key)
        return false;
    std::string bytes;
    if (fileio::ReadWhole(path, bytes) != fileio::ReadResult::Ok)
        return false;
    // The decoded document is a temporary that lives until FindValue has returned, which is long
    // enough because FindValue copies the value out.
    return FindValue(ini::Decode(bytes), section, key, value, maxLen);
}

// One read and one whole-file replace, with the lock held across both.
bool WriteValue(const std::wstring& path, const wchar_t* section, const wchar_t* key, std::wstring_view text) {
    if (!section || !key)
        return false;
    // Taken before the read, so another program using the same lock cannot save between our read
    // and our replace and have its change overwritten.
    fileio::SharedFilesLock lock;
    std::string bytes;
    fileio::ReadResult r = fileio::ReadWhole(path, bytes);
    if (r == fileio::ReadResult::Failed)
        return false;  // never overwrite what we could not read
    ini::Document doc = ini::Decode(bytes);
    if (!ini::Set(doc, section, key, text))
        return false;
    std::string out = ini::Encode(doc);
    // Bytes are compared, not text, so setting a value to what it already is leaves the file and
    // its write time alone.
    if (r == fileio::ReadResult::Ok && out == bytes)
        return true;  // already holds exactly this
    return fileio::ReplaceWhole(path, out);
}

}  // namespace

// Decoded text together with the stamp it was read under; it may be used only while the file still
// shows an equal stamp.
struct CIniFile::Kept {
    fileio::Stamp stamp;
    ini::Document doc;
};

CIniFile::CIniFile() = default;
CIniFile::CIniFile(std::wstring path) : m_path(std::move(path)) {}
// The kept text is not copied: the new object reads the file for itself on its first lookup.
CIniFile::CIniFile(const CIniFile& other) : m_path(other.m_path), m_keep(other.m_keep) {}
CIniFile::~CIniFile() = default;

CIniFile& CIniFile::operator=(const CIniFile& other) {
    if (this != &other) {
        // Going through SetPath also drops text kept for the old path. Self-assignment skips this
        // and keeps its cache.
        SetPath(other.m_path);
        m_keep = other.m_keep;
    }
    return *this;
}

void CIniFile::SetPath(std::wstring path) {
    m_path = std::move(path);
    m_kept.reset();
}

void CIniFile::KeepWhileUnchanged(bool on) {
    m_keep = on;
    m_kept.reset();
}

bool CIniFile::Find(const wchar_t* section, const wchar_t* key, std::wstring& value, size_t maxLen) const {
    if (!m_keep)
        return ReadValue(m_path, section, key, value, maxLen);
    fileio::Stamp stamp;
    // The stamp is taken before the read. If the file changes in between, newer text is kept under
    // an older stamp and the next call simply reads again; the other order could keep old text
    // under the new stamp.
    if (!fileio::GetStamp(m_path, &stamp)) {
        m_kept.reset();
        return false;
    }
    if (!m_kept || !(m_kept->stamp == stamp)) {
        std::string bytes;
        // Dropped before reading, so a failed read leaves nothing stale behind and the next call
        // tries again.
        m_kept.reset();
        if (fileio::ReadWhole(m_path, bytes) != fileio::ReadResult::Ok)
            return false;
        m_kept = std::make_unique<Kept>(Kept{stamp, ini::Decode(bytes)});
    }
    return FindValue(m_kept->doc, section, key, value, maxLen);
}

bool CIniFile::Write(const wchar_t* section, const wchar_t* key, std::wstring_view text) const {
    // Dropped whether or not the write succeeds, rather than trusting the stamp to show a quick
    // change of equal length.
    m_kept.reset();
    return WriteValue(m_path, section, key, text);
}

std::wstring CIniFile::GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const {
    std::wstring value;
    // A key that is present with an empty value counts as found and gives an empty string, not the
    // default.
    if (Find(section, key, value, kMaxString))
        return value;
    return std::wstring(View(def));
}

bool CIniFile::WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* text) const {
    if (!text)
        return false;
    return Write(section, key, text);
}

int CIniFile::GetInt(const wchar_t* section, const wchar_t* key, int def) const {
    std::wstring value;
    int n = 0;
    // The default covers a missing or blank value only: "abc" parses as 0 and that 0 is returned.
    if (Find(section, key, value, kMaxString) && ini::ParseInt(value, &n))
        return n;
    return def;
}

bool CIniFile::WriteInt(const wchar_t* section, const wchar_t* key, int value) const {
    return Write(section, key, std::to_wstring(value));
}

bool CIniFile::GetStruct(const wchar_t* section, const wchar_t* key, void* dest, size_t size) const {
    std::wstring value;
    // Records are not cut to the string limit: they have a length of their own.
    return dest && Find(section, key, value, std::wstring::npos) && ini::DecodeStruct(value, dest, size);
}

bool CIniFile::WriteStruct(const wchar_t* section, const wchar_t* key, const void* src, size_t size) const {
    // A null source is accepted for size 0, which stores just the checksum "00".
    if (!src && size)
        return false;
    return Write(section, key, ini::EncodeStruct(src, size));
}

struct CIniSnapshot::State {
    fileio::SharedFilesLock lock;  // taken before the read, let go after the write
    fileio::ReadResult read = fileio::ReadResult::Missing;
    std::string bytes;  // as read, to skip a write that changes nothing
    ini::Document doc;
};

CIniSnapshot::CIniSnapshot(const std::wstring& path) : m_path(path), m_state(std::make_unique<State>()) {
    m_state->read = fileio::ReadWhole(path, m_state->bytes);
    // Otherwise the document stays empty, so lookups give their defaults, and the read result
    // tells later writes whether they are allowed.
    if (m_state->read == fileio::ReadResult::Ok)
        m_state->doc = ini::Decode(m_state->bytes);
}

CIniSnapshot::~CIniSnapshot() = default;

std::wstring CIniSnapshot::GetString(const wchar_t* section, const wchar_t* key, const wchar_t* def) const {
    std::wstring value;
    if (FindValue(m_state->doc, section, key, value, kMaxString))
        return value;
    return std::wstring(View(def));
}

int CIniSnapshot::GetInt(const wchar_t* section, const wchar_t* key, int def) const {
    std::wstring value;
    int n = 0;
    if (FindValue(m_state->doc, section, key, value, kMaxString) && ini::ParseInt(value, &n))
        return n;
    return def;
}

bool CIniSnapshot::GetStruct(const wchar_t* section, const wchar_t* key, void* dest, size_t size) const {
    std::wstring value;
    return dest && FindValue(m_state->doc, section, key, value, std::wstring::npos) &&
           ini::DecodeStruct(value, dest, size);
}

bool CIniSnapshot::WriteString(const wchar_t* section, const wchar_t* key, const wchar_t* text) const {
    if (!section || !key || !text || m_state->read == fileio::ReadResult::Failed)
        return false;
    return ini::Set(m_state->doc, section, key, text);
}

bool CIniSnapshot::WriteInt(const wchar_t* section, const wchar_t* key, int value) const {
    return WriteString(section, key, std::to_wstring(value).c_str());
}

bool CIniSnapshot::WriteStruct(const wchar_t* section, const wchar_t* key, const void* src, size_t size) const {
    if (!src && size)
        return false;
    return WriteString(section, key, ini::EncodeStruct(src, size).c_str());
}

void CIniSnapshot::Discard() {
    // Reuses the failed-read state, so later writes and Commit return false while lookups still
    // answer from memory.
    m_state->read = fileio::ReadResult::Failed;
    m_state->lock.Release();
}

void CIniSnapshot::Clear() {
    // Missing makes Commit skip its comparison with the old bytes and write even an empty
    // document.
    m_state->read = fileio::ReadResult::Missing;
    m_state->bytes.clear();
    m_state->doc = ini::Document();
}

bool CIniSnapshot::Commit() {
    if (m_state->read == fileio::ReadResult::Failed)
        return false;  // never overwrite what we could not read (or gave up)
    std::string out = ini::Encode(m_state->doc);
    if (m_state->read == fileio::ReadResult::Ok && out == m_state->bytes)
        return true;
    if (!fileio::ReplaceWhole(m_path, out))
        return false;
    // The new bytes become the baseline, so a second Commit without further edits writes nothing.
    // A failed replace leaves the state as it was, and Commit can be tried again.
    m_state->read = fileio::ReadResult::Ok;
    m_state->bytes = std::move(out);
    return true;
}
