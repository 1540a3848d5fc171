// Gaming.exe and hid.exe end to end, driven as a user drives them: the
// first start, a second start, a DPI value applied into the mouse, the
// mouse's DPI button, the ways the window closes, and the start folder.
#include "UiDriver.h"

#include "XInput.h"
#include "service/ButtonReport.h"
#include "service/SettingsReport.h"
#include "settings/IniFile.h"

#include <cstdio>
#include <functional>

namespace gaming {
namespace {

std::wstring Key(int n) {
    wchar_t k[8];
    swprintf(k, 8, L"%d", n);
    return k;
}

class FirstStartTest : public GamingTest {
protected:
    FirstStartTest() { m_noUserFolder = true; }
};

// No per-user folder yet, and the program folder's path has blanks.
TEST_F(FirstStartTest, CreatesTheSettingsAndStartsTheServiceFromItsFolder) {
    ASSERT_NE(std::wstring::npos, Folder().find(L' '));
    ASSERT_FALSE(e2e::Exists(SettingsPath()));
    ASSERT_TRUE(StartGaming());
    ASSERT_TRUE(WaitForMainWindow());

    // a complete file: [Setting] and the last profile's section
    EXPECT_EQ(6, CIniFile(SettingsPath()).GetInt(L"Setting", L"Totle", -1));
    EXPECT_NE(-99, ProfileInt(5, L"DPI_Cur"));
    HWND service = nullptr;
    ASSERT_TRUE(e2e::WaitUntil([&] { return (service = ServiceWindow()) != nullptr; }, 20000));
    EXPECT_EQ(0, _wcsicmp((Folder() + L"\\hid.exe").c_str(), e2e::ImagePathOf(service).c_str()));
    EXPECT_TRUE(e2e::WaitUntil([&] { return m_mouse->OpenHandles() > 0; })) << "the service has the mouse";
}

TEST_F(GamingTest, SecondStartShowsNoSecondWindow) {
    ASSERT_TRUE(StartService());
    HWND first = WaitForMainWindow();
    ASSERT_TRUE(first);
    ASSERT_TRUE(PointerAway());
    guitest::Capture before = CaptureMain();
    std::vector<char> settings = e2e::ReadBytes(SettingsPath());

    vmouse::Process second = vmouse::StartProgram(Folder() + L"\\Gaming.exe", m_mouse->Namespace());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second.Wait(10000)) << "the second copy keeps running";
    EXPECT_EQ(std::vector<HWND>{first}, e2e::ForeignWindowsTitled(kMainTitle));
    EXPECT_FALSE(Gaming().Wait(0)) << "the first ended";
    EXPECT_TRUE(IsWindowVisible(first));
    guitest::Capture after = CaptureMain();
    EXPECT_TRUE(before.bgra == after.bgra) << "the first window changed";
    EXPECT_EQ(settings, e2e::ReadBytes(SettingsPath()));
}

// The current stage's value field opens the DPI menu; Apply puts the
// profile into the mouse exactly as the service encodes it.
TEST_F(GamingTest, DpiValueChosenOnTheSensitivityPageIsApplied) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    const MouseSetting before = ReadSettings();
    const int current = before.Current;
    const ProfileInfo& p = before.Profile[current];
    const int stage = p.DPI_Cur;
    ASSERT_GE(stage, 0);
    ASSERT_LT(stage, kDpiStages);
    const int value = p.DPI_Value[stage] == 8 ? 7 : 8;  // menu rows "X", "250", ..., "4000" are the values 0..9

    ASSERT_TRUE(ShowPage(L"8"));
    ASSERT_TRUE(Click(L"SENSITIVITY", Key(11 + stage).c_str()));
    ASSERT_TRUE(ChooseMenuRow(value));
    m_mouse->ClearLog();
    ASSERT_TRUE(Click(L"MAIN", L"5"));
    std::vector<vmouse::LogEntry> sets = WaitForSets(2);

    const MouseSetting after = ReadSettings();
    EXPECT_EQ(current, after.Active);
    for (int i = 0; i < kDpiStages; ++i)
        EXPECT_EQ(i == stage ? value : p.DPI_Value[i], after.Profile[current].DPI_Value[i]) << "stage " << i;
    ASSERT_EQ(2u, sets.size());
    const ProfileInfo& applied = after.Profile[after.Active];
    EXPECT_EQ(ToBytes(BuildSettingsReport(applied)), sets[0].bytes);
    EXPECT_EQ(ToBytes(BuildButtonReport(applied.Button)), sets[1].bytes);
    EXPECT_EQ(value, sets[0].bytes[8 + stage]);
}

