#include "DlgMacroSet.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

#include "BtnMenu.h"
#include "Clock.h"
#include "EditorsResource.h"
#include "KeyName.h"
#include "MacroEdits.h"
#include "SkinButtonFactory.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "WarnDlg.h"
#include "settings/IniFile.h"

static_assert(CDlgMacroSet::kTemplateId == IDD_MACRO_DLG, "the template in editors.rc");

namespace {

constexpr COLORREF kRecordText = 0x002C1C07;
constexpr COLORREF kEditBack = 0x000D0804;
constexpr int kBackgroundX = 313, kBackgroundW = 856, kBackgroundH = 700;
constexpr int kWarnListFull = 13;
constexpr int kWarnMacroFull = 14;
constexpr int kDelayEditIndent = 40;  // the row's icon stays visible
// Five characters hold 12750, the cap that PreTranslateMessage writes into the fixed-delay edit.
constexpr int kDelayEditLimit = 5;
constexpr wchar_t kSetting[] = L"Setting";
constexpr int kMaxEntries = 100;  // the list's limit

// The wait cursor while it lives.
class CWaitCursor {
public:
    CWaitCursor() : m_old(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { ::SetCursor(m_old); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR m_old;
};

// ---- KBHook.dll, one set for the program ----

using WindowFn = void (*)(HWND);
using EnableFn = void (*)(BOOL);
using RemoveFn = void (*)();

// Owns a loaded module; move only.
class CModule {
public:
    CModule() = default;
    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;
    ~CModule() { Free(); }
    // The former module is released first, so a failed load leaves the object empty and Find then
    // yields null.
    bool Load(const wchar_t* path) {
        Free();
        m_h = ::LoadLibraryW(path);
        return m_h != nullptr;
    }
    void Free() {
        // The handle is set to null as it is passed on, so a second Free, such as the
        // destructor's, does nothing.
        if (m_h) ::FreeLibrary(std::exchange(m_h, nullptr));
    }
    template <class Fn> Fn Find(const char* name) const {
        return m_h ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(m_h, name))) : nullptr;
    }

private:
    HMODULE m_h = nullptr;
};

// Function pointers into the loaded DLL, valid only while `module` holds it. Each one is tested
// before its call, so a DLL that did not load, or lacks an export, turns the matching calls into
// no-ops and the editor still opens.
struct HookLibrary {
    CModule module;
    WindowFn installhook = nullptr, installmousehook = nullptr, hookDlg = nullptr;
    EnableFn enablehook = nullptr, enablemousehook = nullptr;
    RemoveFn removehook = nullptr, removemousehook = nullptr;

    void Load(const CString& path) {
        Forget();
        if (!module.Load(path)) return;
        installhook = module.Find<WindowFn>("installhook");
        installmousehook = module.Find<WindowFn>("installmousehook");
        hookDlg = module.Find<WindowFn>("hookDlg");
        enablehook = module.Find<EnableFn>("enablehook");
        enablemousehook = module.Find<EnableFn>("enablemousehook");
        removehook = module.Find<RemoveFn>("removehook");
        removemousehook = module.Find<RemoveFn>("removemousehook");
    }
    // The pointers are cleared before the module is freed, so none is left pointing into unloaded
    // code.
    void Forget() {
        installhook = installmousehook = hookDlg = nullptr;
        enablehook = enablemousehook = nullptr;
        removehook = removemousehook = nullptr;
        module.Free();
    }
    void Install(HWND wnd) const {
        if (installhook) installhook(wnd);
        if (installmousehook) installmousehook(wnd);
    }
    void Enable(BOOL on) const {
        if (enablehook) enablehook(on);
        if (enablemousehook) enablemousehook(on);
    }
    void Remove() const {
        if (removehook) removehook();
        if (removemousehook) removemousehook();
    }
};

HookLibrary g_hookLib;
// Compared with the tick count to measure delays. SetRecording resets it, so a measured delay does
// not span two recordings.
DWORD g_dwLastEventTime = 0;  // the last recorded event, 0 none

CString Num(int n) {
    CString s;
    s.Format(L"%d", n);
    return s;
}

CString SectionName(int n) {
    CString s;
    s.Format(L"MacroProfile%d", n);
    return s;
}

// Empty for a code that has no name; EditEventGroup relies on this to refuse such a code.
CString RowName(uint8_t code) { return GetKeyName(macrorec::NameIndexOfCode(code)); }

CString SkinText(const wchar_t* section, const wchar_t* key) {
    SkinTextItem item;
    ParseSkinTextItem(g_skinIni.GetString(section, key, L""), &item);
    return CString(item.text.c_str());
}

}  // namespace

