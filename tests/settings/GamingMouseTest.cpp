// The settings file: sections, keys and their order, read defaults, the load
// sequence, and files that are damaged or hostile.
#include "settings/GamingMouse.h"

#include "settings/IniFile.h"
#include "settings/IniText.h"
#include "TestUtil.h"

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// Clears the whole record, padding included, because tests below compare records with memcmp. It
// also means that any non-zero value found after a load was put there by the load.
std::unique_ptr<MouseSetting> NewSetting() {
    auto s = std::make_unique<MouseSetting>();
    std::memset(s.get(), 0, sizeof *s);
    return s;
}

// Every (section, key) of a file, in file order.
std::vector<std::wstring> Keys(const fs::path& file) {
    std::vector<std::wstring> out;
    // Reads the raw bytes and lists the entries directly instead of going through CIniFile, so the
    // result shows file order. The decoded text stays in a local while section and key are copied
    // into strings.
    ini::Document d = ini::Decode(ReadBytes(file));
    for (const ini::Entry& e : ini::ListEntries(d.text))
        out.push_back(std::wstring(e.section) + L"/" + std::wstring(e.key));
    return out;
}

// The profile keys in the order the file format has them.
std::vector<std::wstring> ProfileKeys(const std::wstring& sec) {
    // Builds 65 names for one section: 2 + 14 + 7 + 7 + 7 + 7 + 21. The order matters, since
    // callers compare the list element by element with Keys().
    std::vector<std::wstring> k;
    auto add = [&](const std::wstring& name) { k.push_back(sec + L"/" + name); };
    add(L"GroupID");
    add(L"DPI_Cur");
    // Value and colour alternate here (DPI_Value0, DPI_Color0, DPI_Value1, ...), while light_Color
    // and light_Cycle further down are two separate runs of seven.
    for (int i = 0; i < 7; i++) {
        add(L"DPI_Value" + std::to_wstring(i));
        add(L"DPI_Color" + std::to_wstring(i));
    }
    for (const wchar_t* name : {L"POLLRATE_VALUE", L"Enable_light", L"Cycle_enable", L"light_type", L"light_bright",
                                L"light_speed", L"light_bright_colorID"})
        add(name);
    for (int i = 0; i < 7; i++)
        add(L"light_Color" + std::to_wstring(i));
    for (int i = 0; i < 7; i++)
        add(L"light_Cycle" + std::to_wstring(i));
    for (const wchar_t* name :
         {L"DBClick_Speed", L"Scroll_Speed", L"scroll_page", L"Mouse_Speed", L"mouse_enhance", L"Profil_Name",
          L"SYNCFilesPath"})
        add(name);
    // The three keys of one index stay together, so ButtonAssigned0 comes before ExePath1.
    for (int i = 0; i < 7; i++) {
        add(L"ExePath" + std::to_wstring(i));
        add(L"ExeName" + std::to_wstring(i));
        add(L"ButtonAssigned" + std::to_wstring(i));
    }
    return k;
}

class GamingMouseTest : public ::testing::Test {
protected:
    void Write(const std::string& ansiText) { WriteBytes(file, ansiText); }
    // Loads into a zeroed record through the full sequence of LoadSettingFile. With no file
    // present this also creates one holding the defaults, which several tests use as their
    // starting point; its return value is not checked here.
    std::unique_ptr<MouseSetting> Load() {
        auto s = NewSetting();
        LoadSettingFile(*s, path, true);
        return s;
    }

    // Must be declared before file and path: members are initialised in declaration order and both
    // are built from it. Both name the same file, once for byte access and once for the settings
    // functions. Each test gets its own fixture object.
    TempDir dir;
    fs::path file = dir.Path("GamingMouse");
    std::wstring path = dir.WPath("GamingMouse");
};

