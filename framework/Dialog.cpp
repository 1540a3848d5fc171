#include "Dialog.h"

#include "FileDialog.h"
#include "WinApp.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// The window procedure does all the work; the dialog manager's own handling
// (keyboard interface, default buttons) stays the default processing.
INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

const DLGTEMPLATE* LoadTemplate(UINT id) {
    HMODULE mod = GetModuleHandleW(nullptr);
    HRSRC res = FindResourceW(mod, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    HGLOBAL mem = res ? LoadResource(mod, res) : nullptr;
    return mem ? static_cast<const DLGTEMPLATE*>(LockResource(mem)) : nullptr;
}

HWND TopLevelOf(HWND h) {
    while (h && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) h = GetParent(h);
    return h;
}

// The modal loops running on this thread, innermost last.
thread_local std::vector<CDialog*> t_modal;

bool OwnedBy(HWND w, HWND owner) {
    for (HWND h = w ? ::GetWindow(w, GW_OWNER) : nullptr; h; h = ::GetWindow(h, GW_OWNER))
        if (h == owner) return true;
    return false;
}

// The system's own dialogs (file dialogs, message boxes) run loops of their
// own: they are asked to cancel. One that is disabled shows a box of its own
// (the overwrite prompt of a save, the not-found box of an open); the box is
// cancelled first and the dialog once it is enabled again, so it is never
// cancelled in the middle of handling its choice. Each is asked once.
thread_local std::vector<HWND> t_cancelAsked;
thread_local std::vector<HWND> t_ending;  // windows with system dialogs still to cancel
thread_local UINT_PTR t_cancelTimer = 0;

// True when a system dialog that `owner` owns is left for later.
bool CancelSystemDialogsOwnedBy(HWND owner) {
    struct Sweep {
        HWND owner;
        bool left;
    } sweep{owner, false};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND w, LPARAM p) {
            auto* s = reinterpret_cast<Sweep*>(p);
            wchar_t cls[8] = L"";
            ::GetClassNameW(w, cls, 8);
            if (wcscmp(cls, L"#32770") != 0 || CWnd::FromHandlePermanent(w) || !OwnedBy(w, s->owner)) return TRUE;
            if (!::IsWindowEnabled(w)) {
                s->left = true;
            } else if (std::find(t_cancelAsked.begin(), t_cancelAsked.end(), w) == t_cancelAsked.end()) {
                t_cancelAsked.push_back(w);
                ::PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&sweep));
    return sweep.left;
}

void ForgetClosedSystemDialogs() {
    t_cancelAsked.erase(
        std::remove_if(t_cancelAsked.begin(), t_cancelAsked.end(), [](HWND w) { return !::IsWindow(w); }),
        t_cancelAsked.end());
}

// Timers reach the inner loops too, and only once the queue is empty: by
// then a cancelled box is gone and its file dialog enabled again.
void CALLBACK CancelLeftSystemDialogs(HWND, UINT, UINT_PTR, DWORD) {
    ForgetClosedSystemDialogs();
    t_ending.erase(std::remove_if(t_ending.begin(), t_ending.end(),
                                  [](HWND w) { return !::IsWindow(w) || !CancelSystemDialogsOwnedBy(w); }),
                   t_ending.end());
    if (t_ending.empty() && t_cancelTimer) {
        ::KillTimer(nullptr, t_cancelTimer);
        t_cancelTimer = 0;
    }
}

void CancelSystemDialogsOf(HWND ending) {
    fw::DropFileDialogsOf(ending);
    ForgetClosedSystemDialogs();
    if (!CancelSystemDialogsOwnedBy(ending)) return;
    if (std::find(t_ending.begin(), t_ending.end(), ending) == t_ending.end()) t_ending.push_back(ending);
    if (!t_cancelTimer) t_cancelTimer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &CancelLeftSystemDialogs);
}

}  // namespace

const fw::MessageMap* CDialog::GetMessageMap() const {
    static const fw::MsgEntry entries[] = {
        fw::OnCommand<IDOK, &CDialog::OnOK>(),
        fw::OnCommand<IDCANCEL, &CDialog::OnCancel>(),
    };
    static const fw::MessageMap map(CWnd::GetMessageMap(), entries);
    return &map;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_templateId = templateId;
    m_pParentWnd = parent;
    const DLGTEMPLATE* tmpl = LoadTemplate(templateId);
    return tmpl && CreateFromTemplate(tmpl, SafeHwnd(parent));
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATE* tmpl, CWnd* parent) {
    m_pParentWnd = parent;
    return tmpl && CreateFromTemplate(tmpl, SafeHwnd(parent));
}

