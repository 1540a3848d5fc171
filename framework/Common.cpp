#include <algorithm>
#include <cwchar>
#include <vector>

#include "File.h"
#include "FileDialog.h"
#include "ImageList.h"
#include "Menu.h"
#include "ToolTipCtrl.h"
#include "WinApp.h"

// ---- CToolTipCtrl ----

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, SafeHwnd(parent), nullptr);
}

// Builds the structure that the tool messages share. The window and id together identify a tool,
// so DelTool and UpdateTipText must be given the same pair as AddTool.
TOOLINFOW CToolTipCtrl::ToolInfo(CWnd* wnd, UINT_PTR id, const wchar_t* text) const {
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every comctl32 version
    ti.hwnd = SafeHwnd(wnd);
    ti.uId = id;
    ti.hinst = GetModuleHandleW(nullptr);
    // With null text the tooltip asks the tool's window for the text when it needs it, by a
    // TTN_GETDISPINFO notification.
    ti.lpszText = const_cast<wchar_t*>(text ? text : LPSTR_TEXTCALLBACKW);
    return ti;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const wchar_t* text, LPCRECT rc, UINT_PTR id) {
    TOOLINFOW ti = ToolInfo(wnd, id, text);
    // The tooltip subclasses the tool's window to see its mouse messages, so nobody has to relay
    // them.
    ti.uFlags = TTF_SUBCLASS;
    // Without a rectangle the tool covers the client area as it is now; it does not follow a later
    // resize.
    if (rc) ti.rect = *rc;
    else if (wnd) wnd->GetClientRect(&ti.rect);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
    TOOLINFOW ti = ToolInfo(wnd, id, nullptr);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id) {
    TOOLINFOW ti = ToolInfo(wnd, id, text);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

// ---- CImageList ----

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // The member is cleared as the handle is handed over, so a second call returns FALSE instead
    // of destroying the list twice.
    return ImageList_Destroy(std::exchange(m_hImageList, nullptr));
}

// ---- CMenu ----

BOOL CMenu::LoadMenu(UINT id) {
    DestroyMenu();
    m_hMenu = ::LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    return ::DestroyMenu(std::exchange(m_hMenu, nullptr));
}

// With TPM_RETURNCMD in the flags the result is the chosen command's id, or 0 if none was chosen,
// rather than a success flag.
BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rc) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, CWnd::SafeHwnd(owner), rc);
}

// ---- CFile ----

CFile& CFile::operator=(CFile&& o) noexcept {
    // Without this test, assigning a file to itself would close it.
    if (this != &o) {
        Close();
        m_hFile = std::exchange(o.m_hFile, INVALID_HANDLE_VALUE);
        m_path = std::move(o.m_path);
    }
    return *this;
}

BOOL CFile::Open(const wchar_t* path, UINT flags) {
    Close();
    // The low two bits choose the access. modeRead is 0, so it cannot be tested as a flag and is
    // what remains when neither write mode matches.
    DWORD access = (flags & 3) == modeWrite ? GENERIC_WRITE
                 : (flags & 3) == modeReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    DWORD share;
    // The share modes are values of one field, not separate bits: shareDenyRead (0x30) equals the
    // other two combined. No share mode at all is treated like shareDenyNone.
    switch (flags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE; break;
    }
    // modeNoTruncate counts only together with modeCreate: both open the file or create it,
    // modeCreate alone empties an existing file, and without modeCreate the file must exist.
    DWORD disposition = !(flags & modeCreate) ? OPEN_EXISTING : (flags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    m_hFile = CreateFileW(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (m_hFile == INVALID_HANDLE_VALUE) return FALSE;
    m_path = path;
    return TRUE;
}

void CFile::Close() {
    if (m_hFile != INVALID_HANDLE_VALUE) CloseHandle(std::exchange(m_hFile, INVALID_HANDLE_VALUE));
    m_path.Empty();
}

UINT CFile::Read(void* buf, UINT count) {
    DWORD got = 0;
    if (!count || !ReadFile(m_hFile, buf, count, &got, nullptr)) return 0;
    return got;
}

BOOL CFile::Write(const void* buf, UINT count) {
    DWORD put = 0;
    // A partial write counts as failure. Writing zero bytes succeeds without calling the system.
    return (!count || WriteFile(m_hFile, buf, count, &put, nullptr)) && put == count;
}

LONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    LARGE_INTEGER to{}, now{};
    to.QuadPart = offset;
    return SetFilePointerEx(m_hFile, to, &now, from) ? now.QuadPart : -1;
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER n{};
    return GetFileSizeEx(m_hFile, &n) ? static_cast<ULONGLONG>(n.QuadPart) : 0;
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero{}, now{};
    return SetFilePointerEx(m_hFile, zero, &now, FILE_CURRENT) ? static_cast<ULONGLONG>(now.QuadPart) : 0;
}

BOOL CFile::SetLength(ULONGLONG length) {
    ULONGLONG pos = GetPosition();
    BOOL ok = Seek(static_cast<LONGLONG>(length), begin) >= 0 && SetEndOfFile(m_hFile);
    // SetEndOfFile cuts at the file pointer, so the pointer had to move. It goes back to where it
    // was, but not past the new end: cut to 40 bytes, position 100 becomes 40 and position 10
    // stays 10.
    Seek(static_cast<LONGLONG>(pos < length ? pos : length), begin);
    return ok;
}

// ---- CFileFind ----

BOOL CFileFind::FindFile(const wchar_t* pattern) {
    Close();
    CString p(pattern && *pattern ? pattern : L"*.*");
    // Finds the last separator of either kind, since a path may mix them: in "C:\a/b*.txt" the
    // slash at 4 wins over the backslash at 2, and the root becomes "C:\a/". With no separator the
    // root is empty.
    int cut = p.FindOneOf(L"\\/") < 0 ? -1 : (p.ReverseFind(L'\\') > p.ReverseFind(L'/') ? p.ReverseFind(L'\\') : p.ReverseFind(L'/'));
    m_root = cut < 0 ? CString() : p.Left(cut + 1);
    // The first match goes into m_next, not m_cur, so the getters describe it only after the first
    // FindNextFile.
    m_find = FindFirstFileW(p, &m_next);
    m_hasNext = m_find != INVALID_HANDLE_VALUE;
    return m_hasNext;
}

// Works one file ahead, so that the result can tell whether another follows. With two matches the
// first call returns TRUE on file one and the second returns FALSE on file two, which is still
// valid: a loop must process the current file before it stops.
BOOL CFileFind::FindNextFile() {
    if (!m_hasNext) return FALSE;
    m_cur = m_next;
    m_hasNext = ::FindNextFileW(m_find, &m_next) != FALSE;
    return m_hasNext;
}

void CFileFind::Close() {
    if (m_find != INVALID_HANDLE_VALUE) FindClose(std::exchange(m_find, INVALID_HANDLE_VALUE));
    m_hasNext = false;
}

CString CFileFind::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return dot < 0 ? name : name.Left(dot);
}

