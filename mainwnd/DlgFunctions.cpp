// The button page's function assignment: the function menu of a cell, the
// two rules (one button keeps the left click, at most four macro buttons)
// and the choice of a macro for a button.
#include "ZucfgDlg.h"

#include <cstring>

#include "BtnMenu.h"
#include "AppGlobals.h"
#include "SelMacroDlg.h"
#include "SkinPicture.h"
#include "settings/IniFile.h"

namespace {

constexpr int kLeftClick = 0xA0;
constexpr int kMaxMacroButtons = 4;
constexpr int kNoEntry = 0;  // the entry number of a button that plays no macro

// The function menu: top items, and the sub-items of items 7, 8 and 9.
constexpr int kFirstFunction = 0xA0, kLastFunction = 0xAA;
struct SubMenu {
    int item, first, last;
};
constexpr SubMenu kFunctionSubMenus[] = {{7, 0xB0, 0xBA}, {8, 0xC0, 0xC7}, {9, 0xD0, 0xD6}};

const SubMenu* SubMenuOf(int code) {
    for (const SubMenu& sub : kFunctionSubMenus)
        if (code == kFirstFunction + sub.item) return &sub;
    return nullptr;
}

// The code a choice assigns, or -1 for a value the menu does not offer: the
// menu is the only sender, and a stray value must not become a button's code.
int ChosenCode(int value, int subValue) {
    if (const SubMenu* sub = SubMenuOf(value)) return subValue >= sub->first && subValue <= sub->last ? subValue : -1;
    return value >= kFirstFunction && value <= kLastFunction ? value : -1;
}

// A repeat value of the store outside its range means nothing: it reads as
// missing, as the list reads it.
BYTE RepeatValue(const CIniFile& store, const wchar_t* section, const wchar_t* key, int hi) {
    const int v = store.GetInt(section, key, 0);
    return static_cast<BYTE>(v >= 0 && v <= hi ? v : 0);
}

int CountOthers(const ProfileInfo& p, int button, int code) {
    int n = 0;
    for (int i = 0; i < kButtons; ++i)
        if (i != button && p.Button[i].FuncCode == code) ++n;
    return n;
}

}  // namespace

// ---- The menu ----

void CZucfgDlg::ShowFunctionMenu(CPngListBtn* cell) {
    if (CloseBtnMenu()) return;  // the click closed a menu: it opens none
    const CString folder = CString(g_szAppDir) + L"Skins\\Menu\\";
    const CString normal = folder + L"function_drop down menu_normal.jpg";
    const CString over = folder + L"function_drop down menu_over.jpg";
    g_pBtnMenu = new CBtnMenu(this);
    CBtnMenu& menu = *g_pBtnMenu;
    menu.SetMenuBitmaps(normal, over, over, normal, CString(), FALSE);
    menu.SetMenuImageFiles(normal, over, over, normal, CString());
    // Beside the cell: the menu's top-left at the cell's top-right.
    const CRect cellRect = cell->GetWindowRect();
    menu.SetPosition(cellRect.right, cellRect.top);
    menu.SetRowHeight(24);
    menu.SetButtonTextFormat(0, 5);
    menu.SetVisibleRows(12);
    for (int code = kFirstFunction; code <= kLastFunction; ++code) menu.AddItem(GetFuncString(code), code, 0, TRUE);
    for (const SubMenu& sub : kFunctionSubMenus)
        for (int code = sub.first; code <= sub.last; ++code)
            menu.AddSubItem(sub.item, GetFuncString(code), code, 0, TRUE);
    if (menu.CreateMenu(this)) menu.ShowMenu(SW_SHOW);
}

// ---- The rules ----

BOOL CZucfgDlg::HasOtherLeftClick(int button) const {
    return CountOthers(m_Setting.Profile[CurrentIndex()], button, kLeftClick) > 0;
}

BOOL CZucfgDlg::CanAddMacroButton(int button) const {
    return CountOthers(m_Setting.Profile[CurrentIndex()], button, kFuncMacro) < kMaxMacroButtons;
}

// ---- The choice ----

// The menu has been closed already. wParam is unused: the values say it all
// (a sub-item brings its parent's code in the high word, its own in the low).
void CZucfgDlg::OnFunctionChosen(WPARAM, LPARAM lParam) {
    const int button = m_nAssignButton;
    if (button < 0 || button >= kButtons) return;  // no cell opened the menu
    const int value = HIWORD(lParam);
    const int code = ChosenCode(value, LOWORD(lParam));
    if (code < 0) return;
    ButtonAssign& b = CurrentProfile().Button[button];
    if (value != kLeftClick && !HasOtherLeftClick(button)) {
        RunWarning(11);
        return;
    }
    if (value == kFuncMacro) {
        if (!CanAddMacroButton(button) && b.FuncCode != kFuncMacro) {
            RunWarning(17);
            return;
        }
        ChooseMacro(button);
    } else {
        b.FuncCode = static_cast<uint8_t>(code);
    }
    FillMacroListBox();
    UpdateButtonLabels();
    if (m_listMacro.m_hWnd) m_listMacro.Invalidate(FALSE);
    if (value != kFuncMacro) ClearMacro(b);
}

void CZucfgDlg::ChooseMacro(int button) {
    ButtonAssign& b = CurrentProfile().Button[button];
    // The entry number is put into the store's range, except for an unbound
    // macro button: it names no entry and plays its own events through a
    // cancelled choice.
    const bool unbound = b.FuncCode == kFuncMacro && b.EntryNo == -1;
    if (!unbound && (b.EntryNo < 0 || b.EntryNo >= kMaxEntries)) b.EntryNo = kNoEntry;
    // A macro button starts at its own macro, found by section number: once
    // entries were deleted, positions and numbers differ.
    int position = 0;  // the selection dialog's own preselection
    if (b.FuncCode == kFuncMacro) position = m_MacroList.PositionOf(b.EntryNo);
    if (RunMacroSelection(&position) != IDOK) return;
    // Only a listed entry can be played; the dialog offers nothing else.
    if (position < 0 || position >= m_MacroList.Count()) return;
    b.FuncCode = kFuncMacro;
    // The list's own number: the one it shows and keeps the store in step
    // with, also where the store lacks the position key.
    b.EntryNo = m_MacroList.sections[position];
    b.ReaptType = b.ReaptTimes = 0;
    if (g_strMacroFile.IsEmpty()) return;
    CString section;
    section.Format(L"MacroProfile%d", b.EntryNo);
    const CIniFile store{g_strMacroFile.str()};
    b.ReaptType = RepeatValue(store, section, L"ReaptType", 3);
    b.ReaptTimes = RepeatValue(store, section, L"ReaptTimes", 15);
}

void CZucfgDlg::ClearMacro(ButtonAssign& b) {
    b.EventCount = 0;
    b.EntryNo = kNoEntry;
    b.ReaptType = 0;
    b.ReaptTimes = 0;
    std::memset(&b.Macro, 0, sizeof b.Macro);
}

INT_PTR CZucfgDlg::RunMacroSelection(int* position) {
    CSelMacroDlg dlg(this, m_MacroList.names);
    dlg.m_nSelIndex = *position;
    const INT_PTR result = dlg.DoModal();
    if (result == IDOK) *position = dlg.m_nSelIndex;
    return result;
}
