// Start-up, Apply and the messages of the device service and outside senders.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "MainFixture.h"
#include "ProfilesFixture.h"
#include "AppGlobals.h"
#include "SkinPicture.h"
#include "ZucfgApp.h"
#include "service/ServiceMessages.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"
#include "BtnMenu.h"
#include "SystemDialogs.h"

namespace maintest {
namespace {

// Any result other than the error code counts as existing, so a folder of that name passes as
// well.
bool FileExists(const std::wstring& p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A top-level window of this thread titled as another program's, recording
// what it is sent; `onMessage` runs inside its window procedure.
class Recorder {
public:
    // The title is what makes the window stand in for another program; the class name is the same
    // for each Recorder. The `this` passed as creation parameter is how Proc later finds its
    // object.
    explicit Recorder(const wchar_t* title) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Recorder::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"MainWndTestRecorder";
        // A second Recorder registers the same class name again. That call fails because the class
        // exists, and its result is ignored: CreateWindowExW then uses the class already
        // registered.
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(0, wc.lpszClassName, title, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                 this);
    }
    // Has to run on the thread that built the object, since DestroyWindow does not destroy another
    // thread's window. The test with the unanswering service therefore creates and drops its
    // Recorder inside the thread itself.
    ~Recorder() {
        if (m_hwnd) DestroyWindow(m_hwnd);
    }
    std::vector<MSG> received;
    std::function<void(UINT)> onMessage;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        // The creation parameter arrives with WM_NCCREATE and is stored for later calls. A message
        // that comes earlier finds null user data, so `self` is tested before use and the message
        // goes to the default procedure.
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
                                                    reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<Recorder*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        // Values from WM_USER up take in private, WM_APP and registered messages; below that range
        // WM_CLOSE alone is kept. The message is recorded before `onMessage` runs, so the callback
        // already finds it in `received`.
        if (self && (msg >= WM_USER || msg == WM_CLOSE)) {
            self->received.push_back(MSG{h, msg, wp, lp, 0, {}});
            if (self->onMessage) self->onMessage(msg);
            // The default procedure would answer WM_CLOSE by destroying the window. Returning here
            // keeps it alive, so the close can be counted and the destructor still holds a valid
            // handle.
            if (msg == WM_CLOSE) return 0;
        }
        return DefWindowProcW(h, msg, wp, lp);
    }
    HWND m_hwnd = nullptr;
};

int CountOf(const Recorder& r, UINT msg) {
    int n = 0;
    for (const MSG& m : r.received) n += m.message == msg;
    return n;
}

// A macro entry in MacroSetting: section n at list position pos.
void WriteMacro(const std::wstring& store, int total, int pos, int n, const wchar_t* name, uint8_t firstCode,
                int repeatType) {
    // One call writes one entry, so a store of three takes three calls, each repeating the same
    // total. The key named after the position holds the section number: position 1 with n 4 writes
    // "1=4" and fills MacroProfile4.
    CIniFile ini(store);
    ini.WriteInt(L"Setting", L"Total", total);
    ini.WriteInt(L"Setting", std::to_wstring(pos).c_str(), n);
    const std::wstring sec = L"MacroProfile" + std::to_wstring(n);
    // Zeroed first, so that the two events set below are followed by empty ones. Tests that load
    // this entry into a button expect an EventCount of 2.
    MacroData data{};
    data.Event[0] = {firstCode, 0, 1};
    data.Event[1] = {firstCode, 0, 0};
    ini.WriteString(sec.c_str(), L"Name", name);
    ini.WriteStruct(sec.c_str(), L"Macro", &data, sizeof data);
    ini.WriteInt(sec.c_str(), L"ReaptType", repeatType);
    ini.WriteInt(sec.c_str(), L"ReaptTimes", 3);
}

// ---- Start ----

TEST_F(MainDlgTest, FirstStartWritesACompleteSettingsFileAndOpensOnTheButtonPage) {
    // Without the file the start has to create it from the defaults; the assertion after Open
    // proves that opening alone writes it, with no Apply.
    DeleteFileW(folder->SettingsPath().c_str());
    ASSERT_TRUE(Open());
    ASSERT_TRUE(FileExists(folder->SettingsPath()));
    EXPECT_EQ(6, CIniFile(folder->SettingsPath()).GetInt(L"Setting", L"Totle", -1));
    // Profile 5 is the last of the six, counted from 0. An empty default stands for a missing key,
    // so a non-empty value shows that the writing went on as far as this late profile.
    EXPECT_NE(L"", CIniFile(folder->SettingsPath()).GetString(L"Profile5Setting", L"ButtonAssigned6", L""));
    EXPECT_EQ(CZucfgDlg::PAGE_BUTTONS, dlg->m_nPage);
    EXPECT_STREQ(L"Nebrix PZW-730", dlg->GetWindowText());
    EXPECT_EQ(std::wstring(folder->SettingsPath()), std::wstring(g_strSettingFile));
    EXPECT_EQ(std::wstring(folder->MacroPath()), std::wstring(g_strMacroFile));
}

TEST_F(MainDlgTest, WindowIsMinimisableOpaqueAndCentredWithTheProgramFolderCurrent) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(dlg->GetStyle() & WS_MINIMIZEBOX);
    EXPECT_TRUE(dlg->GetExStyle() & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    // The call succeeds only for a layered window whose attributes have been set, so it also
    // proves that the dialog set an alpha and did not merely take the style.
    ASSERT_TRUE(GetLayeredWindowAttributes(dlg->m_hWnd, nullptr, &alpha, &flags));
    EXPECT_EQ(255, alpha);
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    std::wstring dir = folder->Dir();
    // Dir() ends in a separator, which GetCurrentDirectoryW leaves off for an ordinary folder, so
    // the last character is cut. The comparison ignores case because Windows paths do.
    EXPECT_EQ(0, _wcsicmp(dir.substr(0, dir.size() - 1).c_str(), cwd));
    // Centred on the screen: equal margins (within a pixel) where the window fits.
    CRect rc = dlg->GetWindowRect();
    CRect work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (rc.Width() < work.Width()) {
        // An odd remainder cannot be split evenly: a work area of 1920 and a window of 901 leave
        // 1019, which gives margins of 509 and 510.
        EXPECT_LE(std::abs((rc.left - work.left) - (work.right - rc.right)), 1);
    }
}

// ---- Apply ----

TEST_F(MainDlgTest, ApplyWithoutTheServiceWritesBothFilesAndMakesTheShownProfileActive) {
    ASSERT_TRUE(Open());
    // The edits go straight into the working copy. Current is the profile shown and Active the one
    // in use; Apply is expected to copy the first into the second, so 2 must come back as Active.
    dlg->m_Setting.Current = 2;
    dlg->m_Setting.Profile[2].DPI_Value[0] = 7;
    dlg->ApplySettings();
    MouseSetting back = ReadBack(folder->SettingsPath());
    EXPECT_EQ(2, back.Active);
    EXPECT_EQ(7, back.Profile[2].DPI_Value[0]);
    // The store has no entries, yet it must be written: 0 is a stored total, while the default -1
    // would mean that the key is absent.
    EXPECT_EQ(0, CIniFile(folder->MacroPath()).GetInt(L"Setting", L"Total", -1));
}

TEST_F(MainDlgTest, ApplyTellsTheServiceAfterTheFileIsWritten) {
    ASSERT_TRUE(Open());
    Recorder service(L"Nebrix_PZW-730_Hid");
    int activeSeen = -1;
    service.onMessage = [&](UINT msg) {
        // The file is read back inside the window procedure, at the moment the message arrives. If
        // Apply sent the message before writing, the old Active would be seen here instead of 4.
        if (msg == WM_APPLY_SETTINGS) activeSeen = ReadBack(folder->SettingsPath()).Active;
    };
    dlg->m_Setting.Current = 4;
    dlg->ApplySettings();
    // Nothing is pumped between Apply and this count, so the message must have been handled by the
    // time ApplySettings returns.
    EXPECT_EQ(1, CountOf(service, WM_APPLY_SETTINGS));
    EXPECT_EQ(4, activeSeen);
    EXPECT_EQ(0, CountOf(service, WM_RESET_PROFILE));
}

TEST_F(MainDlgTest, ApplyGoesOnWhenTheServiceDoesNotAnswer) {
    ASSERT_TRUE(Open());
    // The service's window on a thread that stops pumping.
    std::atomic<HWND> hung{nullptr};
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread t([&] {
        Recorder service(L"Nebrix_PZW-730_Hid");
        // Set only after the window exists, so the main thread goes on to Apply once there is a
        // service to find. The thread then blocks in a wait without dispatching messages, which
        // makes its window unresponsive.
        hung = FindWindowW(nullptr, L"Nebrix_PZW-730_Hid");
        WaitForSingleObject(release, 30000);
    });
    ASSERT_TRUE(guitest::PumpUntil([&] { return hung.load() != nullptr; }));
    // Shortens the time the dialog waits for the service, so that the test is quick.
    dlg->m_nServiceWaitMs = 300;
    dlg->ApplySettings();  // returns: the test would hang otherwise
    SetEvent(release);
    t.join();
    CloseHandle(release);
    EXPECT_EQ(dlg->m_Setting.Current, ReadBack(folder->SettingsPath()).Active);
}

TEST_F(MainDlgTest, ApplyRefreshesTheCurrentProfilesMacroButtonsOnly) {
    const std::wstring store = folder->MacroPath();
    WriteMacro(store, 1, 0, 5, L"Fire", 0x20, 2);
    MouseSetting s = DefaultSettings();
    // Both profiles name section 5 and hold no events yet, so the event count after Apply tells
    // which of them was refreshed. The store is at position 0 with section number 5, so a mix-up
    // of the two numbers would show as well.
    for (int p : {0, 1}) {
        ButtonAssign& b = s.Profile[p].Button[3];
        b.FuncCode = kFuncMacro;
        b.EntryNo = 5;
        b.ReaptType = 1;  // chosen earlier; the store now says 2
        b.EventCount = 0;
    }
    s.Current = 0;
    WriteSettings(s);
    ASSERT_TRUE(Open());
    dlg->ApplySettings();
    MouseSetting back = ReadBack(folder->SettingsPath());
    EXPECT_EQ(2, back.Profile[0].Button[3].EventCount);
    EXPECT_EQ(0x20, back.Profile[0].Button[3].Macro.Event[0].Code);
    EXPECT_EQ(1, back.Profile[0].Button[3].ReaptType);  // the repeat mode is not refreshed
    EXPECT_EQ(0, back.Profile[1].Button[3].EventCount);  // another profile: untouched
}

// A button whose entry is gone from the store (a store replaced from
// outside) keeps what it plays: the load unbinds it, and Apply leaves it
// alone.
TEST_F(MainDlgTest, AMacroButtonWhoseEntryIsGoneKeepsItsEventsThroughApply) {
    MouseSetting s = DefaultSettings();
    ButtonAssign& b = s.Profile[0].Button[4];
    b.FuncCode = kFuncMacro;
    b.EntryNo = 9;  // no such section
    b.EventCount = 2;
    b.Macro.Event[0] = {0x20, 0, 1};
    b.Macro.Event[1] = {0x20, 0, 0};
    WriteSettings(s);
    ASSERT_TRUE(Open());
    // The load already replaces 9 by -1 in the working copy, but the function code and the two
    // events stay, and these are what the button plays.
    EXPECT_EQ(-1, dlg->CurrentProfile().Button[4].EntryNo);
    EXPECT_EQ(GetFuncString(0x90), dlg->m_btnFunction[4].GetText());  // says that it is a macro
    dlg->ApplySettings();
    const ButtonAssign& back = ReadBack(folder->SettingsPath()).Profile[0].Button[4];
    EXPECT_EQ(kFuncMacro, back.FuncCode);
    EXPECT_EQ(-1, back.EntryNo);
    EXPECT_EQ(2, back.EventCount);
    EXPECT_EQ(0x20, back.Macro.Event[0].Code);
}

TEST_F(MainDlgTest, WithoutTheApplicationDataFolderNothingIsWrittenAnywhere) {
    ASSERT_TRUE(Open());
    // The file made at the start is deleted first, so finding it later could only mean that Apply
    // wrote it.
    DeleteFileW(folder->SettingsPath().c_str());
    // Empty paths are how the program represents a missing data folder. LoadSettings then falls
    // back to the defaults, and ApplySettings must write neither file.
    g_strSettingFile.Empty();
    g_strMacroFile.Empty();
    dlg->LoadSettings(CString());
    EXPECT_EQ(6, dlg->m_Setting.Totle);  // the defaults
    dlg->ApplySettings();
    EXPECT_FALSE(FileExists(folder->SettingsPath()));
    EXPECT_FALSE(FileExists(folder->Dir() + L"GamingMouse"));
    EXPECT_FALSE(FileExists(folder->Dir() + L"MacroSetting"));
    // A bare file name resolves against the current folder, so this catches a path built from an
    // empty folder and the name alone.
    EXPECT_FALSE(FileExists(L"GamingMouse"));
}

// ---- The macro store ----

TEST_F(MainDlgTest, RewritingTheStoreKeepsSectionNumbersAndRepeatPairsAndDropsDeletedSections) {
    const std::wstring store = folder->MacroPath();
    // Positions 0, 1 and 2 hold sections 0, 4 and 7. The gaps keep position and section number
    // apart, so a rewrite that renumbered the sections would be noticed.
    WriteMacro(store, 3, 0, 0, L"A", 0x20, 1);
    WriteMacro(store, 3, 1, 4, L"B", 0x21, 2);
    WriteMacro(store, 3, 2, 7, L"C", 0x22, 3);
    ASSERT_TRUE(Open());
    ASSERT_EQ(3, dlg->m_MacroList.Count());
    EXPECT_EQ(4, dlg->m_MacroList.sections[1]);
    EXPECT_EQ(2, dlg->m_MacroList.reaptType[1]);
    // The entry at position 1 taken out of the list, as a delete does.
    dlg->m_MacroList.names.erase(dlg->m_MacroList.names.begin() + 1);
    // The names form a vector, but the other arrays run parallel to it with a fixed size and have
    // to be moved up by hand. The repeat times need no move, because WriteMacro stores 3 for each
    // entry.
    dlg->m_MacroList.sections[1] = 7;
    dlg->m_MacroList.reaptType[1] = 3;
    std::memcpy(&dlg->m_MacroList.data[1], &dlg->m_MacroList.data[2], sizeof(MacroData));
    // The rewrite has to remove MacroProfile4, which is no longer listed, and leave C in section 7
    // with position 1 now pointing to it.
    dlg->SaveMacroFile(-1, CString());
    CIniFile ini(store);
    EXPECT_EQ(2, ini.GetInt(L"Setting", L"Total", -1));
    EXPECT_EQ(7, ini.GetInt(L"Setting", L"1", -1));
    EXPECT_EQ(L"", ini.GetString(L"MacroProfile4", L"Name", L""));
    EXPECT_EQ(L"C", ini.GetString(L"MacroProfile7", L"Name", L""));
    EXPECT_EQ(3, ini.GetInt(L"MacroProfile7", L"ReaptType", -1));
    // GetMacroName takes a section number, while GetMacroNumber takes a list position. Section 2
    // does not exist, so its name is made from the number plus one; a position outside the list
    // gives -1.
    EXPECT_STREQ(L"A", GetMacroName(0));
    EXPECT_STREQ(L"Macro 3", GetMacroName(2));  // no such entry: the default name
    EXPECT_STREQ(L"Macro", GetMacroName(-1));
    EXPECT_EQ(7, GetMacroNumber(1));
    EXPECT_EQ(-1, GetMacroNumber(-1));
    EXPECT_EQ(-1, GetMacroNumber(5));
}

TEST_F(MainDlgTest, FreeNumbersAndDefaultNamesTakeTheLowestUnused) {
    ASSERT_TRUE(Open());
    dlg->m_MacroList.names = {L"Macro 1", L"Macro 3"};
    dlg->m_MacroList.sections[0] = 0;
    dlg->m_MacroList.sections[1] = 2;
    // Sections 0 and 2 are listed, so 1 is the lowest free number. With 1 held by a button, the
    // search also passes the listed 2 and ends at 3.
    EXPECT_EQ(1, dlg->FindFreeEntryNumber(EntryFlags{}));
    EntryFlags held{};
    held[1] = true;  // a button names it
    EXPECT_EQ(3, dlg->FindFreeEntryNumber(held));
    EXPECT_STREQ(L"Macro 2", dlg->GetDefaultEntryName(1));
}

// ---- The service's messages ----

// The report names the profile in the mouse; the slider and the stage a DPI
// value goes to follow it only while that profile is the one shown.
TEST_F(MainDlgTest, DpiStageReportMovesThatProfilesStageAndTheSliderOnlyWhenShown) {
    const struct {
        const char* name;
        int shown;
        bool follows;
    } cases[] = {{"shown", 3, true}, {"another shown", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        dlg->m_Setting.Current = c.shown;
        // Stage 1 is put into the shown profile and its controls first. After a report of stage 5
        // for profile 3, a 5 or a remaining 1 then tells clearly whether the display followed.
        dlg->m_Setting.Profile[c.shown].DPI_Cur = 1;
        dlg->UpdateControls();
        EXPECT_EQ(0, Send(WM_DPI_STAGE_CHANGED, 3, 5));
        EXPECT_EQ(5, dlg->m_Setting.Profile[3].DPI_Cur);
        EXPECT_EQ(c.follows ? 5 : 1, dlg->m_nDpiStage);
        EXPECT_EQ(c.follows ? 5 : 1, dlg->m_sliderDpi.GetPos());
        EXPECT_EQ(c.follows ? 5 : 1, dlg->CurrentProfile().DPI_Cur);
        Close();
    }
}

TEST_F(MainDlgTest, DpiStageReportOutsideTheRangesChangesNothing) {
    ASSERT_TRUE(Open());
    // Profiles run from 0 to 5, so 6 is the first one outside. WPARAM is unsigned, so -1 arrives
    // as a huge number and tests the other end of the check.
    struct Case { WPARAM profile; LPARAM stage; } cases[] = {{6, 2}, {0, 7}, {0, -1}, {WPARAM(-1), 2}, {2, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "profile " << c.profile << " stage " << c.stage);
        const MouseSetting before = dlg->m_Setting;
        const int stage = dlg->m_nDpiStage;
        Send(WM_DPI_STAGE_CHANGED, c.profile, c.stage);
        // Compares the whole working copy, so a stage written into a wrong profile is found as
        // well as one in the profile named.
        EXPECT_EQ(0, std::memcmp(&before, &dlg->m_Setting, sizeof before));
        EXPECT_EQ(stage, dlg->m_nDpiStage);
    }
}

TEST_F(MainDlgTest, ReloadDropsEditsThatWereNotApplied) {
    for (UINT msg : {WM_RELOAD_SETTINGS, WM_RELOAD_SETTINGS2}) {
        SCOPED_TRACE(msg);
        ASSERT_TRUE(Open());
        const int page = dlg->m_nPage;
        // Both edits exist only in the working copy. The reload must bring back the stored speed 5
        // and profile 0 while the page the user is on stays open.
        dlg->m_Setting.Profile[0].Mouse_Speed = 9;
        dlg->m_Setting.Current = 3;
        EXPECT_EQ(0, Send(msg));
        EXPECT_EQ(5, dlg->m_Setting.Profile[0].Mouse_Speed);
        EXPECT_EQ(0, dlg->m_Setting.Current);
        EXPECT_EQ(page, dlg->m_nPage);
        Close();
    }
}

TEST_F(MainDlgTest, DeviceGoneClosesTheSubWindowsThenEndsWithoutSaving) {
    for (WPARAM state : {WPARAM(2327), WPARAM(2326)}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(Open());
        Recorder warn(L"Nebrix_Warning"), pref(L"Nebrix_Preference"), macro(L"Nebrix_Macro");
        const std::wstring before = CIniFile(folder->SettingsPath()).GetString(L"Setting", L"Active", L"");
        // Apply would store the shown profile as Active, so an unsaved Current of 5 makes any save
        // on the way out visible in the file.
        dlg->m_Setting.Current = 5;
        EXPECT_EQ(TRUE, Send(WM_DEVICE_STATE, state));
        EXPECT_EQ(1, CountOf(warn, WM_CLOSE));
        EXPECT_EQ(1, CountOf(pref, WM_CLOSE));
        EXPECT_EQ(1, CountOf(macro, WM_CLOSE));
        EXPECT_EQ(IDOK, Result());
        EXPECT_EQ(before, CIniFile(folder->SettingsPath()).GetString(L"Setting", L"Active", L""));
        Close();
    }
}

// The real colour picker and macro choice, the service's message posted as
// they open: they end with the window and hand nothing back.
HWND g_openedFrom = nullptr;
// Set by the timer callback. That callback is a plain function pointer and can capture nothing, so
// it shares these two globals with Run.
bool g_leftOpen = false;

class COpenDialogDlg : public CTestDlg {
public:
    UINT endMessage = 0;
    WPARAM endWParam = 0;
    std::vector<INT_PTR> ended;  // what each real dialog ended with

    BOOL RunColorPicker(const CString& caption, COLORREF* color) override {
        BOOL picked = FALSE;
        // The qualified call runs the real dialog of CZucfgDlg and passes over whatever CTestDlg
        // puts in its place.
        Run([&] { picked = CZucfgDlg::RunColorPicker(caption, color); });
        ended.push_back(picked ? IDOK : IDCANCEL);
        return picked;
    }
    INT_PTR RunMacroSelection(int* position) override {
        Run([&] { ended.push_back(CZucfgDlg::RunMacroSelection(position)); });
        return ended.back();
    }

private:
    // Left open, the dialog is ended after a while, and the test fails.
    void Run(const std::function<void()>& dialog) {
        // Posted before the dialog opens, the message waits in the queue until the modal loop of
        // the picker or macro choice dispatches it. Sent directly, it would be handled before
        // there was a dialog to end.
        PostMessage(endMessage, endWParam, 0);
        g_openedFrom = m_hWnd;
        g_leftOpen = false;
        const UINT_PTR bound = ::SetTimer(nullptr, 0, 5000, +[](HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            g_leftOpen = true;
            // Without an open popup GetLastActivePopup returns the window it was given, so that
            // case is excluded; otherwise the OK command would go to the main window.
            HWND top = ::GetLastActivePopup(g_openedFrom);
            if (top && top != g_openedFrom) ::PostMessageW(top, WM_COMMAND, IDOK, 0);
        });
        dialog();
        ::KillTimer(nullptr, bound);
    }
};

TEST_F(MainDlgTest, DeviceGoneAndServiceExitEndTheOpenPickerOrMacroChoiceAtOnce) {
    // `result` is what the main window ends with: IDOK when the device is gone, IDCANCEL when the
    // service exits. The inner dialog is expected to end with IDCANCEL in each case.
    const struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        INT_PTR result;
        bool picker;
    } cases[] = {
        {"gone, picker", WM_DEVICE_STATE, 2327, IDOK, true},
        {"exit, picker", WM_COMMAND, ID_SERVICE_EXIT, IDCANCEL, true},
        {"gone, macro choice", WM_DEVICE_STATE, 2326, IDOK, false},
        {"exit, macro choice", WM_COMMAND, ID_SERVICE_EXIT, IDCANCEL, false},
    };
    CWinApp app;  // the dialogs without a parent are owned by the main window
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = std::make_unique<COpenDialogDlg>();
        COpenDialogDlg* open = d.get();
        open->endMessage = c.message;
        open->endWParam = c.wParam;
        ASSERT_TRUE(OpenAs(std::move(d)));
        app.m_pMainWnd = dlg.get();
        const std::string saved = ReadFile(folder->SettingsPath());
        ASSERT_FALSE(saved.empty());
        ProfileInfo& p = dlg->CurrentProfile();
        // Unsaved edits to a value and its colour: the colour must survive the cancelled picker,
        // and neither may reach the settings file.
        p.DPI_Value[2] = 4;
        p.DPI_Color[2] = RGB(1, 2, 3);
        const ButtonAssign button = p.Button[3];
        if (c.picker) {
            // The colour fields belong to another page, so that page is opened before the click
            // lands in the middle of field 2.
            Click(dlg->m_btnPage[1]);
            const CPoint at = dlg->m_rcDpiColor[2].CenterPoint();
            Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        } else {
            dlg->m_nAssignButton = 3;
            // Picking the macro function for button 3 opens the macro choice. Send returns only
            // after that nested dialog has ended, so the checks below see the final state.
            Send(WM_BTNMENU_SELECT, MAKEWPARAM(0xFFFF, 0), MAKELPARAM(0, kFuncMacro));
        }
        EXPECT_FALSE(g_leftOpen) << "the dialog stayed open";
        // Exactly one entry is expected: a dialog opened a second time would add another.
        EXPECT_EQ(std::vector<INT_PTR>{IDCANCEL}, open->ended);
        EXPECT_EQ(c.result, Result());
        EXPECT_EQ(RGB(1, 2, 3), p.DPI_Color[2]);
        EXPECT_EQ(button.FuncCode, p.Button[3].FuncCode);
        EXPECT_EQ(saved, ReadFile(folder->SettingsPath()));
        // The application object outlives the dialog of this case, so its pointer is cleared
        // before Close takes the window away.
        app.m_pMainWnd = nullptr;
        Close();
    }
}

