// CTipDlg: the small shaped pop-up that shows a slider's value. Its size and
// outline come from "skins\tip.bmp"; it paints one short text, white and bold,
// on a blue-green fill. Its slider creates, places, shows and hides it.
#pragma once
#include "Dialog.h"
#include "Gdi.h"
#include "String.h"

class CTipDlg : public CDialog {
public:
    CTipDlg();
    // Modeless from template 143, without a parent.
    BOOL Create();
    // Repaints also when the text is the same.
    void SetTipText(const CString& text);
    const CString& GetTipText() const noexcept { return m_strText; }

    static constexpr COLORREF kFill = RGB(0x01, 0xCC, 0xEC);  // 0x00ECCC01

    BOOL OnInitDialog() override;
    const fw::MessageMap* GetMessageMap() const override;

protected:
    void OnPaint();

private:
    CString m_strText = L"0";
    CBitmap m_bmCanvas;  // "skins\tip.jpg", the drawing surface
};
