// Arbitrary bytes as an INI file: decode, look up, edit one key, encode and
// decode again. The edited key must read back as written and every other key
// as it was.
#include "settings/IniText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Known {
    std::wstring section, key, value;
};

// Text for a name or value from the input, never a line break or NUL.
std::wstring Text(const uint8_t*& p, const uint8_t* end, size_t maxLen) {
    std::wstring out;
    size_t n = p < end ? *p++ % (maxLen + 1) : 0;
    static const wchar_t kPick[] = L" =[];\t\u00F1\u00C9\u4E2D\u20AC\u0085";
    for (size_t i = 0; i < n && p < end; i++) {
        uint8_t b = *p++;
        wchar_t c = b >= 0xF0 ? kPick[b % 11] : static_cast<wchar_t>(b % 0x5F + 0x20);
        out.push_back(c);
    }
    return out;
}

void Check(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    uint8_t pick = *p++;
    size_t headerLen = std::min<size_t>(size - 2, *p++ % 64);
    const uint8_t* header = p;
    const uint8_t* headerEnd = p + headerLen;
    p = headerEnd;
    std::string bytes(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p));

    ini::Document doc = ini::Decode(bytes);
    std::vector<ini::Entry> entries = ini::ListEntries(doc.text);
    std::vector<Known> known;
    for (size_t i = 0; i < entries.size() && known.size() < 200; i++) {
        // A later duplicate section holds keys that lookups do not see.
        std::wstring_view v;
        if (ini::Lookup(doc.text, entries[i].section, entries[i].key, &v))
            known.push_back({std::wstring(entries[i].section), std::wstring(entries[i].key), std::wstring(v)});
    }

    std::wstring section, key;
    if (!known.empty() && (pick & 1)) {
        const Known& k = known[(pick >> 1) % known.size()];
        section = k.section;
        key = k.key;
    } else {
        section = Text(header, headerEnd, 12);
        key = Text(header, headerEnd, 12);
    }
    std::wstring value = Text(header, headerEnd, 40);

    std::wstring before = doc.text;
    if (!ini::Set(doc, section, key, value)) {
        Check(doc.text == before);
        return 0;
    }
    ini::Document back = ini::Decode(ini::Encode(doc));
    Check(back.text == doc.text);

    std::wstring_view got;
    Check(ini::Lookup(back.text, section, key, &got));
    Check(got == ini::Trim(value));
    for (const Known& k : known) {
        if (ini::NamesEqual(k.section, section) && ini::NamesEqual(k.key, key))
            continue;
        Check(ini::Lookup(back.text, k.section, k.key, &got));
        Check(got == k.value);
    }
    int n;
    (void)ini::ParseInt(got, &n);
    return 0;
}
