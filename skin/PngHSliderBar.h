// CPngHSliderBar: the horizontal picture slider of the main window. A strip
// of the main skin picture behind a thin white track and an alpha-blended
// thumb. Dragging reports values to the parent (WM_SLIDER_POS) and never moves
// the thumb itself: the parent answers with SetPos. Resting the pointer on the
// thumb shows the value in a CTipDlg.
#pragma once
#include "Gdi.h"
#include "TipDlg.h"
#include "Wnd.h"

// Posted to the parent: wParam the value, lParam the control id.
constexpr UINT WM_SLIDER_POS = 0x446;
// The main window's sliders carry these ids.
constexpr UINT kFirstSliderId = 10000, kLastSliderId = 10006;

class CPngHSliderBar : public CWnd {
public:
    enum : UINT_PTR { kTipTimer = 1001 };

    CPngHSliderBar() = default;
    // `rect` in the parent's client coordinates; its size rules the geometry.
    BOOL Create(UINT id, CWnd* parent, const RECT& rect);
    void SetTrackBitmaps(CBitmap* empty, CBitmap* filled, const RECT& crop);
    void SetThumbBitmaps(CBitmap* normal, CBitmap* disabled, BOOL topAligned);
    void SetRange(int min, int max);
    void SetPos(int pos);
    int GetPos() const noexcept { return m_nPos; }
    // The slider's place in g_bmSkin.
    void SetBackground(const RECT& rect);

    CPoint GetThumbPos() const;  // client coordinates of the thumb's corner
    CRect GetThumbRect() const;
    // A point in the slider's client coordinates to the value it stands for.
    int PointToValue(CPoint client) const;
    // The value tip, a window of its own made on first use.
    CTipDlg& Tip();
    bool TipShown() const noexcept { return m_bTipShown; }

    BOOL m_bShowTip = TRUE;  // the owner turns it off for some sliders

    const fw::MessageMap* GetMessageMap() const override;

protected:
    // The window timer, reachable for tests.
    virtual void StartTimer(UINT_PTR id, UINT ms) { SetTimer(id, ms); }
    virtual void StopTimer(UINT_PTR id) { KillTimer(id); }

    int OnCreate(LPCREATESTRUCTW cs);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnEnable(BOOL enabled);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);

private:
    float Step() const;
    int Travel() const { return m_rect.Width() - m_szThumb.cx; }
    void ShowTip();
    void HideTip();

    UINT m_nId = 0;
    CBitmap m_bmTrackEmpty, m_bmTrackFilled;  // kept, not drawn
    CBitmap m_bmThumb, m_bmThumbDisabled;
    BOOL m_bThumbTop = FALSE;
    float m_fRound = 0.5f;
    BOOL m_bEnabled = TRUE;
    CSize m_szThumb;
    CRect m_rect;  // as given to Create
    CWnd* m_pParent = nullptr;
    int m_nPos = 0, m_nMin = 0, m_nMax = 10;
    bool m_bDragging = false;
    CTipDlg m_tip;
    bool m_bTipShown = false;
    CBitmap m_bmBack;  // the slider's rectangle of g_bmSkin
};
