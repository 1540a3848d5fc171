// CBitmapBtn: the basic skinned push button. Paints one of four pictures
// cropped to its size and an optional caption in the skin font, keeps its
// own hover and checked states, sends its clicks itself (with a 500 ms guard
// against repeats) and carries an optional tooltip.
#pragma once
#include "Button.h"
#include "Gdi.h"
#include "String.h"
#include "ToolTipCtrl.h"

class CBitmapBtn : public CButton {
public:
    static constexpr DWORD kClickGuardMs = 500;
    static constexpr COLORREF kLitTextColor = RGB(255, 255, 255);   // hover, pressed, checked
    static constexpr COLORREF kGreyTextColor = RGB(123, 123, 123);  // disabled

    CBitmapBtn();
    ~CBitmapBtn() override;

    // Each state bitmap becomes the rectangle `rc` of its picture; drops
    // WS_BORDER and WS_TABSTOP.
    void LoadStateBitmaps(CBitmap* normal, CBitmap* over, CBitmap* down, CBitmap* disabled, const RECT& rc);
    // Repaints only when the caption or the indent changes.
    void SetText(const CString& text, int indent, BOOL keepRight);
    CString GetText() const { return m_strText; }
    void SetTextColors(COLORREF normal, COLORREF second);
    // 0 left with indent, 1 centred, 100 centred with word wrap, else right.
    void SetTextAlign(int mode) { m_nAlign = mode; }
    void SetFontSize(int height) { m_nFontHeight = height; }
    void SetTextRect(int left, int top, int right, int bottom);
    // Null does nothing; one tool (id 1) over the client area. Its window is
    // made when the pointer first comes while the tip is active (or when it
    // is asked for): only then can a tip show.
    void SetTooltipText(const CString* text, BOOL activate);
    CToolTipCtrl& GetTooltip();
    void SetCheck(BOOL check);
    BOOL IsChecked() const { return m_bChecked; }
    void SetHover(BOOL hover);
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
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnDoubleClicked() {}

    // BN_CLICKED or BN_DOUBLECLICKED to the parent, sent, lParam = this button.
    void Notify(UINT code);
    // The state picture of DrawItem for this item state.
    CBitmap* PictureFor(UINT itemState);
    void EnsureTooltip();
    void MakeActiveTooltip();

    CToolTipCtrl m_tooltip;
    CString m_strTooltip;
    BOOL m_bTipActive = FALSE;  // as last set, also while the tip has no window
    RECT m_rcText{};
    BOOL m_bTextRect = FALSE;
    BOOL m_bChecked = FALSE;
    DWORD m_dwLastClick = 0;
    BOOL m_bHover = FALSE;
    int m_nAlign = 1;
    CBitmap m_bmNormal;
    CBitmap m_bmOver;
    CBitmap m_bmDown;
    CBitmap m_bmDisabled;
    int m_nIndent = 0;
    int m_nFontWeight = FW_NORMAL;
    int m_nFontHeight = 16;
    BYTE m_bKeepRight = 0;
    COLORREF m_crText = RGB(208, 208, 208);
    COLORREF m_crSecond = 0;
    // Drawn by the row and picture buttons for a disabled caption; no
    // operation sets it, so it stays the grey of this class.
    COLORREF m_crDisabled = kGreyTextColor;
    CString m_strText;
};