CDlgMacroSet::CDlgMacroSet(CWnd* parent, const IMacroEntries* entries)
    : CSkinDialog(kTemplateId, parent, L"Main", L"Nebrix_Macro", Menu::kClose), m_pEntries(entries) {}

CDlgMacroSet::~CDlgMacroSet() = default;

const fw::MessageMap* CDlgMacroSet::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CDlgMacroSet::OnCreate>(),
        fw::OnMessage<WM_ERASEBKGND, &CDlgMacroSet::OnEraseBkgnd>(),
        fw::OnMessage<WM_TIMER, &CDlgMacroSet::OnTimer>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CDlgMacroSet::OnLButtonDown>(),
        fw::OnMessage<WM_DESTROY, &CDlgMacroSet::OnDestroy>(),
        fw::OnMessage<WM_HOOKINPUT, &CDlgMacroSet::OnHookInput>(),
        fw::OnMessage<WM_HOOKINPUT2, &CDlgMacroSet::OnHookInput>(),
        fw::OnMessage<WM_RENAME_DONE, &CDlgMacroSet::OnRenameDone>(),
    };
    // Chained to the base class's map, so messages not listed above are still handled there.
    static const fw::MessageMap map(CSkinDialog::GetMessageMap(), entries);
    return &map;
}

// A position's entry is the section its position key names; a missing key
// means the position itself, as the list reads the store.
void CDlgMacroSet::SetMacroIndex(int position) {
    if (position == -1) {
        // Two flags because they end at different times: m_bNew stays set for the dialog's life
        // and picks the initial fill and the title, while m_bAppend is cleared once SaveMacro has
        // added the entry to the list.
        m_bNew = m_bAppend = TRUE;
        return;
    }
    m_bNew = m_bAppend = FALSE;
    m_nEntryNumber = CIniFile(g_strMacroFile.str()).GetInt(kSetting, Num(position), position);
}

// ---- Creation ----

int CDlgMacroSet::OnCreate(LPCREATESTRUCTW cs) {
    if (CSkinDialog::OnCreate(cs) == -1) return -1;
    LoadHookDll();
    return 0;
}

// Once, in WM_CREATE: the edits take the font made here.
void CDlgMacroSet::Layout() {
    m_font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    FitToBackground();

    const CString skins = CString(g_szAppDir) + L"skins\\";
    CBitmap mask;
    LoadPictureFile(skins + CString(g_skinIni.GetString(L"MAINMASK", L"Mask", L"").c_str()), &mask, nullptr);
    CRgn rgn = BitmapToRegion(mask.GetSafeHandle() ? static_cast<HBITMAP>(mask) : nullptr);
    if (rgn.GetSafeHandle() && SetWindowRgn(rgn, TRUE)) rgn.Detach();  // the window's now
    else MessageBox(L"error");

    // The order is the skin's numbering: element i takes its place from key i + 1, so m_btnOK is
    // key 1 and the last repeat button is key 14. The edits follow with 15 to 17 and the list with
    // 18. Moving an element here gives a button another's position and picture.
    CPngListBtn* buttons[kButtons] = {&m_btnOK,       &m_btnCancel,   &m_btnRecord,   &m_btnModify, &m_btnDelete,
                                      &m_btnUp,       &m_btnDown,     &m_btnDelay[0], &m_btnDelay[1], &m_btnDelay[2],
                                      &m_btnRepeat[0], &m_btnRepeat[1], &m_btnRepeat[2], &m_btnRepeat[3]};
    for (int i = 0; i < kButtons; ++i) CreateSkinPngButton(buttons[i], this, L"MACRO_EDIT_POS", Num(i + 1), TRUE, &g_bmSkin);
    m_btnRecord.SetFontSize(12);
    m_btnRecord.SetTextColors(kRecordText, kRecordText);
    m_btnRecord.SetTextOffset(-3);
    m_strRecordIdle = m_strRecordOn = m_btnRecord.GetText();

    CreateEdit(m_editName, L"15", 0, L"");
    CreateEdit(m_editDelay, L"16", ES_NUMBER | ES_CENTER, L"50");
    CreateEdit(m_editRepeat, L"17", ES_NUMBER | ES_CENTER, L"1");

    SkinItem item;
    ParseSkinItem(g_skinIni.GetString(L"MACRO_EDIT_POS", L"18", L""), &item);
    m_listEvent.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
                       ToRect(item.rect), this, 0);
    // Delay rows are built from these two texts, so they must be read before the first row is
    // added in OnInitDialog.
    m_strDelayPrefix = SkinText(L"MACRO_EDIT_POS", L"18");
    m_strDelaySuffix = SkinText(L"MACRO_EDIT_TEXT", L"6");
}

