// CIniFile's interface over INI text in memory, for the fuzzers: the same
// engine, without a file read per call.
#pragma once

#include "settings/IniText.h"

#include <string>

// Answers the typed reads and writes of an INI store from one document held in memory. Reads look
// the key up in the current text, and integer and record writes are turned into text and pass
// through WriteString, so a later read sees them at once.
class MemIni {
public:
    explicit MemIni(ini::Document doc = {}) : m_doc(std::move(doc)) {}

    std::wstring GetString(const wchar_t* sec, const wchar_t* key, const wchar_t* def) const {
        std::wstring_view v;
        if (!ini::Lookup(m_doc.text, sec, key, &v))
            return def;
        // The value ends at its first NUL; without one, find gives npos and the whole value is
        // kept.
        v = v.substr(0, v.find(L'\0'));
        // Longer values are cut, so one of 3000 characters comes back as its first 2047.
        return std::wstring(v.substr(0, 2047));
    }
    int GetInt(const wchar_t* sec, const wchar_t* key, int def) const {
        int n = 0;
        return ini::ParseInt(GetString(sec, key, L""), &n) ? n : def;
    }
    bool GetStruct(const wchar_t* sec, const wchar_t* key, void* dest, size_t size) const {
        std::wstring_view v;
        // The view points into the document's text, so it is decoded before any write can change
        // that text.
        return ini::Lookup(m_doc.text, sec, key, &v) && ini::DecodeStruct(v, dest, size);
    }
    bool WriteString(const wchar_t* sec, const wchar_t* key, const wchar_t* text) const {
        return ini::Set(m_doc, sec, key, text);
    }
    bool WriteInt(const wchar_t* sec, const wchar_t* key, int v) const {
        return WriteString(sec, key, std::to_wstring(v).c_str());
    }
    bool WriteStruct(const wchar_t* sec, const wchar_t* key, const void* src, size_t size) const {
        return WriteString(sec, key, ini::EncodeStruct(src, size).c_str());
    }
    const ini::Document& Doc() const { return m_doc; }

private:
    mutable ini::Document m_doc;  // the interface is const, like CIniFile's
};
