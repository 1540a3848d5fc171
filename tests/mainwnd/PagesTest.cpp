// The sensitivity and lighting pages: what each control changes in the
// profile, which controls each light mode shows, the refresh from the
// profile, and the page layer of the painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "AppGlobals.h"
#include "PagesFixture.h"
#include "SkinPicture.h"

namespace maintest {
namespace {

constexpr int kSensitivity = CZucfgDlg::PAGE_SENSITIVITY;
constexpr int kLight = CZucfgDlg::PAGE_LIGHT;

// The screen pixel at a client point of the window.
COLORREF ScreenPixel(CWnd& wnd, CPoint client) {
    // Reads the screen, not the window's own drawing, so the result includes child windows on top.
    // The point is passed by value, so the caller keeps its client coordinates.
    wnd.ClientToScreen(&client);
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, client.x, client.y);
    ReleaseDC(nullptr, screen);
    return c;
}

// ---- Sliders ----

struct SliderCase {
    const char* name;
    UINT id;
    // value is what the message carries, stored what must remain after limiting to the slider's
    // range.
    int value, stored;
    // Pointers to members let one loop check both the profile field and the slider control of each
    // row.
    int ProfileInfo::*field;
    CPngHSliderBar CZucfgDlg::*slider;
};

// Rows run in order on one open dialog, so each starts from the state the row before left. The
// last three go past a limit: stage 9 becomes 6, polling -1 becomes 0, pointer 0 becomes 1.
const SliderCase kSliders[] = {
    {"Pointer", 10000, 7, 7, &ProfileInfo::Mouse_Speed, &CZucfgDlg::m_sliderPointer},
    {"Wheel", 10001, 4, 4, &ProfileInfo::Scroll_Speed, &CZucfgDlg::m_sliderScroll},
    {"DoubleClick", 10002, 2, 2, &ProfileInfo::DBClick_Speed, &CZucfgDlg::m_sliderDblClick},
    {"Brightness", 10003, 4, 4, &ProfileInfo::light_bright, &CZucfgDlg::m_sliderBright},
    {"LightSpeed", 10004, 2, 2, &ProfileInfo::light_speed, &CZucfgDlg::m_sliderSpeed},
    {"Stage", 10005, 5, 5, &ProfileInfo::DPI_Cur, &CZucfgDlg::m_sliderDpi},
    {"Polling", 10006, 1, 1, &ProfileInfo::POLLRATE_VALUE, &CZucfgDlg::m_sliderPolling},
    // A value from another sender stays inside the slider's range.
    {"StageAboveRange", 10005, 9, 6, &ProfileInfo::DPI_Cur, &CZucfgDlg::m_sliderDpi},
    {"PollingBelowRange", 10006, -1, 0, &ProfileInfo::POLLRATE_VALUE, &CZucfgDlg::m_sliderPolling},
    {"PointerBelowRange", 10000, 0, 1, &ProfileInfo::Mouse_Speed, &CZucfgDlg::m_sliderPointer},
};

TEST_F(PagesTest, SlidersStoreTheirValueAndMoveTheThumb) {
    for (const SliderCase& c : kSliders) {
        SCOPED_TRACE(c.name);
        Click(dlg->m_btnLightType);  // a slider's report closes an open menu
        ASSERT_NE(nullptr, g_pBtnMenu);
        // The position travels in the unsigned wParam, so -1 arrives as a huge number; the handler
        // has to read it as signed for the lower limit to give 0.
        EXPECT_TRUE(Send(WM_SLIDER_POS, static_cast<WPARAM>(c.value), c.id));
        EXPECT_EQ(nullptr, g_pBtnMenu);
        EXPECT_EQ(c.stored, Cur().*c.field);
        EXPECT_EQ(c.stored, (dlg.get()->*c.slider).GetPos());
        // The dialog keeps the stage, and below the polling rate, in members of its own besides
        // the profile; they must follow the limited value, not the one sent.
        if (c.id == 10005) {
            EXPECT_EQ(c.stored, dlg->m_nDpiStage);
        }
        if (c.id == 10006) {
            EXPECT_EQ(c.stored, dlg->m_nPollingShown);
        }
    }
}

TEST_F(PagesTest, UnknownSliderIdChangesNothing) {
    const ProfileInfo before = Cur();
    // One past the last id in kSliders. Comparing the whole record shows that the value did not
    // land in some other field.
    Send(WM_SLIDER_POS, 3, 10007);
    EXPECT_EQ(0, std::memcmp(&before, &Cur(), sizeof before));
}

// ---- Light modes on the lighting page ----

struct LightCase {
    // The first three numbers are put into the profile; the rest is what the dialog must show and
    // accept.
    int type, enable, cycle;
    int mode;
    bool edits, cycleOn, cycleOff, colorApplies;
};

// With lighting on, types 0 and 5 give mode 1, type 1 mode 2, types 2 to 4 mode 3 and type 6 mode
// 0. Cycling matters for types 0 and 5, where it hides the edits, swaps the cycle buttons and
// blocks colour choices; type 6 behaves the same with cycle 0 and 1.
const LightCase kLightModes[] = {
    {0, 1, 0, 1, true, true, false, true},    {0, 1, 1, 1, false, false, true, false},
    {5, 1, 0, 1, true, true, false, true},    {5, 1, 1, 1, false, false, true, false},
    {1, 1, 0, 2, false, false, false, false}, {2, 1, 0, 3, false, false, false, false},
    {3, 1, 0, 3, false, false, false, false}, {4, 1, 0, 3, false, false, false, false},
    {6, 1, 0, 0, true, false, false, true},   {6, 1, 1, 0, true, false, false, true},
    // Lighting off: mode 0, yet the palette and the wheel still set the colour.
    {2, 0, 0, 0, false, false, false, true},  {6, 0, 0, 0, true, false, false, true},
    {0, 0, 1, 0, false, false, false, false},
};

TEST_F(PagesTest, LightModesShowTheirControlsAndTakeColorsWhereTheyApply) {
    ShowPage(kLight);
    for (const LightCase& c : kLightModes) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " on " << c.enable << " cycle " << c.cycle);
        // Calls UpdateControls after changing the fields, so the checks below see the controls for
        // this row and not the previous one.
        SetLighting(c.type, c.enable, c.cycle);
        EXPECT_EQ(c.mode, dlg->m_nLightMode);
        EXPECT_EQ(c.edits, Visible(dlg->m_editRed));
        EXPECT_EQ(c.edits, Visible(dlg->m_editBlue));
        EXPECT_EQ(c.cycleOn, Visible(dlg->m_btnCycleOn));
        EXPECT_EQ(c.cycleOff, Visible(dlg->m_btnCycleOff));
        EXPECT_EQ(c.enable == 1, dlg->m_btnLightType.IsWindowEnabled() != FALSE);
        EXPECT_EQ(c.enable == 1, dlg->m_sliderSpeed.IsWindowEnabled() != FALSE);

