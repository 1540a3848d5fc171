// The main dialog's object, message map, creation and initialisation.
#include "ZucfgDlg.h"

#include <shlobj.h>

#include "BtnMenu.h"
#include "ColorDlg.h"
#include "DlgMacroSet.h"
#include "Preference.h"
#include "AppGlobals.h"
#include "Marks.h"
#include "SkinGlobals.h"
#include "WarnDlg.h"
#include "service/ServiceMessages.h"

CZucfgDlg::CZucfgDlg() : CDialog(IDD_ZUCFG_DIALOG, nullptr) {
    m_hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

CZucfgDlg::~CZucfgDlg() = default;

// The tables are function statics, built on the first call and shared afterwards. Both reload
// messages lead to OnReloadSettings, so a change there affects either sender.
const fw::MessageMap* CZucfgDlg::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_PAINT, &CZucfgDlg::OnPaint>(),
        fw::OnMessage<WM_QUERYDRAGICON, &CZucfgDlg::OnQueryDragIcon>(),
        fw::OnMessage<WM_CREATE, &CZucfgDlg::OnCreate>(),
        fw::OnMessage<WM_DESTROY, &CZucfgDlg::OnDestroy>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CZucfgDlg::OnLButtonDown>(),
        fw::OnMessage<WM_TIMER, &CZucfgDlg::OnTimer>(),
        fw::OnMessage<WM_ERASEBKGND, &CZucfgDlg::OnEraseBkgnd>(),
        fw::OnMessage<WM_DPI_STAGE_CHANGED, &CZucfgDlg::OnDpiStageChanged>(),
        fw::OnMessage<WM_RELOAD_SETTINGS, &CZucfgDlg::OnReloadSettings>(),
        fw::OnMessage<WM_SLIDER_POS, &CZucfgDlg::OnSliderPos>(),
        fw::OnMessage<WM_CLOSE_CONFIG, &CZucfgDlg::OnCloseConfig>(),
        fw::OnMessage<WM_SHOW_OSD, &CZucfgDlg::OnShowOsd>(),
        fw::OnMessage<WM_RELOAD_SETTINGS2, &CZucfgDlg::OnReloadSettings>(),
        fw::OnMessage<WM_DEVICE_STATE, &CZucfgDlg::OnDeviceState>(),
        fw::OnMessage<WM_PROBE, &CZucfgDlg::OnProbe>(),
        fw::OnMessage<WM_MOVE, &CWnd::OnMove>(),
        fw::OnMessage<WM_SYSCOMMAND, &CWnd::OnSysCommand>(),
        fw::OnMessage<WM_ACTIVATE, &CWnd::OnActivate>(),
        fw::OnMessage<WM_SETCURSOR, &CZucfgDlg::OnSetCursor>(),
        fw::OnMessage<WM_MOUSEMOVE, &CZucfgDlg::OnMouseMove>(),
    };
    // Chained to the base map, so a message without an entry here is still looked up among
    // CDialog's handlers.
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

// Before initialisation: the service runs, and data files resolve against
// the program folder.
int CZucfgDlg::OnCreate(LPCREATESTRUCTW cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    // A window with the service's title counts as a running service, so no second copy is started.
    if (!::FindWindowW(nullptr, kServiceTitle)) {
        CString folder(g_szAppDir);
        // The format below adds its own separator, so the trailing one goes first: "C:\App\"
        // becomes "C:\App" and the program "C:\App\hid.exe". The same trimmed folder becomes the
        // service's working directory.
        if (folder.GetLength() > 0 && folder[folder.GetLength() - 1] == L'\\')
            folder = folder.Left(folder.GetLength() - 1);
        CString exe;
        exe.Format(L"%s\\hid.exe", static_cast<const wchar_t*>(folder));
        // The program by its full path, never a command line taken apart.
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_SHOW;
        PROCESS_INFORMATION pi{};
        // A failed start is not fatal: the dialog opens without the service. On success both
        // handles are closed at once, which does not end the new process.
        if (::CreateProcessW(exe, nullptr, nullptr, nullptr, FALSE, 0, nullptr, folder, &si, &pi)) {
            ::CloseHandle(pi.hThread);
            ::CloseHandle(pi.hProcess);
        }
    }
    ::SetCurrentDirectoryW(g_szAppDir);
    return 0;
}

// The window handle is still valid during WM_DESTROY, so the timer can be killed here. The two
// fonts are globals that outlive the dialog object, so they are released by hand.
void CZucfgDlg::OnDestroy() {
    m_decodeAhead.Stop();
    CDialog::OnDestroy();
    CloseBtnMenu();
    g_fontLarge.DeleteObject();
    g_fontSmall.DeleteObject();
    KillTimer(kRowHoverTimer);
}

