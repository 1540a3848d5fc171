// CBitmapBtn and the menu row CBitmapListBtn: the picture and caption colour
// of each state, the click guard, double clicks, the row's caption offsets
// and its wheel forwarding.
#include <gtest/gtest.h>

#include "BitmapBtn.h"
#include "GuiTest.h"
#include "BitmapListBtn.h"
#include "SkinFixtures.h"
#include "SkinGlobals.h"
#include "StatePictures.h"

using namespace skintest;

namespace {

constexpr UINT kRowIconId = 301;

// A parent with one button of the given class carrying the four test pictures.
template <class Button> struct ButtonFixture {
    CParentWnd parent;
    Button button;
    StatePictures pictures;

    explicit ButtonFixture(const wchar_t* caption = L"MMM", int w = 120, int h = 40) {
        EXPECT_TRUE(parent.Create());
        EXPECT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, w, h), &parent, 0));
        pictures.LoadInto(button, w, h);
        SetCaption(caption);
    }
    void SetCaption(const wchar_t* caption);
};
template <> void ButtonFixture<CBitmapBtn>::SetCaption(const wchar_t* c) { button.SetText(c, 0, FALSE); }
template <> void ButtonFixture<CBitmapListBtn>::SetCaption(const wchar_t* c) { button.SetText(c, 0, -1); }

struct StateCase {
    const char* what;
    BOOL checked;
    BOOL hover;
    UINT itemState;
    COLORREF picture;
    COLORREF text;
};

template <class Button> void ExpectStates(const StateCase* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const StateCase& c = cases[i];
        SCOPED_TRACE(c.what);
        ButtonFixture<Button> f;
        f.button.SetCheck(c.checked);
        f.button.SetHover(c.hover);
        guitest::Capture cap = PaintButton(f.button, c.itemState);
        EXPECT_PIXEL(cap, 1, 1, c.picture);
        EXPECT_TRUE(HasInk(cap, c.text));
    }
}

TEST(CBitmapBtn, EachStatePicksItsPictureAndCaptionColour) {
    const StateCase cases[] = {
        {"normal", FALSE, FALSE, 0, kNormalPic, kNormalText},
        {"hover", FALSE, TRUE, 0, kOverPic, RGB(255, 255, 255)},
        {"held over a hovered button", FALSE, TRUE, ODS_SELECTED, kNormalPic, RGB(255, 255, 255)},
        {"held", FALSE, FALSE, ODS_SELECTED, kNormalPic, RGB(255, 255, 255)},
        {"checked", TRUE, FALSE, 0, kDownPic, RGB(255, 255, 255)},
        {"disabled", FALSE, TRUE, ODS_DISABLED, kDisabledPic, CBitmapBtn::kGreyTextColor},
        {"checked and disabled", TRUE, FALSE, ODS_DISABLED, kDisabledPic, RGB(0x7B, 0x7B, 0x7B)},
    };
    ExpectStates<CBitmapBtn>(cases, std::size(cases));
}

TEST(CBitmapListBtn, EachStatePicksItsPictureAndCaptionColour) {
    const StateCase cases[] = {
        {"normal", FALSE, FALSE, 0, kNormalPic, kNormalText},
        {"checked and hovered", TRUE, TRUE, 0, kDownPic, kNormalText},
        {"checked and disabled", TRUE, FALSE, ODS_DISABLED, kDownPic, kNormalText},
        {"pressed", FALSE, FALSE, ODS_SELECTED, kDownPic, kSecondText},
        {"hover", FALSE, TRUE, 0, kOverPic, kSecondText},
        {"disabled", FALSE, FALSE, ODS_DISABLED, kDisabledPic, CBitmapBtn::kGreyTextColor},
    };
    ExpectStates<CBitmapListBtn>(cases, std::size(cases));
}

TEST(CBitmapBtn, NoCaptionCopiesThePictureOnly) {
    ButtonFixture<CBitmapBtn> f(L"");
    guitest::Capture cap = PaintButton(f.button, 0);
    EXPECT_FALSE(HasInk(cap, kNormalText));
    EXPECT_PIXEL(cap, 60, 20, kNormalPic);
}