        // A known colour in each entry makes a refused choice visible as RGB(1, 2, 3) and keeps
        // the previous row's colour from passing the check.
        for (uint32_t& color : Cur().light_Color) color = RGB(1, 2, 3);
        Click(dlg->m_swatch[8]);
        EXPECT_TRUE(dlg->m_swatch[8].IsChecked());  // the mark moves either way
        // Entry 3 is sampled here and entry 5 after the wheel, so a choice stored in just one
        // fixed entry would be noticed.
        EXPECT_EQ(c.colorApplies ? k_Palette[8] : RGB(1, 2, 3), Cur().light_Color[3]);

        // The wheel takes its colour from what is drawn, so the page has to be on screen before
        // the expected pixel is read.
        Paint();
        const CPoint wheel = Centre(dlg->m_rcColorWheel);
        // Read before the press, so the expected value can't be affected by whatever the press
        // repaints.
        const COLORREF underWheel = ScreenPixel(*dlg, wheel);
        ASSERT_NE(CLR_INVALID, underWheel);
        // The swatch click above may have changed the colours, so they are reset before the wheel
        // is tried.
        for (uint32_t& color : Cur().light_Color) color = RGB(1, 2, 3);
        Press(wheel);
        EXPECT_EQ(c.colorApplies ? underWheel : RGB(1, 2, 3), Cur().light_Color[5]);
    }
}

