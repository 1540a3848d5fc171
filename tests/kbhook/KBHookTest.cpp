// KBHook.dll by its full path in the program folder, as the macro editor
// loads it, with real input: SendInput from this process, and xdotool through
// the X server. Each case checks what the registered window is posted and
// that the input still reaches the focused window.
#include "KBHook.h"
#include "GuiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Equality covers all three fields, and vectors of these compare by length and order. A test that
// compares a whole sequence therefore fails on an extra, missing or swapped post, and not only on
// a wrong one.
struct Posted {
    UINT msg;
    WPARAM w;
    LPARAM l;
    bool operator==(const Posted& o) const { return msg == o.msg && w == o.w && l == o.l; }
};

// GoogleTest finds this through argument-dependent lookup when a comparison fails. Values come out
// in hex, so a release of A shows its last two fields as 0x41 and 0x80.
void PrintTo(const Posted& p, std::ostream* os) {
    *os << std::hex << "{0x" << p.msg << ", 0x" << p.w << ", 0x" << p.l << "}";
}

using Posts = std::vector<Posted>;

// What the keyboard hook should post: the virtual key, then flags where bit 0 means extended and
// 0x80 means release. Windows itself also marks injected input (0x10) and Alt held (0x20) in a
// low-level hook's flags; the tests expect neither bit here.
Posted Key(WORD vk, LPARAM flags) { return {WM_HOOKINPUT, vk, flags}; }
// What the mouse hook should post: the button message travels as the wParam, and the lParam stays
// 0 except for X buttons, where it is 1 or 2.
Posted Button(UINT msg, LPARAM l = 0) { return {WM_HOOKINPUT2, msg, l}; }

// The library and its seven exports, found by name; unloaded with the object.
class KBHookLib {
public:
    // The exports are assigned in the body and not in the initialiser list. m_module is declared
    // after them, so an initialiser for them would run first and Export would read a module handle
    // that is not set yet. If loading fails, all seven pointers end up null.
    KBHookLib() : m_module(LoadLibraryW((guitest::BuiltProgramFolder() + L"KBHook.dll").c_str())) {
        installhook = Export<KBHookWindowFn>("installhook");
        installmousehook = Export<KBHookWindowFn>("installmousehook");
        hookDlg = Export<KBHookWindowFn>("hookDlg");
        enablehook = Export<KBHookEnableFn>("enablehook");
        enablemousehook = Export<KBHookEnableFn>("enablemousehook");
        removehook = Export<KBHookRemoveFn>("removehook");
        removemousehook = Export<KBHookRemoveFn>("removemousehook");
    }
    // Gives the module back without calling either remove export.
    // UnloadingRemovesHooksLeftInstalled depends on this to unload the library while both hooks
    // are still installed.
    ~KBHookLib() {
        if (m_module)
            FreeLibrary(m_module);
    }
    // A copy would free the same module handle a second time.
    KBHookLib(const KBHookLib&) = delete;
    KBHookLib& operator=(const KBHookLib&) = delete;

    // The other methods call through the pointers without a null check, so each test asserts this
    // before it installs anything.
    bool Complete() const {
        return installhook && installmousehook && hookDlg && enablehook && enablemousehook && removehook &&
               removemousehook;
    }
    // The editor's order at its creation: both hooks, the window, both held back.
    void InstallAsEditor(HWND window) const {
        installhook(window);
        installmousehook(window);
        hookDlg(window);
        enablehook(FALSE);
        enablemousehook(FALSE);
    }
    void Enable(BOOL on) const {
        enablehook(on);
        enablemousehook(on);
    }

    KBHookWindowFn installhook, installmousehook, hookDlg;
    KBHookEnableFn enablehook, enablemousehook;
    KBHookRemoveFn removehook, removemousehook;

private:
    // Looks one export up by name and gives null if it, or the whole module, is absent. The step
    // through void* avoids the compiler's warning about casting between unrelated function types.
    template <class Fn>
    Fn Export(const char* name) const {
        return m_module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_module, name))) : nullptr;
    }
    HMODULE m_module;
};

