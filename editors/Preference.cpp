#include "Preference.h"

#include <string>

#include "BtnMenu.h"
#include "EditorsResource.h"
#include "SkinButtonFactory.h"
#include "SkinGlobals.h"
#include "SkinPicture.h"

static_assert(CPreference::kTemplateId == IDD_PREFERENCE_DLG, "the template in editors.rc");

namespace {
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;  // 0xA010
constexpr int kMenuRowHeight = 28;
constexpr int kMenuTextIndent = 13;
constexpr int kCaptionOffset = 12;
}  // namespace

CPreference::CPreference(CWnd* parent) : CDialog(kTemplateId, parent) {}

CPreference::~CPreference() = default;

const fw::MessageMap* CPreference::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<WM_CREATE, &CPreference::OnCreate>(),
        fw::OnMessage<WM_PAINT, &CPreference::OnPaint>(),
        fw::OnMessage<WM_LBUTTONDOWN, &CPreference::OnLButtonDown>(),
        fw::OnMessage<kShowOsd, &CPreference::OnShowOsd>(),
        fw::OnMessage<WM_DESTROY, &CPreference::OnDestroy>(),
    };
    static const fw::MessageMap map(CDialog::GetMessageMap(), entries);
    return &map;
}

int CPreference::OnCreate(LPCREATESTRUCTW cs) {
    if (CDialog::OnCreate(cs) == -1) return -1;
    Layout();
    return 0;
}

// The first layout sizes the window to its background at (0, 0), and the
// framework centres the modal dialog over its owner. Later ones keep the
// window's size and place and the buttons' windows: only pictures, places
// and captions come from the new file.
void CPreference::Layout() {
    const CString main2(g_skinIni.GetString(L"MAINSCREEN", L"Main2", L""));
    SIZE size{};
    LoadPictureFile(CString(g_szAppDir) + L"skins\\" + main2, &m_bmBackground, &size);
    if (!m_bLayoutDone) MoveWindow(0, 0, size.cx, size.cy, TRUE);

    // The factory creates a window only for a button that has none.
    CreateSkinPngButton(&m_btnCancel, this, L"OPTION_POS", L"1", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnOK, this, L"OPTION_POS", L"2", TRUE, &m_bmBackground);
    CreateSkinPngButton(&m_btnLanguage, this, L"OPTION_POS", L"3", TRUE, &m_bmBackground);
    m_btnLanguage.SetTextAlign(0);
    m_btnLanguage.SetTextOffset(kCaptionOffset);
    ShowLanguageCaption();

    if (m_bLayoutDone) Invalidate(FALSE);  // the texts of the new file
    m_bLayoutDone = TRUE;
}

void CPreference::ShowLanguageCaption() { m_btnLanguage.SetText(GetFuncString(kLanCode + m_nLanId), 0, -1); }

BOOL CPreference::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowLanguageCaption();
    SetWindowText(L"Nebrix_Preference");
    return TRUE;
}

// The skinned buttons all have id 0: they are told apart by their handles.
// Enter and Escape (IDOK, IDCANCEL) go on to the dialog's own handling.
BOOL CPreference::OnCommand(WPARAM wp, LPARAM lp) {
    const BOOL menuWasOpen = CloseBtnMenu();
    if (const HWND from = reinterpret_cast<HWND>(lp)) {
        if (from == m_btnCancel.m_hWnd) EndDialog(IDCANCEL);
        else if (from == m_btnOK.m_hWnd) EndDialog(IDOK);
        else if (from == m_btnLanguage.m_hWnd && !menuWasOpen) OpenLanguageMenu();  // a click that closed it opens none
    }
    return CDialog::OnCommand(wp, lp);
}

void CPreference::OpenLanguageMenu() {
    CRect rc = m_btnLanguage.GetClientRect();
    m_btnLanguage.ClientToScreen(rc);
    CString normal, over;
    normal.Format(L"%sSkins\\Menu\\lan_menu_normal.jpg", g_szAppDir);
    over.Format(L"%sSkins\\Menu\\lan_menu_over.jpg", g_szAppDir);

    g_pBtnMenu = new CBtnMenu(this);
    g_pBtnMenu->SetMenuBitmaps(normal, over, over, normal, L"", FALSE);
    g_pBtnMenu->SetPosition(rc.left, rc.bottom);
    g_pBtnMenu->SetButtonTextFormat(0, kMenuTextIndent);
    g_pBtnMenu->SetRowHeight(kMenuRowHeight);
    g_pBtnMenu->SetFontHeight(16);
    for (int code : {kLanCode, kLanCode + 1}) g_pBtnMenu->AddItem(GetFuncString(code), code, 0, TRUE);
    g_pBtnMenu->CreateMenu(this);
    g_pBtnMenu->ShowMenu(SW_SHOW);
}

// The menu's choice: the item's value is in the high word.
LRESULT CPreference::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_BTNMENU_SELECT) {
        CloseBtnMenu();
        ChooseLanguage(HIWORD(lp));
    }
    return CDialog::DefWindowProc(msg, wp, lp);
}

void CPreference::ChooseLanguage(int code) {
    const int index = code - kLanCode;
    if (index < 0 || index >= kLanguages || index == m_nLanId) return;
    m_btnLanguage.SetText(GetFuncString(code), 0, -1);
    m_nLanId = index;
    g_skinIni.SetPath(std::wstring(g_szAppDir) + (index == 1 ? L"Lan\\skin_En.ini" : L"Lan\\skin_Sp.ini"));
    Layout();
    if (m_onLanguageChanged) m_onLanguageChanged();
}

void CPreference::OnPaint() {
    CPaintDC dc(this);
    const CRect client = GetClientRect();
    CMemDC mem(dc, client.Width(), client.Height());
    if (m_bmBackground.GetSafeHandle()) {
        CDC bg;
        bg.CreateCompatibleDC(dc);
        CSelectGuard sel(bg, m_bmBackground);
        mem.BitBlt(0, 0, client.Width(), client.Height(), bg, 0, 0, SRCCOPY);
    }
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(RGB(255, 255, 255));
    CFont font;
    font.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, g_strFontFace);
    CSelectGuard selFont(mem, font);
    for (const wchar_t* key : {L"1", L"2", L"3"}) DrawSkinText(&mem, L"OPTION_POS_TEXT", key, CString(), kTextFormat);
    DrawSkinText(&mem, L"OPTION_POS_TEXT", L"4", CString(), kTextFormat | DT_RIGHT);
    mem.CopyTo(dc);
}

void CPreference::OnLButtonDown(UINT flags, CPoint point) {
    CloseBtnMenu();
    CDialog::OnLButtonDown(flags, point);
}

LRESULT CPreference::OnShowOsd(WPARAM, LPARAM) { return TRUE; }

void CPreference::OnDestroy() {
    Default();
    m_bmBackground.DeleteObject();
    CloseBtnMenu();
}