TEST(CBitmapBtn, PaintsThroughTheParentsDrawItem) {
    ButtonFixture<CBitmapBtn> f;
    f.button.SetCheck(TRUE);
    guitest::Capture cap = guitest::CaptureClientPrint(f.button);
    EXPECT_PIXEL(cap, 1, 1, kDownPic);
    EXPECT_TRUE(HasInk(cap, RGB(255, 255, 255)));
}

TEST(CBitmapBtn, SetTextWithOnlyAnotherKeepRightChangesNothing) {
    ButtonFixture<CBitmapBtn> f(L"A");
    f.button.SetText(L"A", 0, TRUE);
    f.button.SetText(L"AB", 10, FALSE);
    EXPECT_EQ(CString(L"AB"), f.button.GetText());
}

TEST(CBitmapBtn, SetCheckClearsHover) {
    ButtonFixture<CBitmapBtn> f;
    f.button.SetHover(TRUE);
    f.button.SetCheck(FALSE);
    EXPECT_FALSE(f.button.IsHover());
}

// Hover needs an active window and real screen positions: one visible parent.
TEST(CBitmapBtn, HoverTakesTheCaptureUntilTheMouseIsSeenOutside) {
    CParentWnd parent;
    ASSERT_TRUE(parent.Create(300, 200, true));
    parent.SetForegroundWindow();
    parent.SetActiveWindow();
    guitest::PumpPending();
    CBitmapBtn button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 50), &parent, 0));
    ASSERT_EQ(parent.m_hWnd, ::GetActiveWindow());

    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(button.m_hWnd, ::GetCapture());

    // Moving within it keeps both.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 20));
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(button.m_hWnd, ::GetCapture());

    // Seen over the parent: hover ends and the capture goes.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
    EXPECT_FALSE(button.IsHover());
    EXPECT_EQ(nullptr, ::GetCapture());

    // The button held down from elsewhere does not start hovering.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(button.IsHover());

    // Pressed while hovered: the standard handling keeps it pushed, with the capture.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    EXPECT_EQ(button.m_hWnd, ::GetCapture());
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.GetState() & BST_PUSHED);  // the release is not passed on
    // Until the mouse is seen outside.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(button.GetState() & BST_PUSHED);

    // Leaving and losing the focus clear hover.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(button.IsHover());
}

// The text of the button's one tool (id 1).
std::wstring TipText(CBitmapBtn& button) {
    wchar_t text[32] = {};
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = button;
    ti.uId = 1;
    ti.lpszText = text;
    button.GetTooltip().SendMessage(TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&ti));
    return text;
}

TEST(CBitmapBtn, TooltipHoldsOneToolWhoseTextChanges) {
    ButtonFixture<CBitmapBtn> f;
    f.button.SetTooltipText(nullptr, TRUE);
    EXPECT_FALSE(f.button.GetTooltip().IsWindow());

    CString first(L"first"), second(L"second");
    f.button.SetTooltipText(&first, FALSE);
    f.button.SetTooltipText(&second, TRUE);
    CToolTipCtrl& tip = f.button.GetTooltip();
    ASSERT_TRUE(tip.IsWindow());
    EXPECT_EQ(1, tip.GetToolCount());
    EXPECT_EQ(L"second", TipText(f.button));
}

// The tip's window waits for the pointer; then an active tip has it, with its text.
TEST(CBitmapBtn, ThePointerMakesTheWindowOfAnActiveTipOnly) {
    const struct {
        BOOL activate;
        int windowsMade;
    } cases[] = {{TRUE, 1}, {FALSE, 0}};
    for (const auto& c : cases) {
        ButtonFixture<CBitmapBtn> f;
        CString text(L"tip");
        f.button.SetTooltipText(&text, c.activate);
        const int before = guitest::ThreadWindowCount();
        MSG move{f.button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {5, 5}};
        f.button.PreTranslateMessage(&move);
        EXPECT_EQ(before + c.windowsMade, guitest::ThreadWindowCount()) << c.activate;
        if (!c.windowsMade) continue;
        EXPECT_EQ(L"tip", TipText(f.button));
        EXPECT_EQ(before + 1, guitest::ThreadWindowCount());  // asking for it made no second one
    }
}