// Has to agree with WindowMessagesFor, which works out how many of these to wait for. WM_MOUSEMOVE
// and WM_CHAR are left out for that reason: if they were counted, the total could be reached
// before the last real input had arrived.
bool IsInputMessage(UINT msg) {
    switch (msg) {
    case WM_KEYDOWN: case WM_KEYUP: case WM_SYSKEYDOWN: case WM_SYSKEYUP:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_XBUTTONDOWN: case WM_XBUTTONUP:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

// A plain pop-up window that logs what the library posts to it and the input
// messages it gets itself.
class Sink {
public:
    Sink(int x, int y, bool visible) {
        // Static, so the class is registered once for the whole process, however many sinks the
        // tests create.
        static const ATOM cls = [] {
            // The class has no CS_DBLCLKS style. Clicks that follow each other quickly in
            // successive cases thus stay WM_LBUTTONDOWN; a double-click message is not in
            // IsInputMessage, and the wait for it would time out.
            WNDCLASSW wc{};
            wc.lpfnWndProc = &Sink::Proc;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = L"kbhook_tests.Sink";
            return RegisterClassW(&wc);
        }();
        // Passes this object through the creation parameter, from which Proc picks it up. A
        // WS_POPUP window without a border is all client area, so a click at its centre arrives as
        // a client message.
        m_hwnd = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(cls)), L"kbhook sink",
                                 WS_POPUP | (visible ? WS_VISIBLE : 0), x, y, kSize, kSize, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), this);
    }
    // Messages sent during destruction still reach Proc with this object's pointer. That works
    // because the vectors are destroyed only after this body has run.
    ~Sink() {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // In screen coordinates, as SetCursorPos and MoveTo need them. The fixture's visible sink at
    // (100, 100) with side 200 gives (200, 200).
    POINT Centre() const {
        RECT rc{};
        GetWindowRect(m_hwnd, &rc);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // Both logs go together: Reached counts from the start of `input`, so leftovers from an
    // earlier case would end its wait too soon.
    void Clear() {
        posted.clear();
        input.clear();
    }

    Posts posted;  // WM_HOOKINPUT and WM_HOOKINPUT2
    Posts input;   // keys, buttons and the wheel that reached this window

private:
    static constexpr int kSize = 200;
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM w, LPARAM l) {
        // Stores the object with the window as soon as the creation parameter is available. Until
        // then the lookup below gives null, which is why both logging branches test `self`.
        if (msg == WM_NCCREATE)
            SetWindowLongPtrW(h, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
        auto* self = reinterpret_cast<Sink*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        // Posts from the library are kept whole. For real input the lParam is replaced by 0, since
        // it carries scan codes or the cursor position; the wParam stays, so a test can still
        // check the key or the held buttons.
        if (self && (msg == WM_HOOKINPUT || msg == WM_HOOKINPUT2))
            self->posted.push_back({msg, w, l});
        else if (self && IsInputMessage(msg))
            self->input.push_back({msg, w, 0});
        // Alt would start the window menu's modal loop.
        if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP || msg == WM_SYSCHAR)
            return 0;
        return DefWindowProcW(h, msg, w, l);
    }
    HWND m_hwnd = nullptr;
};

