"""The pictures of the folder "skins" of the program folder.

Each builder returns a list of (relative path, picture) in display order; the
contact sheet groups them by set."""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from . import glyphs
from .draw import (BG_LIST, BLUE_FRAME, BLUE_HOVER, CYAN, SS, TEXT, WHITE, Layer, gradient, mix,
                   ring, solid_mask_bmp, subtract, union)

STATES = ('normal', 'over', 'down', 'disable')

# One radius family for every plate: small plates 4, fields 4, badges round.
R_PLATE = 4


# ---------------------------------------------------------------- plates
def _plate(w, h, state, r=R_PLATE):
    """The shared look of a push plate: graphite body, thin blue edge; hover
    lights the edge cyan, pressed sinks into blue, disabled goes flat grey.
    Hover captions are blue (0,113,185), so the hover body stays dark."""
    L = Layer(w, h)
    body = L.rrect((0, 0, w, h), r)
    inner = L.rrect((1, 1, w - 1, h - 1), r - 1)
    if state == 'normal':
        L.paint(body, L.vgrad([(0, (50, 96, 140)), (1, (20, 52, 84))]))
        L.paint(inner, L.vgrad([(0, (38, 46, 58)), (0.5, (24, 30, 40)), (1, (15, 19, 26))]))
        L.paint(L.rect((r, 1, w - r, 2)), (255, 255, 255), 0.10)
    elif state == 'over':
        L.paint(body, L.vgrad([(0, (90, 230, 250)), (1, (1, 160, 200))]))
        L.paint(inner, L.vgrad([(0, (26, 34, 44)), (0.55, (14, 19, 26)), (1, (9, 14, 21))]))
        edge = ring(L, (1, 1, w - 1, h - 1), r - 1, 1)
        L.glow(edge, CYAN, 2.2, 0.9)
        L.paint(L.rect((r, 1, w - r, 2)), (200, 245, 255), 0.22)
    elif state == 'down':
        L.paint(body, L.vgrad([(0, (1, 170, 215)), (1, (60, 220, 245))]))
        L.paint(inner, L.vgrad([(0, (2, 44, 76)), (0.45, (3, 66, 110)), (1, (4, 95, 153))]))
        L.paint(L.rect((2, h - 3, w - 2, h - 1)), CYAN, 0.25)
        shade = L.rect((1, 1, w - 1, 4))
        L.paint(shade.filter(ImageFilter.GaussianBlur(1.2 * SS)), (0, 0, 0), 0.35)
    else:
        L.paint(body, (56, 60, 66))
        L.paint(inner, L.vgrad([(0, (34, 36, 40)), (1, (24, 26, 29))]))
    return L.final()


def _set(name, builder, states=STATES, **kw):
    return [('%s_%s.png' % (name, s), builder(state=s, **kw)) for s in states]


def btn_png():
    """Generic dialog button background; icon sets sit at its left end."""
    out = _set('btnPng', lambda state: _plate(112, 32, state))
    out.append(('btnPng_mask.bmp', solid_mask_bmp(out[0][1])))
    return out


def _icon(fn, state, size=32, accent=None):
    L = Layer(size, size)
    m = fn(L)
    col = {'normal': (190, 204, 218), 'over': CYAN, 'down': WHITE}[state]
    if state == 'over':
        L.glow(m, CYAN, 2.0, 0.55)
    elif state == 'down':
        L.glow(m, CYAN, 2.2, 0.9)
    L.paint(m, col)
    return L.final()


def icon_sets():
    out = []
    for name, fn in glyphs.ICONS.items():
        for s in ('normal', 'over', 'down'):
            out.append(('%s_%s.png' % (name, s), _icon(fn, s)))
    # Record: a red lamp in the icon ring, the one colour the macro editor adds.
    for s in ('normal', 'over', 'down'):
        L = Layer(32, 32)
        ringm = glyphs.record_ring(L)
        dot = glyphs.record_dot(L)
        rc = {'normal': (190, 204, 218), 'over': CYAN, 'down': WHITE}[s]
        if s != 'normal':
            L.glow(ringm, CYAN, 2.0, 0.6)
        L.paint(ringm, rc)
        lamp = {'normal': (196, 40, 52), 'over': (236, 56, 66), 'down': (255, 80, 84)}[s]
        L.glow(dot, lamp, 2.0 if s == 'normal' else 2.6, 0.6 if s == 'normal' else 1.0)
        L.paint(dot, L.vgrad([(0.3, mix(lamp, WHITE, 0.25)), (0.7, lamp)]))
        out.append(('record_%s.png' % s, L.final()))
    return out


