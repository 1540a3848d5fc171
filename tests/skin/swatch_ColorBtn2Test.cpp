// The colour swatch CColorBtn2 and its base CBitmapBtn2: tinting a grey
// picture, drawing over the background crop, the radio group's repaints,
// the hover notice and the BUTTON class style.
#include <gtest/gtest.h>

#include "ColorBtn2.h"
#include "ColorBtnGroup.h"
#include "SkinFixtures.h"
#include "SkinGlobals.h"

using namespace skintest;

namespace {

constexpr int kSize = 24;

// Packs a pixel as a 32-bit DIB stores it, alpha in the top byte: Argb4(128, 128, 0, 0) is
// 0x80800000.
uint32_t Argb4(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}
COLORREF Grey(int level) { return RGB(level, level, level); }

// A swatch on a parent, built as the lighting page builds it: state pictures,
// mask pictures (the same grey pictures), background.
struct SwatchFixture {
    // Declared before the swatch, so the swatch is destroyed first, while its parent window still
    // exists.
    CParentWnd parent;
    CColorBtn2 swatch;
    CBitmap normal, down;

    SwatchFixture(int normalGrey, int downGrey, bool visible = false, CRect place = CRect(0, 0, kSize, kSize)) {
        EXPECT_TRUE(parent.Create(200, 100, visible));
        EXPECT_TRUE(swatch.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, &parent, 0));
        SolidBitmap(normal, kSize, kSize, Grey(normalGrey));
        SolidBitmap(down, kSize, kSize, Grey(downGrey));
        CRect rc(0, 0, kSize, kSize);
        // The normal picture also serves as the hover and the disabled one, so a different grey in
        // a drawing means the down picture was used.
        swatch.LoadStateBitmaps(&normal, &normal, &down, &normal, rc);
        swatch.SetMaskImages(&normal, &down, rc, 0, 0);
    }
    uint32_t Tinted(BOOL checked, int x = 3, int y = 3) const {
        int w = 0;
        std::vector<uint32_t> px = ReadDib(swatch.TintedBitmap(checked), &w);
        // The marker makes a missing bitmap fail the comparison. It cannot be a real result,
        // because its blue 0xEF is larger than its alpha 0xDE, which a premultiplied pixel never
        // has.
        return px.empty() ? 0xDEADBEEF : px[static_cast<size_t>(y * w + x)];
    }
};

TEST(CColorBtn2, SetColorPremultipliesTheColourByTheGreyLevel) {
    // The grey level becomes the alpha, and each channel is scaled by it with the fraction
    // dropped. RGB(10, 200, 77) over grey 100 gives alpha 100 and the channels 3, 78 and 30. Grey
    // 0 gives a fully transparent pixel.
    struct Case {
        COLORREF color;
        int grey;
        uint32_t argb;
    } cases[] = {
        {RGB(255, 0, 0), 128, Argb4(128, 128, 0, 0)},
        {RGB(255, 0, 0), 255, Argb4(255, 255, 0, 0)},
        {RGB(255, 0, 0), 0, Argb4(0, 0, 0, 0)},
        {RGB(128, 128, 128), 255, Argb4(255, 128, 128, 128)},
        {RGB(10, 200, 77), 100, Argb4(100, 10 * 100 / 255, 200 * 100 / 255, 77 * 100 / 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.color << " over grey " << std::dec << c.grey);
        // The checked bitmap comes from the down picture: give it another level.
        SwatchFixture f(c.grey, 255 - c.grey);
        f.swatch.SetColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color));
        EXPECT_EQ(c.argb, f.Tinted(FALSE));
        // The down picture was made with the opposite level, so a tint taken from the wrong
        // picture fails here. With grey 128 the checked bitmap has alpha 127.
        const int other = 255 - c.grey;
        EXPECT_EQ(Argb4(other, GetRValue(c.color) * other / 255, GetGValue(c.color) * other / 255,
                        GetBValue(c.color) * other / 255),
                  f.Tinted(TRUE));
    }
}

TEST(CColorBtn2, RecolouringStartsFromTheGreyPictureAgain) {
    SwatchFixture f(128, 128);
    f.swatch.SetColor(255, 0, 0);
    f.swatch.SetColor(0, 255, 0);
    // Tinting the red result again would give no green at all, because its green channel is
    // already 0.
    EXPECT_EQ(Argb4(128, 0, 128, 0), f.Tinted(FALSE));
}

