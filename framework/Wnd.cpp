/*
 * Ties window handles to C++ objects and carries every message of a bound window to its object's
 * handlers. A table shared by the process maps handle to object; the creation hook, subclassing
 * and Attach fill it, and the window procedure consults it for each message. WindowProc then
 * searches the message maps, offers what is left to the child control concerned, and ends in
 * default processing. The message being handled, the object awaiting its window and the temporary
 * wrappers are kept per thread, so they mean something only on the thread that set them.
 * WM_NCDESTROY ends the binding, after which an object may delete itself.
 */
#include "Wnd.h"

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <utility>

#include "WinApp.h"
#include "ScrollBar.h"

// Both procedures stay outside the unnamed namespace because CWnd befriends these global names;
// inside it they would be other functions without access to its private members.
LRESULT CALLBACK FrameworkWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK CreationHook(int code, WPARAM wp, LPARAM lp);

namespace {

// Which object each window of this process is bound to. Every message
// looks its window up here, so the lookup stays in the process: a window
// property costs a round trip to the Wine server (about 45 us against a
// fraction of one here). A window of another process is never in it.
class BindingTable {
public:
    // The lock guards the map only, not the object returned: its lifetime is the caller's concern.
    CWnd* Find(HWND h) {
        AcquireSRWLockShared(&m_lock);
        auto it = m_map.find(h);
        CWnd* w = it != m_map.end() ? it->second : nullptr;
        ReleaseSRWLockShared(&m_lock);
        return w;
    }
    void Set(HWND h, CWnd* w) {
        AcquireSRWLockExclusive(&m_lock);
        m_map[h] = w;
        ReleaseSRWLockExclusive(&m_lock);
    }
    // Erases the entry only while it still names w, so an object cannot remove a binding that
    // another object has since made for the same handle.
    void Remove(HWND h, const CWnd* w) {
        AcquireSRWLockExclusive(&m_lock);
        auto it = m_map.find(h);
        if (it != m_map.end() && it->second == w) m_map.erase(it);
        ReleaseSRWLockExclusive(&m_lock);
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> m_map;
};

// Never destroyed: global windows unbind during static destruction.
BindingTable& Bindings() {
    static BindingTable* table = new BindingTable;
    return *table;
}

// One link of the thread's stack of messages in progress. Each lives in a FrameworkWndProc call; a
// message sent from inside a handler pushes another, and its return brings the outer one back.
struct MsgFrame {
    MSG msg;
    MsgFrame* prev;
};
thread_local MsgFrame* t_msg = nullptr;
// The object waiting for its window; the hook clears it on first use, so child windows created
// during WM_CREATE are not bound to the same object.
thread_local CWnd* t_creating = nullptr;
thread_local CWnd* t_measuring = nullptr;
thread_local HHOOK t_hook = nullptr;
// Nested creation scopes share one hook: the first installs it, the last removes it.
thread_local int t_hookDepth = 0;
// Wrappers for unbound windows. They never enter the binding table, so FromHandlePermanent does
// not return them and no message passes through them.
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>>* t_temps = nullptr;

// Relies on the WM_CTLCOLOR* messages having consecutive numbers.
bool IsCtlColor(UINT m) { return m >= WM_CTLCOLORMSGBOX && m <= WM_CTLCOLORSTATIC; }

void ReportStray(const char* what) {
    char buf[160];
    snprintf(buf, sizeof buf, "fw: exception dropped at the window procedure: %s\n", what);
    OutputDebugStringA(buf);
}

}  // namespace

// The system calls this before the new window gets WM_NCCREATE, which is what lets the object see
// its messages from the start.
LRESULT CALLBACK CreationHook(int code, WPARAM wp, LPARAM lp) {
    if (code == HCBT_CREATEWND && t_creating) {
        HWND h = reinterpret_cast<HWND>(wp);
        // Eight characters are enough: a longer class name is cut to seven, which still cannot
        // equal the three of IME.
        wchar_t cls[8] = L"";
        GetClassNameW(h, cls, 8);
        // The system may make an input-method window of its own first.
        if (lstrcmpiW(cls, L"IME") != 0) std::exchange(t_creating, nullptr)->BindCreated(h);
    }
    // The next hook's answer must be returned, since a nonzero result refuses the window.
    return CallNextHookEx(t_hook, code, wp, lp);
}

namespace fw {

CreationScope::CreationScope(CWnd* w) : m_prev(std::exchange(t_creating, w)) {
    if (t_hookDepth++ == 0) t_hook = SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
}

MeasureScope::MeasureScope(CWnd* w) : m_prev(std::exchange(t_measuring, w)) {}
MeasureScope::~MeasureScope() { t_measuring = m_prev; }

// Restoring the previous object also drops one whose window was never made, so a later window is
// not bound to it by mistake. Scopes must end in reverse order on the thread that opened them.
CreationScope::~CreationScope() {
    t_creating = m_prev;
    if (--t_hookDepth == 0 && t_hook) {
        UnhookWindowsHookEx(t_hook);
        t_hook = nullptr;
    }
}

const MSG* CurrentMessage() { return t_msg ? &t_msg->msg : nullptr; }

// The offset from the first colour message gives the control type: WM_CTLCOLORSTATIC is 0x138,
// less 0x132 is 6. Zero means a message box or no colour message at all.
UINT CurrentCtlColorType() {
    const MSG* m = CurrentMessage();
    return m && IsCtlColor(m->message) ? m->message - WM_CTLCOLORMSGBOX : 0;
}

CWnd* WndFromHandle(HWND h) { return CWnd::FromHandle(h); }

// Only a bound object can be a CScrollBar; temporary wrappers are plain CWnd objects and would
// fail the cast. Null also results when another type is bound.
CScrollBar* ScrollBarFromHandle(HWND h) { return dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(h)); }

LRESULT CALLBACK WindowProcedure(HWND h, UINT msg, WPARAM wp, LPARAM lp) { return FrameworkWndProc(h, msg, wp, lp); }

// The class name is built from the looks themselves, so equal arguments give the same name and
// find the class already registered.
const wchar_t* RegisterWndClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
    static thread_local std::unordered_map<std::wstring, std::wstring>* names = nullptr;
    if (!names) names = new std::unordered_map<std::wstring, std::wstring>();  // lives with the process
    wchar_t name[96];
    swprintf(name, 96, L"Fw:%x:%p:%p:%p", style, static_cast<void*>(cursor), static_cast<void*>(background),
             static_cast<void*>(icon));
    auto it = names->find(name);
    if (it != names->end()) return it->second.c_str();
    WNDCLASSW wc{};
    wc.style = style;
    wc.lpfnWndProc = &FrameworkWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = name;
    // The name cache is per thread but window classes belong to the process: a second thread
    // asking for the same looks gets this error, and the class is usable all the same.
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    // The pointer stays valid as the cache grows, because rehashing an unordered_map does not move
    // its elements.
    return names->emplace(name, name).first->second.c_str();
}

}  // namespace fw

