// The controls together on the product's pictures, saved for a person to look
// at (controls_screenshot.png beside the test program). Needs the program
// folder's skins\ (target data_files).
#include "ClrEdit.h"
#include "ControlsResource.h"
#include "ListBoxEx.h"
#include "PngHSliderBar.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "SkinScrollBar.h"
#include "controls_fixture.h"

namespace {

// A parent that paints g_bmSkin, as the main window does behind its sliders.
class CSkinnedParent : public ctltest::CParentWnd {
public:
    CSkinnedParent() : CParentWnd(560, 300) {}
    // The base class's map is the parent of this one, so messages without an entry here still
    // reach CParentWnd. Both objects are static because the returned pointer has to stay valid
    // after the call.
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {
            fw::OnMessage<WM_PAINT, &CSkinnedParent::OnPaint>(),
            fw::OnMessage<WM_ERASEBKGND, &CSkinnedParent::OnEraseBkgnd>(),
        };
        static const fw::MessageMap map(CParentWnd::GetMessageMap(), entries);
        return &map;
    }
    void OnPaint() {
        CPaintDC dc(this);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        // Declared after mem and so destroyed before it, while the DC still exists.
        CSelectGuard sel(mem, g_bmSkin);
        dc.BitBlt(0, 0, 560, 300, mem, 0, 0, SRCCOPY);
    }
    // OnPaint covers the whole client area, so erasing first would only add flicker.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
};

TEST(ControlsScreenshot, SliderWithTipListEditAndScrollBar) {
    const CString bin = ctltest::ExeDir() + L"..\\bin\\";
    // One picture stands for the whole data_files target. Without it the test is skipped, not
    // failed.
    if (GetFileAttributesW(bin + L"skins\\tip.bmp") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no product pictures: build the target data_files first";
    wcsncpy(g_szAppDir, bin, MAX_PATH - 1);
    g_strFontFace = L"Tahoma";
    // The main window's background sits at (313, 0) of its skin.
    CBitmap bg;
    ASSERT_TRUE(LoadPictureFile(bin + L"skins\\DefaultPic\\BGDef.jpg", &bg, nullptr));
    // The piece is 660 - 100 = 560 by 500 - 200 = 300 pixels, the parent's size, so OnPaint can
    // copy it one to one.
    CopyBitmapRect(&g_bmSkin, nullptr, &bg, 100, 200, 660, 500);

    CSkinnedParent parent;

    CPngHSliderBar slider;
    const CRect sliderRect(20, 60, 280, 78);
    ASSERT_TRUE(slider.Create(10000, &parent, sliderRect));
    CBitmap thumb, thumbOff;
    LoadPngBitmap(bin + L"skins\\slider_bar_normal.png", &thumb, nullptr);
    LoadPngBitmap(bin + L"skins\\slider_bar_over.png", &thumbOff, nullptr);
    // The second picture is the one for a disabled slider, whatever its file name says. This
    // slider stays enabled and shows the first.
    slider.SetThumbBitmaps(&thumb, &thumbOff, FALSE);
    // The parent paints the skin from its own (0, 0), so the slider's rectangle in the parent is
    // also its place in the skin, and the two backgrounds join.
    slider.SetBackground(sliderRect);
    slider.SetRange(1, 10);
    // Set after the range, because SetRange clamps the position and SetPos does not.
    slider.SetPos(6);

    CListBoxEx list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY,
                            CRect(310, 20, 530, 190), &parent, 0));
    list.SetColors(RGB(4, 95, 153), RGB(6, 12, 19));
    list.SetTallItems();
    list.SetWhiteText();
    for (const wchar_t* name : {L"Reload", L"Burst fire", L"Crouch jump", L"Quick build", L"Spray"}) list.AddItem(name);
    list.SetCurSel(1);

    CClrEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_AUTOHSCROLL | ES_CENTER, CRect(20, 120, 80, 144),
                            &parent, 0x5001));
    edit.m_clrBack = RGB(100, 100, 100);
    edit.SetTextFont(L"Tahoma");
    // Limits typing only; text set by the program, as on the next line, is not cut by it.
    edit.SetLimitText(3);
    edit.SetWindowText(L"128");

    CClrEdit name;
    ASSERT_TRUE(name.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(100, 120, 260, 144), &parent, 0));
    CFont small;
    small.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    // An edit control does not own the font it is given, so small has to live as long as the
    // control paints with it.
    name.SetFont(small);
    name.SetWindowText(L"Profile 1");

    CBitmap cells;
    ASSERT_TRUE(cells.LoadBitmap(IDB_SCROLL_CELLS));
    CSkinScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(540, 20, 552, 190), &parent, 101));
    bar.SetBitmap(cells);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 19, 6, 4, 0};
    bar.SetScrollInfo(&si, TRUE);

    parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE | RDW_ALLCHILDREN);
    // Rest the pointer on the thumb: the tip comes up.
    CPoint onThumb = slider.GetThumbRect().CenterPoint();
    CPoint screen = onThumb;
    slider.ClientToScreen(&screen);
    // The real cursor goes there before the message is sent: the slider's timer reads it and would
    // hide the tip if it were elsewhere.
    SetCursorPos(screen.x, screen.y);
    slider.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(onThumb.x, onThumb.y));
    ASSERT_TRUE(slider.TipShown());
    slider.Tip().UpdateWindow();
    guitest::PumpPending();

    // The tip's fill shows above the thumb. The screen is read back from the
    // display, which may not show the last paint yet: read it until it does.
    CRect area = parent.GetWindowRect();
    CRect tip = slider.Tip().GetWindowRect();
    // The capture starts at the parent's corner, so the tip's screen position is made relative to
    // that. Four pixels in is inside the tip's body.
    const POINT fill{tip.left - area.left + 4, tip.top - area.top + 4};
    guitest::Capture cap;
    guitest::PumpUntil([&] {
        // Taken from the screen because the tip is a window of its own and a capture of the
        // parent's client area would miss it. The DC is released on each try, as the loop may run
        // many times.
        HDC screenDC = GetDC(nullptr);
        cap = guitest::CaptureDC(screenDC, area);
        ReleaseDC(nullptr, screenDC);
        return bool(guitest::PixelIs(cap, fill.x, fill.y, RGB(0x01, 0xCC, 0xEC)));
    });
    // Saved before the colour is checked, so there is a picture to look at even when that check
    // fails.
    ASSERT_TRUE(guitest::SavePng(cap, (ctltest::ExeDir() + L"controls_screenshot.png").str()));
    EXPECT_PIXEL(cap, fill.x, fill.y, RGB(0x01, 0xCC, 0xEC));
    // Takes the pointer off the thumb, so that it does not rest over a control of a later test.
    SetCursorPos(0, 0);
}

}  // namespace
