/*
 * Runs the macro editor dialog against a skin, a macro store and a clock that belong to the test.
 * The constructor points the global store path at a temporary file and installs the clock; the
 * destructor closes the dialog and puts both back. A test usually writes a store, opens the dialog
 * for a position, acts through clicks, hook messages and selections, and then reads back events,
 * rows or the raw store text. Those actions and the row reader use the open dialog, so Open has to
 * come before them.
 */
#include "MacroEditorFixture.h"

#include <cstdio>

#include "Clock.h"
#include "SkinGlobals.h"
#include "settings/IniFile.h"

namespace edtest {

DWORD g_testNow = 1000;
DWORD TestClock() { return g_testNow; }

// Both rectangles repeat places from kSkin, which gives left, top, width and height: 20,20,100,30
// becomes right 120 and bottom 50, and the list's 20,170,300,180 becomes 320 and 350. Change them
// together.
const CRect kRecordRect(20, 20, 120, 50);
const CRect kListRect(20, 170, 320, 350);

namespace {

// Every control placed; button texts name pictures the folder does not
// have, which leaves them plain. The delay rows read "Delay <n> ms".
constexpr char kSkin[] =
    "[MAINSCREEN]\r\nMain=editor.bmp\r\n"
    "[MAINMASK]\r\nMask=editor_mask.bmp\r\n"
    "[MACRO_EDIT_POS]\r\n"
    "1=plate,500,350,80,30,OK,FALSE\r\n"
    "2=plate,400,350,80,30,Cancel,FALSE\r\n"
    "3=plate,20,20,100,30,Record,FALSE\r\n"
    "4=plate,130,20,100,30,Modify,FALSE\r\n"
    "5=plate,240,20,100,30,Delete,FALSE\r\n"
    "6=plate,350,20,100,30,Up,FALSE\r\n"
    "7=plate,460,20,100,30,Down,FALSE\r\n"
    "8=option,20,60,100,24,Measured,FALSE\r\n"
    "9=option,130,60,100,24,Fixed,FALSE\r\n"
    "10=option,240,60,100,24,NoDelay,FALSE\r\n"
    "11=option,20,90,100,24,Once,FALSE\r\n"
    "12=option,130,90,100,24,Times,FALSE\r\n"
    "13=option,240,90,100,24,Hold,FALSE\r\n"
    "14=option,350,90,100,24,Toggle,FALSE\r\n"
    "15=edit,20,130,200,24,name,FALSE\r\n"
    "16=edit,240,130,60,24,delay,FALSE\r\n"
    "17=edit,320,130,60,24,repeat,FALSE\r\n"
    "18=list,20,170,300,180,Delay ,FALSE\r\n"
    "[MACRO_EDIT_TEXT]\r\n"
    "1=title,340,170,240,30,Edit macro,FALSE\r\n"
    "2=title,340,170,240,30,New macro,FALSE\r\n"
    "6=text,310,130,10,24,ms,FALSE\r\n"
    "[MACRO_EDIT_PIC]\r\n1=panel,0,0,10,10,panel.png,FALSE\r\n"
    "[MAIN_PIC]\r\nFRRAME=frame,0,0,10,10,frame.png,FALSE\r\n";

}  // namespace

// Lets a failed comparison show readable numbers; the code is printed in decimal, so {0x14, 1}
// appears as {20,1}.
std::ostream& operator<<(std::ostream& os, const Ev& e) { return os << "{" << e.code << "," << e.value << "}"; }

std::vector<Ev> EventsOf(const CDlgMacroSet& d) {
    std::vector<Ev> out;
    // Reads only as far as the editor's own count; the array behind it has a fixed size.
    for (int i = 0; i < d.GetEventCount(); ++i) out.push_back({d.GetEvents().Event[i].Code, d.GetEvents().Event[i].Value});
    return out;
}

MacroData MacroOf(const std::vector<Ev>& events) {
    // Unused events stay zero. Events beyond kMacroEvents are dropped, and values are cut to 16
    // bits, so 65536 would become 0.
    MacroData m{};
    for (size_t i = 0; i < events.size() && i < kMacroEvents; ++i)
        m.Event[i] = MacroEvent{static_cast<uint8_t>(events[i].code), 0, static_cast<uint16_t>(events[i].value)};
    return m;
}

// The old store path is saved in the initializer list, before the body replaces the global.
MacroEditorTest::MacroEditorTest()
    : DialogSkin(kSkin, {{L"editor.bmp", kWindowW, kWindowH, RGB(10, 20, 30)},
                         {L"editor_mask.bmp", kWindowW, kWindowH, RGB(0, 0, 0)}}),
      m_oldStore(g_strMacroFile) {
    m_store = TempPath(L"macrostore");
    // A file left by an earlier run must not be taken for this test's store.
    DeleteFileW(m_store.c_str());
    g_strMacroFile = m_store.c_str();
    fw::SetTickSource(&TestClock);
    ::SetCursorPos(1270, 1010);  // away from the record button
}

MacroEditorTest::~MacroEditorTest() {
    // First of all, so that the dialog is destroyed while the test's store path and clock still
    // apply.
    Close();
    fw::SetTickSource(nullptr);
    g_strMacroFile = m_oldStore;
    DeleteFileW(m_store.c_str());
}

// Position and section number are separate things: a list with numbers 7 and 2 writes Total=2, 0=7
// and 1=2, and fills the sections MacroProfile7 and MacroProfile2. The repeat settings are the
// same for all entries.
void MacroEditorTest::WriteStore(const std::vector<std::pair<int, std::vector<Ev>>>& list, int reaptType,
                                 int reaptTimes) {
    CIniSnapshot ini{m_store};
    ini.WriteInt(L"Setting", L"Total", static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
        CString key, sec, entryName;
        key.Format(L"%d", static_cast<int>(i));
        sec.Format(L"MacroProfile%d", list[i].first);
        entryName.Format(L"Entry %d", list[i].first);
        ini.WriteInt(L"Setting", key, list[i].first);
        ini.WriteString(sec, L"Name", entryName);
        ini.WriteInt(sec, L"ReaptTimes", reaptTimes);
        ini.WriteInt(sec, L"ReaptType", reaptType);
        const MacroData m = MacroOf(list[i].second);
        ini.WriteStruct(sec, L"Macro", &m, sizeof m);
    }
    ASSERT_TRUE(ini.Commit());
}

std::string MacroEditorTest::StoreText() const {
    std::string out;
    // Binary mode keeps the line ends as they are in the file. A missing file gives an empty
    // string, the same as an empty one.
    FILE* f = _wfopen(m_store.c_str(), L"rb");
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    fclose(f);
    return out;
}

// The returned reference is valid until the next Open or Close. The position is set before the
// window is created.
CTestMacroSet& MacroEditorTest::Open(int pos) {
    Close();
    dlg = std::make_unique<CTestMacroSet>(nullptr, &entries);
    dlg->SetMacroIndex(pos);
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(dlg->Create(CDlgMacroSet::kTemplateId, nullptr));
    dlg->ShowWindow(SW_SHOW);
    PumpTranslated();
    return *dlg;
}

void MacroEditorTest::Close() {
    if (dlg) {
        // The dialog may have destroyed its window already; then only the object is left to free.
        // A second Close finds no dialog and does nothing.
        if (dlg->m_hWnd) dlg->DestroyWindow();
        dlg.reset();
        PumpTranslated();
    }
}

// What a skinned button sends its parent for a click.
void MacroEditorTest::Click(CWnd& button) {
    ::SendMessageW(*dlg, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    PumpTranslated();
}

// Sent, not posted: the editor has handled the input when this returns.
void MacroEditorTest::Hook(WPARAM w, LPARAM l) { dlg->SendMessage(WM_HOOKINPUT, w, l); }

// Sets the selection directly, without the message the list posts to its parent when a key moves
// it.
void MacroEditorTest::Select(int row) { dlg->m_listEvent.SetCurSel(row); }

// Returns copies in list order, so they stay valid when the list changes or the dialog closes.
std::vector<std::wstring> MacroEditorTest::Rows() {
    std::vector<std::wstring> out;
    for (int i = 0; i < dlg->m_listEvent.GetCount(); ++i) {
        CString s;
        dlg->m_listEvent.GetText(i, s);
        out.emplace_back(s.GetString());
    }
    return out;
}

}  // namespace edtest
