// CZucfgDlg: the configuration program's one main window. A borderless,
// skinned dialog holding the working copy of the settings, the macro list and
// every control of the three pages. Its code is split by concern:
//   DlgInit.cpp     construction, message map, creation, initialisation
//   DlgLayout.cpp   building and re-placing the controls from the skin file
//   DlgPaint.cpp    painting, the composed skin bitmaps, the button labels
//   DlgInput.cpp    command routing, mouse, keys, timers, page switching
//   DlgFunctions.cpp the function menu and function assignment
//   DlgPages.cpp    the sensitivity and lighting pages, refreshing controls
//   DlgProfiles.cpp profile renaming, pictures, background, reset, import/export
//   DlgApply.cpp    loading, Apply and the device service's messages
//   MacroList.cpp   the macro list and its store
#pragma once
#include <windows.h>

#include "Framework.h"
#include "ClrEdit.h"
#include "ColorBtn2.h"
#include "DecodeAhead.h"
#include "ListBoxMacroName.h"
#include "MacroList.h"
#include "PngHSliderBar.h"
#include "PngListBtn.h"
#include "settings/Records.h"

// Private messages the main window receives (the service's own numbers are in
// service/ServiceMessages.h, shared with hid.exe).
constexpr UINT WM_RELOAD_SETTINGS2 = 0x0507;
constexpr UINT WM_CLOSE_CONFIG = 0x0529;
constexpr UINT WM_SHOW_OSD = 0x052A;
constexpr UINT WM_PROBE = 0x0414;
constexpr WPARAM kDeviceStateGone2 = 2326;  // handled as the mouse being gone

constexpr UINT IDD_ZUCFG_DIALOG = 102;
constexpr UINT IDR_MAINFRAME = 220;     // the program's icon
constexpr UINT IDC_PICKER_CURSOR = 225;  // over the colour wheel

// Timers of the main window.
constexpr UINT_PTR kRowHoverTimer = 4;        // 200 ms while the button page shows
constexpr UINT_PTR kColorEditTimer = 40001;   // one shot, 1 s after the last key-up
constexpr UINT kRowHoverMs = 200;
constexpr UINT kColorEditMs = 1000;

// Apply waits this long for the service at most: its five tries 300 ms apart,
// the pause and the button report take about 2 s.
constexpr UINT kServiceAnswerMs = 15000;

// The repaint rectangle of a page switch and the band that drags the window.
constexpr RECT kPageArea = {316, 175, 1170, 698};
constexpr RECT kDragBand = {0, 0, 1200, 127};
// Where the background picture goes, and its size.
constexpr int kBackgroundX = 313, kBackgroundY = 0, kBackgroundW = 856, kBackgroundH = 700;

// The list commands of the macro list.
enum MacroCommand { kMacroEdit = 0x70, kMacroExport = 0x71, kMacroDelete = 0x72, kMacroNew = 0x73, kMacroImport = 0x74 };

class CZucfgDlg : public CDialog {
public:
    enum Page { PAGE_BUTTONS = 100001, PAGE_SENSITIVITY = 100002, PAGE_LIGHT = 100004 };
    static constexpr int kRows = 6;  // button rows on the button page; the seventh button has none

    CZucfgDlg();
    ~CZucfgDlg() override;

    // ---- Overrides ----
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    const fw::MessageMap* GetMessageMap() const override;

    // ---- Layout (DlgLayout.cpp) ----
    BOOL LoadSkin();
    void ApplyLanguage();
    void CreateSkinButton(CPngListBtn& button, const CString& section, const CString& key, BOOL light,
                          BOOL overMouse);
    void CreateSkinButton2(CColorBtn2& swatch, const CString& section, const CString& key);
    void CreateSkinSlider(CPngHSliderBar& slider, UINT id, CWnd* parent, const CString& section,
                          const CString& key, int min, int max);
    void ShowLevelMenu(CWnd* sender);

    // ---- Painting (DlgPaint.cpp) ----
    void UpdateButtonLabels();

    // ---- Input (DlgInput.cpp) ----
    void SwitchPage(int page);
    virtual CString BrowseJpgFile();

    // ---- Function assignment: the menu of a function cell ----
    void ShowFunctionMenu(CPngListBtn* cell);
    BOOL HasOtherLeftClick(int button) const;
    BOOL CanAddMacroButton(int button) const;

    // ---- Pages (DlgPages.cpp) ----
    LRESULT OnSliderPos(WPARAM value, LPARAM id);
    void RefreshAll();
    void UpdateControls();
    void UpdateDpiStage();
    void UpdateLightControls();
    void ShowColorEdits(BOOL show);
    void SetColorEdits(int r, int g, int b);
    void DrawPages(CDC* dc);

    // ---- Profiles (DlgProfiles.cpp) ----
    void EndProfileRename(BOOL commit);
    void ResetProfile();
    void ImportProfile();
    void ExportProfile();
    void SetBackgroundPicture(const CString& path);