def _sys(w, h, state, glyph, danger=False):
    """Round frame buttons (minimise, close, options) with the glyph drawn in:
    the window gives them an empty caption."""
    L = Layer(w, h)
    body = L.ellipse((1, 1, w - 1, h - 1))
    edge = subtract(body, L.ellipse((2, 2, w - 2, h - 2)))
    if state == 'normal':
        L.paint(body, L.vgrad([(0, (34, 42, 54)), (1, (16, 20, 27))]))
        L.paint(edge, BLUE_FRAME)
        gc = (190, 204, 218)
    elif state == 'over':
        base = (120, 20, 28) if danger else (14, 44, 70)
        L.glow(edge, CYAN if not danger else (240, 60, 70), 1.6, 0.8)
        L.paint(body, L.vgrad([(0, mix(base, WHITE, 0.08)), (1, base)]))
        L.paint(edge, CYAN if not danger else (250, 90, 96))
        gc = WHITE
    elif state == 'down':
        base = (170, 24, 36) if danger else (4, 95, 153)
        L.paint(body, L.vgrad([(0, mix(base, (0, 0, 0), 0.3)), (1, base)]))
        L.paint(edge, CYAN if not danger else (255, 120, 120))
        gc = WHITE
    else:
        L.paint(body, (28, 30, 34))
        L.paint(edge, (60, 64, 70))
        gc = (90, 94, 100)
    # The glyphs are laid out for a 32 grid centred at (17.5, 16).
    g = Layer(32, 32)
    gm = glyph(g).resize((w * SS, h * SS), Image.BOX) if (w, h) != (32, 32) else glyph(g)
    sx = (w / 2.0 - 17.5 * w / 32.0) * SS
    gm = ImageChops.offset(gm, int(round(sx)), 0)
    L.paint(gm, gc)
    return L.final()


def sys_buttons():
    out = []
    for name, fn, danger in (('btnMin', glyphs.minimize_mid, False), ('btnClose', glyphs.cancel, True),
                             ('btnOption', glyphs.options, False)):
        pics = _set(name, lambda state: _sys(30, 30, state, fn, danger))
        out += pics
        out.append(('%s_mask.bmp' % name, solid_mask_bmp(pics[0][1])))
    return out


def row_set(name='row', w=300, h=36):
    """List and menu rows (function cells, profile names, list rows): a quiet
    separator normally, a blue band with a cyan lead bar when hovered or
    chosen. Wide enough for every row that crops it."""
    out = []
    for s in STATES:
        L = Layer(w, h)
        sep = L.rect((0, h - 1, w, h))
        fade = L.hgrad([(0, (255, 255, 255, 0)), (0.08, (255, 255, 255, 255)),
                        (0.92, (255, 255, 255, 255)), (1, (255, 255, 255, 0))]).getchannel('A')
        if s in ('normal', 'disable'):
            L.paint(L.rect((0, 0, w, h - 1)), (255, 255, 255), 0.025 if s == 'normal' else 0.0)
            L.paint(ImageChops.multiply(sep, fade), (44, 58, 74) if s == 'normal' else (34, 38, 44))
        else:
            strong = s == 'down'
            if strong:
                band = L.hgrad([(0, BLUE_FRAME + (150,)), (0.6, BLUE_FRAME + (60,)), (1, BLUE_FRAME + (0,))])
            else:
                # Hover captions are blue: keep the band dark behind them.
                band = L.hgrad([(0, (40, 70, 100, 70)), (0.5, (30, 50, 70, 40)), (1, (30, 50, 70, 0))])
            L.paint(L.rect((0, 0, w, h - 1)), band)
            L.paint(L.rect((0, 0, w, 1)), L.hgrad([(0, CYAN + (120 if strong else 70,)), (0.7, CYAN + (0,))]))
            L.paint(ImageChops.multiply(sep, fade), CYAN if strong else (40, 120, 170), 0.8)
            lead = L.rrect((0, 3, 3, h - 4), 1)
            L.glow(lead, CYAN, 2.5, 0.8 if strong else 0.6)
            L.paint(lead, CYAN)
        out.append(('%s_%s.png' % (name, s), L.final()))
    return out


