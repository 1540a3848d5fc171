#include "SkinPicture.h"

#include <ole2.h>
#include <olectl.h>
#include <gdiplus.h>

#include <cwctype>
#include <exception>
#include <map>
#include <memory>
#include <future>
#include <mutex>
#include <vector>

#include "SkinGlobals.h"
#include "settings/FileIo.h"

namespace gp = Gdiplus::DllExports;

// ---- GDI+ ----

CGdiplusSession::CGdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    // A zero token marks a failed start, so the destructor shuts down only what was started.
    if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok) m_token = 0;
}

CGdiplusSession::~CGdiplusSession() {
    if (m_token) Gdiplus::GdiplusShutdown(m_token);
}

namespace {

// GDI+ objects of the flat API, released by their owners.
struct GpBitmapOwner {
    Gdiplus::GpBitmap* p = nullptr;
    ~GpBitmapOwner() { if (p) gp::GdipDisposeImage(p); }
};
struct GpGraphicsOwner {
    Gdiplus::GpGraphics* p = nullptr;
    ~GpGraphicsOwner() { if (p) gp::GdipDeleteGraphics(p); }
};

bool FileExists(const wchar_t* path) {
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

void PutSize(SIZE* size, LONG cx, LONG cy) {
    if (size) *size = SIZE{cx, cy};
}

// b, g, r times a / 255, rounded down; a as it is.
inline uint32_t Premultiply(uint32_t argb) {
    // 0x80FF0000 has alpha 128, so red becomes 255 * 128 / 255 = 128 and the result is 0x80800000.
    // Alpha 255 changes nothing.
    uint32_t a = argb >> 24;
    uint32_t r = ((argb >> 16) & 0xFF) * a / 255;
    uint32_t g = ((argb >> 8) & 0xFF) * a / 255;
    uint32_t b = (argb & 0xFF) * a / 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

// ---- Names ----

CString GetFuncString(int code) {
    CString key;
    // The key is the code in upper-case hexadecimal without padding: 26 looks up "1A".
    key.Format(L"%X", code);
    return CString(g_skinIni.GetString(L"FUNC_STRING", key, L""));
}

void LoadButtonImages(const CString& name, BOOL sameForAll, BtnImageSet* set, SIZE* size) {
    if (!set) return;
    CString base = CString(g_szAppDir) + L"skins\\" + name;
    CString normal = base + L"_normal.png";
    LoadPngBitmap(normal, &set->normal, size);
    struct { CBitmap* bitmap; const wchar_t* suffix; } states[] = {
        {&set->over, L"_over.png"}, {&set->down, L"_down.png"}, {&set->disabled, L"_disable.png"}};
    for (auto& s : states) {
        CString path = base + s.suffix;
        // A state without a file of its own shows the normal picture, as all do with sameForAll.
        LoadPngBitmap(!sameForAll && FileExists(path) ? path : normal, s.bitmap, nullptr);
    }
    CString mask = base + L"_mask.bmp";
    // set->mask works both ways: the caller offers a bitmap, and null comes back when there is no
    // mask file.
    if (set->mask && FileExists(mask)) LoadPngBitmap(mask, set->mask, nullptr);
    else set->mask = nullptr;
}

// ---- Loading ----

namespace {

// A picture as GDI+ decodes it: straight ARGB rows, top-down.
struct Decoded {
    UINT width = 0, height = 0;
    bool alpha = false;  // the file has an alpha channel
    std::vector<uint32_t> argb;
};

// Every window decodes the same few pictures again at each layout and
// paint: they are decoded once and kept while the file stays unchanged. A
// picture another thread is decoding (ahead of use) is waited for. A decode
// that fails, also for want of memory, gives no picture, as a missing file
// does, and is tried again by the next load.
class DecodeCache {
public:
    using Picture = std::shared_ptr<const Decoded>;

    Picture Get(const wchar_t* path) noexcept {
        try {
            return Find(path);
        } catch (...) {
            return nullptr;
        }
    }

private:
    Picture Find(const wchar_t* path) {
        fileio::Stamp stamp;
        if (!path || !fileio::GetStamp(path, &stamp)) return nullptr;
        const std::wstring key = Key(path);
        std::unique_lock<std::mutex> lock(m_mutex);
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->second.stamp == stamp) return it->second.picture;
        // Another thread decodes it now (ahead of use): its result is ours.
        auto busy = m_pending.find(key);
        if (busy != m_pending.end() && busy->second.stamp == stamp) {
            std::shared_future<Picture> result = busy->second.result;
            lock.unlock();
            return result.get();
        }
        std::promise<Picture> done;
        m_pending[key] = Pending{stamp, done.get_future().share()};
        lock.unlock();
        Picture picture;
        try {
            picture = Load(path);
        } catch (const std::exception&) {
            picture = nullptr;
        }
        lock.lock();
        try {
            if (picture) m_entries[key] = Entry{stamp, picture};
        } catch (const std::exception&) {
            // Not kept: the next load decodes it again.
        }
        busy = m_pending.find(key);
        if (busy != m_pending.end() && busy->second.stamp == stamp) m_pending.erase(busy);
        lock.unlock();
        done.set_value(picture);
        return picture;
    }

    // 134217728 bytes, counting decoded pixels and file bytes together.
    static constexpr size_t kLimit = size_t(128) << 20;
    struct Entry {
        fileio::Stamp stamp;
        std::shared_ptr<const Decoded> picture;
    };
    // The file's bytes stay beside the picture so that a match by hash can be confirmed byte for
    // byte.
    struct Content {
        std::shared_ptr<const std::string> bytes;
        std::shared_ptr<const Decoded> picture;
    };

    struct Pending {
        fileio::Stamp stamp;
        std::shared_future<Picture> result;
    };

    // The file read and decoded, or a decoded picture of the same bytes.
    Picture Load(const wchar_t* path) {
        // Picture sets are often copies of one plate under many names: files
        // with the same bytes share one decoded picture.
        auto bytes = std::make_shared<std::string>();
        if (fileio::ReadWhole(path, *bytes) != fileio::ReadResult::Ok || bytes->empty()) return nullptr;
        const uint64_t hash = Hash(*bytes);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto range = m_contents.equal_range(hash);
            for (auto it = range.first; it != range.second; ++it)
                if (*it->second.bytes == *bytes) return it->second.picture;
        }
        std::shared_ptr<const Decoded> picture = Decode(*bytes);
        if (!picture) return nullptr;
        std::lock_guard<std::mutex> lock(m_mutex);
        // A 100 by 50 picture counts 20000 bytes plus the size of its file.
        const size_t size = picture->argb.size() * sizeof(uint32_t) + bytes->size();
        // Over the limit all kept pictures go at once; callers still holding one keep it alive
        // through their shared_ptr. A single picture above the limit is still stored.
        if (m_bytes + size > kLimit) {
            m_entries.clear();
            m_contents.clear();
            m_bytes = 0;
        }
        m_contents.emplace(hash, Content{bytes, picture});
        m_bytes += size;
        return picture;
    }

    static uint64_t Hash(const std::string& bytes) {
        uint64_t h = 1469598103934665603ull;  // FNV-1a
        for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
        return h;
    }

    // The full path without regard to case, as the file system compares names.
    static std::wstring Key(const wchar_t* path) {
        wchar_t full[MAX_PATH * 2];
        DWORD n = GetFullPathNameW(path, MAX_PATH * 2, full, nullptr);
        // Relative and absolute spellings meet in one key; a path that does not fit the buffer is
        // used as given.
        std::wstring key = n > 0 && n < MAX_PATH * 2 ? std::wstring(full, n) : std::wstring(path);
        for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
        return key;
    }

    static std::shared_ptr<const Decoded> Decode(const std::string& bytes) {
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        if (!mem) return nullptr;
        if (void* p = GlobalLock(mem)) {
            memcpy(p, bytes.data(), bytes.size());
            GlobalUnlock(mem);
        }
        struct StreamOwner {
            IStream* p = nullptr;
            ~StreamOwner() { if (p) p->Release(); }
        } stream;  // outlives the picture read from it
        // With TRUE the stream frees mem on its last release; if no stream is made, mem is still
        // ours to free.
        if (FAILED(CreateStreamOnHGlobal(mem, TRUE, &stream.p))) {
            GlobalFree(mem);
            return nullptr;
        }
        GpBitmapOwner img;
        if (gp::GdipCreateBitmapFromStream(stream.p, &img.p) != Gdiplus::Ok) return nullptr;
        auto out = std::make_shared<Decoded>();
        Gdiplus::PixelFormat format = 0;
        gp::GdipGetImageWidth(img.p, &out->width);
        gp::GdipGetImageHeight(img.p, &out->height);
        gp::GdipGetImagePixelFormat(img.p, &format);
        if (!out->width || !out->height) return nullptr;
        // A 32-bit format without alpha counts as well; GDI+ hands its pixels over with alpha 255,
        // which Premultiply leaves as they are.
        out->alpha = Gdiplus::GetPixelFormatSize(format) == 32;
        Gdiplus::GpRect all(0, 0, static_cast<INT>(out->width), static_cast<INT>(out->height));
        Gdiplus::BitmapData data{};
        if (gp::GdipBitmapLockBits(img.p, &all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) !=
            Gdiplus::Ok)
            return nullptr;
        out->argb.resize(static_cast<size_t>(out->width) * out->height);
        for (UINT y = 0; y < out->height; ++y) {
            // Stride may be wider than width * 4, so the rows are copied one by one and end up
            // packed.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
            std::copy(row, row + out->width, out->argb.begin() + static_cast<std::ptrdiff_t>(y) * out->width);
        }
        gp::GdipBitmapUnlockBits(img.p, &data);
        return out;
    }

    std::mutex m_mutex;
    std::map<std::wstring, Entry> m_entries;
    std::map<std::wstring, Pending> m_pending;  // being decoded, by the full path
    // A multimap, because different files can share a hash.
    std::multimap<uint64_t, Content> m_contents;
    size_t m_bytes = 0;
};

DecodeCache& Pictures() {
    static DecodeCache cache;
    return cache;
}

}  // namespace

// Called ahead of use, this fills the cache that the loading and drawing functions read.
BOOL DecodePicture(const wchar_t* path) { return Pictures().Get(path) != nullptr; }

// On failure the size is 0,0 and bitmap keeps what it had.
BOOL LoadPngBitmap(const wchar_t* path, CBitmap* bitmap, SIZE* size) {
    PutSize(size, 0, 0);
    if (!bitmap) return FALSE;
    std::shared_ptr<const Decoded> pic = Pictures().Get(path);
    if (!pic) return FALSE;
    void* bits = nullptr;
    CBitmap dib;
    // Top-down, so that rows copy in the order GDI+ gives them.
    if (!dib.CreateDIB32(static_cast<int>(pic->width), -static_cast<int>(pic->height), &bits)) return FALSE;
    auto* out = static_cast<uint32_t*>(bits);
    // Premultiplied because AlphaBlend expects it; 32-bit rows need no padding, so one running
    // pointer covers the whole DIB.
    for (uint32_t px : pic->argb) *out++ = pic->alpha ? Premultiply(px) : px;
    PutSize(size, static_cast<LONG>(pic->width), static_cast<LONG>(pic->height));
    bitmap->Attach(dib.Detach());
    return TRUE;
}

namespace {

// The decoded picture drawn into a bitmap of our own: the picture's own
// handle dies with the picture object.
HBITMAP BitmapOfPicture(IPicture* pic) {
    OLE_HANDLE handle = 0;
    SHORT type = PICTYPE_NONE;
    pic->get_Type(&type);
    if (type == PICTYPE_BITMAP && SUCCEEDED(pic->get_Handle(&handle)) && handle)
        return static_cast<HBITMAP>(CopyImage(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Icons, metafiles: rendered at their size in pixels.
    OLE_XSIZE_HIMETRIC hw = 0;
    OLE_YSIZE_HIMETRIC hh = 0;
    pic->get_Width(&hw);
    pic->get_Height(&hh);
    HDC screen = GetDC(nullptr);
    // HIMETRIC units are 0.01 mm, 2540 to the inch: 2540 at 96 dpi gives 96 pixels.
    int w = MulDiv(hw, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    int h = MulDiv(hh, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    ReleaseDC(nullptr, screen);
    if (w <= 0 || h <= 0) return nullptr;
    CBitmap bmp;
    if (!CreateDIB32(w, h, &bmp)) return nullptr;
    CDC mem;
    mem.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CSelectGuard sel(mem, bmp);
    // The picture's y axis points up, so the source starts at hh and runs by -hh; otherwise it
    // would come out upside down.
    pic->Render(mem, 0, 0, w, h, 0, hh, hw, -hh, nullptr);
    return static_cast<HBITMAP>(bmp.Detach());
}

}  // namespace

BOOL LoadPictureFile(const wchar_t* path, CBitmap* bitmap, SIZE* size) {
    PutSize(size, 0, 0);
    if (!path || !bitmap) return FALSE;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    DWORD length = GetFileSize(file, nullptr);
    // An empty file or a failed size query leaves mem null, and ok then stays false.
    HGLOBAL mem = length && length != INVALID_FILE_SIZE ? GlobalAlloc(GMEM_MOVEABLE, length) : nullptr;
    DWORD read = 0;
    bool ok = false;
    if (mem) {
        void* p = GlobalLock(mem);
        ok = p && ReadFile(file, p, length, &read, nullptr) && read == length;
        GlobalUnlock(mem);
    }
    CloseHandle(file);
    if (!ok) {
        if (mem) GlobalFree(mem);
        return FALSE;
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(mem, TRUE, &stream))) {  // the stream frees the memory
        GlobalFree(mem);
        return FALSE;
    }
    IPicture* pic = nullptr;
    HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture, reinterpret_cast<void**>(&pic));
    stream->Release();
    if (FAILED(hr) || !pic) return FALSE;
    HBITMAP copy = BitmapOfPicture(pic);
    pic->Release();
    if (!copy) return FALSE;
    bitmap->Attach(copy);
    CSize s = bitmap->GetSize();
    PutSize(size, s.cx, s.cy);
    return TRUE;
}

// ---- Bitmap helpers ----

HBITMAP CreateDIB32(int width, int height, CGdiObject* owner) {
    CBitmap dib;
    dib.CreateDIB32(width, height, nullptr);
    HBITMAP bmp = static_cast<HBITMAP>(dib.Detach());
    // With an owner the handle belongs to it, replacing its former object, and the caller must not
    // delete the returned value; without one the caller has to.
    if (owner) {
        owner->DeleteObject();
        owner->Attach(bmp);
    }
    return bmp;
}

CDibCanvas::CDibCanvas(HDC compatible, int w, int h) : m_size(w, h) {
    CreateCompatibleDC(compatible);
    ::CreateDIB32(w, h, &m_dib);
    if (m_dib.GetSafeHandle()) m_old = ::SelectObject(m_hDC, m_dib);
}

CDibCanvas::~CDibCanvas() {
    // GDI does not delete a bitmap that is still selected, so the old one goes back before m_dib
    // is freed.
    if (m_old) ::SelectObject(m_hDC, m_old);
}

CRgn BitmapToRegion(HBITMAP bitmap) {
    CRgn result;
    BITMAP bm{};
    if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm)) return result;
    const int w = bm.bmWidth;
    const int h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;