TEST_F(GamingMouseTest, SlotMapNamesTheSectionOfEachPosition) {
    // Position 0 maps to slot 4, so Profile[0] is read from Profile4Setting and gets GroupID 14;
    // positions 1 and 2 follow slots 0 and 2 to 10 and 12. The -1 checked at position 3 is not the
    // zero of NewSetting, so the load sets defaults before it reads.
    Write("[Setting]\r\nTotle=3\r\n0=4\r\n1=0\r\n2=2\r\n"
          "[Profile0Setting]\r\nGroupID=10\r\n[Profile2Setting]\r\nGroupID=12\r\n"
          "[Profile4Setting]\r\nGroupID=14\r\n");
    auto s = Load();
    ASSERT_EQ(3, s->Totle);
    EXPECT_EQ(14, s->Profile[0].GroupID);
    EXPECT_EQ(10, s->Profile[1].GroupID);
    EXPECT_EQ(12, s->Profile[2].GroupID);
    EXPECT_EQ(-1, s->Profile[3].GroupID);  // beyond Totle: untouched
}

TEST_F(GamingMouseTest, CountOutOfRangeLoadsOneProfile) {
    // A count of 9 becomes 1 and is not clamped to 6. The slot map still holds for the one
    // position left: 0=3 leads to Profile3Setting and GroupID 13, while 1=1 is not followed and
    // Profile[1] keeps its default.
    Write("[Setting]\r\nTotle=9\r\n0=3\r\n1=1\r\n[Profile3Setting]\r\nGroupID=13\r\n[Profile1Setting]\r\nGroupID=11\r\n");
    auto s = Load();
    EXPECT_EQ(1, s->Totle);
    EXPECT_EQ(13, s->Profile[0].GroupID);
    EXPECT_EQ(-1, s->Profile[1].GroupID);
}

TEST_F(GamingMouseTest, EmptyFileLoadsSixDefaultProfilesAndStaysEmpty) {
    // An existing file of zero length is not the same as a missing one: it yields the defaults in
    // memory, but nothing is written to it. A missing count gives six profiles, unlike an
    // out-of-range count, which gives one.
    Write("");
    auto s = Load();
    EXPECT_EQ(6, s->Totle);
    EXPECT_EQ(1, s->Show_TrayIcon);
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i, s->ProfileSlot[i]);
        const ProfileInfo& p = s->Profile[i];
        EXPECT_EQ(3, p.DPI_Cur);
        EXPECT_EQ(9, p.DPI_Value[6]);
        EXPECT_EQ(0xFFFFFFu, p.DPI_Color[6]);
        EXPECT_EQ(0xFFu, p.light_Color[3]);  // the read default, not the reset list
        EXPECT_EQ(4, p.DBClick_Speed);
        for (int b = 0; b < 7; b++) {
            EXPECT_EQ(kDefaultFunc[b], p.Button[b].FuncCode);
        }
    }
    EXPECT_EQ("", ReadBytes(file));
}

TEST_F(GamingMouseTest, LongStringsAreCutToTheirFields) {
    // Over-long text is shortened, not refused: 60 characters become 49, and 300 or 2100 become
    // 259. ExeName6 is the last element of its array, where a copy running past its field would
    // leave the array.
    Write("[Setting]\r\nTotle=1\r\nBGFilesPath=" + std::string(300, 'b') + "\r\n[Profile0Setting]\r\nProfil_Name=" +
          std::string(60, 'n') + "\r\nExeName6=" + std::string(2100, 'e') + "\r\n");
    auto s = Load();
    EXPECT_EQ(std::wstring(49, L'n'), s->Profile[0].Profil_Name);
    EXPECT_EQ(std::wstring(259, L'b'), s->BGFilesPath);
    EXPECT_EQ(std::wstring(259, L'e'), s->Profile[0].ExeName[6]);
}

