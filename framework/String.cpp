/*
 * Searches, cuts, edits and formats a string held in one std::wstring, m_s. Callers use int
 * positions and counts; the cutting and editing methods pass them through Clamp before they reach
 * the wstring, and the searches turn npos into -1. Null text is accepted, except as a format,
 * which throws. Code that writes straight into the buffer does so between GetBuffer and
 * ReleaseBuffer.
 */
#include "String.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <stdexcept>

namespace {
const wchar_t kSpace[] = L" \t\r\n\v\f";

// Tests the sign before the cast, because a negative int would become a huge size_t. Clamp(-1, 5)
// is 0 and Clamp(9, 5) is 5.
size_t Clamp(int v, size_t hi) { return v < 0 ? 0 : std::min(static_cast<size_t>(v), hi); }
}  // namespace

CString::CString(const char* s) {
    if (!s || !*s) return;
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    // n counts the terminator, so 1 means no text and 0 a failed conversion; either leaves the
    // string empty. For two ASCII characters n is 3, and the final resize drops the terminator.
    if (n <= 1) return;
    m_s.resize(static_cast<size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, s, -1, m_s.data(), n);
    m_s.resize(static_cast<size_t>(n - 1));
}

int CString::Compare(const wchar_t* s) const noexcept { return wcscmp(m_s.c_str(), s ? s : L""); }

int CString::CompareNoCase(const wchar_t* s) const noexcept {
    return lstrcmpiW(m_s.c_str(), s ? s : L"");
}

