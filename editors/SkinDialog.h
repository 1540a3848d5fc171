// CSkinDialog: what the skinned modal dialogs share. The background is a
// picture named in [MAINSCREEN]; the dialog sits at (0, 0) in its size, so
// the framework centres it over its owner, and paints double-buffered: the
// background first, then what the dialog draws over it.
#pragma once
#include "Dialog.h"
#include "Gdi.h"

class CSkinDialog : public CDialog {
public:
    // Dialogs that take part in the popup menus close an open one on a click
    // and when they go.
    enum class Menu { kLeave, kClose };

    // `backgroundKey`: the [MAINSCREEN] key naming the background picture.
    // `title`: set as the dialog starts (the main window finds its dialogs by
    // it); null keeps the template's.
    CSkinDialog(UINT templateId, CWnd* parent, const wchar_t* backgroundKey, const wchar_t* title,
                Menu menu = Menu::kLeave);
    ~CSkinDialog() override;

    const fw::MessageMap* GetMessageMap() const override;
    BOOL OnInitDialog() override;

protected:
    CBitmap m_bmBackground;  // the buttons crop theirs from it

    // From the language skin file, in WM_CREATE.
    virtual void Layout() = 0;
    // Over the background, into the paint's memory DC.
    virtual void DrawOver(CDC& dc) = 0;

    // Loads the background; its size.
    SIZE LoadBackground();
    // LoadBackground, then the window at (0, 0) in the picture's size.
    void FitToBackground();
    // The skinned buttons all have id 0: a WM_COMMAND is told apart by its
    // sender `lp`. From `ok` it ends the dialog with IDOK, from `close` or
    // `cancel` with IDCANCEL.
    void EndOnButton(LPARAM lp, const CWnd& ok, const CWnd& close, const CWnd& cancel);

    int OnCreate(LPCREATESTRUCTW cs);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnDestroy();

private:
    const wchar_t* m_backgroundKey;
    const wchar_t* m_title;
    Menu m_menu;
};

// The dialogs' texts while it lives: white, no background, the 16-pixel face.
class CSkinTextScope {
public:
    explicit CSkinTextScope(CDC& dc);
    CSkinTextScope(const CSkinTextScope&) = delete;
    CSkinTextScope& operator=(const CSkinTextScope&) = delete;

private:
    CFont m_font;  // made before the guard selects it
    CSelectGuard m_sel;
};
