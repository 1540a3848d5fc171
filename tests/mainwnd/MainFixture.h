// The main window under test, in process: a program folder of the test's own
// (a small skin file in two languages that places every control of the
// window, and tiny pictures), the user's settings folder put aside, and the
// dialog created modeless on the test display with its dialogs replaced by
// recorders.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "UserFolderAside.h"
#include "ZucfgDlg.h"
#include "settings/Records.h"

namespace maintest {

// Captions of the fixture's skin, per language; the skin's own texts are
// "<caption>" in English and "<caption>_es" in Spanish where they differ.
extern const wchar_t kEnglishOk[];   // [MAIN] 4 in skin_En.ini
extern const wchar_t kSpanishOk[];   // [MAIN] 4 in skin_SP.ini
constexpr COLORREF kWindowColor = RGB(12, 20, 40);       // the window picture
constexpr COLORREF kBackgroundColor = RGB(40, 60, 90);   // BGDef.jpg
constexpr COLORREF kUserBackground = RGB(90, 30, 30);    // ProgramFolder::UserPicture
constexpr COLORREF kProfileDefColor = RGB(70, 70, 20);   // ProfileDef.jpg

// One entry of the fixture skin: the same rectangle in both languages.
struct Entry {
    const wchar_t* section;
    const wchar_t* key;
    RECT rect;
};

// The program folder the dialog reads from, and the user's per-user folder
// emptied for the test (the real one waits beside it and comes back).
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::wstring& Dir() const { return m_dir; }  // with a trailing backslash
    std::wstring UserFolder() const { return m_user.Folder(); }
    std::wstring SettingsPath() const { return m_user.SettingsPath(); }
    std::wstring MacroPath() const { return m_user.MacroPath(); }
    // A picture file (solid colour) anywhere; the path.
    std::wstring UserPicture(const std::wstring& name, COLORREF color) const;

private:
    std::wstring m_dir;
    testcommon::UserFolderAside m_user{L".mainwnd-backup", true};
};

// A file's bytes ("" when it cannot be read).
std::string ReadFile(const std::wstring& path);

// The rectangle the fixture skin gives [section] key (empty when it has none).
CRect SkinRectOf(const wchar_t* section, const wchar_t* key);
// Every entry the fixture skin places.
const std::vector<Entry>& SkinEntries();

// The dialog with its dialogs recorded instead of shown.
class CTestDlg : public CZucfgDlg {
public:
    std::vector<int> warnings;
    INT_PTR warningResult = IDOK;
    std::vector<CString> pickerCaptions;
    BOOL pickerResult = FALSE;
    COLORREF pickerColor = 0;
    int preferenceCalls = 0;
    INT_PTR preferenceResult = IDCANCEL;
    int preferenceLanId = 1;
    std::vector<int> editorCalls;
    BOOL editorSaved = FALSE;
    int browseCalls = 0;
    CString browseResult;

    INT_PTR RunWarning(int type) override;
    BOOL RunColorPicker(const CString& caption, COLORREF* color) override;
    INT_PTR RunPreference(int* lanId) override;
    BOOL RunMacroEditor(int position) override;
    CString BrowseJpgFile() override;
};

// A settings record as a first start writes it, with the language set.
MouseSetting DefaultSettings(int lanId = 1);

class MainDlgTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes GamingMouse (before Open, or to be reloaded).
    void WriteSettings(const MouseSetting& s) const;
    // Creates the dialog (visible, painted once); false when it failed.
    bool Open();
    // The same with a dialog of the test's own (a CTestDlg that records more).
    bool OpenAs(std::unique_ptr<CTestDlg> d);
    void Close();

    // A click (code 0) or double click (code 5) from a control, as a skin
    // button sends it.
    BOOL Click(CWnd& control, UINT code = 0);
    BOOL DoubleClick(CWnd& control);
    // Sends a message to the dialog through its window procedure.
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0);
    // Paints the whole window now and captures its client area from the screen.
    guitest::Capture Paint();
    // The dialog ended (EndDialog) with this result, -1 while it runs.
    INT_PTR Result() const { return dlg ? dlg->m_nModalResult : -1; }

    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<CTestDlg> dlg;
};

}  // namespace maintest