// Brightness 0 doubles as the off switch. The test never calls UpdateControls in between, so the
// slider handler itself must bring the mode, the enabled state and the cycle buttons in line.
TEST_F(PagesTest, BrightnessZeroSwitchesTheLightingOffAndBackOn) {
    ShowPage(kLight);
    SetLighting(5, 1, 0);
    ASSERT_TRUE(Visible(dlg->m_btnCycleOn));
    Send(WM_SLIDER_POS, 0, 10003);
    EXPECT_EQ(0, Cur().Enable_light);
    EXPECT_EQ(0, Cur().light_bright);
    EXPECT_EQ(0, dlg->m_nLightMode);
    EXPECT_FALSE(dlg->m_btnLightType.IsWindowEnabled());
    EXPECT_FALSE(dlg->m_sliderSpeed.IsWindowEnabled());
    EXPECT_FALSE(Visible(dlg->m_btnCycleOn));
    EXPECT_FALSE(Visible(dlg->m_btnCycleOff));
    EXPECT_FALSE(dlg->m_bCycleButtons);

    // The type is still 5 from before, so a brightness above 0 leads straight back to mode 1
    // without choosing the type again.
    Send(WM_SLIDER_POS, 3, 10003);
    EXPECT_EQ(1, Cur().Enable_light);
    EXPECT_EQ(3, Cur().light_bright);
    EXPECT_EQ(1, dlg->m_nLightMode);
    EXPECT_TRUE(dlg->m_btnLightType.IsWindowEnabled());
    EXPECT_TRUE(dlg->m_sliderSpeed.IsWindowEnabled());
    EXPECT_TRUE(Visible(dlg->m_btnCycleOn));
    EXPECT_TRUE(Visible(dlg->m_editGreen));
}

TEST_F(PagesTest, CycleOffBringsBackTheEditsAndThePalette) {
    ShowPage(kLight);
    SetLighting(0, 1, 1);
    Click(dlg->m_swatch[3]);
    // While cycling runs the swatch is ignored, so the entry still holds the colour from the
    // profile defaults.
    EXPECT_EQ(kProfileDefaults.light_Color[0], Cur().light_Color[0]);
    EXPECT_FALSE(Visible(dlg->m_editRed));
    Click(dlg->m_btnCycleOff);
    EXPECT_TRUE(Visible(dlg->m_editRed));
    // The same swatch as before, now accepted: the difference comes from the cycle setting alone.
    Click(dlg->m_swatch[3]);
    EXPECT_EQ(k_Palette[3], Cur().light_Color[0]);
}

TEST_F(PagesTest, TypeOneChoosesAmongTheCycleColors) {
    ShowPage(kLight);
    SetLighting(1, 1, 0);
    EXPECT_FALSE(Visible(dlg->m_editRed));
    // The index swatches lie inside their area, as a skin places them.
    CRect area;
    // UnionRect ignores an empty rectangle, so starting from an empty area gives exactly the
    // bounding box of the index swatches.
    for (const CRect& r : dlg->m_rcColorIndex) area.UnionRect(area, r);
    // The fixture skin lays its rectangles side by side, never one inside another, so the
    // enclosing area has to be set by hand for this test.
    dlg->m_rcColorIndexArea = area;
    Press(Centre(dlg->m_rcColorIndex[4]));
    EXPECT_EQ(4, Cur().light_bright_colorID);
    EXPECT_EQ(4, dlg->m_nLightColorIndex);
    // Only type 1 has them.
    SetLighting(0, 1, 0);
    // Index 2 is pressed while 4 is stored, so a press wrongly accepted for type 0 would change
    // the number.
    Press(Centre(dlg->m_rcColorIndex[2]));
    EXPECT_EQ(4, Cur().light_bright_colorID);
}

