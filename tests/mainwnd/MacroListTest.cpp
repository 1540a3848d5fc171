// The macro list commands against stores with gaps, deleted and repeated
// section numbers, the unique-name rules, the 100-entry limit, export and
// import files, and stores and files from outside.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "AppGlobals.h"
#include "ProfilesFixture.h"
#include "SkinPicture.h"
#include "service/ServiceMessages.h"
#include "settings/GamingMouseIo.h"

namespace maintest {
namespace {

// The exact filter text that both Import and Export must hand to the file dialog.
const wchar_t kMacroFilter[] = L"Macro File(*.mac)|*.mac|";

// Copies the list's names into standard strings, which the checks can compare and print as one
// vector.
std::vector<std::wstring> Names(const CZucfgDlg& d) {
    std::vector<std::wstring> out;
    for (const CString& n : d.m_MacroList.names) out.push_back(n.str());
    return out;
}

// Takes only the first Count() numbers: the array has a fixed size, and the places behind the list
// hold no entry.
std::vector<int> Sections(const CZucfgDlg& d) {
    return std::vector<int>(d.m_MacroList.sections, d.m_MacroList.sections + d.m_MacroList.Count());
}

// n entries "M0", "M1", ... in sections 0..n-1.
std::vector<StoredEntry> Many(int n) {
    // The fields are the section number, the name, the code of the first event, ReaptType and
    // ReaptTimes, in that order.
    std::vector<StoredEntry> out;
    for (int i = 0; i < n; ++i) out.push_back({i, L"M" + std::to_wstring(i), 0x20, 0, 0});
    return out;
}

// An export file holding one entry.
void WriteExport(const std::wstring& path, const StoredEntry& e) {
    std::vector<IniLine> lines;
    // The section name carries no number here, which is what sets an export apart from a store
    // with its MacroProfile0, MacroProfile1 and so on.
    AddEntryLines(lines, L"MacroProfile", e);
    WriteIni(path, lines);
}

// The k-th entry's first event is 0x20 + k.
std::vector<IniLine> EntryLines(std::vector<IniLine> head, const std::vector<std::pair<int, std::wstring>>& entries) {
    // Codes are given out in the order of the list, not by section number, so a test can still
    // recognise an entry by its events after it has been renumbered.
    uint8_t code = 0x20;
    for (const auto& e : entries)
        AddEntryLines(head, L"MacroProfile" + std::to_wstring(e.first), {0, e.second, code++, 0, 0});
    return head;
}

// Adds to the file fixture what the list tests share: a store written before the window opens, or
// swapped under the open window.
class MacroListTest : public FilesTest {
protected:
    bool OpenOn(const std::vector<StoredEntry>& store) {
        // The store must be on disk first, because the list is filled from it while the window
        // opens.
        WriteStore(folder->MacroPath(), store);
        return OpenFiles();
    }
    // The open window on another store, as a reload gives it.
    void Reload(const std::vector<StoredEntry>& store) {
        // The order matters: the file, then the list in memory, then the rows on screen. The
        // recorded dialogs and warnings are cleared last, so that each case of a table counts only
        // its own.
        WriteStore(folder->MacroPath(), store);
        dlg->LoadMacroList();
        dlg->FillMacroListBox();
        files->browses.clear();
        dlg->warnings.clear();
    }
    CIniFile Store() const { return CIniFile(folder->MacroPath()); }
    // The number a new entry takes now.
    int FreeNumber() const { return dlg->FindFreeEntryNumber(dlg->HeldEntryNumbers(g_strSettingFile)); }
    int Rows() const { return dlg->m_listMacro.GetCount(); }
};

// ---- Delete ----

TEST_F(MacroListTest, DeleteMovesLaterEntriesUpWithTheirSectionsAndRepeatPairs) {
    // Position 2 is deleted, which is also section 2. Behind it position and section differ: D is
    // at 3 with section 5 and E at 4 with section 8, so the move must carry the section numbers
    // along.
    ASSERT_TRUE(OpenOn({{0, L"A", 0x20, 1, 4}, {1, L"B", 0x21, 0, 0}, {2, L"C", 0x22, 1, 7},
                        {5, L"D", 0x23, 3, 0}, {8, L"E", 0x24, 2, 0}}));
    dlg->m_listMacro.nMarkedRow = 2;
    dlg->OnMacroCommand(kMacroDelete, 2);

    EXPECT_TRUE(dlg->warnings.empty());
    EXPECT_EQ((std::vector<std::wstring>{L"A", L"B", L"D", L"E"}), Names(*dlg));
    EXPECT_EQ((std::vector<int>{0, 1, 5, 8}), Sections(*dlg));
    // The place left over at the end is cleared too: its section number becomes -1 and its events
    // become zero, so nothing of E stays behind twice.
    EXPECT_EQ(-1, dlg->m_MacroList.sections[4]);
    EXPECT_EQ(3, dlg->m_MacroList.reaptType[2]);
    EXPECT_EQ(0x23, dlg->m_MacroList.data[2].Event[0].Code);
    EXPECT_EQ(0, dlg->m_MacroList.data[4].Event[0].Code);
    EXPECT_EQ(-1, dlg->m_listMacro.nMarkedRow);
    EXPECT_EQ(4, Rows());
    EXPECT_EQ(2, FreeNumber());  // the next new entry takes the freed number

    CIniFile store = Store();
    EXPECT_EQ(4, store.GetInt(L"Setting", L"Total", -1));
    // The position keys are rewritten, so "2" now leads to section 5. The sections themselves stay
    // where they are, each with its own repeat values.
    const int keys[] = {0, 1, 5, 8};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(keys[i], store.GetInt(L"Setting", std::to_wstring(i).c_str(), -1));
    EXPECT_EQ(L"", store.GetString(L"MacroProfile2", L"Name", L""));
    EXPECT_EQ(1, store.GetInt(L"MacroProfile0", L"ReaptType", -1));
    EXPECT_EQ(4, store.GetInt(L"MacroProfile0", L"ReaptTimes", -1));
    EXPECT_EQ(3, store.GetInt(L"MacroProfile5", L"ReaptType", -1));
    EXPECT_EQ(2, store.GetInt(L"MacroProfile8", L"ReaptType", -1));
}

TEST_F(MacroListTest, DeleteIsRefusedForAnEntryTheCurrentProfileUsesAndIgnoredWithoutARow) {
    MouseSetting s = DefaultSettings();
    for (int p : {0, 3}) {
        s.Profile[p].Button[4].FuncCode = kFuncMacro;
        // Two entries are in use, but by different profiles: section 4 by the shown profile 0 and
        // section 7 by profile 3. Only the first use stands in the way of Delete.
        s.Profile[p].Button[4].EntryNo = p == 0 ? 4 : 7;  // profile 0 is current
    }
    WriteSettings(s);
    // The used entry has no name: its button reads "Macro 5", and it is still marked.
    ASSERT_TRUE(OpenOn({{0, L"A", 0x20, 0, 0}, {4, L"", 0x21, 0, 0}, {7, L"C", 0x22, 0, 0}}));
    // A value other than 0 on a row means that a button of the shown profile uses its entry.
    ASSERT_NE(0, dlg->m_listMacro.GetItemValue(1));  // marked by the button labels

    const struct {
        const char* what;
        // A row beyond the list warns with 18 just as a used entry does, while -1, no row at all,
        // is ignored silently.
        int row;
        bool warned;
    } refused[] = {{"used by the current profile", 1, true}, {"no such row", 7, true}, {"no marked row", -1, false}};
    // The file is compared byte by byte, so even a rewrite that kept the same entries in another
    // form would count as a change.
    const std::string before = Bytes(folder->MacroPath());
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        dlg->warnings.clear();
        dlg->OnMacroCommand(kMacroDelete, c.row);
        EXPECT_EQ(c.warned ? std::vector<int>{18} : std::vector<int>{}, dlg->warnings);
        EXPECT_EQ(3, dlg->m_MacroList.Count());
        EXPECT_EQ(before, Bytes(folder->MacroPath()));
    }

