// CStatic: the system STATIC control; SS_OWNERDRAW ones draw in DrawItem.
#pragma once
#include "Wnd.h"

// Wraps a STATIC control and its picture; a derived class overrides DrawItem to paint an
// owner-drawn one.
class CStatic : public CWnd {
public:
    BOOL Create(const wchar_t* text, DWORD style, const RECT& rc, CWnd* parent, UINT id = 0xFFFF) {
        return CWnd::CreateEx(0, L"STATIC", text, style, rc, parent, id);
    }
    // STM_SETIMAGE hands back the handle it replaces, null if there was none, so the caller can
    // free it.
    HBITMAP SetBitmap(HBITMAP bmp) {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)));
    }
    HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};
