// Command routing by sender, mouse, keys, timers and page switching.
#include "ZucfgDlg.h"

#include <cstdlib>

#include "BtnMenu.h"
#include "ColorBtnGroup.h"
#include "AppGlobals.h"
#include "MainUtil.h"
#include "RadioGroups.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "service/ServiceMessages.h"
#include "settings/GamingMouseIo.h"

namespace {

// The order matches m_btnPage: tab i opens kPages[i], and SwitchPage uses the same pairing to mark
// the open tab.
constexpr int kPages[3] = {CZucfgDlg::PAGE_BUTTONS, CZucfgDlg::PAGE_SENSITIVITY, CZucfgDlg::PAGE_LIGHT};

using mainwnd::SendToService;

// The point must be in screen coordinates, like the window rectangle. The handle test keeps a
// control that was not created from being asked for its rectangle.
bool Holds(CWnd& w, POINT screen) { return w.m_hWnd && w.GetWindowRect().PtInRect(screen); }

}  // namespace

// ---- Commands ----

BOOL CZucfgDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The menu is closed before routing and the result is handed on, so that a click which closed
    // a menu does not open one again.
    const BOOL menuWasOpen = CloseBtnMenu();
    HWND sender = reinterpret_cast<HWND>(lParam);
    // The painting writes the shown colour into the R, G, B edits; their
    // change notices are no click elsewhere and leave a rename open.
    const UINT code = HIWORD(wParam);
    // The sender test matters: a null sender would otherwise equal the handle of an edit that has
    // not been created.
    const bool colourChange = (code == EN_CHANGE || code == EN_UPDATE) && sender &&
                              (sender == m_editRed.m_hWnd || sender == m_editGreen.m_hWnd || sender == m_editBlue.m_hWnd);
    // The rename edit's own notices are excluded, or its first keystroke would end the rename. A
    // command without a sender counts as a click elsewhere and commits it.
    if ((!sender || sender != m_editRename.m_hWnd) && !colourChange) EndProfileRename(TRUE);
    if (wParam == ID_SERVICE_EXIT) EndDialog(IDCANCEL);
    // Every skinned control has id 0: only the sender's window tells them apart.
    if (sender) RouteCommand(sender, HIWORD(wParam), menuWasOpen);
    return CDialog::OnCommand(wParam, lParam);
}

// Each router returns TRUE once it recognises the sender, which ends the search. FALSE passes the
// same window to the next one.
void CZucfgDlg::RouteCommand(HWND sender, UINT code, BOOL menuWasOpen) {
    if (RouteFrame(sender) || RouteTools(sender, menuWasOpen)) return;
    RouteGroups(sender, code, menuWasOpen);
}

BOOL CZucfgDlg::RouteFrame(HWND s) {
    for (int i = 0; i < 3; ++i)
        if (s == m_btnPage[i].m_hWnd) {
            ShowPageOf(kPages[i]);
            return TRUE;
        }
    if (s == m_btnOptions.m_hWnd) {
        ChooseLanguage();
    } else if (s == m_btnClose.m_hWnd || s == m_btnCancel.m_hWnd) {
        EndDialog(IDCANCEL);
    } else if (s == m_btnOK.m_hWnd) {
        // Saving and notifying the service come before the dialog ends. Close and Cancel end it
        // without calling ApplySettings.
        ApplySettings();
        EndDialog(IDOK);
    } else if (s == m_btnMinimize.m_hWnd) {
        ShowWindow(SW_MINIMIZE);
    } else if (s == m_btnApply.m_hWnd) {
        ApplySettings();
        // The window stays open after Apply, and ApplySettings may have reloaded the macro
        // buttons' events, so the controls are refreshed from the settings.
        RefreshAll();
    } else {
        return FALSE;
    }
    return TRUE;
}