// A press of the mouse's DPI button: the service writes the stage, and the
// window's slider and working copy follow, so the next Apply keeps it.
TEST_F(GamingTest, DpiButtonMovesTheWindowsStage) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    const MouseSetting before = ReadSettings();
    const int active = before.Active;
    ASSERT_EQ(active, before.Current);
    const int first = before.Profile[active].DPI_Cur;
    const int stage = first == 1 ? 2 : 1;  // counted from 0
    ASSERT_TRUE(ShowPage(L"8"));
    ASSERT_TRUE(PointerAway());
    const RECT slider = Skin().Rect(L"SENSITIVITY", L"1");
    auto sliderPixels = [&] {
        guitest::Capture c = CaptureMain();
        std::vector<COLORREF> px;
        for (int y = slider.top; y < slider.bottom; ++y)
            for (int x = slider.left; x < slider.right; ++x)
                px.push_back(c.Pixel(x, y));
        return px;
    };
    auto press = [&](int s) { return PressDpiButton(active, s); };
    const std::vector<COLORREF> atFirst = sliderPixels();

    ASSERT_TRUE(press(stage));
    EXPECT_TRUE(atFirst != sliderPixels()) << "the DPI slider did not move";
    m_mouse->ClearLog();
    ASSERT_TRUE(Click(L"MAIN", L"5"));
    std::vector<vmouse::LogEntry> sets = WaitForSets(2);
    ASSERT_EQ(2u, sets.size());
    EXPECT_EQ(stage, sets[0].bytes[1]) << "Apply sent the window's old stage";
    EXPECT_EQ(stage, ProfileInt(active, L"DPI_Cur"));

    // and back: the slider shows the first stage as it did at the start
    ASSERT_TRUE(PointerAway());
    ASSERT_TRUE(press(first));
    EXPECT_TRUE(atFirst == sliderPixels()) << "the slider does not show stage " << first;
}

// Presses of the DPI button change the stage of the profile in the mouse;
// the one shown keeps its stage, and the value chosen there goes to the
// stage shown when that profile is applied.
TEST_F(GamingTest, DpiButtonWhileAnotherProfileIsShownLeavesTheShownStage) {
    ASSERT_TRUE(StartService());
    ASSERT_TRUE(WaitForMainWindow());
    const MouseSetting before = ReadSettings();
    const int active = before.Active;
    ASSERT_EQ(active, before.Current);
    const int shown = active == 0 ? 1 : 0;
    const ProfileInfo& p = before.Profile[shown];
    const int stage = p.DPI_Cur;
    ASSERT_GE(stage, 0);
    ASSERT_LT(stage, kDpiStages);
    const int value = p.DPI_Value[stage] == 8 ? 7 : 8;

    ASSERT_TRUE(Click(L"MAIN", Key(12 + shown).c_str()) && SyncMain());
    ASSERT_TRUE(ShowPage(L"8"));
    for (int pressed : {(stage + 2) % kDpiStages, (stage + 4) % kDpiStages})
        ASSERT_TRUE(PressDpiButton(active, pressed)) << "stage " << pressed;
    ASSERT_TRUE(Click(L"SENSITIVITY", Key(11 + stage).c_str()));
    ASSERT_TRUE(ChooseMenuRow(value)) << "the shown stage's value field opened no menu";
    m_mouse->ClearLog();
    ASSERT_TRUE(Click(L"MAIN", L"5"));
    const std::vector<vmouse::LogEntry> sets = WaitForSets(2);

    ASSERT_EQ(2u, sets.size());
    EXPECT_EQ(stage, sets[0].bytes[1]) << "the report's stage";
    EXPECT_EQ(value, sets[0].bytes[8 + stage]) << "the value on the stage shown";
    const MouseSetting after = ReadSettings();
    EXPECT_EQ(shown, after.Active);
    EXPECT_EQ(stage, after.Profile[shown].DPI_Cur);
    EXPECT_EQ((stage + 4) % kDpiStages, after.Profile[active].DPI_Cur) << "the pressed profile's stage";
    for (int i = 0; i < kDpiStages; ++i)
        EXPECT_EQ(i == stage ? value : p.DPI_Value[i], after.Profile[shown].DPI_Value[i]) << "stage " << i;
}

