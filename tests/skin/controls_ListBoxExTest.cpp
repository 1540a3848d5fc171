/*
 * Drives a CListBoxEx with window messages and judges it from outside: by the messages in the
 * parent's log, by the selection and top index, and by the pixels it paints. Make creates the list
 * and fills it, so each test calls it before anything else. The expected items and top indexes fit
 * rows 20 pixels high when SetTallItems is not called, which is why a 60-pixel list shows three
 * items.
 */
#include "ListBoxEx.h"
#include "SkinGlobals.h"
#include "controls_fixture.h"

namespace {

using ctltest::CParentWnd;

constexpr COLORREF kFrame = RGB(4, 95, 153);  // 0x00995F04
constexpr COLORREF kBack = RGB(6, 12, 19);    // 0x00130C06
constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY;

// The list as the macro selection dialog makes it.
struct ListFixture : ::testing::Test {
    CParentWnd parent;
    CListBoxEx list;
    // With LBS_OWNERDRAWVARIABLE Windows asks for an item's height when the item is added, so the
    // choice of tall items has to come before the AddItem loop.
    void Make(bool tall, int items, int height) {
        g_strFontFace = L"Tahoma";
        ASSERT_TRUE(list.Create(kListStyle, CRect(10, 10, 210, 10 + height), &parent, 0));
        list.SetColors(kFrame, kBack);
        if (tall) list.SetTallItems();
        list.SetWhiteText();
        for (int i = 0; i < items; ++i) {
            CString text;
            text.Format(L"Macro %d", i + 1);
            list.AddItem(text);
        }
        guitest::PumpPending();
    }
    // A press at a client point of the list, the cursor being there too.
    void ClickAt(CPoint client) {
        CPoint screen = client;
        list.ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        // Delivers what was posted during the click, so that the caller finds it in the parent's
        // log.
        guitest::PumpPending();
    }
};

TEST_F(ListFixture, ClickPostsTheNearestItemBeforeSelecting) {
    Make(false, 4, 200);  // room below the last item
    // y 45 falls in item 45 / 20 = 2, and y 79 is the last pixel row of item 3. y 150 lies below
    // all four items and counts as the last one.
    struct Case { int y; int item; } cases[] = {{5, 0}, {45, 2}, {79, 3}, {150, 3}};
    for (const Case& c : cases) {
        parent.ClearLog();
        ClickAt(CPoint(50, c.y));
        auto posted = parent.Messages(WM_LISTBOXEX_CLICK);
        ASSERT_EQ(1u, posted.size()) << "y " << c.y;
        EXPECT_EQ(static_cast<WPARAM>(c.item), posted[0].wp) << "y " << c.y;
        EXPECT_EQ(0, posted[0].lp);
        EXPECT_EQ(c.item, list.GetCurSel()) << "y " << c.y;
    }
}

TEST_F(ListFixture, DoubleClickPostsTheNearestItem) {
    Make(false, 3, 200);
    CPoint screen(50, 25);
    list.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 25));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 25));
    guitest::PumpPending();
    auto posted = parent.Messages(WM_LISTBOXEX_DBLCLK);
    ASSERT_EQ(1u, posted.size());
    EXPECT_EQ(1u, posted[0].wp);
}

TEST_F(ListFixture, EachWheelNotchScrollsOneItemWhateverTheDelta) {
    Make(false, 10, 60);  // three items visible
    // Only the sign of the delta counts. The cases share one list, each starting where the one
    // before left it: -360 goes from 1 to 2 and not three further, and the last 120 finds the list
    // at 0 and stays there.
    struct Case { short delta; int top; } cases[] = {{-120, 1}, {-360, 2}, {-1, 3}, {1, 2}, {600, 1}, {120, 0}, {120, 0}};
    for (const Case& c : cases) {
        list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.delta)), 0);
        EXPECT_EQ(c.top, list.GetTopIndex()) << "delta " << c.delta;
    }
}

TEST_F(ListFixture, KeysDoNothing) {
    Make(false, 10, 60);
    // Item 1 has neighbours on both sides, so either arrow key would show if it worked. 'M' is
    // tried because a list box normally jumps to an item by its first letter, and these are all
    // called Macro.
    list.SetCurSel(1);
    list.SetFocus();
    for (UINT key : {static_cast<UINT>(VK_DOWN), static_cast<UINT>(VK_UP), static_cast<UINT>(VK_END),
                     static_cast<UINT>(VK_HOME), static_cast<UINT>(VK_NEXT), static_cast<UINT>('M')}) {
        list.PostMessage(WM_KEYDOWN, key, 1);
        list.PostMessage(WM_KEYUP, key, 0xC0000001);
        ctltest::PumpTranslated();
        EXPECT_EQ(1, list.GetCurSel()) << "key " << key;
        EXPECT_EQ(0, list.GetTopIndex()) << "key " << key;
    }
}

// The rows holding frame pixels inside item `index`, relative to its top.
struct Rows { int first = -1; int last = -1; };
// Both ends are included, so last - first is one less than the number of rows. -1 in both means
// that no pixel had exactly this colour.
Rows FrameRows(CListBoxEx& list, int index, COLORREF color) {
    list.RedrawWindow();
    auto cap = guitest::CaptureClient(list);
    CRect item;
    list.GetItemRect(index, item);
    Rows rows;
    for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < item.right; ++x)
            if (cap.Pixel(x, y) == color) {
                if (rows.first < 0) rows.first = y - item.top;
                rows.last = y - item.top;
                break;
            }
    return rows;
}

TEST_F(ListFixture, SelectedItemIsFramedSevenPixelsBelowItsTop) {
    struct Case { bool tall; int height; } cases[] = {{true, 25}, {false, 5}};
    for (const Case& c : cases) {
        if (list.m_hWnd) list.DestroyWindow();
        Make(c.tall, 3, 150);
        list.SetCurSel(1);
        Rows rows = FrameRows(list, 1, kFrame);
        EXPECT_EQ(6, rows.first) << "tall " << c.tall;  // the 2-pixel pen centres on the outline
        EXPECT_EQ(c.height, rows.last - rows.first) << "tall " << c.tall;
    }
}

TEST_F(ListFixture, NewSelectionWipesTheOldFrame) {
    Make(true, 3, 150);
    list.SetCurSel(0);
    // Proves there was a frame to wipe; the -1 below would also hold for a list that never draws
    // one.
    ASSERT_GE(FrameRows(list, 0, kFrame).first, 0);
    list.SetCurSel(2);
    EXPECT_EQ(-1, FrameRows(list, 0, kFrame).first);
    EXPECT_GE(FrameRows(list, 2, kFrame).first, 0);
}

}  // namespace
