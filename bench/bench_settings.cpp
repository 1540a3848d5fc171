// A whole SaveSetting then LoadSetting of six profiles: our routines (one
// read, one replace of the file per routine), the same keys through CIniFile
// one call per key, and through the system's own private-profile functions
// with the same keys in the same order.
#include "settings/GamingMouse.h"
#include "settings/GamingMouseIo.h"
#include "settings/IniFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// CIniFile's shape over the Win32 profile functions.
class ProfileApiIni {
public:
    // The path has to be a full one, as main builds it: the profile functions look for a bare file
    // name in the Windows folder.
    explicit ProfileApiIni(std::wstring path) : m_path(std::move(path)) {}
    std::wstring GetString(const wchar_t* sec, const wchar_t* key, const wchar_t* def) const {
        // Holds up to 2047 characters and the terminator; a longer value comes back cut.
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
        // The cast is needed because the API takes a non-const pointer, though it only reads from
        // it.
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
    // SaveThenLoad compares raw bytes, so padding and fields not set below need a known value on
    // both sides.
    std::memset(s.get(), 0, sizeof *s);
    s->Totle = 6;
    InitSetting(*s);
    for (int i = 0; i < kMaxProfiles; i++)
        s->ProfileSlot[i] = i;
    ValidateSetting(*s);
    for (int i = 0; i < kMaxProfiles; i++) {
        ProfileInfo& p = s->Profile[i];
        // Validation runs before the name, path and macro are filled in, so those values reach the
        // save exactly as written here.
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

struct Timing {
    // Start values far above a real time in seconds, so the first round's std::min replaces them.
    double save = 1e9, load = 1e9;
    bool same = true;
    // The best save and best load may come from different rounds: saves of 5 and 4 with loads of 2
    // and 3 give 6, though both rounds took 7.
    double Total() const { return save + load; }
};

// Our routines, as the programs call them.
struct Routines {
    // Carries nothing but the path. As a type of its own it can be built by SaveThenLoad like the
    // ini classes, and it selects the overloads below.
    explicit Routines(std::wstring p) : path(std::move(p)) {}
    std::wstring path;
};
// For a Routines argument this plain function wins over the equally good template, so the
// whole-file routine runs. CIniFile and ProfileApiIni fall to the templates and go key by key.
void Save(const Routines& r, const MouseSetting& s) { SaveSetting(s, r.path); }
void Load(const Routines& r, MouseSetting& s) { LoadSetting(s, r.path); }
// One call per key over any class of CIniFile's shape.
template <class Ini> void Save(const Ini& ini, const MouseSetting& s) { gm::SaveSetting(ini, s); }
template <class Ini> void Load(const Ini& ini, MouseSetting& s) { gm::LoadSetting(ini, s); }

// One save into a fresh file and one load of it; keeps the best times and
// checks that the load gave the record back.
template <class Ini>
void SaveThenLoad(const std::wstring& path, const MouseSetting& s, Timing& t) {
    // Each save starts without a file, so no round benefits from keys left by the one before. The
    // call simply fails when there is none yet.
    DeleteFileW(path.c_str());
    // Built before t0, so construction is not part of the save time.
    Ini ini(path);
    auto back = std::make_unique<MouseSetting>();
    // Zeroed like the sample, so bytes the load leaves untouched match where the sample has zeros
    // too.
    std::memset(back.get(), 0, sizeof *back);
    double t0 = Now();
    Save(ini, s);
    double t1 = Now();
    Load(ini, *back);
    double t2 = Now();
    t.save = std::min(t.save, t1 - t0);
    t.load = std::min(t.load, t2 - t1);
    // Runs after t2, outside both timings. It covers the Profile array and not the record's other
    // fields, and one mismatch keeps same false for all later rounds.
    t.same = t.same && std::memcmp(s.Profile, back->Profile, sizeof s.Profile) == 0;
}

void Print(const char* name, const Timing& t) {
    std::printf("  %-24s save %8.1f ms  load %8.1f ms  total %8.1f ms%s\n", name, t.save * 1e3, t.load * 1e3,
                t.Total() * 1e3, t.same ? "" : "  (MISMATCH)");
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring ours = std::wstring(dir) + L"bench_routines_GamingMouse";
    std::wstring perKey = std::wstring(dir) + L"bench_ciniFile_GamingMouse";
    std::wstring theirs = std::wstring(dir) + L"bench_profileapi_GamingMouse";
    auto s = Sample();

    Timing ourTime, perKeyTime, apiTime;
    // The three ways take turns within a round, so a slow spell of the machine is less likely to
    // fall on just one of them.
    for (int r = 0; r < rounds; r++) {
        SaveThenLoad<Routines>(ours, *s, ourTime);
        SaveThenLoad<CIniFile>(perKey, *s, perKeyTime);
        SaveThenLoad<ProfileApiIni>(theirs, *s, apiTime);
    }
    for (const std::wstring* p : {&ours, &perKey, &theirs})
        DeleteFileW(p->c_str());
    std::printf("SaveSetting then LoadSetting, 6 profiles, best of %d:\n", rounds);
    Print("SaveSetting/LoadSetting", ourTime);
    Print("CIniFile, call per key", perKeyTime);
    Print("Win32 profile functions", apiTime);
    // Above 1 means our routines are faster: 120 ms against 40 ms prints 3.0x.
    std::printf("  ratio (Win32 / ours, total): %.1fx\n", apiTime.Total() / ourTime.Total());
    // The exit code reports correctness, not speed: 0 needs the profiles back intact in each of
    // the three ways.
    return ourTime.same && perKeyTime.same && apiTime.same ? 0 : 1;
}
