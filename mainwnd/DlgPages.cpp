// The sensitivity and lighting pages, and bringing every control in line with the profile.
#include "ZucfgDlg.h"

#include <algorithm>
#include <cwchar>

#include "BtnMenu.h"
#include "AppGlobals.h"
#include "MainUtil.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"
#include "settings/GamingMouseIo.h"

namespace {

// Code of the text that starts a default profile name; ProfileNameOf adds the index plus one, so
// profile 0 gets that text followed by 1.
constexpr int kDefaultNameCode = 0x10;
constexpr int kLightTypeCode = 0x40;     // + light_type: the type's display name
constexpr int kLastLightTypeCode = 0x46;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kOtherValue = 0x363636;  // values not shown as selected

// The slider ids and the ranges the sliders are built with; a value from
// anywhere else is kept inside them, as the slider itself does.
struct SliderRange {
    LPARAM id;
    int min, max;
};
// Each id and range must match the CreateSkinSlider call that builds the slider. OnSliderPos
// ignores an id that is not listed here.
constexpr SliderRange kSliderRanges[] = {{10000, 1, 10}, {10001, 1, 10}, {10002, 1, 10}, {10003, 0, 5},
                                         {10004, 1, 5},  {10005, 0, 6},  {10006, 0, 3}};

// Light mode of a type while the lighting is on.
int ModeOfType(int type) {
    // Types outside 0..5, such as the menu's type 6, give 0, the same mode LightModeOf gives for
    // lighting that is off.
    switch (type) {
    case 0: case 5: return 1;
    case 1: return 2;
    case 2: case 3: case 4: return 3;
    default: return 0;
    }
}

// Cycling counts just for types 0 and 5, the two that ModeOfType maps to mode 1. A Cycle_enable of
// 1 left over from them has no effect under another type.
bool CycleOn(const ProfileInfo& p) { return p.Cycle_enable == 1 && (p.light_type == 0 || p.light_type == 5); }

// A decimal number of an edit kept in 0..255; unreadable or negative gives 0.
int EditByte(const CWnd& edit) {
    const CString text = edit.GetWindowText();
    wchar_t* end = nullptr;
    const long v = std::wcstol(text, &end, 10);
    // wcstol leaves end at the start when it finds no number, as in an empty edit.
    if (end == static_cast<const wchar_t*>(text)) return 0;
    // Clamped as a long, before narrowing: "300" gives 255, "-5" gives 0, and a number too long
    // for a long saturates and also ends at 255.
    return static_cast<int>(std::clamp<long>(v, 0, 255));
}

using mainwnd::Decimal;

// A positive height asks GDI for a cell height, not a character height. The face is read at the
// call, so LoadSkin must have set g_strFontFace by then.
CFont SkinFont(int height) {
    CFont f;
    f.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    return f;
}

// The page layer's fonts and folder, made once per paint.
struct PageInk {
    CFont font16 = SkinFont(16), font21 = SkinFont(21), font26 = SkinFont(26);
    CString pictures = CString(g_szAppDir) + L"skins\\DefaultPic\\";
};

void Text(CDC* dc, const wchar_t* section, int key, const CString& text = CString(), UINT extra = 0) {
    DrawSkinText(dc, section, Decimal(key), text, DT_WORDBREAK | extra);
}

}  // namespace

// ---- Helpers shared with the input code ----