TEST_F(GamingMouseTest, SaveWritesEveryKeyInFormatOrder) {
    auto s = Load();  // no file: defaults are written
    std::vector<std::wstring> want = {L"Setting/Totle", L"Setting/Current", L"Setting/Active",
                                      L"Setting/Show_TrayIcon", L"Setting/Show_OSD", L"Setting/lan_id",
                                      L"Setting/BGFilesPath"};
    for (int i = 0; i < 6; i++)
        want.push_back(L"Setting/" + std::to_wstring(i));
    for (int i = 0; i < 6; i++)
        for (const std::wstring& k : ProfileKeys(L"Profile" + std::to_wstring(i) + L"Setting"))
            want.push_back(k);
    // The whole list is compared, so an extra, missing or moved key fails: 7 general keys, 6 slot
    // keys and 6 * 65 profile keys make 403.
    EXPECT_EQ(want, Keys(file));

    CIniFile ini(path);
    // The default colour 0xFF0000 is 16711680 in decimal. The next check takes the last button of
    // the last profile, where a stored record has 762 characters.
    EXPECT_EQ(L"16711680", ini.GetString(L"Profile0Setting", L"DPI_Color2", L""));
    EXPECT_EQ(762u, ini.GetString(L"Profile5Setting", L"ButtonAssigned6", L"").size());
}

TEST_F(GamingMouseTest, ColourIsWrittenAsSignedDecimal) {
    auto s = Load();
    s->Profile[0].DPI_Color[0] = 0xFF0000;
    // With all 32 bits set the colour is negative as a signed number, so the file holds -1, and
    // reading has to turn that back into 0xFFFFFFFF. 0xFF0000 fits the positive range and looks
    // the same either way.
    s->Profile[0].light_Cycle[0] = 0xFFFFFFFF;
    SaveSetting(*s, path);
    CIniFile ini(path);
    EXPECT_EQ(L"16711680", ini.GetString(L"Profile0Setting", L"DPI_Color0", L""));
    EXPECT_EQ(L"-1", ini.GetString(L"Profile0Setting", L"light_Cycle0", L""));
    auto back = NewSetting();
    LoadSetting(*back, path);
    EXPECT_EQ(0xFFFFFFFFu, back->Profile[0].light_Cycle[0]);
}

TEST_F(GamingMouseTest, WholeRecordRoundTrips) {
    auto s = Load();
    s->Totle = 3;
    // The slots are neither sorted nor equal to their positions, so Profile[1], edited below,
    // travels through Profile2Setting. Mixing up position and slot in saving or loading would show
    // in the comparison.
    s->ProfileSlot[0] = 5;
    s->ProfileSlot[1] = 2;
    s->ProfileSlot[2] = 0;
    std::wcscpy(s->BGFilesPath, L"C:\\Users\\j\\Fondo \u00F1.jpg");
    ProfileInfo& p = s->Profile[1];
    // The name mixes a Latin letter, a Chinese one and a character that takes two wchar_t on
    // Windows, so an ANSI-only file would lose part of it. The path below contains =, ; and
    // brackets, which have a meaning in INI syntax and must survive inside a value.
    std::wcscpy(p.Profil_Name, L"Perfil \u00F1 \u4E2D \U0001F600");
    std::wcscpy(p.ExePath[3], L"C:\\Games\\a=b;c[d].exe");
    p.light_type = 4;
    p.DPI_Value[5] = 1;
    ButtonAssign& macro = p.Button[2];
    macro.FuncCode = kFuncMacro;
    macro.EventCount = kMacroEvents;  // a full list has no end marker
    // Event values rise in steps of 7 (event 10 holds 70), so a shifted or swapped event is
    // noticed.
    for (int i = 0; i < kMacroEvents; i++)
        macro.Macro.Event[i] = {static_cast<uint8_t>(i == 91 ? 0xFF : 0x14), 0, static_cast<uint16_t>(i * 7)};
    macro.ReaptType = 1;
    macro.ReaptTimes = 15;
    macro.EntryNo = 42;
    SaveSetting(*s, path);

    auto back = NewSetting();
    // The target gets its defaults first, as LoadSetting is called here without the surrounding
    // sequence of LoadSettingFile.
    InitSetting(*back);
    LoadSetting(*back, path);
    EXPECT_EQ(3, back->Totle);
    // Just three slots are compared because Totle is 3; later positions are not part of the saved
    // record. The profiles below are compared as raw bytes, so text after a terminator and padding
    // count too.
    EXPECT_EQ(0, std::memcmp(s->ProfileSlot, back->ProfileSlot, 3 * sizeof(int32_t)));
    EXPECT_EQ(0, std::memcmp(s->BGFilesPath, back->BGFilesPath, sizeof s->BGFilesPath));
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(0, std::memcmp(&s->Profile[i], &back->Profile[i], sizeof(ProfileInfo))) << i;
    }
}

