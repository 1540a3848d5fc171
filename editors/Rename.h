// CRename: a borderless pop-up that lays a one-line edit over a row so that
// a value can be typed in place. Enter or a click elsewhere commits, Esc
// cancels; a commit is posted to the owner, which destroys the pop-up.
#pragma once
#include <memory>

#include "Dialog.h"
#include "Edit.h"
#include "Gdi.h"
#include "String.h"

// Posted to the owner after a commit: wParam the CRename, lParam 0.
constexpr UINT WM_RENAME_DONE = 0x4405;

class CRename;
extern CRename* g_pActiveRename;  // the CRename whose edit is up
extern int g_nRenameValue;        // the number of the last commit (plain mode)
extern BOOL g_bRenameCommitted;   // a commit was posted and not yet taken

class CRename : public CDialog {
public:
    static constexpr UINT kTemplateId = 1010;
    static constexpr UINT kEditId = 0x20011;

    CRename();
    ~CRename() override;

    // In plain mode a commit stores the typed number in g_nRenameValue.
    void SetPlainMode(BOOL plain) { m_bPlainMode = plain; }
    BOOL IsPlainMode() const { return m_bPlainMode; }
    // At most n characters can be typed; 0 no limit.
    void SetLimitText(int n) { m_nLimitText = n; }
    void SetText(const CString& text, int data);
    CString GetText() const { return m_strText; }
    BOOL IsEditing() const { return m_bEditing; }
    // The edit while it is up, else null.
    CEdit* GetEdit() const { return m_pEdit.get(); }

    // The edit over the whole window, text selected, focused.
    void BeginEdit();
    void CancelEdit();
    void CommitEdit();

    const fw::MessageMap* GetMessageMap() const override;
    // Keys go on to the owner (which keeps Enter and Esc presses from the
    // edit); no dialog keys here, or Enter would end the pop-up.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

protected:
    void OnPaint();
    void OnRButtonDown(UINT, CPoint) {}

private:
    class CInPlaceEdit : public CEdit {
    public:
        explicit CInPlaceEdit(CRename& owner) : m_owner(owner) {}
        const fw::MessageMap* GetMessageMap() const override;

    private:
        void OnKeyUp(UINT ch, UINT repeat, UINT flags);
        void OnKillFocus(CWnd* next);
        CRename& m_owner;
    };

    // The edit and the font go; the window shows empty until its owner removes it.
    void RemoveEdit();

    BOOL m_bEditing = FALSE;
    int m_nItemData = 0;
    CString m_strText;
    int m_nFontHeight = 18;
    int m_nFontWeight = FW_NORMAL;
    CString m_strFaceName;
    int m_nLimitText = 0;
    BOOL m_bPlainMode = FALSE;
    std::unique_ptr<CFont> m_pFont;
    std::unique_ptr<CInPlaceEdit> m_pEdit;
    // An edit removed from inside its own handler is deleted at the next
    // BeginEdit or with the pop-up, never while its handler runs.
    std::unique_ptr<CInPlaceEdit> m_pRetiredEdit;
};
