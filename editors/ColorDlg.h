// CColorDlg: the colour picker of a DPI stage. A modal, skinned dialog with a
// palette picture; in picking mode a click on the palette takes the colour of
// the pixel under the pointer, a swatch previews it, and OK hands it back.
#pragma once
#include <cstdint>

#include "PngListBtn.h"
#include "SkinDialog.h"
#include "String.h"

// What the caller passes by address: only element 1 is used, a COLORREF
// (0x00BBGGRR): the colour going in, the picked colour coming out.
struct ColorDlgInput {
    int32_t value[7];
};

class CColorDlg : public CSkinDialog {
public:
    static constexpr UINT kTemplateId = 221;
    static constexpr UINT kPickerCursor = 225;  // the program's cursor resource
    static constexpr int kPickMode = 3;         // picking, the picker cursor and the caption

    CColorDlg();
    ~CColorDlg() override;

    void SetColorInput(const ColorDlgInput* input);
    COLORREF GetColor() const { return static_cast<COLORREF>(m_colorInput.value[1]); }

    const fw::MessageMap* GetMessageMap() const override;
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

    // Public so that the caller sets mode and caption and a test finds the
    // buttons and rectangles while the dialog runs.
    ColorDlgInput m_colorInput{};
    CPngListBtn m_btnClose;   // [COLOR_POS] 1: cancels
    CPngListBtn m_btnOK;      // [COLOR_POS] 2
    CPngListBtn m_btnCancel;  // [COLOR_POS] 3
    int m_nMode = 0;
    CString m_strCaption;     // drawn in [COLOR_POS_TEXT] 2 in picking mode
    CRect m_rcPalette;        // [COLOR_POS_PIC] 1
    CRect m_rcPreview;        // [COLOR_POS] 4
    BOOL m_bOverPalette = FALSE;

protected:
    void Layout() override;
    void DrawOver(CDC& dc) override;
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

private:
    void DrawPreview(CDC& dc) const;
};

// The picker as the main window runs it for a DPI stage: picking mode, the
// caption, the stage's colour; TRUE with *color set when it ended with OK.
BOOL RunDpiColorPicker(const CString& caption, COLORREF* color);