    // ---- Macro list (MacroList.cpp) ----
    void LoadMacroList();
    void ReadMacroProfile(CString* name, int position, const CString& path);
    void SaveMacroFile(int position, const CString& path);
    void AddMacroEntry(const CString& path);
    void OnMacroCommand(int command, int row);
    // The lowest section number 0..99 that no entry uses and `held` does not
    // flag; -1 when there is none.
    int FindFreeEntryNumber(const EntryFlags& held) const;
    // The section numbers macro buttons name, listed or not: in the working
    // copy and in the settings file at `settingsFile` as it is on disk. A new
    // entry must take none of them, or a button that names it would play it.
    EntryFlags HeldEntryNumbers(const CString& settingsFile) const;
    CString GetDefaultEntryName(int type) const;
    void FillMacroListBox();
    // Every macro button naming no listed entry is unbound, after a load.
    void UnbindUnlistedButtons();

    // ---- Apply and the service's messages (DlgApply.cpp) ----
    void LoadSettings(const CString& path);
    void ApplySettings();
    int LoadMacroIntoButton(int button);
    LRESULT OnDpiStageChanged(WPARAM profile, LPARAM stage);
    LRESULT OnReloadSettings(WPARAM, LPARAM);
    LRESULT OnDeviceState(WPARAM state, LPARAM);
    LRESULT OnShowOsd(WPARAM value, LPARAM lParam);
    LRESULT OnCloseConfig(WPARAM, LPARAM);
    LRESULT OnProbe(WPARAM, LPARAM);

    // ---- Dialogs the main window opens; tests replace them ----
    // The warning dialog of `type`; IDOK or IDCANCEL.
    virtual INT_PTR RunWarning(int type);
    // The colour picker for a DPI stage; TRUE with *color set on OK.
    virtual BOOL RunColorPicker(const CString& caption, COLORREF* color);
    // The options dialog with the working language; IDOK with *lanId set.
    virtual INT_PTR RunPreference(int* lanId);
    // The macro editor for a list position (-1: a new entry); TRUE when it saved.
    virtual BOOL RunMacroEditor(int position);

    // The profile being edited.
    ProfileInfo& CurrentProfile() { return m_Setting.Profile[CurrentIndex()]; }
    int CurrentIndex() const;

    // ---- Message handlers ----
    int OnCreate(LPCREATESTRUCTW cs);
    void OnDestroy();
    HCURSOR OnQueryDragIcon();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnTimer(UINT_PTR id);

    // ---- State (see the member table of the window) ----
    HICON m_hIcon = nullptr;
    int m_nPage = PAGE_BUTTONS;
    MouseSetting m_Setting{};
    EntryList m_MacroList;
    BOOL m_bFirstPaint = TRUE;
    CBitmap m_bmBackground;
    BOOL m_bControlsCreated = FALSE;
    BOOL m_bRenaming = FALSE;
    int m_nAssignButton = -1;
    int m_nHoverDpi = -1;
    int m_nLightColorIndex = 0;
    int m_nLightMode = 0;
    BOOL m_bCycleButtons = TRUE;
    BOOL m_bOverColorWheel = FALSE;
    BOOL m_bCycleButtonsPainted = FALSE;
    int m_nDpiStage = 3;
    int m_nPollingShown = 2;
    UINT m_nServiceWaitMs = kServiceAnswerMs;  // how long Apply waits for the service

    // ---- Controls ----
    // Frame: [MAIN] 1..6, the page buttons 7..9, profile import and export 41, 42.
    CPngListBtn m_btnOptions, m_btnMinimize, m_btnClose, m_btnOK, m_btnApply, m_btnCancel;
    CPngListBtn m_btnPage[3];
    CPngListBtn m_btnImportProfile, m_btnExportProfile;
    // Profiles: pictures [MAIN] 12..17 (a radio group), names 51..56.
    CPngListBtn m_btnProfilePic[kMaxProfiles];
    CPngListBtn m_btnProfileName[kMaxProfiles];
    CRect m_rcProfileName[kMaxProfiles];
    CClrEdit m_editRename;
    // The macro list and its buttons [MAIN] 31..35.
    CPngListBtn m_btnListNew, m_btnListEdit, m_btnListDelete, m_btnListImport, m_btnListExport;
    CListBoxMacroName m_listMacro;
    // Button page: three cells per button (row 6 is never built).
    CPngListBtn m_btnFunction[kButtons];
    CPngListBtn m_btnFunctionTag[kButtons];
    CPngListBtn m_btnMouseTag[kButtons];
    // Sensitivity page.
    CPngHSliderBar m_sliderDpi, m_sliderPointer, m_sliderScroll, m_sliderDblClick, m_sliderPolling;
    CPngListBtn m_btnEnhanceOn, m_btnEnhanceOff, m_btnPageScrollOn, m_btnPageScrollOff;
    CPngListBtn m_btnDpiValue[kDpiStages];
    CRect m_rcDpiValue[kDpiStages];
    CRect m_rcDpiArea;
    CRect m_rcDpiText[kDpiStages];
    CRect m_rcDpiColor[kDpiStages];
    CRect m_rcPolling[4];
    CRect m_rcPollingArea;
    // Lighting page.
    CPngHSliderBar m_sliderBright, m_sliderSpeed;
    CClrEdit m_editRed, m_editGreen, m_editBlue;
    CPngListBtn m_btnLightType;
    CColorBtn2 m_swatch[24];
    CPngListBtn m_btnCycleOn, m_btnCycleOff, m_btnResetProfile;
    CRect m_rcLightColor;
    CRect m_rcColorWheel;
    CRect m_rcColorIndex[kColours];
    CRect m_rcColorIndexArea;

private:
    // The first-paint pass: composes g_bmSkin and g_bmSkinMouse, re-places the controls on them.
    void ComposeSkin(CDC* windowDC, const CRect& client);
    void DrawPageExtras(CDC* dc);
    // The rectangle of skin entry [section] key, in client coordinates.
    CRect SkinRect(const wchar_t* section, const wchar_t* key) const;
    // Menu choices routed from DefWindowProc.
    void OnLightTypeChosen(int value);
    void OnDpiValueChosen(int value);
    void OnFunctionChosen(WPARAM wParam, LPARAM lParam);
    void OnToggle(CWnd* sender);
    void OnCycle(BOOL on);
    void ApplyPaletteColor(int swatch);
    void ApplyColorEdits();
    void StartProfileRename(int profile);
    // Light mode 0..3 of the current profile, and whether its colour sources apply.
    int LightModeOf(const ProfileInfo& p) const;
    BOOL ColorSourcesApply() const;
    BOOL ColorEditsShownFor(const ProfileInfo& p) const;
    // The window titled `title` gets WM_CLOSE when it exists.
    static void CloseWindowTitled(const wchar_t* title);