void CDlgMacroSet::CreateEdit(CClrEdit& edit, const wchar_t* key, DWORD style, const wchar_t* text) {
    SkinItem item;
    ParseSkinItem(g_skinIni.GetString(L"MACRO_EDIT_POS", key, L""), &item);
    edit.m_clrBack = kEditBack;
    edit.Create(WS_CHILD | WS_VISIBLE | style, ToRect(item.rect), this, 0);
    edit.SetFont(m_font);
    edit.SetWindowText(text);
}

// By full path in the program folder, never through the search path.
void CDlgMacroSet::LoadHookDll() {
    // The functions must be found before the hooks can be installed on this window. The hooks are
    // then switched off to agree with m_bRecording, which starts FALSE; SetRecording switches them
    // on.
    g_hookLib.Load(CString(g_szAppDir) + L"KBHook.dll");
    g_hookLib.Install(m_hWnd);
    if (g_hookLib.hookDlg) g_hookLib.hookDlg(m_hWnd);
    g_hookLib.Enable(FALSE);
}

BOOL CDlgMacroSet::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    if (m_imageList.Create(16, 16, ILC_COLOR32, 0, 1)) m_listEvent.SetImageList(&m_imageList);
    m_bSaved = FALSE;
    if (m_bNew) {
        m_nEntryNumber = m_pEntries ? m_pEntries->FindFreeEntryNumber() : -1;
        m_strName = m_pEntries ? m_pEntries->GetDefaultEntryName(1) : CString();
        ClearEvents();
    } else {
        LoadMacro();
    }
    SetDelayMode(kDelayItemMeasured + m_nDelayMode);
    FillEventList();
    return TRUE;
}

// ---- The entry in MacroSetting ----

void CDlgMacroSet::ClearEvents() {
    // The whole record is zeroed, not just the count, because SaveMacro writes all of it: events
    // left behind the new end would be stored and counted on the next load.
    std::memset(&m_events, 0, sizeof m_events);
    m_nEventCount = 0;
}

void CDlgMacroSet::LoadMacro() {
    CIniSnapshot store{g_strMacroFile.str()};
    const CString sec = SectionName(m_nEntryNumber);
    m_strName = store.GetString(sec, L"Name", L"").c_str();
    m_nReaptTimes = store.GetInt(sec, L"ReaptTimes", 0);
    m_nReaptType = store.GetInt(sec, L"ReaptType", 0);
    ClearEvents();
    if (!store.GetStruct(sec, L"Macro", &m_events, sizeof m_events)) ClearEvents();
    m_nEventCount = macroedit::CountEvents(m_events);
}

// One write for the header and the entry, so that no reader sees the list
// naming an entry that is not there yet. A new entry that would be the
// 101st, or that found no free section, is refused as the list's New is.
BOOL CDlgMacroSet::SaveMacro() {
    CWaitCursor wait;
    // Ends any recording first, so the hooks are off and no further event can join the array while
    // it is written.
    SetRecording(FALSE);
    CIniSnapshot store{g_strMacroFile.str()};
    const int total = store.GetInt(kSetting, L"Total", 0);
    // Valid section numbers are 0 to 99. The total matters only for an entry not yet in the list,
    // so an existing one can still be saved when the list is full.
    if (m_nEntryNumber < 0 || m_nEntryNumber >= kMaxEntries || (m_bAppend && total >= kMaxEntries)) {
        store.Discard();  // the service must not wait on the files while the warning is up
        RunWarning(kWarnListFull);
        return FALSE;
    }
    if (m_bAppend) {
        // Cleared so that another save from this dialog would rewrite the entry instead of listing
        // it twice.
        m_bAppend = FALSE;
        // Positions count from 0, so the old total is the new entry's position: with a total of 5,
        // key "5" receives the section number and the total becomes 6.
        store.WriteInt(kSetting, Num(total), m_nEntryNumber);
        store.WriteInt(kSetting, L"Total", total + 1);
    }
    const CString sec = SectionName(m_nEntryNumber);
    const bool counted = m_btnRepeat[1].IsChecked();
    // Only the counted choice keeps a number; the other three store 0. The edit is read here
    // because m_nReaptTimes may be older than what was typed.
    const int times = counted ? macrorec::RepeatCountFromText(m_editRepeat.GetWindowText()) : 0;
    store.WriteString(sec, L"Name", m_editName.GetWindowText());
    store.WriteInt(sec, L"ReaptTimes", times);
    store.WriteInt(sec, L"ReaptType", m_nReaptType);
    store.WriteStruct(sec, L"Macro", &m_events, sizeof m_events);
    store.Commit();
    m_bSaved = TRUE;
    return TRUE;
}

