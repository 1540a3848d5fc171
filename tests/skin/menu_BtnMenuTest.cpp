// The popup menu CBtnMenu: choices posted to the opener, submenus beside
// their item, the scroll bar and scrolling, row counts, picture bands, and
// the closing helper. A screenshot with the product pictures closes the file.
#include <gtest/gtest.h>

#include <functional>

#include "BtnMenu.h"
#include "ColorBtn2.h"
#include "ColorBtnGroup.h"
#include "SkinFixtures.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

using namespace skintest;

namespace {

constexpr int kPicW = 100;
constexpr int kRow = 20;
constexpr COLORREF kTopBand = RGB(200, 0, 0);
constexpr COLORREF kMidBand = RGB(0, 0, 120);
constexpr COLORREF kLowBand = RGB(0, 160, 0);
constexpr COLORREF kOver = RGB(90, 90, 0);
constexpr COLORREF kDown = RGB(0, 90, 90);

// Menu pictures of six row bands: the top, four alike, the bottom.
struct MenuPictures {
    // Constructed before the constructor body runs, which writes the pictures into it.
    AppFolder folder;
    CString normal, over, down, disabled;
    MenuPictures() {
        // The picture is 100 by 120 pixels, filled with the middle colour first. The loop then
        // paints y 0..19 as the top band and y 100..119 as the bottom one, which leaves four
        // middle bands of 20 pixels.
        Pixels px(kPicW, 6 * kRow, Argb(255, kMidBand));
        for (int x = 0; x < kPicW; ++x)
            for (int y = 0; y < kRow; ++y) {
                px.at(x, y) = Argb(255, kTopBand);
                px.at(x, 5 * kRow + y) = Argb(255, kLowBand);
            }
        WriteBmp(folder.Skins() + L"menu_normal.bmp", px);
        // The other states are one flat colour each, so the band tests can tell rows apart in the
        // normal picture only.
        folder.Picture(L"menu_over.bmp", kPicW, 6 * kRow, kOver);
        folder.Picture(L"menu_down.bmp", kPicW, 6 * kRow, kDown);
        folder.Picture(L"menu_disable.bmp", kPicW, 6 * kRow, RGB(60, 60, 60));
        normal = (folder.Skins() + L"menu_normal.bmp").c_str();
        over = (folder.Skins() + L"menu_over.bmp").c_str();
        down = (folder.Skins() + L"menu_down.bmp").c_str();
        disabled = (folder.Skins() + L"menu_disable.bmp").c_str();
    }
};

struct Item {
    const wchar_t* text;
    int value;
    BOOL enabled = TRUE;
};

// A window that opens menus as the program's windows do, and closes the open
// one on its own press, on a choice and when it is destroyed.
class COpener : public CWnd {
public:
    // Copies of the received notices with wParam and lParam as they came, so a test can still read
    // them when the menu is gone.
    std::vector<MSG> choices, doubleClicks;
    std::function<void()> openOnButton;
    HWND button = nullptr;

    BOOL Create() {
        if (!CreateEx(0, nullptr, L"opener", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr)) return FALSE;
        button = CreateWindowExW(0, L"BUTTON", L"open", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, m_hWnd, nullptr,
                                 nullptr, nullptr);
        return button != nullptr;
    }
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
        case WM_BTNMENU_SELECT:
            // The menu and any open submenu are freed here, so a test must not use its menu
            // pointers once this message has been handled.
            CloseBtnMenu();
            choices.push_back(MSG{m_hWnd, msg, wp, lp, 0, {}});
            return 0;
        // A double click is only recorded; the menu stays open.
        case WM_BTNMENU_DBLCLK: doubleClicks.push_back(MSG{m_hWnd, msg, wp, lp, 0, {}}); return 0;
        // Breaks out instead of returning, so the press still gets the default window handling
        // after the menu is closed.
        case WM_LBUTTONDOWN: CloseBtnMenu(); break;
        case WM_DESTROY: CloseBtnMenu(); break;
        case WM_COMMAND:
            // A click that closed a menu opens none.
            if (reinterpret_cast<HWND>(lp) == button && !CloseBtnMenu() && openOnButton) openOnButton();
            return 0;
        default: break;
        }
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// Holds what a menu test needs. The destructor body closes the menu before the members are
// destroyed, so the opener the menu points at is still alive then. A test can therefore end with
// its menu open.
struct MenuFixture {
    FakeClock clock;  // the rows' click guard
    MenuPictures pictures;
    COpener opener;
    MenuFixture() { EXPECT_TRUE(opener.Create()); }
    ~MenuFixture() { CloseBtnMenu(); }