BOOL CZucfgDlg::RouteTools(HWND s, BOOL menuWasOpen) {
    if (s == m_btnResetProfile.m_hWnd) {
        ConfirmReset();
    } else if (s == m_btnImportProfile.m_hWnd) {
        ImportProfile();
    } else if (s == m_btnExportProfile.m_hWnd) {
        ExportProfile();
    } else if (s == m_btnCycleOn.m_hWnd || s == m_btnCycleOff.m_hWnd) {
        OnCycle(s == m_btnCycleOn.m_hWnd);
    } else if (s == m_btnLightType.m_hWnd) {
        if (!menuWasOpen) ShowLevelMenu(&m_btnLightType);
    } else {
        for (CWnd* t : {&m_btnEnhanceOn, &m_btnEnhanceOff, &m_btnPageScrollOn, &m_btnPageScrollOff})
            if (s == t->m_hWnd) {
                OnToggle(t);
                return TRUE;
            }
        // Delete, Edit and Export act on the row whose frame shows: the one
        // the user sees marked, -1 when no frame shows.
        const int shown = m_listMacro.ShownMarkedRow();
        const struct { CWnd* button; int command; int row; } lists[] = {
            {&m_btnListImport, kMacroImport, -1},   {&m_btnListNew, kMacroNew, -1},
            {&m_btnListDelete, kMacroDelete, shown}, {&m_btnListEdit, kMacroEdit, shown},
            {&m_btnListExport, kMacroExport, shown},
        };
        for (const auto& l : lists)
            if (s == l.button->m_hWnd) {
                OnMacroCommand(l.command, l.row);
                return TRUE;
            }
        return FALSE;
    }
    return TRUE;
}

// The two group helpers give the index of the matching control, or a negative number for none. A
// recognised sender returns TRUE even when an open menu suppressed its action, so the click is
// used up.
BOOL CZucfgDlg::RouteGroups(HWND s, UINT code, BOOL menuWasOpen) {
    int i = CheckColorBtnGroup(s, m_swatch, nullptr);
    if (i >= 0) {
        ApplyPaletteColor(i);
        return TRUE;
    }
    i = CheckPngListBtnGroup(s, m_btnProfilePic, nullptr);
    if (i >= 0) {
        if (!menuWasOpen) OnProfileButton(i, code);
        return TRUE;
    }
    for (int row = 0; row < kButtons; ++row)
        if (s == m_btnFunction[row].m_hWnd) {
            if (!menuWasOpen) {
                // The menu's answer carries a function code but not the button, so the row is
                // stored here for OnFunctionChosen to read later.
                m_nAssignButton = row;
                ShowFunctionMenu(&m_btnFunction[row]);
            }
            return TRUE;
        }
    for (CPngListBtn& value : m_btnDpiValue)
        if (s == value.m_hWnd) {
            if (!menuWasOpen) ShowLevelMenu(&value);
            return TRUE;
        }
    for (int p = 0; p < kMaxProfiles; ++p)
        if (s == m_btnProfileName[p].m_hWnd) {
            // A rename needs a double click on the current profile's name; a single click on a
            // name is recognised but does nothing.
            if (code == BN_DOUBLECLICKED && p == CurrentIndex() && !menuWasOpen) StartProfileRename(p);
            return TRUE;
        }
    return FALSE;
}

void CZucfgDlg::ShowPageOf(int page) {
    // Selecting the open page again changes nothing, which avoids resetting the controls and
    // repainting.
    if (m_nPage == page) return;
    m_nPage = page;
    SwitchPage(page);
    InvalidateRect(&kPageArea, FALSE);
}

// The language is saved with the next Apply; the skin file follows it at once.
void CZucfgDlg::ChooseLanguage() {
    // The dialog works on a copy, so m_Setting changes only when the choice is confirmed and
    // differs.
    int lan = m_Setting.lan_id;
    if (RunPreference(&lan) == IDOK && lan != m_Setting.lan_id) {
        m_Setting.lan_id = lan;
        Invalidate(FALSE);
    }
    // This runs after a cancel too, so the skin returns to the stored language. The value 1 opens
    // skin_En.ini; every other value, 0 included, opens skin_Sp.ini.
    const wchar_t* file = m_Setting.lan_id == 1 ? L"Lan\\skin_En.ini" : L"Lan\\skin_Sp.ini";
    g_skinIni.SetPath(std::wstring(g_szAppDir) + file);
    ApplyLanguage();
}

void CZucfgDlg::ConfirmReset() {
    // Anything but IDOK leaves the profile as it is. The dialog's own copy is reset before the
    // service is told.
    if (RunWarning(19) != IDOK) return;
    ResetProfile();
    SendToService(WM_RESET_PROFILE, m_nServiceWaitMs);
}

