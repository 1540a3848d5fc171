// Message maps: per class, a static table of typed entries, chained to the
// base class's table. An entry names a message (or command id, notification
// code, reflected notification) and a member handler; a template turns the
// handler's signature into a thunk that cracks WPARAM/LPARAM, so a handler
// whose signature does not fit its message does not compile.
//
//   const fw::MessageMap* CMyWnd::GetMessageMap() const {
//       static const fw::MsgEntry entries[] = {
//           fw::OnMessage<WM_CREATE, &CMyWnd::OnCreate>(),
//           fw::OnMessage<WM_APPLY_SETTINGS, &CMyWnd::OnSettingsChanged>(),  // LRESULT (WPARAM, LPARAM)
//           fw::OnCommand<ID_TRAY_OPEN, &CMyWnd::OpenConfigProgram>(),
//       };
//       static const fw::MessageMap map(CWnd::GetMessageMap(), entries);
//       return &map;
//   }
#pragma once
#include <windows.h>

#include <cstddef>
#include <type_traits>

#include "Gdi.h"
#include "Types.h"

class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;

namespace fw {

// Stands for every WM_CTLCOLOR* message in a map entry (their common old number).
constexpr UINT kCtlColor = 0x0019;

enum class EntryKind : unsigned char {
    Message,         // a window message
    Command,         // WM_COMMAND from a menu, accelerator or BN_CLICKED, ids [first, last]
    Control,         // WM_COMMAND with a given notification code from control ids [first, last]
    Notify,          // WM_NOTIFY with a given code from control ids [first, last]
    Reflect,         // a message reflected from the parent (WM_DRAWITEM, kCtlColor, WM_VSCROLL, ...)
    ReflectCommand,  // a WM_COMMAND notification reflected from the parent, by code
    ReflectNotify,   // a WM_NOTIFY reflected from the parent, by code
};

// Calls the handler; returns false when the handler declined the message.
using Thunk = bool (*)(CCmdTarget* self, WPARAM wp, LPARAM lp, LRESULT* result);

struct MsgEntry {
    EntryKind kind;
    UINT message;  // message for Message/Reflect, notification code for the others
    UINT idFirst;
    UINT idLast;
    Thunk thunk;
};

struct MessageMap {
    template <size_t N>
    constexpr MessageMap(const MessageMap* b, const MsgEntry (&e)[N]) noexcept : base(b), entries(e), count(N) {}
    constexpr explicit MessageMap(const MessageMap* b) noexcept : base(b), entries(nullptr), count(0) {}
    const MessageMap* base;
    const MsgEntry* entries;
    size_t count;
};

// Helpers the crackers use (defined with CWnd).
CWnd* WndFromHandle(HWND h);
CScrollBar* ScrollBarFromHandle(HWND h);

template <class P> struct Pmf;
template <class C, class R, class... A> struct Pmf<R (C::*)(A...)> { using Class = C; using Ret = R; };
template <class C, class R, class... A> struct Pmf<R (C::*)(A...) const> { using Class = C; using Ret = R; };

template <class F> LRESULT ToResult(F&& call) {
    if constexpr (std::is_void_v<decltype(call())>) { call(); return 0; }
    else return (LRESULT)(call());
}

// How each message's parameters reach its handler. Messages without their own
// cracker take LRESULT (WPARAM, LPARAM) or no arguments.
template <UINT Msg> struct Crack {
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        if constexpr (std::is_invocable_v<P, T*, WPARAM, LPARAM>) return ToResult([&] { return (t->*f)(wp, lp); });
        else return ToResult([&] { return (t->*f)(); });
    }
};

struct CrackMouse {  // void (UINT flags, CPoint client)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return ToResult([&] { return (t->*f)(static_cast<UINT>(wp), CPoint(lp)); });
    }
};
struct CrackKey {  // void (UINT ch, UINT repeat, UINT flags)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return ToResult([&] {
            return (t->*f)(static_cast<UINT>(wp), static_cast<UINT>(LOWORD(lp)), static_cast<UINT>(HIWORD(lp)));
        });
    }
};
struct CrackWnd {  // void (CWnd* other) from wParam
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM) {
        return ToResult([&] { return (t->*f)(WndFromHandle(reinterpret_cast<HWND>(wp))); });
    }
};
struct CrackScroll {  // void (UINT code, UINT pos, CScrollBar* bar or null)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return ToResult([&] {
            return (t->*f)(static_cast<UINT>(LOWORD(wp)), static_cast<UINT>(HIWORD(wp)),
                           ScrollBarFromHandle(reinterpret_cast<HWND>(lp)));
        });
    }
};