    // The opener's steps: close, create, configure, fill, create the window, show.
    CBtnMenu* Open(const std::vector<Item>& items, int visibleRows, CPoint at = CPoint(60, 40),
                   const std::function<void(CBtnMenu&)>& more = nullptr) {
        // The global pointer is overwritten next, so a menu still held there has to be freed
        // first.
        CloseBtnMenu();
        // The global holds the menu from here on, and CloseBtnMenu frees it. Callers get a plain
        // pointer that they must not delete.
        g_pBtnMenu = new CBtnMenu(&opener);
        CBtnMenu& m = *g_pBtnMenu;
        const CString& n = pictures.normal;
        m.SetMenuBitmaps(n, pictures.over, pictures.down, pictures.disabled, L"", FALSE);
        m.SetMenuImageFiles(n, pictures.over, pictures.down, pictures.disabled, L"");
        m.SetPosition(at.x, at.y);
        m.SetButtonTextFormat(0, 5);
        m.SetRowHeight(kRow);
        m.SetFontHeight(14);
        // Zero means the setter is not called, and the menu then makes a row for each item.
        if (visibleRows) m.SetVisibleRows(visibleRows);
        for (const Item& it : items) m.AddItem(it.text, it.value, 0, it.enabled);
        // Runs when the items exist but the windows do not, so a callback can attach sub-items by
        // item index.
        if (more) more(m);
        EXPECT_TRUE(m.CreateMenu(&opener));
        m.ShowMenu(SW_SHOW);
        return g_pBtnMenu;
    }
};

// Item i gets the value firstValue + i and the i-th name. Numbered(5, 0x43) ends with "four" and
// 0x47. The names start over after twenty, so texts are unique only up to that length.
std::vector<Item> Numbered(int n, int firstValue = 0x40) {
    static const wchar_t* names[] = {L"zero", L"one", L"two", L"three", L"four", L"five", L"six", L"seven",
                                     L"eight", L"nine", L"ten", L"eleven", L"twelve", L"thirteen", L"fourteen",
                                     L"fifteen", L"sixteen", L"seventeen", L"eighteen", L"nineteen"};
    std::vector<Item> items;
    // Item stores just the text pointer, which stays valid because the names are string literals.
    for (int i = 0; i < n; ++i) items.push_back({names[i % 20], firstValue + i});
    return items;
}

// The folder of the test program, with a trailing backslash.
const wchar_t* ExeDirForTest() {
    // The buffer is static because a pointer to it is returned; a later call writes the same path
    // into it again.
    static wchar_t dir[MAX_PATH];
    GetModuleFileNameW(nullptr, dir, MAX_PATH);
    if (wchar_t* slash = wcsrchr(dir, L'\\')) slash[1] = 0;
    return dir;
}

// Both messages are sent, not posted, so the row has handled the whole click when this returns.
// What the row posts in answer still needs a pump.
void Click(CWnd& row) {
    row.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    row.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// The menu as its rows report a move over screen point p.
void MoveOver(CBtnMenu& menu, CPoint p) { menu.SendMessage(WM_MOUSEMOVE, 2, MAKELPARAM(p.x, p.y)); }
// The result is in screen coordinates, which is what MoveOver passes on to the menu.
CPoint CentreOf(CWnd& w) { return w.GetWindowRect().CenterPoint(); }

TEST(CBtnMenu, AChoiceIsPostedToTheOpenerWhichClosesTheMenu) {
    MenuFixture f;
    CBtnMenu* menu = f.Open(Numbered(5, 0x43), 0);
    // Kept apart from the object, because the menu is freed before the last check asks whether its
    // window still exists.
    const HWND window = menu->m_hWnd;
    ASSERT_EQ(5, menu->GetRowCount());

    menu->GetRow(2)->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
    guitest::PumpPending();
    ASSERT_EQ(1u, f.opener.doubleClicks.size());
    // In wParam the high word is the menu row and the low word the submenu row, with 0xFFFF for no
    // submenu. In lParam the high word is the item's value and the low word the sub-item's, here
    // 0. Row 2 has the value 0x43 + 2 = 0x45.
    EXPECT_EQ(MAKELONG(0xFFFF, 2), static_cast<DWORD>(f.opener.doubleClicks[0].wParam));
    EXPECT_EQ(MAKELONG(0, 0x45), static_cast<DWORD>(f.opener.doubleClicks[0].lParam));

    // The rows' click guard runs on the fake clock. Moving it on keeps the click below from being
    // taken as part of the double click.
    f.clock.Advance(1000);
    Click(*menu->GetRow(3));
    // The menu can still be read here, since the choice is only in the queue. Once PumpUntil
    // delivers it the opener frees the menu, so the checks after that use the recorded message and
    // the saved window handle.
    EXPECT_EQ(3, menu->GetCurrentItem());
    EXPECT_TRUE(menu->GetRow(3)->IsChecked());
    ASSERT_TRUE(guitest::PumpUntil([&] { return !f.opener.choices.empty(); }, 3000));
    EXPECT_EQ(3, HIWORD(f.opener.choices[0].wParam));
    EXPECT_EQ(0xFFFF, LOWORD(f.opener.choices[0].wParam));
    EXPECT_EQ(0x46, HIWORD(f.opener.choices[0].lParam));
    EXPECT_EQ(0, LOWORD(f.opener.choices[0].lParam));
    EXPECT_EQ(nullptr, g_pBtnMenu);
    EXPECT_FALSE(IsWindow(window));
}

TEST(CBtnMenu, DisabledSubmenuAndEmptyRowsPostNothing) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        int visible;
        int row;
        bool submenu;
    } cases[] = {
        {"disabled item", {{L"a", 1}, {L"off", 2, FALSE}}, 0, 1, false},
        {"item with a submenu", {{L"a", 1}, {L"more", 2}}, 0, 1, true},
        {"row without an item", {}, 3, 2, false},
    };
    // A new fixture per case gives empty records and a menu that earlier clicks have not touched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuFixture f;
        CBtnMenu* menu = f.Open(c.items, c.visible, CPoint(60, 40), [&](CBtnMenu& m) {
            // Sub-item value 9 goes under item 1, the row this case clicks. Such a row leads to
            // its submenu and is no choice itself.
            if (c.submenu) m.AddSubItem(1, L"sub", 9, 0, TRUE);
        });
        // With no items and three visible rows the rows still exist, so row 2 can be clicked
        // although nothing stands behind it.
        ASSERT_TRUE(menu->GetRow(c.row));
        Click(*menu->GetRow(c.row));
        menu->GetRow(c.row)->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
        // Notices are posted, so the records prove nothing until the queue has been emptied.
        guitest::PumpPending();
        EXPECT_TRUE(f.opener.choices.empty());
        EXPECT_TRUE(f.opener.doubleClicks.empty());
        // The menu has to stay open too: a click that chooses nothing does not close it.
        EXPECT_EQ(menu, g_pBtnMenu);
    }
}

