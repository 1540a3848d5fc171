// The main window's painting, by its pixels: the window picture, the
// background picture, the frames, the composed skin bitmaps, the swatches of
// the sensitivity and lighting pages, the minimised icon; and the labels of
// the button page's function cells.
#include <gtest/gtest.h>

#include <string>

#include "MainFixture.h"
#include "ProfilesFixture.h"
#include "AppGlobals.h"
#include "Printers.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "settings/IniFile.h"

namespace maintest {
namespace {

constexpr COLORREF kFrame1 = RGB(0, 200, 220);  // the fixture's frame1.png
constexpr COLORREF kFrame2 = RGB(0, 180, 200);  // frame2.png
constexpr COLORREF kMouse = RGB(150, 150, 160);  // mouse.png
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Whether the window draws entry `e` on `page`: page pictures and texts
// belong to their page; controls may show on any.
bool DrawnOn(const Entry& e, int page) {
    const std::wstring sec = e.section;
    if (sec == L"MOUSE_PIC" || sec == L"MOUSE_TEXT") return page == CZucfgDlg::PAGE_BUTTONS;
    if (sec == L"SENSITIVITY_TEXT") return page == CZucfgDlg::PAGE_SENSITIVITY;
    if (sec == L"LIGHT_PIC" || sec == L"LIGHT_TEXT") return page == CZucfgDlg::PAGE_LIGHT;
    return true;
}

// The entry of the fixture skin, other than `self`, that may cover (x, y) on
// `page`; null when none.
const Entry* CoveredBy(int x, int y, const CRect& self, int page) {
    for (const Entry& e : SkinEntries())
        if (::PtInRect(&e.rect, POINT{x, y}) && !(CRect(e.rect) == self) && DrawnOn(e, page)) return &e;
    return nullptr;
}

::testing::AssertionResult Uncovered(int x, int y, const CRect& self, int page) {
    if (const Entry* e = CoveredBy(x, y, self, page))
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") lies under [" << e->section << "] "
                                             << e->key;
    return ::testing::AssertionSuccess();
}

// Nothing but the frame pictures over (x, y) on the button page.
bool OnlyFramesOver(int x, int y) {
    for (const Entry& e : SkinEntries()) {
        const std::wstring key = e.key;
        const bool frame = std::wstring(e.section) == L"MAIN_PIC" && (key == L"FRRAME" || key == L"FRRAME2");
        if (!frame && ::PtInRect(&e.rect, POINT{x, y}) && DrawnOn(e, CZucfgDlg::PAGE_BUTTONS)) return false;
    }
    return true;
}

// What the window shows on the screen once it has painted everything. (A
// print of the window would not run its paint handler.)
guitest::Capture Shown(CZucfgDlg& d) {
    d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::PumpPending();
    return guitest::CaptureClient(d.m_hWnd);
}

COLORREF BitmapPixel(CBitmap& bmp, int x, int y) {
    CDC mem;
    mem.CreateCompatibleDC(static_cast<HDC>(nullptr));
    CSelectGuard sel(mem, bmp);
    return mem.GetPixel(x, y) & 0xFFFFFF;
}

CPoint Centre(const CRect& rc) { return CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2); }

// The four middles of a rectangle's edges grown by one pixel: where a white
// frame around it runs.
struct Ring {
    CPoint p[4];
};
Ring RingAround(const CRect& rc) {
    const CPoint c = Centre(rc);
    return {{CPoint(rc.left - 1, c.y), CPoint(rc.right, c.y), CPoint(c.x, rc.top - 1), CPoint(c.x, rc.bottom)}};
}

::testing::AssertionResult Framed(const guitest::Capture& cap, const CRect& rc, bool framed) {
    for (const CPoint& p : RingAround(rc).p) {
        const bool white = cap.Pixel(p.x, p.y) == kWhite;
        if (white != framed)
            return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is " << std::hex
                                                 << cap.Pixel(p.x, p.y) << (framed ? ", not white" : ", white");
    }
    return ::testing::AssertionSuccess();
}

class PaintTest : public MainDlgTest {};


// ---- The window and its backdrop ----

// The window picture, the background picture and the frames drawn straight
// from their files, as GDI+ draws them.
guitest::Capture Backdrop(const CRect& client) {
    CClientDC screen(static_cast<CWnd*>(nullptr));
    CMemDC dc(screen, client.Width(), client.Height());
    dc.FillSolidRect(0, 0, client.Width(), client.Height(), kWindowColor);
    DrawPictureFile(dc, g_strBackground, 313, 0, 856, 700);
    DrawSkinPicture(&dc, L"MAIN_PIC", L"FRRAME", L"skins\\DefaultPic\\");
    DrawSkinPicture(&dc, L"MAIN_PIC", L"FRRAME2", L"skins\\DefaultPic\\");
    return guitest::CaptureDC(dc, CRect(0, 0, client.Width(), client.Height()));
}

TEST_F(PaintTest, TheBackdropIsTheWindowPictureUnderTheStretchedBackgroundAndTheFrames) {
    ASSERT_TRUE(Open());
    const guitest::Capture cap = Shown(*dlg);
    ASSERT_EQ(CSize(1170, 700), CSize(cap.width, cap.height));
    const guitest::Capture want = Backdrop(dlg->GetClientRect());
    int compared = 0;
    for (int y = 0; y < cap.height; y += 3)
        for (int x = 0; x < cap.width; x += 3) {
            if (!OnlyFramesOver(x, y)) continue;  // a control, a page picture or text
            ++compared;
            EXPECT_PIXEL_NEAR(cap, x, y, want.Pixel(x, y), 2);
        }
    EXPECT_GT(compared, 10000);
    // Where the background's stretch starts and ends, and the frames over it and the window picture.
    const struct {
        int x, y;
        COLORREF color;
    } points[] = {{312, 100, kWindowColor}, {700, 100, kBackgroundColor}, {1169, 100, kWindowColor},
                  {5, 121, kFrame1}, {700, 122, kFrame1}, {1000, 692, kFrame2}};
    for (const auto& p : points) EXPECT_PIXEL_NEAR(cap, p.x, p.y, p.color, 2);
}

TEST_F(PaintTest, TheBackgroundFollowsItsFileAndTheSkinBitmapsFollowTheBackground) {
    ASSERT_TRUE(Open());
    const std::wstring path = folder->UserPicture(L"bg.bmp", kUserBackground);
    dlg->SetBackgroundPicture(path.c_str());
    guitest::Capture cap = Shown(*dlg);
    EXPECT_PIXEL_NEAR(cap, 320, 100, kUserBackground, 2);
    EXPECT_FALSE(dlg->m_bFirstPaint);

    // Composed without the window picture; the mouse picture only in the second.
    EXPECT_EQ(kUserBackground, BitmapPixel(g_bmSkin, 320, 100));
    EXPECT_EQ(kFrame1, BitmapPixel(g_bmSkin, 700, 122));
    EXPECT_NE(kWindowColor, BitmapPixel(g_bmSkin, 5, 100));
    EXPECT_EQ(kUserBackground, BitmapPixel(g_bmSkin, 800, 500));
    EXPECT_EQ(kMouse, BitmapPixel(g_bmSkinMouse, 800, 500));
    EXPECT_EQ(kUserBackground, BitmapPixel(g_bmSkinMouse, 320, 100));

    // The same file written again with another picture.
    const COLORREF changed = RGB(20, 110, 60);
    folder->UserPicture(L"bg.bmp", changed);
    cap = Shown(*dlg);
    EXPECT_PIXEL_NEAR(cap, 320, 100, changed, 2);
}

TEST_F(PaintTest, AMissingBackgroundLeavesTheWindowPicture) {
    ASSERT_TRUE(Open());
    g_strBackground = (folder->UserFolder() + L"\\none.jpg").c_str();
    const guitest::Capture cap = Shown(*dlg);
    EXPECT_PIXEL(cap, 320, 100, kWindowColor);
    EXPECT_PIXEL_NEAR(cap, 700, 122, kFrame1, 2);
    EXPECT_PIXEL_NEAR(cap, 1168, 100, kWindowColor, 2);
}

// ---- The sensitivity page ----

TEST_F(PaintTest, DpiSwatchesShowTheirColoursAndTheHoveredStageIsFramed) {
    ASSERT_TRUE(Open());
    ProfileInfo& p = dlg->CurrentProfile();
    for (int i = 0; i < 7; ++i) {
        p.DPI_Color[i] = RGB(30 * i, 200 - 20 * i, 90 + 10 * i);
        p.DPI_Value[i] = i + 1;
    }
    dlg->m_nPage = CZucfgDlg::PAGE_SENSITIVITY;
    struct Case {
        int hover, value;  // the hovered stage and its DPI value
        bool framed;
    } cases[] = {{2, 4, true}, {2, 0, false}, {6, 9, true}, {-1, 4, false}};
    for (const Case& c : cases) {
        dlg->m_nHoverDpi = c.hover;
        if (c.hover >= 0) p.DPI_Value[c.hover] = c.value;
        const guitest::Capture cap = Shown(*dlg);
        for (int i = 0; i < 7; ++i) {
            const CRect& rc = dlg->m_rcDpiColor[i];
            const CPoint m = Centre(rc);
            EXPECT_TRUE(Uncovered(m.x, m.y, rc, CZucfgDlg::PAGE_SENSITIVITY));
            EXPECT_PIXEL(cap, m.x, m.y, p.DPI_Color[i]);
            EXPECT_TRUE(Framed(cap, rc, c.framed && i == c.hover)) << "hover " << c.hover << ", stage " << i;
        }
    }
}

// ---- The lighting page ----

class LightPaintTest : public PaintTest {
protected:
    void Show(int mode, int index) {
        ProfileInfo& p = dlg->CurrentProfile();
        for (int i = 0; i < 7; ++i) {
            p.light_Cycle[i] = RGB(20 + 30 * i, 240 - 30 * i, 100);
            p.light_Color[i] = RGB(200, 40, 10);
        }
        p.light_bright_colorID = index;
        dlg->m_nLightColorIndex = index;
        dlg->m_nLightMode = mode;
        dlg->m_nPage = CZucfgDlg::PAGE_LIGHT;
    }
    CString EditText(CWnd& e) { return e.GetWindowText(); }
};

TEST_F(LightPaintTest, ModeTwoShowsTheChosenCycleColourAndFramesItsSwatch) {
    ASSERT_TRUE(Open());
    Show(2, 3);
    const guitest::Capture cap = Shown(*dlg);
    const ProfileInfo& p = dlg->CurrentProfile();
    const CRect& preview = dlg->m_rcLightColor;
    const CPoint m = Centre(preview);
    EXPECT_TRUE(Uncovered(m.x, m.y, preview, CZucfgDlg::PAGE_LIGHT));
    EXPECT_PIXEL(cap, m.x, m.y, p.light_Cycle[3]);
    EXPECT_PIXEL(cap, preview.left, m.y, kWhite);  // the preview's own edge
    for (int i = 0; i < 7; ++i) {
        const CRect& rc = dlg->m_rcColorIndex[i];
        const CPoint c = Centre(rc);
        EXPECT_TRUE(Uncovered(c.x, c.y, rc, CZucfgDlg::PAGE_LIGHT));
        EXPECT_PIXEL(cap, c.x, c.y, p.light_Cycle[i]);
        EXPECT_TRUE(Framed(cap, rc, i == 3)) << i;
    }
}

TEST_F(LightPaintTest, OtherModesShowTheFirstLightColourWithoutIndexSwatches) {
    ASSERT_TRUE(Open());
    for (int mode : {0, 1, 3}) {
        Show(mode, 3);
        const guitest::Capture cap = Shown(*dlg);
        const ProfileInfo& p = dlg->CurrentProfile();
        const CPoint m = Centre(dlg->m_rcLightColor);
        EXPECT_PIXEL(cap, m.x, m.y, p.light_Color[0]) << mode;
        for (int i = 0; i < 7; ++i) {
            const CPoint c = Centre(dlg->m_rcColorIndex[i]);
            EXPECT_NE(p.light_Cycle[i], cap.Pixel(c.x, c.y)) << mode << " " << i;
        }
    }
}

TEST_F(LightPaintTest, PaintingRewritesTheColourEditsFromTheShownColour) {
    ASSERT_TRUE(Open());
    Show(2, 4);
    dlg->m_editRed.SetWindowText(L"1");
    Shown(*dlg);
    const COLORREF c = dlg->CurrentProfile().light_Cycle[4];
    EXPECT_EQ(std::to_wstring(GetRValue(c)), EditText(dlg->m_editRed).str());
    EXPECT_EQ(std::to_wstring(GetGValue(c)), EditText(dlg->m_editGreen).str());
    EXPECT_EQ(std::to_wstring(GetBValue(c)), EditText(dlg->m_editBlue).str());
}

// ---- Minimised ----

// A minimised window has no client area to look at; the window marked
// minimised keeps its size, so the icon's place in it shows.
TEST_F(PaintTest, MinimisedTheWindowPaintsItsIconCentred) {
    ASSERT_TRUE(Open());
    ASSERT_NE(nullptr, dlg->m_hIcon);
    const CRect rc = dlg->GetClientRect();
    ::SetWindowLongPtrW(dlg->m_hWnd, GWL_STYLE, dlg->GetStyle() | WS_MINIMIZE);
    ASSERT_TRUE(dlg->IsIconic());
    const guitest::Capture cap = Shown(*dlg);
    ::SetWindowLongPtrW(dlg->m_hWnd, GWL_STYLE, dlg->GetStyle() & ~WS_MINIMIZE);

    const int cx = ::GetSystemMetrics(SM_CXICON), cy = ::GetSystemMetrics(SM_CYICON);
    const int x = (rc.Width() - cx + 1) / 2, y = (rc.Height() - cy + 1) / 2;
    // The icon's opaque pixels: those it draws alike on black and on white.
    CMemDC black(nullptr, cx, cy), white(nullptr, cx, cy);
    black.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    white.FillSolidRect(0, 0, cx, cy, kWhite);
    black.DrawIcon(0, 0, dlg->m_hIcon);
    white.DrawIcon(0, 0, dlg->m_hIcon);
    int opaque = 0;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
            const COLORREF c = black.GetPixel(i, j);
            if (c != white.GetPixel(i, j)) continue;
            ++opaque;
            EXPECT_PIXEL(cap, x + i, y + j, c);
        }
    EXPECT_GT(opaque, cx * cy / 4);
}

