// The macro list: its store MacroSetting, the list box, and the lookups by
// section number.
#include "ZucfgDlg.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "AppGlobals.h"
#include "MainUtil.h"
#include "SkinPicture.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"

namespace {

constexpr wchar_t kSetting[] = L"Setting";
constexpr wchar_t kMacroSection[] = L"MacroProfile";  // export files: one section of this name
constexpr wchar_t kMacroFilter[] = L"Macro File(*.mac)|*.mac|";
constexpr int kMacroNameCode = 0x90;

CString SectionName(int n) {
    CString s;
    s.Format(L"MacroProfile%d", n);
    return s;
}

using mainwnd::Decimal;

// Outside its range a repeat value means nothing: it reads as missing.
BYTE InRange(int v, int hi) { return static_cast<BYTE>(v >= 0 && v <= hi ? v : 0); }

// One entry's keys from section `sec` into position i; a damaged Macro reads
// as zeros.
void ReadEntry(const CIniSnapshot& ini, const wchar_t* sec, EntryList& list, int i, CString* name) {
    if (name) *name = ini.GetString(sec, L"Name", L"").c_str();
    std::memset(&list.data[i], 0, sizeof(MacroData));
    ini.GetStruct(sec, L"Macro", &list.data[i], sizeof(MacroData));
    list.reaptTimes[i] = InRange(ini.GetInt(sec, L"ReaptTimes", 0), 15);
    list.reaptType[i] = InRange(ini.GetInt(sec, L"ReaptType", 0), 3);
}

// f(button) for every macro button of every profile.
template <class Setting, class F>
void ForEachMacroButton(Setting& s, F f) {
    for (auto& p : s.Profile)
        for (auto& b : p.Button)
            if (b.FuncCode == kFuncMacro) f(b);
}

void Flag(EntryFlags& flags, int n) {
    if (n >= 0 && n < kMaxEntries) flags[static_cast<size_t>(n)] = true;
}

int FirstClear(const EntryFlags& flags) {
    const auto it = std::find(flags.begin(), flags.end(), false);
    return it == flags.end() ? -1 : static_cast<int>(it - flags.begin());
}

}  // namespace

int PutMacroEvents(ButtonAssign& b, const MacroData& events) {
    b.Macro = events;
    int n = 0;
    while (n < kMacroEvents && events.Event[n].Code != kEventEnd) ++n;
    b.EventCount = static_cast<uint8_t>(n);
    return n;
}

void UnbindButton(ButtonAssign& b, const EntryList& list) {
    const int position = list.PositionOf(b.EntryNo);
    if (position >= 0) PutMacroEvents(b, list.data[position]);
    b.EntryNo = -1;
}

int EntryList::PositionOf(int section) const {
    for (int i = 0; i < Count(); ++i)
        if (sections[i] == section) return i;
    return -1;
}

void EntryList::Clear() {
    names.clear();
    for (int i = 0; i < kMaxEntries; ++i) sections[i] = -1;
    std::memset(data, 0, sizeof data);
    std::memset(reaptType, 0, sizeof reaptType);
    std::memset(reaptTimes, 0, sizeof reaptTimes);
}

int GetMacroNumber(int position) {
    if (position == -1 || g_strMacroFile.IsEmpty()) return -1;
    return CIniFile(std::wstring(g_strMacroFile)).GetInt(kSetting, Decimal(position), -1);
}

CString GetMacroName(int n) {
    CString base = GetFuncString(kMacroNameCode);
    if (n == -1) return base;
    CString name;
    if (!g_strMacroFile.IsEmpty())
        name = CIniFile(std::wstring(g_strMacroFile)).GetString(SectionName(n), L"Name", L"").c_str();
    if (name.IsEmpty()) name.Format(L"%s %d", static_cast<const wchar_t*>(base), n + 1);
    return name;
}

// One read of the store for the whole list. Only the first 100 positions
// can be listed. A position key that repeats a number names an entry listed
// already: the repeat is dropped. A number outside 0..99 is read from the
// section it names and takes the lowest number neither listed nor named by a
// button, so the entry stays, buttons can name it, and no button comes to
// play it by chance; with no such number left it is dropped. After such a
// repair the store is rewritten at once, so that it agrees with the list
// for everyone that reads it by position.
void CZucfgDlg::LoadMacroList() {
    m_MacroList.Clear();
    if (g_strMacroFile.IsEmpty()) return;
    CIniSnapshot store{g_strMacroFile.str()};
    const int total = store.GetInt(kSetting, L"Total", 0);
    const int count = std::clamp(total, 0, kMaxEntries);
    bool repaired = total != count;
    EntryFlags taken{};
    std::vector<int> keys;
    bool renumber = false;
    for (int i = 0; i < count; ++i) {
        const int n = store.GetInt(kSetting, Decimal(i), i);
        const bool valid = n >= 0 && n < kMaxEntries;
        if (valid ? taken[static_cast<size_t>(n)] : std::find(keys.begin(), keys.end(), n) != keys.end()) {
            repaired = true;
            continue;
        }
        Flag(taken, n);
        renumber = renumber || !valid;
        keys.push_back(n);
    }
    if (renumber) {
        const EntryFlags held = HeldEntryNumbers(g_strSettingFile);
        for (size_t n = 0; n < taken.size(); ++n) taken[n] = taken[n] || held[n];
    }
    for (const int key : keys) {
        int n = key;
        if (n < 0 || n >= kMaxEntries) {
            if ((n = FirstClear(taken)) < 0) continue;
            Flag(taken, n);
        }
        const int i = m_MacroList.Count();
        CString name;
        ReadEntry(store, SectionName(key), m_MacroList, i, &name);
        m_MacroList.sections[i] = n;
        m_MacroList.names.push_back(name);
    }
    if (repaired || renumber) SaveMacroFile(-1, CString());
}

