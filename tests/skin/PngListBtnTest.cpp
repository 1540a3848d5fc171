// CPngListBtn, the factory and the radio group: background crop and alpha
// blending, the state looks, picture mode, caption layout with icon, offset,
// row index and bottom alignment, mask shapes, and the generic "btnPng" rule.
#include <gtest/gtest.h>

#include "PngListBtn.h"
#include "RadioGroups.h"
#include "SkinButtonFactory.h"
#include "SkinFixtures.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "StatePictures.h"

using namespace skintest;

namespace {

// Creates real button windows under a test parent, gives them flat-coloured pictures and reads the
// colours back from captures, so one pixel tells which picture was painted. The tests set a state,
// repaint through PaintButton, and then either compare single pixels or measure the box around all
// ink of one colour. Layout is checked as a difference from a first measurement, because absolute
// glyph positions depend on the font. The factory tests start from a skin entry and picture files
// in a temporary application folder, which must be written before the button is created.
constexpr COLORREF kBack = RGB(0, 0, 255);
constexpr COLORREF kUserPic = RGB(255, 0, 255);

// A button with the four state pictures over a blue background. app comes first, so it is
// constructed before the windows and destroyed after them; button follows parent, so the child
// goes before its parent.
struct PngFixture {
    AppFolder app;
    CParentWnd parent;
    CPngListBtn button;
    CBitmap background;
    StatePictures pictures;
    int w, h;

    explicit PngFixture(const wchar_t* caption = L"MMM", int width = 120, int height = 60) : w(width), h(height) {
        // EXPECT rather than ASSERT, since the fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(parent.Create());
        EXPECT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, w, h), &parent, 0));
        SolidBitmap(background, 400, 300, kBack);
        // The crop has the button's size and starts at (10, 10), so it must fit in the 400 by 300
        // background: a button of 200 by 60 ends at (210, 70).
        button.SetBackground(&background, CRect(10, 10, 10 + w, 10 + h));
        pictures.LoadInto(button, w, h);
        button.SetText(caption, 0, -1);
    }
    // Switches the button to picture mode. The file has to be on disk before SetPngBackground gets
    // its path.
    void UserPicture() {
        app.Picture(L"user.png", 16, 16, kUserPic);
        button.SetPngBackground((app.Skins() + L"user.png").c_str(), 1);
    }
};

