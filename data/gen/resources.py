"""Pictures compiled into the programs by windres (kept committed in
data/res/): the popup menu's scroll-bar cells and submenu arrow, the program
icons and the colour picker's cursor."""
import io
import struct

from PIL import Image, ImageChops, ImageFilter

from .draw import BLUE_FRAME, CYAN, SS, WHITE, Layer, mix, subtract, union

# ------------------------------------------------------------- scroll bar
CELL = 9


def _cell(col, state):
    """One 9x9 cell: columns 0..3 up arrow, down arrow, thumb, track of a
    vertical bar; 4..7 the same for a horizontal bar; 8 unused (track)."""
    L = Layer(CELL, CELL)
    L.paint(L.rect((0, 0, CELL, CELL)), (12, 17, 24))
    horiz = col >= 4
    kind = col % 4 if col < 8 else 3
    if kind == 3:
        # Track: plain dark with a hair line down the middle, seamless when tiled.
        if horiz:
            L.paint(L.rect((0, 4, CELL, 5)), (26, 36, 48))
        else:
            L.paint(L.rect((4, 0, 5, CELL)), (26, 36, 48))
    elif kind == 2:
        # Thumb: a pill across the bar; its middle rows (2..6) are alike so the
        # bar can stretch it, its ends are rounded.
        col_body = {0: BLUE_FRAME, 1: (20, 160, 210), 2: CYAN}[state]
        if horiz:
            L.paint(L.rrect((0, 2, CELL, 7), 2.5), col_body)
            L.paint(L.rect((1, 2, CELL - 1, 3)), mix(col_body, WHITE, 0.35))
        else:
            L.paint(L.rrect((2, 0, 7, CELL), 2.5), col_body)
            L.paint(L.rect((2, 1, 3, CELL - 1)), mix(col_body, WHITE, 0.35))
    else:
        if state == 2:
            L.paint(L.rrect((0.5, 0.5, CELL - 0.5, CELL - 0.5), 1.5), BLUE_FRAME)
        c = {0: (150, 166, 184), 1: CYAN, 2: WHITE}[state]
        m, a, b = 4.5, 2.0, 2.6
        if not horiz:
            tri = [(m - b, m + a / 2 + 0.4), (m + b, m + a / 2 + 0.4), (m, m - a / 2 - 0.9)] if kind == 0 else \
                  [(m - b, m - a / 2 - 0.4), (m + b, m - a / 2 - 0.4), (m, m + a / 2 + 0.9)]
        else:
            tri = [(m + a / 2 + 0.4, m - b), (m + a / 2 + 0.4, m + b), (m - a / 2 - 0.9, m)] if kind == 0 else \
                  [(m - a / 2 - 0.4, m - b), (m - a / 2 - 0.4, m + b), (m + a / 2 + 0.9, m)]
        L.paint(L.polygon(tri), c)
    return L.final().convert('RGB')


def scroll_cells():
    img = Image.new('RGB', (CELL * 9, CELL * 3))
    for state in range(3):
        for col in range(9):
            img.paste(_cell(col, state), (col * CELL, state * CELL))
    return img


def submenu_arrow():
    """A white triangle pointing right on black (black is drawn transparent)."""
    L = Layer(13, 17, (0, 0, 0, 255))
    L.paint(L.polygon([(3.5, 3.5), (10.0, 8.5), (3.5, 13.5)]), WHITE)
    return L.final().convert('RGB')


# ------------------------------------------------------------------ icons
def _mouse_icon(size, tile):
    """The mouse seen from above with a glowing wheel; on a dark rounded tile
    for the program icon, alone for the notification area."""
    L = Layer(size, size)
    if tile:
        r = size * 0.2
        t = L.rrect((0.5, 0.5, size - 0.5, size - 0.5), r)
        L.paint(t, L.vgrad([(0, (30, 40, 54)), (1, (8, 12, 18))]))
        edge = subtract(t, L.rrect((1.5, 1.5, size - 1.5, size - 1.5), r - 1))
        L.paint(edge, BLUE_FRAME)
        # At 16 px the mouse fills more of the tile, or it turns to mush.
        s = size * (0.52 if size <= 16 else 0.42)
    else:
        s = size * 0.58
    cx, cy = size / 2.0, size / 2.0
    w, h = s, s * 1.55
    x0, y0 = cx - w / 2, cy - h / 2
    body = L.rrect((x0, y0, x0 + w, y0 + h), w / 2)
    stroke = max(1.0, size / 16.0)
    inner = L.rrect((x0 + stroke, y0 + stroke, x0 + w - stroke, y0 + h - stroke), w / 2 - stroke)
    rim = subtract(body, inner)
    if size >= 24:
        L.glow(rim, CYAN, size / 24.0, 0.7)
    L.paint(body, L.vgrad([(0, (54, 62, 76)), (1, (16, 20, 28))]))
    L.paint(rim, L.vgrad([(0, (130, 235, 250)), (1, CYAN)]))
    split = L.lines([(cx, y0 + stroke), (cx, y0 + 0.40 * h)], max(0.9, stroke * 0.8))
    seam = L.lines([(x0 + stroke, y0 + 0.42 * h), (x0 + w - stroke, y0 + 0.42 * h)], max(0.9, stroke * 0.8))
    L.paint(union(split, seam), (8, 12, 18))
    ww = max(1.6, w * 0.2)
    wheel = L.rrect((cx - ww / 2, y0 + 0.12 * h, cx + ww / 2, y0 + 0.31 * h), ww / 2)
    if size >= 24:
        L.glow(wheel, CYAN, size / 20.0, 0.9)
    L.paint(wheel, WHITE if size <= 16 else mix(CYAN, WHITE, 0.4))
    return L.final()


