// Pictures and helpers: PNG premultiplication, picture sets, OLE loading,
// mask regions, cropping, skin texts and function names.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "DecodeAhead.h"
#include "SkinFixtures.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

using namespace skintest;

// Out of memory on demand (see OutOfMemory below): the program's own
// allocations, which GDI+ does not share.
namespace {
std::atomic<size_t> g_failFrom{0};
std::atomic<HANDLE> g_failed{nullptr};
}  // namespace

void* operator new(std::size_t n) {
    const size_t from = g_failFrom.load();
    if (from && n >= from) {
        if (HANDLE e = g_failed.load()) SetEvent(e);
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Out of line: inlined, the compiler takes the free for a mismatch.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(LoadPngBitmap, PremultipliesThirtyTwoBitPixels) {
    AppFolder app;
    Pixels px(2, 1, 0);
    // Straight alpha in the file; the loader has to scale each colour by 128 / 255, so 200 becomes
    // 100, 100 becomes 50 and 50 becomes 25. The second pixel has alpha 255 and must come back
    // unchanged.
    px.at(0, 0) = (128u << 24) | (50u << 16) | (100u << 8) | 200u;  // b 200, g 100, r 50, a 128
    px.at(1, 0) = 0xFF102030;
    std::wstring path = app.Skins() + L"alpha.png";
    ASSERT_TRUE(WritePng(path, px, true));

    CBitmap bmp;
    SIZE size{-1, -1};
    ASSERT_TRUE(LoadPngBitmap(path.c_str(), &bmp, &size));
    EXPECT_EQ(2, size.cx);
    EXPECT_EQ(1, size.cy);
    std::vector<uint32_t> got = ReadDib(bmp);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ((128u << 24) | (25u << 16) | (50u << 8) | 100u, got[0]);  // (100, 50, 25, 128)
    EXPECT_EQ(0xFF102030u, got[1]);
}

TEST(LoadPngBitmap, OpaquePicturesStayAsDecoded) {
    AppFolder app;
    Pixels px(3, 2, 0xFF804020);
    std::wstring path = app.Skins() + L"rgb.png";
    // Written without an alpha channel, yet the pixels read back below must carry alpha 255, not
    // 0.
    ASSERT_TRUE(WritePng(path, px, false));
    CBitmap bmp;
    ASSERT_TRUE(LoadPngBitmap(path.c_str(), &bmp, nullptr));
    for (uint32_t v : ReadDib(bmp)) EXPECT_EQ(0xFF804020u, v);
}

TEST(LoadPngBitmap, MissingFileLeavesTheBitmapEmptyAndSizeZero) {
    AppFolder app;
    CBitmap bmp;
    // Starts at a value other than zero, so the zeros checked below must have been written by the
    // failing call.
    SIZE size{5, 5};
    EXPECT_FALSE(LoadPngBitmap((app.Skins() + L"none.png").c_str(), &bmp, &size));
    EXPECT_EQ(nullptr, bmp.GetSafeHandle());
    EXPECT_EQ(0, size.cx);
    EXPECT_EQ(0, size.cy);
}

TEST(LoadButtonImages, OnlyNormalFillsAllFourAndClearsTheMask) {
    AppFolder app;
    app.Picture(L"solo_normal.png", 6, 4, RGB(200, 0, 0));
    BtnImageSet set;
    CBitmap mask;
    // The mask pointer goes both ways: the caller offers a bitmap to load into, and the loader
    // sets the pointer to null when the set has no mask picture, as here.
    set.mask = &mask;
    SIZE size{};
    LoadButtonImages(L"solo", FALSE, &set, &size);
    EXPECT_EQ(6, size.cx);
    EXPECT_EQ(4, size.cy);
    EXPECT_EQ(nullptr, set.mask);
    for (CBitmap* b : {&set.normal, &set.over, &set.down, &set.disabled}) {
        std::vector<uint32_t> px = ReadDib(*b);
        // 6 x 4 pixels. Each state must own a full bitmap of its own, filled from the normal
        // picture.
        ASSERT_EQ(24u, px.size());
        EXPECT_EQ(Argb(255, RGB(200, 0, 0)), px[0]);
    }
}

TEST(LoadButtonImages, StatePicturesAndMaskWhereTheyExist) {
    AppFolder app;
    // There is no set_down.png on purpose: the first case expects the down state to fall back to
    // the normal picture's RGB(10, 10, 10).
    app.Picture(L"set_normal.png", 4, 4, RGB(10, 10, 10));
    app.Picture(L"set_over.png", 4, 4, RGB(20, 20, 20));
    app.Picture(L"set_disable.png", 4, 4, RGB(40, 40, 40));
    app.Picture(L"set_mask.bmp", 4, 4, RGB(0, 0, 0));
    struct Case {
        BOOL sameForAll;
        COLORREF over, down, disabled;
        bool mask;
    } cases[] = {
        {FALSE, RGB(20, 20, 20), RGB(10, 10, 10), RGB(40, 40, 40), true},
        // Same-for-all takes the normal picture even where others exist.
        {TRUE, RGB(10, 10, 10), RGB(10, 10, 10), RGB(10, 10, 10), true},
    };
    for (const Case& c : cases) {
        // A new set and mask for each case, so a picture loaded in the first round cannot satisfy
        // the second.
        BtnImageSet set;
        CBitmap mask;
        set.mask = &mask;
        LoadButtonImages(L"set", c.sameForAll, &set, nullptr);
        EXPECT_EQ(Argb(255, c.over), ReadDib(set.over).at(0)) << c.sameForAll;
        EXPECT_EQ(Argb(255, c.down), ReadDib(set.down).at(0)) << c.sameForAll;
        EXPECT_EQ(Argb(255, c.disabled), ReadDib(set.disabled).at(0)) << c.sameForAll;
        // The mask file exists, so the pointer survives in both cases; same-for-all affects the
        // state pictures but not the mask.
        ASSERT_EQ(&mask, set.mask);
        EXPECT_EQ(CSize(4, 4), mask.GetSize());
    }
}

TEST(LoadPictureFile, DecodesABitmapThatOutlivesThePicture) {
    AppFolder app;
    Pixels px(5, 3, 0xFF00FF00);
    // One odd pixel in the bottom right corner, at index 2 * 5 + 4 = 14, shows up a picture that
    // was loaded upside down or mirrored.
    px.at(4, 2) = 0xFF0000FF;
    std::wstring path = app.Skins() + L"pic.bmp";
    ASSERT_TRUE(WriteBmp(path, px));
    CBitmap bmp;
    SIZE size{};
    ASSERT_TRUE(LoadPictureFile(path.c_str(), &bmp, &size));
    EXPECT_EQ(5, size.cx);
    EXPECT_EQ(3, size.cy);
    std::vector<uint32_t> got = ReadDib(bmp);
    ASSERT_EQ(15u, got.size());
    // The top byte is masked off, since a 24-bit file says nothing about alpha.
    EXPECT_EQ(0x00FF00u, got[0] & 0xFFFFFF);
    EXPECT_EQ(0x0000FFu, got[14] & 0xFFFFFF);

    // A file that is no picture keeps the bitmap that was there.
    std::wstring junk = app.Skins() + L"junk.jpg";
    WriteText(junk, "not a picture");
    // On failure the size is reset to zero but the caller's bitmap stays, so the size alone does
    // not describe what bmp holds afterwards.
    HGDIOBJ before = bmp.GetSafeHandle();
    EXPECT_FALSE(LoadPictureFile(junk.c_str(), &bmp, &size));
    EXPECT_EQ(before, bmp.GetSafeHandle());
    EXPECT_EQ(0, size.cx);
    EXPECT_FALSE(LoadPictureFile((app.Skins() + L"missing.bmp").c_str(), &bmp, nullptr));
}

// A 32-bit mask from a pattern: true marks a non-white pixel.
void MaskBitmap(CBitmap& bmp, int w, int h, bool (*inside)(int x, int y)) {
    void* bits = nullptr;
    bmp.CreateDIB32(w, -h, &bits);
    // Marked pixels get varying blue values with red and green 0, so the region code has to treat
    // every colour but white as inside, not just black.
    auto* p = static_cast<uint32_t*>(bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            // Alpha is ignored: white with alpha 0 is still white.
            p[y * w + x] = inside(x, y) ? 0xFF000000u | static_cast<uint32_t>((x * 7) & 0xFF) : 0x00FFFFFFu;
}

void ExpectRegionMatches(HRGN rgn, int w, int h, bool (*inside)(int x, int y)) {
    int wrong = 0;
    // Runs one pixel past each side, so a region that spills over the edge of the mask is counted
    // as wrong as well.
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
            bool want = x >= 0 && y >= 0 && x < w && y < h && inside(x, y);
            // Mismatches are counted and checked once, since an expectation for each point could
            // print thousands of failures for a single bad region.
            wrong += (PtInRegion(rgn, x, y) != FALSE) != want;
        }
    EXPECT_EQ(0, wrong);
}

TEST(BitmapToRegion, CoversExactlyTheNonWhitePixels) {
    struct Case {
        const char* what;
        int w, h;
        bool (*inside)(int, int);
        // What GetRgnBox must return: NULLREGION for an empty region, SIMPLEREGION for a single
        // rectangle, COMPLEXREGION for more than one.
        int boxType;
    } cases[] = {
        {"one pixel", 8, 6, [](int x, int y) { return x == 3 && y == 2; }, SIMPLEREGION},
        {"all white", 8, 6, [](int, int) { return false; }, NULLREGION},
        {"all black", 8, 6, [](int, int) { return true; }, SIMPLEREGION},
        // 100 runs a row on 30 rows: more rectangles than one batch holds.
        {"3000 runs", 200, 30, [](int x, int) { return x % 2 == 0; }, COMPLEXREGION},
        {"runs at the edges", 9, 3, [](int x, int y) { return x == 0 || x == 8 || (y == 1 && x > 2 && x < 6); },
         COMPLEXREGION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBitmap mask;
        MaskBitmap(mask, c.w, c.h, c.inside);
        CRgn rgn = BitmapToRegion(mask);
        // An all-white mask must still give a region, though an empty one; no handle at all is the
        // answer for a null bitmap.
        ASSERT_NE(nullptr, rgn.GetSafeHandle());
        RECT box;
        EXPECT_EQ(c.boxType, rgn.GetRgnBox(&box));
        ExpectRegionMatches(rgn, c.w, c.h, c.inside);
    }
}

TEST(BitmapToRegion, NoBitmapNoRegion) { EXPECT_EQ(nullptr, BitmapToRegion(nullptr).GetSafeHandle()); }

TEST(CreateDIB32, ReplacesTheOwnersObject) {
    CBitmap owner;
    SolidBitmap(owner, 2, 2, RGB(1, 1, 1));
    // The returned handle is the one the owner now holds, so the caller must not delete it.
    HBITMAP made = CreateDIB32(7, 5, &owner);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(made, owner.GetSafeHandle());
    BITMAP bm{};
    owner.GetBitmap(&bm);
    EXPECT_EQ(7, bm.bmWidth);
    EXPECT_EQ(5, bm.bmHeight);
    EXPECT_EQ(32, bm.bmBitsPixel);
}

TEST(CopyBitmapRect, CropsTheRectangle) {
    CBitmap src;
    void* bits = nullptr;
    src.CreateDIB32(20, -10, &bits);
    auto* p = static_cast<uint32_t*>(bits);
    // Each pixel carries its own position, x in the second byte and y in the lowest, so a copied
    // pixel tells where it came from.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) p[y * 20 + x] = 0xFF000000u | static_cast<uint32_t>(x << 8 | y);
    CBitmap dest;
    // The last four numbers are left, top, right and bottom with the far sides exclusive: 12 - 5
    // and 9 - 2 make a 7 x 7 result. Its last pixel, index 48, is source pixel (11, 8).
    CopyBitmapRect(&dest, nullptr, &src, 5, 2, 12, 9);
    int w = 0, h = 0;
    std::vector<uint32_t> got = ReadDib(dest, &w, &h);
    EXPECT_EQ(7, w);
    EXPECT_EQ(7, h);
    EXPECT_EQ(static_cast<uint32_t>(5 << 8 | 2), got.at(0) & 0xFFFFFF);
    EXPECT_EQ(static_cast<uint32_t>(11 << 8 | 8), got.at(48) & 0xFFFFFF);
}

TEST(CopyBitmapRect, EmptySourceChangesNothing) {
    CBitmap dest;
    SolidBitmap(dest, 3, 3, RGB(9, 9, 9));
    HGDIOBJ before = dest.GetSafeHandle();
    CBitmap empty;
    // A bitmap object without a handle and a null pointer are both accepted, and neither may
    // replace or repaint the destination.
    CopyBitmapRect(&dest, nullptr, &empty, 0, 0, 3, 3);
    CopyBitmapRect(&dest, nullptr, nullptr, 0, 0, 3, 3);
    EXPECT_EQ(before, dest.GetSafeHandle());
    EXPECT_EQ(Argb(255, RGB(9, 9, 9)), ReadDib(dest).at(4));
}

TEST(GetFuncString, UpperCaseHexKeyWithoutLeadingZeros) {
    AppFolder app;
    // Keys are the number in hex as written, without prefix or padding: 0x5 is looked up as 5, not
    // 05. A number without an entry gives an empty string.
    app.WriteSkin("[FUNC_STRING]\r\nC2=Forward\r\n5=Five\r\nA0=Left\r\n");
    EXPECT_EQ(CString(L"Forward"), GetFuncString(0xC2));
    EXPECT_EQ(CString(L"Five"), GetFuncString(0x5));
    EXPECT_EQ(CString(L"Left"), GetFuncString(0xA0));
    EXPECT_EQ(CString(L""), GetFuncString(0xA1));
}

// A white top-down 32-bit DIB selected into a memory DC.
struct WhiteCanvas {
    CDC mem;
    CBitmap dib;
    CSelectGuard sel;  // after both: it lets go of the bitmap before either goes
    CRect all;
    // Members are built in the order of their declaration, so mem and dib already exist when the
    // two helpers fill them for sel. The fill must wait for the body, where the bitmap is
    // selected.
    WhiteCanvas(int w, int h) : sel(MakeDC(mem), MakeDib(dib, w, h)), all(0, 0, w, h) {
        mem.FillSolidRect(&all, RGB(255, 255, 255));
    }
    static HDC MakeDC(CDC& dc) {
        dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
        return dc;
    }
    static HGDIOBJ MakeDib(CBitmap& b, int w, int h) {
        b.CreateDIB32(w, -h);
        return b;
    }
    guitest::Capture Capture() { return guitest::CaptureDC(mem, all); }
};

// Draws [T] key into a white 200 x 120 DIB in black and returns the capture.
guitest::Capture DrawText(const wchar_t* key, const CString& text, UINT format) {
    WhiteCanvas canvas(200, 120);
    CFont font;
    // Without antialiasing the glyph pixels are pure black. InkBox compares colours exactly and
    // would miss grey edges.
    font.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, FF_SWISS, L"");
    // Declared after the font and the canvas, so it is destroyed before either of them.
    CSelectGuard f(canvas.mem, font);
    canvas.mem.SetTextColor(RGB(0, 0, 0));
    canvas.mem.SetBkMode(TRANSPARENT);
    DrawSkinText(&canvas.mem, L"T", key, text, format);
    return canvas.Capture();
}

TEST(DrawSkinText, CentresOneLineAndBreaksAtWrittenLineBreaks) {
    AppFolder app;
    // The doubled backslashes put the characters \r\n literally into the entry's text, where a
    // real line break would end the entry; DrawSkinText has to turn them into a break.
    app.WriteSkin(
        "[T]\r\n"
        "top=a,10,0,180,20,HIH,FALSE\r\n"     // exactly one line high: drawn at the top
        "mid=a,10,0,180,100,HIH,FALSE\r\n"
        "two=a,10,0,180,60,One\\r\\nTwo,FALSE\r\n");
    // An empty text argument means the entry's own text, here HIH, is drawn.
    RECT top = InkBox(DrawText(L"top", L"", DT_LEFT), RGB(0, 0, 0));
    RECT mid = InkBox(DrawText(L"mid", L"", DT_LEFT), RGB(0, 0, 0));
    ASSERT_FALSE(IsRectEmpty(&top));
    // Both entries start at y 0, and the line is 20 high. In the rectangle of 100 it must sit (100
    // - 20) / 2 = 40 pixels lower than in the one of 20.
    EXPECT_EQ(top.top + (100 - 20) / 2, mid.top);
    EXPECT_EQ(top.left, mid.left);

    // The caller's text replaces the entry's.
    RECT other = InkBox(DrawText(L"top", L"I", DT_LEFT), RGB(0, 0, 0));
    EXPECT_LT(other.right - other.left, top.right - top.left);

    // The written line break gives two lines of ink, one below the other.
    RECT two = InkBox(DrawText(L"two", L"", DT_LEFT), RGB(0, 0, 0));
    // One line of the 20-pixel font cannot reach 30 pixels of ink, so a larger height proves the
    // second line.
    EXPECT_GT(two.bottom - two.top, 30);
}

TEST(DrawSkinText, MissingEntryDrawsNothing) {
    AppFolder app;
    app.WriteSkin("[T]\r\n");
    // The caller does pass a text, but without an entry there is no rectangle to draw it in.
    EXPECT_FALSE(HasInk(DrawText(L"none", L"text", DT_LEFT), RGB(0, 0, 0)));
}

// Draws [P] key into a white 100 x 60 DIB and returns the capture.
guitest::Capture DrawPicture(const wchar_t* key, const std::wstring& folder) {
    WhiteCanvas canvas(100, 60);
    DrawSkinPicture(&canvas.mem, L"P", key, folder.c_str());
    return canvas.Capture();
}

TEST(DrawSkinPicture, StretchesTheNamedPictureIntoItsRectangle) {
    AppFolder app;
    app.Picture(L"red.png", 4, 4, RGB(220, 0, 0));
    // Position 20, 10 and size 40 x 30 cover x 20 to 59 and y 10 to 39. The white points checked
    // below lie a few pixels outside each of the four sides.
    app.WriteSkin("[P]\r\npic=a,20,10,40,30,red.png,FALSE\r\n");
    guitest::Capture cap = DrawPicture(L"pic", app.Skins());
    ASSERT_FALSE(cap.Empty());
    // x 20, y 10, 40 by 30. Inside is the picture; the stretch may fade its
    // last source pixel (one tenth of the width) into the background.
    EXPECT_PIXEL_NEAR(cap, 27, 17, RGB(220, 0, 0), 8);
    EXPECT_PIXEL_NEAR(cap, 45, 28, RGB(220, 0, 0), 8);
    EXPECT_PIXEL(cap, 16, 25, RGB(255, 255, 255));
    EXPECT_PIXEL(cap, 64, 25, RGB(255, 255, 255));
    EXPECT_PIXEL(cap, 40, 6, RGB(255, 255, 255));
    EXPECT_PIXEL(cap, 40, 44, RGB(255, 255, 255));
}

TEST(DrawSkinPicture, MissingEntryOrPictureDrawsNothing) {
    AppFolder app;
    app.WriteSkin("[P]\r\ngone=a,0,0,100,60,none.png,FALSE\r\n");
    // The first key has an entry whose file does not exist, the second has no entry at all.
    for (const wchar_t* key : {L"gone", L"absent"}) {
        guitest::Capture cap = DrawPicture(key, app.Skins());
        // Samples a grid of points over the whole canvas, which is enough as the entry's rectangle
        // would fill all of it.
        for (int y = 0; y < 60; y += 7)
            for (int x = 0; x < 100; x += 9) EXPECT_PIXEL(cap, x, y, RGB(255, 255, 255)) << key;
    }
}

// Pictures are decoded once and kept; a file written anew under the same
// name, of the same size or another, is what the next load and draw show.
TEST(LoadPngBitmap, AFileWrittenAnewIsDecodedAnew) {
    AppFolder app;
    std::wstring path = app.Skins() + L"again.png";
    // The second version differs from the first in colour but not in size, so comparing dimensions
    // is not enough to notice the new file; the third changes the width too.
    const struct { int w; COLORREF color; } versions[] = {{3, RGB(200, 0, 0)}, {3, RGB(0, 200, 0)}, {5, RGB(0, 0, 200)}};
    for (const auto& v : versions) {
        ASSERT_TRUE(WritePng(path, Pixels(v.w, 2, Argb(255, v.color)), false));
        CBitmap bmp;
        SIZE size{};
        ASSERT_TRUE(LoadPngBitmap(path.c_str(), &bmp, &size));
        EXPECT_EQ(v.w, size.cx);
        EXPECT_EQ(Argb(255, v.color), ReadDib(bmp)[0]);
        WhiteCanvas canvas(4, 4);
        // Drawing straight from the file is checked next to loading, as both must show the new
        // version.
        ASSERT_TRUE(DrawPictureFile(canvas.mem, path.c_str(), 0, 0, 4, 4));
        EXPECT_PIXEL_NEAR(canvas.Capture(), 1, 1, v.color, 8);
    }
    // Once the file is gone the load must fail, even though its picture was decoded moments
    // before.
    DeleteFileW(path.c_str());
    CBitmap gone;
    EXPECT_FALSE(LoadPngBitmap(path.c_str(), &gone, nullptr));
}

// While it lives, every allocation of `from` bytes or more fails, as a
// large picture's pixels do when memory runs out; Failed() is signalled at
// the first one.
class OutOfMemory {
public:
    explicit OutOfMemory(size_t from) : m_failed(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        g_failed = m_failed;
        g_failFrom = from;
    }
    ~OutOfMemory() {
        g_failFrom = 0;
        g_failed = nullptr;
        CloseHandle(m_failed);
    }
    OutOfMemory(const OutOfMemory&) = delete;
    OutOfMemory& operator=(const OutOfMemory&) = delete;
    HANDLE Failed() const { return m_failed; }

private:
    HANDLE m_failed;
};

// A decode that runs out of memory, in the load itself or ahead of it on a
// worker, is a picture that did not decode (as a missing file is), with no
// exception for the caller; the next load decodes the picture.
TEST(LoadPngBitmap, ADecodeOutOfMemoryFailsOnlyThatLoad) {
    AppFolder app;
    constexpr int kSide = 400;  // 640000 bytes of pixels
    constexpr size_t kFailFrom = size_t(512) << 10;
    // Of other colours: a picture of the same bytes is shared, not decoded.
    const struct {
        const wchar_t* file;
        uint32_t argb;
        bool ahead;
    } cases[] = {{L"oom_load.png", 0xFF336699, false}, {L"oom_ahead.png", 0xFF993366, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ahead ? "decoded ahead" : "loaded");
        const std::wstring path = app.Skins() + c.file;
        ASSERT_TRUE(WritePng(path, Pixels(kSide, kSide, c.argb), false));
        {
            OutOfMemory oom(kFailFrom);
            CDecodeAhead ahead;  // stopped before memory comes back
            if (c.ahead) {
                ahead.Start([path] { return std::vector<std::wstring>{path}; });
                ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(oom.Failed(), 30000)) << "the worker never decoded";
            }
            CBitmap bmp;
            SIZE size{-1, -1};
            BOOL loaded = TRUE;
            EXPECT_NO_THROW(loaded = LoadPngBitmap(path.c_str(), &bmp, &size));
            EXPECT_FALSE(loaded);
            EXPECT_EQ(nullptr, bmp.GetSafeHandle());
            EXPECT_EQ(0, size.cx);
            EXPECT_EQ(0, size.cy);
        }
        CBitmap bmp;
        SIZE size{};
        BOOL loaded = FALSE;
        EXPECT_NO_THROW(loaded = LoadPngBitmap(path.c_str(), &bmp, &size));
        EXPECT_TRUE(loaded);
        EXPECT_EQ(kSide, size.cx);
        EXPECT_EQ(kSide, size.cy);
    }
}

}  // namespace