    // Our own top-down copy, whatever the source's depth and row order.
    CBitmap copy;
    void* bits = nullptr;
    // Negative height puts row 0 first, so that y in the scan is the region's y.
    if (!copy.CreateDIB32(w, -h, &bits)) return result;
    {
        CDC src, dst;
        if (!src.CreateCompatibleDC(static_cast<HDC>(nullptr)) || !dst.CreateCompatibleDC(static_cast<HDC>(nullptr)))
            return result;
        CSelectGuard s(src, bitmap);
        CSelectGuard d(dst, copy);
        dst.BitBlt(0, 0, w, h, src, 0, 0, SRCCOPY);
    }
    // GDI may still hold the copy in its batch, and the pixels are read directly below.
    GdiFlush();

    // CombineRgn needs an existing region to add to; an all-white bitmap returns this empty one,
    // unlike the null region of a failure.
    result.CreateRectRgn(0, 0, 0, 0);
    constexpr DWORD kGrow = 100;
    constexpr DWORD kBatch = 2000;
    std::vector<BYTE> buffer;
    DWORD capacity = 0, count = 0;
    auto header = [&] { return reinterpret_cast<RGNDATAHEADER*>(buffer.data()); };
    // Joins the collected rectangles into result and starts counting afresh; the buffer keeps its
    // capacity for the next batch.
    auto flush = [&] {
        if (!count) return;
        RGNDATAHEADER* hd = header();
        hd->dwSize = sizeof(RGNDATAHEADER);
        hd->iType = RDH_RECTANGLES;
        hd->nCount = count;
        hd->nRgnSize = count * sizeof(RECT);
        SetRect(&hd->rcBound, 0, 0, w, h);
        HRGN part = ExtCreateRegion(nullptr, sizeof(RGNDATAHEADER) + count * sizeof(RECT),
                                    reinterpret_cast<const RGNDATA*>(buffer.data()));
        if (part) {
            result.CombineRgn(result, part, RGN_OR);
            ::DeleteObject(part);
        }
        count = 0;
    };
    auto add = [&](int x1, int y, int x2) {
        if (count == capacity) {
            capacity += kGrow;
            buffer.resize(sizeof(RGNDATAHEADER) + capacity * sizeof(RECT));
        }
        // Taken anew on each call, as resize can move the buffer.
        RECT* rects = reinterpret_cast<RECT*>(buffer.data() + sizeof(RGNDATAHEADER));
        SetRect(&rects[count++], x1, y, x2, y + 1);
        if (count == kBatch) flush();
    };