def _ico_entry(img):
    """One icon image as a 32-bit DIB with its AND mask (every Windows and
    Wine version reads these)."""
    w, h = img.size
    bgra = img.convert('RGBA')
    r, g, b, a = bgra.split()
    xor = Image.merge('RGBA', (b, g, r, a)).transpose(Image.FLIP_TOP_BOTTOM).tobytes()
    row = ((w + 31) // 32) * 4
    andm = bytearray()
    ap = a.transpose(Image.FLIP_TOP_BOTTOM).load()
    for y in range(h):
        bits = bytearray(row)
        for x in range(w):
            if ap[x, y] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        andm += bits
    header = struct.pack('<IiiHHIIiiII', 40, w, h * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return header + xor + bytes(andm)


def ico_bytes(images):
    entries = [_ico_entry(im) for im in images]
    out = io.BytesIO()
    out.write(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for im, data in zip(images, entries):
        w, h = im.size
        out.write(struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(data), offset))
        offset += len(data)
    for data in entries:
        out.write(data)
    return out.getvalue()


def picker_cursor():
    """The colour picker's cursor: 32x32 monochrome, a white ring ten pixels
    across with a black edge so it shows on light colours too; hot spot
    (16, 9), the ring's centre."""
    size, hx, hy = 32, 16, 9
    white = Image.new('L', (size * SS, size * SS), 0)
    black = Image.new('L', (size * SS, size * SS), 0)
    from PIL import ImageDraw
    dw, db = ImageDraw.Draw(white), ImageDraw.Draw(black)
    c = (hx * SS + SS // 2, hy * SS + SS // 2)

    def circ(d, r, fill):
        d.ellipse([c[0] - r * SS, c[1] - r * SS, c[0] + r * SS, c[1] + r * SS], fill=fill)
    circ(db, 6.5, 255)
    circ(db, 2.5, 0)
    circ(dw, 5.0, 255)
    circ(dw, 3.8, 0)
    wm = white.resize((size, size), Image.BOX).point(lambda v: 1 if v >= 128 else 0)
    bm = black.resize((size, size), Image.BOX).point(lambda v: 1 if v >= 128 else 0)
    wp, bp = wm.load(), bm.load()
    row = 4
    xor, andm = bytearray(), bytearray()
    for y in range(size - 1, -1, -1):
        xr, ar = bytearray(row), bytearray(row)
        for x in range(size):
            if wp[x, y]:
                xr[x // 8] |= 0x80 >> (x % 8)
            elif not bp[x, y]:
                ar[x // 8] |= 0x80 >> (x % 8)
        xor += xr
        andm += ar
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0, 0, 2, 0)
    data = header + palette + bytes(xor) + bytes(andm)
    out = struct.pack('<HHH', 0, 2, 1)
    out += struct.pack('<BBBBHHII', size, size, 2, 0, hx, hy, len(data), 6 + 16)
    return out + data, Image.merge('RGBA', (wm.point(lambda v: v * 255),) * 3 +
                                   (ImageChops.lighter(wm, bm).point(lambda v: v * 255),))


def _bmp_bytes(img):
    buf = io.BytesIO()
    img.convert('RGB').save(buf, 'BMP')
    return buf.getvalue()


def all_resources():
    """{file name in data/res: bytes} and a list of (name, picture) to show."""
    cells = scroll_cells()
    arrow = submenu_arrow()
    tray = [_mouse_icon(s, False) for s in (16, 32, 48)]
    app = [_mouse_icon(s, True) for s in (16, 32, 48)]
    cur, cur_preview = picker_cursor()
    files = {
        'menu_scroll.bmp': _bmp_bytes(cells),
        'menu_arrow.bmp': _bmp_bytes(arrow),
        'hid.ico': ico_bytes(tray),
        'gaming.ico': ico_bytes(app),
        'picker.cur': cur,
    }
    shown = [('res/menu_scroll.bmp (215)', cells), ('res/menu_arrow.bmp (216)', arrow)]
    shown += [('res/hid.ico %d (137)' % im.size[0], im) for im in tray]
    shown += [('res/gaming.ico %d (220)' % im.size[0], im) for im in app]
    shown.append(('res/picker.cur (225)', cur_preview))
    return files, shown