def tab_set(name='tab', w=180, h=44):
    """The three page buttons: a lit underline marks the shown page."""
    out = []
    for s in ('normal', 'over', 'down'):
        L = Layer(w, h)
        base = L.rect((8, h - 2, w - 8, h - 1))
        fade = L.hgrad([(0, (255, 255, 255, 0)), (0.2, (255, 255, 255, 255)),
                        (0.8, (255, 255, 255, 255)), (1, (255, 255, 255, 0))]).getchannel('A')
        if s == 'normal':
            L.paint(ImageChops.multiply(base, fade), (50, 66, 84))
        else:
            strong = s == 'down'
            glow = L.vgrad([(0, BLUE_FRAME + (0,)), (1, BLUE_FRAME + (150 if strong else 70,))])
            L.paint(ImageChops.multiply(L.rect((0, 0, w, h)), fade), glow)
            bar = L.rrect((14, h - 3, w - 14, h), 1)
            L.glow(bar, CYAN, 3.0, 1.0 if strong else 0.6)
            L.paint(ImageChops.multiply(bar, fade), CYAN if strong else (40, 150, 200))
        out.append(('%s_%s.png' % (name, s), L.final()))
    return out


def tag_set(name='tag', d=44):
    """Round badges that carry a button number (font 32) beside each row and
    on the mouse picture."""
    out = []
    for s in ('normal', 'over', 'down'):
        L = Layer(d, d)
        disc = L.ellipse((2, 2, d - 2, d - 2))
        edge = subtract(disc, L.ellipse((3.6, 3.6, d - 3.6, d - 3.6)))
        if s == 'normal':
            L.paint(disc, L.vgrad([(0, (30, 38, 50)), (1, (12, 16, 22))]))
            L.paint(edge, BLUE_FRAME)
        elif s == 'over':
            L.glow(edge, CYAN, 2.0, 0.9)
            L.paint(disc, L.vgrad([(0, (26, 40, 56)), (1, (10, 18, 28))]))
            L.paint(edge, CYAN)
        else:
            L.glow(edge, CYAN, 2.4, 1.0)
            L.paint(disc, L.vgrad([(0, (2, 50, 86)), (1, (4, 95, 153))]))
            L.paint(edge, CYAN)
        out.append(('%s_%s.png' % (name, s), L.final()))
    out.append(('%s_mask.bmp' % name, solid_mask_bmp(out[0][1])))
    return out


def option_set(name='option', w=130, h=28, lit=False):
    """Choices and toggles (delay modes, repeat modes, on/off pairs): a pill
    with a lamp at its left that lights when the choice is checked; a lit
    set shows the lamp on in every state (a switch that reads "on")."""
    out = []
    for s in STATES:
        L = Layer(w, h)
        r = h / 2.0
        body = L.rrect((0, 0, w, h), r)
        inner = L.rrect((1, 1, w - 1, h - 1), r - 1)
        lamp = L.ellipse((9, h / 2 - 5, 19, h / 2 + 5))
        lamp_rim = subtract(L.ellipse((7.5, h / 2 - 6.5, 20.5, h / 2 + 6.5)), L.ellipse((9, h / 2 - 5, 19, h / 2 + 5)))
        if s == 'disable':
            L.paint(body, (50, 54, 60))
            L.paint(inner, (26, 28, 32))
            L.paint(lamp, (44, 46, 50))
        else:
            edge = {'normal': (40, 80, 118), 'over': CYAN, 'down': (30, 170, 220)}[s]
            L.paint(body, edge)
            if s == 'over':
                L.glow(ring(L, (1, 1, w - 1, h - 1), r - 1, 1), CYAN, 2.0, 0.7)
            L.paint(inner, L.vgrad([(0, (32, 40, 52)), (1, (14, 18, 25))]) if s != 'down'
                    else L.vgrad([(0, (6, 40, 66)), (1, (4, 70, 112))]))
            L.paint(lamp_rim, (10, 14, 20))
            if s == 'down' or lit:
                L.glow(lamp, CYAN, 2.5, 1.0)
                L.paint(lamp, L.vgrad([(0.2, (200, 250, 255)), (0.8, CYAN)]))
            else:
                L.paint(lamp, L.vgrad([(0, (60, 70, 82)), (1, (30, 36, 44))]))
        out.append(('%s_%s.png' % (name, s), L.final()))
    return out


