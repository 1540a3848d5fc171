// The in-place editor: Enter commits, Esc cancels, a click elsewhere
// commits; what a commit posts and parses; the text limit.
#include <gtest/gtest.h>

#include "EditorsFixture.h"
#include "Rename.h"

using namespace edtest;

namespace {

// The editor is declared after its host and so destroyed before it, while its parent window still
// exists.
struct InPlace : ::testing::Test {
    SkinFonts fonts;
    CHostWnd host{300, 200};
    std::unique_ptr<CRename> rename;

    void Open(const wchar_t* text, int limit) {
        // The flag is global: left set by an earlier case, it would make the Esc case fail.
        g_bRenameCommitted = FALSE;
        rename = std::make_unique<CRename>();
        rename->SetPlainMode(TRUE);
        rename->SetLimitText(limit);
        ASSERT_TRUE(rename->Create(CRename::kTemplateId, &host));
        rename->MoveWindow(40, 40, 120, 30);
        rename->SetText(text, 0);
        rename->BeginEdit();
        rename->ShowWindow(SW_SHOW);
        PumpTranslated();
        // Setup may have sent messages to the host too; from here the log holds only what the test
        // causes.
        host.ClearLog();
    }
    CEdit& Edit() { return *rename->GetEdit(); }
    void KeyUp(UINT vk) {
        Edit().PostMessage(WM_KEYUP, vk, 0xC0000001);
        PumpTranslated();
    }
};

TEST_F(InPlace, EnterAndAClickElsewhereCommitEscCancels) {
    enum Action { kEnter, kEscape, kFocusAway };
    const struct {
        const char* what;
        const wchar_t* typed;
        Action action;
        bool posted;
        // The number at the start of the text: -7x gives -7, while abc and an empty text give 0.
        // Not checked for Esc, which posts nothing.
        int value;
    } cases[] = {
        {"Enter", L"250", kEnter, true, 250},
        {"Enter, no digits", L"abc", kEnter, true, 0},
        {"Enter, empty", L"", kEnter, true, 0},
        {"Enter, sign", L"-7x", kEnter, true, -7},
        {"focus away", L"42", kFocusAway, true, 42},
        {"Esc", L"99", kEscape, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(L"50", 5);
        ASSERT_TRUE(rename->GetEdit());
        EXPECT_EQ(rename.get(), g_pActiveRename);
        Edit().SetWindowText(c.typed);
        switch (c.action) {
        case kEnter: KeyUp(VK_RETURN); break;
        case kEscape: KeyUp(VK_ESCAPE); break;
        case kFocusAway:
            // Stands for the click elsewhere: moving the focus to the host takes it from the edit
            // field, and that alone must commit.
            host.SetFocus();
            PumpTranslated();
            break;
        }
        EXPECT_FALSE(rename->IsEditing());
        EXPECT_EQ(nullptr, rename->GetEdit());
        EXPECT_TRUE(rename->IsWindowVisible());  // empty until its owner removes it
        const std::vector<WPARAM> done = host.Received(WM_RENAME_DONE);
        if (c.posted) {
            // Exactly one message, carrying the editor's address; a second commit while the field
            // closes would fail here.
            EXPECT_EQ((std::vector<WPARAM>{reinterpret_cast<WPARAM>(rename.get())}), done);
            EXPECT_TRUE(g_bRenameCommitted);
            EXPECT_EQ(c.value, g_nRenameValue);
            EXPECT_EQ(CString(c.typed), rename->GetText());
        } else {
            EXPECT_TRUE(done.empty());
            EXPECT_FALSE(g_bRenameCommitted);
        }
        rename.reset();
        PumpTranslated();
    }
}

TEST_F(InPlace, LimitRefusesTheSixthCharacterButShowsALongerStart) {
    Open(L"1234567", 5);
    EXPECT_EQ(CString(L"1234567"), Edit().GetWindowText());
    // The limit of 5 binds typing only: the seven characters set from code stay. With the field
    // emptied, six are sent and the sixth is dropped.
    Edit().SetWindowText(L"");
    for (wchar_t ch : std::wstring(L"123456")) Edit().SendMessage(WM_CHAR, ch, 1);
    EXPECT_EQ(CString(L"12345"), Edit().GetWindowText());
}

}  // namespace