int CString::Find(wchar_t ch, int start) const noexcept {
    if (start < 0 || static_cast<size_t>(start) >= m_s.size()) return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const wchar_t* sub, int start) const noexcept {
    // Unlike the character search, start may equal the length, where an empty sub still matches.
    if (!sub || start < 0 || static_cast<size_t>(start) > m_s.size()) return -1;
    size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(wchar_t ch) const noexcept {
    size_t p = m_s.rfind(ch);
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const wchar_t* set) const noexcept {
    if (!set) return -1;
    size_t p = m_s.find_first_of(set);
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    size_t f = Clamp(first, m_s.size());
    // The count is limited to what follows f: on "hello", Mid(2, 10) gives f = 2 and a count of 3,
    // so "llo".
    return CString(m_s.substr(f, Clamp(count, m_s.size() - f)));
}

CString CString::Left(int count) const { return CString(m_s.substr(0, Clamp(count, m_s.size()))); }

CString CString::Right(int count) const {
    size_t n = Clamp(count, m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

CString CString::SpanIncluding(const wchar_t* set) const {
    // A null set matches no character, so the result is empty; SpanExcluding returns the whole
    // string for one.
    size_t n = set ? m_s.find_first_not_of(set) : 0;
    return Left(n == std::wstring::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(const wchar_t* set) const {
    size_t n = set ? m_s.find_first_of(set) : std::wstring::npos;
    return Left(n == std::wstring::npos ? GetLength() : static_cast<int>(n));
}

int CString::Replace(wchar_t from, wchar_t to) {
    int n = 0;
    for (auto& c : m_s)
        if (c == from) { c = to; ++n; }
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to) {
    if (!from || !*from) return 0;
    const std::wstring_view f(from), t(to ? to : L"");
    std::wstring out;
    int n = 0;
    size_t pos = 0;
    // The search runs on the unchanged m_s and resumes after each match, so inserted text is not
    // searched again. Replacing "aa" with "b" in "aaa" matches once at 0 and gives "ba".
    for (size_t hit; (hit = m_s.find(f, pos)) != std::wstring::npos; pos = hit + f.size(), ++n) {
        out.append(m_s, pos, hit - pos);
        out += t;
    }
    if (n) {
        out.append(m_s, pos, std::wstring::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(wchar_t ch) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, const wchar_t* s) {
    if (s) m_s.insert(Clamp(index, m_s.size()), s);
    return GetLength();
}

int CString::Insert(int index, wchar_t ch) {
    m_s.insert(Clamp(index, m_s.size()), 1, ch);
    return GetLength();
}

int CString::Delete(int index, int count) {
    size_t i = Clamp(index, m_s.size());
    m_s.erase(i, Clamp(count, m_s.size() - i));
    return GetLength();
}

CString& CString::MakeUpper() {
    if (!m_s.empty()) CharUpperBuffW(m_s.data(), static_cast<DWORD>(m_s.size()));
    return *this;
}

CString& CString::MakeLower() {
    if (!m_s.empty()) CharLowerBuffW(m_s.data(), static_cast<DWORD>(m_s.size()));
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::TrimLeft() {
    m_s.erase(0, std::min(m_s.find_first_not_of(kSpace), m_s.size()));
    return *this;
}

CString& CString::TrimRight() {
    size_t p = m_s.find_last_not_of(kSpace);
    // p is the last character to keep, so "ab  " has p = 1 and is cut from 2; with nothing to
    // keep, all goes.
    m_s.erase(p == std::wstring::npos ? 0 : p + 1);
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft(wchar_t ch) {
    m_s.erase(0, std::min(m_s.find_first_not_of(ch), m_s.size()));
    return *this;
}

CString& CString::TrimRight(wchar_t ch) {
    size_t p = m_s.find_last_not_of(ch);
    m_s.erase(p == std::wstring::npos ? 0 : p + 1);
    return *this;
}

CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }

CString CString::Tokenize(const wchar_t* delims, int& pos) const {
    if (pos < 0 || !delims) { pos = -1; return CString(); }
    size_t start = m_s.find_first_not_of(delims, static_cast<size_t>(pos));
    if (start == std::wstring::npos) { pos = -1; return CString(); }
    size_t end = m_s.find_first_of(delims, start);
    if (end == std::wstring::npos) end = m_s.size();
    // Steps past one delimiter, or stays at the length after the last token so that the next call
    // finds nothing and sets -1. In "a,b" with "," pos goes 0, 2, 3, -1.
    pos = static_cast<int>(end == m_s.size() ? end : end + 1);
    return CString(m_s.substr(start, end - start));
}

void CString::FormatV(const wchar_t* fmt, va_list args) {
    // The old text goes before the format is checked, so a throw leaves the string empty.
    m_s.clear();
    AppendFormatV(fmt, args);
}

void CString::AppendFormatV(const wchar_t* fmt, va_list args) {
    if (!fmt) throw std::invalid_argument("CString::Format: null format");
    va_list probe;
    // Measuring uses up a va_list, so it works on a copy and args stays fresh for the writing
    // pass.
    va_copy(probe, args);
    // The msvcrt functions: %s means a wide string in a wide format.
    int n = _vscwprintf(fmt, probe);
    va_end(probe);
    if (n < 0) throw std::invalid_argument("CString::Format: bad format");
    size_t old = m_s.size();
    m_s.resize(old + static_cast<size_t>(n) + 1);
    _vsnwprintf(&m_s[old], static_cast<size_t>(n) + 1, fmt, args);
    m_s.resize(old + static_cast<size_t>(n));
}

void CString::Format(const wchar_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    AppendFormatV(fmt, args);
    va_end(args);
}

wchar_t* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
    m_s.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    // Counts up to the first terminator but not past the buffer: after GetBuffer(260) on an empty
    // string and a write of "abc" this gives 3.
    if (newLength < 0) newLength = static_cast<int>(wcsnlen(m_s.c_str(), m_s.size()));
    m_s.resize(Clamp(newLength, m_s.size()));
}

BOOL CString::LoadString(UINT id) {
    const wchar_t* p = nullptr;
    // With a zero length the call hands out a pointer into the resource itself.
    int n = ::LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&p), 0);
    if (n <= 0 || !p) return FALSE;
    // Resource strings carry their length and need not end in a terminator, so n is passed.
    m_s.assign(p, static_cast<size_t>(n));
    return TRUE;
}
