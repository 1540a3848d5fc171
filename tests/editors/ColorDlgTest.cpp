// The colour picker, run modally as the main window runs it: what clicks on
// and beside the palette pick in each mode, what each button and key returns
// to the caller, the cursor over the palette, and what it draws.
#include <gtest/gtest.h>

#include "ColorDlg.h"
#include "EditorsFixture.h"
#include "ModalDriver.h"
#include "SkinGlobals.h"

using namespace edtest;

namespace {

constexpr wchar_t kTitle[] = L"Nebrix_Infomation";
constexpr COLORREF kBack = RGB(20, 30, 40);
constexpr COLORREF kLeft = RGB(200, 10, 10);   // the palette's left half
constexpr COLORREF kRight = RGB(10, 20, 210);  // and its right half
constexpr COLORREF kStart = RGB(1, 150, 2);    // the caller's colour
constexpr COLORREF kWhite = RGB(255, 255, 255);
// CLR_INVALID has a nonzero high byte, which RGB never produces, so this marker cannot collide
// with a real expected colour.
constexpr COLORREF kUnderLastClick = CLR_INVALID;  // what the window shows there

// Places as the skin file below gives them. The palette picture is half the
// size of its entry: it is drawn stretched.
const CRect kPalette(20, 50, 180, 130);
// CRect takes right and bottom edges where the skin takes width and height: the entry 220,60,40,30
// becomes 220,60,260,90. The right and bottom edges themselves lie outside.
const CRect kPreview(220, 60, 260, 90);
const CRect kTitleText(20, 10, 220, 34);
const CRect kCaption(120, 136, 220, 156);
// The palette's halves meet at x = 100, so the first two points lie 40 pixels from the seam, clear
// of any blending the stretching causes there.
const CPoint kOnLeft(60, 90), kOnRight(140, 90), kOnPreview(240, 75), kOnBack(280, 120);

// Entries give a name, x, y, width, height, a picture or text, and a flag. The caption's "entry
// text" is there to be noticed if the dialog ever draws it in place of the caller's caption.
constexpr char kSkin[] =
    "[MAINSCREEN]\r\nMain2=color_bg.bmp\r\n"
    "[COLOR_POS]\r\n"
    "1=Close,270,4,24,24,close,TRUE\r\n"
    "2=Ok,100,160,80,30,ok,TRUE\r\n"
    "3=Cancel,190,160,80,30,cancel,TRUE\r\n"
    "4=Preview,220,60,40,30,preview,FALSE\r\n"
    "[COLOR_POS_PIC]\r\n1=Palette,20,50,160,80,palette.png,FALSE\r\n"
    "[COLOR_POS_TEXT]\r\n"
    "1=Title,20,10,200,24,Pick a colour,FALSE\r\n"
    "2=Caption,120,136,100,20,entry text,FALSE\r\n";

// Builds the skin folder for each test: plain one-colour pictures for background and buttons, so a
// single pixel tells what was drawn, and the two-coloured palette painted by hand below.
struct ColorFixture : ::testing::Test, DialogSkin {
    ColorFixture()
        : DialogSkin(kSkin, {{L"color_bg.bmp", 300, 200, kBack},
                             {L"close_normal.png", 24, 24, RGB(200, 0, 0)},
                             {L"ok_normal.png", 80, 30, RGB(0, 180, 0)},
                             {L"cancel_normal.png", 80, 30, RGB(0, 0, 190)}}) {
        // Starts all in the right colour, then the loop paints columns 0 to 39 in the left one.
        // Stretched from 80 to 160 pixels and placed at x = 20, column 40 begins at client x =
        // 100.
        skintest::Pixels palette(80, 40, skintest::Argb(255, kRight));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) palette.at(x, y) = skintest::Argb(255, kLeft);
        skintest::WritePng(folder.Skins() + L"DefaultPic\\palette.png", palette, false);
    }
};

// The preview as the window shows it, without forcing a repaint: the click
// must have asked for one itself.
COLORREF ShownPreview(HWND wnd) {
    // UpdateWindow paints only if part of the window is already marked invalid. Had the click
    // marked nothing, the capture would still show the old swatch and the comparison would fail.
    UpdateWindow(wnd);
    return guitest::CaptureClient(wnd).Pixel(kPreview.CenterPoint().x, kPreview.CenterPoint().y);
}