void CZucfgDlg::ReadMacroProfile(CString* name, int position, const CString& path) {
    if (position < 0 || position >= kMaxEntries) return;
    const bool store = path.IsEmpty();
    const CString file = store ? g_strMacroFile : path;
    if (file.IsEmpty()) return;
    CIniSnapshot ini{file.str()};
    const CString sec = store ? SectionName(m_MacroList.sections[position]) : CString(kMacroSection);
    ReadEntry(ini, sec, m_MacroList, position, name);
}

// The store is rewritten whole in one replace: never a moment without it.
void CZucfgDlg::SaveMacroFile(int position, const CString& path) {
    const bool store = path.IsEmpty();
    const CString file = store ? g_strMacroFile : path;
    if (file.IsEmpty()) return;
    CIniSnapshot ini{std::wstring(file)};
    auto writeEntry = [&](const wchar_t* sec, int i) {
        ini.WriteString(sec, L"Name", m_MacroList.names[static_cast<size_t>(i)]);
        ini.WriteStruct(sec, L"Macro", &m_MacroList.data[i], sizeof(MacroData));
        ini.WriteInt(sec, L"ReaptTimes", m_MacroList.reaptTimes[i]);
        ini.WriteInt(sec, L"ReaptType", m_MacroList.reaptType[i]);
    };
    if (store) {
        ini.Clear();
        const int count = m_MacroList.Count();
        ini.WriteInt(kSetting, L"Total", count);
        for (int i = 0; i < count; ++i) ini.WriteInt(kSetting, Decimal(i), m_MacroList.sections[i]);
        for (int i = 0; i < count; ++i) writeEntry(SectionName(m_MacroList.sections[i]), i);
    } else {
        if (position < 0 || position >= m_MacroList.Count()) return;
        writeEntry(kMacroSection, position);
    }
    ini.Commit();
}

void CZucfgDlg::AddMacroEntry(const CString& path) {
    const int n = m_MacroList.Count();
    const int number = n < kMaxEntries ? FindFreeEntryNumber(HeldEntryNumbers(g_strSettingFile)) : -1;
    if (number < 0) {
        RunWarning(13);
        return;
    }
    // A file that is no macro export adds nothing.
    if (!IsImportFile(path, kMacroSection)) return;
    m_MacroList.sections[n] = number;
    std::memset(&m_MacroList.data[n], 0, sizeof(MacroData));
    CString name = GetDefaultEntryName(1);
    ReadMacroProfile(&name, n, path);
    m_MacroList.names.push_back(UniqueEntryName(name, n));
    SaveMacroFile(-1, CString());
    FillMacroListBox();
}

// "Fire" becomes "Fire-1", "Fire-1-1", ... until no listed name equals it.
// Every candidate is checked against the whole list, so an earlier "Fire-1"
// is not duplicated either.
CString CZucfgDlg::UniqueEntryName(const CString& base, int count) const {
    CString suffix;
    for (int tries = 0; tries <= kMaxEntries; ++tries) {
        const CString name = FitName(base, suffix);
        bool taken = false;
        for (int i = 0; i < count && !taken; ++i) taken = m_MacroList.names[static_cast<size_t>(i)] == name;
        if (!taken) return name;
        suffix += L"-1";
    }
    return GetDefaultEntryName(1);  // free while the list has room
}

