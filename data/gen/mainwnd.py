"""Pictures of the main window and of the dialogs that the language skin
files name: the window picture, the frames, the mouse, the page pictures,
the macro editor's left column and window shape, and the caption sets.

A skinned button's caption is its entry's text, and the same text names its
picture set. So every caption word gets a set of its own, a copy of the plate
that the entry's first field names, at the entry's size, without text: the
program draws the caption. The sets are made from the language files
themselves, so a new word or a moved button needs no change here."""
import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

from . import glyphs, lang, skins
from .draw import BG_LIST, BLUE_FRAME, CYAN, SS, WHITE, Layer, mix, ring, solid_mask_bmp, subtract, union

LANGS = ('skin_En.src.ini', 'skin_Sp.src.ini')
# Sections whose entries are buttons the windows build from the skin files.
BUTTON_SECTIONS = ('MAIN', 'MOUSE', 'SENSITIVITY', 'LIGHT', 'WARN_POS', 'COLOR_POS', 'MACRO_SEL_POS', 'OPTION_POS',
                   'MACRO_EDIT_POS')
# Section headings drawn into each language's left-panel frame.
FRAME_HEADINGS = {'Frame_En.png': ('PROFILES', 'MACROS'), 'Frame_Sp.png': ('PERFILES', 'MACROS')}

FONT_BOLD = ['/usr/share/wine/fonts/tahomabd.ttf', '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf']


def _bold(px):
    for p in FONT_BOLD:
        if os.path.exists(p):
            return ImageFont.truetype(p, px)
    return ImageFont.load_default()


# ---------------------------------------------------------------- plates
def _plate_set(name, w, h):
    return [('%s_%s.png' % (name, s), skins._plate(w, h, s)) for s in skins.STATES]


def _card_set(name, w, h):
    """Profile buttons: the unchosen look of a profile (the chosen, hovered
    and pressed states show the profile's own picture instead)."""
    out = []
    for s in skins.STATES:
        L = Layer(w, h)
        body = L.rrect((0, 0, w, h), 3)
        L.paint(body, L.vgrad([(0, (24, 32, 44)), (1, (10, 14, 20))]))
        edge = {'normal': (34, 62, 90), 'over': CYAN, 'down': (30, 170, 220), 'disable': (44, 48, 54)}[s]
        L.paint(ring(L, (0, 0, w, h), 3, 1), edge)
        body_m, lines, wheel = skins._mouse_mask(L, w / 2.0, h / 2.0, h * 0.46)
        L.paint(body_m, L.vgrad([(0.2, (52, 62, 76)), (1, (22, 28, 36))]))
        L.paint(lines, (10, 14, 20))
        L.paint(wheel, CYAN if s != 'disable' else (70, 74, 80), 0.9)
        out.append(('%s_%s.png' % (name, s), L.final()))
    return out


def _swatch_set(name, w, h):
    """The grey swatch pictures under the caption's name: the swatch always
    draws its caption, so its entry text is blanks that name this copy."""
    if (w, h) != (24, 24):
        raise ValueError('swatch %r is %dx%d; the grey pictures are 24x24' % (name, w, h))
    # Opaque, but 32 bits like every other state picture.
    return [(rel.replace('swatch', name, 1), pic.convert('RGBA')) for rel, pic in skins.swatch_set()]


def _record_set(name, w, h):
    """The macro editor's record button. Its caption is dark in the normal,
    hover and blink-off (fourth) states and white while pressed or
    recording, so the plate is light where the caption is dark: cyan at
    rest, red while recording, amber in the blink's other half. A red dot
    at the left end says what it does."""
    looks = {  # edge, inner top and bottom, dot
        'normal': ((60, 190, 225), (170, 232, 246), (96, 200, 232), (214, 40, 52)),
        'over': ((150, 240, 255), (204, 246, 253), (124, 222, 246), (236, 48, 60)),
        'down': ((255, 96, 106), (200, 40, 52), (138, 18, 30), (255, 255, 255)),
        'disable': ((255, 222, 140), (252, 204, 104), (232, 152, 44), (176, 28, 36)),
    }
    out = []
    r = skins.R_PLATE
    for st in skins.STATES:
        edge, top, bottom, dot = looks[st]
        L = Layer(w, h)
        L.paint(L.rrect((0, 0, w, h), r), edge)
        L.paint(L.rrect((1, 1, w - 1, h - 1), r - 1), L.vgrad([(0, top), (1, bottom)]))
        L.paint(L.rect((r, 1, w - r, 2)), WHITE, 0.3)
        if st == 'over':
            L.glow(ring(L, (1, 1, w - 1, h - 1), r - 1, 1), CYAN, 2.2, 0.9)
        cy = h / 2.0
        spot = L.ellipse((10, cy - 5, 20, cy + 5))
        if st == 'down':
            L.glow(spot, WHITE, 2.0, 0.8)
        L.paint(spot, dot)
        out.append(('%s_%s.png' % (name, st), L.final()))
    return out


