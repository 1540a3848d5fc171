/*
 * Loads, paints and frees the background a skinned dialog stands on. Creating the window calls the
 * derived Layout, which is expected to load the picture through LoadBackground or FitToBackground.
 * Each paint then copies m_bmBackground and lets DrawOver add to it, and destroying the window
 * deletes the bitmap.
 */
#include "SkinDialog.h"

#include "BtnMenu.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

namespace {
CFont TextFont() {
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, g_strFontFace);
    return font;
}
}  // namespace

// Both strings are kept as pointers, not copied, so they must outlive the dialog; literals do.
CSkinDialog::CSkinDialog(UINT templateId, CWnd* parent, const wchar_t* backgroundKey, const wchar_t* title,
                         Menu menu)
    : CDialog(templateId, parent), m_backgroundKey(backgroundKey), m_title(title), m_menu(menu) {}

CSkinDialog::~CSkinDialog() = default;

const fw::MessageMap* CSkinDialog::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CSkinDialog::OnCreate>(),
        fw::OnMessage<WM_PAINT, &CSkinDialog::OnPaint>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CSkinDialog::OnLButtonDown>(),
        fw::OnMessage<WM_DESTROY, &CSkinDialog::OnDestroy>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

BOOL CSkinDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_title) SetWindowText(m_title);
    return TRUE;
}

SIZE CSkinDialog::LoadBackground() {
    // Read afresh on each call, so a Layout run after g_skinIni was switched gets the new picture.
    const CString file(g_skinIni.GetString(L"MAINSCREEN", m_backgroundKey, L""));
    SIZE size{};
    LoadPictureFile(CString(g_szAppDir) + L"skins\\" + file, &m_bmBackground, &size);
    return size;
}

void CSkinDialog::FitToBackground() {
    const SIZE size = LoadBackground();
    MoveWindow(0, 0, size.cx, size.cy, TRUE);
}

void CSkinDialog::EndOnButton(LPARAM lp, const CWnd& ok, const CWnd& close, const CWnd& cancel) {
    const HWND from = reinterpret_cast<HWND>(lp);
    // Enter and Escape come without a sender; a null handle could otherwise match a button that
    // has no window yet.
    if (!from) return;
    if (from == ok.m_hWnd) EndDialog(IDOK);
    else if (from == close.m_hWnd || from == cancel.m_hWnd) EndDialog(IDCANCEL);
}

int CSkinDialog::OnCreate(LPCREATESTRUCTW cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    Layout();
    return 0;
}

void CSkinDialog::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CMemDC mem(dc, client.Width(), client.Height());
    // Without a bitmap the copy is skipped, yet DrawOver still runs. BitBlt does not scale, so a
    // window larger than the picture would not be covered.
    if (m_bmBackground.GetSafeHandle()) {
        CDC bg;
        bg.CreateCompatibleDC(dc);
        CSelectGuard sel(bg, m_bmBackground);
        mem.BitBlt(0, 0, client.Width(), client.Height(), bg, 0, 0, SRCCOPY);
    }
    DrawOver(mem);
    mem.CopyTo(dc);
}

void CSkinDialog::OnLButtonDown(UINT flags, CPoint point) {
    if (m_menu == Menu::kClose) CloseBtnMenu();
    CDialog::OnLButtonDown(flags, point);
}

void CSkinDialog::OnDestroy() {
    Default();
    m_bmBackground.DeleteObject();
    if (m_menu == Menu::kClose) CloseBtnMenu();
}

// Members are destroyed in reverse order, so m_sel goes before the font it selected.
CSkinTextScope::CSkinTextScope(CDC& dc) : m_font(TextFont()), m_sel(dc, m_font) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
}