TEST(CBtnMenu, AddSubItemOnAMissingItemDoesNothingAndLongTextsAreCut) {
    // This menu has no opener and never gets a window. It lives on the stack and not in
    // g_pBtnMenu, so its own destructor has to free the sub-items.
    CBtnMenu menu(nullptr);
    menu.AddItem(CString(L'x', 400), 1, 0, TRUE);
    // Index 1 is one past the only item and -1 lies before the first; neither may create a submenu
    // or touch item 0.
    menu.AddSubItem(1, L"nowhere", 2, 0, TRUE);
    menu.AddSubItem(-1, L"nowhere", 2, 0, TRUE);
    ASSERT_EQ(1, menu.GetItemCount());
    EXPECT_FALSE(menu.GetItem(0).bHasSubmenu);
    EXPECT_EQ(nullptr, menu.GetItem(0).pSubItems);
    // The text of 400 characters is cut to 259, and the item is still added.
    EXPECT_EQ(259u, wcslen(menu.GetItem(0).szText));
    menu.AddSubItem(0, L"here", 3, 0, TRUE);
    EXPECT_TRUE(menu.GetItem(0).bHasSubmenu);
    EXPECT_EQ(1u, menu.GetItem(0).pSubItems->size());
}  // the menu frees its sub-items without a window