TEST(CColorBtn2, DrawsTheTintOverItsCropOfTheBackground) {
    constexpr COLORREF kBack = RGB(0, 0, 200);
    // The background picture: blue, with the swatch's place (30, 10) marked.
    SolidBitmap(g_bmSkin, 100, 60, kBack);
    // Grey 255 hides the background and grey 0 lets it through. Grey 128 mixes them: red 128 from
    // the tint, and blue 200 - 200 * 128 / 255 = 100 left of the background.
    struct Case {
        const char* what;
        int normalGrey, downGrey;
        BOOL checked;
        COLORREF expected;
    } cases[] = {
        {"full coverage", 255, 0, FALSE, RGB(255, 0, 0)},
        {"no coverage shows the background", 0, 255, FALSE, kBack},
        {"checked takes the down picture", 0, 255, TRUE, RGB(255, 0, 0)},
        {"half coverage blends", 128, 0, FALSE, RGB(128, 0, 200 - 200 * 128 / 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwatchFixture f(c.normalGrey, c.downGrey);
        // The crop covers x 30..53 and y 10..33 and lies wholly inside the 100 by 60 picture.
        f.swatch.SetBackground(CRect(30, 10, 30 + kSize, 10 + kSize));
        f.swatch.SetCheck(c.checked);
        f.swatch.SetColor(255, 0, 0);
        guitest::Capture cap = PaintButton(f.swatch, 0);
        // A tolerance of 1 per channel allows for rounding in the blend.
        EXPECT_PIXEL_NEAR(cap, 12, 12, c.expected, 1);
    }
    g_bmSkin.DeleteObject();
}

TEST(CColorBtn2, WithoutMaskPicturesShowsBackgroundAndCaptionOnly) {
    constexpr COLORREF kBack = RGB(0, 90, 0);
    SolidBitmap(g_bmSkin, 100, 60, kBack);
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    CColorBtn2 swatch;
    ASSERT_TRUE(swatch.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 80, 30), &parent, 0));
    // Without mask pictures SetColor has nothing to tint, so the red set below must not appear
    // anywhere in the drawing.
    swatch.SetMaskImages(nullptr, nullptr, CRect(0, 0, 80, 30), 0, 0);
    swatch.SetBackground(CRect(0, 0, 80, 30));
    swatch.SetText(L"MMM", 0);
    swatch.SetColor(255, 0, 0);
    guitest::Capture cap = PaintButton(swatch, 0);
    EXPECT_PIXEL(cap, 1, 1, kBack);
    EXPECT_FALSE(HasInk(cap, RGB(255, 0, 0)));
    RECT ink = InkBox(cap, RGB(255, 255, 255));
    EXPECT_GE(ink.left, 5);  // the caption starts 5 pixels in
    // A range and not one value, because the first letter's own left margin depends on the font.
    EXPECT_LT(ink.left, 12);
    g_bmSkin.DeleteObject();
}

bool NeedsPaint(HWND w) {
    // Passing FALSE asks without erasing, and the call does not validate anything, so asking twice
    // gives the same answer.
    RECT rc{};
    return GetUpdateRect(w, &rc, FALSE) != FALSE;
}

TEST(CheckColorBtnGroup, ChecksOneAndRepaintsOnlyWhatChanged) {
    CParentWnd parent;
    // The parent is visible because a hidden window collects no update region, and NeedsPaint
    // would then be false for all swatches.
    ASSERT_TRUE(parent.Create(24 * 12, 60, true));
    std::vector<CColorBtn2> swatches(kColorGroupSize);
    for (int i = 0; i < kColorGroupSize; ++i)
        ASSERT_TRUE(swatches[static_cast<size_t>(i)].Create(
            L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(i % 12 * 12, i / 12 * 12, i % 12 * 12 + 12, i / 12 * 12 + 12),
            &parent, 0));
    // Lets pending paints and posted messages run first, then clears what is left, so that later
    // update regions come from the call under test.
    auto validateAll = [&] {
        guitest::PumpPending();
        for (CColorBtn2& s : swatches) ValidateRect(s, nullptr);
    };

    validateAll();
    int pos = -1;
    EXPECT_EQ(5, CheckColorBtnGroup(swatches[5].m_hWnd, swatches.data(), &pos));
    EXPECT_EQ(5, pos);
    EXPECT_TRUE(swatches[5].IsChecked());
    EXPECT_TRUE(NeedsPaint(swatches[5]));
    EXPECT_FALSE(NeedsPaint(swatches[4]));

    // Checking it again repaints nothing.
    validateAll();
    // The position pointer may be null; the index is returned as well.
    EXPECT_EQ(5, CheckColorBtnGroup(swatches[5].m_hWnd, swatches.data(), nullptr));
    for (int i = 0; i < kColorGroupSize; ++i) EXPECT_FALSE(NeedsPaint(swatches[static_cast<size_t>(i)])) << i;

    // Moving the check repaints the two that changed.
    EXPECT_EQ(23, CheckColorBtnGroup(swatches[23].m_hWnd, swatches.data(), &pos));
    EXPECT_TRUE(NeedsPaint(swatches[5]));
    EXPECT_TRUE(NeedsPaint(swatches[23]));
    EXPECT_FALSE(swatches[5].IsChecked());

    // A window that is none of them changes nothing.
    pos = 77;
    EXPECT_EQ(-1, CheckColorBtnGroup(parent.m_hWnd, swatches.data(), &pos));
    EXPECT_EQ(77, pos);
    EXPECT_TRUE(swatches[23].IsChecked());
}

