// The macro list: its store MacroSetting, the list box, and the lookups by
// section number.
#include "ZucfgDlg.h"

#include <cstring>

#include "MainGlobals.h"
#include "SkinPicture.h"
#include "settings/IniFile.h"

namespace {

constexpr wchar_t kSetting[] = L"Setting";
constexpr wchar_t kMacroSection[] = L"MacroProfile";  // export files: one section of this name
constexpr int kMacroNameCode = 0x90;

CString SectionName(int n) {
    CString s;
    s.Format(L"MacroProfile%d", n);
    return s;
}

CString PositionKey(int i) {
    CString s;
    s.Format(L"%d", i);
    return s;
}

BYTE ToByte(int v) { return static_cast<BYTE>(v); }

}  // namespace

void EntryList::Clear() {
    names.clear();
    for (int i = 0; i < kMaxEntries; ++i) sections[i] = -1;
    std::memset(data, 0, sizeof data);
    std::memset(reaptType, 0, sizeof reaptType);
    std::memset(reaptTimes, 0, sizeof reaptTimes);
}

int GetMacroNumber(int position) {
    if (position == -1 || g_strMacroFile.IsEmpty()) return -1;
    return CIniFile(std::wstring(g_strMacroFile)).GetInt(kSetting, PositionKey(position), -1);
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

// One read of the store for the whole list; a store that claims more than
// the list holds loads its first entries.
void CZucfgDlg::LoadMacroList() {
    m_MacroList.Clear();
    if (g_strMacroFile.IsEmpty()) return;
    CIniSnapshot store{std::wstring(g_strMacroFile)};
    int count = store.GetInt(kSetting, L"Total", 0);
    if (count < 0) count = 0;
    if (count > kMaxEntries) count = kMaxEntries;
    for (int i = 0; i < count; ++i) m_MacroList.sections[i] = store.GetInt(kSetting, PositionKey(i), i);
    for (int i = 0; i < count; ++i) {
        const CString sec = SectionName(m_MacroList.sections[i]);
        CString name = store.GetString(sec, L"Name", L"").c_str();
        store.GetStruct(sec, L"Macro", &m_MacroList.data[i], sizeof(MacroData));
        m_MacroList.reaptTimes[i] = ToByte(store.GetInt(sec, L"ReaptTimes", 0));
        m_MacroList.reaptType[i] = ToByte(store.GetInt(sec, L"ReaptType", 0));
        m_MacroList.names.push_back(name);
    }
}

void CZucfgDlg::ReadMacroProfile(CString* name, int position, const CString& path) {
    if (position < 0 || position >= kMaxEntries) return;
    const bool store = path.IsEmpty();
    const CString file = store ? g_strMacroFile : path;
    if (file.IsEmpty()) return;
    CIniSnapshot ini{std::wstring(file)};
    const CString sec = store ? SectionName(m_MacroList.sections[position]) : CString(kMacroSection);
    if (name) *name = ini.GetString(sec, L"Name", L"").c_str();
    std::memset(&m_MacroList.data[position], 0, sizeof(MacroData));
    ini.GetStruct(sec, L"Macro", &m_MacroList.data[position], sizeof(MacroData));
    m_MacroList.reaptTimes[position] = ToByte(ini.GetInt(sec, L"ReaptTimes", 0));
    m_MacroList.reaptType[position] = ToByte(ini.GetInt(sec, L"ReaptType", 0));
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
        for (int i = 0; i < count; ++i) ini.WriteInt(kSetting, PositionKey(i), m_MacroList.sections[i]);
        for (int i = 0; i < count; ++i) writeEntry(SectionName(m_MacroList.sections[i]), i);
    } else {
        if (position < 0 || position >= m_MacroList.Count()) return;
        writeEntry(kMacroSection, position);
    }
    ini.Commit();
}

// Import and the list commands come with the list editor; until then they
// change nothing.
void CZucfgDlg::AddMacroEntry(const CString&) {}

void CZucfgDlg::OnMacroCommand(int, int) {}

int CZucfgDlg::FindFreeEntryNumber(int) const {
    for (int n = 0; n < kMaxEntries; ++n) {
        bool used = false;
        for (int i = 0; i < m_MacroList.Count() && !used; ++i) used = m_MacroList.sections[i] == n;
        if (!used) return n;
    }
    return -1;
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
