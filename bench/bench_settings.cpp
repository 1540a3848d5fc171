// A whole SaveSetting then LoadSetting of six profiles, through CIniFile and
// through the system's own private-profile functions with the same keys in
// the same order, one call per key either way.
#include "settings/GamingMouseIo.h"
#include "settings/IniFile.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// CIniFile's shape over the Win32 profile functions.
class ProfileApiIni {
public:
    explicit ProfileApiIni(std::wstring path) : m_path(std::move(path)) {}
    std::wstring GetString(const wchar_t* sec, const wchar_t* key, const wchar_t* def) const {
        wchar_t buf[2048];
        GetPrivateProfileStringW(sec, key, def, buf, 2048, m_path.c_str());
        return buf;
    }
    int GetInt(const wchar_t* sec, const wchar_t* key, int def) const {
        return static_cast<int>(GetPrivateProfileIntW(sec, key, def, m_path.c_str()));
    }
    bool GetStruct(const wchar_t* sec, const wchar_t* key, void* dest, size_t size) const {
        return GetPrivateProfileStructW(sec, key, dest, static_cast<UINT>(size), m_path.c_str());
    }
    bool WriteString(const wchar_t* sec, const wchar_t* key, const wchar_t* text) const {
        return WritePrivateProfileStringW(sec, key, text, m_path.c_str());
    }
    bool WriteInt(const wchar_t* sec, const wchar_t* key, int v) const {
        return WriteString(sec, key, std::to_wstring(v).c_str());
    }
    bool WriteStruct(const wchar_t* sec, const wchar_t* key, const void* src, size_t size) const {
        return WritePrivateProfileStructW(sec, key, const_cast<void*>(src), static_cast<UINT>(size), m_path.c_str());
    }

private:
    std::wstring m_path;
};

double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

std::unique_ptr<MouseSetting> Sample() {
    auto s = std::make_unique<MouseSetting>();
    std::memset(s.get(), 0, sizeof *s);
    s->Totle = 6;
    InitSetting(*s);
    for (int i = 0; i < kMaxProfiles; i++)
        s->ProfileSlot[i] = i;
    ValidateSetting(*s);
    for (int i = 0; i < kMaxProfiles; i++) {
        ProfileInfo& p = s->Profile[i];
        ValidateProfile(p, true);
        swprintf(p.Profil_Name, kNameChars, L"Profile %d", i + 1);
        swprintf(p.SYNCFilesPath, kPathChars, L"C:\\Pictures\\mouse%d.png", i);
        p.Button[2].FuncCode = kFuncMacro;
        p.Button[2].EventCount = 4;
        p.Button[2].Macro.Event[0] = {0x14, 0, 1};
        p.Button[2].Macro.Event[1] = {0xFF, 0, 50};
        p.Button[2].Macro.Event[2] = {0x14, 0, 0};
    }
    return s;
}

// Seconds for one save and one load; checks the load gave the record back.
template <class Ini>
double SaveThenLoad(const std::wstring& path, const MouseSetting& s, bool* same) {
    DeleteFileW(path.c_str());
    Ini ini(path);
    auto back = std::make_unique<MouseSetting>();
    std::memset(back.get(), 0, sizeof *back);
    double t0 = Now();
    gm::SaveSetting(ini, s);
    gm::LoadSetting(ini, *back);
    double t = Now() - t0;
    *same = std::memcmp(s.Profile, back->Profile, sizeof s.Profile) == 0;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring ours = std::wstring(dir) + L"bench_ciniFile_GamingMouse";
    std::wstring theirs = std::wstring(dir) + L"bench_profileapi_GamingMouse";
    auto s = Sample();

    double best[2] = {1e9, 1e9};
    bool same[2] = {true, true};
    for (int r = 0; r < rounds; r++) {
        bool ok;
        best[0] = std::min(best[0], SaveThenLoad<CIniFile>(ours, *s, &ok));
        same[0] = same[0] && ok;
        best[1] = std::min(best[1], SaveThenLoad<ProfileApiIni>(theirs, *s, &ok));
        same[1] = same[1] && ok;
    }
    DeleteFileW(ours.c_str());
    DeleteFileW(theirs.c_str());
    std::printf("SaveSetting + LoadSetting, 6 profiles, best of %d:\n", rounds);
    std::printf("  CIniFile:                 %8.1f ms%s\n", best[0] * 1e3, same[0] ? "" : "  (MISMATCH)");
    std::printf("  Win32 profile functions:  %8.1f ms%s\n", best[1] * 1e3, same[1] ? "" : "  (MISMATCH)");
    std::printf("  ratio: %.1fx\n", best[1] / best[0]);
    return same[0] && same[1] ? 0 : 1;
}