TEST_F(MainDlgTest, OtherDeviceStatesChangeNothing) {
    ASSERT_TRUE(Open());
    Recorder warn(L"Nebrix_Warning");
    EXPECT_EQ(TRUE, Send(WM_DEVICE_STATE, 1));
    EXPECT_EQ(0, CountOf(warn, WM_CLOSE));
    // The dialog has not ended while Result is -1.
    EXPECT_EQ(-1, Result());
}

TEST_F(MainDlgTest, OutsideSendersMessages) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(TRUE, Send(WM_PROBE));
    EXPECT_EQ(-1, Result());
    {
        Recorder pref(L"Nebrix_Preference");
        EXPECT_EQ(TRUE, Send(WM_SHOW_OSD, 0, 77));
        EXPECT_EQ(0, dlg->m_Setting.Show_OSD);
        // The dialog's own handling is checked first. The message passed on to the preference
        // window is counted only after the queue has been emptied, and its lParam of 77 must
        // arrive unchanged.
        guitest::PumpPending();
        ASSERT_EQ(1, CountOf(pref, WM_SHOW_OSD));
        EXPECT_EQ(77, pref.received.back().lParam);
    }
    EXPECT_EQ(0, Send(WM_CLOSE_CONFIG));
    EXPECT_EQ(IDCANCEL, Result());
}