void CZucfgDlg::ShowControl(CWnd& control, BOOL show) {
    // Callers may run before LoadSkin has created the control, so one without a window is passed
    // over.
    if (control.m_hWnd) control.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// An index outside 0..9 gives 0, just like an unused table entry, so DpiLabel shows X for both.
int CZucfgDlg::DpiOf(int index) { return index >= 0 && index < 10 ? DpiTable[index] : 0; }

CString CZucfgDlg::DpiLabel(int index) {
    if (DpiOf(index) == 0) return CString(L"X");
    CString s;
    s.Format(L"%d", DpiOf(index));
    return s;
}

// Spans from the first swatch's top left to the last one's bottom right, plus 2 pixels on each
// side: corners (10,20) and (150,40) give (8,18)-(152,42). It relies on the swatches lying in one
// row, in index order.
CRect CZucfgDlg::DpiSwatchRow() const {
    const CRect &first = m_rcDpiColor[0], &last = m_rcDpiColor[kDpiStages - 1];
    CRect row(first.left, first.top, last.right, last.bottom);
    row.InflateRect(2, 2);
    return row;
}

void CZucfgDlg::SetLightColor(COLORREF color) {
    for (uint32_t& c : CurrentProfile().light_Color) c = color;
}

int CZucfgDlg::LightModeOf(const ProfileInfo& p) const { return p.Enable_light == 1 ? ModeOfType(p.light_type) : 0; }

// Goes by the current mode, not the stored type: with the lighting off the mode is 0, so a stored
// type of 2 does not block a colour, while cycling still does.
BOOL CZucfgDlg::ColorSourcesApply() const {
    return m_nLightMode != 2 && m_nLightMode != 3 && !CycleOn(m_Setting.Profile[CurrentIndex()]);
}

// Goes by the stored type alone, whether or not the lighting is on: types 0, 5 and 6 show the
// edits, and cycling hides them for 0 and 5.
BOOL CZucfgDlg::ColorEditsShownFor(const ProfileInfo& p) const {
    return (p.light_type < 1 || p.light_type > 4) && !CycleOn(p);
}

// ---- Sliders, toggles, menus ----

LRESULT CZucfgDlg::OnSliderPos(WPARAM value, LPARAM id) {
    // A level menu must not outlive a slider move: OnDpiValueChosen writes to whatever stage is
    // current when it runs, which may no longer be the one the menu was opened for.
    CloseBtnMenu();
    const SliderRange* range = nullptr;
    for (const SliderRange& r : kSliderRanges)
        if (r.id == id) range = &r;
    if (!range) return TRUE;
    // The cast to int comes first so that a negative position stays negative and ends at the
    // minimum; a 9 from the brightness slider becomes 5.
    const int v = std::clamp(static_cast<int>(value), range->min, range->max);
    ProfileInfo& p = CurrentProfile();
    switch (id) {
    case 10000: m_sliderPointer.SetPos(v); p.Mouse_Speed = v; break;
    case 10001: p.Scroll_Speed = v; m_sliderScroll.SetPos(v); break;
    case 10002: p.DBClick_Speed = v; m_sliderDblClick.SetPos(v); break;
    case 10003: OnBrightness(v); break;
    case 10004: m_sliderSpeed.SetPos(v); p.light_speed = v; break;
    case 10005:
        m_sliderDpi.SetPos(v);
        // DrawSensitivityPage picks the white stage by this member, so it changes together with
        // DPI_Cur, before the area is repainted.
        m_nDpiStage = v;
        p.DPI_Cur = v;
        InvalidateRect(m_rcDpiArea, FALSE);
        UpdateDpiStage();
        break;
    // The table check above leaves no other id for this branch. An id added to kSliderRanges needs
    // its own case, or it would change the polling rate.
    default:  // 10006
        m_sliderPolling.SetPos(v);
        m_nPollingShown = v;
        InvalidateRect(m_rcPollingArea, FALSE);
        p.POLLRATE_VALUE = v;
        break;
    }
    return TRUE;
}

// Brightness 0 is the lighting switched off; any other value switches it on
// in the mode of the stored type.
void CZucfgDlg::OnBrightness(int value) {
    ProfileInfo& p = CurrentProfile();
    // Stored before LightModeOf, which reads it. With type 1, a value of 3 gives mode 2 and hides
    // the colour edits; a value of 0 gives mode 0 and leaves the edits as they were.
    p.Enable_light = value > 0 ? 1 : 0;
    m_nLightMode = LightModeOf(p);
    if (value > 0) ShowColorEdits(ColorEditsShownFor(p));
    UpdateLightControls();
    m_sliderBright.SetPos(value);
    p.light_bright = value;
}

// The value is an index into DpiTable, 0..9, not a DPI figure; it goes to the profile's current
// stage, and an index or stage out of range changes nothing.
void CZucfgDlg::OnDpiValueChosen(int value) {
    ProfileInfo& p = CurrentProfile();
    const int stage = p.DPI_Cur;
    if (stage < 0 || stage >= kDpiStages || value < 0 || value > 9) return;
    p.DPI_Value[stage] = value;
    // DrawSensitivityPage draws each stage's value in two places, so both rectangles need
    // repainting.
    InvalidateRect(m_rcDpiText[stage], FALSE);
    InvalidateRect(m_rcDpiValue[stage], FALSE);
}

void CZucfgDlg::OnLightTypeChosen(int value) {
    if (value > kLastLightTypeCode) return;  // the menu offers no other type
    ProfileInfo& p = CurrentProfile();
    // Menu codes start at 0x40, so 0x43 stores type 3. The mode and the visibility of the edits
    // below are worked out from this new type.
    p.light_type = value - kLightTypeCode;
    m_btnLightType.SetText(GetFuncString(value), 0, -1);
    InvalidateRect(m_rcLightColor, FALSE);
    InvalidateRect(m_rcColorIndexArea, FALSE);
    m_nLightMode = LightModeOf(p);
    ShowColorEdits(ColorEditsShownFor(p));
    ShowCycleButtons(m_nLightMode == 1);
}

// Each setting has two buttons of which one is shown: pressing the On button stores 1, hides it
// and brings up its Off partner, and the reverse. Any other sender is ignored.
void CZucfgDlg::OnToggle(CWnd* sender) {
    ProfileInfo& p = CurrentProfile();
    if (sender == &m_btnEnhanceOn || sender == &m_btnEnhanceOff) {
        const BOOL on = sender == &m_btnEnhanceOn;
        p.mouse_enhance = on ? 1 : 0;
        ShowControl(m_btnEnhanceOn, !on);
        ShowControl(m_btnEnhanceOff, on);
    } else if (sender == &m_btnPageScrollOn || sender == &m_btnPageScrollOff) {
        const BOOL on = sender == &m_btnPageScrollOn;
        p.scroll_page = on ? 1 : 0;
        // The scroll speed slider is disabled while page scrolling is on; UpdateControls applies
        // the same rule when a profile is shown.
        m_sliderScroll.EnableWindow(!on);
        ShowControl(m_btnPageScrollOn, !on);
        ShowControl(m_btnPageScrollOff, on);
    }
}

void CZucfgDlg::OnCycle(BOOL on) {
    // Must be stored first, because ShowCycleButtons, reached through UpdateLightControls, reads
    // it to choose which of the two buttons to show.
    CurrentProfile().Cycle_enable = on ? 1 : 0;
    UpdateLightControls();
    ShowColorEdits(!on);
}

void CZucfgDlg::ShowCycleButtons(BOOL inUse) {
    const int cycle = CurrentProfile().Cycle_enable;
    // DrawLightPage draws the buttons' label by this flag, so it has to follow each change of
    // their visibility.
    m_bCycleButtons = inUse;
    ShowControl(m_btnCycleOn, inUse && cycle == 0);
    ShowControl(m_btnCycleOff, inUse && cycle == 1);
}

// ---- Light colour ----

void CZucfgDlg::ApplyPaletteColor(int swatch) {
    if (swatch < 0 || swatch >= kPaletteSize || !ColorSourcesApply()) return;
    SetLightColor(k_Palette[swatch]);
    InvalidateRect(m_rcLightColor, FALSE);
}

// Key-ups anywhere start the timer; only numbers the user changed are taken,
// so typing elsewhere leaves the seven colours as they are.
void CZucfgDlg::ApplyColorEdits() {
    const COLORREF color = RGB(EditByte(m_editRed), EditByte(m_editGreen), EditByte(m_editBlue));
    // CLR_INVALID means that SetColorEdits has not filled the edits yet; no RGB value can equal
    // it, as its top byte is set.
    if (m_crEditsShown == CLR_INVALID || color == m_crEditsShown) return;
    // Remembered so that the next timer run does not apply the same numbers again over a colour
    // chosen elsewhere, such as from the palette.
    m_crEditsShown = color;
    SetLightColor(color);
    InvalidateRect(m_rcLightColor, FALSE);
}

void CZucfgDlg::ShowColorEdits(BOOL show) {
    for (CClrEdit* edit : {&m_editRed, &m_editGreen, &m_editBlue}) ShowControl(*edit, show);
}

void CZucfgDlg::SetColorEdits(int r, int g, int b) {
    const int values[3] = {r, g, b};
    CClrEdit* edits[3] = {&m_editRed, &m_editGreen, &m_editBlue};
    for (int i = 0; i < 3; ++i) {
        CString text;
        text.Format(L"%d", values[i]);
        if (!edits[i]->m_hWnd || edits[i]->GetWindowText() == text) continue;  // a rewrite would move the caret
        edits[i]->SetWindowText(text);
        edits[i]->SetSel(text.GetLength(), text.GetLength());
    }
    // Numbers written by the program thus count as already seen, and ApplyColorEdits does not take
    // them for the user's. RGB keeps one byte per part, so the arguments must lie in 0..255 to
    // match the text.
    m_crEditsShown = RGB(r, g, b);
}

// Reads m_nLightMode, so callers bring that up to date first. The brightness slider is not
// disabled here, since moving it above 0 is what switches the lighting on again.
void CZucfgDlg::UpdateLightControls() {
    const ProfileInfo& p = CurrentProfile();
    ShowCycleButtons(m_nLightMode == 1);
    const BOOL on = p.Enable_light == 1;
    m_btnLightType.EnableWindow(on);
    m_sliderSpeed.EnableWindow(on);
    // Overrides the call above, so that a change made while another page is open does not bring
    // the cycle buttons up there.
    if (m_nPage != PAGE_LIGHT) ShowCycleButtons(FALSE);
}

void CZucfgDlg::UpdateDpiStage() {
    ProfileInfo& p = CurrentProfile();
    // The stage indexes the profile's DPI values, so one out of range is replaced in the profile
    // itself by 3, the middle of the seven.
    if (p.DPI_Cur < 0 || p.DPI_Cur >= kDpiStages) p.DPI_Cur = 3;
    for (CPngListBtn& value : m_btnDpiValue) ShowControl(value, FALSE);
    InvalidateRect(DpiSwatchRow(), FALSE);
}

// ---- Refreshing ----

CString CZucfgDlg::ProfileNameOf(int profile) {
    ProfileInfo& p = m_Setting.Profile[profile];
    // Asking for a missing name also stores the default in the profile. From then on it counts as
    // a given name, and a language switch does not translate it.
    if (p.Profil_Name[0] == 0) {
        CString name;
        name.Format(L"%s %d", static_cast<const wchar_t*>(GetFuncString(kDefaultNameCode)), profile + 1);
        gm::CopyText(p.Profil_Name, kNameChars, std::wstring(name));
    }
    return CString(gm::ArrayText(p.Profil_Name, kNameChars).c_str());
}

void CZucfgDlg::ShowProfileName(int profile) {
    const CString name = ProfileNameOf(profile);
    m_btnProfileName[profile].SetText(name, 0, -1);
    m_btnProfileName[profile].SetTooltipText(&name, TRUE);
}

void CZucfgDlg::RefreshAll() {
    // UpdateProfileButtons, run by UpdateControls, names just the rows in use; this loop also
    // covers those beyond the profile count.
    for (int i = 0; i < kMaxProfiles; ++i) ShowProfileName(i);
    FillMacroListBox();
    UpdateControls();
}

void CZucfgDlg::UpdateControls() {
    ProfileInfo& p = CurrentProfile();
    UpdateButtonLabels();
    m_btnLightType.SetText(GetFuncString(kLightTypeCode + p.light_type), 0, -1);
    m_sliderBright.SetPos(p.light_bright);
    m_sliderSpeed.SetPos(p.light_speed);
    m_sliderPolling.SetPos(p.POLLRATE_VALUE);
    // Limited to 0..3 so that one of the four drawn rates is always the white one; a stored 7
    // highlights the last. The profile keeps its own value.
    m_nPollingShown = std::clamp<int>(p.POLLRATE_VALUE, 0, 3);
    InvalidateRect(m_rcPollingArea, FALSE);
    m_sliderScroll.SetPos(p.Scroll_Speed);
    m_sliderDblClick.SetPos(p.DBClick_Speed);
    const BOOL sensitivity = m_nPage == PAGE_SENSITIVITY;
    if (sensitivity)
        for (int s = 0; s < kDpiStages; ++s) {
            InvalidateRect(m_rcDpiText[s], FALSE);
            InvalidateRect(m_rcDpiValue[s], FALSE);
        }
    // The stage indexes the seven stages from here on.
    if (p.DPI_Cur < 0 || p.DPI_Cur >= kDpiStages) p.DPI_Cur = 3;
    m_sliderDpi.SetPos(p.DPI_Cur);
    m_nDpiStage = p.DPI_Cur;
    if (sensitivity) InvalidateRect(m_rcDpiArea, FALSE);
    m_nLightMode = LightModeOf(p);
    if (p.Enable_light == 1) ShowColorEdits(ColorEditsShownFor(p));
    m_nLightColorIndex = std::clamp<int>(p.light_bright_colorID, 0, kColours - 1);
    UpdateProfileButtons();
    m_sliderScroll.EnableWindow(p.scroll_page == 0);
    m_sliderPointer.SetPos(p.Mouse_Speed);
    if (m_nPage == PAGE_LIGHT) InvalidateRect(m_rcLightColor, FALSE);
    // Comes last, when the mode, stage and colour index already belong to the current profile.
    SwitchPage(m_nPage);
}

void CZucfgDlg::UpdateProfileButtons() {
    const CString fallback = CString(g_szAppDir) + L"skins\\DefaultPic\\ProfileDef.jpg";
    for (int i = 0; i < gm::ProfileCount(m_Setting); ++i) {
        const CString own(gm::ArrayText(m_Setting.Profile[i].SYNCFilesPath, kPathChars).c_str());
        // An empty path is not looked up. It, a vanished file and a folder all lead to the default
        // picture.
        const DWORD attributes = own.IsEmpty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(own);
        const bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
        m_btnProfilePic[i].SetPngBackground(exists ? own : fallback, 1);
        m_btnProfilePic[i].Invalidate(FALSE);
        ShowProfileName(i);
    }
}

// ---- The page layer of the painting ----

void CZucfgDlg::DrawPages(CDC* dc) {
    // Declared ahead of the font guards, so the fonts are destroyed after them and are never
    // deleted while a guard still has one selected.
    PageInk ink;
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kWhite);
    {
        CSelectGuard font(*dc, ink.font21);
        DrawSkinPicture(dc, L"MAIN_PIC", L"LOGO", ink.pictures);
        Text(dc, L"MAIN_TEXT", 1, CString(), DT_CENTER);
    }
    if (m_nPage == PAGE_BUTTONS) {
        DrawSkinPicture(dc, L"MOUSE_PIC", L"1", ink.pictures);
        DrawSkinPicture(dc, L"MOUSE_PIC", L"Mouse", ink.pictures);
        CSelectGuard font(*dc, ink.font26);
        Text(dc, L"MOUSE_TEXT", 1);
    } else if (m_nPage == PAGE_SENSITIVITY) {
        DrawSensitivityPage(dc, ink.font16, ink.font21);
    } else if (m_nPage == PAGE_LIGHT) {
        DrawLightPage(dc, ink.font21, ink.pictures);
    }
}