TEST_F(PagesTest, LightTypeChoice) {
    const struct {
        // The menu value is 0x40 plus the light type. The order of the rows counts: 0x47 names no
        // type and must leave type 6, which the row before chose.
        int value, cycle;
        int type, mode;
        bool edits, cycleOff;
    } cases[] = {
        {0x41, 0, 1, 2, false, false},
        {0x40, 1, 0, 1, false, true},
        {0x46, 0, 6, 0, true, false},
        {0x47, 0, 6, 0, true, false},  // no such type: the last one stays
    };
    ShowPage(kLight);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Written straight into the profile without a refresh, so choosing the menu item must
        // itself bring the cycle buttons up to date.
        Cur().Cycle_enable = c.cycle;
        ChooseMenuValue(c.value);
        EXPECT_EQ(c.type, Cur().light_type);
        EXPECT_EQ(c.mode, dlg->m_nLightMode);
        EXPECT_EQ(GetFuncString(0x40 + c.type), dlg->m_btnLightType.GetText());
        EXPECT_EQ(c.edits, Visible(dlg->m_editRed));
        EXPECT_EQ(c.cycleOff, Visible(dlg->m_btnCycleOff));
        EXPECT_EQ(c.mode == 1, dlg->m_bCycleButtons != FALSE);
    }
}

// ---- DPI stages ----

TEST_F(PagesTest, DpiValueChoiceEditsTheCurrentStageOnly) {
    // On this page the same menu message sets a DPI value, where on the lighting page it chose a
    // type.
    ShowPage(kSensitivity);
    Send(WM_SLIDER_POS, 5, 10005);
    // The service reports another profile's stage: neither the slider nor the choice follows it.
    Send(WM_DPI_STAGE_CHANGED, 1, 2);
    ASSERT_EQ(5, dlg->m_nDpiStage);
    // The report is stored, in profile 1, though the page being shown stays at stage 5. This gives
    // the next step two different stages to confuse.
    ASSERT_EQ(2, dlg->m_Setting.Profile[1].DPI_Cur);
    ChooseMenuValue(7);
    // DPI_Value holds an index into DpiTable, not the DPI itself. Just stage 5 of the current
    // profile may become 7; the loop after this one checks that profile 1 kept its defaults.
    for (int s = 0; s < kDpiStages; ++s)
        EXPECT_EQ(s == 5 ? 7 : kProfileDefaults.DPI_Value[s], Cur().DPI_Value[s]) << s;
    for (int s = 0; s < kDpiStages; ++s)
        EXPECT_EQ(kProfileDefaults.DPI_Value[s], dlg->m_Setting.Profile[1].DPI_Value[s]) << s;
}

TEST_F(PagesTest, StageSetOffOpensNoPicker) {
    ShowPage(kSensitivity);
    Send(WM_SLIDER_POS, 2, 10005);
    // Value 0 switches a stage off, here stage 2, which the slider selected just before.
    ChooseMenuValue(0);
    EXPECT_EQ(0, Cur().DPI_Value[2]);
    Press(Centre(dlg->m_rcDpiColor[2]));
    EXPECT_TRUE(dlg->pickerCaptions.empty());
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(Centre(dlg->m_rcDpiColor[2]).x, Centre(dlg->m_rcDpiColor[2]).y));
    // -1 means no colour field is under the mouse; a stage that is off counts as none, while its
    // neighbour 3 is marked.
    EXPECT_EQ(-1, dlg->m_nHoverDpi);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(Centre(dlg->m_rcDpiColor[3]).x, Centre(dlg->m_rcDpiColor[3]).y));
    EXPECT_EQ(3, dlg->m_nHoverDpi);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(Centre(dlg->m_rcDpiColor[3]).x + 1, Centre(dlg->m_rcDpiColor[3]).y));
    EXPECT_EQ(3, dlg->m_nHoverDpi);  // resting on it keeps the mark
    // A point near the bottom left corner, away from the colour fields, so the mark must be
    // cleared.
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 690));
    EXPECT_EQ(-1, dlg->m_nHoverDpi);
}

