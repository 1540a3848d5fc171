#include "SkinItem.h"

#include <algorithm>

namespace {

bool IsSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// One "%d" as the C runtime's wide scanf reads it: blanks, a sign, digits.
// Values beyond 32 bits wrap, as the runtime's do, without overflow in C++.
bool ReadInt(std::wstring_view s, size_t& at, int32_t& out) {
    size_t i = at;
    while (i < s.size() && IsSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-')) negative = s[i++] == L'-';
    size_t digits = i;
    uint32_t v = 0;
    while (i < s.size() && s[i] >= L'0' && s[i] <= L'9') v = v * 10u + static_cast<uint32_t>(s[i++] - L'0');
    if (i == digits) return false;
    out = static_cast<int32_t>(negative ? 0u - v : v);
    at = i;
    return true;
}

// "%d,%d,%d,%d" from the start of `rest`: stops at the first field that does
// not fit, leaving it and the following ones as they were.
void ReadRect(std::wstring_view rest, SkinRect& rc) {
    int32_t* fields[] = {&rc.left, &rc.top, &rc.right, &rc.bottom};
    size_t at = 0;
    for (size_t f = 0; f < 4; ++f) {
        if (f > 0) {
            if (at >= rest.size() || rest[at] != L',') break;
            ++at;
        }
        if (!ReadInt(rest, at, *fields[f])) break;
    }
    // Width and height become right and bottom (wrapping like the API's LONGs).
    rc.right = static_cast<int32_t>(static_cast<uint32_t>(rc.left) + static_cast<uint32_t>(rc.right));
    rc.bottom = static_cast<int32_t>(static_cast<uint32_t>(rc.top) + static_cast<uint32_t>(rc.bottom));
}

struct Fields {
    std::wstring_view name;
    std::wstring_view rest;  // after the first comma, or the whole value
    std::wstring_view text;  // the second-to-last field
};

Fields Split(std::wstring_view entry) {
    Fields f;
    size_t comma = entry.find(L',');
    if (comma == std::wstring_view::npos) {
        f.rest = entry;
    } else {
        f.name = entry.substr(0, comma);
        f.rest = entry.substr(comma + 1);
    }
    size_t last = f.rest.rfind(L',');
    std::wstring_view cut = last == std::wstring_view::npos ? std::wstring_view() : f.rest.substr(0, last);
    size_t prev = cut.rfind(L',');
    f.text = prev == std::wstring_view::npos ? cut : cut.substr(prev + 1);
    return f;
}

template <size_t N> void CopyCut(wchar_t (&dest)[N], std::wstring_view src) {
    size_t n = std::min(src.size(), N - 1);
    std::copy_n(src.data(), n, dest);
    dest[n] = L'\0';
}

}  // namespace

bool ParseSkinItem(std::wstring_view entry, SkinItem* item) {
    if (!item) return false;
    *item = SkinItem{};
    Fields f = Split(entry);
    CopyCut(item->name, f.name);
    ReadRect(f.rest, item->rect);
    item->flag = f.rest.find(L"TRUE") != std::wstring_view::npos;
    CopyCut(item->file, f.text);
    return true;
}

int ParseSkinTextItem(std::wstring_view entry, SkinTextItem* item) {
    if (!item) return 0;
    Fields f = Split(entry);
    ReadRect(f.rest, item->rect);
    item->flag = f.rest.find(L"TRUE") != std::wstring_view::npos;
    item->text.assign(f.text);
    return 1;
}