// A double click arrives as a click, then code 5: the click has already made
// the profile current, so the picture goes to the profile clicked.
void CZucfgDlg::OnProfileButton(int profile, UINT code) {
    // This changes only the shown profile: Active follows Current in ApplySettings. A single click
    // on the profile already shown does nothing.
    if (code == BN_CLICKED && profile != CurrentIndex()) {
        m_Setting.Current = profile;
        RefreshAll();
    } else if (code == BN_DOUBLECLICKED && profile == CurrentIndex()) {
        ChooseProfilePicture(profile);
    }
}

void CZucfgDlg::ChooseProfilePicture(int profile) {
    // Cancelling gives an empty path. A length equal to kPathChars is refused as well, because the
    // terminating null needs one place.
    const CString path = BrowseJpgFile();
    // A path the record cannot hold whole would name another file.
    if (path.IsEmpty() || path.GetLength() >= kPathChars) return;
    gm::CopyText(m_Setting.Profile[profile].SYNCFilesPath, kPathChars, std::wstring(path));
    CPngListBtn& button = m_btnProfilePic[profile];
    button.SetPngBackground(path, 1);
    button.EnableWindow(TRUE);
    button.Invalidate(FALSE);
}

// ---- Menus ----

LRESULT CZucfgDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_BTNMENU_SELECT) {
        // The menu goes first because the handlers below may open a modal dialog, such as a
        // warning or the macro selection.
        CloseBtnMenu();
        // All menus answer with this one message, and the high word tells them apart: 0x40 to 0x4F
        // is a light type, 0 to 9 a DPI value, the rest functions. For example, lParam 0x00A700B3
        // gives value 0xA7, so OnFunctionChosen receives it and ChosenCode finds 0xB3 within the
        // sub-menu of item 7.
        const int value = HIWORD(lParam);
        if (value >= 0x40 && value <= 0x4F)
            OnLightTypeChosen(value);
        else if (value <= 9)
            OnDpiValueChosen(value);
        else
            OnFunctionChosen(wParam, lParam);
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

// ---- Keys ----

BOOL CZucfgDlg::PreTranslateMessage(MSG* msg) {
    const bool atRename = m_editRename.m_hWnd && msg->hwnd == m_editRename.m_hWnd;
    // Escape in the rename discards the text and is swallowed, because standard dialog key
    // handling would treat it as Cancel.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && atRename) {
        EndProfileRename(FALSE);
        return TRUE;
    }
    // Enter never presses a default button; in the rename it commits.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (atRename) EndProfileRename(TRUE);
        return TRUE;
    }
    // The colour edits take effect a second after the last key-up anywhere.
    if (msg->message == WM_KEYUP) SetTimer(kColorEditTimer, kColorEditMs);
    return CDialog::PreTranslateMessage(msg);
}

// ---- Mouse ----

void CZucfgDlg::OnLButtonDown(UINT, CPoint point) {
    // As in OnCommand, an open menu and a rename are finished before the click takes effect, so a
    // page handler sees the committed name.
    CloseBtnMenu();
    EndProfileRename(TRUE);
    // The targets on these two pages are areas of the window itself rather than child controls, so
    // they are found by testing the point against rectangles.
    if (m_nPage == PAGE_SENSITIVITY)
        ClickSensitivity(point);
    else if (m_nPage == PAGE_LIGHT)
        ClickLight(point);
    // A press reported on the caption makes the system move the window as if it had a title bar.
    // That message expects screen coordinates, hence the conversion, and posting it lets this
    // handler finish before the move loop begins.
    if (CRect(kDragBand).PtInRect(point)) {
        CPoint screen = point;
        ClientToScreen(&screen);
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
}

void CZucfgDlg::ClickSensitivity(CPoint point) {
    const ProfileInfo& p = CurrentProfile();
    for (int s = 0; s < kDpiStages; ++s) {
        // A stage with value 0 is unused: its swatch takes no click, and OnMouseMove gives it no
        // hover mark.
        if (p.DPI_Value[s] != 0 && m_rcDpiColor[s].PtInRect(point)) {
            PickDpiColor(s);
            return;
        }
        // Only the shown stage's value opens the menu, through its hidden button.
        if (s == m_nDpiStage && m_rcDpiValue[s].PtInRect(point)) {
            // The click is replayed as a command from the hidden button, with id 0 like the other
            // skinned controls, so OnCommand and RouteGroups open the menu along the usual path.
            SendMessage(WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnDpiValue[s].m_hWnd));
            return;
        }
    }
}

