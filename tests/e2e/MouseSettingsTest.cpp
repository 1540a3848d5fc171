// A profile's Windows mouse settings, applied to this Wine prefix and read
// back from the system and the registry.
#include "service/MouseSettings.h"

#include "MouseState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Applies profiles through RefreshMouseSettings and checks the outcome twice, in the system's
// answers and in the registry values that MouseValue reads. Profile builds the input with its
// other fields zeroed, and a table pairs inputs with expected results. The tests change the user's
// real mouse settings, so each creates a MouseStateGuard before its first change; its destructor
// restores them even when an ASSERT returns early.
ProfileInfo Profile(int dbclick, int speed, int scroll, int page, int enhance) {
    ProfileInfo p;
    std::memset(&p, 0, sizeof p);
    p.DBClick_Speed = dbclick;
    p.Mouse_Speed = speed;
    p.Scroll_Speed = scroll;
    p.scroll_page = page;
    p.mouse_enhance = enhance;
    return p;
}

// The profile's five fields, then what the system and the registry must show for them; line names
// the table row in a failure.
struct Case {
    int line;
    int dbclick, speed, scroll, page, enhance;
    UINT doubleClick;
    const wchar_t* dcText;
    int pointerSpeed;
    UINT wheel;
    const wchar_t *mouseSpeed, *threshold1, *threshold2;
    int params[3];  // threshold 1, threshold 2, acceleration
};

// The double-click time is 1000 ms less 80 a step: step 4 gives 1000 - 320 = 680. Pointer speed is
// twice the step, so 5 gives 10. The wheel takes the scroll step unless page is 1, and enhance
// turns thresholds and acceleration from 0, 0, 0 to 6, 10, 1.
const Case kCases[] = {
    {__LINE__, 4, 5, 3, 0, 0, 680, L"680", 10, 3, L"0", L"0", L"0", {0, 0, 0}},
    {__LINE__, 1, 10, 7, 0, 1, 920, L"920", 20, 7, L"1", L"6", L"10", {6, 10, 1}},
    {__LINE__, 10, 1, 3, 1, 0, 200, L"200", 2, WHEEL_PAGESCROLL, L"0", L"0", L"0", {0, 0, 0}},
    {__LINE__, 7, 3, 10, 1, 1, 440, L"440", 6, WHEEL_PAGESCROLL, L"1", L"6", L"10", {6, 10, 1}},
};

// Wine takes SPI_SETMOUSESPEED but reads back 0; only a system that keeps
// the speed can show it.
bool SystemKeepsPointerSpeed() {
    // The setter takes the number itself in the pointer argument, while the getter below writes
    // through a pointer.
    SystemParametersInfoW(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(INT_PTR(13)), 0);
    int speed = 0;
    return SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &speed, 0) && speed == 13;
}

TEST(MouseSettings, AppliedToSystemAndRegistry) {
    MouseStateGuard keep;
    // The probe leaves the speed at 13, so the guard must have saved the old one by now.
    bool speedVisible = SystemKeepsPointerSpeed();
    CRegistryKey key;
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        RefreshMouseSettings(Profile(c.dbclick, c.speed, c.scroll, c.page, c.enhance), key);

        EXPECT_EQ(c.doubleClick, GetDoubleClickTime());
        EXPECT_EQ(c.dcText, MouseValue(L"DoubleClickSpeed"));
        int params[3] = {-1, -1, -1};
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETMOUSE, 0, params, 0));
        EXPECT_EQ(c.params[0], params[0]);
        EXPECT_EQ(c.params[1], params[1]);
        EXPECT_EQ(c.params[2], params[2]);
        // Checks the conversion by itself, which works even where the system does not report the
        // speed.
        EXPECT_EQ(c.pointerSpeed, PointerSpeedOf(Profile(c.dbclick, c.speed, c.scroll, c.page, c.enhance)));
        int speed = 0;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETMOUSESPEED, 0, &speed, 0));
        if (speedVisible) {
            EXPECT_EQ(c.pointerSpeed, speed);
        }
        UINT wheel = 0;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &wheel, 0));
        EXPECT_EQ(c.wheel, wheel);
        EXPECT_EQ(c.mouseSpeed, MouseValue(L"MouseSpeed"));
        EXPECT_EQ(c.threshold1, MouseValue(L"MouseThreshold1"));
        EXPECT_EQ(c.threshold2, MouseValue(L"MouseThreshold2"));
        // the key stays open in the member until the next call
        EXPECT_NE(nullptr, key.Handle());
    }
}

// Two characters and the terminator.
TEST(MouseSettings, RegistryTextsCarryTheirTerminator) {
    MouseStateGuard keep;
    CRegistryKey key;
    RefreshMouseSettings(Profile(4, 5, 3, 0, 1), key);
    DWORD bytes = 0;
    EXPECT_EQ(L"10", MouseValue(L"MouseThreshold2", &bytes));
    // Three wide characters of two bytes each.
    EXPECT_EQ(6u, bytes);
    EXPECT_EQ(L"680", MouseValue(L"DoubleClickSpeed", &bytes));
    EXPECT_EQ(8u, bytes);
}

// The pointer step creates a missing key; the double-click step does not.
TEST(MouseSettings, MissingKeyGetsThePointerValuesOnly) {
    MouseStateGuard keep;
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeW(HKEY_CURRENT_USER, L"Control Panel\\Mouse"));
    ASSERT_FALSE(MouseKeyExists());
    CRegistryKey key;
    RefreshMouseSettings(Profile(4, 5, 3, 0, 1), key);
    EXPECT_EQ(680u, GetDoubleClickTime());
    ASSERT_TRUE(MouseKeyExists());
    EXPECT_EQ(L"1", MouseValue(L"MouseSpeed"));
    EXPECT_EQ(L"6", MouseValue(L"MouseThreshold1"));
    EXPECT_EQ(L"10", MouseValue(L"MouseThreshold2"));
    // The new double-click time reached the system but not the registry, and MouseValue gives an
    // empty text for a missing value.
    EXPECT_EQ(L"", MouseValue(L"DoubleClickSpeed"));
}

}  // namespace