def _sys_set(glyph, danger):
    def build(name, w, h):
        pics = [('%s_%s.png' % (name, s), skins._sys(w, h, s, glyph, danger)) for s in skins.STATES]
        return pics + [('%s_mask.bmp' % name, solid_mask_bmp(pics[0][1]))]
    return build


# The plate an entry's first field names -> builder(set name, width, height).
KINDS = {
    'plate': _plate_set,
    'tab': lambda n, w, h: skins.tab_set(n, w, h),
    'tag': lambda n, w, h: skins.tag_set(n, w),
    'toggle_off': lambda n, w, h: skins.option_set(n, w, h, lit=False),
    'toggle_on': lambda n, w, h: skins.option_set(n, w, h, lit=True),
    'card': _card_set,
    'swatch': _swatch_set,
    'option': lambda n, w, h: skins.option_set(n, w, h, lit=False),
    'record': _record_set,
    'options': _sys_set(glyphs.options, False),
    'minimize': _sys_set(glyphs.minimize_mid, False),
    'close': _sys_set(glyphs.cancel, True),
}


def sized_rows():
    """Row-look sets at the sizes of the cells that use them whole: function
    cells and profile names (their captions are set at run time)."""
    return skins.row_set('cell', 236, 36) + skins.row_set('name', 226, 36)


def language_files(lan_dir):
    return [(n, lang.read_sections(os.path.join(lan_dir, n))) for n in LANGS]


def caption_sets(lan_dir, fixed_names):
    """Sets named after the caption words of both languages. Fails when one
    word would need two different sets, or would take the name of a fixed set
    (Windows matches file names without regard to case)."""
    fixed = {n.lower() for n in fixed_names}
    made, out = {}, []
    for fname, sections in language_files(lan_dir):
        for sec in BUTTON_SECTIONS:
            for key, value in sections.get(sec, {}).items():
                kind, (x, y, w, h), text, _ = lang.parse_entry(value)
                if kind not in KINDS:
                    continue
                where = '%s [%s] %s' % (fname, sec, key)
                if text.lower() in fixed:
                    raise ValueError('%s: caption %r is the name of a fixed picture set' % (where, text))
                if text.lower() in made:
                    if made[text.lower()][:3] != (text, kind, (w, h)):
                        raise ValueError('%s: caption %r needs another set than %s' % (where, text, made[text.lower()][3]))
                    continue
                made[text.lower()] = (text, kind, (w, h), where)
                out += KINDS[kind](text, w, h)
    return out


# ---------------------------------------------------------------- layout
def _entry(sections, sec, key):
    return lang.parse_entry(sections[sec][key])


def _same_layout(files, checks):
    """The shared pictures follow the English layout: the Spanish one must
    place those entries alike."""
    (n0, s0), rest = files[0], files[1:]
    for n1, s1 in rest:
        for sec, key in checks:
            if _entry(s0, sec, key)[1] != _entry(s1, sec, key)[1]:
                raise ValueError('[%s] %s differs between %s and %s: the pictures fit one layout' % (sec, key, n0, n1))