LRESULT CALLBACK FrameworkWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    CWnd* w = CWnd::FromHandlePermanent(h);
    // Messages of an unbound window, such as those sent after the object let go of it, get the
    // system's default processing.
    if (!w || w->m_hWnd != h) return DefWindowProcW(h, msg, wp, lp);
    // Time and cursor position are left zero, so users of CurrentMessage can rely only on the
    // handle, message and parameters.
    MsgFrame frame{{h, msg, wp, lp, 0, {0, 0}}, t_msg};
    t_msg = &frame;
    LRESULT r = 0;
    // An exception must not unwind through the system code that called this procedure. After one
    // is caught, the message's result is 0.
    try {
        r = w->WindowProc(msg, wp, lp);
    } catch (const std::exception& e) {
        ReportStray(e.what());
    } catch (...) {
        ReportStray("unknown");
    }
    t_msg = frame.prev;
    // The handler may have deleted or unbound the object, so the table is asked again, and w is
    // dereferenced only if it is still the bound one.
    if (msg == WM_NCDESTROY && CWnd::FromHandlePermanent(h) == w) w->FinishNcDestroy();
    return r;
}

// ---- Binding ----

CWnd::~CWnd() {
    if (!m_hWnd) return;
    HWND h = m_hWnd;
    // Must be read before Unbind removes the entry. A temporary wrapper is not in the table, so
    // its destruction leaves the window alone.
    bool owned = FromHandlePermanent(h) == this;
    Unbind();
    if (owned && ::IsWindow(h)) ::DestroyWindow(h);
}

