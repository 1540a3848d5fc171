// CWarnDlg: the configuration program's message box. A modal, skinned dialog
// showing one text of the language skin file chosen by its type, with an OK
// button and, for the profile-reset confirmation (type 19), a Cancel button.
// The main window finds it by its title to close it when the mouse goes away.
#pragma once
#include "PngListBtn.h"
#include "SkinDialog.h"

class CWarnDlg : public CSkinDialog {
public:
    static constexpr UINT kTemplateId = 142;
    static constexpr int kConfirmReset = 19;  // the one type with OK and Cancel

    explicit CWarnDlg(CWnd* parent = nullptr);
    ~CWarnDlg() override;

    int m_nType = 0;  // the key of its text in [WARN_TEXT]

    // Public so that a test finds each button while the dialog runs.
    CPngListBtn m_btnClose;   // [WARN_POS] 1: cancels, whatever the type
    CPngListBtn m_btnOK;      // [WARN_POS] 3 for type 19, else 2
    CPngListBtn m_btnCancel;  // [WARN_POS] 4; hidden but for type 19

    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void Layout() override;
    void DrawOver(CDC& dc) override;
};
