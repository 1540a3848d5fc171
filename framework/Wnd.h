// CWnd: one C++ object per window. The object is bound to its HWND once, when
// the window is created through it (a creation hook catches the window before
// its first message, for our own classes and for system classes alike) or when
// an existing window is subclassed (SubclassWindow, SubclassDlgItem), and is
// found again from the HWND through the process's table of bound windows.
//
// A message goes WindowProc -> OnWndMsg (the message map up the class chain;
// WM_COMMAND and WM_NOTIFY through OnCommand/OnNotify, which reflect to the
// child first) -> reflection of WM_DRAWITEM, WM_MEASUREITEM, WM_CTLCOLOR*,
// WM_HSCROLL/WM_VSCROLL to the child's object -> DefWindowProc (the
// subclassed window's own procedure, or ::DefWindowProc).
// No exception leaves a window procedure: one that reaches it is dropped there.
#pragma once
#include <windows.h>

#include "Gdi.h"
#include "MessageMap.h"
#include "String.h"
#include "Types.h"

namespace fw { class CreationScope; }

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys a window that is still alive (after unbinding it, so that no
    // message reaches the half-destroyed object).
    ~CWnd() override;

    // ---- Binding ----
    // The bound object of h, or null.
    static CWnd* FromHandlePermanent(HWND h);
    // The bound object, else a temporary wrapper that lives until the message
    // loop is next idle (do not keep it); null for a null handle.
    static CWnd* FromHandle(HWND h);
    static void DeleteTempMap();
    // Binds without subclassing: the object is found from h, messages do not
    // pass through it.
    BOOL Attach(HWND h);
    HWND Detach();
    // Routes h's messages through this object; PreSubclassWindow runs first.
    BOOL SubclassWindow(HWND h);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // ---- Creation ----
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    // className null: the framework's default window class.
    virtual BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                          int x, int y, int w, int h, HWND parent, HMENU menuOrId, void* param = nullptr);
    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                  const RECT& rc, CWnd* parent, UINT id, void* param = nullptr);
    virtual BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rc,
                        CWnd* parent, UINT id, void* param = nullptr);
    virtual BOOL DestroyWindow();

    // ---- Message processing ----
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // The default processing of the message being handled now.
    LRESULT Default();
    virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
    // A notification the parent passes on to this control; TRUE when handled.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Runs PreTranslateMessage of the bound windows from msg->hwnd up the
    // parent/owner chain, ending with `stop` (included).
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    // Offers the message `msg` from the parent to the bound object of `child`.
    static BOOL ReflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    BOOL ReflectMeasureItem(WPARAM wp, LPARAM lp, LRESULT* result);
    const fw::MessageMap* GetMessageMap() const override;

    // Handlers that only do the default processing: derived handlers call them
    // for "then the default handling".
    int OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
    void OnMouseLeave() { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnCaptureChanged(CWnd*) { Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnClose() { Default(); }
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

    // ---- Thin helpers ----
    HWND GetSafeHwnd() const noexcept { return m_hWnd; }
    // The handle of w, null for a null object.
    static HWND SafeHwnd(const CWnd* w) noexcept { return w ? w->m_hWnd : nullptr; }
    operator HWND() const noexcept { return m_hWnd; }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageW(m_hWnd, msg, wp, lp); }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageW(m_hWnd, msg, wp, lp); }

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetOwner() const;  // the owner, else the parent
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
    CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return ::SendDlgItemMessageW(m_hWnd, id, msg, wp, lp);
    }
    void SetDlgItemText(int id, const wchar_t* s) { ::SetDlgItemTextW(m_hWnd, id, s); }

    void SetWindowText(const wchar_t* s) { ::SetWindowTextW(m_hWnd, s); }
    void GetWindowText(CString& out) const;
    CString GetWindowText() const { CString s; GetWindowText(s); return s; }
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetFont(HFONT font, BOOL redraw = TRUE) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }

    void GetClientRect(LPRECT rc) const { ::GetClientRect(m_hWnd, rc); }
    void GetWindowRect(LPRECT rc) const { ::GetWindowRect(m_hWnd, rc); }
    CRect GetClientRect() const { CRect r; GetClientRect(r); return r; }
    CRect GetWindowRect() const { CRect r; GetWindowRect(r); return r; }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(LPRECT rc) const;
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(LPRECT rc) const;
    void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
    void MoveWindow(LPCRECT rc, BOOL repaint = TRUE) {
        MoveWindow(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, repaint);
    }
    BOOL SetWindowPos(HWND after, int x, int y, int w, int h, UINT flags) {
        return ::SetWindowPos(m_hWnd, after, x, y, w, h, flags);
    }
    // Centres over the owner (or `alternate`), else over the work area; kept on screen.
    void CenterWindow(CWnd* alternate = nullptr);
    int SetWindowRgn(HRGN rgn, BOOL redraw) { return ::SetWindowRgn(m_hWnd, rgn, redraw); }
    BOOL SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags) {
        return ::SetLayeredWindowAttributes(m_hWnd, key, alpha, flags);
    }

    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rc, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rc, erase); }
    void ValidateRect(LPCRECT rc) { ::ValidateRect(m_hWnd, rc); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT rc = nullptr, HRGN rgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return ::RedrawWindow(m_hWnd, rc, rgn, flags);
    }
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }

    UINT_PTR SetTimer(UINT_PTR id, UINT ms, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, ms, proc); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    static CWnd* WindowFromPoint(POINT p) { return FromHandle(::WindowFromPoint(p)); }
    static CWnd* FindWindow(const wchar_t* cls, const wchar_t* title) { return FromHandle(::FindWindowW(cls, title)); }
    int MessageBox(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK);

    HWND m_hWnd = nullptr;

protected:
    // Runs once the window's last message (WM_NCDESTROY) is done and the
    // object is unbound; an object that owns itself may delete itself here.
    virtual void PostNcDestroy() {}
    // Runs when the object is bound to a window it did not create, and during
    // creation through the object before the window's first message.
    virtual void PreSubclassWindow() {}

private:
    friend LRESULT CALLBACK FrameworkWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK CreationHook(int, WPARAM, LPARAM);
    friend class CDialog;
    friend class fw::CreationScope;
    void Bind(HWND h);      // property only
    void Unbind();          // property and procedure back
    void BindCreated(HWND h);
    void FinishNcDestroy();

    WNDPROC m_superProc = nullptr;  // the window's own procedure while subclassed
};

namespace fw {
// The framework's window procedure: any window class registered with it gets
// its windows bound when they are created through CWnd::CreateEx.
LRESULT CALLBACK WindowProcedure(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// A window class of the given looks (registered once) whose procedure is the
// framework's; like the system, default values mean no cursor, background or icon.
const wchar_t* RegisterWndClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                HICON icon = nullptr);
// The message the calling thread is handling now (null outside a window procedure).
const MSG* CurrentMessage();
// While it lives, the next window the thread creates is bound to `w` before
// its first message (a creation hook); for CreateWindowEx/CreateDialog* calls.
class CreationScope {
public:
    explicit CreationScope(CWnd* w);
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    CWnd* m_prev;
};
// WM_MEASUREITEM names only a control id, which several children may share (0
// is common). While it lives, measuring is first offered to `w`, the control
// whose call is making the system measure.
class MeasureScope {
public:
    explicit MeasureScope(CWnd* w);
    ~MeasureScope();
    MeasureScope(const MeasureScope&) = delete;
    MeasureScope& operator=(const MeasureScope&) = delete;

private:
    CWnd* m_prev;
};
}  // namespace fw