CWnd* CWnd::FromHandlePermanent(HWND h) {
    return h ? Bindings().Find(h) : nullptr;
}

CWnd* CWnd::FromHandle(HWND h) {
    if (!h) return nullptr;
    if (CWnd* w = FromHandlePermanent(h)) return w;
    if (!t_temps) t_temps = new std::unordered_map<HWND, std::unique_ptr<CWnd>>();
    // Repeated calls for one handle return the same wrapper until DeleteTempMap. Its handle is set
    // directly, not through Bind, so the table and the window procedure stay untouched.
    auto& slot = (*t_temps)[h];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = h;
    }
    return slot.get();
}

// Frees the calling thread's wrappers only; every pointer FromHandle took from them is dead
// afterwards. Clearing the handle first makes ~CWnd return at its first test.
void CWnd::DeleteTempMap() {
    if (!t_temps) return;
    for (auto& kv : *t_temps) kv.second->m_hWnd = nullptr;  // borrowed: never destroyed
    t_temps->clear();
}

void CWnd::Bind(HWND h) {
    m_hWnd = h;
    Bindings().Set(h, this);
}

// Puts the window's own procedure back while the handle is still known, then forgets both. A
// second call does nothing.
void CWnd::Unbind() {
    if (!m_hWnd) return;
    Bindings().Remove(m_hWnd, this);
    if (m_superProc) {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
        m_superProc = nullptr;
    }
    m_hWnd = nullptr;
}

// Called from the creation hook. A window of a system class gets its procedure replaced and kept
// in m_superProc; one whose class already uses FrameworkWndProc needs no subclassing.
void CWnd::BindCreated(HWND h) {
    Bind(h);
    PreSubclassWindow();
    auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
    if (proc != &FrameworkWndProc) {
        m_superProc = proc;
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWndProc));
    }
}

// Keeps the pairing one to one: refuses a null handle, an object that already has a window, and a
// window that already has an object.
BOOL CWnd::Attach(HWND h) {
    if (!h || m_hWnd || FromHandlePermanent(h)) return FALSE;
    Bind(h);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) Bindings().Remove(h, this);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND h) {
    if (!::IsWindow(h) || m_hWnd || FromHandlePermanent(h)) return FALSE;
    // Bound before the procedure is swapped, so the first message to arrive through
    // FrameworkWndProc already finds its object.
    Bind(h);
    PreSubclassWindow();
    m_superProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWndProc)));
    // Kept as m_superProc, our own procedure would be called by DefWindowProc and lead back here
    // without end; null selects the system's default instead.
    if (m_superProc == &FrameworkWndProc) m_superProc = nullptr;  // one of our own classes
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    HWND h = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    HWND h = m_hWnd;
    Unbind();
    return h;
}

void CWnd::FinishNcDestroy() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The main window is gone: the message loop ends.
        PostQuitMessage(0);
    }
    // Unbinding comes first so that an object deleting itself in PostNcDestroy has no handle left
    // to destroy. Nothing may touch the object after that call.
    Unbind();
    PostNcDestroy();
}

// ---- Creation ----

BOOL CWnd::PreCreateWindow(CREATESTRUCTW&) { return TRUE; }

BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x,
                    int y, int w, int h, HWND parent, HMENU menuOrId, void* param) {
    if (m_hWnd) return FALSE;
    CREATESTRUCTW cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className ? className : fw::RegisterWndClass(0);
    cs.lpszName = windowName;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = w;
    cs.cy = h;
    cs.hwndParent = parent;
    cs.hMenu = menuOrId;
    cs.hInstance = GetModuleHandleW(nullptr);
    cs.lpCreateParams = param;
    // An override may change any field of cs, and the changed values are what creates the window;
    // FALSE cancels before a window exists.
    if (!PreCreateWindow(cs)) return FALSE;
    HWND made;
    {
        fw::CreationScope scope(this);
        made = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                               cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    }
    if (!made) {
        Unbind();  // creation refused (WM_CREATE returned -1): nothing stays bound
        return FALSE;
    }
    return TRUE;
}