    const auto* px = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(w);
        // Each run of non-white pixels becomes one rectangle a row high: white at 0 and 1, dark at
        // 2 to 4 gives left 2, right 5. The top byte is masked out, so alpha plays no part.
        for (int x = 0; x < w;) {
            while (x < w && (row[x] & 0xFFFFFF) == 0xFFFFFF) ++x;
            int start = x;
            while (x < w && (row[x] & 0xFFFFFF) != 0xFFFFFF) ++x;
            if (x > start) add(start, y, x);
        }
    }
    flush();
    return result;
}

// A 32-bit DIB section rather than a bitmap compatible with the window: it
// draws the same, keeps the alpha, and under Wine costs a twentieth of a
// display-compatible bitmap, which every control makes several of per layout.
void CopyBitmapRect(CBitmap* dest, CDC*, CBitmap* src, int x1, int y1, int x2, int y2) {
    // dest is emptied before src is read, so the two must be different bitmaps; with no source,
    // dest keeps its content.
    if (!dest || !src || !src->GetSafeHandle()) return;
    dest->DeleteObject();
    CreateDIB32(x2 - x1, y2 - y1, dest);
    CDC from, to;
    from.CreateCompatibleDC(static_cast<HDC>(nullptr));
    to.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CSelectGuard s(from, *src);
    CSelectGuard d(to, *dest);
    to.BitBlt(0, 0, x2 - x1, y2 - y1, from, x1, y1, SRCCOPY);
}

