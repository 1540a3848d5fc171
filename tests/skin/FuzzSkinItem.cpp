// The skin entry parser on arbitrary text: both forms must agree and stay
// within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "SkinItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes per character, as the skin files hold UTF-16 text.
    std::wstring entry;
    for (size_t i = 0; i + 1 < size; i += 2) entry.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));

    SkinItem item;
    SkinTextItem text;
    ParseSkinItem(entry, &item);
    ParseSkinTextItem(entry, &text);
    if (item.name[SkinItem::kNameSize - 1] != L'\0' || item.file[SkinItem::kFileSize - 1] != L'\0') std::abort();
    if (item.rect.left != text.rect.left || item.rect.top != text.rect.top || item.rect.right != text.rect.right ||
        item.rect.bottom != text.rect.bottom || item.flag != text.flag)
        std::abort();
    // The record's text is the cut one, up to any NUL the value holds.
    std::wstring cut = text.text.substr(0, SkinItem::kFileSize - 1);
    if (std::wstring(cut.c_str()) != item.file) std::abort();
    return 0;
}
