// CDialog: a dialog window from a dialog template resource (.rc, windres).
// Modeless: Create. Modal: DoModal creates the same modeless window from its
// template, disables the owner, runs its own message loop (with
// PreTranslateMessage) until EndDialog, then re-enables the owner, destroys
// the window and returns the value EndDialog was given. The dialog object
// sees WM_CREATE and every later message through its message map.
#pragma once
#include <windows.h>

#include "Wnd.h"

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_pParentWnd(parent) {}

    // Modeless creation; parent null: no owner.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DLGTEMPLATE* tmpl, CWnd* parent);
    // Owner: the parent given at construction, else the main window (its top-level
    // window's last active pop-up). -1 when the template is missing.
    virtual INT_PTR DoModal();
    // Ends a modal dialog's loop with `result`; hides a modeless one.
    void EndDialog(int result);

    virtual BOOL OnInitDialog() { return TRUE; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    // Commands the dialog does not handle go on to the application object.
    BOOL OnCmdMsg(UINT id, UINT code, WPARAM wp, LPARAM lp) override;
    const fw::MessageMap* GetMessageMap() const override;

    void NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* ctl) { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(SafeHwnd(ctl)), 1); }
    void SetDefID(UINT id) { ::SendMessageW(m_hWnd, DM_SETDEFID, id, 0); }
    void MapDialogRect(LPRECT rc) const { ::MapDialogRect(m_hWnd, rc); }
    bool IsModal() const noexcept { return m_modal; }

    UINT m_templateId = 0;
    CWnd* m_pParentWnd = nullptr;
    INT_PTR m_nModalResult = -1;

private:
    BOOL CreateFromTemplate(const DLGTEMPLATE* tmpl, HWND parent);
    HWND ModalOwner() const;
    void RunModalLoop();
    void CentreAfterInit(const RECT& before, DWORD styleBefore);

    bool m_modal = false;
    bool m_continueModal = false;
};