// A menu of eight items whose last (value 0xA7) has four sub-items 0xB0..0xB3.
CBtnMenu* OpenWithSubmenu(MenuFixture& f, CPoint at = CPoint(60, 40)) {
    // Eight items from 0xA0 put 0xA7 at index 7, the index the callback attaches the sub-items to.
    std::vector<Item> items = Numbered(8, 0xA0);
    return f.Open(items, 0, at, [](CBtnMenu& m) {
        const wchar_t* subs[] = {L"s0", L"s1", L"s2", L"s3"};
        for (int i = 0; i < 4; ++i) m.AddSubItem(7, subs[i], 0xB0 + i, 0, TRUE);
    });
}

TEST(CBtnMenu, ASubmenuOpensBesideItsItemAndReportsBothLevels) {
    MenuFixture f;
    CBtnMenu* menu = OpenWithSubmenu(f);
    // The move is sent, so the submenu is already open when the next line asks for it; no pump is
    // needed.
    MoveOver(*menu, CentreOf(*menu->GetRow(7)));
    CBtnMenu* sub = menu->GetSubmenu();
    ASSERT_TRUE(sub);
    ASSERT_TRUE(sub->IsWindowVisible());
    EXPECT_TRUE(menu->GetItem(7).bSubmenuOpen);
    CRect rc = sub->GetWindowRect();
    // The menu stands at (60, 40) and is 100 pixels wide without a bar, so the submenu starts at x
    // = 160. Item 7 begins 7 * 20 pixels down, at y = 180.
    EXPECT_EQ(60 + kPicW, rc.left);
    EXPECT_EQ(40 + 7 * kRow, rc.top);
    EXPECT_EQ(4, sub->GetRowCount());
    // The item's row shows the submenu arrow at its right end.
    guitest::Capture row = PaintButton(*menu->GetRow(7), 0);
    // Counts white pixels from column 81 to the right end. The check asks for more than 20 and not
    // for an exact shape, so small changes to the arrow do not break it.
    int arrowInk = 0;
    for (int y = 0; y < row.height; ++y)
        for (int x = kPicW - 19; x < row.width; ++x) arrowInk += row.Pixel(x, y) == RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(arrowInk, 20);

    // Into the submenu: it stays; moving the same item again changes nothing.
    MoveOver(*menu, CentreOf(*sub));
    MoveOver(*menu, CentreOf(*menu->GetRow(7)));
    // The same pointer shows that the submenu was left open and not closed and built anew.
    EXPECT_EQ(sub, menu->GetSubmenu());

    // The neighbour closes it.
    MoveOver(*menu, CentreOf(*menu->GetRow(6)));
    EXPECT_EQ(nullptr, menu->GetSubmenu());
    EXPECT_FALSE(menu->GetItem(7).bSubmenuOpen);

    MoveOver(*menu, CentreOf(*menu->GetRow(7)));
    // The earlier submenu was closed by the move to row 6, so its pointer is stale and has to be
    // fetched again.
    sub = menu->GetSubmenu();
    ASSERT_TRUE(sub);
    Click(*sub->GetRow(2));
    ASSERT_TRUE(guitest::PumpUntil([&] { return !f.opener.choices.empty(); }, 3000));
    const MSG& m = f.opener.choices[0];
    // Now both levels are filled in: wParam carries row 7 and sub-row 2, lParam the values 0xA7
    // and 0xB0 + 2 = 0xB2.
    EXPECT_EQ(7, HIWORD(m.wParam));
    EXPECT_EQ(2, LOWORD(m.wParam));
    EXPECT_EQ(0xA7, HIWORD(m.lParam));
    EXPECT_EQ(0xB2, LOWORD(m.lParam));
    EXPECT_EQ(nullptr, g_pBtnMenu);
}

TEST(CBtnMenu, AClickInTheOpenerClosesMenuAndSubmenu) {
    MenuFixture f;
    CBtnMenu* menu = OpenWithSubmenu(f);
    MoveOver(*menu, CentreOf(*menu->GetRow(7)));
    ASSERT_TRUE(menu->GetSubmenu());
    // The handles are copied while both objects exist, because the press below frees them.
    const HWND top = menu->m_hWnd, sub = menu->GetSubmenu()->m_hWnd;
    // Sent directly to the opener, which closes the menu before the call returns, so the checks
    // need no pump.
    f.opener.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
    EXPECT_EQ(nullptr, g_pBtnMenu);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(sub));
}