TEST_F(ColorFixture, ClicksPickOnlyOnThePaletteInPickingMode) {
    // Each case lists its clicks in order and the colour expected after the last. The edge cases
    // mark the palette's half-open rectangle: (179,129) and (20,50) lie inside it, (180,90) and
    // (60,130) are the first points past its right and bottom edges.
    struct Case {
        const char* what;
        int mode;
        std::vector<CPoint> clicks;
        COLORREF result;
    } cases[] = {
        {"left half", 3, {kOnLeft}, kLeft},
        {"two clicks: the second counts", 3, {kOnLeft, kOnRight}, kRight},
        {"the preview swatch", 3, {kOnPreview}, kStart},
        {"the background", 3, {kOnBack}, kStart},
        {"the palette's corner pixels", 3, {CPoint(179, 129), CPoint(20, 50)}, kUnderLastClick},
        {"just outside the palette", 3, {CPoint(180, 90), CPoint(60, 130)}, kStart},
        {"not in picking mode", 0, {kOnLeft}, kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CColorDlg dlg;
        dlg.m_nMode = c.mode;
        ColorDlgInput in{};
        // The start colour enters through value[1]. A case whose clicks must pick nothing expects
        // exactly this colour back, so it has to differ from both palette halves and the
        // background.
        in.value[1] = static_cast<int32_t>(kStart);
        dlg.SetColorInput(&in);
        std::vector<Step> steps;
        // The point is copied into the step because the steps run later, inside RunModal.
        for (const CPoint& p : c.clicks) steps.push_back([p](HWND wnd) { PostClick(wnd, p); });
        COLORREF expected = c.result;
        // Runs after the clicks, while the dialog is still open, and compares the stored colour
        // and the painted swatch before OK ends the run.
        steps.push_back([&](HWND wnd) {
            // At the corners the stretched picture may not hold the exact source colour, so the
            // expectation is read from the window at the last clicked point. The check against the
            // start colour is needed: without it, a click that picked nothing could go unnoticed.
            if (expected == kUnderLastClick) {
                expected = Painted(wnd).Pixel(c.clicks.back().x, c.clicks.back().y);
                EXPECT_NE(kStart, expected);
            }
            EXPECT_EQ(expected, dlg.GetColor());
            EXPECT_EQ(expected, ShownPreview(wnd));
            Press(dlg.m_btnOK);
        });
        EXPECT_EQ(IDOK, RunModal(dlg, kTitle, std::move(steps)));
        // The colour has to outlive the window, since the caller reads it after the modal run has
        // ended.
        EXPECT_EQ(expected, dlg.GetColor());
        EXPECT_EQ(nullptr, FindWindowW(nullptr, kTitle));
    }
}

TEST_F(ColorFixture, OnlyOkHandsThePickedColourToTheCaller) {
    // Every way out of the dialog follows the same successful pick, so the cases differ only in
    // whether that pick reaches the caller.
    enum Action { kOk, kClose, kCancel, kEnter, kEscape };
    struct Case {
        const char* what;
        Action action;
        BOOL taken;
    } cases[] = {
        {"OK button", kOk, TRUE},         {"Enter", kEnter, TRUE},
        {"first button", kClose, FALSE},  {"Cancel button", kCancel, FALSE},
        {"Escape", kEscape, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Found by its title, as the main window's picker runs it.
        std::vector<Step> steps = {
            [](HWND wnd) { PostClick(wnd, kOnRight); },
            [&](HWND wnd) {
                // FromHandlePermanent returns an object MFC already ties to this window, or null;
                // it makes no temporary CWnd, for which the cast would be wrong.
                CColorDlg* dlg = static_cast<CColorDlg*>(CWnd::FromHandlePermanent(wnd));
                ASSERT_NE(nullptr, dlg);
                // Makes sure a colour was really picked before the dialog is left. Otherwise the
                // refusing cases would pass with nothing to refuse.
                EXPECT_EQ(kRight, dlg->GetColor());
                switch (c.action) {
                case kOk: Press(dlg->m_btnOK); break;
                case kClose: Press(dlg->m_btnClose); break;
                case kCancel: Press(dlg->m_btnCancel); break;
                case kEnter: PostKey(wnd, VK_RETURN); break;
                case kEscape: PostKey(wnd, VK_ESCAPE); break;
                }
            },
        };
        // Starts at a colour the click does not pick: after a refusal it must still be there, and
        // after OK or Enter it must be kRight.
        COLORREF color = kStart;
        BOOL taken = FALSE;
        DriveModal(kTitle, std::move(steps), [&] { taken = RunDpiColorPicker(L"800 DPI: ", &color); });
        EXPECT_EQ(c.taken, taken);
        EXPECT_EQ(c.taken ? kRight : kStart, color);
    }
}

// The cursor the dialog sets when the pointer moves to `client` over `over`
// (the dialog itself or one of its buttons).
HCURSOR CursorAfterMove(CColorDlg& dlg, CWnd& over, CPoint client) {
    dlg.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    ::SetCursor(nullptr);
    // The cursor was cleared just before, so what GetCursor returns was set in answer to this
    // message and is not left over from an earlier case.
    over.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(over.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
}

TEST_F(ColorFixture, PickerCursorOnlyOverThePaletteInPickingMode) {
    const HCURSOR picker = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(CColorDlg::kPickerCursor));
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(nullptr, picker) << "the test program's cursor resource";
    enum Over { kDialog, kOkButton };
    // The point is in the dialog's client coordinates, also in the last case: there the pointer
    // was last reported over the palette, yet the cursor message comes from the OK button, and the
    // arrow must show.
    struct Case {
        const char* what;
        int mode;
        CPoint at;
        Over over;
        HCURSOR cursor;
    } cases[] = {
        {"palette", 3, kOnLeft, kDialog, picker},
        {"palette's corner", 3, CPoint(179, 129), kDialog, picker},
        {"beside the palette", 3, CPoint(180, 129), kDialog, arrow},
        {"preview", 3, kOnPreview, kDialog, arrow},
        {"palette, not in picking mode", 0, kOnLeft, kDialog, arrow},
        {"a button straight after the palette", 3, kOnLeft, kOkButton, arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CColorDlg dlg;
        dlg.m_nMode = c.mode;
        HCURSOR shown = nullptr;
        RunModal(dlg, kTitle, {[&](HWND) {
                     // The cast gives both sides of the conditional the common type CWnd, so
                     // either the dialog or its button can be bound to one reference.
                     CWnd& over = c.over == kDialog ? static_cast<CWnd&>(dlg) : dlg.m_btnOK;
                     shown = CursorAfterMove(dlg, over, c.at);
                     dlg.EndDialog(IDCANCEL);
                 }});
        EXPECT_EQ(c.cursor, shown);
    }
}

TEST_F(ColorFixture, DrawsPaletteTextsPreviewAndTheCaptionOnlyInPickingMode) {
    // The caption's ink needs both mode 3 and a text; the second and third cases each take one of
    // the two away.
    struct Case {
        int mode;
        const wchar_t* caption;
        bool captionInk;
    } cases[] = {
        {3, L"800 DPI: ", true},
        {0, L"800 DPI: ", false},
        {3, L"", false},  // never the entry's own text in its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CColorDlg dlg;
        dlg.m_nMode = c.mode;
        dlg.m_strCaption = c.caption;
        ColorDlgInput in{};
        in.value[1] = static_cast<int32_t>(kStart);
        dlg.SetColorInput(&in);
        // The checks run inside the modal loop, the one time the window exists, and end it
        // themselves at the last line.
        RunModal(dlg, kTitle, {[&](HWND wnd) {
                     EXPECT_EQ(CString(kTitle), dlg.GetWindowText());
                     EXPECT_EQ(CRect(0, 0, 300, 200), dlg.GetClientRect());  // the background's size
                     EXPECT_EQ(kPalette, dlg.m_rcPalette);
                     EXPECT_EQ(kPreview, dlg.m_rcPreview);
                     guitest::Capture cap = Painted(wnd);
                     EXPECT_PIXEL(cap, 5, 100, kBack);
                     EXPECT_PIXEL(cap, kOnLeft.x, kOnLeft.y, kLeft);
                     EXPECT_PIXEL(cap, kOnRight.x, kOnRight.y, kRight);
                     // The first and last pixel of the swatch, (220,60) and (259,89): the colour
                     // must fill it to its edges.
                     EXPECT_PIXEL(cap, kPreview.left, kPreview.top, kStart);
                     EXPECT_PIXEL(cap, kPreview.right - 1, kPreview.bottom - 1, kStart);
                     // The frame: one pixel outside the swatch, its corners cut.
                     EXPECT_PIXEL(cap, kPreview.left - 1, kPreview.CenterPoint().y, kWhite);
                     EXPECT_PIXEL(cap, kPreview.right, kPreview.CenterPoint().y, kWhite);
                     EXPECT_PIXEL(cap, kPreview.CenterPoint().x, kPreview.top - 1, kWhite);
                     EXPECT_PIXEL(cap, kPreview.CenterPoint().x, kPreview.bottom, kWhite);
                     // Two pixels out, at x = 218, the background shows again, so the frame at x =
                     // 219 is just one pixel wide.
                     EXPECT_PIXEL(cap, kPreview.left - 2, kPreview.CenterPoint().y, kBack);
                     EXPECT_TRUE(InkIn(cap, kTitleText, kWhite));
                     EXPECT_EQ(c.captionInk, InkIn(cap, kCaption, kWhite));
                     dlg.EndDialog(IDCANCEL);
                 }});
    }
}

}  // namespace
