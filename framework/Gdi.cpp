/*
 * Implements the owners of GDI objects and device contexts. CGdiObject holds one handle, and the
 * creating methods pass theirs through Attach, which deletes the one held before. CDC records in
 * m_kind how its handle was obtained, and Release uses that to choose the matching way to give it
 * back. The derived contexts differ in how they fill these members; CMemDC adds a bitmap to draw
 * into.
 */
#include "Gdi.h"

#include <utility>

CGdiObject& CGdiObject::operator=(CGdiObject&& o) noexcept {
    if (this != &o) Attach(o.Detach());
    return *this;
}

BOOL CGdiObject::Attach(HGDIOBJ h) noexcept {
    // Attaching the handle already held must not delete it. Attaching null does delete the old
    // object, so a failed creation leaves this one empty and returns FALSE.
    if (h == m_hObject) return h != nullptr;
    DeleteObject();
    m_hObject = h;
    return h != nullptr;
}

BOOL CGdiObject::DeleteObject() noexcept {
    if (!m_hObject) return FALSE;
    // Detach comes first, so the handle is forgotten even if the system refuses to delete it.
    BOOL ok = ::DeleteObject(Detach());
    return ok;
}

BOOL CGdiObject::CreateStockObject(int index) noexcept {
    // Deleting a stock object is harmless, so it may be owned like any other.
    return Attach(::GetStockObject(index));
}

int CGdiObject::GetObject(int size, void* out) const noexcept {
    return m_hObject ? ::GetObjectW(m_hObject, size, out) : 0;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const wchar_t* face) {
    return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

// A positive h makes a bottom-up bitmap, a negative one top-down. Rows of 32-bit pixels need no
// padding: 10 by 5 takes 5 rows of 40 bytes, 200 in all.
BOOL CBitmap::CreateDIB32(int w, int h, void** bits) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    BOOL ok = Attach(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0));
    // The pixels belong to the bitmap, so this pointer is valid only until the bitmap is deleted.
    if (bits) *bits = ok ? p : nullptr;
    return ok;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    // Zero width and height, without LR_DEFAULTSIZE, load the bitmap at its own size.
    return Attach(::LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, 0));
}

CSize CBitmap::GetSize() const {
    BITMAP bm{};
    if (!GetBitmap(&bm)) return CSize();
    return CSize(bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight);
}

CDC::CDC(CDC&& o) noexcept
    : m_hDC(std::exchange(o.m_hDC, nullptr)), m_kind(std::exchange(o.m_kind, Kind::None)),
      m_hWndOf(std::exchange(o.m_hWndOf, nullptr)) {}

CDC& CDC::operator=(CDC&& o) noexcept {
    if (this != &o) {
        Release();
        m_hDC = std::exchange(o.m_hDC, nullptr);
        m_kind = std::exchange(o.m_kind, Kind::None);
        m_hWndOf = std::exchange(o.m_hWndOf, nullptr);
    }
    return *this;
}

BOOL CDC::CreateCompatibleDC(HDC dc) {
    Release();
    m_hDC = ::CreateCompatibleDC(dc);
    m_kind = m_hDC ? Kind::Owned : Kind::None;
    return m_hDC != nullptr;
}

// A created context must be deleted, while one from GetDC or GetWindowDC must be released to its
// window. Afterwards the object is empty, so a second call does nothing and returns TRUE.
BOOL CDC::Release() {
    BOOL ok = TRUE;
    switch (m_kind) {
    case Kind::Owned: ok = ::DeleteDC(m_hDC); break;
    case Kind::Window: ok = ::ReleaseDC(m_hWndOf, m_hDC); break;
    case Kind::Paint:  // CPaintDC ends the paint itself; it needs its PAINTSTRUCT
    case Kind::Borrowed:
    case Kind::None: break;
    }
    m_hDC = nullptr;
    m_hWndOf = nullptr;
    m_kind = Kind::None;
    return ok;
}

CPoint CDC::SetBrushOrg(int x, int y) {
    POINT old{};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CSize CDC::GetTextExtent(const wchar_t* s, int n) const {
    SIZE sz{};
    ::GetTextExtentPoint32W(m_hDC, s, n, &sz);
    return CSize(sz);
}

void CDC::FillSolidRect(LPCRECT rc, COLORREF color) {
    // Opaque text output with no characters just fills the rectangle with the background colour,
    // so no brush has to be made; the old colour is then put back.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF color) {
    // The right and bottom edges are exclusive: x 10 and w 5 give right 15 and fill columns 10 to
    // 14.
    RECT rc{x, y, x + w, y + h};
    FillSolidRect(&rc, color);
}

CPoint CDC::MoveTo(int x, int y) {
    POINT old{};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPaintDC::CPaintDC(HWND wnd) {
    m_hDC = ::BeginPaint(wnd, &m_ps);
    m_hWndOf = wnd;
    m_kind = Kind::Paint;
}

CPaintDC::~CPaintDC() {
    if (m_kind == Kind::Paint) ::EndPaint(m_hWndOf, &m_ps);
    // EndPaint has already given the context back, so the object only lets go of the handle.
    Detach();
}

CClientDC::CClientDC(HWND wnd) {
    m_hDC = ::GetDC(wnd);
    m_hWndOf = wnd;
    m_kind = Kind::Window;
}

CWindowDC::CWindowDC(HWND wnd) {
    m_hDC = ::GetWindowDC(wnd);
    m_hWndOf = wnd;
    m_kind = Kind::Window;
}

// m_size keeps the size as asked for, while the bitmap is at least 1 by 1, because a bitmap with a
// zero side cannot be created.
CMemDC::CMemDC(HDC compatible, int w, int h) : m_size(w, h) {
    CreateCompatibleDC(compatible);
    // Top-down, 32 bits: what a bitmap compatible with a true-colour display
    // holds, made at a fraction of its cost under Wine (every control's
    // paint makes one).
    m_bitmap.CreateDIB32(w > 0 ? w : 1, -(h > 0 ? h : 1));
    // Keeps the bitmap the new context came with, for the destructor to put back.
    m_oldBitmap = ::SelectObject(m_hDC, m_bitmap);
}

CMemDC::~CMemDC() {
    // GDI does not delete a bitmap that is selected into a context, so m_bitmap must be out of it
    // before its own destructor runs, after this body.
    if (m_oldBitmap) ::SelectObject(m_hDC, m_oldBitmap);
    DeleteDC();
}