TEST(CBtnMenu, ASubmenuAtTheRightEdgeOpensOnTheLeft) {
    MenuFixture f;
    // This leaves 20 pixels to the right of the menu, too few for a submenu 100 pixels wide. It
    // therefore has to open at x - 100, ending where the menu begins.
    const int x = GetSystemMetrics(SM_CXFULLSCREEN) - kPicW - 20;
    CBtnMenu* menu = OpenWithSubmenu(f, CPoint(x, 40));
    MoveOver(*menu, CentreOf(*menu->GetRow(7)));
    ASSERT_TRUE(menu->GetSubmenu());
    EXPECT_EQ(x - kPicW, menu->GetSubmenu()->GetWindowRect().left);
}

TEST(CBtnMenu, ALongListShowsTheBarAndScrollsByTheWheel) {
    MenuFixture f;
    CBtnMenu* menu = f.Open(Numbered(20), 6);
    ASSERT_EQ(6, menu->GetRowCount());
    EXPECT_TRUE(menu->IsScrollBarShown());
    CSkinScrollBar& bar = menu->GetScrollBar();
    EXPECT_TRUE(bar.IsWindowVisible());
    CRect rc = bar.GetWindowRect();
    // The bar's window rectangle is in screen coordinates and has to be converted before it is
    // compared with places inside the menu.
    menu->ScreenToClient(rc);
    // The bar starts at x = 88 and the rows are narrowed to 88 pixels, so the two do not overlap.
    // The window is widened to 118 pixels, past the picture's own width.
    EXPECT_EQ(kPicW - 12, rc.left);
    EXPECT_EQ(0, rc.top);
    EXPECT_EQ(kPicW - 12, menu->GetRow(0)->GetClientRect().Width());
    EXPECT_EQ(kPicW + 18, menu->GetWindowRect().Width());

    // A negative delta scrolls down, by one item for one notch. The wheel message goes to a row,
    // as it does when the pointer is over the list, and the row has to hand it on.
    menu->GetRow(2)->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    ASSERT_TRUE(guitest::PumpUntil([&] { return menu->GetFirstIndex() == 1; }, 3000));
    EXPECT_EQ(CString(L"one"), menu->GetRow(0)->GetText());
    SCROLLINFO si{};
    bar.GetScrollInfo(&si, SIF_POS | SIF_RANGE | SIF_PAGE);
    EXPECT_EQ(1, si.nPos);
    // The range runs over item indexes 0..19 with a page of 6, so the last position the bar can
    // reach is 19 - 6 + 1 = 14.
    EXPECT_EQ(19, si.nMax);
    EXPECT_EQ(6u, si.nPage);

    menu->GetRow(2)->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    ASSERT_TRUE(guitest::PumpUntil([&] { return menu->GetFirstIndex() == 0; }, 3000));
}

TEST(CBtnMenu, AShortListHasNoBarAndFullWidthRows) {
    MenuFixture f;
    // Exactly as many items as rows is the limit case: everything fits, so no bar appears and the
    // rows keep all 100 pixels.
    CBtnMenu* menu = f.Open(Numbered(6), 6);
    EXPECT_FALSE(menu->IsScrollBarShown());
    EXPECT_FALSE(menu->GetScrollBar().IsWindowVisible());
    EXPECT_EQ(kPicW, menu->GetRow(0)->GetClientRect().Width());
}

TEST(CBtnMenu, ScrollingStaysWithinTheList) {
    // With 20 items in 6 rows the first index may go from 0 to 14. A line moves by 1 and a page by
    // 6, then the result is held to that range: 12 + 6 = 18 becomes 14, 3 - 6 = -3 becomes 0, and
    // 10 - 6 = 4 stays.
    struct Case {
        int start;
        UINT code;
        int expected;
    } cases[] = {
        {14, SB_LINEDOWN, 14}, {13, SB_LINEDOWN, 14}, {5, SB_LINEUP, 4},  {0, SB_LINEUP, 0},
        {12, SB_PAGEDOWN, 14}, {0, SB_PAGEDOWN, 6},   {0, SB_PAGEUP, 0},  {3, SB_PAGEUP, 0},
        {10, SB_PAGEUP, 4},
    };
    MenuFixture f;
    CBtnMenu* menu = f.Open(Numbered(20), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.start << " code " << c.code);
        // The thumb message sets the start directly, so a case does not depend on where the one
        // before it stopped. The high word carries the position.
        menu->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, c.start), 0);
        ASSERT_EQ(c.start, menu->GetFirstIndex());
        menu->SendMessage(WM_VSCROLL, c.code, 0);
        EXPECT_EQ(c.expected, menu->GetFirstIndex());
        // The row's text is checked as well, because a right index alone would not show that the
        // rows were filled again.
        EXPECT_EQ(CString(Numbered(20)[static_cast<size_t>(c.expected)].text), menu->GetRow(0)->GetText());
    }
}

