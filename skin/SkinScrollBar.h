// CSkinScrollBar: a scroll bar drawn from one small cell picture (9 columns:
// first arrow, second arrow, thumb, track for a vertical bar, the same for a
// horizontal one, one spare; 3 rows: normal, hover, pressed). It keeps its
// own scroll information, tracks the pointer itself, repeats held arrows and
// track presses on timers, and reports every action to its parent with
// WM_VSCROLL / WM_HSCROLL, always sent.
#pragma once
#include "ScrollBar.h"

class CSkinScrollBar : public CScrollBar {
public:
    // Parts, numbered as the scroll codes they send.
    enum Part { kNone = -1, kFirstArrow = 0, kSecondArrow = 1, kTrackBefore = 2, kTrackAfter = 3, kThumb = 5 };
    enum : UINT_PTR { kSlowTimer = 200, kFastTimer = 100 };

    CSkinScrollBar();
    // The picture stays the caller's; the bar becomes one cell across.
    void SetBitmap(HBITMAP cells);
    CSize CellSize() const noexcept { return CSize(m_cx, m_cy); }
    // A part's rectangle in client coordinates as drawn (an empty range has no thumb).
    CRect GetPartRect(int part) const;
    // The part under a client point; with an empty range the middle counts as thumb.
    int HitTest(CPoint client) const;

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    const fw::MessageMap* GetMessageMap() const override;

protected:
    // The window timers, reachable for tests.
    virtual void StartTimer(UINT_PTR id, UINT ms) { SetTimer(id, ms); }
    virtual void StopTimer(UINT_PTR id) { KillTimer(id); }

    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnMouseLeave();

private:
    struct Spans {  // along the bar
        int arrow, offset, thumb;
    };
    bool Vertical() const { return (GetStyle() & SBS_VERT) != 0; }
    int Along(CPoint p) const { return Vertical() ? p.y : p.x; }
    int TrackLength() const;
    int Scrollable() const;  // R: the positions beyond the first, 0 when none
    int LastPos() const { return m_si.nMin + Scrollable(); }
    int ThumbLength(bool forHitTest) const;
    Spans Layout(bool forHitTest) const;
    CRect Span(int from, int to) const;  // a stretch along the bar, one cell across
    CRect PartRect(int part, const Spans& s) const;
    CRect CellRect(int column, int state) const;
    int Column(int part) const;

    void DrawPart(HDC dc, int part, int state);
    void DrawArrow(HDC dc, HDC cells, int part, int state);
    void DrawThumb(HDC dc, HDC cells, int state);
    void TileBlt(HDC dc, HDC cells, const CRect& piece, const CRect& cell);
    void RedrawTrackAndThumb();
    void Send(UINT code, int pos = 0);
    void HandleMove(CPoint point);

    HBITMAP m_hCells = nullptr;
    int m_cx = 0, m_cy = 0;  // cell size
    int m_nLength = 0;
    SCROLLINFO m_si{};
    bool m_bDragging = false;
    CPoint m_ptDrag;
    int m_nDragPos = 0;
    int m_nPressed = kNone;
    bool m_bFast = false;
    int m_nHover = kNone;
    bool m_bPaused = false;
    bool m_bTracking = false;
};
