/*
 * Checks that the GDI wrappers release what they own, hand it over when asked and restore what
 * they replace. Raw handles are kept beyond the wrapper's life and queried with GetObjectType,
 * which returns 0 for a dead handle. The process's GDI object count backs this up over many
 * rounds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Gdi.h"
#include "GuiTest.h"

namespace {

DWORD GdiCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// Makes one wrapper, returns the handle it holds; the wrapper dies on return.
struct Kind {
    const char* name;
    std::function<HGDIOBJ()> makeAndDrop;
};

// Checks the handle while its wrapper is still alive. A null handle would otherwise pass later as
// deleted, because GetObjectType returns 0 for it too.
HGDIOBJ Kept(HGDIOBJ h) { EXPECT_NE(nullptr, h); return h; }

const Kind kKinds[] = {
    {"CPen", [] { CPen p(PS_SOLID, 1, RGB(1, 2, 3)); return Kept(p); }},
    {"CBrush", [] { CBrush b(RGB(4, 5, 6)); return Kept(b); }},
    {"CFont", [] {
         CFont f;
         f.CreateFont(16, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, L"Arial");
         return Kept(f);
     }},
    {"CBitmap", [] { CBitmap b; b.CreateDIB32(8, 8); return Kept(b); }},
    {"CRgn", [] { CRgn r; r.CreateRectRgn(0, 0, 5, 5); return Kept(r); }},
    {"moved CPen", [] {
         CPen a(PS_SOLID, 1, 0);
         CPen b(std::move(a));
         // The source must be empty after the move, or both destructors would delete one pen.
         EXPECT_EQ(nullptr, a.GetSafeHandle());
         return Kept(b);
     }},
    {"CDC", [] { CDC dc; dc.CreateCompatibleDC(static_cast<HDC>(nullptr)); return Kept(dc.m_hDC); }},
    {"CMemDC", [] { CMemDC dc(nullptr, 16, 16); return Kept(dc.Bitmap()); }},
};

// Each wrapper deletes exactly what it holds: the handle is dead the moment the
// wrapper is, and after a thousand of each the process holds what it held.
// (Wine answers GetGuiResources with 0, so there the handle check carries it.)
TEST(GdiOwners, ThousandOfEachLeaveTheGdiCountWhereItWas) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        const DWORD before = GdiCount();
        for (int i = 0; i < 1000; ++i) {
            // Checked at once, before a later object can reuse the handle value.
            HGDIOBJ h = k.makeAndDrop();
            ASSERT_EQ(0u, GetObjectType(h)) << "still alive after its owner died, round " << i;
        }
        EXPECT_EQ(before, GdiCount());
    }
}

TEST(GdiOwners, DetachHandsOwnershipOver) {
    HGDIOBJ h;
    {
        CBrush b(RGB(9, 9, 9));
        h = b.Detach();
    }
    // The brush has outlived its wrapper, so it needs a new owner to delete it.
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), GetObjectType(h));
    CGdiObject owner;
    owner.Attach(h);
    EXPECT_TRUE(owner.DeleteObject());
    EXPECT_EQ(0u, GetObjectType(h));
}

TEST(GdiOwners, SelectGuardPutsThePreviousObjectBack) {
    CMemDC dc(nullptr, 4, 4);
    HGDIOBJ original = GetCurrentObject(dc, OBJ_FONT);
    CFont f;
    f.CreateFont(20, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, L"Arial");
    {
        CSelectGuard sel(dc, f);
        EXPECT_EQ(f.GetSafeHandle(), GetCurrentObject(dc, OBJ_FONT));
        EXPECT_EQ(original, sel.Old());
    }
    // A font still selected into a DC can't be deleted reliably, so the guard's scope ends before
    // the font's.
    EXPECT_EQ(original, GetCurrentObject(dc, OBJ_FONT));
}

TEST(GdiOwners, WindowDCsAreGivenBack) {
    guitest::TestWindow w(100, 80);
    const DWORD before = GdiCount();
    for (int i = 0; i < 1000; ++i) {
        CClientDC dc(w.hwnd());
        ASSERT_NE(nullptr, dc.m_hDC);
        CWindowDC wdc(w.hwnd());
        ASSERT_NE(nullptr, wdc.m_hDC);
    }
    EXPECT_EQ(before, GdiCount());
}

TEST(GdiOwners, MemDCDrawsIntoItsBitmapAndCopiesOut) {
    guitest::TestWindow w(100, 80);
    CClientDC screen(w.hwnd());
    {
        CMemDC mem(screen, 20, 10);
        mem.FillSolidRect(0, 0, 20, 10, RGB(0, 128, 255));
        mem.CopyTo(screen, 5, 5);
    }
    guitest::Capture cap = guitest::CaptureDC(screen, CRect(0, 0, 40, 20));
    // The 20 by 10 block copied to (5, 5) covers x 5 to 24 and y 5 to 14: (6, 6) lies inside it,
    // (30, 6) to its right on the untouched background.
    EXPECT_PIXEL(cap, 6, 6, RGB(0, 128, 255));
    EXPECT_PIXEL(cap, 30, 6, RGB(255, 255, 255));
}

}  // namespace