// Turns the rectangle's edges into a size: 10,20,110,70 becomes 100 by 50 at 10,20. For a child
// window the system takes the menu argument as the control id.
BOOL CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                    const RECT& rc, CWnd* parent, UINT id, void* param) {
    return CreateEx(exStyle, className, windowName, style, rc.left, rc.top, rc.right - rc.left,
                    rc.bottom - rc.top, SafeHwnd(parent), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    param);
}

BOOL CWnd::Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rc,
                  CWnd* parent, UINT id, void* param) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rc, parent, id, param);
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

// ---- Message processing ----

const fw::MessageMap* CWnd::GetMessageMap() const {
    static const fw::MessageMap map(CCmdTarget::GetMessageMap());
    return &map;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    // The result counts only when the message was claimed; otherwise default processing supplies
    // it.
    if (OnWndMsg(msg, wp, lp, &r)) return r;
    return DefWindowProc(msg, wp, lp);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // A procedure read from a window may be a handle instead of an address, so it has to go
    // through CallWindowProcW.
    if (m_superProc) return CallWindowProcW(m_superProc, m_hWnd, msg, wp, lp);
    return ::DefWindowProcW(m_hWnd, msg, wp, lp);
}

// Uses the parameters as the message arrived, whatever a handler passes to its base version.
// Returns 0 when the thread is handling no message, or one of another window.
LRESULT CWnd::Default() {
    const MSG* m = fw::CurrentMessage();
    if (!m || m->hwnd != m_hWnd) return 0;
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_COMMAND) {
        if (!OnCommand(wp, lp)) return FALSE;
        *result = 0;
        return TRUE;
    }
    if (msg == WM_NOTIFY) return OnNotify(wp, lp, result);

    // All the colour messages share one map key; CurrentCtlColorType tells a handler which one
    // arrived.
    const UINT key = IsCtlColor(msg) ? fw::kCtlColor : msg;
    if (const fw::MsgEntry* e = FindEntry(fw::EntryKind::Message, key, 0)) {
        // A thunk that returns FALSE declines the message, which then goes on to reflection.
        if (e->thunk(this, wp, lp, result)) return TRUE;
    }

    // Nobody here took it: the control it concerns may draw or colour itself.
    HWND child = nullptr;
    switch (msg) {
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        // For a menu, hwndItem holds a menu handle, not a window.
        if (dis->CtlType != ODT_MENU) child = dis->hwndItem;
        break;
    }
    case WM_MEASUREITEM:
        return ReflectMeasureItem(wp, lp, result);
    case WM_DELETEITEM: child = reinterpret_cast<DELETEITEMSTRUCT*>(lp)->hwndItem; break;
    case WM_COMPAREITEM: child = reinterpret_cast<COMPAREITEMSTRUCT*>(lp)->hwndItem; break;
    case WM_HSCROLL:
    // Null for the window's own scroll bars, so those messages are not reflected.
    case WM_VSCROLL: child = reinterpret_cast<HWND>(lp); break;
    default:
        if (IsCtlColor(msg)) child = reinterpret_cast<HWND>(lp);
        break;
    }
    return child && ReflectToChild(child, msg, wp, lp, result);
}

BOOL CWnd::ReflectMeasureItem(WPARAM wp, LPARAM lp, LRESULT* result) {
    const auto* mis = reinterpret_cast<const MEASUREITEMSTRUCT*>(lp);
    if (mis->CtlType == ODT_MENU) return FALSE;
    const int id = static_cast<int>(mis->CtlID);
    // The control known to be measuring goes first, if it is a child of this window with the right
    // id. Otherwise the direct children with that id are tried in turn until one accepts; those
    // without a bound object are passed over.
    HWND sender = t_measuring ? t_measuring->m_hWnd : nullptr;
    if (sender && ::GetParent(sender) == m_hWnd && ::GetDlgCtrlID(sender) == id &&
        ReflectToChild(sender, WM_MEASUREITEM, wp, lp, result))
        return TRUE;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(c) == id && ReflectToChild(c, WM_MEASUREITEM, wp, lp, result)) return TRUE;
    }
    return FALSE;
}