HCURSOR CZucfgDlg::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(m_hIcon); }

// The order matters: paths first, then the settings read from them, then the controls, then
// RefreshAll, which shows the settings in those controls.
BOOL CZucfgDlg::OnInitDialog() {
    fw::Mark("dialog created");
    CDialog::OnInitDialog();
    SetWindowText(kConfigTitle);
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_nPage = PAGE_BUTTONS;

    // Without the application-data folder the paths stay empty and nothing
    // is read or written anywhere.
    wchar_t appData[MAX_PATH] = L"";
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, appData)) &&
        appData[0]) {
        g_strMacroFile.Format(L"%s%s", appData, L"\\Nebrix\\PZW-730\\MacroSetting");
        g_strSettingFile.Format(L"%s%s", appData, L"\\Nebrix\\PZW-730\\GamingMouse");
    } else {
        g_strMacroFile.Empty();
        g_strSettingFile.Empty();
    }

    // An empty path makes LoadSettings use the defaults. The macro path must be set by now too,
    // because the macro list is loaded in the same call.
    LoadSettings(g_strSettingFile);
    fw::Mark("settings loaded");
    LoadSkin();
    fw::Mark("controls made");
    RefreshAll();
    fw::Mark("refresh all");
    SetBackgroundPicture(CString(m_Setting.BGFilesPath));
    fw::Mark("background");

    ModifyStyle(0, WS_MINIMIZEBOX);
    // A layered window stays invisible until its attributes are set, so the next call is required;
    // alpha 255 makes it fully opaque.
    ModifyStyleEx(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(0, 255, LWA_ALPHA);
    CenterWindow();

    // Any font still held is released before a new one is created in the same object. The positive
    // heights 21 and 16 are cell heights, which include internal leading.
    g_fontLarge.DeleteObject();
    g_fontSmall.DeleteObject();
    g_fontLarge.CreateFont(21, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, g_strFontFace);
    g_fontSmall.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, g_strFontFace);
    // The rename edit must already exist, so this comes after the controls are made.
    m_editRename.SetFont(g_fontSmall);
    fw::Mark("initialised");
    return TRUE;
}

// An index outside 0 to kMaxProfiles - 1 reads as 0, which keeps array accesses in range. The
// stored value itself is left unchanged.
int CZucfgDlg::CurrentIndex() const {
    int c = m_Setting.Current;
    return c >= 0 && c < kMaxProfiles ? c : 0;
}

// ---- Dialogs the window opens ----

INT_PTR CZucfgDlg::RunWarning(int type) {
    CWarnDlg dlg(this);
    dlg.m_nType = type;
    return dlg.DoModal();
}

BOOL CZucfgDlg::RunColorPicker(const CString& caption, COLORREF* color) { return RunDpiColorPicker(caption, color); }

// Every choice in the dialog is shown at once; the caller lays the window out
// again from its own language afterwards, which undoes a cancelled preview.
INT_PTR CZucfgDlg::RunPreference(int* lanId) {
    // lanId goes in as the current language and is overwritten only on IDOK. The callback captures
    // this, which stays valid because the dialog is modal and ends before the function returns.
    CPreference dlg(this);
    dlg.m_nLanId = *lanId;
    dlg.m_onLanguageChanged = [this] { ApplyLanguage(); };
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK) *lanId = dlg.m_nLanId;
    return result;
}

BOOL CZucfgDlg::RunMacroEditor(int position) {
    // The editor asks the list for a new entry's section number and name.
    struct Entries final : IMacroEntries {
        explicit Entries(const CZucfgDlg& d) : dlg(d) {}
        int FindFreeEntryNumber() const override {
            return dlg.FindFreeEntryNumber(dlg.HeldEntryNumbers(g_strSettingFile));
        }
        CString GetDefaultEntryName(int type) const override { return dlg.GetDefaultEntryName(type); }
        const CZucfgDlg& dlg;
    } entries(*this);
    CDlgMacroSet editor(this, &entries);
    editor.SetMacroIndex(position);
    editor.DoModal();
    return editor.IsSaved();
}

// SendMessage returns after the other window has handled WM_CLOSE. OnDeviceState relies on this to
// close the secondary windows before it ends the main dialog. A title that is not found is
// skipped.
void CZucfgDlg::CloseWindowTitled(const wchar_t* title) {
    if (HWND h = ::FindWindowW(nullptr, title)) ::SendMessageW(h, WM_CLOSE, 0, 0);
}
