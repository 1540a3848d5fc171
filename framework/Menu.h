// CMenu: owns a menu (destroyed with it; move only), e.g. the tray's pop-up.
#pragma once
#include <windows.h>

#include <utility>

// Keeps one HMENU and forwards menu calls to it. Creating, loading or attaching a menu comes
// first, then items are added and the menu is shown. Whatever replaces the handle inline destroys
// the old menu first.
class CWnd;

class CMenu {
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    CMenu(CMenu&& o) noexcept : m_hMenu(std::exchange(o.m_hMenu, nullptr)) {}
    CMenu& operator=(CMenu&& o) noexcept {
        // Without the self test, moving a menu onto itself would destroy it.
        if (this != &o) { DestroyMenu(); m_hMenu = std::exchange(o.m_hMenu, nullptr); }
        return *this;
    }
    ~CMenu() { DestroyMenu(); }

    BOOL CreatePopupMenu() { DestroyMenu(); m_hMenu = ::CreatePopupMenu(); return m_hMenu != nullptr; }
    BOOL CreateMenu() { DestroyMenu(); m_hMenu = ::CreateMenu(); return m_hMenu != nullptr; }
    BOOL LoadMenu(UINT id);
    BOOL DestroyMenu();
    BOOL Attach(HMENU h) { DestroyMenu(); m_hMenu = h; return h != nullptr; }
    // Also needed when this menu becomes a submenu: the parent then destroys it, so it must not
    // stay owned here.
    HMENU Detach() noexcept { return std::exchange(m_hMenu, nullptr); }

    // With MF_POPUP, id carries the submenu's HMENU instead of a command id.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr) {
        return ::AppendMenuW(m_hMenu, flags, id, text);
    }
    BOOL InsertMenu(UINT pos, UINT flags, UINT_PTR id = 0, const wchar_t* text = nullptr) {
        return ::InsertMenuW(m_hMenu, pos, flags, id, text);
    }
    // Also destroys a submenu the item opens.
    BOOL DeleteMenu(UINT pos, UINT flags) { return ::DeleteMenu(m_hMenu, pos, flags); }
    UINT EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(m_hMenu, item, enable); }
    DWORD CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
    // Borrowed: the submenu still belongs to this menu, so do not Attach it elsewhere.
    HMENU GetSubMenu(int pos) const { return ::GetSubMenu(m_hMenu, pos); }
    // Shows the menu for `owner`; with TPM_RETURNCMD the chosen id, else nonzero on success.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rc = nullptr);
    operator HMENU() const noexcept { return m_hMenu; }

    HMENU m_hMenu = nullptr;
};
