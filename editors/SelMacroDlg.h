// CSelMacroDlg: asks which macro of the main window's list a button plays.
// A modal, skinned dialog listing the names in list order; it returns the
// chosen list position and neither reads nor writes a file.
#pragma once
#include <vector>

#include "ListBoxEx.h"
#include "PngListBtn.h"
#include "SkinDialog.h"
#include "String.h"

class CSelMacroDlg : public CSkinDialog {
public:
    static constexpr UINT kTemplateId = 153;

    // `names`: the main window's macro list by position; it cannot change
    // while the dialog runs, and the dialog keeps a copy.
    CSelMacroDlg(CWnd* parent, const std::vector<CString>& names);
    ~CSelMacroDlg() override;

    // Set before the dialog runs (the position to preselect); after IDOK the
    // chosen position, always one of the listed names.
    int m_nSelIndex = 0;

    // Public so that a test finds each control while the dialog runs.
    CPngListBtn m_btnClose;   // [MACRO_SEL_POS] 1: cancels
    CPngListBtn m_btnOK;      // [MACRO_SEL_POS] 2
    CPngListBtn m_btnCancel;  // [MACRO_SEL_POS] 3
    CListBoxEx m_list;        // [MACRO_SEL_POS] 6

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

protected:
    void Layout() override;  // the background is [MAINSCREEN] Main3
    void DrawOver(CDC& dc) override;

private:
    // OK's result: IDOK only while the index names a listed entry.
    int OkResult() const;

    std::vector<CString> m_names;
};
