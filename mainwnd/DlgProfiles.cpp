// Profiles: renaming in place, the background picture, reset, import and export.
#include "ZucfgDlg.h"

#include <shlobj.h>

#include <algorithm>
#include <string>

#include "AppGlobals.h"
#include "MainUtil.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "settings/FileIo.h"
#include "settings/GamingMouse.h"
#include "settings/GamingMouseIo.h"
#include "settings/IniText.h"

namespace {

constexpr wchar_t kProfileFilter[] = L"Configure File(*.ini)|*.ini|";
// A real export is a few kilobytes; a name of 100,000 characters still fits.
// Anything larger is no export and is not read at all.
constexpr DWORD kMaxImportBytes = 1u << 20;

using mainwnd::Readable;

CString NameOf(const wchar_t* text) { return CString(gm::ArrayText(text, kNameChars)); }

// The file name without its path and without the dialog's ".ini"; a name
// too short to carry that is taken whole.
CString ImportName(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    CString file = path.Mid(slash + 1);
    if (file.GetLength() > 4) file = file.Left(file.GetLength() - 4);
    return file;
}

// What validation leaves alone but the device and the editors rely on. A
// macro button plays the events the file carries: its entry number names an
// entry of another machine's store, so it names none here.
void FitImportedButtons(ProfileInfo& p) {
    for (int i = 0; i < kButtons; ++i) {
        ButtonAssign& b = p.Button[i];
        b.ButtonNo = static_cast<uint8_t>(i + 1);
        if (b.FuncCode == kFuncMacro) {
            PutMacroEvents(b, b.Macro);
            b.EntryNo = -1;
        }
        if (b.EventCount > kMacroEvents) b.EventCount = kMacroEvents;
        if (b.ReaptType > 3) b.ReaptType = 0;
        if (b.ReaptTimes > 15) b.ReaptTimes = 0;
        if (b.EntryNo < -1 || b.EntryNo >= kMaxEntries) b.EntryNo = -1;
    }
}

}  // namespace

// ---- Renaming ----

void CZucfgDlg::StartProfileRename(int profile) {
    CPngListBtn& name = m_btnProfileName[profile];
    const CString text = name.GetText();
    name.ShowWindow(SW_HIDE);
    m_editRename.MoveWindow(m_rcProfileName[profile]);
    m_editRename.SetLimitText(kNameChars - 1);
    m_editRename.SetWindowText(text);
    m_editRename.ShowWindow(SW_SHOW);
    m_editRename.SetSel(0, -1);
    m_editRename.SetFocus();
    m_bRenaming = TRUE;
}

void CZucfgDlg::EndProfileRename(BOOL commit) {
    // The edit's own style: a hidden or minimised window still has a rename open.
    if (!m_editRename.m_hWnd || !(m_editRename.GetStyle() & WS_VISIBLE)) return;
    const int cur = CurrentIndex();
    m_btnProfileName[cur].ShowWindow(SW_SHOW);
    m_bRenaming = FALSE;
    m_editRename.ShowWindow(SW_HIDE);
    if (!commit) return;

    // Compared as it would be stored.
    const CString text = FitName(m_editRename.GetWindowText(), CString());
    for (int i = 0; i < gm::ProfileCount(m_Setting); ++i) {
        if (text != NameOf(m_Setting.Profile[i].Profil_Name)) continue;
        if (i != cur) RunWarning(16);
        return;
    }
    gm::CopyText(CurrentProfile().Profil_Name, kNameChars, text.str());
    m_btnProfileName[cur].SetText(text, 0, -1);
    m_btnProfileName[cur].SetTooltipText(&text, TRUE);
    InvalidateRect(m_rcProfileName[cur], FALSE);
}

CString CZucfgDlg::FitName(const CString& base, const CString& suffix) {
    const int room = kNameChars - 1 - suffix.GetLength();
    if (room <= 0) return suffix.Left(kNameChars - 1);
    int n = std::min(base.GetLength(), room);
    if (n > 0 && n < base.GetLength() && IS_HIGH_SURROGATE(base[n - 1])) --n;  // never half a pair
    return base.Left(n) + suffix;
}

// ---- Pictures and reset ----

void CZucfgDlg::SetBackgroundPicture(const CString& path) {
    // A picture that does not decode is as good as none: the default shows,
    // not what happened to be drawn before.
    // Decoded through the picture cache, which the painting then draws from.
    if (Readable(path) && LoadPngBitmap(path, &g_bmSkin, nullptr)) {
        g_strBackground = path;
    } else {
        g_strBackground = CString(g_szAppDir) + L"skins\\DefaultPic\\BGDef.jpg";
        LoadPngBitmap(g_strBackground, &g_bmSkin, nullptr);
    }
    m_bFirstPaint = TRUE;
    if (m_hWnd) Invalidate(FALSE);
}

