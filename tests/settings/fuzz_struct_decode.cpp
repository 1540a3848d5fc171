// Struct values and whole settings files from arbitrary bytes: decoding never
// writes a failed record, validation always ends in range, and a validated
// record survives a save and a load.
#include "settings/GamingMouseIo.h"
#include "settings/IniText.h"

#include "MemIni.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok)
        std::abort();
}

void CheckStructDecode(const uint8_t* data, size_t size) {
    std::wstring value;
    for (size_t i = 0; i < size; i++)
        value.push_back(static_cast<wchar_t>(data[i]));
    static const size_t kSizes[] = {0, 1, 3, 4, sizeof(MacroEvent), sizeof(MacroData), sizeof(ButtonAssign)};
    for (size_t n : kSizes) {
        unsigned char buf[sizeof(ButtonAssign) + 8];
        std::memset(buf, 0xA5, sizeof buf);
        bool ok = ini::DecodeStruct(value, buf, n);
        for (size_t i = ok ? n : 0; i < sizeof buf; i++)
            Check(buf[i] == 0xA5);
        if (ok) {
            std::wstring upper = value;
            for (wchar_t& c : upper)
                if (c >= L'a' && c <= L'f')
                    c = static_cast<wchar_t>(c - 32);
            Check(ini::EncodeStruct(buf, n) == upper);
        }
    }
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

void CheckValid(const MouseSetting& s) {
    Check(InRange(s.Totle, 1, 6) && InRange(s.Current, 0, s.Totle - 1) && InRange(s.Active, 0, s.Totle - 1));
    Check(InRange(s.lan_id, 0, 1) && InRange(s.Show_TrayIcon, 0, 1) && InRange(s.Show_OSD, 0, 1));
    for (int i = 0; i < s.Totle; i++) {
        const ProfileInfo& p = s.Profile[i];
        Check(InRange(s.ProfileSlot[i], 0, 5) && InRange(p.GroupID, 0, 20) && InRange(p.DPI_Cur, 0, 6));
        for (int v : p.DPI_Value)
            Check(InRange(v, 0, 9));
        Check(InRange(p.POLLRATE_VALUE, 0, 3) && InRange(p.light_speed, 1, 5) && InRange(p.Mouse_Speed, 1, 10));
        for (int b = 0; b < 6; b++)
            Check(IsValidFuncCode(p.Button[b].FuncCode));
        // The seventh button keeps a valid stored code; its default 0 stays 0.
        Check(IsValidFuncCode(p.Button[6].FuncCode) || p.Button[6].FuncCode == 0);
        Check(p.Profil_Name[kNameChars - 1] == 0 && p.SYNCFilesPath[kPathChars - 1] == 0);
    }
}

std::unique_ptr<MouseSetting> LoadFrom(const MemIni& ini) {
    auto s = std::make_unique<MouseSetting>();
    std::memset(s.get(), 0, sizeof *s);
    InitSetting(*s);
    gm::LoadSetting(ini, *s);
    ValidateSetting(*s);
    return s;
}

// A string cut to its field may end in blanks, which no INI value keeps.
template <size_t N>
void TrimEnd(wchar_t (&text)[N]) {
    size_t n = 0;
    while (n < N && text[n])
        n++;
    while (n > 0 && (text[n - 1] == L' ' || text[n - 1] == L'\t'))
        text[--n] = 0;
}

void TrimStrings(MouseSetting& s) {
    TrimEnd(s.BGFilesPath);
    for (ProfileInfo& p : s.Profile) {
        TrimEnd(p.Profil_Name);
        TrimEnd(p.SYNCFilesPath);
        for (int i = 0; i < kButtons; i++) {
            TrimEnd(p.ExePath[i]);
            TrimEnd(p.ExeName[i]);
        }
    }
}

// Positions that share a section hold whichever profile was written last.
bool SameRecord(const MouseSetting& a, const MouseSetting& b) {
    if (a.Totle != b.Totle || a.Current != b.Current || a.Active != b.Active || a.lan_id != b.lan_id ||
        std::memcmp(a.BGFilesPath, b.BGFilesPath, sizeof a.BGFilesPath) != 0 ||
        std::memcmp(a.ProfileSlot, b.ProfileSlot, sizeof(int32_t) * static_cast<size_t>(a.Totle)) != 0)
        return false;
    for (int i = 0; i < a.Totle; i++) {
        bool shared = false;
        for (int k = 0; k < a.Totle; k++)
            shared = shared || (k != i && a.ProfileSlot[k] == a.ProfileSlot[i]);
        if (!shared && std::memcmp(&a.Profile[i], &b.Profile[i], sizeof(ProfileInfo)) != 0)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckStructDecode(data, std::min<size_t>(size, 1000));

    auto first = LoadFrom(MemIni(ini::Decode(std::string(reinterpret_cast<const char*>(data), size))));
    CheckValid(*first);

    // A validated record survives a save and a load (an eighth of the
    // inputs: a whole save is several hundred edits).
    if (size > 0 && data[0] % 8 == 0) {
        TrimStrings(*first);
        MemIni saved;
        gm::SaveSetting(saved, *first);
        auto back = LoadFrom(saved);
        Check(SameRecord(*first, *back));
    }
    return 0;
}