TEST_F(PagesTest, StageOutsideTheSevenBecomesThree) {
    const struct {
        // -1 and 7 lie just outside the range and 0 and 6 are its ends, which have to survive
        // unchanged.
        int stored, shown;
    } cases[] = {{-1, 3}, {7, 3}, {100, 3}, {0, 0}, {6, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Cur().DPI_Cur = c.stored;
        dlg->UpdateDpiStage();
        EXPECT_EQ(c.shown, Cur().DPI_Cur);
        // The first call has already corrected the profile, so the bad value is put back to test
        // the second way in.
        Cur().DPI_Cur = c.stored;
        dlg->UpdateControls();
        EXPECT_EQ(c.shown, dlg->m_nDpiStage);
        EXPECT_EQ(c.shown, dlg->m_sliderDpi.GetPos());
    }
}

// ---- Refreshing from the profile ----

TEST_F(PagesTest, EmptyProfileNamesGetTheDefaultName) {
    dlg->m_Setting.Profile[2].Profil_Name[0] = 0;
    wcscpy_s(dlg->m_Setting.Profile[4].Profil_Name, L"Mine");
    dlg->RefreshAll();
    // The default number is the index plus one, so profile 2 becomes "Profile 3". The name is
    // written into the record as well as onto the button, and an existing name such as "Mine" is
    // kept.
    EXPECT_STREQ(L"Profile 3", dlg->m_Setting.Profile[2].Profil_Name);
    EXPECT_EQ(CString(L"Profile 3"), dlg->m_btnProfileName[2].GetText());
    EXPECT_EQ(CString(L"Mine"), dlg->m_btnProfileName[4].GetText());
}

TEST_F(PagesTest, PageScrollDisablesTheWheelSliderOnEveryRefresh) {
    MouseSetting s = DefaultSettings();
    // Set in the file before opening, which covers the start; the RefreshAll calls below cover
    // both directions of a later change.
    s.Profile[0].scroll_page = 1;
    Reopen(s);
    EXPECT_FALSE(dlg->m_sliderScroll.IsWindowEnabled());
    Cur().scroll_page = 0;
    dlg->RefreshAll();
    EXPECT_TRUE(dlg->m_sliderScroll.IsWindowEnabled());
    Cur().scroll_page = 1;
    dlg->RefreshAll();
    EXPECT_FALSE(dlg->m_sliderScroll.IsWindowEnabled());
}

TEST_F(PagesTest, RefreshShowsTheProfilesValues) {
    // Filled in while it is not yet the profile shown, so the click on its picture has to switch
    // and refresh in one go. The seven slider values differ from each other, so a slider fed from
    // the wrong field fails.
    ProfileInfo& p = dlg->m_Setting.Profile[3];
    p.light_bright = 2;
    p.light_speed = 4;
    p.POLLRATE_VALUE = 3;
    p.Scroll_Speed = 9;
    p.DBClick_Speed = 6;
    p.Mouse_Speed = 8;
    p.DPI_Cur = 1;
    p.light_bright_colorID = 5;
    p.light_type = 4;
    Click(dlg->m_btnProfilePic[3]);
    EXPECT_EQ(2, dlg->m_sliderBright.GetPos());
    EXPECT_EQ(4, dlg->m_sliderSpeed.GetPos());
    EXPECT_EQ(3, dlg->m_sliderPolling.GetPos());
    EXPECT_EQ(3, dlg->m_nPollingShown);
    EXPECT_EQ(9, dlg->m_sliderScroll.GetPos());
    EXPECT_EQ(6, dlg->m_sliderDblClick.GetPos());
    EXPECT_EQ(8, dlg->m_sliderPointer.GetPos());
    EXPECT_EQ(1, dlg->m_sliderDpi.GetPos());
    EXPECT_EQ(1, dlg->m_nDpiStage);
    EXPECT_EQ(5, dlg->m_nLightColorIndex);
    // Light type 4 belongs to mode 3, and its name is found under 0x40 + 4.
    EXPECT_EQ(3, dlg->m_nLightMode);
    EXPECT_EQ(GetFuncString(0x44), dlg->m_btnLightType.GetText());
}

// ---- The page layer ----

// The page layer drawn on black, the client's size.
class PageLayer {
public:
    // Draws once, at construction, so a test must finish its changes to the profile and the dialog
    // first and build a new layer after further ones. Neither the screen nor child windows take
    // part.
    explicit PageLayer(CZucfgDlg& d) : m_dc(nullptr, 1170, 700) {
        m_dc.FillSolidRect(0, 0, 1170, 700, RGB(0, 0, 0));
        d.DrawPages(&m_dc);
    }
    guitest::Capture Area(const RECT& rc) { return guitest::CaptureDC(m_dc, rc); }

private:
    CMemDC m_dc;
};

// `text` as the page layer draws a DPI label into [SENSITIVITY] key, on black.
guitest::Capture ExpectedLabel(const wchar_t* key, const wchar_t* text, const RECT& rc) {
    // Same size and black ground as PageLayer, so rc cuts the same area out of both. The
    // comparison is exact to the pixel: font, colour and alignment here must stay equal to what
    // DrawPages uses.
    CMemDC dc(nullptr, 1170, 700);
    dc.FillSolidRect(0, 0, 1170, 700, RGB(0, 0, 0));
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    CSelectGuard sel(dc, font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    // The text is placed by the skin key; rc serves only for the capture and must belong to the
    // same key.
    DrawSkinText(&dc, L"SENSITIVITY", key, text, DT_WORDBREAK | DT_CENTER);
    return guitest::CaptureDC(dc, rc);
}

// Finds the highest value that a pixel reaches in its weakest channel, so white scores high and
// strong colours do not: RGB(0, 200, 220) counts as 0. Nothing drawn on black also gives 0.
int Brightest(const guitest::Capture& cap) {
    int best = 0;
    for (uint32_t px : cap.bgra) {
        const int low = std::min({int(px & 0xFF), int((px >> 8) & 0xFF), int((px >> 16) & 0xFF)});
        best = std::max(best, low);
    }
    return best;
}

TEST_F(PagesTest, StageSetOffIsLabelledX) {
    ShowPage(kSensitivity);
    // No refresh follows, so the layer has to read the value from the profile while drawing.
    Cur().DPI_Value[4] = 0;
    PageLayer layer(*dlg);
    const guitest::Capture drawn = layer.Area(dlg->m_rcDpiText[4]);
    // Makes sure something bright was drawn; otherwise two blank captures would be equal and pass
    // the next check.
    EXPECT_GT(Brightest(drawn), 200);
    EXPECT_EQ(ExpectedLabel(L"45", L"X", dlg->m_rcDpiText[4]).bgra, drawn.bgra);
    CString dpi;
    // A stage that is on shows the DPI number from the table, looked up by the stored index.
    dpi.Format(L"%d", DpiTable[Cur().DPI_Value[3]]);
    EXPECT_EQ(ExpectedLabel(L"44", dpi, dlg->m_rcDpiText[3]).bgra, layer.Area(dlg->m_rcDpiText[3]).bgra);
}

TEST_F(PagesTest, ShownStageAndRateAreWhiteTheOthersDimmed) {
    ShowPage(kSensitivity);
    Send(WM_SLIDER_POS, 2, 10005);
    Send(WM_SLIDER_POS, 1, 10006);
    // Built after both slider messages, so it shows stage 2 and rate 1 as current. A label that is
    // missing altogether scores 0 and is reported as "other", not as dimmed.
    PageLayer layer(*dlg);
    // White shows as a bright grey; the dimmed colour never gets above its 0x36.
    auto shownAs = [](int brightest) { return brightest > 200 ? "white" : brightest > 0 && brightest <= 0x36 ? "dimmed" : "other"; };
    for (int s = 0; s < kDpiStages; ++s)
        EXPECT_STREQ(s == 2 ? "white" : "dimmed", shownAs(Brightest(layer.Area(dlg->m_rcDpiValue[s])))) << s;
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(i == 1 ? "white" : "dimmed", shownAs(Brightest(layer.Area(dlg->m_rcPolling[i])))) << i;
}

TEST_F(PagesTest, CycleLabelComesAndGoesWithTheCycleButtons) {
    const CRect label = SkinRectOf(L"LIGHT_TEXT", L"7");
    ShowPage(kLight);
    // Types 0 and 5 have cycle buttons and type 2 has none, so the label has to appear, vanish and
    // appear again.
    for (int type : {0, 2, 5}) {
        SCOPED_TRACE(type);
        SetLighting(type, 1, 0);
        // A new black layer for each type, so a label from the pass before can't be mistaken for a
        // fresh one.
        PageLayer layer(*dlg);
        EXPECT_EQ(type != 2, Brightest(layer.Area(label)) > 200);
        // Drawing the layer also records whether the label was painted; after a paint that record
        // must agree with the current state.
        EXPECT_EQ(dlg->m_bCycleButtons, dlg->m_bCycleButtonsPainted);
    }
}

}  // namespace
}  // namespace maintest
