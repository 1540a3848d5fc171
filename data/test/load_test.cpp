// Loads the product data the way the programs do, under the system's own
// decoders: icons, cursor and bitmaps from resources, the skins' PNG and
// BMP pictures through GDI+, the window pictures through OLE picture loading.
#include <windows.h>
#include <objidl.h>
#include <olectl.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include "ProgramFolder.h"

#include <string>
#include <vector>

namespace {

// Walks the tree depth first and appends full paths, so two calls can gather different extensions
// into one list. The folder must end in a backslash, because the wildcard and the file names are
// joined straight onto it.
void FindFiles(const std::wstring& dir, const std::wstring& ext, std::vector<std::wstring>* out) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"*").c_str(), &fd);
    // A missing folder adds nothing and reports nothing, which is why the callers assert a minimum
    // number of files.
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring n = fd.cFileName;
        // Both entries carry the directory attribute, so following them would recurse without end.
        if (n == L"." || n == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            FindFiles(dir + n + L"\\", ext, out);
        } else if (n.size() > ext.size() && _wcsicmp(n.c_str() + n.size() - ext.size(), ext.c_str()) == 0) {
            // The name is longer than the extension, so the subtraction above cannot wrap, and a
            // file named just ".png" is passed over. For "tip.bmp" the comparison starts at 7 - 4
            // = 3, ignoring case.
            out->push_back(dir + n);
        }
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

std::string Narrow(const std::wstring& w) {
    // Each wide character is cut down to one char, so only ASCII paths come out intact. The result
    // goes into failure messages alone.
    return std::string(w.begin(), w.end());
}

SIZE BitmapSize(HBITMAP bm) {
    // Zeroed first, so a null handle gives 0x0 and the size checks fail instead of reading
    // garbage.
    BITMAP b{};
    GetObjectW(bm, sizeof b, &b);
    return SIZE{b.bmWidth, b.bmHeight};
}

// Keeps GDI+ running for the length of one test. Images have to be disposed of inside the test
// body, before TearDown shuts GDI+ down.
class DataGdiplus : public ::testing::Test {
protected:
    void SetUp() override {
        Gdiplus::GdiplusStartupInput in;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::GdiplusStartup(&token_, &in, nullptr));
    }
    void TearDown() override { Gdiplus::GdiplusShutdown(token_); }
    ULONG_PTR token_ = 0;
};

// OLE picture loading from a stream on the whole file, as the skins do.
HBITMAP OlePicture(const std::wstring& path, IPicture** pic) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return nullptr;
    DWORD size = GetFileSize(f, nullptr), got = 0;
    // CreateStreamOnHGlobal needs a movable block.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, size);
    ReadFile(f, GlobalLock(mem), size, &got, nullptr);
    GlobalUnlock(mem);
    CloseHandle(f);
    IStream* stream = nullptr;
    // TRUE gives the memory to the stream, so the Release below frees it and there is no
    // GlobalFree here.
    CreateStreamOnHGlobal(mem, TRUE, &stream);
    HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(pic));
    stream->Release();
    if (FAILED(hr)) return nullptr;
    // The picture keeps ownership of this bitmap: the caller must not delete it, and may use it
    // only until it releases the picture.
    OLE_HANDLE h = 0;
    (*pic)->get_Handle(&h);
    // OLE_HANDLE is 32 bits wide even in a 64-bit program, so it is widened before the cast to a
    // pointer-sized handle.
    return reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(h));
}

TEST(DataResources, IconsHoldEachSize) {
    for (int id : {137, 220}) {
        for (int s : {16, 32, 48}) {
            HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, s, s, 0));
            ASSERT_NE(nullptr, icon) << id << " at " << s;
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            EXPECT_EQ(s, BitmapSize(info.hbmColor).cx) << id;
            // GetIconInfo makes new bitmaps for the caller, who must delete them apart from the
            // icon itself.
            DeleteObject(info.hbmColor);
            DeleteObject(info.hbmMask);
            DestroyIcon(icon);
        }
    }
}

TEST(DataResources, PickerCursorHotSpot) {
    HCURSOR c = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(225));
    ASSERT_NE(nullptr, c);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(c, &info));
    // The hot spot is the point that mouse messages report, so it decides which palette pixel
    // CColorDlg reads on a click.
    EXPECT_EQ(16u, info.xHotspot);
    EXPECT_EQ(9u, info.yHotspot);
    // A monochrome cursor has no colour bitmap. The cursor itself comes shared from LoadCursorW
    // and is not destroyed.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(DataResources, MenuBitmapsHaveTheirSizes) {
    struct { int id; LONG w, h; } cases[] = {{215, 81, 27}, {216, 13, 17}};
    for (auto& c : cases) {
        HBITMAP bm = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(c.id));
        ASSERT_NE(nullptr, bm) << c.id;
        SIZE s = BitmapSize(bm);
        EXPECT_EQ(c.w, s.cx) << c.id;
        EXPECT_EQ(c.h, s.cy) << c.id;
        DeleteObject(bm);
    }
}

