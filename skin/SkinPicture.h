// Skin pictures and the drawing helpers every skinned control shares:
// picture sets of buttons, PNG and OLE picture loading into GDI bitmaps,
// window shapes from mask pictures, 32-bit DIB sections, cropping, and the
// drawing of skin texts and pictures from skin entries.
#pragma once
#include <windows.h>

#include "Gdi.h"
#include "String.h"
#include "Types.h"
#include "SkinItem.h"

inline CRect ToRect(const SkinRect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

// The four state pictures of a skin control and its optional shape. The set
// owns the four bitmaps; `mask` points at a bitmap of the caller's, and
// LoadButtonImages sets it to null when the set has no mask picture.
struct BtnImageSet {
    CBitmap normal;
    CBitmap over;
    CBitmap down;
    CBitmap disabled;
    CBitmap* mask = nullptr;
};

// GDI+ for as long as the object lives (the program, a test run).
class CGdiplusSession {
public:
    CGdiplusSession();
    ~CGdiplusSession();
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;
    bool Started() const noexcept { return m_token != 0; }

private:
    ULONG_PTR m_token = 0;
};

// The display text of a function code: [FUNC_STRING] "%X"; empty when missing.
CString GetFuncString(int code);

// Loads the set `name` from g_szAppDir + "skins\": name_normal.png, and
// _over/_down/_disable.png where they exist (else the normal picture again;
// sameForAll takes the normal picture for all four), and name_mask.bmp into
// *set->mask. `size` (may be null) receives the normal picture's size.
void LoadButtonImages(const CString& name, BOOL sameForAll, BtnImageSet* set, SIZE* size);

// Any picture GDI+ decodes into a 32-bit DIB section; pictures with 32 bits
// per pixel come out premultiplied by their alpha, for AlphaBlend. The bitmap
// stays empty and the size 0 x 0 when nothing was decoded.
BOOL LoadPngBitmap(const wchar_t* path, CBitmap* bitmap, SIZE* size);

// Decodes a picture into the cache LoadPngBitmap and DrawPictureFile read
// from, as they would; safe on any thread. FALSE when it does not decode.
BOOL DecodePicture(const wchar_t* path);

// BMP, JPG, GIF, ICO and the like through OLE picture loading; the bitmap's
// previous picture is replaced only by a decoded one.
BOOL LoadPictureFile(const wchar_t* path, CBitmap* bitmap, SIZE* size);

// Every pixel that is not pure white (alpha ignored), in the bitmap's
// coordinates; an empty region for an all-white bitmap, none for no bitmap.
CRgn BitmapToRegion(HBITMAP bitmap);

// A 32-bit bottom-up DIB section. With `owner`, its previous object is deleted
// and it takes the new bitmap; without, the caller owns the returned handle.
HBITMAP CreateDIB32(int width, int height, CGdiObject* owner);

// An owner-draw surface: a memory DC compatible with `compatible`, holding a
// 32-bit DIB of w x h, so what is blended into it keeps its alpha.
class CDibCanvas : public CDC {
public:
    CDibCanvas(HDC compatible, int w, int h);
    ~CDibCanvas();
    // The whole canvas onto `dest` at its origin.
    BOOL CopyTo(HDC dest) const { return ::BitBlt(dest, 0, 0, m_size.cx, m_size.cy, m_hDC, 0, 0, SRCCOPY); }

private:
    CBitmap m_dib;
    HGDIOBJ m_old = nullptr;
    CSize m_size;
};

// dest becomes a copy of src's rectangle (x1, y1)-(x2, y2), as a 32-bit DIB
// section that any DC draws (`dc` is not needed). Nothing happens without a source.
void CopyBitmapRect(CBitmap* dest, CDC* dc, CBitmap* src, int x1, int y1, int x2, int y2);

// Draws `text` (the entry's own text when empty) into the rectangle of the
// skin entry [section] key, moved down to centre one line; "\r\n" written as
// four characters breaks the line. Uses the DC's font, colour and mode.
void DrawSkinText(CDC* dc, const wchar_t* section, const wchar_t* key, const CString& text, UINT format);

// Draws a picture file (anything GDI+ decodes) stretched to (x, y, w, h)
// with GDI+'s default quality; FALSE when it cannot be loaded.
BOOL DrawPictureFile(HDC dc, const wchar_t* path, int x, int y, int w, int h);

// The picture file drawn with GDI+'s defaults, stretched to w x h, onto
// transparent premultiplied pixels: blending the result (AlphaBlend) gives
// what drawing the file there would. FALSE, *out unchanged, when it does not decode.
BOOL RenderPictureFile(const wchar_t* path, int w, int h, CBitmap* out);

// Draws the picture folder + the entry's text stretched into the entry's
// rectangle; nothing when the picture cannot be loaded.
void DrawSkinPicture(CDC* dc, const wchar_t* section, const wchar_t* key, const wchar_t* folder);