TEST_F(GamingMouseTest, DamagedButtonRecordLoadsUnassignedThenDefault) {
    auto s = Load();
    CIniFile ini(path);
    std::wstring rec = ini.GetString(L"Profile0Setting", L"ButtonAssigned3", L"");
    // Guards the edits below: flipped[10] and substr(2) need a record of full length.
    ASSERT_EQ(762u, rec.size());
    std::wstring flipped = rec, shorter = rec.substr(2);
    // Changes one character and keeps the length, so a length check alone would miss it. The other
    // variant loses its first two characters and has 760.
    flipped[10] = flipped[10] == L'0' ? L'1' : L'0';
    for (const std::wstring& bad : {flipped, shorter}) {
        ASSERT_TRUE(ini.WriteString(L"Profile0Setting", L"ButtonAssigned3", bad.c_str()));
        ProfileInfo p;
        ReadProfile(p, 0, path, false);
        // Checked before ValidateProfile to see what reading alone leaves: an unassigned button
        // that still has its number, index 3 + 1 = 4, and no entry. Validation then replaces the
        // unassigned function with the default 0xC2.
        EXPECT_EQ(kFuncUnassigned, p.Button[3].FuncCode);
        EXPECT_EQ(4, p.Button[3].ButtonNo);
        EXPECT_EQ(-1, p.Button[3].EntryNo);
        ValidateProfile(p, false);
        EXPECT_EQ(0xC2, p.Button[3].FuncCode);
    }
}

TEST_F(GamingMouseTest, SmallerCountLeavesOldKeysAndSections) {
    auto s = Load();
    // Load has already written six profiles to the file. Saving with a count of 2 updates the
    // first two and deletes nothing, so slot keys 2 to 5 and their sections can still be read; a
    // missing key would return the -1 passed as default.
    s->Totle = 2;
    SaveSetting(*s, path);
    CIniFile ini(path);
    EXPECT_EQ(2, ini.GetInt(L"Setting", L"Totle", 0));
    for (int i = 2; i < 6; i++) {
        EXPECT_EQ(i, ini.GetInt(L"Setting", std::to_wstring(i).c_str(), -1));
        EXPECT_EQ(3, ini.GetInt((L"Profile" + std::to_wstring(i) + L"Setting").c_str(), L"DPI_Cur", -1));
    }
}

TEST_F(GamingMouseTest, SharedFlagUsesTheExportSection) {
    auto s = Load();
    std::wstring exportPath = dir.WPath("export.ini");
    std::wcscpy(s->Profile[0].Profil_Name, L"Exported");
    // With the flag set the section is plain ProfileSetting and the index has no part in it:
    // written with 4, read back with 0.
    WriteProfile(s->Profile[0], 4, exportPath, true);
    ASSERT_EQ(ProfileKeys(L"ProfileSetting"), Keys(dir.Path("export.ini")));
    ProfileInfo p;
    ReadProfile(p, 0, exportPath, true);
    EXPECT_EQ(std::wstring(L"Exported"), p.Profil_Name);
    // Reuses p, which still holds "Exported", so the empty name shows that reading from an absent
    // section overwrites the old text.
    ReadProfile(p, 4, exportPath, false);  // there is no Profile4Setting in it
    EXPECT_EQ(0, p.Profil_Name[0]);
}