BOOL CWnd::ReflectToChild(HWND child, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    CWnd* c = FromHandlePermanent(child);
    return c && c->OnChildNotify(msg, wp, lp, result);
}

// Runs on the control's object. Commands are looked up by the code in the high word of wp,
// notifications by the header's code, the rest by message number; the id is 0 because reflected
// entries ignore it.
BOOL CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    const fw::MsgEntry* e = nullptr;
    if (msg == WM_COMMAND)
        e = FindEntry(fw::EntryKind::ReflectCommand, HIWORD(wp), 0);
    else if (msg == WM_NOTIFY)
        e = FindEntry(fw::EntryKind::ReflectNotify, reinterpret_cast<NMHDR*>(lp)->code, 0);
    else
        e = FindEntry(fw::EntryKind::Reflect, IsCtlColor(msg) ? fw::kCtlColor : msg, 0);
    if (!e) return FALSE;
    // Copied to the caller's result only once the thunk accepts, so a refusal does not leave the
    // message number there as an answer.
    LRESULT r = static_cast<LRESULT>(msg);  // reflected thunks learn the message here
    if (!e->thunk(this, wp, lp, &r)) return FALSE;
    *result = r;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
    HWND ctl = reinterpret_cast<HWND>(lp);
    UINT id = LOWORD(wp);
    UINT code = HIWORD(wp);
    LRESULT r = 0;
    // The control's own object comes first; if it takes the command, this window's map is not
    // searched.
    if (ctl && ReflectToChild(ctl, WM_COMMAND, wp, lp, &r)) return TRUE;
    // Command entries are searched only for code 0, as menus send it. An accelerator with wp
    // 0x00018003 has id 0x8003 and code 1, which becomes 0 here; wp itself is passed on unchanged.
    if (!ctl && code == 1) code = 0;  // accelerators count as commands
    return OnCmdMsg(id, code, wp, lp);
}

BOOL CWnd::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    auto* hdr = reinterpret_cast<NMHDR*>(lp);
    if (!hdr) return FALSE;
    // As with commands, the sending control may claim the notification before this window's
    // entries, matched by code and id, are tried.
    if (ReflectToChild(hdr->hwndFrom, WM_NOTIFY, wp, lp, result)) return TRUE;
    const fw::MsgEntry* e = FindEntry(fw::EntryKind::Notify, hdr->code, static_cast<UINT>(hdr->idFrom));
    return e && e->thunk(this, wp, lp, result);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    // For a popup GetParent returns the owner, so without a stop the walk goes on from a dialog
    // into its owner. A message without a window skips the loop.
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h))
            if (w->PreTranslateMessage(msg)) return TRUE;
        // Tested after the window had its turn, which is why stop itself is included.
        if (h == stop) break;
    }
    return FALSE;
}

// ---- Helpers ----

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    // Bits are removed before they are added, so a bit in both masks ends up set. Old 0x06, remove
    // 0x02, add 0x08 gives 0x0C.
    DWORD old = GetStyle(), now = (old & ~remove) | add;
    if (old == now) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(now));
    // Passing SWP_FRAMECHANGED here makes the system recompute a frame affected by the new style;
    // with 0 only the style bits change.
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
    DWORD old = GetExStyle(), now = (old & ~remove) | add;
    if (old == now) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(now));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

CWnd* CWnd::GetOwner() const {
    HWND o = ::GetWindow(m_hWnd, GW_OWNER);
    // Child windows have no owner, so they fall back to the parent.
    return FromHandle(o ? o : ::GetParent(m_hWnd));
}

