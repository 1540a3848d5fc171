// CToolTipCtrl: the common-controls tooltip window.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "Wnd.h"

class CToolTipCtrl : public CWnd {
public:
    // A top-most pop-up owned by `parent`.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // Adds tool `id` over `rc` of `wnd` (its client area when null).
    BOOL AddTool(CWnd* wnd, const wchar_t* text, LPCRECT rc = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(const wchar_t* text, CWnd* wnd, UINT_PTR id = 0);
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    void SetMaxTipWidth(int w) { SendMessage(TTM_SETMAXTIPWIDTH, 0, w); }
    void SetDelayTime(DWORD which, int ms) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(ms, 0)); }
    void Pop() { SendMessage(TTM_POP); }

private:
    TOOLINFOW ToolInfo(CWnd* wnd, UINT_PTR id, const wchar_t* text) const;
};
