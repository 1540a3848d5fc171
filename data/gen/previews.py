"""Pictures put together roughly as the controls draw them (background crop,
state picture, icon, caption in the product font), for the contact sheet
only: judging a plate without its caption says little."""
import os

from PIL import Image, ImageDraw, ImageFont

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
