// CBitmapBtn2: the base of the colour swatch. An owner-drawn skin button with
// its own hover tracking that tells its owner when the mouse enters it
// (WM_BTN_HOVER), a checked state that repaints only on a change, a tooltip,
// four state pictures and a caption. Clicks get the standard button handling.
#pragma once
#include "Button.h"
#include "Gdi.h"
#include "String.h"
#include "ToolTipCtrl.h"

// Posted to the owner (else the parent) when the button starts hovering:
// wParam = control id, lParam = the button's window.
constexpr UINT WM_BTN_HOVER = 0x481;

class CBitmapBtn2 : public CButton {
public:
    static constexpr COLORREF kCaptionColor = RGB(255, 255, 255);

    CBitmapBtn2();
    ~CBitmapBtn2() override;

    // Each state bitmap becomes the rectangle `rc` of its picture (only once
    // the window exists); drops WS_BORDER and WS_TABSTOP; clears hover.
    void LoadStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const RECT& rc);
    void SetText(const CString& text, int textMode);
    CString GetText() const { return m_strText; }
    void ResetTextAlign() { m_nTextMode = 0; }
    // Repaints only when the state changes.
    void SetCheck(BOOL check);
    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsHover() const { return m_bHover; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    const fw::MessageMap* GetMessageMap() const override;
    void PreSubclassWindow() override;

    void OnKillFocus(CWnd* next);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* next);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);

    BOOL m_bChecked = FALSE;
    CToolTipCtrl m_tooltip;
    BOOL m_bHover = FALSE;
    int m_nTextMode = 0;
    int m_nFontHeight = 16;
    COLORREF m_crNormal = kCaptionColor;
    COLORREF m_crHover = kCaptionColor;
    COLORREF m_crDown = kCaptionColor;  // pressed or checked
    CBitmap m_bmNormal;
    CBitmap m_bmOver;
    CBitmap m_bmDown;
    CBitmap m_bmDisabled;
    CString m_strText;
};