# ---------------------------------------------------------------- panels
def _left_panel(inset=True):
    """The left panel (313 x 700): header band with the light behind the
    logo, the list's inset and a lit edge towards the pages."""
    w, h = 313, 700
    L = Layer(w, h, (10, 14, 20, 255))
    L.paint(L.rect((0, 0, w, h)), L.vgrad([(0, (22, 29, 40)), (0.3, (14, 19, 27)), (1, (8, 11, 16))]))
    L.paint(L.rect((0, 0, w, 127)), L.vgrad([(0, (30, 38, 51)), (1, (18, 24, 33))]))
    halo = L.ellipse((-40, -20, 200, 150))
    L.paint(ImageChops.multiply(halo.filter(ImageFilter.GaussianBlur(30 * SS)), L.rect((0, 0, w, 127))),
            BLUE_FRAME, 0.7)
    line = L.rect((0, 126, w, 127))
    fade = L.hgrad([(0, (0, 0, 0, 60)), (0.3, (0, 0, 0, 255)), (1, (0, 0, 0, 255))]).getchannel('A')
    L.glow(ImageChops.multiply(line, fade), CYAN, 2.0, 0.5)
    L.paint(ImageChops.multiply(line, fade), CYAN)
    if inset:  # the macro list's: its rows show this
        L.paint(L.rrect((6, 470, 306, 618), 3), BG_LIST)
        L.paint(ring(L, (5, 469, 307, 619), 4, 1), (26, 40, 56))
    # Edge towards the pages.
    edge = L.rect((w - 1, 0, w, h))
    L.glow(edge, BLUE_FRAME, 3.0, 0.8)
    L.paint(edge, L.vgrad([(0, CYAN), (0.18, (20, 110, 160)), (1, (14, 40, 60))]))
    return L.final()


def _headed(panel, heads):
    """The panel with one language's group headings."""
    img = panel.copy()
    d = ImageDraw.Draw(img)
    f = _bold(12)
    for text, y in zip(heads, (138, 448)):
        spaced = ' '.join(text)  # letter-spaced small capitals
        d.text((16, y), spaced, font=f, fill=(120, 200, 230))
        x1 = 16 + int(d.textlength(spaced, font=f)) + 10
        d.line([(x1, y + 8), (297, y + 8)], fill=(30, 56, 80), width=1)
    return img


def _top_band(w=857, h=176, strip=True):
    """Over the pages' background: the dark drag band, the product's mark in
    faint large type, and the strip the tabs stand on."""
    L = Layer(w, h)
    L.paint(L.rect((0, 0, w, 127)), L.vgrad([(0, (24, 31, 43, 245)), (1, (14, 19, 27, 225))]))
    halo = L.ellipse((w * 0.35, -90, w * 1.1, 150))
    L.paint(ImageChops.multiply(halo.filter(ImageFilter.GaussianBlur(40 * SS)), L.rect((0, 0, w, 127))),
            BLUE_FRAME, 0.45)
    line = L.rect((0, 126, w, 127))
    fade = L.hgrad([(0, (0, 0, 0, 255)), (0.75, (0, 0, 0, 200)), (1, (0, 0, 0, 40))]).getchannel('A')
    L.glow(ImageChops.multiply(line, fade), CYAN, 2.0, 0.5)
    L.paint(ImageChops.multiply(line, fade), CYAN)
    if strip:
        L.paint(L.rect((0, 127, w, h - 3)), L.vgrad([(0, (8, 12, 18, 200)), (1, (8, 12, 18, 90))]))
        base = L.rect((0, h - 3, w, h - 2))
        L.paint(ImageChops.multiply(base, fade), (34, 62, 90))
    img = L.final()
    mark = Image.new('RGBA', img.size, (0, 0, 0, 0))
    ImageDraw.Draw(mark).text((w - 520, 20), 'PZW-730', font=_bold(78), fill=(120, 190, 230, 20))
    return Image.alpha_composite(img, mark)


