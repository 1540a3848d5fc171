#include "ClrEdit.h"

const fw::MessageMap* CClrEdit::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnReflect<fw::kCtlColor, &CClrEdit::CtlColor>(),
        fw::OnMessage<WM_ERASEBKGND, &CClrEdit::OnEraseBkgnd>(),
        fw::OnMessage<WM_CHAR, &CClrEdit::OnChar>(),
    };
    static const fw::MessageMap map(CEdit::GetMessageMap(), entries);
    return &map;
}

BOOL CClrEdit::PreCreateWindow(CREATESTRUCTW& cs) {
    cs.style |= ES_MULTILINE;
    return CEdit::PreCreateWindow(cs);
}

void CClrEdit::SetTextFont(const CString& face) {
    m_font.CreateFont(12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, face);
    SetFont(m_font, TRUE);
}

// A fresh brush every time, so a changed m_clrBack shows at the next paint.
HBRUSH CClrEdit::CtlColor(CDC* dc, UINT) {
    m_brBack.CreateSolidBrush(m_clrBack);
    dc->SetTextColor(m_clrText);
    dc->SetBkColor(m_clrBack);
    return m_brBack;
}

// The system puts single-line text at the top; move the formatting rectangle
// down instead of erasing (the edit fills its background itself).
BOOL CClrEdit::OnEraseBkgnd(CDC* dc) {
    CRect rc = GetClientRect();
    TEXTMETRICW tm{};
    dc->GetTextMetrics(&tm);
    rc.top += (rc.Height() - tm.tmExternalLeading - tm.tmHeight) / 2;
    SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rc));
    return TRUE;
}

// Posted before the edit sees the character, also for one its styles refuse.
// Line breaks stop here: the field is single-line to its users.
void CClrEdit::OnChar(UINT ch, UINT, UINT) {
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, WM_CLREDIT_CHAR, 0, GetDlgCtrlID());
    if (ch == L'\r' || ch == L'\n') return;
    Default();
}
