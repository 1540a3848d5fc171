// CClrEdit: the single-line edit of the skinned windows. Paints in its own
// colours, keeps its text vertically centred in whatever height the skin
// gives it, and tells its parent about every typed character.
#pragma once
#include "Edit.h"
#include "Gdi.h"
#include "String.h"

// Posted for every WM_CHAR: wParam 0, lParam the control id.
constexpr UINT WM_CLREDIT_CHAR = 0x448;

class CClrEdit : public CEdit {
public:
    CClrEdit() = default;
    // Adds ES_MULTILINE: edits honour a formatting rectangle (EM_SETRECTNP)
    // only then, and the centring needs it. OnChar keeps the text one line.
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    // Height 12, bold, Swiss family; kept and given to the control.
    void SetTextFont(const CString& face);
    const fw::MessageMap* GetMessageMap() const override;

    // The creators write these before the field is shown.
    COLORREF m_clrText = RGB(255, 255, 255);
    COLORREF m_clrBack = RGB(0, 0, 0);

protected:
    HBRUSH CtlColor(CDC* dc, UINT ctlType);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnChar(UINT ch, UINT repeat, UINT flags);

private:
    CBrush m_brBack;  // the brush last handed to the system
    CFont m_font;
};