TEST(CPngListBtn, EachStatePicksItsPictureAndCaptionColour) {
    // The table also fixes which state wins. Disabled beats both checked and picture mode. Picture
    // mode beats checkedAsHover, giving the user's picture and a white caption, while
    // checkedAsHover alone gives the disabled picture with the hover caption colour. The normal
    // state keeps its own picture even in picture mode.
    struct Case {
        const char* what;
        BOOL checked, hover, checkedAsHover;
        bool pictureMode;
        UINT itemState;
        COLORREF picture, text;
    } cases[] = {
        {"normal", FALSE, FALSE, FALSE, false, 0, kNormalPic, kNormalText},
        {"normal in picture mode", FALSE, FALSE, FALSE, true, 0, kNormalPic, kNormalText},
        {"hover", FALSE, TRUE, FALSE, false, 0, kOverPic, kSecondText},
        {"hover in picture mode", FALSE, TRUE, FALSE, true, 0, kUserPic, kSecondText},
        {"pressed", FALSE, FALSE, FALSE, false, ODS_SELECTED, kDownPic, RGB(255, 255, 255)},
        {"pressed in picture mode", FALSE, FALSE, FALSE, true, ODS_SELECTED, kUserPic, RGB(255, 255, 255)},
        {"checked", TRUE, FALSE, FALSE, false, 0, kDownPic, RGB(255, 255, 255)},
        {"checked in picture mode", TRUE, FALSE, TRUE, true, 0, kUserPic, RGB(255, 255, 255)},
        {"checked as hover", TRUE, FALSE, TRUE, false, 0, kDisabledPic, kSecondText},
        {"disabled and checked", TRUE, FALSE, FALSE, true, ODS_DISABLED, kDisabledPic, CBitmapBtn::kGreyTextColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps hover, check and picture mode from carrying over.
        PngFixture f;
        if (c.pictureMode) f.UserPicture();
        // The check is set first because SetCheck clears hover.
        f.button.SetCheck(c.checked);
        f.button.SetHover(c.hover);
        f.button.SetCheckedAsHover(c.checkedAsHover);
        guitest::Capture cap = PaintButton(f.button, c.itemState);
        EXPECT_PIXEL(cap, 1, 1, c.picture);
        EXPECT_TRUE(HasInk(cap, c.text));
    }
}

// The user's picture stands for the button in these states: it must show as
// it is, not added onto the background under it.
TEST(CPngListBtn, PictureModeShowsTheUserPictureItself) {
    // Both colours are chosen so that adding them would show: kDark added onto kDim gives (31, 55,
    // 87), whereas the picture itself gives (0, 10, 10).
    constexpr COLORREF kDim = RGB(31, 45, 77);
    constexpr COLORREF kDark = RGB(0, 10, 10);
    struct Case {
        const char* what;
        BOOL checked, hover;
        UINT itemState;
        const wchar_t* file;
        COLORREF shown;
    } cases[] = {
        {"checked", TRUE, FALSE, 0, L"user.png", kDark},
        {"pressed", FALSE, FALSE, ODS_SELECTED, L"user.png", kDark},
        {"hovered", FALSE, TRUE, 0, L"user.png", kDark},
        {"a file that cannot be loaded paints nothing", TRUE, FALSE, 0, L"missing.png", kDim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No caption, so no text can cover the pixel read in the middle.
        PngFixture f(L"");
        CBitmap dim;
        SolidBitmap(dim, 400, 300, kDim);
        // Replaces the blue background of the fixture, in which an added picture would be harder
        // to tell by its red channel.
        f.button.SetBackground(&dim, CRect(10, 10, 10 + f.w, 10 + f.h));
        // As large as the button, so the middle and the corner are both covered without any
        // scaling.
        f.app.Picture(L"user.png", f.w, f.h, kDark);
        f.button.SetPngBackground((f.app.Skins() + c.file).c_str(), 1);
        f.button.SetCheck(c.checked);
        f.button.SetHover(c.hover);
        guitest::Capture cap = PaintButton(f.button, c.itemState);
        EXPECT_PIXEL(cap, f.w / 2, f.h / 2, c.shown);
        EXPECT_PIXEL(cap, 0, 0, c.shown);
    }
}

TEST(CPngListBtn, BlendsPremultipliedPicturesOverItsBackground) {
    PngFixture f(L"");
    // Premultiplied red at alpha 128 over blue.
    f.app.Picture(L"half_normal.png", f.w, f.h, RGB(255, 0, 0), 128);
    BtnImageSet set;
    // The name half leads to half_normal.png. The other states have no file here, so only the
    // normal state is painted.
    LoadButtonImages(L"half", FALSE, &set, nullptr);
    f.button.LoadStateBitmaps(&set.normal, &set.over, &set.down, &set.disabled, CRect(0, 0, f.w, f.h));
    guitest::Capture cap = PaintButton(f.button, 0);
    // Red contributes 255 * 128 / 255 = 128, and the blue below keeps 127 of its 255. The
    // tolerance of 1 allows for rounding.
    EXPECT_PIXEL_NEAR(cap, 5, 5, RGB(128, 0, 127), 1);
}

TEST(CPngListBtn, WithoutPicturesItShowsItsCropOfTheBackground) {
    AppFolder app;
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    CPngListBtn button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 30, 20), &parent, 0));
    CBitmap none;
    // One empty bitmap stands for all four states, which leaves nothing to draw over the
    // background.
    button.LoadStateBitmaps(&none, &none, &none, &none, CRect(0, 0, 30, 20));
    // The crop starts at (10, 10), marked in a picture that is blue elsewhere.
    Pixels px(400, 300, Argb(255, kBack));
    px.at(10, 10) = Argb(255, RGB(1, 200, 1));
    std::wstring path = app.Skins() + L"bg.png";
    ASSERT_TRUE(WritePng(path, px, false));
    CBitmap bg;
    LoadPngBitmap(path.c_str(), &bg, nullptr);
    // Only one pixel is marked, so a crop that is off by a single pixel in either direction fails
    // the check at (0, 0).
    button.SetBackground(&bg, CRect(10, 10, 40, 30));
    guitest::Capture cap = PaintButton(button, 0);
    EXPECT_PIXEL(cap, 0, 0, RGB(1, 200, 1));
    EXPECT_PIXEL(cap, 1, 0, kBack);
}

// The caption's ink box in the normal text colour.
RECT Caption(CPngListBtn& b) { return InkBox(PaintButton(b, 0), kNormalText); }

