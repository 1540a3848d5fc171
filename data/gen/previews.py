"""Pictures put together roughly as the controls draw them (background crop,
state picture, icon, caption in the product font), for the contact sheet
only: judging a plate without its caption says little."""
import os

from PIL import Image, ImageChops, ImageDraw, ImageFont

from . import lang as _lang
from .draw import BLUE_HOVER, CYAN, TEXT, WHITE

FONT_PATHS = ['/usr/share/wine/fonts/tahoma.ttf', '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf']
BOLD_PATHS = ['/usr/share/wine/fonts/tahomabd.ttf', '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf']


def font(size, bold=False):
    for p in (BOLD_PATHS if bold else FONT_PATHS):
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def _bg(pics, w, h, x=300, y=200):
    return pics['DefaultPic/BGDef.jpg'].convert('RGBA').crop((x, y, x + w, y + h))


def _caption(im, text, colour, size, box, align='center', bold=False):
    d = ImageDraw.Draw(im)
    f = font(size, bold)
    x0, y0, x1, y1 = box
    tw = f.getlength(text)
    asc, desc = f.getmetrics()
    th = asc + desc
    ty = y0 + (y1 - y0 - th) // 2
    tx = x0 + (x1 - x0 - tw) / 2 if align == 'center' else x0
    d.text((tx, ty), text, fill=colour, font=f)


def generic_buttons(pics):
    out = []
    for icon, text in (('ok', 'OK'), ('cancel', 'Cancel'), ('apply', 'Apply'), ('new', 'New'),
                       ('import', 'Importar'), ('record', 'Record')):
        for state, icon_state, col in (('normal', 'normal', WHITE), ('over', 'over', BLUE_HOVER),
                                       ('down', 'down', WHITE), ('disable', 'normal', (123, 123, 123))):
            plate = pics['btnPng_%s.png' % state]
            im = _bg(pics, *plate.size)
            im.alpha_composite(plate)
            ic = pics['%s_%s.png' % (icon, icon_state)]
            _caption(im, text, col, 16, (ic.size[0], 0, plate.size[0], plate.size[1]))
            if state != 'disable':
                im.alpha_composite(ic)
            out.append(('%s %s' % (text, state), im))
    return out


def frame_buttons(pics):
    out = []
    for name in ('btnMin', 'btnOption', 'btnClose'):
        for s in ('normal', 'over', 'down'):
            p = pics['%s_%s.png' % (name, s)]
            im = _bg(pics, *p.size)
            im.alpha_composite(p)
            out.append(('%s %s' % (name, s), im))
    return out


def rows(pics):
    out = []
    texts = ['Left Click', 'Macro: Reload', 'DPI Cycle', 'Disabled']
    for s, t in zip(('normal', 'over', 'down', 'disable'), texts):
        p = pics['row_%s.png' % s]
        im = _bg(pics, *p.size)
        im.alpha_composite(p)
        col = {'normal': WHITE, 'over': BLUE_HOVER, 'down': WHITE, 'disable': (123, 123, 123)}[s]
        _caption(im, t, col, 19, (18, 0, p.size[0], p.size[1]), align='left')
        out.append(('row %s' % s, im))
    return out


def tabs(pics):
    out = []
    for s, t in zip(('normal', 'over', 'down'), ('BUTTONS', 'SENSITIVITY', 'LIGHTING')):
        p = pics['tab_%s.png' % s]
        im = _bg(pics, *p.size)
        im.alpha_composite(p)
        _caption(im, t, WHITE, 21, (0, 0) + p.size)
        out.append(('tab %s' % s, im))
    for s, n in zip(('normal', 'over', 'down'), '123'):
        p = pics['tag_%s.png' % s]
        im = _bg(pics, *p.size)
        im.alpha_composite(p)
        _caption(im, n, WHITE, 32, (0, 0) + p.size)
        out.append(('tag %s' % s, im))
    return out