TEST_F(DataGdiplus, EveryPngAndMaskDecodes) {
    std::vector<std::wstring> files;
    FindFiles(ProgramFolder() + L"skins\\", L".png", &files);
    FindFiles(ProgramFolder() + L"skins\\", L".bmp", &files);
    // Without a minimum, an empty or missing folder would let the loop pass having checked
    // nothing.
    ASSERT_GT(files.size(), 50u);
    for (const auto& f : files) {
        Gdiplus::GpBitmap* bm = nullptr;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::DllExports::GdipCreateBitmapFromFile(f.c_str(), &bm)) << Narrow(f);
        UINT w = 0, h = 0;
        Gdiplus::DllExports::GdipGetImageWidth(bm, &w);
        Gdiplus::DllExports::GdipGetImageHeight(bm, &h);
        EXPECT_GT(w, 0u) << Narrow(f);
        EXPECT_GT(h, 0u) << Narrow(f);
        // State pictures blend with per-pixel alpha only when they decode as 32 bits.
        Gdiplus::PixelFormat pf = 0;
        Gdiplus::DllExports::GdipGetImagePixelFormat(bm, &pf);
        bool grey_swatch = f.find(L"swatch_") != std::wstring::npos;
        // Both searches used four-character extensions, so the last four characters can be taken
        // without a length check.
        bool is_png = _wcsicmp(f.c_str() + f.size() - 4, L".png") == 0;
        if (is_png && !grey_swatch) {
            EXPECT_TRUE(Gdiplus::IsAlphaPixelFormat(pf)) << Narrow(f);
        }
        Gdiplus::DllExports::GdipDisposeImage(bm);
    }
}

TEST(DataPictures, WindowPicturesLoadThroughOle) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<std::wstring> files;
    FindFiles(ProgramFolder() + L"skins\\", L".jpg", &files);
    // Added by hand because the search above collects only .jpg files.
    files.push_back(ProgramFolder() + L"skins\\tip.bmp");
    ASSERT_GT(files.size(), 8u);
    for (const auto& f : files) {
        IPicture* pic = nullptr;
        HBITMAP bm = OlePicture(f, &pic);
        // Stops the test here, since the picture pointer may still be null and is released below.
        ASSERT_NE(nullptr, bm) << Narrow(f);
        SIZE s = BitmapSize(bm);
        EXPECT_GT(s.cx, 0) << Narrow(f);
        EXPECT_GT(s.cy, 0) << Narrow(f);
        pic->Release();
    }
}

// The macro editor's window shape: loaded as the editor loads it and copied
// into a 32-bit DIB as the shape is made, no pixel may be white (cut away).
TEST(DataPictures, EditorMaskKeepsTheWholeWindow) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    wchar_t name[MAX_PATH] = {};
    GetPrivateProfileStringW(L"MAINMASK", L"Mask", L"", name, MAX_PATH, (ProgramFolder() + L"Lan\\skin_En.ini").c_str());
    ASSERT_NE(L'\0', name[0]) << "skin_En.ini names no [MAINMASK] Mask";
    IPicture *mask = nullptr, *window = nullptr;
    HBITMAP bm = OlePicture(ProgramFolder() + L"skins\\" + name, &mask);
    ASSERT_NE(nullptr, bm) << Narrow(name);
    // If this picture fails to load, the size is 0x0 and the comparisons below fail, while the
    // window pointer stays null for the check at the end.
    SIZE want = BitmapSize(OlePicture(ProgramFolder() + L"skins\\Main.jpg", &window));
    SIZE got = BitmapSize(bm);
    EXPECT_EQ(want.cx, got.cx);
    EXPECT_EQ(want.cy, got.cy);
    BITMAPINFO bi{};
    // The negative height puts the top row first. At 32 bits a row needs no padding, so the pixels
    // form one run of width x height DWORDs.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), got.cx, -got.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, copy);
    HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = SelectObject(src, bm), oldDst = SelectObject(dst, copy);
    BitBlt(dst, 0, 0, got.cx, got.cy, src, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the copy must be finished before the bits are read directly.
    GdiFlush();
    long white = 0;
    const DWORD* px = static_cast<const DWORD*>(bits);
    // The top byte is masked off because BI_RGB leaves it unused: 0x00FFFFFF and 0xFFFFFFFF both
    // count as white.
    for (long i = 0; i < static_cast<long>(got.cx) * got.cy; ++i) white += (px[i] & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_EQ(0, white);
    // The old bitmaps go back first, because a bitmap still selected into a DC cannot be deleted.
    // Releasing the mask picture further down also destroys its bitmap.
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteDC(src);
    DeleteDC(dst);
    DeleteObject(copy);
    mask->Release();
    if (window) window->Release();
}

TEST(DataPictures, TipCanvasCoversItsShape) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IPicture *a = nullptr, *b = nullptr;
    SIZE canvas = BitmapSize(OlePicture(ProgramFolder() + L"skins\\tip.jpg", &a));
    SIZE shape = BitmapSize(OlePicture(ProgramFolder() + L"skins\\tip.bmp", &b));
    // Both pictures must have loaded, or the comparison could pass on a 0x0 shape and the releases
    // would go through null.
    ASSERT_TRUE(a && b);
    EXPECT_GE(canvas.cx, shape.cx);
    EXPECT_GE(canvas.cy, shape.cy);
    a->Release();
    b->Release();
}

}  // namespace
