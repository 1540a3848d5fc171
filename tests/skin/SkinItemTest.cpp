// The skin entry parsers: field positions, missing fields, the flag anywhere,
// texts cut to the record's fields.
#include <gtest/gtest.h>

#include <string>

#include "SkinItem.h"

namespace {

struct EntryCase {
    const wchar_t* entry;
    const wchar_t* name;
    SkinRect rect;
    const wchar_t* text;
    bool flag;
};

const EntryCase kEntries[] = {
    {L"Ok,10,20,80,24,btn_ok,FALSE", L"Ok", {10, 20, 90, 44}, L"btn_ok", false},
    {L"Ok,10,20,80,24,btn_ok,TRUE", L"Ok", {10, 20, 90, 44}, L"btn_ok", true},
    // "TRUE" in the caption counts too; in the name it does not.
    {L"Ok,10,20,80,24,TRUE story,FALSE", L"Ok", {10, 20, 90, 44}, L"TRUE story", true},
    {L"TRUE,1,2,3,4,x,FALSE", L"TRUE", {1, 2, 4, 6}, L"x", false},
    {L"Ok,1,2,3,4,x,true", L"Ok", {1, 2, 4, 6}, L"x", false},
    // Further fields are skipped: the text is always the second-to-last.
    {L"Ok,1,2,3,4,5,6,pic.png,FALSE", L"Ok", {1, 2, 4, 6}, L"pic.png", false},
    {L"A,1,2,3,4", L"A", {1, 2, 4, 6}, L"3", false},
    // Fewer numbers: reading stops, the rest stay 0.
    {L"A,5,6,label,FALSE", L"A", {5, 6, 5, 6}, L"label", false},
    {L"A,5,x,7,8,label,FALSE", L"A", {5, 0, 5, 0}, L"label", false},
    {L"A,5 ,6,7,8,t,F", L"A", {5, 0, 5, 0}, L"t", false},
    {L"A, 5, -6,+7,8,t,F", L"A", {5, -6, 12, 2}, L"t", false},
    // Without any comma: no name, no text, the rectangle from the whole value.
    {L"12", L"", {12, 0, 12, 0}, L"", false},
    {L"TRUE", L"", {0, 0, 0, 0}, L"", true},
    {L"", L"", {0, 0, 0, 0}, L"", false},
    {L"OnlyName,", L"OnlyName", {0, 0, 0, 0}, L"", false},
    {L",,,", L"", {0, 0, 0, 0}, L"", false},
};

void ExpectRect(const SkinRect& want, const SkinRect& got, const wchar_t* entry) {
    EXPECT_EQ(want.left, got.left) << entry;
    EXPECT_EQ(want.top, got.top) << entry;
    EXPECT_EQ(want.right, got.right) << entry;
    EXPECT_EQ(want.bottom, got.bottom) << entry;
}

TEST(ParseSkinItem, FieldsOfEachEntryShape) {
    for (const EntryCase& c : kEntries) {
        SkinItem item;
        item.flag = true;  // cleared by the parser
        item.rect.left = 99;
        ASSERT_TRUE(ParseSkinItem(c.entry, &item));
        EXPECT_STREQ(c.name, item.name) << c.entry;
        ExpectRect(c.rect, item.rect, c.entry);
        EXPECT_STREQ(c.text, item.file) << c.entry;
        EXPECT_EQ(c.flag, item.flag) << c.entry;
    }
}

TEST(ParseSkinTextItem, SameFieldsWithTheWholeText) {
    for (const EntryCase& c : kEntries) {
        SkinTextItem item;
        EXPECT_EQ(1, ParseSkinTextItem(c.entry, &item));
        ExpectRect(c.rect, item.rect, c.entry);
        EXPECT_EQ(std::wstring(c.text), item.text) << c.entry;
        EXPECT_EQ(c.flag, item.flag) << c.entry;
    }
}

TEST(ParseSkinTextItem, FieldsNotGivenKeepTheCallersValues) {
    SkinTextItem item;
    item.rect = {1, 2, 3, 4};
    ParseSkinTextItem(L"A,10,t,F", &item);
    EXPECT_EQ(10, item.rect.left);
    EXPECT_EQ(2, item.rect.top);
    EXPECT_EQ(13, item.rect.right);  // the old 3 is taken as the width
    EXPECT_EQ(6, item.rect.bottom);
}

TEST(ParseSkinItem, LongNameAndTextAreCutToTheirFields) {
    std::wstring name(60, L'n');
    std::wstring text(150, L't');
    SkinItem item;
    ParseSkinItem(name + L",1,2,3,4," + text + L",FALSE", &item);
    EXPECT_EQ(name.substr(0, 39), item.name);
    EXPECT_EQ(text.substr(0, 99), item.file);
    EXPECT_EQ(4, item.rect.right);

    SkinTextItem whole;
    ParseSkinTextItem(name + L",1,2,3,4," + text + L",FALSE", &whole);
    EXPECT_EQ(text, whole.text);
}

TEST(ParseSkinItem, HugeNumbersWrapWithoutFault) {
    SkinItem item;
    ParseSkinItem(L"A,2147483647,0,1,99999999999,t,F", &item);
    EXPECT_EQ(2147483647, item.rect.left);
    EXPECT_EQ(INT32_MIN, item.rect.right);  // left + width wraps as a LONG would
}

TEST(ParseSkinItem, NullRecordIsRefused) {
    EXPECT_FALSE(ParseSkinItem(L"A,1,2,3,4,t,F", nullptr));
    EXPECT_EQ(0, ParseSkinTextItem(L"A,1,2,3,4,t,F", nullptr));
}

}  // namespace