TEST_F(MainDlgTest, ServiceExitEndsWithoutSaving) {
    ASSERT_TRUE(Open());
    dlg->m_Setting.Current = 5;
    Send(WM_COMMAND, ID_SERVICE_EXIT, 0);
    EXPECT_EQ(IDCANCEL, Result());
    EXPECT_EQ(0, ReadBack(folder->SettingsPath()).Active);
}

// ---- Help ----

std::wstring g_opened;
HINSTANCE RecordOpen(HWND, const wchar_t* file, const wchar_t*, const wchar_t*, int) {
    g_opened = file;
    // ShellExecute reports success by a value above 32, so 42 tells the caller that the guide was
    // opened.
    return reinterpret_cast<HINSTANCE>(42);
}

TEST_F(MainDlgTest, F1OpensTheGuide) {
    CZucfgApp app;  // the commands the dialog leaves reach it
    ASSERT_TRUE(Open());
    g_opened.clear();
    fw::ShellOpenFn old = fw::SetShellOpen(&RecordOpen);
    MSG key{dlg->m_hWnd, WM_KEYDOWN, VK_F1, 0, 0, {}};
    // The key goes directly to PreTranslateMessage, the step a message loop runs before
    // dispatching. The real opener is put back right after it, before the checks.
    EXPECT_TRUE(dlg->PreTranslateMessage(&key));
    fw::SetShellOpen(old);
    // The comparison is textual: Dir() ends in a separator and the expected text adds one more.
    EXPECT_EQ(folder->Dir() + L"\\Help\\Help.pdf", g_opened);
    EXPECT_EQ(-1, Result());
}