def combo_set():
    """A drop-down field (language button, light type, DPI value): text at the
    left, a chevron at the right end."""
    w, h = 220, 28
    out = []
    for s in STATES:
        L = Layer(w, h)
        body = L.rrect((0, 0, w, h), R_PLATE)
        inner = L.rrect((1, 1, w - 1, h - 1), R_PLATE - 1)
        edge = {'normal': (34, 74, 110), 'over': CYAN, 'down': (30, 170, 220), 'disable': (50, 54, 60)}[s]
        L.paint(body, edge)
        if s == 'over':
            L.glow(ring(L, (1, 1, w - 1, h - 1), R_PLATE - 1, 1), CYAN, 2.0, 0.6)
        fill = {'disable': [(0, (26, 28, 32)), (1, (22, 24, 27))],
                'down': [(0, (4, 30, 52)), (1, (8, 22, 36))]}.get(s, [(0, (14, 20, 28)), (1, (9, 13, 19))])
        L.paint(inner, L.vgrad(fill))
        # Chevron well at the right.
        L.paint(L.rect((w - 30, 5, w - 29, h - 5)), (255, 255, 255), 0.08)
        cx, cy = w - 15, h / 2.0
        dy = -1 if s == 'down' else 1
        chev = L.lines([(cx - 4.5, cy - 2.2 * dy), (cx, cy + 2.3 * dy), (cx + 4.5, cy - 2.2 * dy)], 1.8)
        cc = {'normal': (160, 180, 200), 'over': CYAN, 'down': WHITE, 'disable': (80, 84, 90)}[s]
        if s in ('over', 'down'):
            L.glow(chev, CYAN, 1.6, 0.6)
        L.paint(chev, cc)
        out.append(('combo_%s.png' % s, L.final()))
    return out


def swatch_set():
    """Grey pictures of a colour swatch; the program turns grey into cover
    (255 full colour and opaque, 0 clear), so these are opaque greys. The
    checked picture adds a ring of the same colour around a smaller chip."""
    d = 24
    out = []
    for s in ('normal', 'down'):
        L = Layer(d, d, (0, 0, 0, 255))
        if s == 'normal':
            chip = L.rrect((2, 2, d - 2, d - 2), 3)
            L.paint(chip, L.vgrad([(0, (255, 255, 255)), (1, (214, 214, 214))]))
            L.paint(L.rect((4, 2.5, d - 4, 3.5)), (255, 255, 255))
        else:
            L.paint(ring(L, (0, 0, d, d), 5, 1.6), (255, 255, 255))
            chip = L.rrect((4, 4, d - 4, d - 4), 2.5)
            L.paint(chip, L.vgrad([(0, (255, 255, 255)), (1, (222, 222, 222))]))
        out.append(('swatch_%s.png' % s, L.final().convert('RGB')))
    out.append(('swatch_over.png', out[0][1]))
    return out


def slider_set():
    """Slider track (kept by the slider, not drawn) and its thumb. The slider
    draws its own white line at mid-height and the thumb top-aligned, so a
    slider is as high as the thumb (18). The thumb's hover picture is what the
    slider shows while disabled."""
    w, h = 520, 18
    out = []
    for s in ('normal', 'down'):
        L = Layer(w, h)
        groove = L.rrect((0, h / 2 - 3, w, h / 2 + 3), 3)
        L.paint(groove, (8, 12, 18))
        if s == 'down':
            fill = L.rrect((1, h / 2 - 2, w - 1, h / 2 + 2), 2)
            L.glow(fill, CYAN, 2.0, 0.7)
            L.paint(fill, L.hgrad([(0, BLUE_FRAME), (1, CYAN)]))
        else:
            L.paint(ring(L, (0, h / 2 - 3, w, h / 2 + 3), 3, 1), (40, 56, 74))
        out.append(('slider_%s.png' % s, L.final()))
    for s in ('normal', 'over'):
        d = 18
        L = Layer(d, d)
        knob = L.ellipse((1.5, 1.5, d - 1.5, d - 1.5))
        rim = subtract(knob, L.ellipse((3, 3, d - 3, d - 3)))
        core = L.ellipse((d / 2 - 2.6, d / 2 - 2.6, d / 2 + 2.6, d / 2 + 2.6))
        if s == 'normal':
            L.glow(rim, CYAN, 1.4, 0.9)
            L.paint(knob, L.vgrad([(0, (58, 68, 82)), (1, (18, 22, 30))]))
            L.paint(rim, L.vgrad([(0, (120, 235, 250)), (1, (4, 120, 180))]))
            L.glow(core, CYAN, 1.2, 0.8)
            L.paint(core, CYAN)
        else:
            L.paint(knob, L.vgrad([(0, (64, 66, 70)), (1, (32, 34, 38))]))
            L.paint(rim, (84, 88, 94))
            L.paint(core, (70, 72, 76))
        out.append(('slider_bar_%s.png' % s, L.final()))
    return out


