// The macro editor under test: a program folder with a small skin that
// places every control, a MacroSetting of the test's own, the main window's
// list as a stand-in, and helpers that act as the user does (buttons by
// their handles, hook messages as KBHook posts them).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DlgMacroSet.h"
#include "EditorsFixture.h"

// gtest shows texts, not pointers.
inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"';
    for (const wchar_t* p = s; *p; ++p) *os << (*p < 128 ? static_cast<char>(*p) : '?');
    *os << '"';
}

namespace edtest {

// The list the editor asks for a new entry's section and name.
struct FakeEntries : IMacroEntries {
    int freeNumber = 0;
    CString defaultName = L"Macro 1";
    int FindFreeEntryNumber() const override { return freeNumber; }
    CString GetDefaultEntryName(int) const override { return defaultName; }
};

// Watches the warnings instead of showing them.
class CTestMacroSet : public CDlgMacroSet {
public:
    using CDlgMacroSet::CDlgMacroSet;
    std::vector<int> warnings;

protected:
    void RunWarning(int type) override { warnings.push_back(type); }
};

// An event as the tests write them: code and value.
struct Ev {
    int code;
    int value;
    bool operator==(const Ev& o) const { return code == o.code && value == o.value; }
};
std::ostream& operator<<(std::ostream& os, const Ev& e);
constexpr int kDelay = 255;
std::vector<Ev> EventsOf(const CDlgMacroSet& dlg);
MacroData MacroOf(const std::vector<Ev>& events);

// Skin places of the editor's controls (client coordinates).
extern const CRect kRecordRect;
extern const CRect kListRect;
constexpr int kWindowW = 600, kWindowH = 400;

class MacroEditorTest : public ::testing::Test, public DialogSkin {
protected:
    MacroEditorTest();
    ~MacroEditorTest() override;

    std::wstring StorePath() const { return m_store; }
    // A store with these entries at positions 0.. (section numbers given).
    void WriteStore(const std::vector<std::pair<int, std::vector<Ev>>>& entries, int reaptType = 0,
                    int reaptTimes = 0);
    std::string StoreText() const;

    // Created modeless (its own loop is the test's) for position `pos`.
    CTestMacroSet& Open(int pos);
    void Close();
    void Click(CWnd& button);
    void Hook(WPARAM w, LPARAM l);
    void Select(int row);
    std::vector<std::wstring> Rows();

    FakeEntries entries;
    std::unique_ptr<CTestMacroSet> dlg;

private:
    std::wstring m_store;
    CString m_oldStore;
};

// The fixed clock controls read; advanced by the tests.
extern DWORD g_testNow;
DWORD TestClock();

}  // namespace edtest