TEST_F(GamingMouseTest, SettingSectionSkipsDevice) {
    Write("[Setting]\r\nDevice=1\r\nTotle=2\r\n");
    auto s = NewSetting();
    ReadSettingSection(path, *s);
    EXPECT_EQ(2, s->Totle);
    // Saving with one profile writes slot key 0 and no other. Device and Totle keep their places
    // in the file, and keys that were not there yet are added after them.
    s->Totle = 1;
    WriteSettingSection(path, *s);
    EXPECT_EQ(1, CIniFile(path).GetInt(L"Setting", L"Device", 0));
    EXPECT_EQ(std::vector<std::wstring>({L"Setting/Device", L"Setting/Totle", L"Setting/Current", L"Setting/Active",
                                         L"Setting/Show_TrayIcon", L"Setting/Show_OSD", L"Setting/lan_id",
                                         L"Setting/BGFilesPath", L"Setting/0"}),
              Keys(file));
}

TEST_F(GamingMouseTest, FirstLoadWritesACompleteFileAndLaterLoadsNeverRewrite) {
    auto s = Load();
    std::string first = ReadBytes(file);
    // 13 keys of the Setting section plus 6 * 65 make 403; the section name passed to ProfileKeys
    // does not affect the number.
    EXPECT_EQ(13u + 6 * ProfileKeys(L"x").size(), Keys(file).size());
    // A value validation changes is not written back by a load.
    CIniFile(path).WriteInt(L"Profile0Setting", L"DPI_Cur", 99);
    std::string edited = ReadBytes(file);
    auto again = Load();
    // The stored 99 is replaced by 3 in memory while the file keeps it. The last check makes sure
    // the edit really changed the file, without which the comparison before it would prove little.
    EXPECT_EQ(3, again->Profile[0].DPI_Cur);
    EXPECT_EQ(edited, ReadBytes(file));
    EXPECT_NE(first, edited);
}

