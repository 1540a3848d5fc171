// The INI text itself, free of any file or platform: decoding file bytes into
// text, lookup, in-place edits and encoding back. CIniFile is this plus one
// file read (and, for a write, one file replace) per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// How a file's bytes were stored. Files we create are UTF-16LE with a BOM;
// an existing file keeps its encoding as long as that holds the new text.
enum class Encoding { Ansi, Utf8, Utf8Bom, Utf16Le, Utf16Be };

struct Document {
    std::wstring text;  // without BOM, line ends as in the file
    Encoding encoding = Encoding::Utf16Le;
};

// Never fails: bytes that are neither UTF-16 with BOM nor valid UTF-8 read as
// Windows-1252, which maps every byte.
Document Decode(std::string_view bytes);
// In the document's encoding when that represents the text exactly and reads
// back as the same encoding; otherwise UTF-16LE with BOM.
std::string Encode(const Document& doc);

// Case-insensitive, blank-trimmed lookup. Duplicates: the first section of a
// name is the section, and its first entry of a key is the entry.
bool Lookup(std::wstring_view text, std::wstring_view section, std::wstring_view key,
            std::wstring_view* value);

// Replaces the value in place, or adds the entry at the end of the section, or
// adds the section at the end. False (text unchanged) for names or values that
// would not read back as written: line breaks, NUL, an empty key, a key with
// '=' or starting with '[' or ';'.
bool Set(Document& doc, std::wstring_view section, std::wstring_view key, std::wstring_view value);

// Optional minus and decimal digits, saturated to the int range. False for an
// empty value (read as missing, as the Win32 profile functions do).
bool ParseInt(std::wstring_view value, int* out);

// Profile-struct encoding: two upper-case hex digits per byte, then the byte
// sum modulo 256.
std::wstring EncodeStruct(const void* src, size_t size);
// True and dest filled only for exactly 2 * size + 2 hex digits with a
// matching checksum; dest untouched otherwise.
bool DecodeStruct(std::wstring_view value, void* dest, size_t size);

struct Entry {
    std::wstring_view section;
    std::wstring_view key;
    std::wstring_view value;
};
// Every entry inside a section, in file order (duplicates included).
std::vector<Entry> ListEntries(std::wstring_view text);

// One code point (at most 0x10FFFF, not a surrogate) as UTF-8.
void AppendUtf8(uint32_t codePoint, std::string& out);

// Blank trimming as lookups do it (spaces and tabs).
std::wstring_view Trim(std::wstring_view s);
bool NamesEqual(std::wstring_view a, std::wstring_view b);

}  // namespace ini