TEST(CBtnMenu, TheCheckedRowFollowsTheCurrentItemAsTheListScrolls) {
    MenuFixture f;
    CBtnMenu* menu = f.Open(Numbered(20), 6);
    menu->SetCurrentItem(10, TRUE);  // scrolled in as the last row
    // Item 10 becomes the last of six rows, so the first index is 10 - 5 = 5 and the item sits in
    // row 5.
    EXPECT_EQ(5, menu->GetFirstIndex());
    EXPECT_TRUE(menu->GetRow(5)->IsChecked());
    menu->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // One line down makes the first index 6, so item 10 moves up to row 4 and row 5 now shows item
    // 11.
    EXPECT_TRUE(menu->GetRow(4)->IsChecked());
    EXPECT_FALSE(menu->GetRow(5)->IsChecked());
    // With items 12..17 on view the current item is above the list, and no row may keep a stale
    // check.
    menu->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(menu->GetRow(i)->IsChecked()) << i;
}

TEST(CBtnMenu, RowCountFollowsItemsAndVisibleRows) {
    // Fewer items than visible rows give one row per item, and without a setting all items get a
    // row. With no items the rows asked for are created but stay hidden, and the window keeps
    // their height: 3 * 20 = 60.
    struct Case {
        int items, visible, rows, shown;
    } cases[] = {{4, 12, 4, 4}, {5, 0 /* left at -1 */, 5, 5}, {0, 3, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.items << " items, " << c.visible << " visible");
        MenuFixture f;
        CBtnMenu* menu = f.Open(Numbered(c.items), c.visible);
        ASSERT_EQ(c.rows, menu->GetRowCount());
        int shown = 0;
        for (int i = 0; i < c.rows; ++i) shown += menu->GetRow(i)->IsWindowVisible() ? 1 : 0;
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.rows * kRow, menu->GetWindowRect().Height());
    }
}

TEST(CBtnMenu, PicturesKeepTheirTopAndBottomBandsAtAnyHeight) {
    // The first and last row take the picture's end bands, and the rows between take middle ones.
    // Two rows need no middle band; nine rows need seven although the picture has four, so middle
    // bands are used again.
    struct Case {
        int rows;
        std::vector<COLORREF> bands;  // the normal picture each row shows
    } cases[] = {
        {3, {kTopBand, kMidBand, kLowBand}},
        {2, {kTopBand, kLowBand}},
        {9, {kTopBand, kMidBand, kMidBand, kMidBand, kMidBand, kMidBand, kMidBand, kMidBand, kLowBand}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        MenuFixture f;
        CBtnMenu* menu = f.Open(Numbered(c.rows), 0);
        for (int i = 0; i < c.rows; ++i) {
            guitest::Capture cap = PaintButton(*menu->GetRow(i), 0);
            // One sample near the upper edge and one near the lower edge of the row: a band
            // shifted by two pixels or more shows up in one of them.
            EXPECT_PIXEL(cap, 1, 1, c.bands[static_cast<size_t>(i)]) << "row " << i;
            EXPECT_PIXEL(cap, 1, kRow - 2, c.bands[static_cast<size_t>(i)]) << "row " << i;
        }
    }
}

TEST(CloseBtnMenu, AClickThatClosedAMenuOpensNone) {
    MenuFixture f;
    int opened = 0;
    f.opener.openOnButton = [&] {
        // Counted in the callback, so the number tells how often the opener was asked to open a
        // menu, apart from whether one is open.
        ++opened;
        f.Open(Numbered(3), 0);
    };
    // Sends the command a button sends when clicked, with its handle in lParam, because the opener
    // compares that handle.
    auto press = [&] { f.opener.SendMessage(WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(f.opener.button)); };
    press();
    EXPECT_EQ(1, opened);
    ASSERT_TRUE(g_pBtnMenu);
    press();  // closes only
    EXPECT_EQ(1, opened);
    EXPECT_EQ(nullptr, g_pBtnMenu);
    // With no menu left to close, the same press opens one again.
    press();
    EXPECT_EQ(2, opened);
    EXPECT_TRUE(g_pBtnMenu);
    // The first call closes the open menu and returns TRUE, so the second one does run, and its
    // FALSE makes the whole expression false.
    EXPECT_FALSE(CloseBtnMenu() && CloseBtnMenu());  // the second finds none
}

TEST(CloseBtnMenu, AMenuWhoseWindowsWereDestroyedElsewhereIsStillFreedOnce) {
    MenuFixture f;
    CBtnMenu* menu = OpenWithSubmenu(f);
    MoveOver(*menu, CentreOf(*menu->GetRow(7)));
    ASSERT_TRUE(menu->GetSubmenu());
    // As when its owner goes first: the system destroys the windows, the object stays.
    ::DestroyWindow(menu->m_hWnd);
    // The global still points at the object: losing the windows does not free it.
    EXPECT_EQ(menu, g_pBtnMenu);
    // Returns TRUE because there was an object to free, even though its windows are gone. The call
    // after it finds nothing and returns FALSE.
    EXPECT_TRUE(CloseBtnMenu());
    EXPECT_EQ(nullptr, g_pBtnMenu);
    EXPECT_FALSE(CloseBtnMenu());
}

}  // namespace

