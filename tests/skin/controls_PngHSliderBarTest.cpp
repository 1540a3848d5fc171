/*
 * Checks a slider that reports values but leaves its position to the parent: mouse messages go in,
 * WM_SLIDER_POS comes out, and the thumb moves only when SetPos is called. Make places a 200-pixel
 * slider with a 20-pixel thumb and the range 0 to 10, which gives 180 pixels of travel in steps of
 * 18; most expected numbers follow from that. The fixture writes the tip's pictures and fills
 * g_bmSkin before Make creates the slider. Timer starts and stops are read from the started and
 * stopped lists, and the tests send WM_TIMER themselves instead of waiting.
 */
#include "PngHSliderBar.h"
#include "SkinGlobals.h"
#include "controls_fixture.h"

#include <utility>

namespace {

using ctltest::CParentWnd;

constexpr COLORREF kSkin = RGB(0, 0, 255);
const CRect kPlace(30, 40, 230, 58);  // W 200, H 18

using CTestSlider = ctltest::RecordedTimers<CPngHSliderBar>;

// A premultiplied 32-bit picture of one colour and alpha.
void Premultiplied(CBitmap& bmp, int w, int h, COLORREF c, int alpha) {
    bmp.Attach(ctltest::MakeBitmap(w, h, 0));
    DIBSECTION ds{};
    // The pixel pointer is there only if the bitmap is a DIB section. Rows of 32-bit pixels have
    // no padding, so one index can run over w * h.
    GetObjectW(bmp, sizeof ds, &ds);
    auto* p = static_cast<DWORD*>(ds.dsBm.bmBits);
    auto pm = [alpha](int v) { return static_cast<DWORD>(v * alpha / 255); };
    // Alpha sits in the top byte and the colour, already scaled by it, below: red at alpha 128
    // gives 255 * 128 / 255 = 128, so px is 0x80800000.
    const DWORD px = (static_cast<DWORD>(alpha) << 24) | (pm(GetRValue(c)) << 16) | (pm(GetGValue(c)) << 8) | pm(GetBValue(c));
    for (int i = 0; i < w * h; ++i) p[i] = px;
}

struct SliderFixture : ::testing::Test {
    ctltest::CAppFolder folder;
    CParentWnd parent{320, 120};
    CTestSlider slider;
    CBitmap thumb;

    SliderFixture() {
        g_strFontFace = L"Tahoma";
        // A 36 x 32 tip: a body with a point at the bottom middle, white cut away.
        ctltest::WriteBmp(folder.Skins() + L"tip.bmp", 36, 32, [](int x, int y) {
            bool body = y < 26 || (x >= 14 && x < 22);
            return body ? RGB(0, 0, 0) : RGB(255, 255, 255);
        });
        // Made larger than tip.bmp on purpose of size checks: the tip's window is expected to be
        // 36 x 32, the size of the mask, not of this picture.
        ctltest::WriteBmp(folder.Skins() + L"tip.jpg", 40, 36, [](int, int) { return RGB(90, 90, 90); });
        g_bmSkin.Attach(ctltest::MakeBitmap(320, 120, kSkin));
        SetCursorPos(1270, 1010);  // off every window
        guitest::PumpPending();
    }
    // g_bmSkin is global and outlives the fixture, so its bitmap is deleted before the next test
    // attaches another.
    ~SliderFixture() override { g_bmSkin.DeleteObject(); }

