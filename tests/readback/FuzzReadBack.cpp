// Whatever the mouse sends back as report 3 or 4: the decoders stay inside
// the report and the records they fill (ASan watches), and the result holds
// only what a button can hold.
#include "service/ReadBack.h"

#include <cstdlib>
#include <cstring>

namespace {

void Require(bool ok) {
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the loaded profile's brightness and macro, the rest is the report.
    uint8_t pick = data[0];
    ++data;
    --size;

    ProfileInfo loaded;
    std::memset(&loaded, 0, sizeof loaded);
    loaded.light_bright = pick % 7 - 1;
    for (ButtonAssign& b : loaded.Button) {
        b.FuncCode = (pick & 0x80) ? kFuncBullet : kFuncMacro;
        b.EventCount = pick & 3;
        b.EntryNo = pick;
    }
    ProfileInfo image = loaded;

    SettingsReport settings{};
    std::memcpy(settings.data(), data, size < settings.size() ? size : settings.size());
    DecodeSettingsReport(image, settings);

    ButtonReport buttons{};
    std::memcpy(buttons.data(), data, size < buttons.size() ? size : buttons.size());
    std::vector<BulletEntry> bullets;
    DecodeButtonReport(image, loaded, buttons, bullets);

    for (int i = 0; i < kButtons; ++i) {
        const ButtonAssign& b = image.Button[i];
        Require(b.ButtonNo == i + 1);
        Require(b.EventCount <= kMacroEvents);
        Require(b.EntryNo == -1 || b.EntryNo == pick);
        for (int k = b.EventCount; k < kMacroEvents; ++k)
            Require(b.Macro.Event[k].Code == 0 && b.Macro.Event[k].Value == 0);
    }
    Require(bullets.size() <= size_t(kButtons));
    for (const BulletEntry& e : bullets)
        Require(e.section >= 0 && e.section <= 253 && e.bulletNum <= kMacroEvents);
    return 0;
}