// ---- Rows ----

CString CDlgMacroSet::DelayRowText(int ms) const {
    CString s;
    // StartDelayEdit cuts the number's tail off this text again, so the space and the suffix must
    // stay at the end.
    s.Format(L"%s%d %s", static_cast<const wchar_t*>(m_strDelayPrefix), ms,
             static_cast<const wchar_t*>(m_strDelaySuffix));
    return s;
}

void CDlgMacroSet::AddEventRow(const MacroEvent& e) {
    // Tested first because a delay's Value is in milliseconds: 51 has its lowest bit set and would
    // otherwise be shown as a press. For other events that bit is 1 for a press and 0 for a
    // release, as RecordInput stores it.
    if (e.Code == kEventDelay) {
        m_listEvent.AddItem(DelayRowText(e.Value), CListBoxMacro::kIconDelay);
        return;
    }
    m_listEvent.AddItem(RowName(e.Code), (e.Value & 1) ? CListBoxMacro::kIconPress : CListBoxMacro::kIconRelease);
}

// Rows are the events one to one: after a pair or an action moved or
// changed they are laid again, the list kept where it was scrolled.
void CDlgMacroSet::RebuildRows(int select) {
    const int top = m_listEvent.GetTopIndex();
    m_listEvent.SetRedraw(FALSE);
    m_listEvent.DeleteAllItems();
    for (int i = 0; i < m_nEventCount; ++i) AddEventRow(m_events.Event[i]);
    m_listEvent.SetTopIndex(top);
    m_listEvent.SetCurSel(select);
    // Sent after the old scroll position is restored. With FALSE the list scrolls until the caret
    // row is fully visible, so a group that moved off the visible part is brought back into view.
    m_listEvent.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(select), FALSE);
    m_listEvent.SetRedraw(TRUE);
    // Switching redraw on again does not repaint what changed meanwhile, so the list is painted
    // explicitly.
    m_listEvent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDlgMacroSet::TakeTypedValues() {
    // Before the first fill the edits hold only the defaults from Layout, and reading them would
    // overwrite the loaded name and count.
    if (!m_bFilled || !m_editName.m_hWnd) return;
    m_strName = m_editName.GetWindowText();
    if (m_btnRepeat[1].IsChecked()) m_nReaptTimes = macrorec::RepeatCountFromText(m_editRepeat.GetWindowText());
}

void CDlgMacroSet::FillEventList() {
    TakeTypedValues();
    m_bFilled = TRUE;
    m_editName.SetWindowText(m_strName);
    m_editDelay.ShowWindow(m_nDelayMode == macrorec::kFixed ? SW_SHOW : SW_HIDE);
    m_listEvent.DeleteAllItems();
    for (int i = 0; i < m_nEventCount; ++i) AddEventRow(m_events.Event[i]);
    const BOOL any = m_nEventCount > 0;
    if (!any) m_listEvent.AddItem(L"", -1);
    m_listEvent.EnableWindow(any);
    EnableOK();
    switch (m_nReaptType) {
    case 0: SetRepeatType(1); break;
    case 2: SetRepeatType(3); break;
    case 3: SetRepeatType(4); break;
    default:
        m_editRepeat.SetWindowText(Num(m_nReaptTimes));
        SetRepeatType(2);
        break;
    }
}

// Tells OnCommand which senders are buttons. A button added to Layout must be added here too, or
// its clicks go to the base class instead of the handlers.
bool CDlgMacroSet::IsButton(HWND h) const {
    const CPngListBtn* buttons[] = {&m_btnOK,       &m_btnCancel,    &m_btnRecord,    &m_btnModify,
                                    &m_btnDelete,   &m_btnUp,        &m_btnDown,      &m_btnDelay[0],
                                    &m_btnDelay[1], &m_btnDelay[2],  &m_btnRepeat[0], &m_btnRepeat[1],
                                    &m_btnRepeat[2], &m_btnRepeat[3]};
    for (const CPngListBtn* b : buttons)
        if (b->m_hWnd == h) return true;
    return false;
}

int CDlgMacroSet::SelectedRow() const {
    const int sel = m_listEvent.GetCurSel();
    // The blank row of an empty macro can be selected in the list but is not an event, so it gives
    // -1.
    return sel >= 0 && sel < m_nEventCount ? sel : -1;
}

