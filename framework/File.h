// CFile: owns a file handle (closed with it; move only). CFileFind: walks the
// files matching a pattern.
#pragma once
#include <windows.h>
#include <commdlg.h>  // its GetFileTitle macro must rename ours everywhere alike

#include <utility>

#include "String.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,      // create, or truncate an existing file...
        modeNoTruncate = 0x2000,  // ...unless this is given too
        typeText = 0x4000,        // accepted and ignored: files are binary
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = FILE_BEGIN, current = FILE_CURRENT, end = FILE_END };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    CFile(CFile&& o) noexcept : m_hFile(std::exchange(o.m_hFile, INVALID_HANDLE_VALUE)), m_path(std::move(o.m_path)) {}
    CFile& operator=(CFile&& o) noexcept;
    ~CFile() { Close(); }

    BOOL Open(const wchar_t* path, UINT flags);
    void Close();
    // Bytes read (0 at the end or on failure).
    UINT Read(void* buf, UINT count);
    BOOL Write(const void* buf, UINT count);
    // The new position, or -1 on failure.
    LONGLONG Seek(LONGLONG offset, UINT from);
    LONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG GetLength() const;
    ULONGLONG GetPosition() const;
    BOOL SetLength(ULONGLONG length);
    BOOL Flush() { return ::FlushFileBuffers(m_hFile); }
    BOOL IsOpen() const noexcept { return m_hFile != INVALID_HANDLE_VALUE; }
    const CString& GetFilePath() const noexcept { return m_path; }
    HANDLE m_hFile = INVALID_HANDLE_VALUE;

    // Removes / renames a file; FALSE when the system refused.
    static BOOL Remove(const wchar_t* path) { return ::DeleteFileW(path); }
    static BOOL Rename(const wchar_t* from, const wchar_t* to) { return ::MoveFileW(from, to); }

private:
    CString m_path;
};

class CFileFind {
public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    ~CFileFind() { Close(); }

    // Starts a search; FALSE when nothing matches. Call FindNextFile before
    // reading the first file's attributes.
    BOOL FindFile(const wchar_t* pattern = nullptr);
    // Moves to the next file; FALSE when the one it moved to is the last.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const { return CString(m_cur.cFileName); }
    CString GetFilePath() const { return m_root + m_cur.cFileName; }
    CString GetFileTitle() const;  // the name without its extension
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const {
        return (static_cast<ULONGLONG>(m_cur.nFileSizeHigh) << 32) | m_cur.nFileSizeLow;
    }
    BOOL IsDirectory() const { return (m_cur.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    BOOL IsDots() const;

private:
    HANDLE m_find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW m_cur{};
    WIN32_FIND_DATAW m_next{};
    bool m_hasNext = false;
    CString m_root;
};