// Only the virtual key is filled in. An extended key needs the flag on its press and on its
// release, or the two would be reported differently.
INPUT KeyInput(WORD vk, bool up, bool extended = false) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}
INPUT Down(WORD vk) { return KeyInput(vk, false); }
INPUT Up(WORD vk) { return KeyInput(vk, true); }
// `data` holds the X button or the wheel distance, and stays 0 for the other actions.
INPUT MouseInput(DWORD flags, DWORD data = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    in.mi.mouseData = data;
    return in;
}
// An absolute move to a point of the primary screen.
INPUT MoveTo(POINT pt) {
    INPUT in = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    // Absolute positions run from 0 to 65535 across the primary screen, so its last pixel must map
    // to 65535. On a screen 1024 wide, x = 1023 gives 65535 and x = 200 gives 12812, rounded to
    // the nearest.
    in.mi.dx = MulDiv(pt.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(pt.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    return in;
}

// The messages the focused window (under the cursor) gets for the input.
size_t WindowMessagesFor(const std::vector<INPUT>& in) {
    // kTapAndClick gives 4: two keys and two buttons. The row of moves and a wheel turn gives 1,
    // since a move is not counted here nor in IsInputMessage.
    size_t n = 0;
    for (const INPUT& i : in) {
        // A press or release makes one message whether or not Alt is held, as IsInputMessage takes
        // both the plain and the SYS forms.
        if (i.type == INPUT_KEYBOARD) {
            ++n;
            continue;
        }
        for (DWORD bit : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP,
                          MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP,
                          MOUSEEVENTF_WHEEL})
            n += (i.mi.dwFlags & bit) ? 1 : 0;
    }
    return n;
}

// Waits until `sink` got `count` input messages of its own. A low-level hook
// runs before its input is queued, and a queue hands out posted messages
// before input, so by then everything posted for that input has arrived.
::testing::AssertionResult Reached(Sink& sink, size_t count) {
    // The wait accepts more than `count`, so surplus input does not turn into a timeout.
    if (guitest::PumpUntil([&] { return sink.input.size() >= count; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the focused window got " << sink.input.size() << " of " << count
                                         << " input messages";
}

::testing::AssertionResult Send(Sink& sink, std::vector<INPUT> in) {
    // One call for the whole batch: SendInput inserts it as an unbroken series, so no other input
    // gets between the events. A smaller return value means some were refused, and waiting for
    // their messages would be pointless.
    const UINT sent = SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    if (sent != in.size())
        return ::testing::AssertionFailure() << "SendInput took " << sent << " of " << in.size();
    return Reached(sink, WindowMessagesFor(in));
}

// Keys go to the focused window and buttons to the one under the cursor. SetUp makes both the
// visible sink, so a single log shows the order of mixed input.
class KBHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sink.hwnd());
        ASSERT_TRUE(other.hwnd());
        SetForegroundWindow(sink.hwnd());
        SetFocus(sink.hwnd());
        // Activation may take effect some time after the request, so both conditions are polled.
        // Sending keys earlier could deliver them to another program.
        const auto focused = [&] { return GetForegroundWindow() == sink.hwnd() && GetFocus() == sink.hwnd(); };
        ASSERT_TRUE(guitest::PumpUntil(focused)) << "the test window did not get the focus";
        const POINT c = sink.Centre();
        SetCursorPos(c.x, c.y);
        // Messages caused by the activation and the cursor move are taken out first and then
        // dropped, leaving each test with empty logs.
        guitest::PumpPending();
        sink.Clear();
    }

    // Uses EXPECT because GoogleTest's fatal assertions need a function that returns void. The
    // caller still gets the object on failure and has to assert Complete itself.
    std::unique_ptr<KBHookLib> Load() {
        auto lib = std::make_unique<KBHookLib>();
        EXPECT_TRUE(lib->Complete()) << "KBHook.dll or one of its exports is missing in "
                                     << testing::PrintToString(guitest::BuiltProgramFolder());
        return lib;
    }

    // Covers 100 to 300 on both axes; the hidden second window starts at x = 400, clear of it.
    Sink sink{100, 100, true};
    Sink other{400, 100, false};  // a second window that should be posted nothing
};

const std::vector<INPUT> kTapAndClick = {Down('A'), Up('A'), MouseInput(MOUSEEVENTF_LEFTDOWN),
                                         MouseInput(MOUSEEVENTF_LEFTUP)};
// The posts with both hooks enabled: keys and buttons use different messages but keep the order of
// the input.
const Posts kTapAndClickPosts = {Key('A', 0), Key('A', 0x80), Button(WM_LBUTTONDOWN), Button(WM_LBUTTONUP)};

// One installation serves every row, so each row must release whatever it presses; a key left down
// would change what the next row sees. The table is built inside the test because its moves need
// the sink's centre.
TEST_F(KBHookTest, EachKeyAndButtonChangeIsPostedInOrder) {
    const struct {
        const char* name;
        std::vector<INPUT> input;
        Posts posted;
    } cases[] = {
        {"a key's press then its release (injected, yet a plain press)", {Down('A'), Up('A')},
         {Key('A', 0), Key('A', 0x80)}},
        {"A, then B while A is held, B released, A released", {Down('A'), Down('B'), Up('B'), Up('A')},
         {Key('A', 0), Key('B', 0), Key('B', 0x80), Key('A', 0x80)}},
        {"an extended key carries bit 0", {KeyInput(VK_RIGHT, false, true), KeyInput(VK_RIGHT, true, true)},
         {Key(VK_RIGHT, 1), Key(VK_RIGHT, 0x81)}},
        {"a key under Alt is a plain press", {Down(VK_LMENU), Down('A'), Up('A'), Up(VK_LMENU)},
         {Key(VK_LMENU, 0), Key('A', 0), Key('A', 0x80), Key(VK_LMENU, 0x80)}},
        {"left, right and middle buttons",
         {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP), MouseInput(MOUSEEVENTF_RIGHTDOWN),
          MouseInput(MOUSEEVENTF_RIGHTUP), MouseInput(MOUSEEVENTF_MIDDLEDOWN), MouseInput(MOUSEEVENTF_MIDDLEUP)},
         {Button(WM_LBUTTONDOWN), Button(WM_LBUTTONUP), Button(WM_RBUTTONDOWN), Button(WM_RBUTTONUP),
          Button(WM_MBUTTONDOWN), Button(WM_MBUTTONUP)}},
        {"X buttons say which",
         {MouseInput(MOUSEEVENTF_XDOWN, XBUTTON1), MouseInput(MOUSEEVENTF_XUP, XBUTTON1),
          MouseInput(MOUSEEVENTF_XDOWN, XBUTTON2), MouseInput(MOUSEEVENTF_XUP, XBUTTON2)},
         {Button(WM_XBUTTONDOWN, 1), Button(WM_XBUTTONUP, 1), Button(WM_XBUTTONDOWN, 2), Button(WM_XBUTTONUP, 2)}},
        {"a click inside a held key keeps its place",
         {Down('A'), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP), Up('A')},
         {Key('A', 0), Button(WM_LBUTTONDOWN), Button(WM_LBUTTONUP), Key('A', 0x80)}},
        {"moves and the wheel post nothing",
         {MoveTo({sink.Centre().x + 20, sink.Centre().y}), MouseInput(MOUSEEVENTF_WHEEL, WHEEL_DELTA),
          MoveTo(sink.Centre())},
         {}},
    };
    auto lib = Load();
    ASSERT_TRUE(lib->Complete());
    lib->InstallAsEditor(sink.hwnd());
    lib->Enable(TRUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.Clear();
        // Fatal, since input that arrives late would be logged under the next row.
        ASSERT_TRUE(Send(sink, c.input));
        EXPECT_EQ(sink.posted, c.posted);
    }
    EXPECT_TRUE(other.posted.empty());
}