// ---- Drawing from skin entries ----

void DrawSkinText(CDC* dc, const wchar_t* section, const wchar_t* key, const CString& text, UINT format) {
    if (!dc) return;
    SkinTextItem item;
    ParseSkinTextItem(g_skinIni.GetString(section, key, L""), &item);
    CString s = text.IsEmpty() ? CString(item.text) : text;
    // The skin file spells a line break as the four characters \r\n; here it becomes a space and a
    // real break.
    s.Replace(L"\\r\\n", L" \r\n");
    CRect rc = ToRect(item.rect);
    // Measured with the font selected in dc: a rectangle from 10 to 40 and a text 14 high move top
    // to 18.
    rc.top += (rc.Height() - dc->GetTextExtent(s).cy) / 2;
    dc->DrawText(s, rc, format);
}

BOOL DrawPictureFile(HDC dc, const wchar_t* path, int x, int y, int w, int h) {
    if (!dc || !path) return FALSE;
    std::shared_ptr<const Decoded> pic = Pictures().Get(path);
    if (!pic) return FALSE;
    GpGraphicsOwner g;
    if (gp::GdipCreateFromHDC(dc, &g.p) != Gdiplus::Ok) return FALSE;
    // GDI+ only reads the pixels while it draws; the cache keeps them alive.
    GpBitmapOwner img;
    // Wraps the cached pixels without copying; they are straight alpha, hence ARGB and not PARGB.
    if (gp::GdipCreateBitmapFromScan0(static_cast<INT>(pic->width), static_cast<INT>(pic->height),
                                      static_cast<INT>(pic->width * 4), PixelFormat32bppARGB,
                                      reinterpret_cast<BYTE*>(const_cast<uint32_t*>(pic->argb.data())),
                                      &img.p) != Gdiplus::Ok)
        return FALSE;
    return gp::GdipDrawImageRectI(g.p, img.p, x, y, w, h) == Gdiplus::Ok;
}

