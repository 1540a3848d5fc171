// GDI objects and device contexts. Ownership is in the type: CPen, CBrush,
// CFont, CBitmap and CRgn own their handle and delete it when they die (move
// only); a plain HPEN, HBRUSH, ... is a borrowed handle. CDC owns a DC it made;
// CDCHandle borrows one (a DRAWITEMSTRUCT's DC); CPaintDC, CClientDC and
// CWindowDC give back the DC they took from a window.
#pragma once
#include <windows.h>

#include "String.h"
#include "Types.h"

// Ties GDI handles to C++ scopes and forwards drawing calls to Win32. The pen, brush, font, bitmap
// and region classes differ mainly in how they create a handle; each hands it to
// CGdiObject::Attach, and the base destructor deletes it. The DC classes share m_hDC and a Kind
// that records how the DC was obtained, which decides how it must be given back. The two halves
// meet in SelectObject: a DC only refers to the object selected into it, so the object has to be
// swapped out before it is deleted. CSelectGuard and CMemDC keep that order.
class CWnd;

class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ h) noexcept : m_hObject(h) {}
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // Detach empties the source, so only one of the two destructors has a handle to delete.
    CGdiObject(CGdiObject&& o) noexcept : m_hObject(o.Detach()) {}
    CGdiObject& operator=(CGdiObject&& o) noexcept;
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }
    // The converted handle is still owned by this object. It goes stale once the object dies or is
    // given another handle, so do not keep it longer.
    operator HGDIOBJ() const noexcept { return m_hObject; }
    // Takes ownership of h; an object already held is deleted first.
    BOOL Attach(HGDIOBJ h) noexcept;
    // After this the caller must delete the handle; the destructor finds null here.
    HGDIOBJ Detach() noexcept { HGDIOBJ h = m_hObject; m_hObject = nullptr; return h; }
    BOOL DeleteObject() noexcept;
    BOOL CreateStockObject(int index) noexcept;
    int GetObject(int size, void* out) const noexcept;
    UINT GetObjectType() const noexcept { return m_hObject ? ::GetObjectType(m_hObject) : 0; }

    HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor cannot return the BOOL, so failure shows only as a null handle. Use the
    // default constructor and CreatePen where the result matters.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    CPen(CPen&&) = default;
    CPen& operator=(CPen&&) = default;
    // The argument is evaluated first, so the new pen is created before Attach deletes the old
    // one. The other Create functions that call Attach inline work in the same order.
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    operator HPEN() const noexcept { return static_cast<HPEN>(m_hObject); }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(CBrush&&) = default;
    CBrush& operator=(CBrush&&) = default;
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreatePatternBrush(HBITMAP bmp) { return Attach(::CreatePatternBrush(bmp)); }
    BOOL CreateHatchBrush(int style, COLORREF color) { return Attach(::CreateHatchBrush(style, color)); }
    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    CFont(CFont&&) = default;
    CFont& operator=(CFont&&) = default;
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const wchar_t* face);
    BOOL CreateFontIndirect(const LOGFONTW* lf) { return Attach(::CreateFontIndirectW(lf)); }
    BOOL GetLogFont(LOGFONTW* lf) const { return GetObject(sizeof *lf, lf) != 0; }
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }
};

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    CBitmap(CBitmap&&) = default;
    CBitmap& operator=(CBitmap&&) = default;
    BOOL CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
        return Attach(::CreateBitmap(w, h, planes, bpp, bits));
    }
    // Pass the DC the bitmap should match, usually a screen or window DC. A fresh memory DC holds
    // a 1 x 1 monochrome bitmap, so matching that one yields a monochrome bitmap.
    BOOL CreateCompatibleBitmap(HDC dc, int w, int h) { return Attach(::CreateCompatibleBitmap(dc, w, h)); }
    // A 32-bit DIB section; bits (may be null) receives its pixels. A positive
    // height gives bottom-up rows, a negative one top-down rows.
    BOOL CreateDIB32(int w, int h, void** bits = nullptr);
    // A bitmap resource of the program.
    BOOL LoadBitmap(UINT id);
    int GetBitmap(BITMAP* bm) const { return GetObject(sizeof *bm, bm); }
    CSize GetSize() const;  // 0 x 0 when empty
    operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }
};

