/*
 * Drives a CClrEdit inside a recording parent window and checks what it posts, where its text sits
 * and which colours it shows. Each test calls Make first, as the edit has no window until then.
 * Characters go in through SendMessage, but the notifications are posted, so the tests pump the
 * queue before they read parent.Messages. The colours are plain members: a test sets them and then
 * requests a brush or a repaint.
 */
#include "ClrEdit.h"
#include "controls_fixture.h"

namespace {

using ctltest::CParentWnd;

constexpr UINT kEditId = 0x5001;

struct EditFixture : ::testing::Test {
    CParentWnd parent;
    CClrEdit edit;
    void Make(DWORD style, int height = 24) {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 110, 10 + height), &parent, kEditId));
    }
};

TEST_F(EditFixture, EveryCharacterPostsOneNotificationAlsoWhenRefused) {
    Make(ES_NUMBER | ES_AUTOHSCROLL);
    edit.SetLimitText(3);
    // A letter (refused by ES_NUMBER), three digits, and a fourth digit beyond the limit.
    for (wchar_t ch : {L'x', L'1', L'2', L'3', L'4'}) edit.SendMessage(WM_CHAR, ch, 1);
    guitest::PumpPending();
    EXPECT_EQ(L"123", edit.GetWindowText().str());
    auto posted = parent.Messages(WM_CLREDIT_CHAR);
    ASSERT_EQ(5u, posted.size());
    for (const auto& m : posted) {
        // wParam stays 0 and lParam carries the control's id, so the message names the edit but
        // not the character typed.
        EXPECT_EQ(0u, m.wp);
        EXPECT_EQ(static_cast<LPARAM>(kEditId), m.lp);
    }
}

TEST_F(EditFixture, LineBreaksAreNotifiedButStayOutOfTheText) {
    Make(ES_AUTOHSCROLL, 60);  // tall enough for a second line
    for (wchar_t ch : {L'a', L'\r', L'\n', L'b'}) edit.SendMessage(WM_CHAR, ch, 1);
    guitest::PumpPending();
    EXPECT_EQ(L"ab", edit.GetWindowText().str());
    EXPECT_EQ(4u, parent.Messages(WM_CLREDIT_CHAR).size());
}

TEST_F(EditFixture, TextSitsCentredForTheGivenDeviceContextFont) {
    Make(0, 24);
    CFont font;
    ASSERT_TRUE(font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Tahoma"));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(static_cast<HDC>(nullptr)));
    CSelectGuard sel(dc, font);
    TEXTMETRICW tm{};
    dc.GetTextMetrics(&tm);
    ASSERT_EQ(16, tm.tmHeight);
    ASSERT_EQ(0, tm.tmExternalLeading);

    // The erase message hands over the device context whose font decides the text position, so it
    // must come before EM_GETRECT.
    EXPECT_EQ(TRUE, edit.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())));
    CRect fmt;
    edit.SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fmt));
    // The edit is 24 high and the font 16, which leaves (24 - 16) / 2 = 4 above the text.
    EXPECT_EQ(4, fmt.top);
}

TEST_F(EditFixture, ColoursComeFromTheMembersAtEachRequest) {
    Make(0);
    edit.m_clrText = RGB(1, 2, 3);
    edit.m_clrBack = RGB(100, 100, 100);
    CClientDC dc(&edit);
    // Sent to the parent, as Windows does for an edit; the answer has to come from the edit's
    // members.
    auto brush = reinterpret_cast<HBRUSH>(
        parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(edit.m_hWnd)));
    ASSERT_NE(nullptr, brush);
    LOGBRUSH lb{};
    GetObjectW(brush, sizeof lb, &lb);
    EXPECT_EQ(RGB(100, 100, 100), lb.lbColor);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
    EXPECT_EQ(RGB(100, 100, 100), dc.GetBkColor());
}

TEST_F(EditFixture, ChangedBackgroundShowsAtTheNextRepaint) {
    Make(0);
    edit.SetWindowText(L"ab");
    edit.m_clrBack = RGB(100, 100, 100);
    edit.RedrawWindow();
    auto before = guitest::CaptureClient(edit);
    // Far to the right of the short text, so the point shows plain background.
    EXPECT_PIXEL(before, 95, 20, RGB(100, 100, 100));

    edit.m_clrBack = RGB(13, 8, 4);
    edit.RedrawWindow();
    auto after = guitest::CaptureClient(edit);
    EXPECT_PIXEL(after, 95, 20, RGB(13, 8, 4));
}

}  // namespace
