// Profiles: renaming in place, the background picture, reset, and export and
// import of one profile, with import files from other machines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "AppGlobals.h"
#include "ProfilesFixture.h"
#include "SkinPicture.h"
#include "settings/GamingMouse.h"
#include "settings/GamingMouseIo.h"

namespace maintest {
namespace {

// Runs the main window's profile commands and compares their effect in the working copy
// dlg->m_Setting, on the controls and in the settings file read back from disk. Settings and macro
// store are usually written before OpenFiles opens the window, which loads them and replaces the
// file dialogs by recorders. files->browsePath is the answer those dialogs give, so it has to be
// set before an export or import; left empty, it means cancelled. Commands act on the profile at
// m_Setting.Current. An export or a reset leaves the settings file alone, while a successful
// import writes it and reloads the working copy from it.
std::wstring NameOf(const ProfileInfo& p) { return gm::ArrayText(p.Profil_Name, kNameChars); }

// Six named profiles, the given one current.
MouseSetting Named(const std::vector<std::wstring>& names, int current) {
    // Everything but the names and Current stays at its default. The loop indexes Profile
    // unchecked, so names may not hold more entries than there are profiles.
    MouseSetting s = DefaultSettings();
    for (size_t i = 0; i < names.size(); ++i) gm::CopyText(s.Profile[i].Profil_Name, kNameChars, names[i]);
    s.Current = current;
    return s;
}

// One distinct name for each position, so a name in the wrong place tells which profile it came
// from: 2 is Gamma, 4 is Omega.
const std::vector<std::wstring> kGreek = {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Omega", L"Sigma"};

// ---- Renaming ----

struct RenameCase {
    const char* what;
    std::wstring typed;
    // TRUE ends the rename keeping the typed text, FALSE drops it.
    BOOL commit;
    // The name expected afterwards both in the profile and on its button.
    std::wstring stored;
    // Whether the refusal warning, number 16, is expected.
    bool warned;
};

TEST_F(FilesTest, RenameCommitsCancelsAndRefusesAnotherProfilesName) {
    // Profile 2 is renamed. Only an exact match with another profile is refused: Omega belongs to
    // profile 4, so Gamma stays, while omega differs in case and is accepted. Its own name is no
    // conflict. Of 60 characters 49 are kept, the most a name field takes.
    const RenameCase cases[] = {
        {"a new name", L"Kappa", TRUE, L"Kappa", false},
        {"another profile's name", L"Omega", TRUE, L"Gamma", true},
        {"its own name", L"Gamma", TRUE, L"Gamma", false},
        {"another's name in other letter case", L"omega", TRUE, L"omega", false},
        {"cancelled", L"Kappa", FALSE, L"Gamma", false},
        {"longer than a name holds", std::wstring(60, L'x'), TRUE, std::wstring(49, L'x'), false},
        {"empty while no name is", L"", TRUE, L"", false},
    };
    WriteSettings(Named(kGreek, 2));
    ASSERT_TRUE(OpenFiles());
    for (const RenameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left another name, so each case puts Gamma back, refreshes
        // the button from it and forgets earlier warnings.
        gm::CopyText(dlg->m_Setting.Profile[2].Profil_Name, kNameChars, L"Gamma");
        dlg->RefreshAll();
        dlg->warnings.clear();
        // The double click swaps the name button for the edit, which must start with the current
        // name; ending the rename swaps them back.
        DoubleClick(dlg->m_btnProfileName[2]);
        ASSERT_TRUE(dlg->m_bRenaming);
        ASSERT_TRUE(dlg->m_editRename.GetStyle() & WS_VISIBLE);
        EXPECT_FALSE(dlg->m_btnProfileName[2].GetStyle() & WS_VISIBLE);
        EXPECT_EQ(L"Gamma", dlg->m_editRename.GetWindowText().str());
        dlg->m_editRename.SetWindowText(c.typed.c_str());
        dlg->EndProfileRename(c.commit);

        EXPECT_EQ(c.stored, NameOf(dlg->m_Setting.Profile[2]));
        EXPECT_EQ(c.stored, dlg->m_btnProfileName[2].GetText().str());
        // The whole list is compared, so a second warning or one with another number fails as
        // well.
        EXPECT_EQ(c.warned ? std::vector<int>{16} : std::vector<int>{}, dlg->warnings);
        EXPECT_FALSE(dlg->m_bRenaming);
        EXPECT_FALSE(dlg->m_editRename.GetStyle() & WS_VISIBLE);
        EXPECT_TRUE(dlg->m_btnProfileName[2].GetStyle() & WS_VISIBLE);
        for (int i : {0, 1, 3, 4, 5}) EXPECT_EQ(kGreek[static_cast<size_t>(i)], NameOf(dlg->m_Setting.Profile[i]));

        // With the edit gone, ending again changes nothing.
        dlg->m_editRename.SetWindowText(L"Later");
        dlg->EndProfileRename(TRUE);
        EXPECT_EQ(c.stored, NameOf(dlg->m_Setting.Profile[2]));
    }
}

// ---- Background and reset ----

TEST_F(FilesTest, BackgroundFallsBackToTheDefaultForAnythingButAPicture) {
    ASSERT_TRUE(OpenFiles());
    const std::wstring fallback = folder->Dir() + L"skins\\DefaultPic\\BGDef.jpg";
    const std::wstring picture = folder->UserPicture(L"bg.bmp", kUserBackground);
    const std::wstring garbage = UserFile(L"garbage.jpg");
    // Long enough to be a file with content, but no picture despite its extension: the choice has
    // to depend on decoding, not on the name or on the file being there.
    WriteBytes(garbage, std::string(4000, '\x5A'));
    const struct {
        const char* what;
        std::wstring path, shown;
        COLORREF color;
    } cases[] = {
        {"a picture", picture, picture, kUserBackground},
        {"no such file", UserFile(L"missing.jpg"), fallback, kBackgroundColor},
        {"a file that is no picture", garbage, fallback, kBackgroundColor},
        {"no path", L"", fallback, kBackgroundColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this step the second and later fallback cases would start with the fallback
        // already set and pass even if the call did nothing.
        dlg->SetBackgroundPicture(folder->UserPicture(L"before.bmp", RGB(1, 99, 1)).c_str());  // something else first
        dlg->SetBackgroundPicture(c.path.c_str());
        EXPECT_EQ(c.shown, g_strBackground.str());
        // Has to be checked before Shown, because painting clears the flag.
        EXPECT_TRUE(dlg->m_bFirstPaint);
        // The point lies inside the background's stretch, which starts at x = 313, and clear of
        // the frames, so it shows the background picture itself.
        EXPECT_PIXEL_NEAR(Shown(), 700, 100, c.color, 2);
    }
}

TEST_F(FilesTest, ResetGivesDefaultsDefaultNameAndBackgroundAndWritesNothing) {
    MouseSetting s = Named(kGreek, 2);
    const std::wstring bg = folder->UserPicture(L"bg.bmp", kUserBackground);
    // The background path belongs to the settings as a whole, not to one profile; the reset must
    // clear it all the same.
    gm::CopyText(s.BGFilesPath, kPathChars, bg);
    ProfileInfo& p = s.Profile[2];
    gm::CopyText(p.SYNCFilesPath, kPathChars, folder->UserPicture(L"pic.bmp", RGB(200, 10, 10)));
    // These values differ from the defaults, so that a field the reset misses shows up in the
    // comparison below.
    p.DPI_Value[0] = 9;
    p.DPI_Color[1] = 0x123456;
    p.light_Color[0] = 0x00FF00;
    p.light_type = 3;
    p.Mouse_Speed = 9;
    p.Cycle_enable = 1;
    p.light_bright_colorID = 4;
    p.Button[0].FuncCode = 0xA5;
    WriteSettings(s);
    ASSERT_TRUE(OpenFiles());
    ASSERT_EQ(bg, g_strBackground.str());
    const std::string before = Bytes(folder->SettingsPath());

    dlg->ResetProfile();

    // Starting from the changed profile rather than an empty one matters: InitProfile leaves some
    // fields alone, and those must keep the values set above for the byte comparison to hold.
    ProfileInfo expected = p;
    InitProfile(expected);
    ValidateProfile(expected, true);
    // Default names count from one, so position 2 becomes Profile 3.
    gm::CopyText(expected.Profil_Name, kNameChars, L"Profile 3");
    const ProfileInfo& now = dlg->m_Setting.Profile[2];
    // Compares the whole structure, including fields not named in this test; the checks after it
    // make the important ones readable when they fail.
    EXPECT_EQ(0, std::memcmp(&expected, &now, sizeof now));
    EXPECT_EQ(kProfileDefaults.DPI_Value[0], now.DPI_Value[0]);
    EXPECT_EQ(kProfileDefaults.light_Color_reset[0], now.light_Color[0]);
    EXPECT_EQ(kDefaultFunc[0], now.Button[0].FuncCode);
    EXPECT_EQ(1, now.Cycle_enable);  // a reset keeps these two
    EXPECT_EQ(4, now.light_bright_colorID);
    EXPECT_EQ(L"Profile 3", dlg->m_btnProfileName[2].GetText().str());
    EXPECT_EQ(L"", std::wstring(dlg->m_Setting.BGFilesPath));
    EXPECT_EQ(folder->Dir() + L"skins\\DefaultPic\\BGDef.jpg", g_strBackground.str());
    EXPECT_PIXEL_NEAR(Shown(), 700, 100, kBackgroundColor, 2);
    EXPECT_EQ(L"Beta", NameOf(dlg->m_Setting.Profile[1]));
    EXPECT_EQ(before, Bytes(folder->SettingsPath()));  // until Apply
}

// ---- Export and import ----

TEST_F(FilesTest, ExportWritesTheWorkingCopyAndImportBringsItIntoAnotherProfile) {
    WriteSettings(Named(kGreek, 1));
    ASSERT_TRUE(OpenFiles());
    const std::wstring file = UserFile(L"Work.ini");
    ProfileInfo& p = dlg->m_Setting.Profile[1];  // edits not applied
    p.DPI_Value[0] = 7;
    p.DPI_Color[1] = 0x123456;
    p.light_type = 3;
    p.Mouse_Speed = 9;
    p.Button[4].FuncCode = 0xA5;
    // Taken after the edits, to show that exporting them does not save them.
    const std::string settings = Bytes(folder->SettingsPath());

    files->browsePath = file.c_str();
    dlg->ExportProfile();
    ASSERT_EQ(1u, files->browses.size());
    EXPECT_FALSE(files->browses[0].open);
    EXPECT_EQ(L"Configure File(*.ini)|*.ini|", files->browses[0].filter.str());
    EXPECT_EQ(L"*.ini", files->browses[0].fileName.str());
    // An export uses the section [ProfileSetting] without a profile number, which is what lets it
    // be imported at any position. The default of -1 tells a missing key from a stored value.
    CIniFile exported(file);
    EXPECT_EQ(7, exported.GetInt(L"ProfileSetting", L"DPI_Value0", -1));
    EXPECT_EQ(0x123456, exported.GetInt(L"ProfileSetting", L"DPI_Color1", -1));
    // The file carries the old name Beta, yet the import below names the profile Work after the
    // file.
    EXPECT_EQ(L"Beta", exported.GetString(L"ProfileSetting", L"Profil_Name", L""));
    EXPECT_EQ(settings, Bytes(folder->SettingsPath()));

    // Moves the target from position 1 to 4. browsePath still holds the exported file, so the
    // import reads back what was just written.
    dlg->m_Setting.Current = 4;
    dlg->m_Setting.lan_id = 0;  // [Setting] of the working copy survives the import
    dlg->ImportProfile();
    EXPECT_TRUE(files->browses[1].open);
    // The same expectations hold for the working copy and for the file on disk, since the import
    // saves at once.
    for (const MouseSetting& s : {dlg->m_Setting, ReadBack(folder->SettingsPath())}) {
        const ProfileInfo& q = s.Profile[4];
        EXPECT_EQ(7, q.DPI_Value[0]);
        EXPECT_EQ(0x123456u, q.DPI_Color[1]);
        EXPECT_EQ(3, q.light_type);
        EXPECT_EQ(9, q.Mouse_Speed);
        EXPECT_EQ(0xA5, q.Button[4].FuncCode);
        EXPECT_EQ(L"Work", NameOf(q));
        EXPECT_EQ(4, s.Current);
        EXPECT_EQ(0, s.lan_id);
    }
    EXPECT_EQ(L"Work", dlg->m_btnProfileName[4].GetText().str());
    EXPECT_EQ(5, dlg->m_Setting.Profile[1].Mouse_Speed);  // the reload drops unapplied edits
}

// Export right after a macro was chosen, before Apply: the file carries the
// events the buttons show now, and names no entry of this machine's store.
TEST_F(FilesTest, ExportCarriesTheMacroEventsTheButtonsShowNow) {
    // EntryNo refers to the section number, not to the row: 3 means B with code 0x21, although B
    // is second in the list.
    WriteStore(folder->MacroPath(), {{0, L"A", 0x20, 0, 0}, {3, L"B", 0x21, 0, 0}});
    MouseSetting s = DefaultSettings();
    ButtonAssign& chosen = s.Profile[0].Button[2];  // B chosen; still A's events from the last Apply
    chosen.FuncCode = kFuncMacro;
    chosen.EntryNo = 3;
    PutMacroEvents(chosen, Macro(0x20));
    ButtonAssign& own = s.Profile[0].Button[4];  // plays events of its own
    own.FuncCode = kFuncMacro;
    // -1 ties the button to no store entry, so an export has nothing to look up and must keep
    // these events.
    own.EntryNo = -1;
    PutMacroEvents(own, Macro(0x44));
    WriteSettings(s);
    ASSERT_TRUE(OpenFiles());
    const ProfileInfo before = dlg->CurrentProfile();
    const std::wstring file = UserFile(L"Now.ini");
    files->browsePath = file.c_str();
    dlg->ExportProfile();

    ProfileInfo out;
    // The final true selects the form used for export files, the same as in the WriteProfile calls
    // below.
    ReadProfile(out, 0, file, true);
    // Button 2 must have moved from A's stale 0x20 to B's 0x21; button 4 keeps its own 0x44. Both
    // count two events, the press and the release.
    const struct {
        int button;
        uint8_t code;
    } buttons[] = {{2, 0x21}, {4, 0x44}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        EXPECT_EQ(kFuncMacro, out.Button[b.button].FuncCode);
        EXPECT_EQ(2, out.Button[b.button].EventCount);
        EXPECT_EQ(b.code, out.Button[b.button].Macro.Event[0].Code);
        EXPECT_EQ(-1, out.Button[b.button].EntryNo);
    }
    // Filled on a copy: the working copy waits for Apply.
    EXPECT_EQ(0, std::memcmp(&before, &dlg->CurrentProfile(), sizeof before));
}

// A profile from another machine: its macro buttons play the events the file
// carries, whatever this store holds under the number the file names.
TEST_F(FilesTest, ImportedMacroButtonsPlayTheEventsTheFileCarries) {
    // The store written below has sections 0 and 3, so 3 finds the unrelated macro Local with code
    // 0x30, and 9 finds nothing. Both cases must end with the file's 0x41.
    const struct {
        const char* what;
        int entry;
    } cases[] = {{"another macro under that number here", 3}, {"no entry of that number here", 9}};
    ASSERT_TRUE(OpenFiles());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteStore(folder->MacroPath(), {{0, L"A", 0x20, 0, 0}, {3, L"Local", 0x30, 0, 0}});
        ProfileInfo p = DefaultSettings().Profile[0];
        ButtonAssign& b = p.Button[2];
        b.FuncCode = kFuncMacro;
        b.EntryNo = c.entry;
        PutMacroEvents(b, Macro(0x41));
        b.EventCount = 50;  // as the file says; its events say 2
        const std::wstring file = UserFile(L"Elsewhere.ini");
        // WriteProfile stores EntryNo as it stands, whereas ExportProfile replaces it by -1; going
        // round the export is what gets a foreign entry number into the file.
        WriteProfile(p, 0, file, true);
        files->browsePath = file.c_str();
        dlg->ImportProfile();

        const ButtonAssign& in = dlg->CurrentProfile().Button[2];
        EXPECT_EQ(kFuncMacro, in.FuncCode);
        EXPECT_EQ(-1, in.EntryNo);
        EXPECT_EQ(2, in.EventCount);
        // Tied to no entry, the button shows the plain macro text, with neither a name nor a
        // number.
        EXPECT_EQ(GetFuncString(0x90), dlg->m_btnFunction[2].GetText());
        // Row 1 is Local. A row's value is the index of its button plus one, so 3 would mean that
        // button 2 had been tied to it; 0 means no button.
        EXPECT_EQ(0, dlg->m_listMacro.GetItemValue(1));
        // Applying must not exchange the imported events for those of a store entry: 0x41 has to
        // reach the disk, not 0x30.
        dlg->ApplySettings();
        const ButtonAssign& applied = ReadBack(folder->SettingsPath()).Profile[0].Button[2];
        EXPECT_EQ(0x41, applied.Macro.Event[0].Code);
        EXPECT_EQ(-1, applied.EntryNo);
    }
}

TEST_F(FilesTest, CancelledProfileDialogsWriteAndChangeNothing) {
    // browsePath stays empty here, so both dialogs answer as cancelled.
    ASSERT_TRUE(OpenFiles());
    const std::string settings = Bytes(folder->SettingsPath());
    const MouseSetting before = dlg->m_Setting;
    dlg->ExportProfile();
    dlg->ImportProfile();
    // Proves that both commands got as far as asking; otherwise commands that did nothing at all
    // would pass.
    EXPECT_EQ(2u, files->browses.size());
    EXPECT_EQ(settings, Bytes(folder->SettingsPath()));
    EXPECT_EQ(0, std::memcmp(&before, &dlg->m_Setting, sizeof before));
}

struct NameCase {
    const char* what;
    std::wstring file;
    // One name for each profile position, kMaxProfiles in all.
    std::vector<std::wstring> names;
    // The position imported into; its own present name does not count as taken.
    int current;
    std::wstring imported;
};

TEST_F(FilesTest, ImportNamesTheProfileByItsFileUniquely) {
    const std::wstring longName(60, L'n');
    // Work and Work(1) are both taken in the first case, so the next free number gives Work(2).
    // Comparison respects letter case, so work may stand beside Work. In the last case the
    // 49-character name is taken and the suffix (1) needs three characters, so the name is cut to
    // 46 to stay within 49.
    const NameCase cases[] = {
        {"taken twice", L"Work.ini", {L"Work", L"Work(1)", L"A", L"B", L"C", L"D"}, 3, L"Work(2)"},
        {"taken by the profile itself", L"Work.ini", {L"Work", L"A", L"B", L"C", L"D", L"E"}, 0, L"Work"},
        {"same letters, other case", L"work.ini", {L"Work", L"A", L"B", L"C", L"D", L"E"}, 2, L"work"},
        {"a name shorter than the extension", L"abc", {L"A", L"B", L"C", L"D", L"E", L"F"}, 1, L"abc"},
        {"one character", L"x.ini", {L"A", L"B", L"C", L"D", L"E", L"F"}, 1, L"x"},
        {"too long", longName + L".ini", {L"A", L"B", L"C", L"D", L"E", L"F"}, 1, std::wstring(49, L'n')},
        {"too long and taken", longName + L".ini", {std::wstring(49, L'n'), L"B", L"C", L"D", L"E", L"F"}, 1,
         std::wstring(46, L'n') + L"(1)"},
    };
    ASSERT_TRUE(OpenFiles());
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The names are put into the working copy only and not saved, so the import has to look
        // for conflicts there rather than in the file on disk.
        for (int i = 0; i < kMaxProfiles; ++i)
            gm::CopyText(dlg->m_Setting.Profile[i].Profil_Name, kNameChars, c.names[static_cast<size_t>(i)]);
        dlg->m_Setting.Current = c.current;
        const std::wstring file = UserFile(c.file);
        // The profile inside the file has a default name, which must not show up in the result.
        WriteProfile(DefaultSettings().Profile[0], 0, file, true);
        files->browsePath = file.c_str();
        dlg->ImportProfile();
        EXPECT_EQ(c.imported, NameOf(dlg->m_Setting.Profile[c.current]));
        EXPECT_EQ(c.imported, NameOf(ReadBack(folder->SettingsPath()).Profile[c.current]));
    }
}

TEST_F(FilesTest, ImportNeverOverwritesTheSectionOfAnotherProfile) {
    MouseSetting s = Named(kGreek, 0);
    s.ProfileSlot[0] = 1;  // position 0 loads section 1, position 1 section 0
    s.ProfileSlot[1] = 0;
    WriteSettings(s);
    // An import into position 0 has to go to section 1. Writing to section 0, going by the
    // position, would replace Beta, which position 1 loads from there.
    ASSERT_TRUE(OpenFiles());
    ASSERT_EQ(L"Beta", NameOf(dlg->m_Setting.Profile[1]));
    const std::wstring file = UserFile(L"Work.ini");
    WriteProfile(DefaultSettings().Profile[0], 0, file, true);
    files->browsePath = file.c_str();
    dlg->ImportProfile();
    // Read from disk as well, because a wrong section would show there even if the working copy
    // looked right.
    const MouseSetting back = ReadBack(folder->SettingsPath());
    for (const MouseSetting& m : {dlg->m_Setting, back}) {
        EXPECT_EQ(L"Work", NameOf(m.Profile[0]));
        EXPECT_EQ(L"Beta", NameOf(m.Profile[1]));
    }
    // The import must also leave the mapping itself as it was, not reset it to 0, 1.
    EXPECT_EQ(1, back.ProfileSlot[0]);
    EXPECT_EQ(0, back.ProfileSlot[1]);
}

// ---- Import files from outside ----

std::string Garbage(size_t n) {
    // A linear congruential generator with a fixed seed: the bytes look random but are the same in
    // every run, so a failure can be repeated. Unsigned arithmetic wraps by definition, so the
    // multiplication may overflow.
    std::string s(n, '\0');
    unsigned x = 12345;
    for (char& c : s) {
        x = x * 1103515245u + 12345u;
        // Takes bits 16 to 23, as the lowest bits of such a generator repeat after very few steps.
        c = static_cast<char>(x >> 16);
    }
    return s;
}

// A file of `mb` megabytes that starts as a real export.
void WriteHuge(const std::wstring& path, int mb) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // test that called it.
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    std::string chunk = "[ProfileSetting]\r\nDPI_Value0=7\r\n";
    // Pads the header lines to exactly 1,048,576 bytes. The same block is written mb times, so 50
    // gives 52,428,800 bytes without holding them in memory at once.
    chunk.resize(1 << 20, 'x');
    DWORD written = 0;
    for (int i = 0; i < mb; ++i) WriteFile(h, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr);
    CloseHandle(h);
}

// The button record in the text form an INI file stores, which the cases below shorten or alter.
std::wstring ButtonText(const ButtonAssign& b) { return StructText(&b, sizeof b); }

struct HostileProfile {
    const char* what;
    // Creates the import file at the given path.
    std::function<void(const std::wstring&)> write;
    std::function<void(const ProfileInfo&)> check;  // empty: nothing may change
};

TEST_F(FilesTest, ImportFilesFromOutsideImportWithinTheLimitsOrNotAtAll) {
    // A valid record in form, with its numbers far out of range, so it passes the length and
    // checksum test and only the range checks can catch it.
    ButtonAssign wild{};
    wild.ButtonNo = 9;
    wild.FuncCode = kFuncMacro;
    wild.EventCount = 250;
    wild.ReaptType = 200;
    wild.ReaptTimes = 99;
    wild.EntryNo = 5000;
    // An acceptable record made for button index 3; the cases use it intact under another index
    // and damaged in two ways.
    ButtonAssign fine{};
    DefaultButton(fine, 3);
    fine.FuncCode = 0xA5;
    std::wstring cut = ButtonText(fine);
    // Two characters short, so the length no longer fits the record.
    cut.resize(cut.size() - 2);
    std::wstring flipped = ButtonText(fine);
    // Swaps one digit for another, choosing whichever differs from the present one. Length and
    // characters remain valid, so only the checksum can tell.
    flipped[10] = flipped[10] == L'0' ? L'1' : L'0';
    const std::wstring huge(100000, L'n');

    const HostileProfile cases[] = {
        {"binary garbage", [](const std::wstring& f) { WriteBytes(f, Garbage(65536)); }, nullptr},
        {"50 MB", [](const std::wstring& f) { WriteHuge(f, 50); }, nullptr},
        {"an empty file", [](const std::wstring& f) { WriteBytes(f, ""); }, nullptr},
        {"settings of another kind",
         [](const std::wstring& f) {
             // These are section names of a full settings file. Without [ProfileSetting] there is
             // nothing to import, even though the key DPI_Value0 is a known one.
             WriteIni(f, {{L"Profile0Setting", L"DPI_Value0", L"7"}, {L"Setting", L"Totle", L"6"}});
         },
         nullptr},
        {"a bare section header", [](const std::wstring& f) { WriteBytes(f, "[ProfileSetting]\r\n"); }, nullptr},
        {"name and picture path of 100,000 characters",
         [&](const std::wstring& f) {
             WriteIni(f, {{L"ProfileSetting", L"Profil_Name", huge}, {L"ProfileSetting", L"SYNCFilesPath", huge}});
         },
         [](const ProfileInfo& p) {
             // The name comes from the file Work.ini, so the huge name inside has no effect; the
             // path is cut to 259 characters.
             EXPECT_EQ(L"Work", NameOf(p));
             EXPECT_EQ(259u, gm::ArrayText(p.SYNCFilesPath, kPathChars).size());
         }},
        {"button records of the wrong length and checksum",
         [&](const std::wstring& f) {
             // One good value and one good record stand beside the two damaged ones, to show that
             // damage costs only the record it is in.
             WriteIni(f, {{L"ProfileSetting", L"DPI_Value0", L"7"},
                          {L"ProfileSetting", L"ButtonAssigned3", cut},
                          {L"ProfileSetting", L"ButtonAssigned4", flipped},
                          {L"ProfileSetting", L"ButtonAssigned5", ButtonText(fine)}});
         },
         [](const ProfileInfo& p) {
             EXPECT_EQ(7, p.DPI_Value[0]);
             // A rejected record leaves its button with the default function.
             EXPECT_EQ(kDefaultFunc[3], p.Button[3].FuncCode);
             EXPECT_EQ(kDefaultFunc[4], p.Button[4].FuncCode);
             EXPECT_EQ(0xA5, p.Button[5].FuncCode);
             // The record was made for index 3 but stored under key 5; a button's number is its
             // index plus one, hence 6.
             EXPECT_EQ(6, p.Button[5].ButtonNo);  // the record's own number does not count
         }},
        {"values far outside their ranges",
         [&](const std::wstring& f) {
             // 999999 and 77 are too high, -50 too low, and the speed does not even fit a 32-bit
             // integer.
             WriteIni(f, {{L"ProfileSetting", L"DPI_Value0", L"999999"},
                          {L"ProfileSetting", L"DPI_Cur", L"-50"},
                          {L"ProfileSetting", L"light_type", L"77"},
                          {L"ProfileSetting", L"Mouse_Speed", L"99999999999999"},
                          {L"ProfileSetting", L"ButtonAssigned2", ButtonText(wild)}});
         },
         [](const ProfileInfo& p) {
             // A value out of range gives way to its default rather than to the nearest limit.
             EXPECT_EQ(kProfileDefaults.DPI_Value[0], p.DPI_Value[0]);
             EXPECT_EQ(kProfileDefaults.DPI_Cur, p.DPI_Cur);
             EXPECT_EQ(kProfileDefaults.light_type, p.light_type);
             EXPECT_EQ(kProfileDefaults.Mouse_Speed, p.Mouse_Speed);
             const ButtonAssign& b = p.Button[2];
             EXPECT_EQ(3, b.ButtonNo);
             EXPECT_EQ(kFuncMacro, b.FuncCode);
             EXPECT_LE(b.EventCount, kMacroEvents);
             // The type 200 and the count 99 both fall back to 0, and entry 5000 becomes -1 as in
             // any import.
             EXPECT_EQ(0, b.ReaptType);
             EXPECT_EQ(0, b.ReaptTimes);
             EXPECT_EQ(-1, b.EntryNo);
         }},
    };
    ASSERT_TRUE(OpenFiles());
    for (const HostileProfile& c : cases) {
        SCOPED_TRACE(c.what);
        // The window stays open for all cases, so each writes fresh settings and loads them again;
        // otherwise the result of one import would be the starting point of the next.
        WriteSettings(Named(kGreek, 3));
        dlg->LoadSettings(CString());
        dlg->RefreshAll();
        const std::wstring file = UserFile(L"Work.ini");
        c.write(file);
        // Taken after the import file is written and just before the import, so any difference
        // comes from the import alone.
        const std::string settings = Bytes(folder->SettingsPath());
        const MouseSetting before = dlg->m_Setting;
        files->browsePath = file.c_str();
        dlg->ImportProfile();
        // An empty check means refusal: neither the file nor a single byte of the working copy may
        // differ.
        if (!c.check) {
            EXPECT_EQ(settings, Bytes(folder->SettingsPath()));
            EXPECT_EQ(0, std::memcmp(&before, &dlg->m_Setting, sizeof before));
        } else {
            c.check(dlg->m_Setting.Profile[3]);
            {
                SCOPED_TRACE("as written");
                // ReadBack does not validate, so this passes only if the limits were applied
                // before saving, not merely on loading.
                c.check(ReadBack(folder->SettingsPath()).Profile[3]);
            }
            // Whatever the file holds, the import may touch position 3 only.
            for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(kGreek[static_cast<size_t>(i)], NameOf(dlg->m_Setting.Profile[i]));
        }
        // The cases share one file name, so each starts without its predecessor's file.
        DeleteFileW(file.c_str());
    }
}

}  // namespace
}  // namespace maintest
