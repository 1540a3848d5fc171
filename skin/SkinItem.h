// Skin entries: one value of the language skin file that places a control,
// a text or a picture, "name,x,y,width,height[,...],text,flag". Kept free of
// windows.h so that the parser builds natively and can be fuzzed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Laid out as RECT (four 32-bit edges); right and bottom are exclusive.
struct SkinRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const noexcept { return static_cast<int32_t>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left)); }
    int32_t Height() const noexcept { return static_cast<int32_t>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top)); }
};

struct SkinItem {
    static constexpr size_t kNameSize = 40;   // longer names are cut to 39 characters
    static constexpr size_t kFileSize = 100;  // longer texts are cut to 99 characters
    wchar_t name[kNameSize] = {};
    SkinRect rect;
    wchar_t file[kFileSize] = {};  // the second-to-last field
    bool flag = false;             // "TRUE" somewhere after the first comma
};

// The form the text and picture drawing functions use: any length of text.
struct SkinTextItem {
    SkinRect rect;  // fields the entry does not give keep their value
    std::wstring text;
    bool flag = false;
};

// Clears the whole record, then fills it; true unless `item` is null.
bool ParseSkinItem(std::wstring_view entry, SkinItem* item);
// Fills rect, text and flag; 1 unless `item` is null (then 0).
int ParseSkinTextItem(std::wstring_view entry, SkinTextItem* item);