// A macro whose press never comes up would leave it held on the mouse.
bool CDlgMacroSet::IsMatched() const { return macroedit::IsMatched(m_events, m_nEventCount); }

bool CDlgMacroSet::IsDelayRow(int row) const {
    return row >= 0 && row < m_nEventCount && m_events.Event[row].Code == kEventDelay;
}

// ---- Pairs and actions ----

void CDlgMacroSet::EnableOK() { m_btnOK.EnableWindow(m_nEventCount > 0 && IsMatched()); }

bool CDlgMacroSet::ReplacePairCode(int row, uint8_t code) {
    if (RowName(code).IsEmpty() || !macroedit::ReplacePairCode(m_events, m_nEventCount, row, code)) return false;
    RebuildRows(row);
    return true;
}

bool CDlgMacroSet::DeletePair(int row) {
    macroedit::Pair p;
    if (!macroedit::FindPair(m_events, m_nEventCount, row, &p)) return false;
    macroedit::DeletePair(m_events, m_nEventCount, row);
    if (m_nEventCount > 0) {
        const int first = p.press >= 0 ? p.press : p.release;
        RebuildRows(std::min(first, m_nEventCount - 1));
    } else {
        m_listEvent.DeleteAllItems();
        m_listEvent.AddItem(L"", -1);
        m_listEvent.EnableWindow(FALSE);
    }
    EnableOK();  // a lone row gone may leave the macro whole
    return true;
}

bool CDlgMacroSet::ShowMovedAction(int firstRow) {
    if (firstRow < 0) return false;
    RebuildRows(firstRow);
    return true;
}

bool CDlgMacroSet::MoveActionUp(int row) {
    return ShowMovedAction(macroedit::MoveActionUp(m_events, m_nEventCount, row));
}

bool CDlgMacroSet::MoveActionDown(int row) {
    return ShowMovedAction(macroedit::MoveActionDown(m_events, m_nEventCount, row));
}

// ---- Modes ----

void CDlgMacroSet::SetDelayMode(int item) {
    // Checks the chosen button and unchecks the other two, so exactly one is on for a valid item.
    for (int i = 0; i < 3; ++i) m_btnDelay[i].SetCheck(kDelayItemMeasured + i == item);
    m_nDelayMode = item - kDelayItemMeasured;
    const bool fixed = item == kDelayItemFixed;
    m_editDelay.EnableWindow(fixed);
    m_editDelay.ShowWindow(fixed ? SW_SHOW : SW_HIDE);
}

void CDlgMacroSet::SetRepeatType(int choice) {
    for (int i = 0; i < 4; ++i) m_btnRepeat[i].SetCheck(i + 1 == choice);
    m_nReaptType = choice - 1;
    // The edit is hidden but keeps its text, so returning to the counted choice shows the earlier
    // number again, and SaveMacro reads it from there.
    if (choice != 2) m_nReaptTimes = 0;
    m_editRepeat.ShowWindow(choice == 2 ? SW_SHOW : SW_HIDE);
}

// ---- Recording ----

void CDlgMacroSet::EnableControls(BOOL e) {
    // The record button is left out on purpose: it must stay usable while everything else is
    // disabled, as it is what ends the recording.
    CWnd* controls[] = {&m_listEvent, &m_btnUp, &m_btnDown, &m_btnModify, &m_btnDelete,
                        &m_btnDelay[0], &m_btnDelay[1], &m_btnDelay[2], &m_btnRepeat[0], &m_btnRepeat[1],
                        &m_btnRepeat[2], &m_btnRepeat[3], &m_editName, &m_editDelay, &m_editRepeat, &m_btnCancel};
    for (CWnd* w : controls) w->EnableWindow(e);
    // More than one row is required because the blank row of an empty macro already counts as one.
    m_btnOK.EnableWindow(e && m_listEvent.GetCount() > 1 && m_editName.GetWindowTextLength() > 0 && IsMatched());
}

// Leaving also stops the blink, however recording ended: the record button
// never keeps blinking unchecked.
void CDlgMacroSet::SetRecording(BOOL on) {
    m_bRecording = on;
    g_dwLastEventTime = 0;
    const CString& caption = on ? m_strRecordOn : m_strRecordIdle;
    m_btnRecord.SetText(caption, 0, -1);
    m_btnRecord.SetTooltipText(&caption, FALSE);
    if (on) {
        m_filter.StartRecording();
        // A replacement works on the existing events, so only a fresh recording wipes them.
        // m_bReplace must therefore be set before this is called, as OnModify does.
        if (!m_bReplace) {
            ClearEvents();
            m_listEvent.DeleteAllItems();
            m_listEvent.SetFocus();
            m_listEvent.AddItem(L"", -1);
        }
    } else {
        m_bReplace = FALSE;
        KillTimer(ID_RECORD_BLINK);
        m_nBlink = 0;
        m_btnRecord.SetCheckedAsHover(FALSE);
    }
    m_btnRecord.SetCheck(on);
    g_hookLib.Enable(on);
    EnableControls(!on);
}

