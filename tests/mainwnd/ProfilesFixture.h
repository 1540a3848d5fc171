// The main window with its file dialogs recorded, for the profile commands
// and the macro list: files written and read back whole, INI text built in
// one write, and a store of macro entries.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "MainFixture.h"
#include "settings/FileIo.h"
#include "settings/GamingMouse.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

namespace maintest {

struct BrowseCall {
    BOOL open;
    CString filter, defExt, fileName;
    DWORD flags;
};

class CFileDlg : public CTestDlg {
public:
    std::vector<BrowseCall> browses;
    CString browsePath;  // what the dialog "chose"; empty: cancelled

    CString BrowseFile(BOOL open, const wchar_t* filter, const wchar_t* defExt, const wchar_t* fileName,
                       DWORD flags) override {
        browses.push_back({open, filter, defExt, fileName, flags});
        return browsePath;
    }
};

inline std::string Bytes(const std::wstring& path) {
    std::string b;
    fileio::ReadWhole(path, b);
    return b;
}

inline bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    return fileio::ReplaceWhole(path, bytes);
}

// A settings file as it is on disk, not validated.
inline MouseSetting ReadBack(const std::wstring& path) {
    MouseSetting s;
    InitSetting(s);
    LoadSetting(s, path);
    return s;
}

// Lines of INI text: {section, key, value}; written in one replace.
struct IniLine {
    std::wstring section, key, value;
};
inline void WriteIni(const std::wstring& path, const std::vector<IniLine>& lines) {
    CIniSnapshot ini(path);
    ini.Clear();
    for (const IniLine& l : lines) ini.WriteString(l.section.c_str(), l.key.c_str(), l.value.c_str());
    ini.Commit();
}

// A macro whose first event is `code` pressed and released.
inline MacroData Macro(uint8_t code) {
    MacroData d{};
    d.Event[0] = {code, 0, 1};
    d.Event[1] = {code, 0, 0};
    return d;
}

inline std::wstring StructText(const void* p, size_t size) { return ini::EncodeStruct(p, size); }

// One entry of a store or an export file.
struct StoredEntry {
    int section;  // [MacroProfile n]
    std::wstring name;
    uint8_t code;  // first event
    int type, times;
};

inline void AddEntryLines(std::vector<IniLine>& lines, const std::wstring& section, const StoredEntry& e) {
    const MacroData d = Macro(e.code);
    lines.push_back({section, L"Name", e.name});
    lines.push_back({section, L"Macro", StructText(&d, sizeof d)});
    lines.push_back({section, L"ReaptTimes", std::to_wstring(e.times)});
    lines.push_back({section, L"ReaptType", std::to_wstring(e.type)});
}

// A store listing the entries in order.
inline void WriteStore(const std::wstring& path, const std::vector<StoredEntry>& entries) {
    std::vector<IniLine> lines{{L"Setting", L"Total", std::to_wstring(entries.size())}};
    for (size_t i = 0; i < entries.size(); ++i)
        lines.push_back({L"Setting", std::to_wstring(i), std::to_wstring(entries[i].section)});
    for (const StoredEntry& e : entries) AddEntryLines(lines, L"MacroProfile" + std::to_wstring(e.section), e);
    WriteIni(path, lines);
}

class FilesTest : public MainDlgTest {
protected:
    // Opens the window as Open does, with the file dialogs recorded.
    bool OpenFiles() {
        auto d = std::make_unique<CFileDlg>();
        files = d.get();
        return OpenAs(std::move(d));
    }
    // The window as the screen shows it once everything is repainted.
    guitest::Capture Shown() {
        dlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        guitest::PumpPending();
        return guitest::CaptureClient(dlg->m_hWnd);
    }
    // A file beside the settings, gone with the test.
    std::wstring UserFile(const std::wstring& name) const { return folder->UserFolder() + L"\\" + name; }

    CFileDlg* files = nullptr;
};

}  // namespace maintest
