// Point, size and rectangle values over the Win32 structures they extend, so
// they pass straight to the API (a CRect* is a RECT*).
#pragma once
#include <windows.h>

// Adds arithmetic, comparison and edge handling to SIZE, POINT and RECT without adding fields or
// virtual functions, so the layout stays that of the base structure. A point plus or minus a size
// is a point, and the difference of two points is a size. Rectangles can be built from a point and
// a size; right and bottom lie just outside, so the width is right - left.
class CSize : public SIZE {
public:
    CSize() noexcept : SIZE{0, 0} {}
    CSize(int x, int y) noexcept : SIZE{x, y} {}
    CSize(SIZE s) noexcept : SIZE(s) {}
    bool operator==(SIZE o) const noexcept { return cx == o.cx && cy == o.cy; }
    bool operator!=(SIZE o) const noexcept { return !(*this == o); }
    CSize operator+(SIZE o) const noexcept { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(SIZE o) const noexcept { return CSize(cx - o.cx, cy - o.cy); }
};

class CPoint : public POINT {
public:
    CPoint() noexcept : POINT{0, 0} {}
    CPoint(int x0, int y0) noexcept : POINT{x0, y0} {}
    CPoint(POINT p) noexcept : POINT(p) {}
    // The packed form of mouse messages: signed x in the low word, y in the high.
    explicit CPoint(LPARAM lp) noexcept
        : POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))} {}
    void Offset(int dx, int dy) noexcept { x += dx; y += dy; }
    bool operator==(POINT o) const noexcept { return x == o.x && y == o.y; }
    bool operator!=(POINT o) const noexcept { return !(*this == o); }
    CPoint operator+(SIZE s) const noexcept { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const noexcept { return CPoint(x - s.cx, y - s.cy); }
    CSize operator-(POINT o) const noexcept { return CSize(x - o.x, y - o.y); }
    operator LPPOINT() noexcept { return this; }
};

class CRect : public RECT {
public:
    CRect() noexcept : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    CRect(const RECT& r) noexcept : RECT(r) {}
    CRect(POINT tl, SIZE s) noexcept : RECT{tl.x, tl.y, tl.x + s.cx, tl.y + s.cy} {}

    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    CPoint TopLeft() const noexcept { return CPoint(left, top); }
    CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
    // Division truncates toward zero: {0, 0, 5, 3} gives (2, 1), and edges of -3 and 0 give -1.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // A reversed rectangle counts as empty too. IsRectNull is stricter: {5, 5, 5, 5} is empty but
    // not null.
    bool IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
    bool IsRectNull() const noexcept { return !left && !top && !right && !bottom; }
    // The left and top edges are inside, right and bottom outside; a reversed rectangle contains
    // no point until NormalizeRect.
    bool PtInRect(POINT p) const noexcept { return ::PtInRect(this, p) != FALSE; }

    void SetRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) noexcept { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT p) noexcept { OffsetRect(p.x, p.y); }
    // Opposite edges both move, so the width grows by 2 * dx: {10, 10, 20, 20} inflated by 2, 2
    // becomes {8, 8, 22, 22}.
    void InflateRect(int dx, int dy) noexcept { left -= dx; right += dx; top -= dy; bottom += dy; }
    void DeflateRect(int dx, int dy) noexcept { InflateRect(-dx, -dy); }
    void MoveToXY(int x, int y) noexcept { OffsetRect(x - left, y - top); }
    void NormalizeRect() noexcept;
    // With no overlap the API sets this rectangle to all zeros and the result is false.
    bool IntersectRect(const RECT& a, const RECT& b) noexcept { return ::IntersectRect(this, &a, &b) != FALSE; }
    bool UnionRect(const RECT& a, const RECT& b) noexcept { return ::UnionRect(this, &a, &b) != FALSE; }

    bool operator==(const RECT& o) const noexcept { return ::EqualRect(this, &o) != FALSE; }
    bool operator!=(const RECT& o) const noexcept { return !(*this == o); }
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }
};

// Swaps reversed edges so width and height are not negative: {20, 5, 10, 15} becomes {10, 5, 20,
// 15}.
inline void CRect::NormalizeRect() noexcept {
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
}