void CDlgMacroSet::OnRecordButton() {
    if (!m_btnRecord.IsChecked()) {
        m_btnRecord.SetCheck(TRUE);
        // SetRecording stops the blink timer but does not start it, so whoever begins a recording
        // starts it first; OnModify does the same.
        SetTimer(ID_RECORD_BLINK, kBlinkMs);
    } else {
        m_btnRecord.SetCheck(FALSE);
        m_btnRecord.SetCheckedAsHover(FALSE);
        KillTimer(ID_RECORD_BLINK);
        m_nBlink = 0;
    }
    SetRecording(!m_bRecording);
}

void CDlgMacroSet::OnTimer(UINT_PTR id) {
    if (id != ID_RECORD_BLINK) {
        Default();
        return;
    }
    // Alternates between 1 and 0, so with a 500 ms timer the button shows its hover look for half
    // of each second.
    m_btnRecord.SetCheckedAsHover(1 - m_nBlink);
    m_nBlink = 1 - m_nBlink;
    m_btnRecord.Invalidate(FALSE);
}

LRESULT CDlgMacroSet::OnHookInput(WPARAM wp, LPARAM lp) {
    if (!m_bRecording) return 0;
    const auto w = static_cast<uint32_t>(wp);
    const auto l = static_cast<int32_t>(lp);
    if (w == macrorec::kLeftDown && m_btnRecord.m_hWnd) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        if (m_btnRecord.GetWindowRect().PtInRect(cursor)) return 0;  // the click that stops recording
    }
    if (!m_filter.Accepts(w, l)) return 0;
    if (m_bReplace) {
        const int row = SelectedRow();
        if (row < 0 || IsDelayRow(row)) return 0;
        ReplacePairCode(row, macrorec::ReplaceCode(w, l));
        return 0;
    }
    return RecordInput(w, l);
}

LRESULT CDlgMacroSet::RecordInput(uint32_t w, int32_t l) {
    const int n = m_nEventCount;
    // A press keeps room for its own release and those still to come; one
    // that finds none waits while they come, so a full macro leaves nothing held.
    const bool release = macrorec::IsRelease(w, l);
    const int pending = m_filter.PendingReleases();
    // With one key still held, a press needs room for three events: itself, its own release and
    // the release still to come. A release needs room for one.
    if (!macrorec::HasRoomFor(n, m_nDelayMode, release ? 1 : 2 + pending)) {
        // The press is dropped without a warning and recording goes on, so the held keys can still
        // record their releases. The warning comes with the next press after that.
        if (!release && pending > 0) return 0;
        SetRecording(FALSE);
        RunWarning(kWarnMacroFull);
        return 0;
    }
    macrorec::Input in;
    if (!macrorec::DescribeInput(w, l, &in)) return 0;
    const DWORD now = fw::GetTickCount();
    // The first event has no delay before it; later ones get a delay event and a delay row ahead
    // of their own.
    if (n > 0 && m_nDelayMode != macrorec::kNoDelay) {
        // With no time noted, the difference below becomes 0 instead of the whole tick count.
        if (g_dwLastEventTime == 0) g_dwLastEventTime = now;
        // The subtraction is unsigned 32-bit, so it survives the tick counter's wrap: last
        // 0xFFFFFFFB and now 5 give 10 ms. It is widened only afterwards, for the clamp.
        const int d = m_nDelayMode == macrorec::kMeasured
                          ? macrorec::ClampDelay(static_cast<int64_t>(now - g_dwLastEventTime))
                          : macrorec::FixedDelayFromText(m_editDelay.GetWindowText());
        m_listEvent.AddItem(DelayRowText(d), CListBoxMacro::kIconDelay);
        m_events.Event[m_nEventCount++] = MacroEvent{kEventDelay, 0, static_cast<uint16_t>(d)};
    }
    // Tests the count from entry to this method, so the blank row is deleted once, before the
    // first real row is added.
    if (n == 0) m_listEvent.DeleteItem(0);  // the blank row
    const uint16_t value = in.release ? 0 : 1;
    m_listEvent.AddItem(GetKeyName(in.nameIndex),
                        in.release ? CListBoxMacro::kIconRelease : CListBoxMacro::kIconPress);
    m_events.Event[m_nEventCount++] = MacroEvent{in.code, 0, value};
    g_dwLastEventTime = now;
    // Reached only by input that was stored; the early returns above leave the filter without a
    // press that is not in the macro.
    m_filter.Remember(w, l);
    m_listEvent.SetCurSel(m_listEvent.GetCount() - 1);
    return 1;
}