def tip_pictures():
    """The value tip: tip.bmp shapes a balloon that points down at the thumb
    (the tip opens 9 px left and 36 px above the 18 px thumb's corner, so its
    point is over the thumb's middle); tip.jpg is the canvas the tip paints
    its cyan fill on, a little larger than the mask."""
    w, h = 36, 32
    mask = Image.new('1', (w * SS, h * SS), 1)
    d = ImageDraw.Draw(mask)
    d.rounded_rectangle([0, 0, w * SS - 1, 25 * SS - 1], radius=5 * SS, fill=0)
    d.polygon([(12.5 * SS, 24 * SS), (23.5 * SS, 24 * SS), (18 * SS, 31 * SS)], fill=0)
    # Hard edges: the window region keeps or cuts whole pixels.
    small = mask.convert('L').resize((w, h), Image.BOX).point(lambda v: 255 if v >= 128 else 0)
    bmp = Image.merge('RGB', (small, small, small))
    canvas = Image.new('RGB', (40, 36), CYAN)
    return [('tip.bmp', bmp), ('tip.jpg', canvas)]


def _haloed(icon):
    """A dark rim one pixel round the glyph, so it reads on the dark rows
    and on the chosen row's bright blue alike."""
    alpha = icon.getchannel('A').filter(ImageFilter.MaxFilter(3)).point(lambda v: v * 200 // 255)
    rim = Image.new('RGBA', icon.size, (4, 10, 18, 0))
    rim.putalpha(alpha)
    return Image.alpha_composite(rim, icon)


def event_icons():
    """Row icons of the macro event list (16 by 16): key or button down, up,
    and a delay."""
    out = []
    L = Layer(16, 16)
    key = L.rrect((2, 9, 14, 15), 2)
    arrow = L.polygon([(8, 8.6), (3.6, 3.6), (6.2, 3.6), (6.2, 0.8), (9.8, 0.8), (9.8, 3.6), (12.4, 3.6)])
    L.glow(arrow, CYAN, 1.0, 0.6)
    L.paint(arrow, CYAN)
    L.paint(key, L.vgrad([(0, (120, 230, 250)), (1, (4, 120, 180))]))
    out.append(('icon_press.png', _haloed(L.final())))
    L = Layer(16, 16)
    key = ring(L, (2, 9, 14, 15), 2, 1.2)
    arrow = L.polygon([(8, 0.8), (12.4, 5.8), (9.8, 5.8), (9.8, 8.4), (6.2, 8.4), (6.2, 5.8), (3.6, 5.8)])
    L.paint(arrow, (196, 212, 228))
    L.paint(key, (160, 178, 198))
    out.append(('icon_release.png', _haloed(L.final())))
    L = Layer(16, 16)
    face = L.ellipse((1.5, 1.5, 14.5, 14.5))
    rim = subtract(face, L.ellipse((3, 3, 13, 13)))
    hands = L.lines([(8, 4.4), (8, 8), (10.8, 9.6)], 1.4)
    L.paint(face, (18, 24, 32))
    L.paint(rim, (200, 204, 210))
    L.paint(hands, CYAN)
    out.append(('icon_delay.png', _haloed(L.final())))
    return out


# ---------------------------------------------------------------- menus
def _menu_pair(w, row, rows):
    """Normal and hover pictures of a popup menu, built of row bands: the top
    band carries the upper edge, the bottom band the lower one, the bands
    between are alike so the menu can shorten or repeat them."""
    h = row * rows
    pics = []
    for hover in (False, True):
        L = Layer(w, h, (15, 21, 30, 255))
        for i in range(rows):
            y = i * row
            if hover:
                # Hovered rows carry blue captions, chosen rows white ones:
                # a dark band lit only at its edges serves both.
                L.paint(L.rect((1, y + 1, w - 1, y + row - 1)),
                        L.hgrad([(0, (22, 44, 66)), (0.35, (20, 32, 46)), (1, (17, 25, 35))]))
                L.paint(L.rect((1, y + 1, w - 1, y + 2)), L.hgrad([(0, CYAN + (150,)), (0.8, CYAN + (0,))]))
                L.paint(L.rect((1, y + row - 2, w - 1, y + row - 1)),
                        L.hgrad([(0, CYAN + (110,)), (0.8, CYAN + (0,))]))
                L.paint(L.rect((1, y + 2, 3, y + row - 2)), CYAN)
            elif i < rows - 1:
                L.paint(L.rect((6, y + row - 1, w - 6, y + row)), (30, 40, 52))
        frame = subtract(L.rect((0, 0, w, h)), L.rect((1, 1, w - 1, h - 1)))
        L.paint(frame, BLUE_FRAME)
        pics.append(L.final().convert('RGB'))
    # The bands must be alike pixel for pixel, so draw the whole band pattern
    # once more from its middle rows to remove any resampling difference.
    fixed = []
    for p in pics:
        if rows >= 3:
            mid = p.crop((0, row, w, 2 * row))
            for i in range(1, rows - 1):
                p.paste(mid, (0, i * row))
        fixed.append(p)
    return fixed


def menus():
    out = []
    for stem, w, row, rows in (('function_drop down menu', 200, 24, 12), ('DPI_menu', 100, 24, 10),
                               ('Light_menu', 220, 21, 7), ('lan_menu', 220, 28, 2)):
        normal, over = _menu_pair(w, row, rows)
        base = 'Menu/' + stem
        out.append(('%s_normal.jpg' % base, normal))
        out.append(('%s_over.jpg' % base, over))
    return out


# ---------------------------------------------------------------- pictures
def _mouse_mask(L, cx, cy, s):
    """Top view of the mouse: body, the split between the two main buttons and
    the wheel, in a box s wide and 1.6 s high centred at (cx, cy)."""
    w, h = s, 1.6 * s
    x0, y0 = cx - w / 2, cy - h / 2
    body = L.rrect((x0, y0, x0 + w, y0 + h), w / 2)
    split = L.lines([(cx, y0 + 0.02 * h), (cx, y0 + 0.40 * h)], max(0.8, s * 0.05))
    seam = L.lines([(x0 + 0.06 * w, y0 + 0.42 * h), (x0 + 0.94 * w, y0 + 0.42 * h)], max(0.8, s * 0.045))
    wheel = L.rrect((cx - 0.09 * w, y0 + 0.12 * h, cx + 0.09 * w, y0 + 0.30 * h), 0.09 * w)
    return body, union(split, seam), wheel


def profile_default():
    """The picture a profile shows when it has none of its own (scaled into the
    profile button)."""
    w, h = 120, 90
    L = Layer(w, h)
    L.paint(L.rect((0, 0, w, h)), L.vgrad([(0, (20, 28, 40)), (1, (6, 10, 16))]))
    halo = L.ellipse((w / 2 - 40, h / 2 - 34, w / 2 + 40, h / 2 + 34))
    L.paint(halo.filter(ImageFilter.GaussianBlur(12 * SS)), BLUE_FRAME, 0.8)
    body, lines, wheel = _mouse_mask(L, w / 2, h / 2 + 2, 40)
    edge = subtract(body, body.filter(ImageFilter.MinFilter(7)))
    L.paint(body, L.vgrad([(0.2, (44, 52, 64)), (1, (14, 18, 24))]))
    L.glow(edge, CYAN, 2.0, 0.8)
    L.paint(edge, (60, 200, 236))
    L.paint(lines, (6, 10, 16))
    L.glow(wheel, CYAN, 2.0, 1.0)
    L.paint(wheel, CYAN)
    return [('DefaultPic/ProfileDef.jpg', L.final().convert('RGB'))]


def background_default():
    """The default background behind the pages (856 by 700): graphite with a
    fine carbon weave, a deep blue light behind the middle and two faint cyan
    light lines; quiet enough that white text stays readable anywhere."""
    w, h = 856, 700
    rnd = random.Random(7300)
    base = gradient((w, h), [(0, (16, 22, 31)), (0.55, (9, 13, 20)), (1, (5, 7, 11))]).convert('RGB')
    # Carbon weave: a 6-pixel twill of slightly lighter and darker cells.
    weave = Image.new('L', (6, 6))
    wp = weave.load()
    for y in range(6):
        for x in range(6):
            wp[x, y] = 140 if ((x // 3) + (y // 3)) % 2 == 0 else 112
            if (x % 3) == 0 or (y % 3) == 0:
                wp[x, y] -= 12
    tiles = Image.new('L', (w, h))
    for y in range(0, h, 6):
        for x in range(0, w, 6):
            tiles.paste(weave, (x, y))
    tiles = tiles.filter(ImageFilter.GaussianBlur(0.6))
    weave_rgb = Image.merge('RGB', (tiles, tiles, tiles))
    base = ImageChops.overlay(base, weave_rgb) if hasattr(ImageChops, 'overlay') else base
    img = base.convert('RGBA')
    glow = Image.new('L', (w, h), 0)
    ImageDraw.Draw(glow).ellipse([w * 0.18, h * 0.12, w * 0.82, h * 0.88], fill=255)
    glow = glow.filter(ImageFilter.GaussianBlur(120))
    blue = Image.new('RGBA', (w, h), BLUE_FRAME + (0,))
    blue.putalpha(glow.point(lambda v: int(v * 0.42)))
    img = Image.alpha_composite(img, blue)
    # Two light lines across the lower right, faint.
    lines = Image.new('L', (w, h), 0)
    d = ImageDraw.Draw(lines)
    d.line([(w * 0.35, h), (w, h * 0.42)], fill=255, width=2)
    d.line([(w * 0.48, h), (w, h * 0.56)], fill=160, width=1)
    soft = lines.filter(ImageFilter.GaussianBlur(6))
    fade = gradient((w, h), [(0, (0, 0, 0, 0)), (0.5, (0, 0, 0, 255)), (1, (0, 0, 0, 90))], vertical=False).getchannel('A')
    cy = Image.new('RGBA', (w, h), CYAN + (0,))
    cy.putalpha(ImageChops.multiply(ImageChops.lighter(lines.point(lambda v: v // 3), soft), fade))
    img = Image.alpha_composite(img, cy)
    # Vignette.
    vig = Image.new('L', (w, h), 0)
    ImageDraw.Draw(vig).rectangle([40, 30, w - 40, h - 30], fill=255)
    vig = vig.filter(ImageFilter.GaussianBlur(70)).point(lambda v: int((255 - v) * 0.55))
    dark = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    dark.putalpha(vig)
    img = Image.alpha_composite(img, dark).convert('RGB')
    # A whisper of grain so the JPEG does not band.
    noise = Image.new('L', (w, h))
    noise.putdata([128 + rnd.randint(-3, 3) for _ in range(w * h)])
    img = ImageChops.add(img, Image.merge('RGB', (noise,) * 3), 1.0, -128)
    return [('DefaultPic/BGDef.jpg', img)]


# ---------------------------------------------------------------- dialogs
def _dialog(w, h, list_box=None):
    """A dialog's window picture: graphite body, a header band with the
    emblem, thin blue frame, a cyan hair line under the header."""
    L = Layer(w, h, (12, 16, 23, 255))
    L.paint(L.rect((0, 0, w, h)), L.vgrad([(0, (20, 26, 36)), (0.25, (13, 18, 26)), (1, (8, 11, 16))]))
    head = 38
    L.paint(L.rect((0, 0, w, head)), L.vgrad([(0, (30, 38, 50)), (1, (18, 24, 33))]))
    halo = L.ellipse((w * 0.45, -head * 1.2, w * 1.25, head * 1.6))
    # The light stays inside the header band.
    L.paint(ImageChops.multiply(halo.filter(ImageFilter.GaussianBlur(16 * SS)), L.rect((0, 0, w, head))),
            BLUE_FRAME, 0.55)
    line = L.rect((0, head, w, head + 1))
    fade = L.hgrad([(0, (0, 0, 0, 255)), (0.6, (0, 0, 0, 200)), (1, (0, 0, 0, 40))]).getchannel('A')
    L.glow(ImageChops.multiply(line, fade), CYAN, 2.0, 0.6)
    L.paint(ImageChops.multiply(line, fade), CYAN)
    _emblem_into(L, 12, 9, 20)
    if list_box:
        x0, y0, x1, y1 = list_box
        L.paint(L.rect((x0, y0, x1, y1)), BG_LIST)
        L.paint(subtract(L.rect((x0 - 1, y0 - 1, x1 + 1, y1 + 1)), L.rect((x0, y0, x1, y1))), (26, 40, 56))
    frame = subtract(L.rect((0, 0, w, h)), L.rect((1, 1, w - 1, h - 1)))
    L.paint(frame, BLUE_FRAME)
    return L.final().convert('RGB')


def _emblem_into(L, x, y, s):
    """The product's mark: a hexagon with a slanted N of light inside."""
    cx, cy, r = x + s / 2.0, y + s / 2.0, s / 2.0
    hexa = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(30, 390, 60)]
    rim = L.lines(hexa, max(1.0, s / 14.0), closed=True)
    n = L.lines([(cx - 0.32 * s, cy + 0.22 * s), (cx - 0.22 * s, cy - 0.24 * s), (cx + 0.22 * s, cy + 0.24 * s),
                 (cx + 0.32 * s, cy - 0.22 * s)], max(1.2, s / 9.0))
    L.glow(union(rim, n), CYAN, s / 16.0, 0.7)
    L.paint(rim, BLUE_FRAME if s < 30 else (20, 140, 200))
    L.paint(n, CYAN)


def dialogs():
    """Window pictures of the dialogs: DlgBox for the warning, options and
    colour dialogs ([MAINSCREEN] Main2, one size for the three), DlgList for
    the macro choice ([MAINSCREEN] Main3) with the list's place marked."""
    return [('DlgBox.jpg', _dialog(420, 280)),
            ('DlgList.jpg', _dialog(360, 460, list_box=(20, 56, 340, 396)))]


def dialog_pictures():
    out = []
    # Warning sign for [WARN_PIC] 1.
    L = Layer(48, 48)
    tri = L.polygon([(24, 5), (45, 42), (3, 42)])
    inner = L.polygon([(24, 10.5), (40.5, 39.4), (7.5, 39.4)])
    L.glow(tri, CYAN, 2.5, 0.5)
    L.paint(tri, L.vgrad([(0, (90, 230, 250)), (1, (4, 120, 180))]))
    L.paint(inner, L.vgrad([(0, (26, 34, 46)), (1, (12, 16, 22))]))
    L.paint(L.lines([(24, 19), (24, 29.5)], 3.4), WHITE)
    L.paint(L.ellipse((22, 33, 26, 37)), WHITE)
    out.append(('DefaultPic/Warn.png', L.final()))
    # Colour palette for the colour picker ([COLOR_POS_PIC] 1): hue across,
    # full colour in the middle row, white above and black below.
    w, h = 300, 150
    pal = Image.new('RGB', (w, h))
    px = pal.load()
    import colorsys
    for x in range(w):
        hue = x / float(w)
        r, g, b = colorsys.hsv_to_rgb(hue, 1, 1)
        for y in range(h):
            t = y / float(h - 1)
            if t < 0.5:
                k = t / 0.5
                c = (1 - k + k * r, 1 - k + k * g, 1 - k + k * b)
            else:
                k = (t - 0.5) / 0.5
                c = (r * (1 - k), g * (1 - k), b * (1 - k))
            px[x, y] = tuple(int(round(v * 255)) for v in c)
    out.append(('DefaultPic/ColorPalette.png', pal.convert('RGBA')))
    # Colour wheel of the lighting page ([LIGHT_PIC] 1): hues round, white in
    # the middle, with an anti-aliased rim.
    d = 180
    big = Image.new('RGB', (d * SS, d * SS))
    bp = big.load()
    c = d * SS / 2.0
    for y in range(d * SS):
        for x in range(d * SS):
            dx, dy = x - c + 0.5, y - c + 0.5
            rr = math.hypot(dx, dy) / c
            hue = (math.atan2(-dy, dx) / (2 * math.pi)) % 1.0
            r, g, b = colorsys.hsv_to_rgb(hue, min(1.0, rr * 1.08), 1)
            bp[x, y] = (int(r * 255), int(g * 255), int(b * 255))
    wheel = Layer(d, d)
    disc = wheel.ellipse((2, 2, d - 2, d - 2))
    rim = subtract(wheel.ellipse((0, 0, d, d)), disc)
    wheel.paint(rim, (20, 30, 42))
    src = big.convert('RGBA')
    wheel.paint(disc, src)
    out.append(('DefaultPic/ColorWheel.png', wheel.final()))
    # The emblem alone, for the main window's logo place.
    L = Layer(48, 48)
    _emblem_into(L, 4, 4, 40)
    out.append(('DefaultPic/Emblem.png', L.final()))
    return out


def all_sets():
    """(group title, [(path, picture)]) for every picture of the skins folder."""
    return [
        ('generic button btnPng (112x32) and mask', btn_png()),
        ('generic button icon sets (32x32)', icon_sets()),
        ('frame buttons (30x30, round, with masks)', sys_buttons()),
        ('row (300x36)', row_set()),
        ('tab (180x44)', tab_set()),
        ('tag (44x44) and mask', tag_set()),
        ('option (130x28)', option_set()),
        ('combo (220x28)', combo_set()),
        ('swatch, grey for tinting (24x24)', swatch_set()),
        ('slider track (520x18) and thumb slider_bar (18x18)', slider_set()),
        ('value tip mask and canvas', tip_pictures()),
        ('macro event icons (16x16)', event_icons()),
        ('popup menus', menus()),
        ('default profile picture', profile_default()),
        ('default background', background_default()),
        ('dialog window pictures', dialogs()),
        ('dialog pictures: warning sign, colour palette, colour wheel, emblem', dialog_pictures()),
    ]