void CZucfgDlg::PickDpiColor(int stage) {
    ProfileInfo& p = CurrentProfile();
    CString caption;
    caption.Format(L"%d DPI: ", DpiOf(p.DPI_Value[stage]));
    // The picker edits a local copy, so a cancelled choice leaves the profile's colour untouched.
    COLORREF color = p.DPI_Color[stage];
    if (!RunColorPicker(caption, &color)) return;
    p.DPI_Color[stage] = color;
    InvalidateRect(m_rcDpiColor[stage], FALSE);
}

void CZucfgDlg::ClickLight(CPoint point) {
    if (m_rcColorWheel.PtInRect(point) && ColorSourcesApply()) {
        CPoint screen = point;
        // GetPixel below reads from the DC of the whole screen, so the client point must be
        // converted. The colour taken is the one displayed under the pointer.
        ClientToScreen(&screen);
        HDC screenDC = ::GetDC(nullptr);
        const COLORREF color = ::GetPixel(screenDC, screen.x, screen.y);
        ::ReleaseDC(nullptr, screenDC);
        if (color == CLR_INVALID) return;  // no pixel read: keep the colour
        SetLightColor(color);
        InvalidateRect(m_rcLightColor, FALSE);
    } else if (m_nLightMode == 2 && m_rcColorIndexArea.PtInRect(point)) {
        for (int i = 0; i < kColours; ++i)
            if (m_rcColorIndex[i].PtInRect(point)) {
                // The window's index and the profile's field are set together; otherwise the shown
                // choice and the saved one would differ.
                m_nLightColorIndex = i;
                CurrentProfile().light_bright_colorID = i;
                InvalidateRect(m_rcColorIndexArea, FALSE);
                InvalidateRect(m_rcLightColor, FALSE);
                break;
            }
    }
}

// The hover mark stays while the pointer rests on a swatch; only a change
// repaints the frames.
void CZucfgDlg::OnMouseMove(UINT, CPoint point) {
    if (m_nPage == PAGE_LIGHT) m_bOverColorWheel = m_rcColorWheel.PtInRect(point);
    if (m_nPage != PAGE_SENSITIVITY) return;
    // The rectangle starts empty, and UnionRect ignores an empty operand, so it grows to enclose
    // all swatches with a one-pixel margin. Points outside it skip the search by stage.
    CRect all;
    for (const CRect& swatch : m_rcDpiColor) {
        CRect grown = swatch;
        grown.InflateRect(1, 1);
        all.UnionRect(all, grown);
    }
    // -1 stands for no swatch. Moving from swatch 2 into a gap gives -1, which differs from the
    // stored 2, so the row is repainted once; further moves in the gap compare equal and return
    // early.
    int hover = -1;
    if (all.PtInRect(point)) {
        const ProfileInfo& p = CurrentProfile();
        for (int s = 0; s < kDpiStages && hover < 0; ++s)
            if (p.DPI_Value[s] != 0 && m_rcDpiColor[s].PtInRect(point)) hover = s;
    }
    if (hover == m_nHoverDpi) return;
    m_nHoverDpi = hover;
    InvalidateRect(DpiSwatchRow(), FALSE);
}

// The window hears no move once the pointer left it for a control, so the
// flag alone would keep the picker over the whole window: it shows only
// where the pointer is on the wheel itself.
BOOL CZucfgDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT) {
    POINT at{};
    ::GetCursorPos(&at);
    ScreenToClient(&at);
    // Over a child control wnd is that control, so the comparison with this fails and the arrow
    // shows.
    m_bOverColorWheel = m_nPage == PAGE_LIGHT && wnd == this && hitTest == HTCLIENT && m_rcColorWheel.PtInRect(at);
    // A picker cursor that fails to load stays null and falls back to the arrow as well.
    HCURSOR cursor = nullptr;
    if (m_bOverColorWheel) cursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_PICKER_CURSOR));
    ::SetCursor(cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
    // TRUE ends the cursor handling, so default processing does not replace the cursor just set.
    return TRUE;
}

// ---- Timers ----