    // Used only by another profile: it goes.
    dlg->warnings.clear();
    dlg->OnMacroCommand(kMacroDelete, 2);
    EXPECT_TRUE(dlg->warnings.empty());
    EXPECT_EQ((std::vector<std::wstring>{L"A", L""}), Names(*dlg));
    EXPECT_NE(0, dlg->m_listMacro.GetItemValue(1));  // the labels are marked again after the refill
}

// ---- Delete and the buttons of other profiles ----

// Profile 3's button 5 names entry C (section 2), holding `held`; profile 0,
// which uses no macro, is shown.
MouseSetting OtherProfileNamesC(const MacroData& held) {
    MouseSetting s = DefaultSettings();
    ButtonAssign& b = s.Profile[3].Button[4];
    b.FuncCode = kFuncMacro;
    b.EntryNo = 2;
    // With an empty MacroData the button ends up with no events, which is the state after a macro
    // was chosen but not yet applied.
    PutMacroEvents(b, held);
    return s;
}

// Section 1 is left free and C sits at position 1 with section 2, so mistaking one number for the
// other changes the outcome.
const std::vector<StoredEntry> kAandC = {{0, L"A", 0x20, 0, 0}, {2, L"C", 0x22, 1, 3}};

TEST_F(MacroListTest, DeletingAnEntryAnotherProfilePlaysLeavesThatButtonPlayingIt) {
    const struct {
        const char* what;
        MacroData held;
    } cases[] = {{"applied: it holds C's events", Macro(0x22)}, {"chosen, not applied yet: it holds none", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(OtherProfileNamesC(c.held));
        ASSERT_TRUE(OpenOn(kAandC));
        dlg->OnMacroCommand(kMacroDelete, 1);
        ASSERT_EQ(std::vector<std::wstring>{L"A"}, Names(*dlg));
        const ButtonAssign& b = dlg->m_Setting.Profile[3].Button[4];
        EXPECT_EQ(kFuncMacro, b.FuncCode);
        EXPECT_EQ(-1, b.EntryNo);  // names nothing a later entry could take
        // Both cases must end the same. A button that held no events receives C's two when the
        // entry is deleted, since afterwards there is no entry left to fetch them from.
        EXPECT_EQ(2, b.EventCount);
        EXPECT_EQ(0x22, b.Macro.Event[0].Code);

        // The label can be read only while the profile is shown, so the test switches to profile
        // 3; the Apply that follows then runs with that profile as the current one.
        dlg->m_Setting.Current = 3;
        dlg->RefreshAll();
        EXPECT_EQ(GetFuncString(0x90), dlg->m_btnFunction[4].GetText());  // says that it is a macro
        dlg->ApplySettings();
        const ButtonAssign& saved = ReadBack(folder->SettingsPath()).Profile[3].Button[4];
        EXPECT_EQ(-1, saved.EntryNo);
        EXPECT_EQ(0x22, saved.Macro.Event[0].Code);
        Close();
    }
}

// The file as an Apply of profile 0 leaves it: profile 3's button 5 was
// chosen as C there and holds no events. Profile 5's button 2 names C in the
// file too, but the working copy took it off (not applied), and profile 0 has
// an unsaved name. Delete gives both buttons of the file C's events at once,
// and nothing else of the working copy reaches the file; whatever reads the
// files next finds them playing C.
TEST_F(MacroListTest, ADeletedEntrysButtonsInGamingMousePlayItWhateverReadsTheFilesNext) {
    const std::wstring exported = UserFile(L"Work.ini");
    ::WriteProfile(DefaultSettings().Profile[0], 0, exported, true);
    // Three ways in which the files are read again after the delete. Each must find the buttons
    // already complete in the settings file, because no Apply comes in between.
    const struct {
        const char* what;
        std::function<void()> reread;
    } rereads[] = {
        {"the service's reload", [this] { Send(WM_RELOAD_SETTINGS); }},
        {"a profile import",
         [&] {
             files->browsePath = exported.c_str();
             dlg->ImportProfile();
         }},
        {"a restart after Cancel",
         [this] {
             Click(dlg->m_btnCancel);
             Close();
             // An ASSERT leaves only this lambda, not the test around it.
             ASSERT_TRUE(OpenFiles());
         }},
    };
    const int named[][2] = {{3, 4}, {5, 1}};  // profile, button
    for (const auto& c : rereads) {
        SCOPED_TRACE(c.what);
        MouseSetting s = OtherProfileNamesC({});
        s.Profile[5].Button[1].FuncCode = kFuncMacro;
        s.Profile[5].Button[1].EntryNo = 2;
        s.Profile[5].Button[1].ReaptType = 2;
        WriteSettings(s);
        ASSERT_TRUE(OpenOn(kAandC));
        // Apply fetches events for the shown profile 0 only, so the buttons of profiles 3 and 5
        // are saved naming C but holding nothing. The assertion on EventCount below confirms this
        // starting point.
        dlg->ApplySettings();
        dlg->m_Setting.Profile[5].Button[1].FuncCode = 0xA1;
        dlg->m_Setting.Profile[5].Button[1].EntryNo = 0;
        gm::CopyText(dlg->m_Setting.Profile[0].Profil_Name, kNameChars, L"Unsaved");
        // The expected file is built from what is on disk, not from the working copy. Only the two
        // buttons get C's events and the entry number -1; the unsaved name and the function code
        // 0xA1 must not appear.
        MouseSetting expected = ReadBack(folder->SettingsPath());
        ASSERT_EQ(0, expected.Profile[3].Button[4].EventCount);
        for (const auto& pb : named) {
            ButtonAssign& b = expected.Profile[pb[0]].Button[pb[1]];
            PutMacroEvents(b, Macro(0x22));
            b.EntryNo = -1;
        }

        dlg->OnMacroCommand(kMacroDelete, 1);
        ASSERT_EQ(std::vector<std::wstring>{L"A"}, Names(*dlg));
        const MouseSetting written = ReadBack(folder->SettingsPath());
        // Compares the complete settings, so any other value that slipped from the working copy
        // into the file is found too.
        EXPECT_EQ(0, std::memcmp(&expected, &written, sizeof written));
        EXPECT_EQ(0xA1, dlg->m_Setting.Profile[5].Button[1].FuncCode);  // the unsaved change waits

        c.reread();
        for (const auto& pb : named) {
            SCOPED_TRACE(pb[0]);
            const ButtonAssign& b = dlg->m_Setting.Profile[pb[0]].Button[pb[1]];
            EXPECT_EQ(kFuncMacro, b.FuncCode);
            EXPECT_EQ(-1, b.EntryNo);
            EXPECT_EQ(2, b.EventCount);
            EXPECT_EQ(0x22, b.Macro.Event[0].Code);
        }
        // The button had repeat mode 2 and entry C has 1: the button receives C's events but not
        // its repeat mode.
        EXPECT_EQ(2, dlg->m_Setting.Profile[5].Button[1].ReaptType);  // its own repeat mode
        EXPECT_NE(L"Unsaved", gm::ArrayText(dlg->m_Setting.Profile[0].Profil_Name, kNameChars));
        Close();
    }
}

// A store from outside lacks section 2, which profile 3's button names in
// GamingMouse: the load unbinds the button in the working copy only. Until
// an Apply has written that, no new, imported or repaired entry takes 2.
TEST_F(MacroListTest, ANumberThatGamingMouseStillNamesIsNotHandedOutAgain) {
    WriteSettings(OtherProfileNamesC(Macro(0x22)));
    // Opened with A alone, so the button's entry 2 is missing from the store while the settings
    // file still names it.
    ASSERT_TRUE(OpenOn({kAandC[0]}));

    const ButtonAssign& b = dlg->m_Setting.Profile[3].Button[4];
    EXPECT_EQ(-1, b.EntryNo);  // its entry is not listed: unbound at the load
    EXPECT_EQ(0x22, b.Macro.Event[0].Code);
    const std::wstring file = UserFile(L"in.mac");
    WriteExport(file, {0, L"Fire", 0x30, 0, 0});
    files->browsePath = file.c_str();
    dlg->OnMacroCommand(kMacroImport, -1);
    // The imported entry takes 1, the lowest number that is neither listed nor held. The next
    // would be 2, but the settings file holds it, so FreeNumber answers 3.
    EXPECT_EQ((std::vector<int>{0, 1}), Sections(*dlg));
    EXPECT_EQ(3, FreeNumber());  // what the editor takes for New
    // A store from outside whose third entry needs a new number.
    WriteIni(folder->MacroPath(), EntryLines({{L"Setting", L"Total", L"3"}, {L"Setting", L"2", L"-4"}},
                                             {{0, L"A"}, {1, L"B"}, {-4, L"Neg"}}));
    dlg->LoadMacroList();
    EXPECT_EQ((std::vector<int>{0, 1, 3}), Sections(*dlg));

    // The whole working copy is saved, not just the shown profile, so the -1 of profile 3's button
    // replaces the old 2 in the file and releases the number.
    dlg->ApplySettings();  // profile 0: the whole working copy is written
    EXPECT_EQ(-1, ReadBack(folder->SettingsPath()).Profile[3].Button[4].EntryNo);
    EXPECT_EQ(2, FreeNumber());  // nothing names it now
}

// ---- The mark Delete acts on ----

TEST_F(MacroListTest, AResetTakesTheMarksOfItsMacroButtonsAway) {
    MouseSetting s = DefaultSettings();
    s.Profile[0].Button[2].FuncCode = kFuncMacro;
    s.Profile[0].Button[2].EntryNo = 2;
    WriteSettings(s);
    ASSERT_TRUE(OpenOn(kAandC));
    // The mark is the button's index plus one: button 2 gives 3, which leaves 0 to mean unused.
    ASSERT_EQ(3, dlg->m_listMacro.GetItemValue(1));
    dlg->ResetProfile();
    EXPECT_EQ(0, dlg->m_listMacro.GetItemValue(1));
    // Delete goes by the mark, so a stale one would have blocked it with a warning.
    dlg->OnMacroCommand(kMacroDelete, 1);
    EXPECT_TRUE(dlg->warnings.empty());
    EXPECT_EQ(std::vector<std::wstring>{L"A"}, Names(*dlg));
}

// The list's Delete, Edit and Export buttons act on the row whose frame
// shows: the selection while a row is marked. A refill drops the selection
// and with it the frame; Edit without one opens a new entry.
TEST_F(MacroListTest, DeleteEditAndExportActOnTheRowThatShowsTheMark) {
    // `shown` is the row a command must act on, or -1 for none. In the second case the mark and
    // the selection differ, and the selection wins; in the last there is a selection but no mark,
    // so nothing is chosen.
    const struct {
        const char* what;
        int marked, selected;
        bool refill;
        int shown;
    } cases[] = {
        {"marked by a click", 1, 1, false, 1},
        {"the frame moved on with the Down key", 1, 2, false, 2},
        {"refilled since: no frame", 1, 1, true, -1},
        {"selected, nothing marked", -1, 1, false, -1},
    };
    const std::vector<std::wstring> abc = {L"A", L"B", L"C"};
    const std::wstring file = UserFile(L"out.mac");
    ASSERT_TRUE(OpenFiles());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Run again before each button, because the command before it may have changed the list or
        // the mark.
        const auto show = [&] {
            Reload({{0, L"A", 0x20, 0, 0}, {1, L"B", 0x21, 0, 0}, {2, L"C", 0x22, 0, 0}});
            dlg->m_listMacro.nMarkedRow = c.marked;
            dlg->m_listMacro.SetCurSel(c.selected);
            if (c.refill) dlg->FillMacroListBox();
        };
        show();
        dlg->editorCalls.clear();
        Click(dlg->m_btnListEdit);
        // The recorded value is the row the editor was opened for; -1 stands for a new entry.
        EXPECT_EQ(std::vector<int>{c.shown}, dlg->editorCalls);

        show();
        // Removed first, so that a name found in it afterwards can only come from this export.
        // When no row counts, the file stays absent and the name reads as empty.
        DeleteFileW(file.c_str());
        files->browsePath = file.c_str();
        Click(dlg->m_btnListExport);
        EXPECT_EQ(c.shown >= 0 ? 1u : 0u, files->browses.size());
        EXPECT_EQ(c.shown >= 0 ? abc[static_cast<size_t>(c.shown)] : L"",
                  CIniFile(file).GetString(L"MacroProfile", L"Name", L""));

        show();
        Click(dlg->m_btnListDelete);
        std::vector<std::wstring> left = abc;
        if (c.shown >= 0) left.erase(left.begin() + c.shown);
        EXPECT_EQ(left, Names(*dlg));
        EXPECT_TRUE(dlg->warnings.empty());
    }
}

// ---- Import and export ----

struct ImportName {
    const char* what;
    std::vector<std::wstring> listed;
    std::wstring name;  // empty: the file has no Name
    // The name the new entry must end up with.
    std::wstring added;
};

TEST_F(MacroListTest, ImportedEntriesTakeTheLowestFreeNumberAndAUniqueName) {
    // Far longer than a stored name may be: names are cut to 49 characters. If a suffix is needed
    // the text is shortened to 47, so that 47 and the two characters of "-1" again make 49.
    const std::wstring huge(100000, L'n');
    // A taken name gets "-1" added until it is free: with Fire and Fire-1 listed, Fire becomes
    // Fire-1 and then Fire-1-1, whichever of the two comes first. Names that differ only in letter
    // case count as different.
    const ImportName cases[] = {
        {"a new name", {L"A"}, L"Fire", L"Fire"},
        {"taken", {L"Fire"}, L"Fire", L"Fire-1"},
        {"taken, and the suffixed one later", {L"Fire", L"X", L"Fire-1"}, L"Fire", L"Fire-1-1"},
        {"taken, and the suffixed one earlier", {L"Fire-1", L"Fire"}, L"Fire", L"Fire-1-1"},
        {"the last entry's name", {L"A", L"B", L"Fire"}, L"Fire", L"Fire-1"},
        {"in other letter case", {L"fire"}, L"Fire", L"Fire"},
        {"no Name in the file", {L"A"}, L"", L""},
        {"a name of 100,000 characters", {L"A"}, huge, std::wstring(49, L'n')},
        {"too long and taken", {std::wstring(49, L'n')}, huge, std::wstring(47, L'n') + L"-1"},
    };
    ASSERT_TRUE(OpenFiles());
    for (const ImportName& c : cases) {
        SCOPED_TRACE(c.what);
        // Sections 0, 2, 3, ...: the import fills the gap at 1.
        std::vector<StoredEntry> store;
        // The first entry gets section 0 and each later one its index plus one, so three entries
        // use 0, 2 and 3.
        for (size_t i = 0; i < c.listed.size(); ++i) store.push_back({i == 0 ? 0 : int(i) + 1, c.listed[i], 0x20, 0, 0});
        Reload(store);
        const std::wstring file = UserFile(L"in.mac");
        std::vector<IniLine> lines;
        AddEntryLines(lines, L"MacroProfile", {0, c.name, 0x33, 2, 6});
        // The name is the first line that AddEntryLines adds, so removing that line makes a file
        // without a Name key.
        if (c.name.empty()) lines.erase(lines.begin());
        WriteIni(file, lines);
        files->browsePath = file.c_str();

        dlg->OnMacroCommand(kMacroImport, -1);

        ASSERT_EQ(1u, files->browses.size());
        EXPECT_TRUE(files->browses[0].open);
        EXPECT_EQ(kMacroFilter, files->browses[0].filter.str());
        EXPECT_EQ(L"*.mac", files->browses[0].fileName.str());
        std::vector<std::wstring> names = c.listed;
        names.push_back(c.added);
        EXPECT_EQ(names, Names(*dlg));
        // An import is added at the end of the list even though its section number fills a gap:
        // position n is last and its section is 1.
        const int n = dlg->m_MacroList.Count() - 1;
        EXPECT_EQ(1, dlg->m_MacroList.sections[n]);
        EXPECT_EQ(0x33, dlg->m_MacroList.data[n].Event[0].Code);
        EXPECT_EQ(2, dlg->m_MacroList.reaptType[n]);
        EXPECT_EQ(6, dlg->m_MacroList.reaptTimes[n]);
        EXPECT_EQ(n + 1, Rows());
        CIniFile written = Store();
        EXPECT_EQ(n + 1, written.GetInt(L"Setting", L"Total", -1));
        EXPECT_EQ(1, written.GetInt(L"Setting", std::to_wstring(n).c_str(), -1));
        // The default "?" separates a name stored as empty from a key that was never written,
        // which matters for the file without a name.
        EXPECT_EQ(c.added, written.GetString(L"MacroProfile1", L"Name", L"?"));
        EXPECT_EQ(2, written.GetInt(L"MacroProfile1", L"ReaptType", -1));
    }
}

TEST_F(MacroListTest, ExportWritesOneSectionThatImportsAsTheSameEntry) {
    ASSERT_TRUE(OpenOn({{0, L"Fire", 0x20, 1, 5}, {3, L"Jump", 0x21, 2, 0}}));
    const std::wstring file = UserFile(L"Jump.mac");
    // The target already exists with a section of its own, which the export must leave alone.
    WriteIni(file, {{L"Other", L"Kept", L"1"}});
    files->browsePath = file.c_str();
    dlg->OnMacroCommand(kMacroExport, 1);

    ASSERT_EQ(1u, files->browses.size());
    EXPECT_FALSE(files->browses[0].open);
    EXPECT_EQ(kMacroFilter, files->browses[0].filter.str());
    std::vector<std::wstring> keys;
    // The keys are listed from the decoded text rather than looked up by name, so an extra key or
    // another order would also fail.
    const ini::Document doc = ini::Decode(Bytes(file));
    for (const ini::Entry& e : ini::ListEntries(doc.text))
        if (e.section == L"MacroProfile") keys.emplace_back(e.key);
    EXPECT_EQ((std::vector<std::wstring>{L"Name", L"Macro", L"ReaptTimes", L"ReaptType"}), keys);
    CIniFile exported(file);
    EXPECT_EQ(L"Jump", exported.GetString(L"MacroProfile", L"Name", L""));
    EXPECT_EQ(2, exported.GetInt(L"MacroProfile", L"ReaptType", -1));
    // Position and total belong to a store; an export must not contain them, or it could be
    // mistaken for one.
    EXPECT_EQ(-1, exported.GetInt(L"Setting", L"Total", -1));
    EXPECT_EQ(1, exported.GetInt(L"Other", L"Kept", -1));  // the file is not emptied first

    // The same file is read back while the original is still listed, so the copy must be renamed
    // to Jump-1. It takes section 1, the lowest free number, and brings the same events and repeat
    // values.
    dlg->OnMacroCommand(kMacroImport, -1);
    ASSERT_EQ(3, dlg->m_MacroList.Count());
    EXPECT_EQ(L"Jump-1", dlg->m_MacroList.names[2].str());
    EXPECT_EQ(1, dlg->m_MacroList.sections[2]);
    EXPECT_EQ(0, std::memcmp(&dlg->m_MacroList.data[1], &dlg->m_MacroList.data[2], sizeof(MacroData)));
    EXPECT_EQ(2, dlg->m_MacroList.reaptType[2]);
    EXPECT_EQ(0, dlg->m_MacroList.reaptTimes[2]);
}

TEST_F(MacroListTest, ExportWithoutARowOpensNoDialogAndACancelledOneWritesNothing) {
    ASSERT_TRUE(OpenOn({{0, L"Fire", 0x20, 0, 0}}));
    const std::string store = Bytes(folder->MacroPath());
    dlg->OnMacroCommand(kMacroExport, -1);
    dlg->OnMacroCommand(kMacroExport, 4);  // no such row
    EXPECT_TRUE(files->browses.empty());
    // No path was set for the file dialog, so it answers as if cancelled. The two browses counted
    // below are this export and the import after it; the calls without a valid row opened none.
    dlg->OnMacroCommand(kMacroExport, 0);  // cancelled
    dlg->OnMacroCommand(kMacroImport, -1);
    EXPECT_EQ(2u, files->browses.size());
    EXPECT_EQ(1, dlg->m_MacroList.Count());
    EXPECT_EQ(store, Bytes(folder->MacroPath()));
}

// ---- New, edit and the limit ----

TEST_F(MacroListTest, AFullListRefusesNewEditWithoutARowAndImportWithWarning13) {
    // The hundred entries use the sections 0 to 99, so neither a place in the list nor a number is
    // left.
    ASSERT_TRUE(OpenOn(Many(100)));
    ASSERT_EQ(100, dlg->m_MacroList.Count());
    const std::wstring file = UserFile(L"in.mac");
    WriteExport(file, {0, L"Fire", 0x20, 0, 0});
    files->browsePath = file.c_str();
    const std::string store = Bytes(folder->MacroPath());
    // Edit without a row means a new entry, so it meets the same limit as New. The import has a
    // valid file waiting, so only the limit can be what refuses it.
    for (int command : {kMacroNew, kMacroEdit, kMacroImport}) {
        SCOPED_TRACE(command);
        dlg->warnings.clear();
        dlg->OnMacroCommand(command, -1);
        EXPECT_EQ(std::vector<int>{13}, dlg->warnings);
        EXPECT_TRUE(dlg->editorCalls.empty());
        EXPECT_EQ(100, dlg->m_MacroList.Count());
        EXPECT_EQ(store, Bytes(folder->MacroPath()));
    }
    dlg->OnMacroCommand(kMacroEdit, 42);  // a marked row still opens
    EXPECT_EQ(std::vector<int>{42}, dlg->editorCalls);
}

TEST_F(MacroListTest, NewAndEditOpenTheEditorAndReloadOnlyWhenItSaved) {
    // One entry below the limit, so a new entry is still allowed.
    ASSERT_TRUE(OpenOn(Many(99)));
    const struct {
        int command, row, opened;
    } opens[] = {{kMacroNew, -1, -1}, {kMacroEdit, -1, -1}, {kMacroEdit, 5, 5}};
    for (const auto& c : opens) {
        dlg->editorCalls.clear();
        dlg->OnMacroCommand(c.command, c.row);
        EXPECT_EQ(std::vector<int>{c.opened}, dlg->editorCalls);
    }
    dlg->editorCalls.clear();
    // The rows run from 0 to 98, so 99 is the first one outside. Unlike -1 it does not turn into a
    // new entry; the command does nothing.
    dlg->OnMacroCommand(kMacroEdit, 99);  // no such row
    EXPECT_TRUE(dlg->editorCalls.empty());
    EXPECT_TRUE(dlg->warnings.empty());

    // What the editor wrote is read back only after it reports a save.
    WriteStore(folder->MacroPath(), {{0, L"Written", 0x20, 0, 0}});
    // The store now holds one entry, but the editor has not reported a save, so the list in memory
    // must keep its 99. Once editorSaved is TRUE, the same command reads the file again.
    dlg->OnMacroCommand(kMacroEdit, 0);
    EXPECT_EQ(99, dlg->m_MacroList.Count());
    dlg->editorSaved = TRUE;
    dlg->OnMacroCommand(kMacroEdit, 0);
    EXPECT_EQ(std::vector<std::wstring>{L"Written"}, Names(*dlg));
    EXPECT_EQ(1, Rows());
}

// ---- Files and stores from outside ----

struct HostileMac {
    const char* what;
    // Creates the file to import at the path it is given.
    std::function<void(const std::wstring&)> write;
    std::function<void(const CZucfgDlg&, int)> check;  // the added position; empty: nothing added
};

TEST_F(MacroListTest, MacroFilesFromOutsideAddOneEntryWithinTheLimitsOrNone) {
    const MacroData fire = Macro(0x20);
    std::wstring cut = StructText(&fire, sizeof fire);
    // The struct is stored as hexadecimal text, two characters to a byte, so this makes it exactly
    // one byte short.
    cut.resize(cut.size() - 2);
    std::wstring flipped = StructText(&fire, sizeof fire);
    // Changes one digit but keeps the length, so the checksum at the end of the text is what no
    // longer matches.
    flipped[6] = flipped[6] == L'0' ? L'1' : L'0';
    // A Macro value that cannot be read does not stop the import: the entry is added under its
    // name, with all events zero.
    auto zeros = [](const CZucfgDlg& d, int n) {
        EXPECT_EQ(L"Fire", d.m_MacroList.names[static_cast<size_t>(n)].str());
        const MacroData none{};
        EXPECT_EQ(0, std::memcmp(&none, &d.m_MacroList.data[n], sizeof none));
    };
    const HostileMac cases[] = {
        {"binary garbage",
         [](const std::wstring& f) {
             std::string g(20000, '\0');
             // Computed rather than random, so that each run tests the same bytes.
             for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<char>((i * 7919u) >> 3);
             WriteBytes(f, g);
         },
         nullptr},
        {"50 MB",
         [](const std::wstring& f) {
             std::string head = "[MacroProfile]\r\nName=Big\r\n";
             // Fills the file up to 52,428,800 bytes, all of it behind the start of the Name
             // value. An import of this size must add nothing.
             head.resize(50u << 20, 'x');
             WriteBytes(f, head);
         },
         nullptr},
        {"an empty file", [](const std::wstring& f) { WriteBytes(f, ""); }, nullptr},
        {"a store, not an export", [](const std::wstring& f) { WriteStore(f, {{0, L"Fire", 0x20, 0, 0}}); }, nullptr},
        {"a Macro of the wrong length",
         [&](const std::wstring& f) { WriteIni(f, {{L"MacroProfile", L"Name", L"Fire"}, {L"MacroProfile", L"Macro", cut}}); },
         zeros},
        {"a Macro with a wrong checksum",
         [&](const std::wstring& f) {
             WriteIni(f, {{L"MacroProfile", L"Name", L"Fire"}, {L"MacroProfile", L"Macro", flipped}});
         },
         zeros},
        {"repeat values far outside their ranges",
         [](const std::wstring& f) {
             WriteIni(f, {{L"MacroProfile", L"Name", L"Fire"},
                          {L"MacroProfile", L"ReaptTimes", L"5000"},
                          {L"MacroProfile", L"ReaptType", L"-7"}});
         },
         [](const CZucfgDlg& d, int n) {
             EXPECT_EQ(0, d.m_MacroList.reaptTimes[n]);
             EXPECT_EQ(0, d.m_MacroList.reaptType[n]);
         }},
    };
    ASSERT_TRUE(OpenFiles());
    for (const HostileMac& c : cases) {
        SCOPED_TRACE(c.what);
        Reload({{0, L"A", 0x20, 1, 3}, {2, L"B", 0x21, 0, 0}});
        const std::wstring file = UserFile(L"in.mac");
        c.write(file);
        // Taken after the hostile file is written and before the import, so a refused import must
        // leave exactly these bytes.
        const std::string store = Bytes(folder->MacroPath());
        files->browsePath = file.c_str();
        dlg->OnMacroCommand(kMacroImport, -1);
        // Refusing such a file raises no warning; the list simply stays as it is.
        EXPECT_TRUE(dlg->warnings.empty());
        EXPECT_EQ(L"A", dlg->m_MacroList.names[0].str());
        EXPECT_EQ(1, dlg->m_MacroList.reaptType[0]);
        // A null check converts to false and stands for a file that must add nothing. Otherwise
        // the entry is third in the list and takes the free section 1.
        if (!c.check) {
            EXPECT_EQ(2, dlg->m_MacroList.Count());
            EXPECT_EQ(store, Bytes(folder->MacroPath()));
        } else {
            ASSERT_EQ(3, dlg->m_MacroList.Count());
            EXPECT_EQ(1, dlg->m_MacroList.sections[2]);
            c.check(*dlg, 2);
        }
        DeleteFileW(file.c_str());
    }
}

struct HostileStore {
    const char* what;
    // Builds the content of the store file for this case.
    std::function<std::vector<IniLine>()> lines;
    std::vector<std::wstring> names;  // empty with count: "M0", "M1", ...
    std::vector<int> sections;
    // Whether loading has to write the store back in a repaired form; a healthy one must stay
    // untouched.
    bool rewritten;
};

std::vector<int> Range(int n) {
    std::vector<int> r;
    for (int i = 0; i < n; ++i) r.push_back(i);
    return r;
}

TEST_F(MacroListTest, StoresFromOutsideLoadUpToTheLimitWithDistinctNumbersAndAreRepaired) {
    std::vector<std::wstring> hundred;
    for (int i = 0; i < 100; ++i) hundred.push_back(L"M" + std::to_wstring(i));
    // The total is limited to 100 although 120 entries exist, and a negative one gives an empty
    // list. When a section number comes up again, its first position keeps it and the later one is
    // dropped.
    const HostileStore cases[] = {
        {"a healthy store with gaps",
         [] { return EntryLines({{L"Setting", L"Total", L"2"}, {L"Setting", L"0", L"7"}, {L"Setting", L"1", L"3"}},
                                {{7, L"A"}, {3, L"B"}}); },
         {L"A", L"B"}, {7, 3}, false},
        {"a Total of 5,000",
         [] {
             std::vector<std::pair<int, std::wstring>> e;
             for (int i = 0; i < 120; ++i) e.push_back({i, L"M" + std::to_wstring(i)});
             return EntryLines({{L"Setting", L"Total", L"5000"}}, e);
         },
         hundred, Range(100), true},
        {"a negative Total", [] { return EntryLines({{L"Setting", L"Total", L"-3"}}, {{0, L"A"}}); }, {}, {}, true},
        {"a repeated section number",
         [] {
             return EntryLines({{L"Setting", L"Total", L"3"}, {L"Setting", L"0", L"3"}, {L"Setting", L"1", L"3"},
                                {L"Setting", L"2", L"5"}},
                               {{3, L"A"}, {5, L"B"}});
         },
         {L"A", L"B"}, {3, 5}, true},
        {"numbers outside 0..99",
         [] {
             return EntryLines({{L"Setting", L"Total", L"4"}, {L"Setting", L"0", L"150"}, {L"Setting", L"1", L"0"},
                                {L"Setting", L"2", L"-4"}, {L"Setting", L"3", L"150"}},
                               {{150, L"Far"}, {0, L"Zero"}, {-4, L"Neg"}});
         },
         {L"Far", L"Zero", L"Neg"}, {1, 0, 2}, true},
    };
    ASSERT_TRUE(OpenFiles());
    for (const HostileStore& c : cases) {
        SCOPED_TRACE(c.what);
        WriteIni(folder->MacroPath(), c.lines());
        const std::string before = Bytes(folder->MacroPath());
        dlg->LoadMacroList();
        EXPECT_EQ(c.names, Names(*dlg));
        EXPECT_EQ(c.sections, Sections(*dlg));
        // Compares the bytes before and after the load, so a healthy store must not be rewritten
        // at all, not even with the same content.
        EXPECT_EQ(!c.rewritten, before == Bytes(folder->MacroPath()));
        // The store agrees with the list for whoever reads it by position.
        CIniFile store = Store();
        EXPECT_EQ(dlg->m_MacroList.Count(), store.GetInt(L"Setting", L"Total", -1));
        for (int i = 0; i < dlg->m_MacroList.Count(); ++i) {
            // GetMacroNumber turns a position into a section number, and GetMacroName turns that
            // number into the name; both must agree with the repaired list.
            EXPECT_EQ(dlg->m_MacroList.sections[i], GetMacroNumber(i));
            EXPECT_EQ(c.names[static_cast<size_t>(i)], GetMacroName(dlg->m_MacroList.sections[i]).str());
        }
    }
    // Renumbered entries keep their events.
    EXPECT_EQ(0x20, dlg->m_MacroList.data[0].Event[0].Code);
    EXPECT_EQ(0x22, dlg->m_MacroList.data[2].Event[0].Code);
    // The old section is removed once its entry has moved to number 1.
    EXPECT_EQ(L"", Store().GetString(L"MacroProfile150", L"Name", L""));
}

TEST_F(MacroListTest, StoredRepeatValuesOutsideTheirRangesReadAsNone) {
    WriteIni(folder->MacroPath(), {{L"Setting", L"Total", L"1"},
                                   {L"MacroProfile0", L"Name", L"A"},
                                   {L"MacroProfile0", L"ReaptTimes", L"5000"},
                                   {L"MacroProfile0", L"ReaptType", L"9"}});
    ASSERT_TRUE(OpenFiles());
    ASSERT_EQ(1, dlg->m_MacroList.Count());
    // Both values lie above their ranges and are read as 0, not cut to the nearest limit.
    EXPECT_EQ(0, dlg->m_MacroList.reaptTimes[0]);
    EXPECT_EQ(0, dlg->m_MacroList.reaptType[0]);
}

}  // namespace
}  // namespace maintest