void Click(CWnd& b, UINT up = WM_LBUTTONUP) {
    b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    b.SendMessage(up, 0, MAKELPARAM(5, 5));
}

TEST(CBitmapBtn, ReleasesWithinFiveHundredMillisecondsClickOnce) {
    struct Case {
        DWORD gap;
        int clicks;
    } cases[] = {{400, 1}, {500, 1}, {501, 2}, {600, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        FakeClock clock;
        ButtonFixture<CBitmapBtn> f;
        Click(f.button);
        clock.Advance(c.gap);
        Click(f.button);
        EXPECT_EQ(c.clicks, f.parent.Count(BN_CLICKED));
        ASSERT_FALSE(f.parent.commands.empty());
        EXPECT_EQ(f.button.m_hWnd, f.parent.commands[0].from);
        EXPECT_EQ(0u, f.parent.commands[0].id);
    }
}

TEST(CBitmapBtn, DoubleClickSendsOneClickAndOneDoubleClick) {
    FakeClock clock;
    ButtonFixture<CBitmapBtn> f;
    Click(f.button);
    clock.Advance(120);
    f.button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    // Another in the same millisecond sends nothing.
    f.button.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    clock.Advance(80);
    f.button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(2u, f.parent.commands.size());
    EXPECT_EQ(static_cast<UINT>(BN_CLICKED), f.parent.commands[0].code);
    EXPECT_EQ(static_cast<UINT>(BN_DOUBLECLICKED), f.parent.commands[1].code);
    // The button's reflected handler takes the routed double click.
    EXPECT_EQ(0, f.parent.routedDoubleClicks);
}

// The left edge of the caption's ink (in the normal text colour).
int CaptionLeft(CBitmapListBtn& b) {
    return InkBox(PaintButton(b, 0), kNormalText).left;
}

TEST(CBitmapListBtn, RowIndexAndIconMoveTheCaption) {
    ButtonFixture<CBitmapListBtn> f(L"Ab", 200, 30);
    f.button.SetTextAlign(0);
    f.button.SetFontSize(20);
    const int plain = CaptionLeft(f.button);
    ASSERT_GE(plain, 0);

    f.button.SetText(L"Ab", 0, 3);
    EXPECT_EQ(plain + 40, CaptionLeft(f.button));

    // An icon at x = 0 pushes the caption by its width; the indent adds to it.
    f.button.SetText(L"Ab", 5, -1);
    f.button.SetIcon(kRowIconId, 0, 2);
    guitest::Capture cap = PaintButton(f.button, 0);
    EXPECT_EQ(plain + 12 + 5, InkBox(cap, kNormalText).left);
    RECT icon = InkBox(cap, RGB(255, 0, 0));
    EXPECT_EQ(0, icon.left);
    EXPECT_EQ(2, icon.top);
    EXPECT_EQ(12, icon.right);
    EXPECT_EQ(12, icon.bottom);

    // Elsewhere the icon leaves the caption where it was.
    f.button.SetIcon(kRowIconId, 150, 0);
    EXPECT_EQ(plain + 5, CaptionLeft(f.button));
}

TEST(CBitmapListBtn, WheelAndMovesGoToTheMenu) {
    struct Case {
        short delta;
        UINT code;
    } cases[] = {{120, SB_LINEUP}, {-120, SB_LINEDOWN}, {0, SB_LINEDOWN}};
    for (const Case& c : cases) {
        ButtonFixture<CBitmapListBtn> f;
        f.button.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, c.delta), 0);
        guitest::PumpUntil([&] { return !f.parent.scrolls.empty(); }, 2000);
        ASSERT_EQ(1u, f.parent.scrolls.size()) << c.delta;
        EXPECT_EQ(c.code, f.parent.scrolls[0]) << c.delta;
    }
}

}  // namespace