def options(pics):
    out = []
    for s, t in zip(('normal', 'over', 'down', 'disable'), ('Recorded', 'Fixed', 'None', 'Off')):
        p = pics['option_%s.png' % s]
        im = _bg(pics, *p.size)
        im.alpha_composite(p)
        col = {'normal': WHITE, 'over': BLUE_HOVER, 'down': WHITE, 'disable': (123, 123, 123)}[s]
        _caption(im, t, col, 16, (0, 0) + p.size)
        out.append(('option %s' % s, im))
    for s, t in zip(('normal', 'over', 'down'), ('English', 'Spectrum', '1000')):
        p = pics['combo_%s.png' % s]
        im = _bg(pics, *p.size)
        im.alpha_composite(p)
        col = {'normal': WHITE, 'over': BLUE_HOVER, 'down': WHITE}[s]
        _caption(im, t, col, 16, (12, 0) + p.size, align='left')
        out.append(('combo %s' % s, im))
    return out


def swatches(pics):
    palette = [(140, 0, 0), (255, 0, 0), (255, 135, 0), (255, 255, 0), (0, 255, 0), (20, 130, 20),
               (70, 70, 70), (125, 50, 150), (255, 0, 255), (0, 20, 255), (0, 255, 255), (255, 255, 255)]
    size = pics['swatch_normal.png'].size
    strip = _bg(pics, (size[0] + 6) * len(palette), size[1] + 4)
    for i, c in enumerate(palette):
        src = pics['swatch_down.png' if i == 3 else 'swatch_normal.png'].convert('RGB')
        g = src.getchannel('B')
        tint = Image.new('RGBA', size, c + (0,))
        tint.putalpha(g)
        strip.alpha_composite(tint, (i * (size[0] + 6) + 3, 2))
    return [('palette, 4th checked', strip)]