template <> struct Crack<WM_MOUSEMOVE> : CrackMouse {};
template <> struct Crack<WM_LBUTTONDOWN> : CrackMouse {};
template <> struct Crack<WM_LBUTTONUP> : CrackMouse {};
template <> struct Crack<WM_LBUTTONDBLCLK> : CrackMouse {};
template <> struct Crack<WM_RBUTTONDOWN> : CrackMouse {};
template <> struct Crack<WM_RBUTTONUP> : CrackMouse {};
template <> struct Crack<WM_RBUTTONDBLCLK> : CrackMouse {};
template <> struct Crack<WM_MBUTTONDOWN> : CrackMouse {};
template <> struct Crack<WM_MBUTTONUP> : CrackMouse {};
template <> struct Crack<WM_KEYDOWN> : CrackKey {};
template <> struct Crack<WM_KEYUP> : CrackKey {};
template <> struct Crack<WM_CHAR> : CrackKey {};
template <> struct Crack<WM_SYSKEYDOWN> : CrackKey {};
template <> struct Crack<WM_SYSKEYUP> : CrackKey {};
template <> struct Crack<WM_KILLFOCUS> : CrackWnd {};
template <> struct Crack<WM_SETFOCUS> : CrackWnd {};
template <> struct Crack<WM_HSCROLL> : CrackScroll {};
template <> struct Crack<WM_VSCROLL> : CrackScroll {};

template <> struct Crack<WM_CREATE> {  // int (LPCREATESTRUCT)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM, LPARAM lp) {
        return (t->*f)(reinterpret_cast<LPCREATESTRUCTW>(lp));
    }
};
template <> struct Crack<WM_CAPTURECHANGED> {  // void (CWnd* newCapture)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM, LPARAM lp) {
        return ToResult([&] { return (t->*f)(WndFromHandle(reinterpret_cast<HWND>(lp))); });
    }
};
template <> struct Crack<WM_ERASEBKGND> {  // BOOL (CDC*)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM) {
        CDCHandle dc(reinterpret_cast<HDC>(wp));
        return (t->*f)(&dc);
    }
};
template <> struct Crack<WM_MOUSEWHEEL> {  // BOOL (UINT flags, short delta, CPoint screen)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return (t->*f)(static_cast<UINT>(LOWORD(wp)), static_cast<short>(HIWORD(wp)), CPoint(lp));
    }
};
template <> struct Crack<WM_SETCURSOR> {  // BOOL (CWnd*, UINT hitTest, UINT message)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return (t->*f)(WndFromHandle(reinterpret_cast<HWND>(wp)), static_cast<UINT>(LOWORD(lp)),
                       static_cast<UINT>(HIWORD(lp)));
    }
};
template <> struct Crack<WM_TIMER> {  // void (UINT_PTR id)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM) {
        return ToResult([&] { return (t->*f)(static_cast<UINT_PTR>(wp)); });
    }
};
template <> struct Crack<WM_ENABLE> {  // void (BOOL enabled)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM) {
        return ToResult([&] { return (t->*f)(static_cast<BOOL>(wp)); });
    }
};
template <> struct Crack<WM_SHOWWINDOW> {  // void (BOOL show, UINT status)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return ToResult([&] { return (t->*f)(static_cast<BOOL>(wp), static_cast<UINT>(lp)); });
    }
};
template <> struct Crack<WM_SIZE> {  // void (UINT type, int cx, int cy)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return ToResult([&] {
            return (t->*f)(static_cast<UINT>(wp), static_cast<int>(LOWORD(lp)), static_cast<int>(HIWORD(lp)));
        });
    }
};
template <> struct Crack<WM_MOVE> {  // void (int x, int y)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM, LPARAM lp) {
        return ToResult([&] { return (t->*f)(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))); });
    }
};
template <> struct Crack<WM_SYSCOMMAND> {  // void (UINT id, LPARAM)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return ToResult([&] { return (t->*f)(static_cast<UINT>(wp), lp); });
    }
};
template <> struct Crack<WM_ACTIVATE> {  // void (UINT state, CWnd* other, BOOL minimized)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return ToResult([&] {
            return (t->*f)(static_cast<UINT>(LOWORD(wp)), WndFromHandle(reinterpret_cast<HWND>(lp)),
                           static_cast<BOOL>(HIWORD(wp)));
        });
    }
};
template <> struct Crack<WM_QUERYDRAGICON> {  // HCURSOR ()
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM, LPARAM) {
        return reinterpret_cast<LRESULT>((t->*f)());
    }
};
template <> struct Crack<WM_NCHITTEST> {  // LRESULT (CPoint screen)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM, LPARAM lp) { return (t->*f)(CPoint(lp)); }
};
template <> struct Crack<WM_DEVICECHANGE> {  // BOOL (UINT event, DWORD_PTR data)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        return (t->*f)(static_cast<UINT>(wp), static_cast<DWORD_PTR>(lp));
    }
};
template <> struct Crack<WM_DRAWITEM> {  // void (int id, LPDRAWITEMSTRUCT)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        (t->*f)(static_cast<int>(wp), reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
        return TRUE;
    }
};
template <> struct Crack<WM_MEASUREITEM> {  // void (int id, LPMEASUREITEMSTRUCT)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        (t->*f)(static_cast<int>(wp), reinterpret_cast<LPMEASUREITEMSTRUCT>(lp));
        return TRUE;
    }
};
template <> struct Crack<WM_GETMINMAXINFO> {  // void (MINMAXINFO*)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM, LPARAM lp) {
        (t->*f)(reinterpret_cast<MINMAXINFO*>(lp));
        return 0;
    }
};
template <> struct Crack<WM_CONTEXTMENU> {  // void (CWnd*, CPoint screen)
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        (t->*f)(WndFromHandle(reinterpret_cast<HWND>(wp)), CPoint(lp));
        return 0;
    }
};
// HBRUSH (CDC*, CWnd* control, UINT ctlType) in the parent; the message itself
// arrives through CtlColorType (set by the caller of the thunk).
UINT CurrentCtlColorType();
template <> struct Crack<kCtlColor> {
    template <class T, class P> static LRESULT Call(T* t, P f, WPARAM wp, LPARAM lp) {
        CDCHandle dc(reinterpret_cast<HDC>(wp));
        return reinterpret_cast<LRESULT>(
            (t->*f)(&dc, WndFromHandle(reinterpret_cast<HWND>(lp)), CurrentCtlColorType()));
    }
};