// What a damaged or hostile file does: no crash, validated values, and the
// file itself stays exactly as it was.
TEST_F(GamingMouseTest, BadFilesLoadAsDefaultsWithoutBeingRewritten) {
    // The fixed seed gives the same bytes on each run. The generator wraps at 32 bits, and its top
    // byte is used because the low bits of such a generator repeat after short periods.
    uint32_t seed = 99;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    std::string garbage;
    for (int i = 0; i < 20000; i++)
        garbage.push_back(static_cast<char>(next() >> 24));
    std::string good = "[Setting]\r\nTotle=2\r\nCurrent=1\r\n[Profile0Setting]\r\nDPI_Cur=5\r\nGroupID=4\r\n";
    // Totle=4294967298 is 2^32 + 2; wrapping would give 2, but 1 is expected, the result for an
    // out-of-range count. Cutting the good text at 22 leaves "Cu" of the Current line, so Current
    // falls back to 0. With repeated keys the first wins: Totle is 2, and Current in the second
    // [Setting] is not found. An embedded null ends a value, so "3", null, "x" reads as 3 and
    // Current as 0.
    const struct {
        int line;
        std::string bytes;
        int totle, current, dpiCur0;
    } cases[] = {
        {__LINE__, garbage, 6, 0, 3},
        {__LINE__, "\xFF\xFE" + garbage, 6, 0, 3},
        {__LINE__, good.substr(0, good.size() - 9), 2, 1, 5},  // cut mid-line
        {__LINE__, good.substr(0, 22), 2, 0, 3},
        {__LINE__, "[Setting]\r\nTotle=4294967298\r\nCurrent=-99999999999\r\n", 1, 0, 3},
        {__LINE__, "[Profile0Setting]\r\nDPI_Cur=99999999999999999999\r\nGroupID=-2147483649\r\n", 6, 0, 3},
        {__LINE__, "[Setting]\r\nBGFilesPath=" + std::string(100000, 'x') + "\r\nTotle=2\r\n" + std::string(100000, '[') +
                       "\r\n", 2, 0, 3},
        {__LINE__, "[Setting]\r\nTotle=2\r\nTotle=5\r\n[Setting]\r\nCurrent=1\r\n[Profile0Setting]\r\nDPI_Cur=1\r\n"
                   "[profile0setting]\r\nDPI_Cur=2\r\n", 2, 0, 1},
        {__LINE__, std::string("[Setting]\r\nTotle=3") + '\0' + "x\r\nCurrent=" + '\0' + "2\r\n", 3, 0, 3},
        {__LINE__, "[Profile0Setting]\r\nButtonAssigned0=00\r\nButtonAssigned1=" + std::string(762, 'F') +
                       "\r\nButtonAssigned2=" + std::string(100000, '0') + "\r\n", 6, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Write(c.bytes);
        auto s = Load();
        EXPECT_EQ(c.totle, s->Totle);
        EXPECT_EQ(c.current, s->Current);
        EXPECT_EQ(c.dpiCur0, s->Profile[0].DPI_Cur);
        // Slots choose section names and positions choose array elements, so after a load both
        // must lie in range whatever the file says.
        for (int i = 0; i < s->Totle; i++) {
            EXPECT_GE(s->ProfileSlot[i], 0);
            EXPECT_LE(s->ProfileSlot[i], 5);
            for (int b = 0; b < 6; b++) {
                EXPECT_TRUE(IsValidFuncCode(s->Profile[i].Button[b].FuncCode));
            }
        }
        // Compares bytes, not parsed values, so even a change of encoding or line ends during the
        // load would fail.
        EXPECT_EQ(c.bytes, ReadBytes(file));
    }
}

TEST(GamingMouseFailure, MissingFolderFailsQuietlyAndKeepsTheRecord) {
    TempDir dir;
    // The parent folder is never created, so neither reading nor writing can succeed at this path.
    // The load reports false but still leaves six usable default profiles in the record.
    std::wstring path = dir.WPath("missing") + L"\\GamingMouse";
    auto s = NewSetting();
    EXPECT_FALSE(LoadSettingFile(*s, path, true));
    EXPECT_EQ(6, s->Totle);
    EXPECT_EQ(kDefaultFunc[0], s->Profile[5].Button[0].FuncCode);
    // A name set after the load makes the record differ from plain defaults, so a failed save that
    // reset it would be caught by the comparison with the copy.
    std::wcscpy(s->Profile[0].Profil_Name, L"kept");
    auto copy = NewSetting();
    std::memcpy(copy.get(), s.get(), sizeof *s);
    SaveSetting(*s, path);
    WriteProfile(s->Profile[0], 0, path, false);
    EXPECT_EQ(0, std::memcmp(copy.get(), s.get(), sizeof *s));
    EXPECT_EQ(0u, FileCount(dir.Root()));
}

TEST(GamingMouseFailure, UnvalidatedCountNeverReachesPastTheArrays) {
    TempDir dir;
    auto s = NewSetting();
    InitSetting(*s);
    // Set directly, without validation. The count is written as it stands, but the slot keys stop
    // after the sixth: key 5 reads 0, and key 6 returns the default -1 because it was never
    // written.
    s->Totle = 1000;
    SaveSetting(*s, dir.WPath("GamingMouse"));
    EXPECT_EQ(1000, CIniFile(dir.WPath("GamingMouse")).GetInt(L"Setting", L"Totle", 0));
    EXPECT_EQ(0, CIniFile(dir.WPath("GamingMouse")).GetInt(L"Setting", L"5", -1));
    EXPECT_EQ(-1, CIniFile(dir.WPath("GamingMouse")).GetInt(L"Setting", L"6", -1));
}

}  // namespace