TEST(CPngListBtn, CaptionLayoutFollowsIconOffsetRowAndAlignment) {
    PngFixture f(L"Ab", 200, 60);
    // Left alignment makes the left edge of the ink move one for one with each offset; a centred
    // caption would not.
    f.button.SetTextAlign(0);
    f.button.SetFontSize(20);
    const RECT plain = Caption(f.button);
    // An empty box would make the differences below meaningless, so the test stops here.
    ASSERT_FALSE(IsRectEmpty(&plain));

    f.button.SetText(L"Ab", 0, 3);
    EXPECT_EQ(plain.left + 40, Caption(f.button).left);
    // A row index of 3 moved the caption by 40. Going back to -1 removes that shift before the
    // icon is measured.
    f.button.SetText(L"Ab", 0, -1);

    // Icon (0, 0)-(24, 24) and dx 4: the caption starts 28 pixels further on.
    CBitmap icon;
    SolidBitmap(icon, 24, 24, RGB(255, 0, 0));
    f.button.SetIconBitmaps(&icon, &icon, &icon, CRect(0, 0, 24, 24));
    f.button.SetTextOffset(4);
    guitest::Capture cap = PaintButton(f.button, 0);
    EXPECT_EQ(plain.left + 28, InkBox(cap, kNormalText).left);
    RECT iconInk = InkBox(cap, RGB(255, 0, 0));
    EXPECT_EQ(0, iconInk.left);
    // The box's bottom is exclusive: the icon fills rows 0 to 23.
    EXPECT_EQ(24, iconInk.bottom);

    // Without a caption there is no icon either.
    f.button.SetText(L"", 0, -1);
    EXPECT_FALSE(HasInk(PaintButton(f.button, 0), RGB(255, 0, 0)));
}

TEST(CPngListBtn, BottomAlignmentKeepsTheCaptionTwelvePixelsUp) {
    // The same caption in buttons of two heights: same distance from the bottom.
    int fromBottom[2];
    int heights[] = {60, 90};
    for (int i = 0; i < 2; ++i) {
        // HIH has no descenders and mirrors itself, so its ink ends at the baseline and its middle
        // is the middle of the text.
        PngFixture f(L"HIH", 160, heights[i]);
        f.button.SetTextAlign(CPngListBtn::kAlignBottom);
        f.button.SetFontSize(20);
        RECT ink = Caption(f.button);
        ASSERT_FALSE(IsRectEmpty(&ink));
        EXPECT_LE(ink.bottom, heights[i] - CPngListBtn::kBottomMargin);
        // For centred ink, left and right add up to the button's width: ink from 60 to 100 in a
        // width of 160 gives 160. The tolerance of 2 allows for rounding and glyph edges.
        EXPECT_NEAR(160, ink.left + ink.right, 2);  // centred
        fromBottom[i] = heights[i] - ink.bottom;
    }
    // Equal distances at heights 60 and 90 show that the caption hangs from the bottom edge and
    // does not scale with the height.
    EXPECT_EQ(fromBottom[0], fromBottom[1]);
}

TEST(CPngListBtn, MaskGivesTheWindowItsShape) {
    struct Case {
        const char* what;
        bool allWhite;
        int type;
    } cases[] = {{"one black pixel", false, SIMPLEREGION}, {"all white: the button disappears", true, NULLREGION}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngFixture f(L"");
        CBitmap mask;
        // White is outside the shape and black is inside, so this mask starts with nothing
        // visible.
        SolidBitmap(mask, f.w, f.h, RGB(255, 255, 255));
        if (!c.allWhite) {
            // The block ends the selection of mask before the button is given the bitmap.
            CDC dc;
            dc.CreateCompatibleDC(static_cast<HDC>(nullptr));
            CSelectGuard sel(dc, mask);
            dc.SetPixel(3, 2, RGB(0, 0, 0));
        }
        f.button.SetMaskRegion(&mask);
        CRgn shape;
        shape.CreateRectRgn(0, 0, 0, 0);
        // NULLREGION means that a region is set but empty, unlike ERROR, which would mean the
        // window has no region and shows in full.
        EXPECT_EQ(c.type, GetWindowRgn(f.button, shape));
        EXPECT_NE(nullptr, f.button.GetShape());
        if (!c.allWhite) {
            EXPECT_TRUE(shape.PtInRegion(3, 2));
        }
    }
}

TEST(CPngListBtn, WheelPostsLineScrollsToTheParent) {
    PngFixture f;
    f.button.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120), 0);
    // 240 is two wheel notches in one message, yet one line scroll is expected: the sign of the
    // delta counts, not its size.
    f.button.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    // The scrolls are posted, so they arrive only once messages are pumped.
    guitest::PumpUntil([&] { return f.parent.scrolls.size() >= 2; }, 2000);
    ASSERT_EQ(2u, f.parent.scrolls.size());
    EXPECT_EQ(static_cast<UINT>(SB_LINEDOWN), f.parent.scrolls[0]);
    EXPECT_EQ(static_cast<UINT>(SB_LINEUP), f.parent.scrolls[1]);
}