template <UINT Msg, auto F> bool MessageThunk(CCmdTarget* self, WPARAM wp, LPARAM lp, LRESULT* r) {
    using C = typename Pmf<decltype(F)>::Class;
    *r = Crack<Msg>::Call(static_cast<C*>(self), F, wp, lp);
    return true;
}

// Command handlers: void () or BOOL () (FALSE lets the command go on).
template <auto F> bool CommandThunk(CCmdTarget* self, WPARAM, LPARAM, LRESULT* r) {
    using C = typename Pmf<decltype(F)>::Class;
    auto* t = static_cast<C*>(self);
    if constexpr (std::is_void_v<typename Pmf<decltype(F)>::Ret>) { (t->*F)(); *r = 0; return true; }
    else { bool done = (t->*F)() != 0; *r = 0; return done; }
}
template <auto F> bool CommandRangeThunk(CCmdTarget* self, WPARAM wp, LPARAM, LRESULT* r) {
    using C = typename Pmf<decltype(F)>::Class;
    (static_cast<C*>(self)->*F)(static_cast<UINT>(LOWORD(wp)));
    *r = 0;
    return true;
}
// Notify handlers: void (NMHDR*, LRESULT*).
template <auto F> bool NotifyThunk(CCmdTarget* self, WPARAM, LPARAM lp, LRESULT* r) {
    using C = typename Pmf<decltype(F)>::Class;
    *r = 0;
    (static_cast<C*>(self)->*F)(reinterpret_cast<NMHDR*>(lp), r);
    return true;
}