void CZucfgDlg::DrawSensitivityPage(CDC* dc, CFont& font16, CFont& font21) {
    // This line has a fixed place in pixels, x 595 to 1112 and y 296 to 299, and does not follow
    // the skin file as the texts do.
    dc->FillSolidRect(595, 296, 517, 3, kWhite);
    {
        CSelectGuard font(*dc, font21);
        for (int k : {1, 2, 3, 5, 7, 8}) Text(dc, L"SENSITIVITY_TEXT", k);
    }
    CSelectGuard font(*dc, font16);
    for (int k : {4, 6}) Text(dc, L"SENSITIVITY_TEXT", k);
    const ProfileInfo& p = CurrentProfile();
    for (int s = 0; s < kDpiStages; ++s) Text(dc, L"SENSITIVITY", 41 + s, DpiLabel(p.DPI_Value[s]), DT_CENTER);
    auto rate = [](int i) {
        CString s;
        s.Format(L"%dHz", PollRateTable[i]);
        return s;
    };
    // The shown stage and rate in white, the others dimmed.
    for (bool shown : {true, false}) {
        // One pass per colour. With stage 2 shown, the white pass draws the DPI entry 13 and the
        // dimmed pass draws 11, 12 and 14 to 17; the rates at 50 to 53 work the same way.
        dc->SetTextColor(shown ? kWhite : kOtherValue);
        for (int s = 0; s < kDpiStages; ++s)
            if ((s == m_nDpiStage) == shown) Text(dc, L"SENSITIVITY", 11 + s, DpiLabel(p.DPI_Value[s]), DT_CENTER);
        for (int i = 0; i < 4; ++i)
            if ((i == m_nPollingShown) == shown) Text(dc, L"SENSITIVITY", 50 + i, rate(i), DT_CENTER);
    }
    // The loop ends on the dimmed colour, so white is put back for whatever is drawn next on this
    // context.
    dc->SetTextColor(kWhite);
}

void CZucfgDlg::DrawLightPage(CDC* dc, CFont& font21, const CString& pictures) {
    DrawSkinPicture(dc, L"LIGHT_PIC", L"Light", pictures);
    DrawSkinPicture(dc, L"LIGHT_PIC", L"1", pictures);
    CSelectGuard font(*dc, font21);
    for (int k : {3, 4, 6}) Text(dc, L"LIGHT_TEXT", k);
    // The label of the cycle buttons comes and goes with them.
    if (m_bCycleButtons != m_bCycleButtonsPainted) {
        // Asks for one more paint of the label's place, because the current one may not cover it.
        // Recording the painted state right after keeps the next paint from asking again, which
        // would otherwise go on without end.
        InvalidateRect(SkinRect(L"LIGHT_TEXT", L"7"), FALSE);
        m_bCycleButtonsPainted = m_bCycleButtons;
    }
    if (m_bCycleButtons) Text(dc, L"LIGHT_TEXT", 7);
    for (int k : {2, 1}) Text(dc, L"LIGHT_TEXT", k);
}