// ---- A file dialog's own box open as the mouse goes ----

// The real file dialog of Export or Import, started on a file of the test's
// choosing; records what it handed back.
class CBoxedFileDlg : public CTestDlg {
public:
    std::wstring file;
    std::vector<CString> chosen;
    CString BrowseFile(BOOL open, const wchar_t* filter, const wchar_t* defExt, const wchar_t*,
                       DWORD flags) override {
        // The real dialog runs with the caller's filter, extension and flags, but starts on `file`
        // in place of the suggested name.
        chosen.push_back(CZucfgDlg::BrowseFile(open, filter, defExt, file.c_str(), flags));
        return chosen.back();
    }
};

// The step run by the thread timer. Its callback cannot capture the test's locals, so it calls
// them through this global.
std::function<void()> g_boxStep;

TEST_F(MainDlgTest, DeviceGoneOrServiceExitWithAFileDialogsOwnBoxOpenEndsBothAndUsesNothing) {
    const struct {
        const char* name;
        bool exports;  // else imports
        UINT message;
        WPARAM wParam;
        INT_PTR result;
    } cases[] = {
        {"gone, export's overwrite prompt", true, WM_DEVICE_STATE, 2327, IDOK},
        {"exit, export's overwrite prompt", true, WM_COMMAND, ID_SERVICE_EXIT, IDCANCEL},
        {"gone, import's not-found box", false, WM_DEVICE_STATE, 2326, IDOK},
    };
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring file = std::wstring(temp) + L"mainwnd boxed export.ini";
    const std::string kept = "[ProfileSetting]\r\nProfil_Name=Kept\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(file.c_str());
        // The two kinds of box need opposite conditions: the overwrite prompt appears only if the
        // file exists, the not-found box only if it does not.
        if (c.exports) {
            ASSERT_TRUE(WriteBytes(file, kept));
        }
        auto d = std::make_unique<CBoxedFileDlg>();
        CBoxedFileDlg* boxed = d.get();
        boxed->file = file;
        ASSERT_TRUE(OpenAs(std::move(d)));
        const std::string saved = ReadFile(folder->SettingsPath());
        ASSERT_FALSE(saved.empty());
        const HWND main = dlg->m_hWnd;
        HWND files = nullptr;
        bool boxSeen = false;
        guitest::LeftOpenBound bound;  // left open, the dialogs are cancelled and the test fails
        g_boxStep = [&] {
            // First stage: wait until the file dialog exists and is enabled, then press its OK
            // button. `files` is set back to null until then, so the next tick, 50 ms later, tries
            // again.
            if (!files) {
                files = guitest::SystemDialogOwnedBy(main);
                if (!files || !IsWindowEnabled(files)) {
                    files = nullptr;
                    return;
                }
                bound.Start(main);
                PostMessageW(files, WM_COMMAND, IDOK, 0);  // the name it holds, as Enter takes it
                return;
            }
            // Second stage: a box owned by the file dialog means that two modal levels are open
            // above the main window. The end message is then posted once; `boxSeen` stops later
            // ticks from repeating it.
            if (!boxSeen && guitest::SystemDialogOwnedBy(files)) {
                boxSeen = true;
                PostMessageW(main, c.message, c.wParam, 0);
            }
        };
        const UINT_PTR step = SetTimer(nullptr, 0, 50, +[](HWND, UINT, UINT_PTR, DWORD) { g_boxStep(); });
        Click(c.exports ? dlg->m_btnExportProfile : dlg->m_btnImportProfile);
        // The timer goes first: a tick that called the emptied g_boxStep would throw.
        KillTimer(nullptr, step);
        bound.Stop();
        g_boxStep = nullptr;
        EXPECT_TRUE(boxSeen) << "the file dialog showed no box";
        EXPECT_FALSE(bound.LeftOpen()) << "the file dialog stayed open";
        EXPECT_FALSE(IsWindow(files));
        EXPECT_EQ(nullptr, guitest::SystemDialogOwnedBy(main));
        ASSERT_EQ(1u, boxed->chosen.size());
        EXPECT_STREQ(L"", boxed->chosen[0]) << "the file chosen then was used";
        EXPECT_EQ(c.result, Result());
        EXPECT_EQ(saved, ReadFile(folder->SettingsPath()));
        // The export must leave the old content in place, and the import must not create the file:
        // a missing file reads as empty text.
        EXPECT_EQ(c.exports ? kept : std::string(), ReadFile(file));
        Close();
    }
    DeleteFileW(file.c_str());
}

}  // namespace
}  // namespace maintest
