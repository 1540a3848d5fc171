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

CPreference::CPreference(CWnd* parent) : CSkinDialog(kTemplateId, parent, L"Main2", L"Nebrix_Preference", Menu::kClose) {}

CPreference::~CPreference() = default;

const fw::MessageMap* CPreference::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnMessage<kShowOsd, &CPreference::OnShowOsd>(),
    };
    static const fw::MessageMap map(CSkinDialog::GetMessageMap(), entries);
    return &map;
}

// The first layout sizes the window to its background at (0, 0), and the
// framework centres the modal dialog over its owner. Later ones keep the
// window's size and place and the buttons' windows: only pictures, places
// and captions come from the new file.
void CPreference::Layout() {
    const SIZE size = LoadBackground();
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
    CSkinDialog::OnInitDialog();
    ShowLanguageCaption();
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
    return CSkinDialog::OnCommand(wp, lp);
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
    return CSkinDialog::DefWindowProc(msg, wp, lp);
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

void CPreference::DrawOver(CDC& dc) {
    CSkinTextScope texts(dc);
    for (const wchar_t* key : {L"1", L"2", L"3"}) DrawSkinText(&dc, L"OPTION_POS_TEXT", key, CString(), kTextFormat);
    DrawSkinText(&dc, L"OPTION_POS_TEXT", L"4", CString(), kTextFormat | DT_RIGHT);
}

LRESULT CPreference::OnShowOsd(WPARAM, LPARAM) { return TRUE; }
