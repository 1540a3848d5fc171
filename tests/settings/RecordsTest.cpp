// Not-loaded state, validation and profile reset of the records.
#include "settings/Records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// A profile as a load leaves it: every field its read default.
ProfileInfo LoadedProfile() {
    ProfileInfo p;
    // InitProfile leaves some fields alone, Cycle_enable and light_bright_colorID among them, so
    // without this they would hold indeterminate values.
    std::memset(&p, 0, sizeof p);
    InitProfile(p);
    // Must follow InitProfile: the reset pass puts the read defaults in place of the not-loaded
    // state.
    ValidateProfile(p, true);
    return p;
}

bool IsDefaultButton(const ButtonAssign& b, int i) {
    MacroData zero;
    // Clears the whole object, padding included, because the comparison below works on raw bytes.
    std::memset(&zero, 0, sizeof zero);
    // ButtonNo counts from one while i counts from zero. Reserved bytes are left out, since
    // validation keeps them even when it replaces the button.
    return b.ButtonNo == i + 1 && b.FuncCode == kDefaultFunc[i] && b.EventCount == 0 &&
           std::memcmp(&b.Macro, &zero, sizeof zero) == 0 && b.ReaptType == 0 && b.ReaptTimes == 0 &&
           b.EntryNo == -1;
}

class SettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        s = std::make_unique<MouseSetting>();
        // Also makes Current and Active 0, so each test starts from a setting that is already in
        // range and spoils only what it examines.
        std::memset(s.get(), 0, sizeof *s);
        s->Totle = 6;
        s->lan_id = 1;
        s->Show_TrayIcon = 0;
        s->Show_OSD = 0;
        for (int i = 0; i < kMaxProfiles; i++) {
            s->ProfileSlot[i] = i;
            s->Profile[i] = LoadedProfile();
        }
    }
    std::unique_ptr<MouseSetting> s;
};