// However the window is closed from outside or by Esc, an edit that was
// not applied stays out of GamingMouse. From outside, the colour picker, the
// macro choice or the import's file dialog open close with the window at once.
TEST_F(UiTest, WindowClosesWithoutSaving) {
    enum Open { kNothing, kPicker, kMacroChoice, kFileDialog };
    const std::function<bool()> unplug = [&] {
        WaitPastReadBackThrottle();
        m_mouse->Unplug();
        return m_mouse->NotifyDeviceChange(kServiceTitle);
    };
    const std::function<bool()> serviceEnds = [&] { return PostMessageW(ServiceWindow(), WM_CLOSE, 0, 0) != FALSE; };
    const struct {
        int line;
        const char* how;
        const std::function<bool()>& close;
        Open open;
    } cases[] = {
        {__LINE__, "mouse unplugged", unplug, kNothing},
        {__LINE__, "mouse unplugged, picker open", unplug, kPicker},
        {__LINE__, "mouse unplugged, macro choice open", unplug, kMacroChoice},
        {__LINE__, "mouse unplugged, file dialog open", unplug, kFileDialog},
        {__LINE__, "service ended", serviceEnds, kNothing},
        {__LINE__, "service ended, picker open", serviceEnds, kPicker},
        {__LINE__, "service ended, macro choice open", serviceEnds, kMacroChoice},
        {__LINE__, "service ended, file dialog open", serviceEnds, kFileDialog},
        {__LINE__, "Esc", [&] { return xinput::Focus(MainWindow()) && xinput::Key(L"Escape"); }, kNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << ", case at line " << c.line);
        TearDown();
        SetUp();
        ASSERT_TRUE(StartService());
        ASSERT_TRUE(WaitForMainWindow());
        // pointer precision switched: one of the two toggles replaces the other
        ASSERT_TRUE(ShowPage(L"8"));
        const POINT toggle = Centre(Skin().Rect(L"SENSITIVITY", L"61"));
        const HWND shown = ControlAt(toggle);
        ASSERT_TRUE(ClickClient(toggle));
        ASSERT_TRUE(e2e::WaitUntil([&] { return ControlAt(toggle) != shown; })) << "the toggle did not switch";
        const std::vector<char> saved = e2e::ReadBytes(SettingsPath());
        const std::vector<HWND> before = Popups();
        const HWND dialog = c.open == kPicker        ? OpenDpiColorPicker()
                            : c.open == kMacroChoice ? OpenMacroChoice(4)
                            : c.open == kFileDialog  ? (Click(L"MAIN", L"41") ? WaitForNewPopup(before) : nullptr)
                                                     : nullptr;
        if (c.open != kNothing) {
            ASSERT_TRUE(dialog) << "the dialog did not open";
        }

        ASSERT_TRUE(c.close());
        if (dialog) {
            EXPECT_TRUE(WaitGone(dialog, 15000)) << "the dialog stays";
        }
        EXPECT_TRUE(Gaming().Wait(15000)) << "the window stays";
        EXPECT_TRUE(e2e::ForeignWindowsTitled(kMainTitle).empty());
        EXPECT_EQ(saved, e2e::ReadBytes(SettingsPath()));
    }
}

// Started from another folder, the window still draws the frame pictures it
// names relative to the current directory: the program folder's, not those
// of the folder it was started in.
TEST_F(GamingTest, FramePicturesComeFromTheProgramFolderWhateverTheStartFolder) {
    WriteSettings(DefaultSetting(1));
    const SkinFile skin(Folder() + L"\\Lan\\skin_En.ini");
    const std::wstring frame = skin.Text(L"MAIN_PIC", L"FRRAME");
    const RECT rect = skin.Rect(L"MAIN_PIC", L"FRRAME");
    ASSERT_FALSE(frame.empty());
    ASSERT_FALSE(IsRectEmpty(&rect));

    const COLORREF green = RGB(0, 200, 0), magenta = RGB(255, 0, 255);
    auto writeSolid = [&](const std::wstring& path, COLORREF c) {
        std::vector<uint32_t> px(size_t(rect.right - rect.left) * size_t(rect.bottom - rect.top),
                                 0xFF000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c));
        return guitest::WritePngPixels(path, rect.right - rect.left, rect.bottom - rect.top, px.data(), true);
    };
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring elsewhere = std::wstring(temp) + L"nebrix-elsewhere-" + e2e::UniqueName();
    for (const std::wstring& dir : {elsewhere, elsewhere + L"\\skins", elsewhere + L"\\skins\\DefaultPic"})
        ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    ASSERT_TRUE(writeSolid(Folder() + L"\\skins\\DefaultPic\\" + frame, green));
    ASSERT_TRUE(writeSolid(elsewhere + L"\\skins\\DefaultPic\\" + frame, magenta));

    ASSERT_TRUE(StartGaming(elsewhere));
    HWND main = WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(PointerAway());
    const guitest::Capture cap = CaptureMain();

    // What is drawn over the frame: the controls, the logo, the title.
    std::vector<RECT> over = {skin.Rect(L"MAIN_PIC", L"LOGO"), skin.Rect(L"MAIN_TEXT", L"1")};
    for (HWND c = GetWindow(main, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(c) && GetWindowRect(c, &r)) {
            MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
            over.push_back(r);
        }
    }
    auto alike = [](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) <= 8 && abs(GetGValue(a) - GetGValue(b)) <= 8 &&
               abs(GetBValue(a) - GetBValue(b)) <= 8;
    };
    int uncovered = 0, greens = 0, magentas = 0;
    for (int y = rect.top; y < rect.bottom && y < cap.height; ++y)
        for (int x = rect.left; x < rect.right && x < cap.width; ++x) {
            const POINT pt{x, y};
            bool covered = false;
            for (const RECT& r : over)
                covered = covered || PtInRect(&r, pt);
            if (covered)
                continue;
            ++uncovered;
            greens += alike(cap.Pixel(x, y), green);
            magentas += alike(cap.Pixel(x, y), magenta);
        }
    EXPECT_EQ(0, magentas) << "a frame from the start folder";
    EXPECT_GT(greens, uncovered / 2) << "the program folder's frame is missing (" << greens << " of " << uncovered << ")";

    TearDown();  // the programs end before their start folder goes
    e2e::RemoveTree(elsewhere);
}

}  // namespace
}  // namespace gaming