void CZucfgDlg::OnMacroCommand(int command, int row) {
    const bool listed = row >= 0 && row < m_MacroList.Count();
    switch (command) {
    case kMacroNew:
        if (!OpenMacroEditor(-1)) return;
        break;
    case kMacroEdit:
        // No marked row opens a new entry, within the same limit as New.
        if ((row != -1 && !listed) || !OpenMacroEditor(row)) return;
        break;
    case kMacroImport: {
        const CString path = BrowseFile(TRUE, kMacroFilter, L"mac", L"*.mac", OFN_FILEMUSTEXIST);
        if (path.IsEmpty()) return;
        AddMacroEntry(path);
        break;
    }
    case kMacroExport: {
        if (!listed) return;
        const CString path =
            BrowseFile(FALSE, kMacroFilter, L"mac", L"*.mac", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
        if (path.IsEmpty()) return;
        SaveMacroFile(row, path);
        break;
    }
    case kMacroDelete:
        if (row == -1) return;
        if (!listed || m_listMacro.GetItemValue(row) != 0) {
            RunWarning(18);
            return;
        }
        DeleteMacroEntry(row);
        break;
    default:
        return;
    }
    UpdateButtonLabels();
}

BOOL CZucfgDlg::OpenMacroEditor(int position) {
    // A new entry needs a number of its own; buttons may still hold the free ones.
    if (position == -1 &&
        (m_MacroList.Count() + 1 > kMaxEntries || FindFreeEntryNumber(HeldEntryNumbers(g_strSettingFile)) < 0)) {
        RunWarning(13);
        return FALSE;
    }
    if (RunMacroEditor(position)) {
        LoadMacroList();
        FillMacroListBox();
    }
    return TRUE;
}

// Later entries move up with their section numbers, so buttons that name
// them still find them. The buttons of other profiles that play the entry
// keep playing it as events of their own, unbound in the working copy and in
// GamingMouse at once: whatever reads the file before the next Apply (the
// service's reload, a profile import, the next start) finds them playing it.
// Only those buttons of the file change; the other edits wait for Apply. The
// file is changed before the store, so no moment has the entry gone from the
// store while the file's buttons still need it.
void CZucfgDlg::DeleteMacroEntry(int row) {
    EntryList& l = m_MacroList;
    const int number = l.sections[row];
    const auto unbind = [&](ButtonAssign& b) {
        if (b.FuncCode != kFuncMacro || b.EntryNo != number) return false;
        UnbindButton(b, l);
        return true;
    };
    if (!g_strSettingFile.IsEmpty()) ChangeButtons(g_strSettingFile.str(), unbind);
    ForEachMacroButton(m_Setting, unbind);
    const int last = l.Count() - 1;
    for (int i = row; i < last; ++i) {
        l.sections[i] = l.sections[i + 1];
        l.data[i] = l.data[i + 1];
        l.reaptType[i] = l.reaptType[i + 1];
        l.reaptTimes[i] = l.reaptTimes[i + 1];
    }
    l.sections[last] = -1;
    std::memset(&l.data[last], 0, sizeof(MacroData));
    l.reaptType[last] = l.reaptTimes[last] = 0;
    l.names.erase(l.names.begin() + row);
    SaveMacroFile(-1, CString());
    m_listMacro.nMarkedRow = -1;
    FillMacroListBox();
}

int CZucfgDlg::FindFreeEntryNumber(const EntryFlags& held) const {
    EntryFlags taken = held;
    for (int i = 0; i < m_MacroList.Count(); ++i) Flag(taken, m_MacroList.sections[i]);
    return FirstClear(taken);
}

// The file's buttons count as well: one that names an entry the list lacks
// (a store replaced from outside) is unbound only in the working copy until
// the next Apply.
EntryFlags CZucfgDlg::HeldEntryNumbers(const CString& settingsFile) const {
    EntryFlags held{};
    const auto hold = [&held](const ButtonAssign& b) { Flag(held, b.EntryNo); };
    ForEachMacroButton(m_Setting, hold);
    if (!settingsFile.IsEmpty()) {
        const auto disk = std::make_unique<MouseSetting>();  // some 60 KB
        InitSetting(*disk);
        ::LoadSetting(*disk, settingsFile.str());
        ForEachMacroButton(static_cast<const MouseSetting&>(*disk), hold);
    }
    return held;
}

void CZucfgDlg::UnbindUnlistedButtons() {
    ForEachMacroButton(m_Setting, [this](ButtonAssign& b) {
        if (m_MacroList.PositionOf(b.EntryNo) < 0) b.EntryNo = -1;
    });
}

CString CZucfgDlg::GetDefaultEntryName(int) const {
    const CString base = GetFuncString(kMacroNameCode);
    CString name;
    for (int k = 1; k <= kMaxEntries; ++k) {
        name.Format(L"%s %d", static_cast<const wchar_t*>(base), k);
        bool taken = false;
        for (const CString& existing : m_MacroList.names) taken = taken || existing == name;
        if (!taken) return name;
    }
    return name;
}

void CZucfgDlg::FillMacroListBox() {
    if (!m_listMacro.m_hWnd) return;
    m_listMacro.DeleteAllItems();
    for (const CString& name : m_MacroList.names) m_listMacro.AddItem(name);
    m_listMacro.ShowWindow(m_MacroList.Count() > 0 ? SW_SHOW : SW_HIDE);
}