def _window(left):
    """The window picture: the left panel and a dark page area, one blue
    frame round it. Behind everything; the frames and the background cover
    most of it."""
    w, h = 1170, 700
    img = Image.new('RGBA', (w, h), (8, 11, 16, 255))
    img.alpha_composite(left, (0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=BLUE_FRAME)
    return img.convert('RGB')


def _rule(w, h):
    L = Layer(w, h)
    line = L.rect((0, h // 2, w, h // 2 + 1))
    fade = L.hgrad([(0, (0, 0, 0, 255)), (0.5, (0, 0, 0, 140)), (1, (0, 0, 0, 0))]).getchannel('A')
    L.glow(ImageChops.multiply(line, fade), CYAN, 1.0, 0.6)
    L.paint(ImageChops.multiply(line, fade), CYAN)
    return L.final()


# ---------------------------------------------------------------- mouse
def _body_outline(cx, top, bw, bh, n=3.2, steps=240):
    """A gaming mouse from above: a superellipse a little wider at the back,
    with a slight waist where the thumb rests."""
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        c, s = math.cos(t), math.sin(t)
        x = math.copysign(abs(c) ** (2.0 / n), c)
        y = math.copysign(abs(s) ** (2.0 / n), s)
        yy = top + bh / 2.0 + y * bh / 2.0
        v = (yy - top) / bh
        shape = (0.9 + 0.1 * v) * (1 - 0.06 * math.exp(-((v - 0.52) / 0.14) ** 2))
        pts.append((cx + x * bw / 2.0 * shape, yy))
    return pts


def _mouse_picture(sections):
    """The button page's mouse (drawn into the skin the mouse badges crop
    from), with leader lines from each row's cell to its button's badge."""
    _, (px, py, pw, ph), _, _ = _entry(sections, 'MOUSE_PIC', 'Mouse')
    L = Layer(pw, ph)
    badge = {}
    for n in range(1, 7):
        _, (x, y, w, h), _, _ = _entry(sections, 'MOUSE', str(30 + n))
        badge[n] = (x + w / 2.0 - px, y + h / 2.0 - py, w / 2.0)
    # The body spans the badges of the main buttons and the flank of the side ones.
    cx = badge[3][0]
    left = badge[5][0] + 6
    bw = 2 * (cx - left)
    top = badge[3][1] - 56
    bh = ph - top - 8
    outline = _body_outline(cx, top, bw, bh)
    body = L.polygon(outline)
    shadow = body.filter(ImageFilter.GaussianBlur(10 * SS))
    L.paint(ImageChops.offset(shadow, 0, 6 * SS), (0, 0, 0), 0.7)
    L.paint(body, L.vgrad([(0, (46, 56, 70)), (0.45, (26, 32, 42)), (1, (14, 18, 24))]))
    rim = subtract(body, body.filter(ImageFilter.MinFilter(2 * SS + 1)))
    L.glow(rim, CYAN, 2.5, 0.5)
    L.paint(rim, L.vgrad([(0, (120, 230, 250)), (0.5, (20, 130, 190)), (1, (10, 50, 80))]))
    # Buttons: the split, the seam, the lit wheel, the DPI button, the side buttons.
    seam_y = badge[2][1] + 60
    split = L.lines([(cx, top + 4), (cx, seam_y)], 2.0)
    seam = L.lines([(cx - bw / 2 + 6, seam_y + 10), (cx, seam_y), (cx + bw / 2 - 6, seam_y + 10)], 2.0)
    L.paint(ImageChops.multiply(union(split, seam), body), (6, 9, 14))
    wx, wy = badge[3][0], badge[3][1]
    wheel = L.rrect((wx - 9, wy - 30, wx + 9, wy + 30), 8)
    L.paint(L.rrect((wx - 12, wy - 33, wx + 12, wy + 33), 10), (6, 9, 14))
    L.glow(wheel, CYAN, 3.0, 0.9)
    L.paint(wheel, L.vgrad([(0, (150, 240, 255)), (1, (4, 120, 180))]))
    dx, dy = badge[4][0], badge[4][1]
    L.paint(L.rrect((dx - 10, dy - 14, dx + 10, dy + 14), 5), (6, 9, 14))
    L.paint(L.rrect((dx - 8, dy - 12, dx + 8, dy + 12), 4), L.vgrad([(0, (70, 84, 100)), (1, (36, 44, 56))]))
    for n in (5, 6):
        sx, sy, _ = badge[n]
        side = L.rrect((sx + 2, sy - 24, sx + 12, sy + 24), 5)
        L.paint(side, L.vgrad([(0, (70, 84, 100)), (1, (30, 38, 48))]))
        L.paint(ring(L, (sx + 2, sy - 24, sx + 12, sy + 24), 5, 1), (20, 110, 160))
    # A faint emblem on the palm.
    palm = (cx, top + bh * 0.72)
    skins._emblem_into(L, palm[0] - 22, palm[1] - 22, 44)
    # Leader lines: from the cell's edge towards the badge, stopping at its rim.
    for n in range(1, 7):
        _, (x, y, w, h), _, _ = _entry(sections, 'MOUSE', sections['MOUSE']['F%d' % n])
        bx, by, r = badge[n]
        on_left = x + w <= px + 1
        sx = (x + w - px) if on_left else (x - px)
        sy = y + h / 2.0 - py
        kx = sx + (14 if on_left else -14)
        ang = math.atan2(by - sy, bx - kx)
        ex, ey = bx - (r + 2) * math.cos(ang), by - (r + 2) * math.sin(ang)
        path = [(sx, sy), (kx, sy), (ex, ey)]
        L.paint(L.lines(path, 3.6), (4, 6, 10), 0.8)
        line = L.lines(path, 1.4)
        L.glow(line, CYAN, 1.5, 0.5)
        L.paint(line, (90, 210, 240))
        L.paint(L.ellipse((ex - 2.5, ey - 2.5, ex + 2.5, ey + 2.5)), CYAN)
    return L.final()


def _light_overlay(sections):
    """The lighting page's picture: the R, G, B marks before the number edits
    and a lit mouse at the lower right; clear everywhere else, so the
    controls' backgrounds (cut from the page background) stay seamless."""
    _, (px, py, pw, ph), _, _ = _entry(sections, 'LIGHT_PIC', 'Light')
    # Lit mouse under the colour wheel, drawn in its own box (the rest is clear).
    _, (wx, wy, ww, wh), _, _ = _entry(sections, 'LIGHT_PIC', '1')
    ox, oy = int(wx - px - 40), int(wy + wh - py)
    L = Layer(ww + 80, ph - oy)
    cx = ww / 2.0 + 40
    top = 34
    bw, bh = 130, L.h - top - 40
    # The glow fades out well inside the box, so the box leaves no edge.
    glow_under = L.ellipse((cx - bw * 0.62, top + bh * 0.6, cx + bw * 0.62, top + bh + 12))
    L.paint(glow_under.filter(ImageFilter.GaussianBlur(9 * SS)), CYAN, 0.35)
    body = L.polygon(_body_outline(cx, top, bw, bh))
    L.paint(body, L.vgrad([(0, (40, 48, 60)), (1, (12, 16, 22))]))
    rim = subtract(body, body.filter(ImageFilter.MinFilter(2 * SS + 1)))
    strip = L.hgrad([(0, (255, 40, 140)), (0.5, CYAN), (1, (140, 60, 255))])
    L.glow(rim, CYAN, 4.0, 0.9)
    L.paint(rim, strip)
    wheel = L.rrect((cx - 6, top + 22, cx + 6, top + 58), 5)
    L.glow(wheel, CYAN, 3.0, 1.0)
    L.paint(wheel, CYAN)
    seam = L.lines([(cx, top + 6), (cx, top + 76)], 1.4)
    L.paint(ImageChops.multiply(seam, body), (6, 9, 14))
    band = L.lines([(cx - bw * 0.3, top + bh * 0.66), (cx + bw * 0.3, top + bh * 0.66)], 3.0)
    L.glow(band, (255, 40, 140), 3.0, 0.8)
    L.paint(band, L.hgrad([(0, (255, 40, 140)), (1, (140, 60, 255))]))
    img = Image.new('RGBA', (pw, ph), (0, 0, 0, 0))
    img.alpha_composite(L.final(), (ox, oy))
    d = ImageDraw.Draw(img)
    f = _bold(13)
    for key, letter, col in (('3', 'R', (255, 110, 110)), ('4', 'G', (110, 230, 130)), ('5', 'B', (110, 170, 255))):
        _, (x, y, w, h), _, _ = _entry(sections, 'LIGHT', key)
        tw = d.textlength(letter, font=f)
        d.text((x - px - 6 - tw, y - py + (h - 14) / 2.0), letter, font=f, fill=col)
    return img


def _editor_picture(sections):
    """The macro editor's picture over the main window's background and
    frame: the left column (the panel's look without the profile and macro
    groups, the emblem beside the title, a rule above the help texts), the
    top band without the tabs and the edits' insets; clear elsewhere, where
    the buttons crop the main window's background. No text: the texts come
    from the language files."""
    _, (px, py, w, h), _, _ = _entry(sections, 'MACRO_EDIT_PIC', '1')
    _, (hx, help_y, _, _), _, _ = _entry(sections, 'MACRO_EDIT_TEXT', '7')
    _, (tx, ty, _, th), _, _ = _entry(sections, 'MACRO_EDIT_TEXT', '1')
    column = _left_panel(inset=False)
    L = Layer(column.size[0], column.size[1])
    skins._emblem_into(L, tx - 50, ty + th / 2.0 - 20, 40)
    rule = L.rect((hx, help_y - 8, column.size[0] - hx, help_y - 7))
    fade = L.hgrad([(0, (0, 0, 0, 255)), (0.6, (0, 0, 0, 140)), (1, (0, 0, 0, 0))]).getchannel('A')
    L.paint(ImageChops.multiply(rule, fade), (40, 90, 130))
    column.alpha_composite(L.final())
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    img.alpha_composite(column.convert('RGBA'), (-px, -py))
    img.alpha_composite(_top_band(w - column.size[0], strip=False), (column.size[0] - px, -py))
    # Insets under the edits: the edits paint themselves inside; the delay
    # and repeat edits hide in the other modes and leave an empty field
    # beside their unit.
    L = Layer(w, h)
    for key in ('15', '16', '17'):
        _, (ex, ey, ew, eh), _, _ = _entry(sections, 'MACRO_EDIT_POS', key)
        box = (ex - px - 2, ey - py - 2, ex - px + ew + 2, ey - py + eh + 2)
        L.paint(L.rrect(box, 3), (4, 8, 13))
        L.paint(ring(L, box, 3, 1), (26, 40, 56))
    img.alpha_composite(L.final())
    return img


def _editor_mask(size):
    """The editor's window shape: it lies exactly over the rectangular main
    window, so it keeps every pixel. One bit a pixel keeps the file small."""
    return Image.new('1', size, 0)


def main_pictures(lan_dir):
    """(relative path, picture) of the window, frames, mouse and page pictures."""
    files = language_files(lan_dir)
    _same_layout(files, [('MOUSE_PIC', 'Mouse'), ('LIGHT_PIC', 'Light'), ('LIGHT_PIC', '1'),
                         ('MACRO_EDIT_PIC', '1'), ('MACRO_EDIT_POS', '15'), ('MACRO_EDIT_POS', '16'),
                         ('MACRO_EDIT_POS', '17'), ('MACRO_EDIT_TEXT', '1'), ('MACRO_EDIT_TEXT', '7')]
                 + [('MOUSE', str(k)) for k in list(range(11, 17)) + list(range(31, 37))]
                 + [('LIGHT', k) for k in ('3', '4', '5')])
    en = files[0][1]
    base = _left_panel()
    panels = {name: _headed(base, heads) for name, heads in FRAME_HEADINGS.items()}
    out = [('Main.jpg', _window(panels['Frame_En.png']))]
    out += [('DefaultPic/' + name, pic) for name, pic in sorted(panels.items())]
    out.append(('DefaultPic/Frame2.png', _top_band()))
    _, (_, _, rw, rh), _, _ = _entry(en, 'MOUSE_PIC', '1')
    out.append(('DefaultPic/Rule.png', _rule(rw, rh)))
    out.append(('DefaultPic/Mouse.png', _mouse_picture(en)))
    out.append(('DefaultPic/Light.png', _light_overlay(en)))
    out.append(('DefaultPic/' + _entry(en, 'MACRO_EDIT_PIC', '1')[2], _editor_picture(en)))
    for _, sections in files:
        if sections['MAINMASK']['Mask'] != en['MAINMASK']['Mask']:
            raise ValueError('[MAINMASK] Mask differs between the language files')
    out.append((en['MAINMASK']['Mask'], _editor_mask(out[0][1].size)))
    return out


def set_names(items):
    """Names of the picture sets among (path, picture) items."""
    names = set()
    for rel, _ in items:
        base = os.path.basename(rel)
        for suffix in ('_normal.png', '_over.png', '_down.png', '_disable.png', '_mask.bmp'):
            if base.endswith(suffix):
                names.add(base[:-len(suffix)])
    return names


def all_sets(lan_dir, fixed_groups):
    """The contact sheet's groups of this module, after the fixed ones."""
    rows = sized_rows()
    fixed = set_names([it for _, items in fixed_groups for it in items] + rows)
    return [
        ('rows at their cells\' sizes: cell (236x36), name (226x36)', rows),
        ('caption sets of both languages (copies of their plates)', caption_sets(lan_dir, fixed)),
        ('main window and macro editor: window picture, frames, mouse, page pictures, editor column and mask',
         main_pictures(lan_dir)),
    ]