def slider(pics):
    w, h = 260, 18
    im = _bg(pics, w, h + 44)
    d = ImageDraw.Draw(im)
    d.rectangle([0, 44 + h // 2 - 1, w, 44 + h // 2 + 1], fill=(255, 255, 255))
    thumb = pics['slider_bar_normal.png']
    tx = 120
    im.alpha_composite(thumb, (tx, 44))
    mask = pics['tip.bmp'].convert('L').point(lambda v: 255 if v < 128 else 0)
    tip = Image.new('RGBA', mask.size, CYAN + (255,))
    _caption(tip, '7', WHITE, 16, (0, 5, mask.size[0], 5 + 16), bold=True)
    tip.putalpha(mask)
    im.alpha_composite(tip, (tx - 9, 44 - 36))
    dis = pics['slider_bar_over.png']
    im.alpha_composite(dis, (30, 44))
    return [('slider with tip, disabled thumb left', im)]


def menu(pics):
    n = pics['Menu/function_drop down menu_normal.jpg'].convert('RGBA')
    o = pics['Menu/function_drop down menu_over.jpg'].convert('RGBA')
    arrow = pics['_arrow'].convert('RGB')
    items = ['Left Click', 'Right Click', 'Middle Click', 'Back', 'Forward', 'Double Click', 'Macro',
             'Shortcuts', 'DPI / Windows', 'Multimedia', 'Disabled']
    row = 24
    im = n.crop((0, 0, n.size[0], row * len(items)))
    last = n.crop((0, n.size[1] - row, n.size[0], n.size[1]))
    im.paste(last, (0, im.size[1] - row))
    hover = 8
    im.paste(o.crop((0, hover * row, n.size[0], (hover + 1) * row)), (0, hover * row))
    for i, t in enumerate(items):
        col = BLUE_HOVER if i == hover else WHITE
        _caption(im, t, col, 12, (5, i * row, n.size[0], (i + 1) * row), align='left')
        if 7 <= i <= 9:
            a = Image.new('RGBA', arrow.size, (255, 255, 255, 0))
            a.putalpha(arrow.convert('L'))
            im.alpha_composite(a, (n.size[0] - 19, i * row + 7))
    return [('function menu, "DPI / Windows" hovered', im)]


def all_previews(pics):
    return [
        ('in use: generic buttons with icons and captions', generic_buttons(pics)),
        ('in use: frame buttons', frame_buttons(pics)),
        ('in use: rows, tabs, tags', rows(pics) + tabs(pics)),
        ('in use: options and drop-down fields', options(pics)),
        ('in use: swatches tinted, slider, tip, menu', swatches(pics) + slider(pics) + menu(pics)),
    ]


# ---------------------------------------------------------------- mock-ups
# The main window and the dialogs put together from a language file
# the way the programs compose them: window picture, background at (313, 0),
# frames, page pictures and texts, then each control's crop of the skin, its
# state picture and its caption. Sizes are GDI cell heights.


PAGES = ('buttons', 'sensitivity', 'lighting')
TAHOMA_EM = 2048.0 / 2472.0  # Tahoma's em over its cell height


def gdi_font(cell, bold=False):
    return font(max(1, int(round(cell * TAHOMA_EM))), bold)


class _Skin:
    def __init__(self, pics, sections):
        self.pics, self.sec = pics, sections

    def entry(self, sec, key):
        return _lang.parse_entry(self.sec.get(sec, {}).get(key, ''))

    def rect(self, sec, key):
        _, (x, y, w, h), _, _ = self.entry(sec, key)
        return x, y, w, h

    def func(self, code):
        return self.sec.get('FUNC_STRING', {}).get('%X' % code, '')

    def picture(self, rel):
        return self.pics.get(rel)


def _draw_picture(canvas, skin, sec, key, folder='DefaultPic/'):
    _, (x, y, w, h), text, _ = skin.entry(sec, key)
    p = skin.picture(folder + text)
    if p is None or w <= 0 or h <= 0:
        return
    p = p.convert('RGBA')
    if p.size != (w, h):
        p = p.resize((w, h), Image.BILINEAR)
    canvas.alpha_composite(p, (x, y))


def _wrap(text, f, width):
    lines = []
    for para in text.replace('\\r\\n', '\n').split('\n'):
        cur = ''
        for word in para.split(' '):
            cand = word if not cur else cur + ' ' + word
            if f.getlength(cand) <= width or not cur:
                cur = cand
            else:
                lines.append(cur)
                cur = word
        lines.append(cur)
    return lines


def _skin_text(canvas, skin, sec, key, cell, text=None, center=False, colour=WHITE, right=False):
    """DrawSkinText: the first line centred vertically, the rest below it,
    clipped to the rectangle."""
    _, (x, y, w, h), etext, _ = skin.entry(sec, key)
    text = etext if text is None else text
    f = gdi_font(cell)
    layer = Image.new('RGBA', canvas.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    top = y + int((h - cell) / 2)
    for i, ln in enumerate(_wrap(text, f, w)):
        tx = x + (w - f.getlength(ln)) / 2 if center else x + w - f.getlength(ln) if right else x
        d.text((tx, top + i * cell), ln, fill=colour, font=f)
    mask = Image.new('L', canvas.size, 0)
    ImageDraw.Draw(mask).rectangle([x, y, x + w - 1, y + h - 1], fill=255)
    layer.putalpha(ImageChops.multiply(layer.getchannel('A'), mask))
    canvas.alpha_composite(layer)


def _button(canvas, back, skin, sec, key, state='normal', caption=None, colour=None, cell=16,
            align='center', dx=0, user_picture=None):
    """One CPngListBtn: its crop of the skin, the state picture, the caption."""
    _, (x, y, w, h), text, flag = skin.entry(sec, key)
    if w <= 0 or h <= 0:
        return
    im = back.crop((x, y, x + w, y + h)).convert('RGBA')
    name = text
    if 'btnPng' in name:
        name = 'btnPng'
    if user_picture is not None and state != 'normal':
        im.alpha_composite(user_picture.convert('RGBA').resize((w, h), Image.BILINEAR))
    else:
        p = skin.picture('%s_%s.png' % (name, state)) or skin.picture('%s_normal.png' % name)
        if p is not None:
            im.alpha_composite(p.convert('RGBA').crop((0, 0, w, h)))
    caption = text if caption is None else caption
    if caption.strip():
        f = gdi_font(cell)
        d = ImageDraw.Draw(im)
        while f.getlength(caption) > w - dx and len(caption) > 1:
            caption = caption[:-2] + '…'
        tw = f.getlength(caption)
        ty = (h - cell) // 2
        tx = dx + ((w - dx) - tw) / 2 if align == 'center' else dx
        d.text((tx, ty), caption, fill=colour or WHITE, font=f)
    canvas.alpha_composite(im, (x, y))


def _slider(canvas, back, skin, sec, key, pos, lo, hi, enabled=True):
    _, (x, y, w, h), _, _ = skin.entry(sec, key)
    im = back.crop((x, y, x + w, y + h)).convert('RGBA')
    ImageDraw.Draw(im).rectangle([0, h // 2 - 1, w - 1, h // 2 + 1], fill=WHITE)
    thumb = skin.picture('slider_bar_normal.png' if enabled else 'slider_bar_over.png').convert('RGBA')
    tx = int((w - thumb.size[0]) / float(hi - lo) * (pos - lo)) if hi > lo else 0
    im.alpha_composite(thumb, (tx, 0))
    canvas.alpha_composite(im, (x, y))


def _tinted_swatch(canvas, back, skin, key, colour, checked):
    _, (x, y, w, h), text, _ = skin.entry('LIGHT', key)
    im = back.crop((x, y, x + w, y + h)).convert('RGBA')
    grey = skin.picture('%s_%s.png' % (text, 'down' if checked else 'normal')).convert('L').crop((0, 0, w, h))
    tint = Image.new('RGBA', (w, h), colour + (0,))
    tint.putalpha(grey)
    im.alpha_composite(tint)
    # The swatch always draws its caption: left, 5 px in, cut with an ellipsis.
    if text.strip():
        f = gdi_font(16)
        cap = text
        while f.getlength(cap) > w and len(cap) > 1:
            cap = cap[:-2] + '…'
        ImageDraw.Draw(im).text((5, (h - 16) // 2), cap, fill=WHITE, font=f)
    canvas.alpha_composite(im, (x, y))


PALETTE = [(140, 0, 0), (200, 0, 0), (255, 0, 0), (255, 30, 0), (255, 135, 0), (255, 210, 50), (255, 255, 0),
           (150, 255, 0), (0, 255, 0), (20, 130, 20), (140, 140, 140), (70, 70, 70), (60, 45, 145),
           (125, 50, 150), (150, 0, 255), (255, 0, 255), (255, 50, 150), (255, 200, 255), (10, 0, 150),
           (0, 20, 255), (30, 140, 255), (0, 255, 255), (210, 210, 210), (255, 255, 255)]
DPI_TABLE = [0, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 4000]
MOCK_DPI = [2, 4, 6, 8, 9, 0, 0]          # stage values of the mock profile
MOCK_DPI_COLOURS = [(255, 0, 0), (255, 135, 0), (0, 255, 0), (0, 255, 255), (150, 0, 255), (90, 90, 90), (90, 90, 90)]
MOCK_MACROS = [('Reload', 0), ('Grenade', 4), ('Crouch jump', 0), ('Burst fire', 0), ('Build wall', 0)]


def _list(canvas, back, skin):
    x, y, w, h = skin.rect('MAIN', '24')
    d = ImageDraw.Draw(canvas)
    f = gdi_font(16)
    row = 37
    for i, (name, value) in enumerate(MOCK_MACROS):
        t = y + i * row
        if t + row > y + h:
            break
        if i == 1:
            d.rectangle([x + 1, t + 8, x + w - 18 - 2, t + row - 10], outline=(4, 95, 153), width=2)
        d.rectangle([x + 10, t + row - 2, x + w - 17 - 10, t + row - 2], outline=(27, 37, 41))
        d.text((x + 20, t + 12 + 1), name, fill=WHITE, font=f)
        if value:
            d.text((x + 200, t + 12 + 1), str(value), fill=(135, 135, 135), font=f)
    # The list's vertical scroll bar (the system's), at its right edge.
    d.rectangle([x + w - 17, y, x + w - 1, y + h - 1], fill=(30, 36, 44))
    d.rectangle([x + w - 14, y + 20, x + w - 4, y + 70], fill=(70, 84, 100))


def main_mockup(pics, sections, page, hover=None):
    skin = _Skin(pics, sections)
    main = pics['Main.jpg'].convert('RGBA')
    canvas = main.copy()
    bg = pics['DefaultPic/BGDef.jpg'].convert('RGBA').resize((856, 700))
    back = Image.new('RGBA', main.size, (0, 0, 0, 255))
    for im in (canvas, back):
        im.alpha_composite(bg, (313, 0))
        _draw_picture(im, skin, 'MAIN_PIC', 'FRRAME')
        _draw_picture(im, skin, 'MAIN_PIC', 'FRRAME2')
    back_mouse = back.copy()
    _draw_picture(back_mouse, skin, 'MOUSE_PIC', 'Mouse')

    # Page layer.
    _draw_picture(canvas, skin, 'MAIN_PIC', 'LOGO')
    _skin_text(canvas, skin, 'MAIN_TEXT', '1', 21, center=True)
    d = ImageDraw.Draw(canvas)
    if page == 'buttons':
        _draw_picture(canvas, skin, 'MOUSE_PIC', '1')
        _draw_picture(canvas, skin, 'MOUSE_PIC', 'Mouse')
        _skin_text(canvas, skin, 'MOUSE_TEXT', '1', 26)
    elif page == 'sensitivity':
        d.rectangle([595, 296, 595 + 517 - 1, 296 + 3 - 1], fill=WHITE)
        for k in ('1', '2', '3', '5', '7', '8'):
            _skin_text(canvas, skin, 'SENSITIVITY_TEXT', k, 21)
        for k in ('4', '6'):
            _skin_text(canvas, skin, 'SENSITIVITY_TEXT', k, 16)
        cur, poll = 2, 3
        for i in range(7):
            dpi = DPI_TABLE[MOCK_DPI[i]]
            _skin_text(canvas, skin, 'SENSITIVITY', str(41 + i), 16, 'X' if dpi == 0 else str(dpi), center=True)
            _skin_text(canvas, skin, 'SENSITIVITY', str(11 + i), 16, 'X' if dpi == 0 else str(dpi), center=True,
                       colour=WHITE if i == cur else (0x36, 0x36, 0x36))
            x, y, w, h = skin.rect('SENSITIVITY', str(21 + i))
            d.rectangle([x, y, x + w - 1, y + h - 1], fill=MOCK_DPI_COLOURS[i])
        for i, hz in enumerate((125, 250, 500, 1000)):
            _skin_text(canvas, skin, 'SENSITIVITY', str(50 + i), 16, '%dHz' % hz, center=True,
                       colour=WHITE if i == poll else (0x36, 0x36, 0x36))
    else:
        _draw_picture(canvas, skin, 'LIGHT_PIC', 'Light')
        _draw_picture(canvas, skin, 'LIGHT_PIC', '1')
        for k in ('3', '4', '6', '7', '2', '1'):
            _skin_text(canvas, skin, 'LIGHT_TEXT', k, 21)

    # Frame, tab, profile and list controls.
    _button(canvas, back, skin, 'MAIN', '1')
    _button(canvas, back, skin, 'MAIN', '2')
    _button(canvas, back, skin, 'MAIN', '3', state='over' if hover == 'close' else 'normal')
    for k in ('4', '5', '6'):
        _button(canvas, back, skin, 'MAIN', k, state='over' if hover == k else 'normal',
                colour=BLUE_HOVER if hover == k else WHITE)
    for i, k in enumerate(('7', '8', '9')):
        _button(canvas, back, skin, 'MAIN', k, state='down' if PAGES[i] == page else 'normal', cell=21)
    profile = skin.func(0x10)
    for i in range(6):
        _button(canvas, back, skin, 'MAIN', str(12 + i), state='down' if i == 0 else 'normal',
                colour=TEXT, user_picture=pics['DefaultPic/ProfileDef.jpg'] if i == 0 else None)
        _button(canvas, back, skin, 'MAIN', str(51 + i), state='down' if i == 0 else 'normal',
                caption='%s %d' % (profile, i + 1))
    for k in ('41', '42', '31', '32', '33', '34', '35'):
        _button(canvas, back, skin, 'MAIN', k, state='over' if hover == k else 'normal',
                colour=BLUE_HOVER if hover == k else WHITE)
    _list(canvas, back, skin)

    if page == 'buttons':
        codes = [0xA0, 0xA1, 0xA2, 0xC2, 0xA4, 0xA3]
        for n in range(1, 7):
            cell_key = sections['MOUSE']['F%d' % n]
            tag_key = sections['MOUSE']['F%d' % (20 + n)]
            lit = n == 3
            _button(canvas, back, skin, 'MOUSE', cell_key, state='over' if lit else 'normal',
                    caption=skin.func(codes[n - 1]), colour=BLUE_HOVER if lit else WHITE, cell=19,
                    align='left', dx=18)
            _button(canvas, back, skin, 'MOUSE', tag_key, state='down' if lit else 'normal', cell=32)
            _button(canvas, back_mouse, skin, 'MOUSE', str(30 + n), state='down' if lit else 'normal', cell=32)
    elif page == 'sensitivity':
        for k, pos, lo, hi in (('1', 2, 0, 6), ('5', 3, 0, 3), ('2', 6, 1, 10), ('3', 3, 1, 10), ('4', 5, 1, 10)):
            _slider(canvas, back, skin, 'SENSITIVITY', k, pos, lo, hi)
        _button(canvas, back, skin, 'SENSITIVITY', '62')
        _button(canvas, back, skin, 'SENSITIVITY', '63')
    else:
        _button(canvas, back, skin, 'LIGHT', '6 ', caption=skin.func(0x40), cell=12, align='left', dx=6)
        _slider(canvas, back, skin, 'LIGHT', '1', 4, 0, 5)
        _slider(canvas, back, skin, 'LIGHT', '2', 3, 1, 5)
        _button(canvas, back, skin, 'LIGHT', '7', colour=WHITE, dx=-20)
        _button(canvas, back, skin, 'LIGHT', '9')
        for i in range(24):
            _tinted_swatch(canvas, back, skin, str(21 + i), PALETTE[i], i == 20)
        colour = PALETTE[20]
        d = ImageDraw.Draw(canvas)
        for k, v in (('3', colour[0]), ('4', colour[1]), ('5', colour[2])):
            x, y, w, h = skin.rect('LIGHT', k)
            d.rectangle([x, y, x + w - 1, y + h - 1], fill=(100, 100, 100))
            f = gdi_font(12, bold=True)
            d.text((x + (w - f.getlength(str(v))) / 2, y + (h - 12) // 2), str(v), fill=WHITE, font=f)
        x, y, w, h = skin.rect('LIGHT', '11')
        d.rounded_rectangle([x, y, x + w - 1, y + h - 1], radius=2, fill=colour, outline=WHITE)
    return canvas.convert('RGB')


def warn_mockup(pics, sections, kind):
    skin = _Skin(pics, sections)
    dlg = pics['DlgBox.jpg'].convert('RGBA')
    canvas = dlg.copy()
    _draw_picture(canvas, skin, 'WARN_PIC', '1')
    _skin_text(canvas, skin, 'WARN_POS', '12', 16, sections['WARN_TEXT'].get(str(kind), ''), center=True)
    _button(canvas, dlg, skin, 'WARN_POS', '1')
    if kind == 19:
        _button(canvas, dlg, skin, 'WARN_POS', '3')
        _button(canvas, dlg, skin, 'WARN_POS', '4')
    else:
        _button(canvas, dlg, skin, 'WARN_POS', '2')
    return canvas.convert('RGB')


def _back(pics, sections, screen):
    return pics[sections['MAINSCREEN'][screen]].convert('RGBA')


def color_mockup(pics, sections, hover=None):
    """The colour picker of a stage of 4000 DPI with a colour picked."""
    skin = _Skin(pics, sections)
    dlg = _back(pics, sections, 'Main2')
    canvas = dlg.copy()
    _draw_picture(canvas, skin, 'COLOR_POS_PIC', '1')
    _skin_text(canvas, skin, 'COLOR_POS_TEXT', '1', 16)
    _skin_text(canvas, skin, 'COLOR_POS_TEXT', '2', 16, '%d DPI: ' % 4000, right=True)
    x, y, w, h = skin.rect('COLOR_POS', '4')
    d = ImageDraw.Draw(canvas)
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=(150, 0, 255))
    d.rounded_rectangle([x - 1, y - 1, x + w, y + h], radius=1, outline=WHITE)
    for k in ('1', '2', '3'):
        _button(canvas, dlg, skin, 'COLOR_POS', k, state='over' if hover == k else 'normal',
                colour=BLUE_HOVER if hover == k else WHITE)
    return canvas.convert('RGB')


def _list_rows(canvas, rect, names, selected, row=40):
    """CListBoxEx with tall rows and white text, as the selection dialog
    makes it: text 25 px in, the chosen row framed, separators between."""
    x, y, w, h = rect
    d = ImageDraw.Draw(canvas)
    f = gdi_font(16)
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=(6, 12, 19))
    bar = 17 if len(names) * row > h else 0
    for i, name in enumerate(names):
        t = y + i * row
        if t >= y + h:
            break
        r = x + w - bar
        if i == selected:
            d.rectangle([x + 1, t + 7, r - 2, t + row - 9], outline=(4, 95, 153), width=2)
        d.line([(x + 20, t + row - 2), (r - 21, t + row - 2)], fill=(26, 26, 26))
        d.text((x + 25, t + 1 + (row - 2 - 16) // 2), name, fill=WHITE, font=f)
    if bar:
        d.rectangle([x + w - bar, y, x + w - 1, y + h - 1], fill=(30, 36, 44))
        d.rectangle([x + w - bar + 3, y + 20, x + w - 4, y + 120], fill=(70, 84, 100))


def select_mockup(pics, sections, hover=None):
    skin = _Skin(pics, sections)
    dlg = _back(pics, sections, 'Main3')
    canvas = dlg.copy()
    _skin_text(canvas, skin, 'MACRO_SEL_POS', '11', 16)
    _list_rows(canvas, skin.rect('MACRO_SEL_POS', '6'), [n for n, _ in MOCK_MACROS], 1)
    for k in ('1', '2', '3'):
        _button(canvas, dlg, skin, 'MACRO_SEL_POS', k, state='over' if hover == k else 'normal',
                colour=BLUE_HOVER if hover == k else WHITE)
    return canvas.convert('RGB')


def options_mockup(pics, sections, lan_code, menu_hover=None):
    """The options dialog showing the language of its file; with menu_hover
    the language menu is open under its button with that row hovered."""
    skin = _Skin(pics, sections)
    dlg = _back(pics, sections, 'Main2')
    canvas = dlg.copy()
    for k in ('1', '2', '3'):
        _skin_text(canvas, skin, 'OPTION_POS_TEXT', k, 16)
    _skin_text(canvas, skin, 'OPTION_POS_TEXT', '4', 16, right=True)
    _button(canvas, dlg, skin, 'OPTION_POS', '1')
    _button(canvas, dlg, skin, 'OPTION_POS', '2')
    _button(canvas, dlg, skin, 'OPTION_POS', '3', state='down' if menu_hover is not None else 'normal',
            caption=skin.func(lan_code), align='left', dx=12)
    if menu_hover is not None:
        x, y, w, h = skin.rect('OPTION_POS', '3')
        n = pics['Menu/lan_menu_normal.jpg'].convert('RGBA')
        o = pics['Menu/lan_menu_over.jpg'].convert('RGBA')
        row = 28
        menu = n.copy()
        menu.paste(o.crop((0, menu_hover * row, n.size[0], (menu_hover + 1) * row)), (0, menu_hover * row))
        for i, code in enumerate((0x80, 0x81)):
            col = BLUE_HOVER if i == menu_hover else WHITE
            _caption(menu, skin.func(code), col, 13, (13, i * row, n.size[0], (i + 1) * row), align='left')
        canvas.alpha_composite(menu, (x, y + h))
    return canvas.convert('RGB')


GREY = (123, 123, 123)
RECORD_TEXT = (7, 28, 44)
MOCK_EVENTS = [('press', 'L Ctrl'), ('delay', 50), ('press', 'R'), ('delay', 80), ('release', 'R'),
               ('delay', 30), ('release', 'L Ctrl'), ('delay', 200), ('press', 'Left Button'), ('delay', 60),
               ('release', 'Left Button')]


def _event_rows(canvas, pics, skin, events, selected):
    """CListBoxMacro: rows of 30 on the list's background, the row band lit
    when chosen, the icon at (20, 8), the text from 44 at 14 px."""
    x, y, w, h = skin.rect('MACRO_EDIT_POS', '18')
    prefix = skin.entry('MACRO_EDIT_POS', '18')[2]
    suffix = skin.entry('MACRO_EDIT_TEXT', '6')[2]
    d = ImageDraw.Draw(canvas)
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=(6, 12, 19))
    f = gdi_font(14)
    for i, (kind, what) in enumerate(events):
        t = y + i * 30
        if t + 30 > y + h:
            break
        d.rectangle([x, t + 1, x + w - 1, t + 28], fill=(0, 120, 220) if i == selected else (30, 29, 27))
        d.line([(x + 20, t + 28), (x + w - 21, t + 28)], fill=(26, 26, 26))
        canvas.alpha_composite(pics['icon_%s.png' % kind].convert('RGBA'), (x + 20, t + 8))
        text = '%s%d %s' % (prefix, what, suffix) if kind == 'delay' else what
        d.text((x + 44, t + 6 + 1), text, fill=(253, 253, 253), font=f)


def _edit(canvas, skin, key, text):
    x, y, w, h = skin.rect('MACRO_EDIT_POS', key)
    d = ImageDraw.Draw(canvas)
    d.rectangle([x, y, x + w - 1, y + h - 1], fill=(4, 8, 13))
    f = gdi_font(16)
    tw = f.getlength(text)
    d.text((x + 3 if key == '15' else x + (w - tw) / 2, y + (h - 16) // 2), text, fill=WHITE, font=f)


def editor_mockup(pics, sections, new):
    """The macro editor over the main window: an existing macro with fixed
    delays and a repeat count, or a new one while it records (every control
    but the record button disabled)."""
    skin = _Skin(pics, sections)
    main = pics[sections['MAINSCREEN']['Main']].convert('RGBA')
    bg = pics['DefaultPic/BGDef.jpg'].convert('RGBA').resize((856, 700))
    back = Image.new('RGBA', main.size, (0, 0, 0, 255))  # g_bmSkin
    back.alpha_composite(bg, (313, 0))
    _draw_picture(back, skin, 'MAIN_PIC', 'FRRAME')
    _draw_picture(back, skin, 'MAIN_PIC', 'FRRAME2')
    canvas = main.copy()
    canvas.alpha_composite(back.crop((313, 0) + main.size), (313, 0))
    canvas.alpha_composite(bg, (313, 0))
    _draw_picture(canvas, skin, 'MAIN_PIC', 'FRRAME')
    _draw_picture(canvas, skin, 'MACRO_EDIT_PIC', '1')
    _skin_text(canvas, skin, 'MACRO_EDIT_TEXT', '2' if new else '1', 21)
    for k in range(3, 13):
        _skin_text(canvas, skin, 'MACRO_EDIT_TEXT', str(k), 16)
    off = 'disable' if new else 'normal'
    grey = GREY if new else WHITE
    delay, repeat = ('8', '11') if new else ('9', '12')
    for k in ('1', '2', '4', '5', '6', '7'):
        _button(canvas, back, skin, 'MACRO_EDIT_POS', k, state=off, colour=grey)
    for k in ('8', '9', '10', '11', '12', '13', '14'):
        _button(canvas, back, skin, 'MACRO_EDIT_POS', k, state='down' if k in (delay, repeat) and not new else off,
                colour=grey)
    if new:
        _button(canvas, back, skin, 'MACRO_EDIT_POS', '3', state='down', cell=12, dx=-3)
    else:
        _button(canvas, back, skin, 'MACRO_EDIT_POS', '3', colour=RECORD_TEXT, cell=12, dx=-3)
    _edit(canvas, skin, '15', skin.func(0x90) + ' 1' if new else 'Reload')
    if not new:
        _edit(canvas, skin, '16', '50')
        _edit(canvas, skin, '17', '3')
    _event_rows(canvas, pics, skin, MOCK_EVENTS[:3] if new else MOCK_EVENTS, -1 if new else 2)
    return canvas.convert('RGB')


def mockups(pics, lan_dir):
    """{file name: picture} for each page and language, and the dialogs."""
    out = {}
    for fname in ('skin_En.src.ini', 'skin_Sp.src.ini'):
        sections = _lang.read_sections(os.path.join(lan_dir, fname))
        tag = fname[5:7]
        for page in PAGES:
            out['main_%s_%s.png' % (tag, page)] = main_mockup(pics, sections, page,
                                                             hover='5' if page == 'sensitivity' else None)
        for kind in (18, 19):
            out['warn_%s_%d.png' % (tag, kind)] = warn_mockup(pics, sections, kind)
        out['color_%s.png' % tag] = color_mockup(pics, sections, hover='2')
        out['select_%s.png' % tag] = select_mockup(pics, sections, hover='3')
        lan = 0x81 if tag == 'En' else 0x80
        out['options_%s.png' % tag] = options_mockup(pics, sections, lan)
        out['options_%s_menu.png' % tag] = options_mockup(pics, sections, lan, menu_hover=0 if tag == 'En' else 1)
        out['editor_%s_edit.png' % tag] = editor_mockup(pics, sections, new=False)
        out['editor_%s_new.png' % tag] = editor_mockup(pics, sections, new=True)
    return out
