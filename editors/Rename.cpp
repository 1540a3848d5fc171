/*
 * Runs one in-place edit from BeginEdit to a commit or a cancel. The inner edit turns Enter, Esc
 * and loss of focus into CommitEdit or CancelEdit, and both go through RemoveEdit. The handlers
 * act only while m_bEditing is set, so one ending cannot set off another. Results leave through
 * the globals and a posted message.
 */
#include "Rename.h"


#include "EditorsResource.h"
#include "SkinGlobals.h"

static_assert(CRename::kTemplateId == IDD_RENAME_DLG, "the template in editors.rc");

CRename* g_pActiveRename = nullptr;
int g_nRenameValue = 0;
BOOL g_bRenameCommitted = FALSE;

namespace {

// Leading blanks, a sign and digits; 0 when there are none. Saturates
// instead of overflowing.
int ParseLeadingInt(const CString& text) {
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t') ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+') negative = *p++ == L'-';
    long long v = 0;
    // Digits stop counting once v reaches the int maximum, so v itself cannot overflow: 2147483648
    // is taken in full and then cut to 2147483647.
    for (; *p >= L'0' && *p <= L'9'; ++p)
        if (v < 0x7FFFFFFF) v = v * 10 + (*p - L'0');
    if (v > 0x7FFFFFFF) v = 0x7FFFFFFF;
    return static_cast<int>(negative ? -v : v);
}

}  // namespace

CRename::CRename() : CDialog(kTemplateId, nullptr), m_strFaceName(g_strFontFace) { g_nRenameValue = 0; }

CRename::~CRename() {
    // Another pop-up may have taken the pointer in its own BeginEdit, and that one must keep it.
    if (g_pActiveRename == this) g_pActiveRename = nullptr;
}

const fw::MessageMap* CRename::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_PAINT, &CRename::OnPaint>(),
        fw::OnMessage<WM_RBUTTONDOWN, &CRename::OnRButtonDown>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

const fw::MessageMap* CRename::CInPlaceEdit::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_KEYUP, &CInPlaceEdit::OnKeyUp>(),
        fw::OnMessage<WM_KILLFOCUS, &CInPlaceEdit::OnKillFocus>(),
    };
    static const fw::MessageMap map(CEdit::GetMessageMap(), entries);
    return &map;
}

void CRename::SetText(const CString& text, int data) {
    if (text != m_strText || data != m_nItemData) {
        m_strText = text;
        m_nItemData = data;
    }
}

void CRename::BeginEdit() {
    m_pFont = std::make_unique<CFont>();
    m_pFont->CreateFont(m_nFontHeight, 0, 0, 0, m_nFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, m_strFaceName);
    g_pActiveRename = this;
    const CRect rc = GetClientRect();
    m_pEdit.reset();
    m_pRetiredEdit.reset();
    m_pEdit = std::make_unique<CInPlaceEdit>(*this);
    m_pEdit->Create(WS_CHILD | WS_BORDER | ES_NOHIDESEL | ES_AUTOHSCROLL, rc, this, kEditId);
    m_pEdit->SetFont(*m_pFont);
    m_pEdit->SetWindowText(m_strText);
    m_pEdit->SetSel(0, -1);
    m_pEdit->ShowWindow(SW_SHOW);
    if (m_nLimitText != 0) m_pEdit->SetLimitText(static_cast<UINT>(m_nLimitText));
    m_pEdit->SetFocus();
    // Set last: while a first edit is being set up, a loss of focus commits nothing.
    m_bEditing = TRUE;
}

void CRename::RemoveEdit() {
    // Cleared before DestroyWindow, which takes the focus from the edit and so runs OnKillFocus;
    // with the flag still set, Esc would commit the text it is meant to drop.
    m_bEditing = FALSE;
    if (m_pEdit) {
        m_pEdit->DestroyWindow();
        m_pRetiredEdit = std::move(m_pEdit);
    }
    m_pFont.reset();
    if (m_hWnd) Invalidate();
}

void CRename::CancelEdit() { RemoveEdit(); }

void CRename::CommitEdit() {
    // Read first, because RemoveEdit empties m_pEdit.
    const CString text = m_pEdit ? m_pEdit->GetWindowText() : m_strText;
    RemoveEdit();
    if (m_bPlainMode) g_nRenameValue = ParseLeadingInt(text);
    SetText(text, 0);
    // Posted rather than sent, so the owner does not destroy the pop-up while this call is still
    // running inside the edit's handler.
    if (CWnd* owner = GetOwner()) owner->PostMessage(WM_RENAME_DONE, reinterpret_cast<WPARAM>(this), 0);
    g_bRenameCommitted = TRUE;
}

// Draws nothing but marks the window as painted; otherwise Windows would keep sending WM_PAINT.
void CRename::OnPaint() { ValidateRect(nullptr); }

// ---- The edit ----

void CRename::CInPlaceEdit::OnKeyUp(UINT ch, UINT, UINT) {
    if (ch == VK_RETURN) {
        if (m_owner.m_bEditing) m_owner.CommitEdit();
    } else if (ch == VK_ESCAPE) {
        if (m_owner.m_bEditing) m_owner.CancelEdit();
    } else {
        Default();
    }
}

void CRename::CInPlaceEdit::OnKillFocus(CWnd*) {
    if (m_owner.m_bEditing) m_owner.CommitEdit();
}