// ---- Commands ----

void CDlgMacroSet::DestroyRename() {
    m_pRename.reset();
    m_nDelayEditRow = -1;
}

BOOL CDlgMacroSet::OnCommand(WPARAM wp, LPARAM lp) {
    HWND from = reinterpret_cast<HWND>(lp);
    // Edit and list notifications are no commands of the user's.
    if (from && !IsButton(from)) return CSkinDialog::OnCommand(wp, lp);
    DestroyRename();
    CloseBtnMenu();
    if (wp == static_cast<WPARAM>(0xFFFFFFFF) && !from) {  // the service's exit
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!from) return CSkinDialog::OnCommand(wp, lp);
    if (from == m_btnOK.m_hWnd) {
        if (IsMatched() && SaveMacro()) EndDialog(IDOK);
    } else if (from == m_btnCancel.m_hWnd) {
        EndDialog(IDCANCEL);
    } else if (from == m_btnRecord.m_hWnd) {
        OnRecordButton();
    } else if (from == m_btnModify.m_hWnd) {
        OnModify();
    } else if (from == m_btnDelete.m_hWnd) {
        if (SelectedRow() >= 0) DeletePair(SelectedRow());
    } else if (from == m_btnUp.m_hWnd || from == m_btnDown.m_hWnd) {
        // The marked row's action moves when one stands on that side of it.
        if (const int row = SelectedRow(); row >= 0) {
            if (from == m_btnUp.m_hWnd) MoveActionUp(row);
            else MoveActionDown(row);
        }
        SetRecording(FALSE);
    } else {
        for (int i = 0; i < 3; ++i)
            if (from == m_btnDelay[i].m_hWnd) SetDelayMode(kDelayItemMeasured + i);
        for (int i = 0; i < 4; ++i)
            if (from == m_btnRepeat[i].m_hWnd) SetRepeatType(i + 1);
    }
    return TRUE;
}

void CDlgMacroSet::OnModify() {
    const int row = SelectedRow();
    if (row < 0) return;
    if (IsDelayRow(row)) {
        StartDelayEdit(row);
        return;
    }
    m_btnRecord.SetCheck(TRUE);
    SetTimer(ID_RECORD_BLINK, kBlinkMs);
    // Set before SetRecording, which would otherwise clear the macro that is being modified.
    m_bReplace = TRUE;
    SetRecording(TRUE);
}

// ---- The in-place delay editor ----

void CDlgMacroSet::StartDelayEdit(int row) {
    CString text;
    m_listEvent.GetText(row, text);
    CRect item;
    m_listEvent.GetItemRect(row, item);
    const CRect list = m_listEvent.GetWindowRect();
    if (!m_pRename) {
        auto rename = std::make_unique<CRename>();
        rename->SetPlainMode(TRUE);
        rename->SetLimitText(kDelayEditLimit);
        // The member is set only after the window exists, so a failed creation leaves no half-made
        // editor behind.
        if (!rename->Create(CRename::kTemplateId, this)) return;
        m_pRename = std::move(rename);
    }
    m_nDelayEditRow = row;
    // The item's rectangle is relative to the list, so the list's screen origin is added. The
    // indent moves the left edge and shortens the width alike: an item 200 wide gets an editor 160
    // wide with the same right edge.
    m_pRename->MoveWindow(item.left + list.left + kDelayEditIndent, item.top + list.top,
                          item.Width() - kDelayEditIndent, item.Height());
    // Drops the last three characters, which are the space and the suffix when the suffix is two
    // characters long. A suffix of another length needs another number here.
    m_pRename->SetText(text.GetLength() > 3 ? text.Left(text.GetLength() - 3) : CString(), 0);
    m_pRename->BeginEdit();
    m_pRename->ShowWindow(SW_SHOW);
}