TEST(CreateSkinPngButton, GenericButtonTakesTheSharedBackgroundAndItsIconSet) {
    AppFolder app;
    // Position and size are 10,20 and 80,24, which gives the rectangle (10, 20)-(90, 44). The
    // btnPng_ prefix selects the shared btnPng pictures as background, and the rest of the name,
    // ok, selects the icon files.
    app.WriteSkin("[DLG]\r\nok=Ok,10,20,80,24,btnPng_ok,FALSE\r\n");
    app.Picture(L"btnPng_normal.png", 100, 40, RGB(0, 120, 0));
    app.Picture(L"btnPng_over.png", 100, 40, RGB(0, 200, 0));
    app.Picture(L"ok_normal.png", 16, 12, RGB(220, 0, 0));
    app.Picture(L"ok_over.png", 16, 12, RGB(250, 0, 0));
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    CBitmap background;
    SolidBitmap(background, 400, 300, kBack);

    CPngListBtn button;
    CreateSkinPngButton(&button, &parent, L"DLG", L"ok", TRUE, &background);
    ASSERT_TRUE(button.IsWindow());
    EXPECT_EQ(0, button.GetDlgCtrlID());
    CRect rc = button.GetWindowRect();
    // GetWindowRect gives screen coordinates, while the entry is relative to the parent.
    parent.ScreenToClient(&rc);
    EXPECT_EQ(CRect(10, 20, 90, 44), rc);
    // The caption is the entry's picture name, not its first field, Ok.
    EXPECT_EQ(CString(L"btnPng_ok"), button.GetText());
    EXPECT_EQ(nullptr, button.GetShape());

    guitest::Capture cap = PaintButton(button, 0);
    EXPECT_PIXEL(cap, 2, 2, RGB(220, 0, 0));    // the icon at (0, 0)
    // The icon covers (0, 0)-(16, 12), so (78, 22), near the far corner of the 80 by 24 button,
    // shows the background alone.
    EXPECT_PIXEL(cap, 78, 22, RGB(0, 120, 0));  // the generic background
    EXPECT_TRUE(HasInk(cap, RGB(255, 255, 255)));  // light: a white caption
    button.SetHover(TRUE);
    cap = PaintButton(button, 0);
    EXPECT_PIXEL(cap, 2, 2, RGB(250, 0, 0));
    EXPECT_PIXEL(cap, 78, 22, RGB(0, 200, 0));
    EXPECT_TRUE(HasInk(cap, RGB(0, 113, 185)));
}

TEST(CreateSkinPngButton, MissingEntryBuildsAnInvisibleButton) {
    AppFolder app;
    // The section exists but has no entry. The window is still created, with an empty rectangle,
    // so callers can go on using it.
    app.WriteSkin("[DLG]\r\n");
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    CPngListBtn button;
    CreateSkinPngButton(&button, &parent, L"DLG", L"none", FALSE, nullptr);
    ASSERT_TRUE(button.IsWindow());
    EXPECT_TRUE(button.GetClientRect().IsRectEmpty());
}

TEST(CheckPngListBtnGroup, ChecksOneAndIgnoresStrangers) {
    CParentWnd parent;
    ASSERT_TRUE(parent.Create());
    CPngListBtn buttons[kPngListGroupSize];
    for (CPngListBtn& b : buttons)
        ASSERT_TRUE(b.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 10, 10), &parent, 0));
    CPngListBtn stranger;
    // A child of the same parent, so sharing the parent is not enough to belong to the group.
    ASSERT_TRUE(stranger.Create(L"", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 10, 10), &parent, 0));

    // -5 is neither an index nor the -1 for not found, so it shows whether pos was written.
    int pos = -5;
    EXPECT_EQ(2, CheckPngListBtnGroup(buttons[2], buttons, &pos));
    EXPECT_EQ(2, pos);
    // The position pointer may be null. Checking 4 after 2 also lets the loop below see that 2 was
    // cleared.
    EXPECT_EQ(4, CheckPngListBtnGroup(buttons[4], buttons, nullptr));
    for (int i = 0; i < kPngListGroupSize; ++i) EXPECT_EQ(i == 4, buttons[i].IsChecked() != FALSE) << i;

    pos = -5;
    // A button outside the group returns -1, leaves pos alone and keeps the check on button 4.
    EXPECT_EQ(-1, CheckPngListBtnGroup(stranger, buttons, &pos));
    EXPECT_EQ(-5, pos);
    for (int i = 0; i < kPngListGroupSize; ++i) EXPECT_EQ(i == 4, buttons[i].IsChecked() != FALSE) << i;
}

}  // namespace
