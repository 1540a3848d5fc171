/*
 * Checks how window objects and window handles are tied together and how messages find their
 * handlers. CProbeWnd records what its handlers receive, and CDerivedWnd overrides one entry to
 * test the lookup order. The tests follow a window's life: binding during creation, dispatch
 * through the maps, destruction, then subclassing and wrapping of windows made elsewhere. The last
 * one covers owner-drawn lists that share a control id.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Framework.h"
#include "GuiTest.h"

namespace {

constexpr UINT WM_PROBE_RAW = WM_APP + 1;
constexpr UINT WM_PROBE_THROW = WM_APP + 2;

// A window of the framework's own class with a small map.
class CProbeWnd : public CWnd {
public:
    std::vector<UINT> seen;
    bool postNcDestroy = false;
    // Returned from WM_CREATE: 0 lets creation go on, -1 makes the system abandon the window.
    int createResult = 0;

    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {
            fw::OnMessage<WM_CREATE, &CProbeWnd::OnCreate>(),
            fw::OnMessage<WM_PROBE_RAW, &CProbeWnd::OnRaw>(),
            fw::OnMessage<WM_PROBE_THROW, &CProbeWnd::OnThrow>(),
            fw::OnMessage<WM_LBUTTONDOWN, &CProbeWnd::OnLButtonDown>(),
        };
        static const fw::MessageMap map(CWnd::GetMessageMap(), entries);
        return &map;
    }
    int OnCreate(LPCREATESTRUCTW cs) {
        seen.push_back(WM_CREATE);
        // A refusal by the base class wins over createResult.
        if (CWnd::OnCreate(cs) == -1) return -1;
        return createResult;
    }
    LRESULT OnRaw(WPARAM wp, LPARAM lp) { return static_cast<LRESULT>(wp + lp); }
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failed"); }
    void OnLButtonDown(UINT flags, CPoint p) {
        lastPoint = p;
        lastFlags = flags;
    }
    CPoint lastPoint;
    UINT lastFlags = 0;

protected:
    // Only records the call, so a window object on the stack is not touched further.
    void PostNcDestroy() override { postNcDestroy = true; }
};

// A derived class whose map adds to its base's: the chain is searched upwards.
class CDerivedWnd : public CProbeWnd {
public:
    const fw::MessageMap* GetMessageMap() const override {
        static const fw::MsgEntry entries[] = {
            fw::OnMessage<WM_PROBE_RAW, &CDerivedWnd::OnRawTimesTen>(),
        };
        // Linking to CProbeWnd's map keeps its other entries, WM_CREATE among them, in force for
        // this class.
        static const fw::MessageMap map(CProbeWnd::GetMessageMap(), entries);
        return &map;
    }
    LRESULT OnRawTimesTen(WPARAM wp, LPARAM) { return static_cast<LRESULT>(wp * 10); }
};

BOOL CreatePopup(CWnd& w) {
    return w.CreateEx(0, nullptr, L"probe", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80, nullptr, nullptr);
}

TEST(CWnd, OwnClassWindowIsBoundBeforeItsFirstMessage) {
    CProbeWnd w;
    ASSERT_TRUE(CreatePopup(w));
    ASSERT_FALSE(w.seen.empty());
    // WM_CREATE can only be recorded if handle and object were already tied together while
    // CreateEx was still running.
    EXPECT_EQ(static_cast<UINT>(WM_CREATE), w.seen.front());
    EXPECT_EQ(&w, CWnd::FromHandlePermanent(w.m_hWnd));
}

TEST(CWnd, MapCracksParametersAndUnknownMessagesReachDefault) {
    CProbeWnd w;
    ASSERT_TRUE(CreatePopup(w));
    EXPECT_EQ(12, w.SendMessage(WM_PROBE_RAW, 5, 7));
    // The coordinates travel as 16-bit words, so -3 arrives as 0xFFFD and must be sign-extended;
    // read as unsigned it would be 65533.
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 40));
    EXPECT_EQ(CPoint(-3, 40), w.lastPoint);
    EXPECT_EQ(static_cast<UINT>(MK_LBUTTON), w.lastFlags);
    // Not in the map: DefWindowProc keeps the title.
    w.SetWindowText(L"renamed");
    EXPECT_STREQ(L"renamed", w.GetWindowText());
}

TEST(CWnd, DerivedMapIsSearchedBeforeTheBase) {
    CDerivedWnd w;
    ASSERT_TRUE(CreatePopup(w));
    // The derived handler gives 5 * 10 = 50; the base's would have given 5 + 7 = 12.
    EXPECT_EQ(50, w.SendMessage(WM_PROBE_RAW, 5, 7));
    ASSERT_FALSE(w.seen.empty());  // the base's WM_CREATE entry still runs
}

TEST(CWnd, ExceptionStopsAtTheWindowProcedure) {
    CProbeWnd w;
    ASSERT_TRUE(CreatePopup(w));
    // The exception must not travel through the system's calling code; the sender just gets 0.
    EXPECT_EQ(0, w.SendMessage(WM_PROBE_THROW));
    EXPECT_EQ(3, w.SendMessage(WM_PROBE_RAW, 1, 2));  // still alive and bound
}

TEST(CWnd, RefusedCreationLeavesNothingBound) {
    CProbeWnd w;
    w.createResult = -1;
    EXPECT_FALSE(CreatePopup(w));
    EXPECT_EQ(nullptr, w.m_hWnd);
}

TEST(CWnd, DestroyUnbindsThenCallsPostNcDestroy) {
    CProbeWnd w;
    ASSERT_TRUE(CreatePopup(w));
    // Copied beforehand, because destroying the window clears m_hWnd.
    HWND h = w.m_hWnd;
    EXPECT_TRUE(w.DestroyWindow());
    EXPECT_TRUE(w.postNcDestroy);
    EXPECT_EQ(nullptr, w.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(h));
}

TEST(CWnd, ObjectDestroysAWindowItStillHolds) {
    HWND h;
    {
        CProbeWnd w;
        ASSERT_TRUE(CreatePopup(w));
        h = w.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(h));
}

TEST(CWnd, SubclassingAForeignWindowAndBack) {
    guitest::TestWindow plain(100, 60);
    CProbeWnd w;
    ASSERT_TRUE(w.SubclassWindow(plain.hwnd()));
    // The message goes straight to the handle, and 4 + 5 = 9 shows that the object's map now
    // answers for a window it did not create.
    EXPECT_EQ(9, SendMessageW(plain.hwnd(), WM_PROBE_RAW, 4, 5));
    SetWindowTextW(plain.hwnd(), L"through");  // default: the window's own procedure
    EXPECT_GE(plain.Count(WM_SETTEXT), 1);
    EXPECT_EQ(plain.hwnd(), w.UnsubclassWindow());
    // After unsubclassing, the same message gets the plain window's own answer, 0.
    EXPECT_EQ(0, SendMessageW(plain.hwnd(), WM_PROBE_RAW, 4, 5));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain.hwnd()));
}

TEST(CWnd, FromHandleWrapsForeignWindowsWithoutOwningThem) {
    guitest::TestWindow plain(100, 60);
    CWnd* temp = CWnd::FromHandle(plain.hwnd());
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(plain.hwnd()));
    // Clearing the temporary wrappers must drop the objects only, not the windows behind them. A
    // pointer from FromHandle is not to be used after this.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(plain.hwnd()));
}

// Lists that measure their rows to a height of their own.
class CRowList : public CListBox {
public:
    explicit CRowList(UINT height) : m_height(height) {}
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = m_height; }

private:
    UINT m_height;
};

// The measure message carries only the control id; skin dialogs give every
// control id 0, so a button and two lists share it here.
TEST(CWnd, MeasureItemReachesTheListThatAsksAmongChildrenSharingItsId) {
    CProbeWnd parent;
    ASSERT_TRUE(CreatePopup(parent));
    CButton first;
    // Created first, so a search by id 0 alone would meet the button before either list.
    ASSERT_TRUE(first.Create(L"b", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 10, 10), &parent, 0));
    CRowList tall(40), small(21);
    // With the variable style a list asks for a height as each row is added, so both lists send
    // measure messages after they have been bound.
    const DWORD style = WS_CHILD | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
    ASSERT_TRUE(tall.Create(style, CRect(0, 0, 50, 50), &parent, 0));
    ASSERT_TRUE(small.Create(style, CRect(0, 0, 50, 50), &parent, 0));
    tall.AddString(L"a");
    small.AddString(L"b");
    small.InsertString(0, L"c");
    EXPECT_EQ(40, tall.GetItemHeight(0));
    EXPECT_EQ(21, small.GetItemHeight(0));
    // "c" was inserted at 0 and pushed "b" to 1; both rows must have asked their own list.
    EXPECT_EQ(21, small.GetItemHeight(1));

    // Sent past the wrapper, it still reaches a list rather than the button.
    ::SendMessageW(tall.m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"d"));
    // Both lists share the id and the message names no window, so either list's height is accepted
    // here, but not one that neither list sets.
    const int h = tall.GetItemHeight(1);
    EXPECT_TRUE(h == 40 || h == 21) << h;
}

}  // namespace