// Testing WS_CHILD before each step keeps the climb from crossing from an owned popup to its
// owner.
CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd, p;
    while ((GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) && (p = ::GetParent(h)) != nullptr) h = p;
    return FromHandle(h);
}

void CWnd::GetWindowText(CString& out) const {
    // The length excludes the terminating null, hence the extra character: a text of 4 needs room
    // for 5.
    int n = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, out.GetBuffer(n + 1), n + 1);
    out.ReleaseBuffer();
}

// Mapped as a pair of points in one call, so that for a mirrored window the system can swap left
// and right and keep the rectangle in order.
void CWnd::ClientToScreen(LPRECT rc) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rc), 2);
}

void CWnd::ScreenToClient(LPRECT rc) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rc), 2);
}

void CWnd::CenterWindow(CWnd* alternate) {
    HWND over = alternate ? alternate->m_hWnd : nullptr;
    // By default a child is centred over its parent and a top-level window over its owner.
    if (!over) over = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO mi{sizeof mi, {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(over ? over : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
    CRect area(mi.rcWork), me = GetWindowRect(), around = area;
    // A hidden or minimized window has no useful position, so the monitor's work area stays the
    // reference.
    if (over && ::IsWindowVisible(over) && !::IsIconic(over)) ::GetWindowRect(over, &around);
    // With the reference at left 100 and 800 wide, a window 300 wide goes to 100 + 500 / 2 = 350.
    int x = around.left + (around.Width() - me.Width()) / 2;
    int y = around.top + (around.Height() - me.Height()) / 2;
    if (!(GetStyle() & WS_CHILD)) {  // keep a top-level window on the work area
        // Left and top are corrected last, so a window larger than the work area keeps its upper
        // left corner visible: 1200 wide on 0 to 1000 gives -200, then 0.
        if (x + me.Width() > area.right) x = area.right - me.Width();
        if (y + me.Height() > area.bottom) y = area.bottom - me.Height();
        if (x < area.left) x = area.left;
        if (y < area.top) y = area.top;
    } else {
        // The position was computed on the screen, but SetWindowPos expects a child's in its
        // parent's client area.
        POINT p{x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &p);
        x = p.x;
        y = p.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type) {
    // The system would title a null caption "Error", so null is not passed on.
    return ::MessageBoxW(m_hWnd, text, caption ? caption : L"", type);
}

// ---- CCmdTarget ----

const fw::MessageMap* CCmdTarget::GetMessageMap() const {
    static const fw::MessageMap map(nullptr);
    return &map;
}

// Starts at the map of the object's actual class and moves to its bases; the first match wins, so
// a derived entry hides a base one. Only command, control and notify entries compare the id, with
// both ends of the range included.
const fw::MsgEntry* CCmdTarget::FindEntry(fw::EntryKind kind, UINT message, UINT id) const {
    const bool byId = kind == fw::EntryKind::Command || kind == fw::EntryKind::Control || kind == fw::EntryKind::Notify;
    for (const fw::MessageMap* m = GetMessageMap(); m; m = m->base)
        for (size_t i = 0; i < m->count; ++i) {
            const fw::MsgEntry& e = m->entries[i];
            if (e.kind != kind || e.message != message) continue;
            if (byId && (id < e.idFirst || id > e.idLast)) continue;
            return &e;
        }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, WPARAM wp, LPARAM lp) {
    // Code 0 is also what a button click sends, so control entries are tried when no command entry
    // fits the id.
    const fw::MsgEntry* e = code == 0 ? FindEntry(fw::EntryKind::Command, 0, id) : nullptr;
    if (!e) e = FindEntry(fw::EntryKind::Control, code, id);
    LRESULT r = 0;
    return e && e->thunk(this, wp, lp, &r);
}

// ---- DCs of windows ----

CPaintDC::CPaintDC(CWnd* wnd) : CPaintDC(wnd->m_hWnd) {}
// A null wnd is passed on as a null handle.
CClientDC::CClientDC(CWnd* wnd) : CClientDC(CWnd::SafeHwnd(wnd)) {}
CWindowDC::CWindowDC(CWnd* wnd) : CWindowDC(CWnd::SafeHwnd(wnd)) {}