TEST_F(KBHookTest, OnlyEnabledAndInstalledHooksPost) {
    using Setup = std::function<void(const KBHookLib&, HWND sink, HWND other)>;
    // The two halves of kTapAndClickPosts. Every row below sends the same four inputs, so a row
    // that expects only keys also proves that the mouse hook stayed silent.
    const Posts keys = {Key('A', 0), Key('A', 0x80)};
    const Posts buttons = {Button(WM_LBUTTONDOWN), Button(WM_LBUTTONUP)};
    const struct {
        const char* name;
        Setup setup;  // after the editor's installation, both disabled
        Posts posted;
    } cases[] = {
        {"as installed", [](const KBHookLib&, HWND, HWND) {}, {}},
        {"keys enabled", [](const KBHookLib& k, HWND, HWND) { k.enablehook(TRUE); }, keys},
        {"mouse enabled", [](const KBHookLib& k, HWND, HWND) { k.enablemousehook(TRUE); }, buttons},
        {"enabled, then disabled", [](const KBHookLib& k, HWND, HWND) { k.Enable(TRUE); k.Enable(FALSE); }, {}},
        {"installed twice: posted once",
         [](const KBHookLib& k, HWND s, HWND) { k.installhook(s); k.installmousehook(s); k.Enable(TRUE); },
         kTapAndClickPosts},
        {"keyboard hook removed",
         [](const KBHookLib& k, HWND, HWND) { k.Enable(TRUE); k.removehook(); }, buttons},
        {"mouse hook removed",
         [](const KBHookLib& k, HWND, HWND) { k.Enable(TRUE); k.removemousehook(); }, keys},
        {"both removed", [](const KBHookLib& k, HWND, HWND) { k.Enable(TRUE); k.removehook(); k.removemousehook(); },
         {}},
        {"removed and installed again: disabled",
         [](const KBHookLib& k, HWND s, HWND) {
             // Enables before removing, to show that the enabled state does not survive a removal:
             // the new hooks must start disabled and post nothing.
             k.Enable(TRUE);
             k.removehook();
             k.removemousehook();
             k.installhook(s);
             k.installmousehook(s);
         },
         {}},
        {"removed, installed again and enabled",
         [](const KBHookLib& k, HWND s, HWND) {
             // Follows the same path but enables at the end, so all four posts are due again, each
             // of them once.
             k.removehook();
             k.removemousehook();
             k.installhook(s);
             k.installmousehook(s);
             k.Enable(TRUE);
         },
         kTapAndClickPosts},
        {"hookDlg names the receiver",
         [](const KBHookLib& k, HWND s, HWND o) {
             // Both install calls name the other window, and hookDlg comes last. All posts must
             // then go to the sink, and the check after the input confirms that the other window
             // got none.
             k.installhook(o);
             k.installmousehook(o);
             k.hookDlg(s);
             k.Enable(TRUE);
         },
         kTapAndClickPosts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh load for each row, so no hook or enabled flag carries over from the row before.
        auto lib = Load();
        ASSERT_TRUE(lib->Complete());
        lib->InstallAsEditor(sink.hwnd());
        c.setup(*lib, sink.hwnd(), other.hwnd());
        // Setup may leave traces in the logs, so they are emptied just before the input.
        sink.Clear();
        ASSERT_TRUE(Send(sink, kTapAndClick));
        EXPECT_EQ(sink.posted, c.posted);
        EXPECT_TRUE(other.posted.empty());
        // Runs even where the row already removed a hook, so for those rows the remove exports are
        // also called with nothing installed.
        lib->removehook();
        lib->removemousehook();
    }
}

// A hook that swallowed input would already fail in Send, which waits for four messages in the
// window itself.
TEST_F(KBHookTest, InputStillReachesTheFocusedWindow) {
    auto lib = Load();
    ASSERT_TRUE(lib->Complete());
    lib->InstallAsEditor(sink.hwnd());
    lib->Enable(TRUE);
    ASSERT_TRUE(Send(sink, kTapAndClick));
    // The press reports MK_LBUTTON as held; by the release the button is up, so its wParam is 0.
    const Posts expected = {
        {WM_KEYDOWN, 'A', 0}, {WM_KEYUP, 'A', 0}, {WM_LBUTTONDOWN, MK_LBUTTON, 0}, {WM_LBUTTONUP, 0, 0}};
    EXPECT_EQ(sink.input, expected);
    EXPECT_EQ(sink.posted, kTapAndClickPosts);
}

TEST_F(KBHookTest, UnloadingRemovesHooksLeftInstalled) {
    auto lib = Load();
    ASSERT_TRUE(lib->Complete());
    lib->InstallAsEditor(sink.hwnd());
    lib->Enable(TRUE);
    lib.reset();  // no remove calls: input must neither call freed code nor stop
    ASSERT_TRUE(Send(sink, kTapAndClick));
    EXPECT_TRUE(sink.posted.empty());

    // Loaded again (as the next editor does), a hook left behind would post twice.
    lib = Load();
    ASSERT_TRUE(lib->Complete());
    lib->InstallAsEditor(sink.hwnd());
    lib->Enable(TRUE);
    sink.Clear();
    ASSERT_TRUE(Send(sink, kTapAndClick));
    // A surviving pair of hooks would make eight posts here in place of four.
    EXPECT_EQ(sink.posted, kTapAndClickPosts);
}

// ---- Input through the X server, as a user gives it ----

// Starts /usr/bin/xdotool with `args` (Wine starts host programs by their
// Unix path); false when it cannot be started. Its process cannot be waited
// on under Wine: the caller waits for the input it makes.
bool StartXdotool(const std::wstring& args) {
    // A local string, because CreateProcessW may write into the command line it is given and so
    // must not get a literal.
    std::wstring cmd = L"/usr/bin/xdotool " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    // Closing the handles does not stop the process; it goes on and makes its input.
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

TEST_F(KBHookTest, InputThroughTheXServerIsPosted) {
    // Wine's X11 driver keeps the X window id in this property. Without it xdotool has no window
    // to focus, so the test is skipped.
    const auto xid = reinterpret_cast<ULONG_PTR>(GetPropW(sink.hwnd(), L"__wine_x11_whole_window"));
    if (!xid)
        GTEST_SKIP() << "the test window has no X window (not Wine's X11 driver)";
    // X numbers the middle button 2 and the right one 3, and uses 8 and 9 for the two X buttons.
    // Each action makes one press and one release, which is why the wait below is for 2 messages.
    const struct {
        const wchar_t* action;
        Posts posted;
    } cases[] = {
        {L"key a", {Key('A', 0), Key('A', 0x80)}},
        {L"key Right", {Key(VK_RIGHT, 1), Key(VK_RIGHT, 0x81)}},
        {L"click 1", {Button(WM_LBUTTONDOWN), Button(WM_LBUTTONUP)}},
        {L"click 2", {Button(WM_MBUTTONDOWN), Button(WM_MBUTTONUP)}},
        {L"click 3", {Button(WM_RBUTTONDOWN), Button(WM_RBUTTONUP)}},
        {L"click 8", {Button(WM_XBUTTONDOWN, 1), Button(WM_XBUTTONUP, 1)}},
        {L"click 9", {Button(WM_XBUTTONDOWN, 2), Button(WM_XBUTTONUP, 2)}},
    };
    auto lib = Load();
    ASSERT_TRUE(lib->Complete());
    lib->InstallAsEditor(sink.hwnd());
    lib->Enable(TRUE);
    const POINT c = sink.Centre();
    for (const auto& x : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(x.action)));
        sink.Clear();
        wchar_t args[160];
        // xdotool carries out its chained commands in order: it focuses the window and waits for
        // that, moves the cursor to the centre, then performs the action.
        swprintf(args, 160, L"windowfocus --sync %lu mousemove %ld %ld %ls", static_cast<unsigned long>(xid),
                 c.x, c.y, x.action);
        if (!StartXdotool(args))
            GTEST_SKIP() << "/usr/bin/xdotool cannot be started (error " << GetLastError() << ")";
        ASSERT_TRUE(Reached(sink, 2));
        EXPECT_EQ(sink.posted, x.posted);
    }
}

}  // namespace