void CZucfgDlg::ResetProfile() {
    ProfileInfo& p = CurrentProfile();
    InitProfile(p);
    ValidateProfile(p, true);
    UpdateControls();
    m_Setting.BGFilesPath[0] = 0;
    SetBackgroundPicture(CString());
}

// ---- Export and import ----

CString CZucfgDlg::BrowseFile(BOOL open, const wchar_t* filter, const wchar_t* defExt, const wchar_t* fileName,
                              DWORD flags) {
    wchar_t desktop[MAX_PATH] = L"";
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, desktop)))
        desktop[0] = 0;
    CFileDialog dialog(open, defExt, fileName, flags, filter, this);
    if (desktop[0]) dialog.m_ofn.lpstrInitialDir = desktop;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

BOOL CZucfgDlg::IsImportFile(const CString& path, const wchar_t* section) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (path.IsEmpty() || !::GetFileAttributesExW(path, GetFileExInfoStandard, &info)) return FALSE;
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || info.nFileSizeHigh || info.nFileSizeLow > kMaxImportBytes)
        return FALSE;
    std::string bytes;
    if (fileio::ReadWhole(path.str(), bytes) != fileio::ReadResult::Ok) return FALSE;
    const ini::Document doc = ini::Decode(bytes);
    for (const ini::Entry& e : ini::ListEntries(doc.text))
        if (ini::NamesEqual(e.section, section)) return TRUE;
    return FALSE;
}

void CZucfgDlg::ExportProfile() {
    const CString path =
        BrowseFile(FALSE, kProfileFilter, L"ini", L"*.ini", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (path.IsEmpty()) return;
    // What the buttons show now: a macro chosen since the last Apply has no
    // events in the profile yet.
    ProfileInfo p = CurrentProfile();
    for (ButtonAssign& b : p.Button)
        if (b.FuncCode == kFuncMacro) UnbindButton(b, m_MacroList);
    ::WriteProfile(p, 0, path.str(), true);
}

void CZucfgDlg::ImportProfile() {
    const CString path = BrowseFile(TRUE, kProfileFilter, L"ini", L"*.ini", OFN_FILEMUSTEXIST);
    if (path.IsEmpty()) return;
    // Not a profile export: the user's profile stays as it is, rather than
    // turning into defaults for good.
    if (!IsImportFile(path, gm::kSharedSection)) return;
    ProfileInfo p;
    ::ReadProfile(p, 0, path.str(), true);
    // GamingMouse is written at once and the service may read it first.
    ValidateProfile(p, false);
    FitImportedButtons(p);
    gm::CopyText(p.Profil_Name, kNameChars, UniqueProfileName(ImportName(path)).str());

    const int cur = CurrentIndex();
    const int section = ImportSectionNumber();
    m_Setting.ProfileSlot[cur] = section;
    m_Setting.Profile[cur] = p;
    // Without a settings file the working copy is the only place it can live.
    if (!g_strSettingFile.IsEmpty()) {
        const std::wstring file = g_strSettingFile.str();
        ::WriteProfile(p, section, file, false);
        ::WriteSettingSection(file, m_Setting);
        LoadSettings(CString());
    }
    RefreshAll();
}

// Names the other profiles do not have: "Work", then "Work(1)", "Work(2)", ...
CString CZucfgDlg::UniqueProfileName(const CString& base) const {
    const int cur = CurrentIndex();
    CString name = FitName(base, CString());
    // Five other names cannot take all of twelve different candidates.
    for (int k = 1; k <= 2 * kMaxProfiles; ++k) {
        bool taken = false;
        for (int i = 0; i < gm::ProfileCount(m_Setting) && !taken; ++i)
            taken = i != cur && name == NameOf(m_Setting.Profile[i].Profil_Name);
        if (!taken) break;
        CString suffix;
        suffix.Format(L"(%d)", k);
        name = FitName(base, suffix);
    }
    return name;
}

// Its own index as a rule; never a section another list position loads
// from, which the import would overwrite.
int CZucfgDlg::ImportSectionNumber() const {
    const int cur = CurrentIndex(), count = gm::ProfileCount(m_Setting);
    auto usedByOther = [&](int n) {
        for (int i = 0; i < count; ++i)
            if (i != cur && m_Setting.ProfileSlot[i] == n) return true;
        return false;
    };
    if (!usedByOther(cur)) return cur;
    const int own = m_Setting.ProfileSlot[cur];
    if (own >= 0 && own < kMaxProfiles && !usedByOther(own)) return own;
    for (int n = 0; n < kMaxProfiles; ++n)
        if (!usedByOther(n)) return n;
    return cur;
}