LRESULT CDlgMacroSet::OnRenameDone(WPARAM w, LPARAM) {
    CRename* sender = reinterpret_cast<CRename*>(w);
    // Only a committed edit from the editor now open counts; a message from one already replaced
    // is ignored.
    if (!g_bRenameCommitted || !m_pRename || sender != m_pRename.get()) return 0;
    g_bRenameCommitted = FALSE;
    // Both values are copied first, because DestroyRename deletes the editor and resets the row to
    // -1.
    const BOOL plain = m_pRename->IsPlainMode();
    const int row = m_nDelayEditRow;
    DestroyRename();
    // The row is checked again, since the events may have changed while the editor was open. The
    // value is clamped before it is narrowed to the event's 16-bit field.
    if (plain && m_listEvent.GetCurSel() >= 0 && m_nEventCount > 0 && IsDelayRow(row))
        m_events.Event[row].Value = static_cast<uint16_t>(macrorec::ClampDelay(g_nRenameValue));
    FillEventList();
    // The refill deleted all rows and the selection with them, so the edited row is selected
    // again.
    if (IsDelayRow(row)) m_listEvent.SetCurSel(row);
    g_hookLib.Install(m_hWnd);
    return 0;
}

// ---- Keys and mouse ----

BOOL CDlgMacroSet::PreTranslateMessage(MSG* msg) {
    const UINT m = msg->message;
    const bool release = m == WM_KEYUP || m == WM_SYSKEYUP;
    // While recording, key releases reach the macro through the hook messages; here they are kept
    // from the focused control.
    if (release && m_bRecording) return TRUE;
    // F1 is a key of the macro then, not a call for the guide.
    if (m_bRecording && (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && msg->wParam == VK_F1) return TRUE;
    // The limits are applied when a key comes up, after the edit has taken the character: a delay
    // of 99999 becomes 12750 and a repeat count of 16 becomes 15.
    if (release) {
        HWND focus = ::GetFocus();
        if (focus && focus == m_editDelay.m_hWnd && std::wcstod(m_editDelay.GetWindowText(), nullptr) > macrorec::kMaxDelay)
            m_editDelay.SetWindowText(L"12750");
        if (focus && focus == m_editRepeat.m_hWnd && std::wcstol(m_editRepeat.GetWindowText(), nullptr, 10) > 15)
            m_editRepeat.SetWindowText(L"15");
    }
    // Swallowed so that neither key closes the dialog or presses a button through the usual dialog
    // handling.
    if (m == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return TRUE;
    return CSkinDialog::PreTranslateMessage(msg);
}

void CDlgMacroSet::OnLButtonDown(UINT, CPoint) {
    DestroyRename();
    CloseBtnMenu();
    Default();
}

// ---- Painting ----

// Right of kBackgroundX the main window shows through as it looks: its
// composed skin and its background picture.
void CDlgMacroSet::DrawOver(CDC& mem) {
    const CRect client = GetClientRect();
    if (g_bmSkin.GetSafeHandle()) {
        CDC src;
        src.CreateCompatibleDC(mem);
        CSelectGuard sel(src, g_bmSkin);
        mem.BitBlt(kBackgroundX, 0, client.Width(), client.Height(), src, kBackgroundX, 0, SRCCOPY);
    }
    if (!g_strBackground.IsEmpty()) DrawPictureFile(mem, g_strBackground, kBackgroundX, 0, kBackgroundW, kBackgroundH);
    const CString pictures = CString(g_szAppDir) + L"skins\\DefaultPic\\";
    DrawSkinPicture(&mem, L"MAIN_PIC", L"FRRAME", pictures);
    DrawSkinPicture(&mem, L"MACRO_EDIT_PIC", L"1", pictures);

    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(255, 255, 255));
    constexpr UINT kTitleFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
    {
        CFont title;
        title.CreateFont(21, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
        // Declared after the font, so it is destroyed first and the font is no longer selected
        // when it is deleted.
        CSelectGuard sel(mem, title);
        DrawSkinText(&mem, L"MACRO_EDIT_TEXT", m_bNew ? L"2" : L"1", CString(), kTitleFormat);
    }
    CSelectGuard sel(mem, m_font);
    // Key 6 is drawn here as a label and also serves as the suffix of the delay rows, so changing
    // it in the skin changes both.
    for (int key = 3; key <= 12; ++key)
        DrawSkinText(&mem, L"MACRO_EDIT_TEXT", Num(key), CString(), key == 7 ? kTitleFormat : DT_WORDBREAK);
}

// ---- Lifetime ----

void CDlgMacroSet::OnDestroy() {
    CloseBtnMenu();
    KillTimer(ID_RECORD_BLINK);
    DestroyRename();
    // The hooks must be removed while the DLL is still loaded; Forget then clears the pointers and
    // unloads it.
    g_hookLib.Remove();
    g_hookLib.Forget();
    CSkinDialog::OnDestroy();
    m_font.DeleteObject();
}

void CDlgMacroSet::RunWarning(int type) {
    CWarnDlg warn(this);
    warn.m_nType = type;
    warn.DoModal();
}