    void Make(int pos = 0) {
        ASSERT_TRUE(slider.Create(10003, &parent, kPlace));
        Premultiplied(thumb, 20, 18, RGB(255, 0, 0), 128);
        slider.SetThumbBitmaps(&thumb, nullptr, FALSE);
        slider.SetBackground(kPlace);
        slider.SetPos(pos);
    }
    // The parent as the main window is: takes each reported value.
    void ParentTakesValues() {
        parent.onMessage = [this](UINT msg, WPARAM wp, LPARAM) {
            if (msg == WM_SLIDER_POS) slider.SetPos(static_cast<int>(wp));
        };
    }
    std::vector<int> Reported() const {
        std::vector<int> out;
        for (const auto& m : parent.Messages(WM_SLIDER_POS)) {
            EXPECT_EQ(10003, m.lp);
            out.push_back(static_cast<int>(m.wp));
        }
        return out;
    }
    // Sent, not real: a moved cursor would add moves of its own.
    void Mouse(UINT msg, int x, int y = 9) {
        // Moves carry MK_LBUTTON even when no press came before. The hover tests still expect a
        // tip then, so a drag has to begin with the press message and not with this flag.
        slider.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
        guitest::PumpPending();
    }
    void CursorAt(CPoint client) {
        slider.ClientToScreen(&client);
        SetCursorPos(client.x, client.y);
        guitest::PumpPending();
    }
};

// c is the thumb's left edge if it were centred on the pointer: x = c + 10.
TEST_F(SliderFixture, ReleaseReportsTheValueUnderThePointer) {
    Make();
    // Half a step rounds up, except at the start: c 27 is 1.5 steps and gives 2, but c 9, half a
    // step too, stays 0. x -40 travels as a 16-bit word and must be read back signed, or it would
    // look like a point far to the right and give 10.
    struct Case { int x; int value; } cases[] = {
        {-40, 0}, {19, 0} /* c 9: the dead zone */, {20, 1}, {36, 1} /* c 26 */, {37, 2} /* c 27 */,
        {100, 5}, {190, 10}, {196, 10} /* c 186: past the travel */, {400, 10}};
    for (const Case& c : cases) {
        parent.ClearLog();
        Mouse(WM_LBUTTONDOWN, c.x);
        Mouse(WM_LBUTTONUP, c.x);
        EXPECT_EQ(std::vector<int>{c.value}, Reported()) << "x " << c.x;
        EXPECT_EQ(0, slider.GetPos()) << "the slider never moves itself";
    }
}

TEST_F(SliderFixture, DraggingReportsOnlyValuesOtherThanThePosition) {
    Make();
    Mouse(WM_LBUTTONDOWN, 15);
    Mouse(WM_MOUSEMOVE, 19);  // 0, the position: nothing
    Mouse(WM_MOUSEMOVE, 37);  // 2
    Mouse(WM_MOUSEMOVE, 38);  // 2 again: the position is still 0
    // The comparison is with the position, not with the last value reported. As nobody calls
    // SetPos yet, 2 differs from 0 both times.
    EXPECT_EQ((std::vector<int>{2, 2}), Reported());

    // The button is still down, so the same drag goes on, now with a parent that calls SetPos from
    // inside the report.
    ParentTakesValues();
    parent.ClearLog();
    Mouse(WM_MOUSEMOVE, 39);  // 2: reported once, then the position
    Mouse(WM_MOUSEMOVE, 40);
    Mouse(WM_MOUSEMOVE, 37);
    Mouse(WM_MOUSEMOVE, 100);
    Mouse(WM_LBUTTONUP, 100);  // reported although unchanged
    EXPECT_EQ((std::vector<int>{2, 5, 5}), Reported());
    EXPECT_EQ(CPoint(90, 0), slider.GetThumbPos());
}

TEST_F(SliderFixture, RangeClampsThePositionButSetPosDoesNot) {
    Make();
    struct Case { int pos, min, max, want; } cases[] = {{0, 1, 10, 1}, {7, 0, 3, 3}, {5, 0, 10, 5}};
    for (const Case& c : cases) {
        // A wide range first, so that each case's position lies inside it and only the second
        // SetRange can clamp.
        slider.SetRange(0, 100);
        slider.SetPos(c.pos);
        slider.SetRange(c.min, c.max);
        EXPECT_EQ(c.want, slider.GetPos()) << c.min << ".." << c.max;
    }
    slider.SetPos(50);
    EXPECT_EQ(50, slider.GetPos());

    // One value only (no caller sets it): no steps, the thumb at the left end.
    slider.SetRange(3, 3);
    EXPECT_EQ(CPoint(0, 0), slider.GetThumbPos());
    Mouse(WM_LBUTTONDOWN, 100);
    Mouse(WM_LBUTTONUP, 100);
    EXPECT_EQ(std::vector<int>{3}, Reported());
}

TEST_F(SliderFixture, ThumbSitsByPositionAndAlignment) {
    Make(4);  // step 18
    EXPECT_EQ(CPoint(72, 0), slider.GetThumbPos());  // 18 high: bottom = top
    slider.SetRange(0, 7);  // step 25.71...: 102.86 truncated
    EXPECT_EQ(CPoint(102, 0), slider.GetThumbPos());
    CBitmap small;
    Premultiplied(small, 20, 10, RGB(255, 0, 0), 255);
    slider.SetThumbBitmaps(&small, nullptr, FALSE);
    EXPECT_EQ(CPoint(102, 8), slider.GetThumbPos());
    // A null picture leaves the one in use: x stays 102, which needs the travel of a 20-pixel
    // thumb. TRUE aligns the thumb to the top, where FALSE put its 10 rows at 18 - 10 = 8.
    slider.SetThumbBitmaps(nullptr, nullptr, TRUE);
    EXPECT_EQ(CPoint(102, 0), slider.GetThumbPos());
}

TEST_F(SliderFixture, PaintsBackgroundTrackAndBlendedThumb) {
    Make(5);  // thumb at x 90..110
    CBitmap green;
    Premultiplied(green, 20, 18, RGB(0, 255, 0), 255);
    // The green picture stays set once given, so its case has to come last.
    struct Case { bool enabled; CBitmap* disabled; COLORREF thumbColor; } cases[] = {
        {true, nullptr, RGB(128, 0, 127)},  // half-transparent red over the blue skin
        {false, nullptr, RGB(128, 0, 127)}, // no disabled picture: the normal thumb
        {false, &green, RGB(0, 255, 0)},
    };
    for (const Case& c : cases) {
        if (c.disabled) slider.SetThumbBitmaps(nullptr, c.disabled, FALSE);
        slider.EnableWindow(c.enabled);
        slider.RedrawWindow();
        auto cap = guitest::CaptureClient(slider);
        EXPECT_PIXEL(cap, 5, 2, kSkin);
        EXPECT_PIXEL(cap, 5, 7, kSkin);
        EXPECT_PIXEL(cap, 5, 8, RGB(255, 255, 255));  // H / 2 - 1
        EXPECT_PIXEL(cap, 199, 10, RGB(255, 255, 255));
        EXPECT_PIXEL(cap, 5, 11, kSkin);
        // y 3 is inside the thumb but above the track, so the red blends with plain skin: 128 of
        // red, and 255 * 127 / 255 = 127 of blue. The tolerance of 2 leaves room for rounding in
        // the blend.
        EXPECT_PIXEL_NEAR(cap, 100, 3, c.thumbColor, 2) << "enabled " << c.enabled;
    }
}

TEST_F(SliderFixture, HoverShowsTheValueTipAboveTheThumb) {
    Make(5);
    slider.SetPos(7);  // thumb at x 126..146
    Mouse(WM_MOUSEMOVE, 60);
    EXPECT_FALSE(slider.TipShown());
    Mouse(WM_MOUSEMOVE, 130);
    ASSERT_TRUE(slider.TipShown());
    EXPECT_TRUE(slider.Tip().IsWindowVisible());
    EXPECT_EQ(L"7", slider.Tip().GetTipText().str());
    CPoint corner(126, 0);
    slider.ClientToScreen(&corner);
    // The tip is 32 high and starts 36 above the thumb, which leaves a gap of 4 pixels.
    EXPECT_EQ(CRect(corner.x - 9, corner.y - 36, corner.x - 9 + 36, corner.y - 36 + 32), slider.Tip().GetWindowRect());
    EXPECT_EQ((std::vector<std::pair<UINT_PTR, UINT>>{{UINT_PTR(1001), 500}}), slider.started);

    Mouse(WM_MOUSEMOVE, 150);  // off the thumb
    EXPECT_FALSE(slider.TipShown());
    EXPECT_FALSE(slider.Tip().IsWindowVisible());
    EXPECT_EQ(std::vector<UINT_PTR>{UINT_PTR(1001)}, slider.stopped);

    CursorAt(CPoint(140, 9));  // back on it; then the pointer leaves without a move
    Mouse(WM_MOUSEMOVE, 140);
    ASSERT_TRUE(slider.TipShown());
    // The timer message carries no point; the slider goes by the real cursor, which is why
    // CursorAt came before the move.
    slider.SendMessage(WM_TIMER, UINT_PTR(1001));
    EXPECT_TRUE(slider.TipShown()) << "the cursor is still on the thumb";
    SetCursorPos(1270, 1010);
    slider.SendMessage(WM_TIMER, UINT_PTR(1001));
    EXPECT_FALSE(slider.TipShown());
    EXPECT_FALSE(slider.Tip().IsWindowVisible());
}

TEST_F(SliderFixture, NoTipWhileDraggingOrWhenTurnedOff) {
    Make(5);
    Mouse(WM_MOUSEMOVE, 95);
    ASSERT_TRUE(slider.TipShown());
    Mouse(WM_LBUTTONDOWN, 95);  // the press hides it
    EXPECT_FALSE(slider.Tip().IsWindowVisible());
    Mouse(WM_MOUSEMOVE, 96);
    EXPECT_FALSE(slider.TipShown());
    Mouse(WM_LBUTTONUP, 96);

    slider.m_bShowTip = FALSE;
    // Leaves the thumb first, so that the next move enters it afresh with the tip turned off.
    Mouse(WM_MOUSEMOVE, 60);
    Mouse(WM_MOUSEMOVE, 95);
    EXPECT_FALSE(slider.TipShown());
}

TEST_F(SliderFixture, HidingTheSliderHidesItsTip) {
    Make(5);
    Mouse(WM_MOUSEMOVE, 95);
    ASSERT_TRUE(slider.Tip().IsWindowVisible());
    slider.ShowWindow(SW_HIDE);
    EXPECT_FALSE(slider.Tip().IsWindowVisible());
}

TEST_F(SliderFixture, TipIsShapedByItsMaskAndShowsItsTextInTheBody) {
    Make(5);
    CTipDlg& tip = slider.Tip();
    EXPECT_EQ(CSize(36, 32), tip.GetWindowRect().Size());
    CRgn shape;
    // GetWindowRgn copies into a region that must already exist, hence the empty one.
    shape.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(tip, shape));
    EXPECT_TRUE(shape.PtInRegion(5, 5));
    EXPECT_TRUE(shape.PtInRegion(17, 30));  // the point
    EXPECT_FALSE(shape.PtInRegion(5, 30));

    tip.SetTipText(L"10");
    tip.SetWindowPos(HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    tip.RedrawWindow();
    auto cap = guitest::CaptureClient(tip);
    EXPECT_PIXEL(cap, 3, 3, RGB(0x01, 0xCC, 0xEC));
    // Starts inside out: if no white pixel is found, left stays 36 and right -1, which the
    // ASSERT_LT below catches. Right and bottom are one past the last pixel.
    RECT ink{36, 32, -1, -1};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 36; ++x)
            if (shape.PtInRegion(x, y) && cap.Pixel(x, y) == RGB(255, 255, 255)) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    ASSERT_LT(ink.left, ink.right) << "no white text";
    EXPECT_NEAR(36 - ink.right, ink.left, 2) << "centred across";
    // One line from 5 pixels down: in the middle of the body above the point.
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + 16);

    // Clears any pending paint, so that an update region found afterwards can come only from
    // SetTipText.
    tip.ValidateRect(nullptr);
    tip.SetTipText(L"10");  // the same text still repaints
    EXPECT_TRUE(GetUpdateRect(tip, nullptr, FALSE));
}

}  // namespace