BOOL RenderPictureFile(const wchar_t* path, int w, int h, CBitmap* out) {
    void* bits = nullptr;
    CBitmap dib;
    // Top-down, so that its bits match the positive stride of the GDI+ target below.
    if (!out || w <= 0 || h <= 0 || !dib.CreateDIB32(w, -h, &bits)) return FALSE;
    std::shared_ptr<const Decoded> pic = Pictures().Get(path);
    if (!pic) return FALSE;
    GpBitmapOwner source, target;
    GpGraphicsOwner g;
    // The target wraps the DIB's own bits in PARGB, so GDI+ scales straight into them and the
    // result is ready for AlphaBlend. A failed step leaves out untouched.
    const bool ok =
        gp::GdipCreateBitmapFromScan0(static_cast<INT>(pic->width), static_cast<INT>(pic->height),
                                      static_cast<INT>(pic->width * 4), PixelFormat32bppARGB,
                                      reinterpret_cast<BYTE*>(const_cast<uint32_t*>(pic->argb.data())),
                                      &source.p) == Gdiplus::Ok &&
        gp::GdipCreateBitmapFromScan0(w, h, w * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits), &target.p) ==
            Gdiplus::Ok &&
        gp::GdipGetImageGraphicsContext(target.p, &g.p) == Gdiplus::Ok &&
        gp::GdipDrawImageRectI(g.p, source.p, 0, 0, w, h) == Gdiplus::Ok;
    if (!ok) return FALSE;
    *out = std::move(dib);
    return TRUE;
}

void DrawSkinPicture(CDC* dc, const wchar_t* section, const wchar_t* key, const wchar_t* folder) {
    if (!dc) return;
    SkinTextItem item;
    ParseSkinTextItem(g_skinIni.GetString(section, key, L""), &item);
    // The two parts are joined as they stand, so one of them must bring the backslash between
    // them.
    CString path = CString(folder ? folder : L"") + CString(item.text);
    // The picture is stretched to the entry's size; if it cannot be loaded, dc stays as it was.
    DrawPictureFile(*dc, path, item.rect.left, item.rect.top, item.rect.Width(), item.rect.Height());
}
