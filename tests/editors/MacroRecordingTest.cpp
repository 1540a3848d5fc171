// Recording with real input: KBHook.dll from the program folder, keys and
// clicks typed through the X server with xdotool while the editor has the
// focus, as a user records a macro.
#include <gtest/gtest.h>

#include "MacroEditorFixture.h"
#include "SkinGlobals.h"

using namespace edtest;

namespace {

// Wine starts host programs by their Unix path. Its process cannot be
// waited on under Wine: the caller waits for what the input does.
bool StartXdotool(const std::wstring& args) {
    std::wstring cmd = L"/usr/bin/xdotool " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

// As the program's loops run: each message offered to the translation chain.
bool PumpTranslatedUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - spent, QS_ALLINPUT);
        PumpTranslated();
    }
    return true;
}

class MacroRecording : public MacroEditorTest {
protected:
    MacroRecording() {
        fw::SetTickSource(nullptr);  // real input takes real time
        CopyFileW((guitest::BuiltProgramFolder() + L"KBHook.dll").c_str(), (std::wstring(g_szAppDir) + L"KBHook.dll").c_str(),
                  FALSE);
    }
    CPoint Screen(CPoint client) const {
        dlg->ClientToScreen(&client);
        return client;
    }
};

TEST_F(MacroRecording, KeysAndClicksTypedThroughTheXServerAreRecorded) {
    Open(-1);
    SetForegroundWindow(*dlg);
    const auto xid = reinterpret_cast<ULONG_PTR>(GetPropW(*dlg, L"__wine_x11_whole_window"));
    if (!xid) GTEST_SKIP() << "the editor has no X window (not Wine's X11 driver)";
    const CPoint record = Screen(kRecordRect.CenterPoint());
    const CPoint surface = Screen(CPoint(450, 250));  // no control there

    // Start with a click on the record button, type a and b, click the
    // editor's surface, stop with a click on the record button.
    bool started = false;
    wchar_t args[400];
    swprintf(args, 400,
             L"windowfocus --sync %lu mousemove --sync %ld %ld click 1 sleep 0.3 key --delay 60 a b sleep 0.1 "
             L"mousemove --sync %ld %ld click 1 sleep 0.3 mousemove --sync %ld %ld click 1",
             static_cast<unsigned long>(xid), record.x, record.y, surface.x, surface.y, record.x, record.y);
    if (!StartXdotool(args)) GTEST_SKIP() << "/usr/bin/xdotool cannot be started (error " << GetLastError() << ")";
    ASSERT_TRUE(PumpTranslatedUntil([&] { return started = started || dlg->IsRecording(); }, 5000))
        << "the click on the record button did not start recording";
    ASSERT_TRUE(PumpTranslatedUntil([&] { return !dlg->IsRecording(); }, 8000))
        << "recording did not stop; recorded " << dlg->GetEventCount() << " events";
    PumpTranslatedUntil([] { return false; }, 300);  // anything late would be refused

    const std::vector<Ev> events = EventsOf(*dlg);
    ASSERT_EQ(11u, events.size()) << testing::PrintToString(events);
    const int codes[] = {0x14, kDelay, 0x14, kDelay, 0x2F, kDelay, 0x2F, kDelay, 1, kDelay, 1};
    const int values[] = {1, -1, 0, -1, 1, -1, 0, -1, 1, -1, 0};
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << i);
        EXPECT_EQ(codes[i], events[i].code);
        if (values[i] >= 0) {
            EXPECT_EQ(values[i], events[i].value);
        } else {
            EXPECT_GE(events[i].value, 1);  // measured: whatever the input took
            EXPECT_LE(events[i].value, 12750);
        }
    }
    const std::vector<std::wstring> rows = {L"A", L"Delay " + std::to_wstring(events[1].value) + L" ms", L"A"};
    for (size_t i = 0; i < rows.size(); ++i) {
        CString text;
        dlg->m_listEvent.GetText(static_cast<int>(i), text);
        EXPECT_EQ(rows[i], text.GetString());
    }
    CString last;
    dlg->m_listEvent.GetText(10, last);
    EXPECT_EQ(std::wstring(L"Left Button"), last.GetString());
    EXPECT_FALSE(dlg->m_btnRecord.IsChecked());
    EXPECT_TRUE(dlg->m_btnOK.IsWindowEnabled());
}

}  // namespace