namespace {

// A window that paints g_bmSkin, as the main window does under its swatches.
class CSkinWnd : public CWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_PAINT) {
            // The paint DC clears the update region when it ends; without it Windows would keep
            // sending WM_PAINT.
            CPaintDC dc(this);
            CDC pic;
            pic.CreateCompatibleDC(dc);
            // Declared after pic, so it is destroyed first, while the memory DC still exists.
            CSelectGuard sel(pic, g_bmSkin);
            CRect rc = GetClientRect();
            dc.BitBlt(0, 0, rc.Width(), rc.Height(), pic, 0, 0, SRCCOPY);
            return 0;
        }
        // Reports the background as erased, since painting copies the picture over the client area
        // anyway.
        if (msg == WM_ERASEBKGND) return TRUE;
        return CWnd::WindowProc(msg, wp, lp);
    }
};

// The product's function menu with a submenu open beside it and a row of
// swatches, saved as menu_screenshot.png beside the test program.
TEST(Screenshot, MenuSubmenuAndSwatchesWithTheProductPictures) {
    const std::wstring bin = std::wstring(ExeDirForTest()) + L"..\\bin\\";
    const std::wstring skins = bin + L"skins\\";
    // One picture stands for the whole set of built data. The check comes before any global is
    // changed, so a skipped test leaves nothing to restore.
    if (GetFileAttributesW((skins + L"swatch_normal.png").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "build data_files first";
    const std::wstring oldDir = g_szAppDir;
    wcscpy(g_szAppDir, bin.c_str());
    g_strFontFace = L"Tahoma";
    CGdiplusSession gdiplus;

    ASSERT_TRUE(LoadPictureFile((skins + L"DefaultPic\\BGDef.jpg").c_str(), &g_bmSkin, nullptr));
    CSkinWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"shot", WS_POPUP | WS_VISIBLE, 0, 0, 640, 420, nullptr, nullptr));

    BtnImageSet set;
    CBitmap mask;
    set.mask = &mask;
    SIZE size{};
    LoadButtonImages(L"swatch", FALSE, &set, &size);
    const COLORREF colors[] = {RGB(255, 0, 0),   RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                               RGB(0, 255, 255), RGB(0, 0, 255),   RGB(160, 0, 255), RGB(255, 255, 255)};
    // The group always looks at all of its swatches: the ones past the row
    // stay windowless.
    std::vector<CColorBtn2> swatches(kColorGroupSize);
    for (size_t i = 0; i < std::size(colors); ++i) {
        CColorBtn2& s = swatches[i];
        // The eight swatches stand 32 pixels apart, from x = 20 to x = 244, each as large as the
        // loaded picture.
        CRect place(20 + static_cast<int>(i) * 32, 360, 20 + static_cast<int>(i) * 32 + size.cx, 360 + size.cy);
        ASSERT_TRUE(s.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place, &window, 0));
        CRect rc(0, 0, size.cx, size.cy);
        s.LoadStateBitmaps(&set.normal, &set.over, &set.down, &set.disabled, rc);
        s.SetMaskImages(&set.normal, &set.down, rc, 0, 0);
        s.SetText(L"", 0);
        // The window paints g_bmSkin from its own origin, so the swatch's place in the window is
        // also its crop of the picture.
        s.SetBackground(place);
        s.SetColor(GetRValue(colors[i]), GetGValue(colors[i]), GetBValue(colors[i]));
    }
    CheckColorBtnGroup(swatches[2].m_hWnd, swatches.data(), nullptr);

    const std::wstring menuPic = skins + L"Menu\\function_drop down menu_";
    const CString normal = (menuPic + L"normal.jpg").c_str(), over = (menuPic + L"over.jpg").c_str();
    CloseBtnMenu();
    g_pBtnMenu = new CBtnMenu(&window);
    CBtnMenu& menu = *g_pBtnMenu;
    menu.SetMenuBitmaps(normal, over, over, normal, L"", FALSE);
    menu.SetMenuImageFiles(normal, over, over, normal, L"");
    menu.SetPosition(40, 30);
    menu.SetButtonTextFormat(0, 5);
    menu.SetRowHeight(24);
    menu.SetVisibleRows(8);
    const wchar_t* items[] = {L"Left Click", L"Right Click", L"Middle Click", L"Forward", L"Back",
                              L"Double Click", L"Keyboard", L"Macro", L"DPI", L"Fire Key"};
    // Item 5, "Double Click", is added disabled to show that state. Ten items for eight visible
    // rows also bring the scroll bar into the picture.
    for (size_t i = 0; i < std::size(items); ++i) menu.AddItem(items[i], static_cast<int>(0xA0 + i), 0, i != 5);
    const wchar_t* keys[] = {L"Copy (Ctrl+C)", L"Paste (Ctrl+V)", L"Cut (Ctrl+X)", L"Undo (Ctrl+Z)"};
    // The sub-items go under index 6, "Keyboard", which is the row the pointer is moved over
    // below.
    for (size_t i = 0; i < std::size(keys); ++i) menu.AddSubItem(6, keys[i], static_cast<int>(0xB0 + i), 0, TRUE);
    ASSERT_TRUE(menu.CreateMenu(&window));
    menu.ShowMenu(SW_SHOW);
    menu.SetCurrentItem(1, FALSE);
    MoveOver(menu, CentreOf(*menu.GetRow(6)));
    ASSERT_TRUE(menu.GetSubmenu());
    // Set directly, since no real pointer is over the submenu.
    menu.GetSubmenu()->GetRow(1)->SetHover(TRUE);

    // RDW_UPDATENOW paints before the call returns, so the windows have drawn themselves before
    // the screen is read.
    for (HWND w : {window.m_hWnd, menu.m_hWnd, menu.GetSubmenu()->m_hWnd})
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The screen is read back from the display, which may not show the
    // windows' last paint yet: read it until the first swatch has come.
    guitest::Capture cap;
    // The window is a popup at the screen's origin, so window coordinates serve as screen
    // coordinates here.
    const POINT swatch{20 + size.cx / 2, 360 + size.cy / 2};
    guitest::PumpUntil([&] {
        HDC screen = GetDC(nullptr);
        cap = guitest::CaptureDC(screen, CRect(0, 0, 640, 420));
        ReleaseDC(nullptr, screen);
        // The result of the wait is not tested. If the red never comes, the last capture is still
        // saved, and the colour checks below fail.
        return GetRValue(cap.Pixel(swatch.x, swatch.y)) > 200;
    });
    EXPECT_TRUE(guitest::SavePng(cap, std::wstring(ExeDirForTest()) + L"menu_screenshot.png"));

    // The first swatch shows its colour, not the grey picture.
    const COLORREF first = cap.Pixel(swatch.x, swatch.y);
    EXPECT_GT(GetRValue(first), 200);
    // A grey pixel has equal channels and could not pass both checks: red over 200 with green and
    // blue together under 16.
    EXPECT_LT(GetGValue(first) + GetBValue(first), 16);
    // Closed while the opener window still exists, since the menu was created with a pointer to
    // it.
    CloseBtnMenu();
    // The picture and the program folder are globals that other tests use too, so both are put
    // back at the end.
    g_bmSkin.DeleteObject();
    wcscpy(g_szAppDir, oldDir.c_str());
}

}  // namespace
