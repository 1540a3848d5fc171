// The options dialog's language: the other language shows at once while the
// dialog is open, and Cancel brings the window back to its own.
#include "UiDriver.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace gaming {
namespace {

std::vector<COLORREF> PixelsIn(const guitest::Capture& c, const RECT& r) {
    std::vector<COLORREF> px;
    for (int y = r.top; y < r.bottom && y < c.height; ++y)
        for (int x = r.left; x < r.right && x < c.width; ++x)
            px.push_back(c.Pixel(x, y));
    return px;
}

// The smallest rectangle holding every pixel that differs, as text.
std::string Differing(const guitest::Capture& a, const guitest::Capture& b) {
    if (a.width != b.width || a.height != b.height)
        return "a capture of another size";
    int l = a.width, t = a.height, r = -1, btm = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), btm = std::max(btm, y);
            }
    char s[80];
    snprintf(s, sizeof s, "(%d,%d)-(%d,%d)", l, t, r + 1, btm + 1);
    return s;
}

TEST_F(UiTest, LanguagePreviewEndsWithCancel) {
    const struct {
        int lanId;
        int otherRow;  // the language menu's rows: Spanish, English
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "starting with lan_id " << c.lanId);
        TearDown();
        SetUp();
        WriteSettings(DefaultSetting(c.lanId));
        const SkinFile own = SkinOf(Folder(), c.lanId), other = SkinOf(Folder(), 1 - c.lanId);
        ASSERT_TRUE(StartService());
        ASSERT_TRUE(WaitForMainWindow());
        ASSERT_TRUE(PointerAway());
        const guitest::Capture before = CaptureMain();
        // The page tabs carry captions and lie clear of the centred dialog.
        const RECT tabs{own.Rect(L"MAIN", L"7").left, own.Rect(L"MAIN", L"7").top, own.Rect(L"MAIN", L"9").right,
                        own.Rect(L"MAIN", L"9").bottom};

        ASSERT_TRUE(Click(L"MAIN", L"1"));
        HWND options = WaitForTitled(L"Nebrix_Preference");
        ASSERT_TRUE(options) << "no options dialog";
        const std::vector<HWND> open = Popups();
        ASSERT_TRUE(ClickEntry(options, own, L"OPTION_POS", L"3"));
        HWND menu = WaitForNewPopup(open, 5000);
        ASSERT_TRUE(menu) << "no language menu";
        ASSERT_EQ(2u, RowsOf(menu).size());
        ASSERT_TRUE(ClickRow(menu, c.otherRow));
        ASSERT_TRUE(WaitGone(menu));
        ASSERT_TRUE(PointerAway());
        EXPECT_TRUE(PixelsIn(before, tabs) != PixelsIn(CaptureMain(), tabs)) << "the window shows no preview";

        ASSERT_TRUE(ClickEntry(options, other, L"OPTION_POS", L"1"));  // Cancel, in the preview's places
        ASSERT_TRUE(WaitGone(options));
        ASSERT_TRUE(PointerAway());
        // what the dialog covered is painted in the window's own time
        guitest::Capture after;
        if (!e2e::WaitUntil([&] { return (after = CaptureMain()).bgra == before.bgra; }, 5000)) {
            ADD_FAILURE() << "the window did not come back to its language: it differs within " << Differing(before, after)
                          << " (before and after saved as options_cancel_*)";
            SaveShot(before, L"options_cancel_before");
            SaveShot(after, L"options_cancel_after");
        }
        EXPECT_EQ(c.lanId, ReadSettings().lan_id);
    }
}

}  // namespace
}  // namespace gaming