class CRgn : public CGdiObject {
public:
    CRgn() = default;
    CRgn(CRgn&&) = default;
    CRgn& operator=(CRgn&&) = default;
    // The right and bottom edges lie outside the region: (0, 0, 10, 10) contains the point (9, 9)
    // but not (10, 10).
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(const RECT& rc) { return Attach(::CreateRectRgnIndirect(&rc)); }
    BOOL CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
    BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
        return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
    }
    // count is the size of data in bytes, not a number of rectangles. A null xf means no
    // transformation.
    BOOL CreateFromData(const XFORM* xf, int count, const RGNDATA* data) {
        return Attach(::ExtCreateRegion(xf, static_cast<DWORD>(count), data));
    }
    // This region becomes a op b; it must exist already (e.g. an empty rectangle).
    int CombineRgn(HRGN a, HRGN b, int mode) { return ::CombineRgn(*this, a, b, mode); }
    // Like CombineRgn, this writes into an existing region, so create one first. The result is a
    // region type, with ERROR (0) for failure.
    int CopyRgn(HRGN src) { return ::CombineRgn(*this, src, nullptr, RGN_COPY); }
    BOOL SetRectRgn(int l, int t, int r, int b) { return ::SetRectRgn(*this, l, t, r, b); }
    int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    int GetRgnBox(LPRECT rc) const { return ::GetRgnBox(*this, rc); }
    BOOL EqualRgn(HRGN other) const { return ::EqualRgn(*this, other); }
    operator HRGN() const noexcept { return static_cast<HRGN>(m_hObject); }
};

// Selects an object into a DC and puts the previous one back when it dies.
class CSelectGuard {
public:
    // A null obj selects nothing and leaves m_old null, so the destructor does nothing either.
    // Declare the guard after both the DC and the object: locals die in reverse order, so the
    // selection is undone while both still exist. Not for regions, where SelectObject returns a
    // complexity code instead of the previous handle.
    CSelectGuard(HDC dc, HGDIOBJ obj) noexcept : m_dc(dc), m_old(obj ? ::SelectObject(dc, obj) : nullptr) {}
    CSelectGuard(const CSelectGuard&) = delete;
    CSelectGuard& operator=(const CSelectGuard&) = delete;
    ~CSelectGuard() { if (m_old) ::SelectObject(m_dc, m_old); }
    HGDIOBJ Old() const noexcept { return m_old; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Holds one DC and how it was obtained. Apart from the handle itself, drawing state such as
// colours, modes and selected objects lives in the DC, so changes made through a borrowed DC
// remain for its lender unless they are restored.
class CDC {
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    CDC(CDC&& o) noexcept;
    CDC& operator=(CDC&& o) noexcept;
    ~CDC() { Release(); }

    // A memory DC compatible with `dc` (the screen when null); owned.
    BOOL CreateCompatibleDC(HDC dc);
    // Lets a null CDC pointer mean the screen. A bare nullptr fits both overloads equally and does
    // not compile, so cast it to HDC or CDC*.
    BOOL CreateCompatibleDC(CDC* dc) { return CreateCompatibleDC(dc ? dc->m_hDC : nullptr); }
    BOOL DeleteDC() { return Release(); }
    // Borrowing: the DC is used, not released, and Detach hands it back.
    void Attach(HDC dc) { Release(); m_hDC = dc; m_kind = Kind::Borrowed; }
    // Clears the kind with the handle, so this object no longer answers for the DC. If it was
    // owned, the caller must now delete it.
    HDC Detach() noexcept { HDC h = m_hDC; m_hDC = nullptr; m_kind = Kind::None; return h; }
    HDC GetSafeHdc() const noexcept { return m_hDC; }
    operator HDC() const noexcept { return m_hDC; }

    HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
    // The typed overloads return the previous object in its own type. Keep that result and select
    // it back before p is deleted; p itself must not be null.
    HPEN SelectObject(CPen* p) { return static_cast<HPEN>(::SelectObject(m_hDC, p->m_hObject)); }
    HBRUSH SelectObject(CBrush* p) { return static_cast<HBRUSH>(::SelectObject(m_hDC, p->m_hObject)); }
    HFONT SelectObject(CFont* p) { return static_cast<HFONT>(::SelectObject(m_hDC, p->m_hObject)); }
    HBITMAP SelectObject(CBitmap* p) { return static_cast<HBITMAP>(::SelectObject(m_hDC, p->m_hObject)); }
    // The DC takes a copy of the region for clipping, so p may be changed or deleted afterwards.
    // The result is a region type, not the previous region.
    int SelectObject(CRgn* p) { return ::SelectClipRgn(m_hDC, *p); }
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }
    HGDIOBJ GetCurrentObject(UINT type) const { return ::GetCurrentObject(m_hDC, type); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // saved is the value SaveDC returned, or -1 for the latest save. Restoring an earlier level
    // also discards the saves made after it.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    UINT SetTextAlign(UINT flags) { return ::SetTextAlign(m_hDC, flags); }
    // Set on the destination DC, where StretchBlt reads it. After choosing HALFTONE call
    // SetBrushOrg, since that mode can leave the brush origin misaligned.
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    CPoint SetBrushOrg(int x, int y);
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    CSize GetTextExtent(const wchar_t* s, int n) const;
    CSize GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetLength()); }
    BOOL GetTextMetrics(TEXTMETRICW* tm) const { return ::GetTextMetricsW(m_hDC, tm); }
    int DrawText(const CString& s, LPRECT rc, UINT format) {
        return ::DrawTextW(m_hDC, s, s.GetLength(), rc, format);
    }
    int DrawText(const wchar_t* s, int n, LPRECT rc, UINT format) { return ::DrawTextW(m_hDC, s, n, rc, format); }
    BOOL TextOut(int x, int y, const CString& s) { return ::TextOutW(m_hDC, x, y, s, s.GetLength()); }

