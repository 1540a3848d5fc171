// CButton: the system BUTTON control. An owner-drawn button draws itself in
// DrawItem, which the parent's WM_DRAWITEM reaches by reflection.
#pragma once
#include "Wnd.h"

// Each accessor is a message to the BUTTON window or a read of its style. Nothing is cached here,
// so the window must exist before they are called.
class CButton : public CWnd {
public:
    BOOL Create(const wchar_t* caption, DWORD style, const RECT& rc, CWnd* parent, UINT id) {
        return CWnd::CreateEx(0, L"BUTTON", caption, style, rc, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, highlight); }
    // The low byte holds the button type, such as BS_OWNERDRAW (0x0B), along with BS_ICON and
    // BS_BITMAP; alignment flags, from BS_LEFT (0x100) up, are cut off.
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Returns the image set before, or null. The button does not own bmp: the caller keeps it
    // alive while shown and deletes it.
    HBITMAP SetBitmap(HBITMAP bmp) {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bmp)));
    }

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};