// Reflected messages, as the child sees them:
//   kCtlColor:      HBRUSH (CDC*, UINT ctlType); a null brush leaves the colours to the parent
//   WM_DRAWITEM:    void (LPDRAWITEMSTRUCT)
//   WM_MEASUREITEM: void (LPMEASUREITEMSTRUCT)
//   WM_HSCROLL, WM_VSCROLL: void (UINT code, UINT pos)
template <UINT Msg> struct CrackReflect;
template <> struct CrackReflect<kCtlColor> {
    template <class T, class P> static bool Call(T* t, P f, WPARAM wp, LPARAM, LRESULT* r, UINT msg) {
        CDCHandle dc(reinterpret_cast<HDC>(wp));
        HBRUSH b = (t->*f)(&dc, msg - WM_CTLCOLORMSGBOX);
        *r = reinterpret_cast<LRESULT>(b);
        return b != nullptr;
    }
};
template <> struct CrackReflect<WM_DRAWITEM> {
    template <class T, class P> static bool Call(T* t, P f, WPARAM, LPARAM lp, LRESULT* r, UINT) {
        (t->*f)(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
        *r = TRUE;
        return true;
    }
};
template <> struct CrackReflect<WM_MEASUREITEM> {
    template <class T, class P> static bool Call(T* t, P f, WPARAM, LPARAM lp, LRESULT* r, UINT) {
        (t->*f)(reinterpret_cast<LPMEASUREITEMSTRUCT>(lp));
        *r = TRUE;
        return true;
    }
};
struct CrackReflectScroll {
    template <class T, class P> static bool Call(T* t, P f, WPARAM wp, LPARAM, LRESULT* r, UINT) {
        (t->*f)(static_cast<UINT>(LOWORD(wp)), static_cast<UINT>(HIWORD(wp)));
        *r = 0;
        return true;
    }
};
template <> struct CrackReflect<WM_HSCROLL> : CrackReflectScroll {};
template <> struct CrackReflect<WM_VSCROLL> : CrackReflectScroll {};

// The thunk of a reflected message learns the real message (for ctlType) through *r.
template <UINT Msg, auto F> bool ReflectThunk(CCmdTarget* self, WPARAM wp, LPARAM lp, LRESULT* r) {
    using C = typename Pmf<decltype(F)>::Class;
    UINT msg = static_cast<UINT>(*r);
    return CrackReflect<Msg>::Call(static_cast<C*>(self), F, wp, lp, r, msg);
}

// ---- Entry builders ----
template <UINT Msg, auto F> constexpr MsgEntry OnMessage() {
    return {EntryKind::Message, Msg, 0, 0, &MessageThunk<Msg, F>};
}
template <UINT Id, auto F> constexpr MsgEntry OnCommand() {
    return {EntryKind::Command, 0, Id, Id, &CommandThunk<F>};
}
template <UINT First, UINT Last, auto F> constexpr MsgEntry OnCommandRange() {
    return {EntryKind::Command, 0, First, Last, &CommandRangeThunk<F>};
}
template <UINT Code, UINT Id, auto F> constexpr MsgEntry OnControl() {
    return {EntryKind::Control, Code, Id, Id, &CommandThunk<F>};
}
template <UINT Code, UINT Id, auto F> constexpr MsgEntry OnNotify() {
    return {EntryKind::Notify, Code, Id, Id, &NotifyThunk<F>};
}
template <UINT Msg, auto F> constexpr MsgEntry OnReflect() {
    return {EntryKind::Reflect, Msg, 0, 0, &ReflectThunk<Msg, F>};
}
template <UINT Code, auto F> constexpr MsgEntry OnReflectCommand() {
    return {EntryKind::ReflectCommand, Code, 0, 0xFFFF, &CommandThunk<F>};
}
template <UINT Code, auto F> constexpr MsgEntry OnReflectNotify() {
    return {EntryKind::ReflectNotify, Code, 0, 0xFFFF, &NotifyThunk<F>};
}

}  // namespace fw

// Anything with a message map: windows and the application (which takes the
// commands no window handled).
class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual const fw::MessageMap* GetMessageMap() const;
    // Runs the first Command/Control entry for (id, code) up the class chain.
    virtual BOOL OnCmdMsg(UINT id, UINT code, WPARAM wp, LPARAM lp);

protected:
    // The first entry of `kind` for `message` (or code) and `id` up the class chain.
    const fw::MsgEntry* FindEntry(fw::EntryKind kind, UINT message, UINT id) const;
};
