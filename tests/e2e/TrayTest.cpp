// The tray menu's texts and the tray data, without a shell.
#include "service/ServiceMessages.h"
#include "service/Tray.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Looks the item up by its command id, not its position, so a text attached to the wrong command
// shows up in the comparison. The zeroed buffer makes a missing item or an empty text come back as
// an empty string.
std::wstring ItemText(HMENU menu, UINT id) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, id, text, 128, MF_BYCOMMAND);
    return text;
}

// A language file of this test's own.
class LanguageFileTest : public testing::Test {
protected:
    void SetUp() override {
        wchar_t dir[MAX_PATH];
        GetTempPathW(MAX_PATH, dir);
        // The process id in the name keeps two test programs running at once from writing and
        // deleting each other's file. GetTempPathW ends its result with a backslash, so none is
        // added here.
        m_path = std::wstring(dir) + L"nebrix-tray-" + std::to_wstring(GetCurrentProcessId()) + L".ini";
    }
    void TearDown() override { DeleteFileW(m_path.c_str()); }
    void Write(const char* text) {
        // Binary mode writes the "\r\n" of the literals as it stands; text mode would turn it into
        // "\r\r\n".
        FILE* f = _wfopen(m_path.c_str(), L"wb");
        ASSERT_NE(nullptr, f);
        fputs(text, f);
        fclose(f);
    }
    std::wstring m_path;
};

TEST_F(LanguageFileTest, ItemsTakeTheirTextsFromTrayString) {
    // Key 1 stands in both sections with different texts, so a lookup that ignored the section
    // would yield "not this".
    Write("[FUNC_STRING]\r\n1=not this\r\n[TRAY_STRING]\r\n1=Open it\r\n2=Hide it\r\n");
    CMenu menu;
    ASSERT_TRUE(BuildTrayMenu(menu, m_path));
    ASSERT_EQ(2, menu.GetMenuItemCount());
    EXPECT_EQ(ID_TRAY_OPEN, menu.GetMenuItemID(0));
    EXPECT_EQ(ID_TRAY_HIDE, menu.GetMenuItemID(1));
    EXPECT_EQ(L"Open it", ItemText(menu, ID_TRAY_OPEN));
    EXPECT_EQ(L"Hide it", ItemText(menu, ID_TRAY_HIDE));
}

TEST_F(LanguageFileTest, MissingKeysOrFileGiveEmptyItems) {
    Write("[TRAY_STRING]\r\n2=Hide it\r\n");
    // The first path is a file that lacks key 1, the second a file that does not exist; both must
    // still give two items.
    for (const std::wstring& path : {m_path, m_path + L".missing"}) {
        CMenu menu;
        ASSERT_TRUE(BuildTrayMenu(menu, path));
        ASSERT_EQ(2, menu.GetMenuItemCount());
        EXPECT_EQ(L"", ItemText(menu, ID_TRAY_OPEN));
    }
}

TEST(Tray, LanguageFileFollowsLanId) {
    EXPECT_EQ(L"C:\\p\\Lan\\skin_En.ini", LanguageFile(L"C:\\p", 1));
    EXPECT_EQ(L"C:\\p\\Lan\\skin_Sp.ini", LanguageFile(L"C:\\p", 0));
    EXPECT_EQ(L"C:\\p\\Lan\\skin_Sp.ini", LanguageFile(L"C:\\p", 2));
}

// The product's language files have both texts, and they differ.
TEST(Tray, ProductLanguageFilesHaveTheTexts) {
    std::wstring bin = ProgramFolder() + L"\\..\\..\\bin";
    CMenu en, sp;
    ASSERT_TRUE(BuildTrayMenu(en, LanguageFile(bin, 1)));
    ASSERT_TRUE(BuildTrayMenu(sp, LanguageFile(bin, 0)));
    for (UINT id : {ID_TRAY_OPEN, ID_TRAY_HIDE}) {
        EXPECT_NE(L"", ItemText(en, id));
        EXPECT_NE(L"", ItemText(sp, id));
        EXPECT_NE(ItemText(en, id), ItemText(sp, id));
    }
}

TEST(Tray, Data) {
    // Left uninitialised, so the values checked below must come from FillTrayData itself.
    NOTIFYICONDATAW d;
    HWND w = reinterpret_cast<HWND>(0x1234);
    HICON icon = reinterpret_cast<HICON>(0x5678);
    FillTrayData(d, w, icon);
    EXPECT_EQ(DWORD(NOTIFYICONDATAW_V3_SIZE), d.cbSize);
    EXPECT_EQ(w, d.hWnd);
    EXPECT_EQ(128u, d.uID);
    EXPECT_EQ(UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP), d.uFlags);
    EXPECT_EQ(0x465u, d.uCallbackMessage);
    EXPECT_EQ(icon, d.hIcon);
    EXPECT_STREQ(L"Nebrix PZW-730", d.szTip);
}

}  // namespace
