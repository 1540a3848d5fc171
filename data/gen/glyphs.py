"""Line glyphs of the generic buttons' icon sets, drawn on a 32 by 32 grid
whose centre (17.5, 16) sits a little right of the middle: the icon is the
left end of a button plate with rounded corners."""
import math

from .draw import union

CX, CY = 17.5, 16.0
W = 2.0  # stroke width


def _chevron(L, dy):
    return L.lines([(CX - 5.5, CY - 2.7 * dy), (CX, CY + 2.8 * dy), (CX + 5.5, CY - 2.7 * dy)], W)


def ok(L):
    return L.lines([(CX - 6, CY + 0.3), (CX - 1.8, CY + 4.6), (CX + 6.2, CY - 4.8)], W + 0.2)


def cancel(L):
    d = 5.0
    return union(L.lines([(CX - d, CY - d), (CX + d, CY + d)], W),
                 L.lines([(CX + d, CY - d), (CX - d, CY + d)], W))


def close(L):
    d = 3.6
    ring = L.arc((CX - 8, CY - 8, CX + 8, CY + 8), 0, 360, 1.6)
    return union(ring, L.lines([(CX - d, CY - d), (CX + d, CY + d)], 1.8),
                 L.lines([(CX + d, CY - d), (CX - d, CY + d)], 1.8))


def apply(L):
    ring = L.arc((CX - 8.5, CY - 8.5, CX + 8.5, CY + 8.5), 0, 360, 1.6)
    return union(ring, L.lines([(CX - 4.2, CY + 0.2), (CX - 1.2, CY + 3.3), (CX + 4.4, CY - 3.2)], 1.9))


def reset(L):
    """A turning arrow: an open circle whose end at the top points right."""
    r = 6.6
    arc = L.arc((CX - r, CY - r, CX + r, CY + r), 20, 290, W)
    a = math.radians(290)
    px, py = CX + r * math.cos(a), CY + r * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)   # direction of the turn
    nx, ny = math.cos(a), math.sin(a)    # outwards
    head = L.polygon([(px + 3.4 * tx, py + 3.4 * ty),
                      (px - 1.4 * tx + 3.4 * nx, py - 1.4 * ty + 3.4 * ny),
                      (px - 1.4 * tx - 3.4 * nx, py - 1.4 * ty - 3.4 * ny)])
    return union(arc, head)


def new(L):
    d = 6.5
    return union(L.lines([(CX, CY - d), (CX, CY + d)], W), L.lines([(CX - d, CY), (CX + d, CY)], W))


def edit(L):
    body = L.lines([(CX - 3.2, CY + 3.2), (CX + 4.6, CY - 4.6)], 3.8)
    tip = L.polygon([(CX - 7.2, CY + 7.2), (CX - 6.0, CY + 2.6), (CX - 2.6, CY + 6.0)])
    base = L.lines([(CX + 0.5, CY + 7.2), (CX + 7.5, CY + 7.2)], 1.4)
    return union(body, tip, base)


def delete(L):
    lid = L.lines([(CX - 7, CY - 4.8), (CX + 7, CY - 4.8)], 1.8)
    handle = L.lines([(CX - 2.5, CY - 5), (CX - 2.5, CY - 7.2), (CX + 2.5, CY - 7.2), (CX + 2.5, CY - 5)], 1.5)
    can = L.lines([(CX - 5, CY - 2.6), (CX - 4.2, CY + 7.2), (CX + 4.2, CY + 7.2), (CX + 5, CY - 2.6)], 1.8)
    ribs = union(L.lines([(CX - 1.6, CY - 0.8), (CX - 1.4, CY + 4.6)], 1.3),
                 L.lines([(CX + 1.6, CY - 0.8), (CX + 1.4, CY + 4.6)], 1.3))
    return union(lid, handle, can, ribs)


def _tray(L):
    return L.lines([(CX - 7.5, CY + 1.5), (CX - 7.5, CY + 7), (CX + 7.5, CY + 7), (CX + 7.5, CY + 1.5)], 1.8)


def import_(L):
    shaft = L.lines([(CX, CY - 8), (CX, CY + 2.4)], 1.9)
    head = L.lines([(CX - 4, CY - 1.6), (CX, CY + 2.6), (CX + 4, CY - 1.6)], 1.9)
    return union(_tray(L), shaft, head)


def export(L):
    shaft = L.lines([(CX, CY + 3), (CX, CY - 7.8)], 1.9)
    head = L.lines([(CX - 4, CY - 3.8), (CX, CY - 8), (CX + 4, CY - 3.8)], 1.9)
    return union(_tray(L), shaft, head)


def record_ring(L):
    return L.arc((CX - 8.5, CY - 8.5, CX + 8.5, CY + 8.5), 0, 360, 1.4)


def record_dot(L):
    return L.ellipse((CX - 5, CY - 5, CX + 5, CY + 5))


def up(L):
    return _chevron(L, -1)


def down(L):
    return _chevron(L, 1)


def help(L):
    r = 4.2
    top = L.arc((CX - r, CY - 8.4, CX + r, CY - 8.4 + 2 * r), 180, 405, 2.0)
    a = math.radians(45)
    ex, ey = CX + r * math.cos(a), CY - 8.4 + r + r * math.sin(a)
    stem = L.lines([(ex, ey), (CX, CY + 1.2), (CX, CY + 2.6)], 2.0)
    dot = L.ellipse((CX - 1.35, CY + 5.3, CX + 1.35, CY + 8.0))
    return union(top, stem, dot)


def options(L):
    teeth = []
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        ca, sa = math.cos(a), math.sin(a)
        r0, r1, hw = 4.5, 8.2, 1.5
        pts = []
        for rr, s in ((r0, -1), (r1, -1), (r1, 1), (r0, 1)):
            pts.append((CX + rr * ca - s * hw * sa, CY + rr * sa + s * hw * ca))
        teeth.append(L.polygon(pts))
    ring = L.arc((CX - 6.2, CY - 6.2, CX + 6.2, CY + 6.2), 0, 360, 3.4)
    return union(ring, *teeth)


def minimize(L):
    return L.lines([(CX - 6, CY + 4.5), (CX + 6, CY + 4.5)], W)


def minimize_mid(L):
    """The same bar nearer the middle, for the round frame button."""
    return L.lines([(CX - 5, CY + 1.5), (CX + 5, CY + 1.5)], W)


ICONS = {
    'ok': ok, 'cancel': cancel, 'apply': apply, 'reset': reset, 'new': new, 'edit': edit,
    'delete': delete, 'import': import_, 'export': export, 'up': up, 'down': down,
    'close': close, 'help': help, 'options': options, 'minimize': minimize,
}