// ---- Button labels ----

// Rows are marked by the section number a button names: an entry without a
// name (labelled "Macro n+1") is marked, one that only shares a used entry's
// name is not.
TEST_F(PaintTest, MacroButtonsShowTheMacroNameAndMarkTheirEntrysRow) {
    WriteStore(folder->MacroPath(), {{2, L"Rapid", 0x20, 0, 0}, {5, L"", 0x21, 0, 0}, {7, L"Rapid", 0x22, 0, 0}});
    MouseSetting s = DefaultSettings();
    ProfileInfo& p = s.Profile[s.Current];
    for (const auto& [button, entry] : {std::pair{1, 7}, std::pair{2, 5}}) {
        p.Button[button].FuncCode = kFuncMacro;
        p.Button[button].EntryNo = entry;
    }
    p.Button[3].FuncCode = 0xB5;  // a code the skin has no text for
    WriteSettings(s);
    ASSERT_TRUE(Open());

    EXPECT_EQ(CString(L"Rapid"), dlg->m_btnFunction[1].GetText());
    EXPECT_EQ(GetFuncString(0x90) + L" 6", dlg->m_btnFunction[2].GetText());
    EXPECT_EQ(CString(L""), dlg->m_btnFunction[3].GetText());
    const CIniFile landed(folder->Dir() + L"Lan\\skin_En.ini");
    EXPECT_EQ(CString(landed.GetString(L"FUNC_STRING", L"A0", L"")), dlg->m_btnFunction[0].GetText());
    EXPECT_FALSE(dlg->m_btnFunction[0].GetText().IsEmpty());
    const int marks[] = {0, 3, 2};
    for (int row = 0; row < 3; ++row) EXPECT_EQ(marks[row], dlg->m_listMacro.GetItemValue(row)) << row;
}

}  // namespace
}  // namespace maintest
