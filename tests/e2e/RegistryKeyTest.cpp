// CRegistryKey: path parsing, opening (creating when missing), values.
#include "service/RegistryKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The line member comes from __LINE__ in each row and goes into the trace, so a failure inside the
// loop names its row. For a row with ok FALSE, root and subKey are never compared.
struct ParseCase {
    int line;
    const wchar_t* path;
    BOOL ok;
    HKEY root;
    const wchar_t* subKey;
};

const ParseCase kParse[] = {
    {__LINE__, L"HKEY_CURRENT_USER\\Control Panel\\Mouse", TRUE, HKEY_CURRENT_USER, L"Control Panel\\Mouse"},
    {__LINE__, L"hkey_current_user\\Control Panel\\Mouse", TRUE, HKEY_CURRENT_USER, L"Control Panel\\Mouse"},
    {__LINE__, L"HKEY_LOCAL_MACHINE\\Software", TRUE, HKEY_LOCAL_MACHINE, L"Software"},
    {__LINE__, L"HKEY_CURRENT_CONFIG\\A", TRUE, HKEY_CURRENT_CONFIG, L"A"},
    {__LINE__, L"Hkey_Classes_Root\\.txt", TRUE, HKEY_CLASSES_ROOT, L".txt"},
    // any other first part: the machine's key and the whole text
    {__LINE__, L"HKCU\\Control Panel", TRUE, HKEY_LOCAL_MACHINE, L"HKCU\\Control Panel"},
    {__LINE__, L"HKEY_CURRENT_USERS\\x", TRUE, HKEY_LOCAL_MACHINE, L"HKEY_CURRENT_USERS\\x"},
    {__LINE__, L"HKEY_CURRENT_USER", FALSE, nullptr, L""},
};

TEST(RegistryKey, ParsePath) {
    for (const ParseCase& c : kParse) {
        SCOPED_TRACE(testing::Message() << "case at line " << c.line);
        CRegistryKey key;
        EXPECT_EQ(c.ok, key.ParsePath(c.path));
        if (c.ok) {
            EXPECT_EQ(c.root, key.Root());
            EXPECT_STREQ(c.subKey, key.SubKey());
        }
    }
}

TEST(RegistryKey, FailedParseKeepsRootAndSubKey) {
    CRegistryKey key;
    ASSERT_TRUE(key.ParsePath(L"HKEY_CURRENT_USER\\Software\\Nebrix"));
    EXPECT_FALSE(key.ParsePath(L"no backslash"));
    // This path has a backslash and a known root, so it can fail only on length: 260 characters
    // follow the backslash.
    EXPECT_FALSE(key.ParsePath((L"HKEY_CURRENT_USER\\" + std::wstring(260, L'k')).c_str()));
    EXPECT_EQ(HKEY_CURRENT_USER, key.Root());
    EXPECT_STREQ(L"Software\\Nebrix", key.SubKey());
    // 259 characters still fit
    EXPECT_TRUE(key.ParsePath((L"HKEY_CURRENT_USER\\" + std::wstring(259, L'k')).c_str()));
}

// A key of this test's own, removed afterwards.
class TestKey : public testing::Test {
protected:
    // Must name the same key as the literal paths passed to Open in the tests. If they differ,
    // TearDown deletes nothing and the created key stays in the user's registry.
    const wchar_t* kSub = L"Software\\NebrixRegistryKeyTest";
    // The result is ignored because a test that creates no key leaves nothing to delete.
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kSub); }
};

TEST_F(TestKey, OpenCreatesAndSetStringWrites) {
    CRegistryKey key;
    ASSERT_TRUE(key.Open(L"HKEY_CURRENT_USER\\Software\\NebrixRegistryKeyTest", KEY_ALL_ACCESS));
    ASSERT_TRUE(key.SetString(L"Text", L"10"));
    wchar_t buf[16] = {};
    DWORD size = sizeof buf, type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, kSub, L"Text", RRF_RT_ANY, &type, buf, &size));
    EXPECT_EQ(DWORD(REG_SZ), type);
    // RegGetValueW reports bytes and counts the terminator: two digits and a null are 3 characters
    // of 2 bytes, so 6.
    EXPECT_EQ(6u, size);
    EXPECT_STREQ(L"10", buf);

    key.Close();
    EXPECT_EQ(nullptr, key.Handle());
    EXPECT_STREQ(L"", key.SubKey());
    EXPECT_FALSE(key.SetString(L"Text", L"x"));  // closed
}

TEST_F(TestKey, OpenExistingDoesNotCreate) {
    CRegistryKey key;
    // Relies on the key being absent, which TearDown ensures after the tests that create it. The
    // raw open below then shows that the failed call left no key behind.
    EXPECT_FALSE(key.OpenExisting(HKEY_CURRENT_USER, kSub, KEY_READ));
    HKEY k;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kSub, 0, KEY_READ, &k));
}

TEST_F(TestKey, MovedKeyIsOwnedOnce) {
    CRegistryKey a;
    ASSERT_TRUE(a.Open(L"HKEY_CURRENT_USER\\Software\\NebrixRegistryKeyTest", KEY_ALL_ACCESS));
    HKEY h = a.Handle();
    CRegistryKey b(std::move(a));
    // Reads the moved-from object on purpose: it must have given up the handle, or two objects
    // would hold the same one.
    EXPECT_EQ(nullptr, a.Handle());
    EXPECT_EQ(h, b.Handle());
    // Writing through b shows that the handle is still open after the move, not merely equal in
    // value.
    EXPECT_TRUE(b.SetString(L"v", L"1"));
}

}  // namespace