void CZucfgDlg::OnTimer(UINT_PTR id) {
    if (id == kColorEditTimer) {
        // Windows timers repeat, so this one is stopped to fire once. Each key-up calls SetTimer
        // with the same id, which restarts the wait, so the edits are applied after typing pauses.
        KillTimer(kColorEditTimer);
        ApplyColorEdits();
    } else if (id == kRowHoverTimer) {
        UpdateRowHover();
    }
}

void CZucfgDlg::UpdateRowHover() {
    // While another window is active, such as a modal dialog, the marks stay as they were.
    if (::GetActiveWindow() != m_hWnd) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The hover is polled because the main window receives no mouse moves while the pointer is
    // over a child control. The three cells of a row count as one area, so being over any of them
    // marks both tags.
    for (int row = 0; row < kRows; ++row) {
        const BOOL over = Holds(m_btnFunction[row], cursor) || Holds(m_btnFunctionTag[row], cursor) ||
                          Holds(m_btnMouseTag[row], cursor);
        // Unchanged marks are not set again: each set repaints the cell.
        for (CPngListBtn* tag : {&m_btnFunctionTag[row], &m_btnMouseTag[row]})
            if (tag->IsChecked() != over) tag->SetCheck(over);
    }
}

// ---- Pages ----

void CZucfgDlg::SwitchPage(int page) {
    // The hover flag belongs to the light page and would otherwise remain set after leaving it.
    if (page != PAGE_LIGHT) m_bOverColorWheel = FALSE;
    // Row hover matters only on the button page, so the polling stops on the others.
    if (page == PAGE_BUTTONS)
        SetTimer(kRowHoverTimer, kRowHoverMs);
    else
        KillTimer(kRowHoverTimer);
    const BOOL buttons = page == PAGE_BUTTONS, sensitivity = page == PAGE_SENSITIVITY, light = page == PAGE_LIGHT;
    ShowControl(m_btnResetProfile, light);
    for (int i = 0; i < 3; ++i) m_btnPage[i].SetCheck(kPages[i] == page);
    for (int row = 0; row < kRows; ++row)
        for (CWnd* cell : {&m_btnFunction[row], &m_btnFunctionTag[row], &m_btnMouseTag[row]})
            ShowControl(*cell, buttons);

    const ProfileInfo& p = CurrentProfile();
    for (CWnd* c : {static_cast<CWnd*>(&m_btnLightType), static_cast<CWnd*>(&m_sliderBright),
                    static_cast<CWnd*>(&m_sliderSpeed)})
        ShowControl(*c, light);
    for (CColorBtn2& swatch : m_swatch) ShowControl(swatch, light);
    // The colour edits need both the light page and a profile whose settings use them.
    ShowColorEdits(light && ColorEditsShownFor(p));

    for (CWnd* slider : {&m_sliderDpi, &m_sliderPolling, &m_sliderScroll, &m_sliderDblClick, &m_sliderPointer})
        ShowControl(*slider, sensitivity);
    // Each On/Off pair shows one button at most: the value 0 shows the On button, 1 shows the Off
    // button, and any other value hides both.
    ShowControl(m_btnEnhanceOn, sensitivity && p.mouse_enhance == 0);
    ShowControl(m_btnEnhanceOff, sensitivity && p.mouse_enhance == 1);
    ShowControl(m_btnPageScrollOn, sensitivity && p.scroll_page == 0);
    ShowControl(m_btnPageScrollOff, sensitivity && p.scroll_page == 1);

    // These two come last, so nothing they set is overwritten by the general showing and hiding
    // above.
    UpdateDpiStage();
    UpdateLightControls();
}

CString CZucfgDlg::BrowseJpgFile() {
    wchar_t folder[MAX_PATH] = L"";
    // A result above MAX_PATH is the size that would have been needed, so the buffer is not
    // usable; an empty folder leaves the starting place to the system.
    if (::ExpandEnvironmentStringsW(L"%ProgramFiles%", folder, MAX_PATH) > MAX_PATH) folder[0] = 0;
    CFileDialog dialog(TRUE, L"jpg", L"*.jpg", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"JPG File(*.jpg)|*.jpg|",
                       this);
    // The dialog keeps only a pointer to the local buffer, which must therefore stay alive until
    // DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder;
    return dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}