TEST_F(SettingTest, CountCurrentAndActiveComeBackIntoRange) {
    // Current and Active are judged against the corrected count. In the second row a count of 7
    // becomes 1, so Current 3 falls to 0, although it would have passed against 7. In the third
    // row the count of 4 stands: Current 3 is the last valid index and Active 4 is one too many.
    const struct {
        int line;
        int totle, current, active;
        int wantTotle, wantCurrent, wantActive;
    } cases[] = {
        {__LINE__, 0, 3, 0, 1, 0, 0},
        {__LINE__, 7, 3, 0, 1, 0, 0},
        {__LINE__, 4, 3, 4, 4, 3, 0},
        {__LINE__, 6, -1, 5, 6, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        s->Totle = c.totle;
        s->Current = c.current;
        s->Active = c.active;
        ValidateSetting(*s);
        EXPECT_EQ(c.wantTotle, s->Totle);
        EXPECT_EQ(c.wantCurrent, s->Current);
        EXPECT_EQ(c.wantActive, s->Active);
    }
}

TEST_F(SettingTest, SwitchesFallBackAndOnlyTheUsedProfilesAreTouched) {
    s->Show_TrayIcon = 5;
    s->Show_OSD = 7;
    s->lan_id = 2;
    // With a count of 2, only entries 0 and 1 are validated. Entry 2 gets bad values as well, to
    // show that they survive.
    s->Totle = 2;
    // Slots run from 0 to 5, so 6 is the first bad value and falls back to 0, while 5 in the next
    // entry is kept.
    s->ProfileSlot[0] = 6;
    s->ProfileSlot[1] = 5;
    s->ProfileSlot[2] = 9;
    s->Profile[1].DPI_Cur = 7;
    s->Profile[2].DPI_Cur = 7;
    ValidateSetting(*s);
    EXPECT_EQ(1, s->Show_TrayIcon);
    EXPECT_EQ(1, s->Show_OSD);
    EXPECT_EQ(0, s->lan_id);
    EXPECT_EQ(0, s->ProfileSlot[0]);
    EXPECT_EQ(5, s->ProfileSlot[1]);
    EXPECT_EQ(9, s->ProfileSlot[2]);
    EXPECT_EQ(3, s->Profile[1].DPI_Cur);
    EXPECT_EQ(7, s->Profile[2].DPI_Cur);
}

TEST_F(SettingTest, InitSettingKeepsCountCurrentAndSlots) {
    s->Totle = 4;
    s->Current = 2;
    s->ProfileSlot[3] = 1;
    s->BGFilesPath[0] = L'x';
    InitSetting(*s);
    // These -1 values lie outside the valid ranges, so a later validation can tell that nothing
    // was loaded and put in the fallback.
    EXPECT_EQ(-1, s->lan_id);
    EXPECT_EQ(-1, s->Show_TrayIcon);
    EXPECT_EQ(-1, s->Show_OSD);
    EXPECT_EQ(-1, s->Active);
    EXPECT_EQ(0, s->BGFilesPath[0]);
    EXPECT_EQ(4, s->Totle);
    EXPECT_EQ(2, s->Current);
    EXPECT_EQ(1, s->ProfileSlot[3]);
    // Profile 5 lies beyond the count of 4, so unlike validation, the initial state is not limited
    // to the profiles in use.
    EXPECT_EQ(kFuncUnassigned, s->Profile[5].Button[6].FuncCode);
}

TEST(ValidateProfile, ValuesOutOfRangeTakeTheirFallback) {
    const struct {
        int line;
        // A pointer to member lets each row name the field it spoils, so one loop serves them all.
        int32_t ProfileInfo::*field;
        int32_t bad, want;
    } cases[] = {
        {__LINE__, &ProfileInfo::GroupID, 21, 0},
        {__LINE__, &ProfileInfo::DPI_Cur, 7, 3},
        {__LINE__, &ProfileInfo::POLLRATE_VALUE, 4, 2},
        {__LINE__, &ProfileInfo::Enable_light, 2, 1},
        {__LINE__, &ProfileInfo::Cycle_enable, -1, 0},
        {__LINE__, &ProfileInfo::light_type, 7, 0},
        {__LINE__, &ProfileInfo::light_bright, 6, 5},
        {__LINE__, &ProfileInfo::light_speed, 0, 3},
        {__LINE__, &ProfileInfo::light_bright_colorID, 7, 0},
        {__LINE__, &ProfileInfo::DBClick_Speed, 11, 4},
        {__LINE__, &ProfileInfo::Scroll_Speed, 0, 3},
        {__LINE__, &ProfileInfo::scroll_page, 2, 0},
        {__LINE__, &ProfileInfo::Mouse_Speed, 11, 5},
        {__LINE__, &ProfileInfo::mouse_enhance, 2, 0},
        {__LINE__, &ProfileInfo::light_speed, 5, 5},  // in range: kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh profile for each row keeps one bad field from affecting the next case.
        ProfileInfo p = LoadedProfile();
        p.*c.field = c.bad;
        ValidateProfile(p, false);
        EXPECT_EQ(c.want, p.*c.field);
    }
    ProfileInfo p = LoadedProfile();
    // A bad stage value takes the default of its own position instead of the nearest limit: 10 at
    // index 3 becomes 6, not 9, and -1 at index 0 becomes 2, not 0.
    p.DPI_Value[3] = 10;
    p.DPI_Value[0] = -1;
    ValidateProfile(p, false);
    EXPECT_EQ(6, p.DPI_Value[3]);
    EXPECT_EQ(2, p.DPI_Value[0]);
}

TEST(ValidateProfile, ColoursAreNotCheckedWithoutReset) {
    ProfileInfo p = LoadedProfile();
    // The top byte lies outside a 24-bit colour, yet the value must come through unchanged when no
    // reset is asked for.
    p.DPI_Color[0] = 0xFF123456;
    p.light_Color[6] = 0x01000000;
    p.light_Cycle[2] = 0xFFFFFFFF;
    ValidateProfile(p, false);
    EXPECT_EQ(0xFF123456u, p.DPI_Color[0]);
    EXPECT_EQ(0x01000000u, p.light_Color[6]);
    EXPECT_EQ(0xFFFFFFFFu, p.light_Cycle[2]);
}

TEST(ValidateProfile, InvalidFunctionCodesGetTheButtonDefault) {
    // Several rows sit on either side of a limit: 0xAA is kept and 0xAB replaced, 0xC7 kept and
    // 0xC8 replaced, 0xD6 kept and 0xD7 replaced.
    const struct {
        int line;
        int button;
        uint8_t code;
        bool replaced;
    } cases[] = {
        {__LINE__, 0, 0xFF, true}, {__LINE__, 1, 0x00, true}, {__LINE__, 2, 0xAB, true},
        {__LINE__, 3, 0xE0, true}, {__LINE__, 4, 0x9F, true}, {__LINE__, 5, 0xBB, true},
        {__LINE__, 0, 0xC8, true}, {__LINE__, 1, 0xD7, true}, {__LINE__, 2, 0xA7, false},
        {__LINE__, 3, 0xAA, false}, {__LINE__, 4, 0xA6, false}, {__LINE__, 5, 0xD6, false},
        {__LINE__, 0, 0xB0, false}, {__LINE__, 1, 0xC7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ProfileInfo p = LoadedProfile();
        ButtonAssign& b = p.Button[c.button];
        b.FuncCode = c.code;
        // The leftover data makes the button differ from its default whatever its code, so
        // IsDefaultButton can tell a replaced button from a kept one.
        b.EventCount = 3;
        b.Macro.Event[0] = {0x14, 0, 1};
        b.EntryNo = 7;
        b.Reserved1 = 0x11;
        ValidateProfile(p, false);
        EXPECT_EQ(c.replaced, IsDefaultButton(b, c.button));
        // Both branches are checked: a replaced button takes the default code for its position, a
        // kept one still has the code it was given.
        EXPECT_EQ(c.replaced ? kDefaultFunc[c.button] : c.code, b.FuncCode);
        EXPECT_EQ(c.replaced ? -1 : 7, b.EntryNo);
        EXPECT_EQ(0x11, b.Reserved1);  // reserved bytes are kept either way
    }
}

TEST(ValidateProfile, ButtonSevenAlwaysEndsAsZeroWithClearedData) {
    ProfileInfo p = LoadedProfile();
    // 0x00 is not a valid code, but it is also this button's default, so the code looks the same
    // before and after. Only the cleared entry number and macro data show that the button was
    // replaced.
    p.Button[6].FuncCode = 0x00;
    p.Button[6].EntryNo = 3;
    p.Button[6].Macro.Event[5].Code = 9;
    ValidateProfile(p, false);
    EXPECT_TRUE(IsDefaultButton(p.Button[6], 6));
    EXPECT_EQ(0x00, p.Button[6].FuncCode);
}

TEST(ValidateProfile, ResetGivesReadDefaultsAndKeepsCycleAndSwatch) {
    ProfileInfo p = LoadedProfile();
    // This value and the colour index below are in range and differ from what LoadedProfile
    // leaves, so finding them afterwards proves that the reset passed them by.
    p.Cycle_enable = 1;
    p.light_bright_colorID = 4;
    p.DPI_Color[2] = 1;
    p.light_Color[0] = 2;
    p.light_Cycle[6] = 3;
    p.Button[0].FuncCode = 0xA6;
    p.Profil_Name[0] = L'P';
    p.light_speed = 1;
    // The reset takes both calls in this order, the same pair LoadedProfile uses.
    InitProfile(p);
    ValidateProfile(p, true);

    // Expected values come from the defaults table, so a changed default needs no edit in the
    // comparisons below.
    const ProfileDefaults& d = kProfileDefaults;
    EXPECT_EQ(d.GroupID, p.GroupID);
    EXPECT_EQ(d.DPI_Cur, p.DPI_Cur);
    EXPECT_EQ(d.POLLRATE_VALUE, p.POLLRATE_VALUE);
    EXPECT_EQ(d.Enable_light, p.Enable_light);
    EXPECT_EQ(d.light_type, p.light_type);
    EXPECT_EQ(d.light_bright, p.light_bright);
    EXPECT_EQ(d.light_speed, p.light_speed);
    EXPECT_EQ(d.DBClick_Speed, p.DBClick_Speed);
    EXPECT_EQ(d.Scroll_Speed, p.Scroll_Speed);
    EXPECT_EQ(d.scroll_page, p.scroll_page);
    EXPECT_EQ(d.Mouse_Speed, p.Mouse_Speed);
    EXPECT_EQ(d.mouse_enhance, p.mouse_enhance);
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(d.DPI_Value[i], p.DPI_Value[i]);
        EXPECT_EQ(d.DPI_Color[i], p.DPI_Color[i]);
        // Lighting colours are compared with the table's separate reset list, so a change to the
        // reset colours belongs there.
        EXPECT_EQ(d.light_Color_reset[i], p.light_Color[i]);
        EXPECT_EQ(d.light_Cycle[i], p.light_Cycle[i]);
        EXPECT_TRUE(IsDefaultButton(p.Button[i], i)) << i;
    }
    EXPECT_EQ(1, p.Cycle_enable);
    EXPECT_EQ(4, p.light_bright_colorID);
    EXPECT_EQ(0, p.Profil_Name[0]);
    // The two colour orders: cyan fourth in the DPI list, yellow fourth in the lighting lists.
    EXPECT_EQ(0xFFFF00u, p.DPI_Color[3]);
    // Red is the lowest byte, so 0xFFFF is full red and green, which is yellow, and 0xFFFF00 above
    // is green and blue, which is cyan.
    EXPECT_EQ(0xFFFFu, p.light_Color[3]);
}

}  // namespace