    // ---- DlgLayout.cpp helpers ----
    CDecodeAhead m_decodeAhead;  // the layout's pictures, while it makes the windows
    void DecodePicturesAhead();
    // LoadSkin's steps, in its order.
    void LayoutFrame();
    void LayoutProfiles();  // with the rename edit and the list buttons
    void LayoutButtonPage();
    void LayoutSensitivity();
    void LayoutLighting();
    void LayoutMacroList();

    // ---- DlgPaint.cpp helpers ----
    void PaintIcon();    // minimised
    void PlaceOnSkin();  // the first paint's re-placing on the new skin bitmaps

    // ---- DlgInput.cpp and DlgPages.cpp helpers ----
    // Command routing by sender: the frame, the single tools, the groups.
    void RouteCommand(HWND sender, UINT code, BOOL menuWasOpen);
    BOOL RouteFrame(HWND sender);
    BOOL RouteTools(HWND sender, BOOL menuWasOpen);
    BOOL RouteGroups(HWND sender, UINT code, BOOL menuWasOpen);
    void ShowPageOf(int page);
    void ChooseLanguage();
    void ConfirmReset();
    void OnProfileButton(int profile, UINT code);
    void ChooseProfilePicture(int profile);
    void ClickSensitivity(CPoint point);
    void ClickLight(CPoint point);
    void PickDpiColor(int stage);
    void UpdateRowHover();
    void OnBrightness(int value);
    void ShowCycleButtons(BOOL inUse);
    void SetLightColor(COLORREF color);
    // The profile's name; an empty one first becomes the default name.
    CString ProfileNameOf(int profile);
    void ShowProfileName(int profile);
    void UpdateProfileButtons();
    void DrawSensitivityPage(CDC* dc, CFont& font16, CFont& font21);
    void DrawLightPage(CDC* dc, CFont& font21, const CString& pictures);
    static void ShowControl(CWnd& control, BOOL show);
    static int DpiOf(int index);        // the DPI of a table index, 0 outside the table
    static CString DpiLabel(int index);  // "X" for a stage that is off
    CRect DpiSwatchRow() const;          // the DPI swatches with their hover frames
    COLORREF m_crEditsShown = CLR_INVALID;  // what the R, G, B edits were last given

    // ---- DlgProfiles.cpp and MacroList.cpp helpers ----
public:
    // The system's file dialog, starting in the user's desktop folder: the
    // chosen path, or "" when cancelled. Tests replace it.
    virtual CString BrowseFile(BOOL open, const wchar_t* filter, const wchar_t* defExt, const wchar_t* fileName,
                               DWORD flags);
    // Files from other machines are imported only when they hold a key of
    // `section` and are of a size such an export can have.
    static BOOL IsImportFile(const CString& path, const wchar_t* section);
    // `base` cut so that base + suffix fits a name of 49 characters.
    static CString FitName(const CString& base, const CString& suffix);

private:
    CString UniqueProfileName(const CString& base) const;
    CString UniqueEntryName(const CString& base, int count) const;
    int ImportSectionNumber() const;
    BOOL OpenMacroEditor(int position);  // FALSE when refused (a full list)
    void DeleteMacroEntry(int row);

    // ---- DlgFunctions.cpp helpers ----
public:
    // The macro selection dialog preselecting *position (-1: none); on IDOK
    // *position is the chosen list position. Tests replace it.
    virtual INT_PTR RunMacroSelection(int* position);

private:
    void ChooseMacro(int button);           // the 0xA6 choice once both rules allow it
    static void ClearMacro(ButtonAssign& b);  // a button that plays no macro
};