BOOL CFileFind::IsDots() const {
    return IsDirectory() && (!wcscmp(m_cur.cFileName, L".") || !wcscmp(m_cur.cFileName, L".."));
}

// ---- CFileDialog ----

CFileDialog::CFileDialog(BOOL open, const wchar_t* defExt, const wchar_t* fileName, DWORD flags,
                         const wchar_t* filter, CWnd* parent)
    : m_open(open), m_parent(parent), m_filter(filter), m_defExt(defExt) {
    // Copies at most one character less than the buffer holds; the array starts zeroed, so the
    // text stays terminated.
    if (fileName) wcsncpy(m_file, fileName, sizeof m_file / sizeof *m_file - 1);
    // The system wants the filter's parts separated by NULs.
    m_filter.Replace(L'|', L'\0');
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hInstance = GetModuleHandleW(nullptr);
    // m_ofn points into this object's own strings and buffers, so they must stay unchanged and in
    // place until DoModal returns.
    m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_file;
    m_ofn.nMaxFile = sizeof m_file / sizeof *m_file;
    m_ofn.lpstrFileTitle = m_title;
    m_ofn.nMaxFileTitle = sizeof m_title / sizeof *m_title;
    m_ofn.lpstrDefExt = m_defExt.IsEmpty() ? nullptr : m_defExt.GetString();
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

namespace {

// The file dialogs running on this thread: the window each is for, and
// whether that window's dialog ended meanwhile.
struct RunningFileDialog {
    HWND owner;
    bool dropped;
};
thread_local std::vector<RunningFileDialog*> t_fileDialogs;

bool IsOrIsOwnedBy(HWND w, HWND ending) {
    for (HWND h = w ? ::GetAncestor(w, GA_ROOT) : nullptr; h; h = ::GetWindow(h, GW_OWNER))
        if (h == ending) return true;
    return false;
}

}  // namespace

void fw::DropFileDialogsOf(HWND ending) {
    if (!ending) return;
    for (RunningFileDialog* d : t_fileDialogs)
        if (IsOrIsOwnedBy(d->owner, ending)) d->dropped = true;
}

INT_PTR CFileDialog::DoModal() {
    CWnd* owner = m_parent ? m_parent : AfxGetMainWnd();
    m_ofn.hwndOwner = CWnd::SafeHwnd(owner);
    RunningFileDialog running{m_ofn.hwndOwner, false};
    t_fileDialogs.push_back(&running);
    BOOL ok = m_open ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
    t_fileDialogs.erase(std::find(t_fileDialogs.begin(), t_fileDialogs.end(), &running));
    if (running.dropped) {
        m_file[0] = 0;
        m_title[0] = 0;
        return IDCANCEL;
    }
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const {
    CString path(m_file);
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and the whole text is the name.
    return path.Mid(path.ReverseFind(L'\\') + 1);
}

CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}