BOOL CDialog::CreateFromTemplate(const DLGTEMPLATE* tmpl, HWND parent) {
    if (m_hWnd) return FALSE;
    HWND made;
    {
        fw::CreationScope scope(this);
        made = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl, parent, &NoDialogProc, 0);
    }
    if (!made) {
        Unbind();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg != WM_INITDIALOG) return CWnd::OnWndMsg(msg, wp, lp, result);
    RECT before{};
    ::GetWindowRect(m_hWnd, &before);
    DWORD style = GetStyle();
    *result = OnInitDialog();
    CentreAfterInit(before, style);
    return TRUE;
}

// A hidden pop-up that did not place itself while initialising, and whose
// owner is disabled (modal) or missing, is centred over its owner.
void CDialog::CentreAfterInit(const RECT& before, DWORD styleBefore) {
    if (!m_hWnd || (styleBefore & WS_VISIBLE) || (GetStyle() & (WS_VISIBLE | WS_CHILD))) return;
    CRect now = GetWindowRect();
    if (now.left != before.left || now.top != before.top) return;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner && ::IsWindowEnabled(owner)) return;
    CenterWindow();
}

HWND CDialog::ModalOwner() const {
    HWND h = SafeHwnd(m_pParentWnd);
    if (!h) {
        h = SafeHwnd(AfxGetMainWnd());
        if (h == m_hWnd) h = nullptr;  // the main window is this dialog
    }
    h = TopLevelOf(h);
    if (h && ::IsWindow(h)) h = ::GetLastActivePopup(h);
    return h && ::IsWindow(h) && h != GetDesktopWindow() ? h : nullptr;
}

INT_PTR CDialog::DoModal() {
    const DLGTEMPLATE* tmpl = LoadTemplate(m_templateId);
    if (!tmpl || m_hWnd) return -1;
    HWND owner = ModalOwner();
    bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner) ::EnableWindow(owner, FALSE);

    m_nModalResult = -1;
    m_modal = true;
    m_continueModal = true;
    t_modal.push_back(this);
    if (CreateFromTemplate(tmpl, owner) && m_continueModal) RunModalLoop();
    t_modal.erase(std::remove(t_modal.begin(), t_modal.end(), this), t_modal.end());

    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (enableOwner) ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
    DestroyWindow();
    m_modal = false;
    m_continueModal = false;
    return m_nModalResult;
}

void CDialog::RunModalLoop() {
    bool showWhenIdle = !(GetStyle() & WS_VISIBLE);
    while (m_continueModal && m_hWnd) {
        MSG peek;
        if (!PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showWhenIdle) {
                showWhenIdle = false;
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                continue;
            }
            CWnd::DeleteTempMap();
        }
        int quit = 0;
        if (!fw::PumpMessage(&quit)) {
            PostQuitMessage(quit);  // for the loop outside
            break;
        }
    }
}

void CDialog::EndDialog(int result) {
    // A window that ends takes the modal dialogs it owns with it, innermost
    // first: its own loop could not end while theirs still run. One that
    // ended on its own but has not returned yet returns IDCANCEL too: what
    // was chosen in it is not used.
    if (m_hWnd) {
        const std::vector<CDialog*> running = t_modal;
        for (auto d = running.rbegin(); d != running.rend(); ++d) {
            if (*d == this || !OwnedBy((*d)->m_hWnd, m_hWnd)) continue;
            if ((*d)->m_continueModal)
                (*d)->EndDialog(IDCANCEL);
            else
                (*d)->m_nModalResult = IDCANCEL;
        }
        CancelSystemDialogsOf(m_hWnd);
    }
    m_nModalResult = result;
    if (m_modal) {
        m_continueModal = false;
        if (m_hWnd) PostMessage(WM_NULL);  // wakes the loop if it is waiting
    } else if (m_hWnd) {
        ::EndDialog(m_hWnd, result);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    UINT m = msg->message;
    // F1 asks for help: the command goes to this dialog's top-level window.
    if (m == WM_KEYDOWN && msg->wParam == VK_F1 && m_hWnd && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
        ::SendMessageW(TopLevelOf(m_hWnd), WM_COMMAND, ID_HELP, 0);
        return TRUE;
    }
    bool input = (m >= WM_KEYFIRST && m <= WM_KEYLAST) || (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST);
    return input && m_hWnd && ::IsDialogMessageW(m_hWnd, msg);
}

BOOL CDialog::OnCmdMsg(UINT id, UINT code, WPARAM wp, LPARAM lp) {
    if (CWnd::OnCmdMsg(id, code, wp, lp)) return TRUE;
    CWinApp* app = AfxGetApp();
    return code == 0 && app && app->OnCmdMsg(id, code, wp, lp);
}
