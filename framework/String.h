// CString: a UTF-16 string value. Formatting follows the Windows wide printf
// rules (%s is a wide string, %S a narrow one), as the product's formats expect.
#pragma once
#include <windows.h>
#include <cstdarg>
#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const wchar_t* s) : m_s(s ? s : L"") {}
    CString(const wchar_t* s, int n) : m_s(s ? s : L"", s && n > 0 ? static_cast<size_t>(n) : 0) {}
    CString(std::wstring s) : m_s(std::move(s)) {}
    CString(std::wstring_view s) : m_s(s) {}
    CString(wchar_t ch, int count = 1) : m_s(count > 0 ? static_cast<size_t>(count) : 0, ch) {}
    // Narrow text is taken in the ANSI code page, as the Win32 A functions do.
    explicit CString(const char* s);

    int GetLength() const noexcept { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const noexcept { return m_s.empty(); }
    void Empty() noexcept { m_s.clear(); }
    wchar_t GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
    void SetAt(int i, wchar_t ch) { m_s.at(static_cast<size_t>(i)) = ch; }
    wchar_t operator[](int i) const { return GetAt(i); }

    const wchar_t* GetString() const noexcept { return m_s.c_str(); }
    operator const wchar_t*() const noexcept { return m_s.c_str(); }
    const std::wstring& str() const noexcept { return m_s; }
    std::wstring_view view() const noexcept { return m_s; }

    CString& operator=(const wchar_t* s) { m_s = s ? s : L""; return *this; }
    CString& operator=(wchar_t ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const wchar_t* s) { if (s) m_s += s; return *this; }
    CString& operator+=(wchar_t ch) { m_s += ch; return *this; }
    void Append(const wchar_t* s, int n) { if (s && n > 0) m_s.append(s, static_cast<size_t>(n)); }
    void AppendChar(wchar_t ch) { m_s += ch; }

    // <0, 0 or >0 like wcscmp; the NoCase form folds case as the system does.
    int Compare(const wchar_t* s) const noexcept;
    int CompareNoCase(const wchar_t* s) const noexcept;

    // Positions are counted from 0; -1 when not found.
    int Find(wchar_t ch, int start = 0) const noexcept;
    int Find(const wchar_t* sub, int start = 0) const noexcept;
    int ReverseFind(wchar_t ch) const noexcept;
    int FindOneOf(const wchar_t* set) const noexcept;

    // Out-of-range counts and positions are clamped, never thrown.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* set) const;
    CString SpanExcluding(const wchar_t* set) const;

    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t* from, const wchar_t* to);  // returns the count replaced
    int Remove(wchar_t ch);
    int Insert(int index, const wchar_t* s);
    int Insert(int index, wchar_t ch);
    int Delete(int index, int count = 1);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(wchar_t ch);
    CString& TrimLeft(wchar_t ch);
    CString& TrimRight(wchar_t ch);
    // Next token delimited by any of `delims`, from `pos`; pos becomes -1 at the end.
    CString Tokenize(const wchar_t* delims, int& pos) const;

    void Format(const wchar_t* fmt, ...);
    void AppendFormat(const wchar_t* fmt, ...);
    void FormatV(const wchar_t* fmt, va_list args);
    void AppendFormatV(const wchar_t* fmt, va_list args);

    // Direct writing for Win32 calls that fill a buffer: GetBuffer(n) leaves room
    // for n characters plus the terminator; ReleaseBuffer(-1) takes the length
    // up to the first terminator.
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // The string resource `id` of the program; FALSE when it has none.
    BOOL LoadString(UINT id);

    friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const wchar_t* b) noexcept { return a.Compare(b) == 0; }
    friend bool operator==(const wchar_t* a, const CString& b) noexcept { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) noexcept { return !(a == b); }
    friend bool operator!=(const wchar_t* a, const CString& b) noexcept { return !(b == a); }
    friend bool operator<(const CString& a, const CString& b) noexcept { return a.m_s < b.m_s; }
    friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
    friend CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
    friend CString operator+(wchar_t a, const CString& b) { CString r(a); r += b; return r; }

private:
    std::wstring m_s;
};