// Counts the hover notices the swatches post to their parent.
class CHoverParent : public CParentWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> hovers;
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        // Keeps the hover notices and passes the message on, so the base class still handles it.
        if (msg == WM_BTN_HOVER) hovers.emplace_back(wp, lp);
        return CParentWnd::WindowProc(msg, wp, lp);
    }
};

// One entry, two moves within, a move out and one back in. False when another
// program on the test display took the activation or the capture meanwhile
// (the run proves nothing then).
bool HoverRun(CHoverParent& parent, CColorBtn2& swatch) {
    // Start outside, without the capture.
    swatch.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-30, 5));
    ReleaseCapture();
    SetActiveWindow(parent);
    guitest::PumpPending();
    // Cleared after the pump, so notices left from an earlier attempt are not counted in this one.
    parent.hovers.clear();
    bool undisturbed = true;
    auto move = [&](int x, int y, bool keepsCapture) {
        // Activation is looked at before the move and the capture after it. Either one missing
        // marks the run as disturbed, and the caller tries again.
        if (!GetActiveWindow()) undisturbed = false;
        swatch.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        guitest::PumpPending();
        if (keepsCapture && GetCapture() != swatch.m_hWnd) undisturbed = false;
    };
    move(5, 5, true);
    move(8, 9, true);
    move(12, 12, true);
    // Returns before the counts are checked, so a disturbed run is repeated and not reported as a
    // failure.
    if (!undisturbed) return false;
    // Three moves inside the swatch make one notice: it belongs to the entry, not to the move.
    EXPECT_EQ(1u, parent.hovers.size());
    EXPECT_TRUE(swatch.IsHover());
    // Out (the captured button sees a point beyond itself) and in again.
    move(-30, 5, false);
    EXPECT_FALSE(swatch.IsHover());
    EXPECT_NE(swatch.m_hWnd, GetCapture());
    move(6, 6, true);
    if (!undisturbed) return false;
    EXPECT_EQ(2u, parent.hovers.size());
    return true;
}

TEST(CBitmapBtn2, PostsTheHoverNoticeOncePerEntry) {
    CHoverParent parent;
    ASSERT_TRUE(parent.Create(200, 100, true));
    // Away from the corner where other test programs open their windows.
    SetWindowPos(parent, HWND_TOPMOST, 600, 420, 0, 0, SWP_NOSIZE);
    SetForegroundWindow(parent);
    CColorBtn2 swatch;
    ASSERT_TRUE(swatch.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 44, 44), &parent, 7));
    // Waits at most three seconds and does not check the result, since HoverRun looks at the
    // activation itself.
    guitest::PumpUntil([&] { return GetActiveWindow() != nullptr; }, 3000);

    bool ran = false;
    // Stops at the first undisturbed run and gives up after ten.
    for (int attempt = 0; attempt < 10 && !ran; ++attempt) ran = HoverRun(parent, swatch);
    ASSERT_TRUE(ran) << "the test display never stayed quiet";
    ASSERT_FALSE(parent.hovers.empty());
    // The notice carries the control's id, 7 from Create, in wParam and its window handle in
    // lParam.
    EXPECT_EQ(7u, parent.hovers[0].first);
    EXPECT_EQ(reinterpret_cast<LPARAM>(swatch.m_hWnd), parent.hovers[0].second);
}

TEST(CBitmapBtn2, ClicksGetTheStandardButtonHandling) {
    // The clock is never moved on, so both clicks fall on the same moment and a time-based guard
    // would swallow the second.
    FakeClock clock;
    SwatchFixture f(255, 255);
    for (int i = 0; i < 2; ++i) {
        f.swatch.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        f.swatch.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }
    // No guard: two quick clicks are two clicks.
    EXPECT_EQ(2, f.parent.Count(BN_CLICKED));
    ASSERT_FALSE(f.parent.commands.empty());
    EXPECT_EQ(f.swatch.m_hWnd, f.parent.commands[0].from);
}

TEST(CBitmapBtn2, SubclassingDropsParentDcFromTheButtonClass) {
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    HWND plain = CreateWindowExW(0, L"BUTTON", L"x", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(plain);
    // The class style belongs to the BUTTON class and not to one window, so the flag set through
    // this window is also there for the swatch created next, and its removal can be read back
    // here.
    SetClassLongPtrW(plain, GCL_STYLE, GetClassLongPtrW(plain, GCL_STYLE) | CS_PARENTDC);
    CColorBtn2 swatch;
    ASSERT_TRUE(swatch.Create(L"", WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP, CRect(0, 0, 10, 10), &parent, 0));
    EXPECT_FALSE(GetClassLongPtrW(plain, GCL_STYLE) & CS_PARENTDC);
    // The swatch was asked for as a push button with a tab stop; it must end up owner-drawn and
    // without the tab stop. BS_TYPEMASK picks out the button type from the other style bits.
    EXPECT_EQ(static_cast<DWORD>(BS_OWNERDRAW), swatch.GetStyle() & BS_TYPEMASK);
    EXPECT_FALSE(swatch.GetStyle() & WS_TABSTOP);
    // This window was made with the plain API and has no C++ object to destroy it.
    DestroyWindow(plain);
}

}  // namespace
