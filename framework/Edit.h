// CEdit: the system EDIT control.
#pragma once
#include "Wnd.h"

// Each method is one or two messages to the EDIT window, which holds the text, selection and
// modified flag itself, so the window must exist first.
class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
        return CWnd::CreateEx(0, L"EDIT", L"", style, rc, parent, id);
    }
    // Limits what the user can type or paste, not text set by the program; 0 means the system's
    // maximum.
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
    // SetSel(0, -1) selects everything, and a start of -1 removes the selection. EM_SETSEL does
    // not scroll, hence the second message unless noScroll is set.
    void SetSel(int start, int end, BOOL noScroll = FALSE) {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
        if (!noScroll) SendMessage(EM_SCROLLCARET);
    }
    void GetSel(int& start, int& end) const {
        SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    }
    void ReplaceSel(const wchar_t* text, BOOL canUndo = FALSE) {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    void SetReadOnly(BOOL ro = TRUE) { SendMessage(EM_SETREADONLY, ro); }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    void SetMargins(UINT left, UINT right) {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
    }
};
