// CPreference: the options dialog, where the user picks the interface
// language from a popup menu. Each choice is previewed at once: the language
// skin file behind g_skinIni is switched, the dialog lays itself out again
// from it and tells its opener, which lays out the main window the same way.
// OK hands the chosen index back; Cancel hands nothing back, and the opener
// then restores its own language. Nothing is written to a file here.
#pragma once
#include <functional>

#include "PngListBtn.h"
#include "SkinDialog.h"

class CPreference : public CSkinDialog {
public:
    static constexpr UINT kTemplateId = 223;
    static constexpr UINT kShowOsd = 0x52A;     // WM_SHOW_OSD, forwarded by the main window
    static constexpr int kLanCode = 0x80;        // [FUNC_STRING] code of language index 0
    static constexpr int kLanguages = 16;        // indices a menu choice may carry

    explicit CPreference(CWnd* parent = nullptr);
    ~CPreference() override;

    // Set before the dialog runs; after IDOK the language chosen. Index 1 is
    // English (Lan\skin_En.ini), any other Spanish (Lan\skin_Sp.ini).
    int m_nLanId = 0;
    // Runs after every previewed choice, g_skinIni already switched: the
    // opener lays out its own window from the new file.
    std::function<void()> m_onLanguageChanged;

    // Public so that a test finds each button while the dialog runs.
    CPngListBtn m_btnCancel;    // [OPTION_POS] 1
    CPngListBtn m_btnOK;        // [OPTION_POS] 2
    CPngListBtn m_btnLanguage;  // [OPTION_POS] 3: opens the language menu

    const fw::MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

protected:
    void Layout() override;
    void DrawOver(CDC& dc) override;
    LRESULT OnShowOsd(WPARAM wp, LPARAM lp);

private:
    void ShowLanguageCaption();
    void OpenLanguageMenu();
    void ChooseLanguage(int code);

    BOOL m_bLayoutDone = FALSE;
};