    BOOL BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, w, h, src, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, w, h, src, sx, sy, sw, sh, rop);
    }
    // With AC_SRC_ALPHA in bf the source pixels must be premultiplied: a half-transparent pure red
    // is stored as red 128 with alpha 128, not red 255.
    BOOL AlphaBlend(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, BLENDFUNCTION bf) {
        return ::AlphaBlend(m_hDC, x, y, w, h, src, sx, sy, sw, sh, bf);
    }
    BOOL TransparentBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, UINT transparent) {
        return ::TransparentBlt(m_hDC, x, y, w, h, src, sx, sy, sw, sh, transparent);
    }
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }

    // The right and bottom edges are not painted: {0, 0, 10, 10} fills pixels 0 to 9 each way.
    void FillRect(LPCRECT rc, HBRUSH brush) { ::FillRect(m_hDC, rc, brush); }
    void FillSolidRect(LPCRECT rc, COLORREF color);
    void FillSolidRect(int x, int y, int w, int h, COLORREF color);
    void FrameRect(LPCRECT rc, HBRUSH brush) { ::FrameRect(m_hDC, rc, brush); }
    // Drawn with XOR, so a second call with the same rectangle erases it. Calls must therefore
    // come in pairs.
    void DrawFocusRect(LPCRECT rc) { ::DrawFocusRect(m_hDC, rc); }
    BOOL FillRgn(HRGN rgn, HBRUSH brush) { return ::FillRgn(m_hDC, rgn, brush); }
    BOOL FrameRgn(HRGN rgn, HBRUSH brush, int w, int h) { return ::FrameRgn(m_hDC, rgn, brush, w, h); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT rc) { return ::Rectangle(m_hDC, rc->left, rc->top, rc->right, rc->bottom); }
    BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
    CPoint MoveTo(int x, int y);
    // The end point is not drawn: after MoveTo(0, 0), LineTo(5, 0) paints x 0 to 4. The current
    // position still moves to (5, 0), so joined lines leave no gap.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

    int GetClipBox(LPRECT rc) const { return ::GetClipBox(m_hDC, rc); }
    // Can only shrink the clip area. To widen it again, use SaveDC before and RestoreDC after, or
    // SelectClipRgn with null to drop the clip region.
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int SelectClipRgn(HRGN rgn) { return ::SelectClipRgn(m_hDC, rgn); }

    HDC m_hDC = nullptr;

protected:
    // Win32 ends each kind differently: DeleteDC for a DC that was created, ReleaseDC for one
    // taken from a window, EndPaint for one from BeginPaint, and nothing for a borrowed one. Keep
    // m_kind in step whenever m_hDC changes.
    enum class Kind { None, Owned, Borrowed, Window, Paint };
    BOOL Release();
    Kind m_kind = Kind::None;
    HWND m_hWndOf = nullptr;  // the window a Window/Paint DC goes back to
};

class CDCHandle : public CDC {
public:
    explicit CDCHandle(HDC dc) { Attach(dc); }
};

// EndPaint needs the PAINTSTRUCT that BeginPaint filled. m_ps is gone by the time ~CDC runs, which
// is why this class has its own destructor. Use it only while handling WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    explicit CPaintDC(HWND wnd);
    PAINTSTRUCT m_ps{};
    ~CPaintDC();
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);  // null: the screen
    explicit CClientDC(HWND wnd);
};

// Coordinates start at the top left of the whole window, frame and caption included, unlike
// CClientDC, which starts at the client area.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    explicit CWindowDC(HWND wnd);
};

// A memory DC with a 32-bit DIB section of the given size selected into it;
// the caller draws into it and copies it out with CopyTo. Restores and frees
// everything it made when it dies.
class CMemDC : public CDC {
public:
    CMemDC(HDC compatible, int w, int h);
    // The old bitmap has to be selected back in this body: m_bitmap is destroyed right after it
    // and the DC only later in ~CDC, so otherwise the bitmap would be deleted while still
    // selected.
    ~CMemDC();
    CSize GetSize() const noexcept { return m_size; }
    BOOL CopyTo(HDC dest, int x = 0, int y = 0) const {
        return ::BitBlt(dest, x, y, m_size.cx, m_size.cy, m_hDC, 0, 0, SRCCOPY);
    }
    // The bitmap stays selected into this DC, and GDI allows a bitmap in only one DC at a time, so
    // do not select it into another.
    CBitmap& Bitmap() noexcept { return m_bitmap; }

private:
    CBitmap m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    CSize m_size;
};
