#!/usr/bin/python3
"""Checks the product data the build laid into the program folder, and the
committed resource pictures, against the rules the programs rely on.
Exits 1 and names every fault it finds.

  check_data.py --bin <program folder> --res <data/res>"""
import argparse
import os
import re
import struct
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import lang, resources  # noqa: E402

FAULTS = []


def fault(msg):
    FAULTS.append(msg)


# Files the programs open by fixed name.
FIXED = [
    'skins/tip.jpg', 'skins/tip.bmp', 'skins/DefaultPic/BGDef.jpg', 'skins/DefaultPic/ProfileDef.jpg',
    'skins/icon_press.png', 'skins/icon_release.png', 'skins/icon_delay.png',
    'skins/Menu/function_drop down menu_normal.jpg', 'skins/Menu/function_drop down menu_over.jpg',
    'skins/Menu/DPI_menu_normal.jpg', 'skins/Menu/DPI_menu_over.jpg',
    'skins/Menu/Light_menu_normal.jpg', 'skins/Menu/Light_menu_over.jpg',
    'skins/Menu/lan_menu_normal.jpg', 'skins/Menu/lan_menu_over.jpg',
    'skins/btnPng_normal.png', 'Lan/skin_En.ini', 'Lan/skin_Sp.ini', 'Help/Help.pdf',
]

# (stem, row height, rows the menu shows at most) as the openers use them.
MENUS = [('function_drop down menu', 24, 12), ('DPI', 24, 10), ('Light', 21, 7), ('lan', 28, 2)]

FUNC_CODES = (list(range(0xA0, 0xAB)) + list(range(0xB0, 0xBB)) + list(range(0xC0, 0xC8))
              + list(range(0xD0, 0xD7)) + list(range(0x40, 0x47)) + [0x10, 0x80, 0x81, 0x90])
WARN_TYPES = [11, 13, 14, 16, 17, 18, 19]
ICON_SETS = ['ok', 'cancel', 'apply', 'reset', 'new', 'edit', 'delete', 'import', 'export', 'record',
             'up', 'down', 'close', 'help', 'options', 'minimize']


def check_fixed(bin_dir):
    for rel in FIXED:
        if not os.path.isfile(os.path.join(bin_dir, *rel.split('/'))):
            fault('missing %s' % rel)


def skin_files(bin_dir):
    root = os.path.join(bin_dir, 'skins')
    out = {}
    for d, _, names in os.walk(root):
        for n in names:
            rel = os.path.relpath(os.path.join(d, n), root).replace(os.sep, '/')
            out[rel] = os.path.join(d, n)
    return out


def check_sets(files):
    """Every state picture and mask belongs to a set with a normal picture of
    the same size; masks keep every visible pixel of the normal picture."""
    for rel, path in sorted(files.items()):
        m = re.match(r'(.*)_(over|down|disable)\.png$', rel)
        if m:
            normal = m.group(1) + '_normal.png'
            if normal not in files:
                fault('%s has no %s' % (rel, normal))
            elif Image.open(path).size != Image.open(files[normal]).size:
                fault('%s differs in size from %s' % (rel, normal))
        m = re.match(r'(.*)_mask\.bmp$', rel)
        if m:
            normal = m.group(1) + '_normal.png'
            if normal not in files:
                fault('%s has no %s' % (rel, normal))
                continue
            mask = Image.open(path).convert('RGB')
            pic = Image.open(files[normal]).convert('RGBA')
            if mask.size != pic.size:
                fault('%s differs in size from %s' % (rel, normal))
                continue
            mp, pp = mask.load(), pic.load()
            for y in range(pic.size[1]):
                for x in range(pic.size[0]):
                    if pp[x, y][3] >= 32 and mp[x, y] == (255, 255, 255):
                        fault('%s cuts away the visible pixel (%d, %d)' % (rel, x, y))
                        break
                else:
                    continue
                break


def check_buttons(files):
    btn = Image.open(files['btnPng_normal.png']).size
    for name in ICON_SETS:
        for s in ('normal', 'over', 'down'):
            rel = '%s_%s.png' % (name, s)
            if rel not in files:
                fault('icon set %s lacks %s' % (name, rel))
                continue
            w, h = Image.open(files[rel]).size
            if h > btn[1] or w > btn[0] // 2:
                fault('%s (%dx%d) does not fit the %dx%d button' % (rel, w, h, btn[0], btn[1]))


def _opaque_grey(path, rel):
    for px in Image.open(path).convert('RGBA').getdata():
        if px[3] != 255 or not (px[0] == px[1] == px[2]):
            fault('%s must be opaque grey (got %r)' % (rel, px))
            return


def check_swatch(files):
    for s in ('normal', 'down'):
        _opaque_grey(files['swatch_%s.png' % s], 'swatch_%s.png' % s)


def check_tip(files):
    mask = Image.open(files['tip.bmp']).convert('RGB')
    canvas = Image.open(files['tip.jpg'])
    if canvas.size[0] < mask.size[0] or canvas.size[1] < mask.size[1]:
        fault('tip.jpg %r is smaller than tip.bmp %r' % (canvas.size, mask.size))
    w, h = mask.size
    mp = mask.load()
    kept = [(x, y) for y in range(h) for x in range(w) if mp[x, y] != (255, 255, 255)]
    if not kept:
        fault('tip.bmp keeps nothing')
        return
    for c in [(0, h - 1), (w - 1, h - 1)]:
        if mp[c] != (255, 255, 255):
            fault('tip.bmp keeps its corner %r' % (c,))
    for px in mask.getdata():
        if px not in ((0, 0, 0), (255, 255, 255)):
            fault('tip.bmp holds a grey pixel %r' % (px,))
            break
    # The tip opens at the thumb's corner moved by (-9, -36); its point must be
    # over the thumb's middle and just above it.
    thumb = Image.open(files['slider_bar_normal.png']).size
    bottom = max(y for _, y in kept)
    xs = [x for x, y in kept if y == bottom]
    point = (min(xs) + max(xs) + 1) / 2.0
    if abs((point - 9) - thumb[0] / 2.0) > 1:
        fault('tip point at x %.1f is not over the %d px thumb' % (point - 9, thumb[0]))
    if not (-8 <= bottom + 1 - 36 <= 0):
        fault('tip ends %d px from the thumb top' % (bottom + 1 - 36))


def check_menus(files):
    for stem, row, rows in MENUS:
        base = 'Menu/%s' % (stem if stem.startswith('function') else stem + '_menu')
        n, o = Image.open(files[base + '_normal.jpg']), Image.open(files[base + '_over.jpg'])
        if n.size != o.size:
            fault('%s pictures differ in size' % base)
        if n.size[1] % row:
            fault('%s height %d is not a number of %d px rows' % (base, n.size[1], row))
        if n.size[1] < row * min(rows, 2):
            fault('%s too short' % base)
        if stem in ('DPI', 'Light') and n.size[1] != row * rows:
            fault('%s holds %d px, its %d items take %d' % (base, n.size[1], rows, row * rows))


def read_ini(path, name):
    with open(path, 'rb') as f:
        raw = f.read()
    if not raw.startswith(b'\xff\xfe'):
        fault('%s has no UTF-16LE byte-order mark' % name)
        return {}
    text = raw[2:].decode('utf-16-le')
    if re.search(r'(?<!\r)\n', text) or re.search(r'\r(?!\n)', text):
        fault('%s has line ends other than CRLF' % name)
    sections, cur = {}, None
    for ln in text.split('\r\n'):
        s = ln.strip()
        if s.startswith('[') and s.endswith(']'):
            cur = sections.setdefault(s[1:-1], {})
        elif '=' in s and not s.startswith(';') and cur is not None:
            k, v = s.split('=', 1)
            cur[k] = v
    return sections


def check_languages(bin_dir):
    langs = {}
    for name in ('skin_En.ini', 'skin_Sp.ini'):
        sec = read_ini(os.path.join(bin_dir, 'Lan', name), name)
        langs[name] = sec
        if not sec.get('GLOBAL', {}).get('FONT'):
            fault('%s: [GLOBAL] FONT missing' % name)
        for k in ('1', '2'):
            if not sec.get('TRAY_STRING', {}).get(k):
                fault('%s: [TRAY_STRING] %s missing' % (name, k))
        fs = sec.get('FUNC_STRING', {})
        for code in FUNC_CODES:
            if not fs.get('%X' % code):
                fault('%s: [FUNC_STRING] %X missing' % (name, code))
        for k, v in fs.items():
            if '&' in v:
                fault('%s: [FUNC_STRING] %s holds "&", which menus draw as an underline' % (name, k))
        for t in WARN_TYPES:
            if not sec.get('WARN_TEXT', {}).get(str(t)):
                fault('%s: [WARN_TEXT] %d missing' % (name, t))
    en, sp = langs['skin_En.ini'], langs['skin_Sp.ini']
    for name, sec in langs.items():
        check_layout(bin_dir, name, sec)
    for a, b, an, bn in ((en, sp, 'skin_En.ini', 'skin_Sp.ini'), (sp, en, 'skin_Sp.ini', 'skin_En.ini')):
        for s, keys in a.items():
            for k in keys:
                if k not in b.get(s, {}):
                    fault('[%s] %s is in %s but not in %s' % (s, k, an, bn))
    if en.get('FUNC_STRING', {}).get('A0') == sp.get('FUNC_STRING', {}).get('A0'):
        fault('the Spanish file is not translated')
    if 'ñ' not in ''.join(sp.get('WARN_TEXT', {}).values()) + ''.join(sp.get('FUNC_STRING', {}).values()) \
            and 'á' not in ''.join(sp.get('WARN_TEXT', {}).values()):
        fault('the Spanish file lost its accented letters')


# Main window and warning dialog: window sizes, the page area a page switch
# repaints, and how each entry is used (by its first field).
MAIN_SIZE = (1170, 700)
PAGE_AREA = (316, 175, 1170, 698)
RECT_ONLY = ('rect', 'area', 'list', 'edit', 'text', 'label', 'title', 'preview')
PAGES = {
    'buttons': ['MOUSE', 'MOUSE_PIC', 'MOUSE_TEXT'],
    'sensitivity': ['SENSITIVITY', 'SENSITIVITY_TEXT'],
    'lighting': ['LIGHT', 'LIGHT_PIC', 'LIGHT_TEXT'],
}
# Buttons shown on every page ([MAIN] but its rectangles).
# Pairs that share one place: only one of each is shown at a time.
SHARED_PLACE = [('SENSITIVITY', '61', '62'), ('SENSITIVITY', '63', '64 '), ('LIGHT', '7', '8')]
# Picture layers drawn on the page that controls do not crop: they must be
# clear under every control, or the control's background would show a seam.
OVERLAYS = [('MOUSE_PIC', '1', 'buttons'), ('LIGHT_PIC', 'Light', 'lighting')]


def _entries(sec, name):
    """(key, kind, (x, y, w, h), text) of a section's skin entries."""
    out = []
    for k, v in sec.get(name, {}).items():
        if ',' not in v:
            continue  # a reference to another key ([MOUSE] F1..)
        kind, r, text, _ = lang.parse_entry(v)
        out.append((k, kind, r, text))
    return out


def _inside(r, box):
    x, y, w, h = r
    return w > 0 and h > 0 and x >= box[0] and y >= box[1] and x + w <= box[2] and y + h <= box[3]


def _overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def _size(path):
    try:
        return Image.open(path).size
    except OSError:
        return None


def _check_set(bin_dir, where, set_name, w, h):
    size = _size(os.path.join(bin_dir, 'skins', set_name + '_normal.png'))
    if size is None:
        fault('%s: picture set %r has no normal picture' % (where, set_name))
    elif size[0] < w or size[1] < h:
        fault('%s: picture set %r is %dx%d, smaller than its %dx%d control' % (where, set_name, size[0], size[1], w, h))


def _check_button(bin_dir, where, kind, r, text):
    if kind in RECT_ONLY:
        return
    if kind == 'slider':
        _check_set(bin_dir, where, text, r[2], r[3])
        _check_set(bin_dir, where, kind + '_bar', 0, r[3])
        return
    if 'btnPng' in text:
        _check_set(bin_dir, where, 'btnPng', r[2], r[3])
        icon = text[text.find('_') + 1:] if '_' in text else text
        _check_set(bin_dir, where, icon, 0, 0)
        return
    _check_set(bin_dir, where, text, r[2], r[3])


def check_layout(bin_dir, name, sec):
    screens = sec.get('MAINSCREEN', {})
    windows = {}
    for key, want in (('Main', MAIN_SIZE), ('Main2', None), ('Main3', None)):
        size = _size(os.path.join(bin_dir, 'skins', screens.get(key, '?')))
        if size is None:
            fault('%s: [MAINSCREEN] %s picture %r missing' % (name, key, screens.get(key)))
        elif want and size != want:
            fault('%s: [MAINSCREEN] %s is %dx%d, the window is %dx%d' % ((name, key) + size + want))
        windows[key] = size or (0, 0)
    main_box = (0, 0) + windows['Main']
    for s in ('64 ', ):
        if s not in sec.get('SENSITIVITY', {}):
            fault('%s: [SENSITIVITY] has no key "64 " with its blank' % name)
    if '6 ' not in sec.get('LIGHT', {}):
        fault('%s: [LIGHT] has no key "6 " with its blank' % name)
    # Entries have seven fields: a comma inside a text would split it and
    # the programs would show only its end.
    for s, keys in sec.items():
        for k, v in keys.items():
            if ',' in v and len(v.split(',')) != 7:
                fault('%s: [%s] %s has %d fields, not 7: %r' % (name, s, k, len(v.split(',')), v))
    # The programs match keys without their outer blanks: "64 " and "64" are one key.
    for s, keys in sec.items():
        seen = {}
        for k in keys:
            if k.strip() in seen:
                fault('%s: [%s] keys %r and %r are one key to the programs' % (name, s, seen[k.strip()], k))
            seen[k.strip()] = k
    # Pictures the sections name.
    for s in [n for n in sec if n.endswith('_PIC')]:
        for k, kind, r, text in _entries(sec, s):
            size = _size(os.path.join(bin_dir, 'skins', 'DefaultPic', text))
            if size is None:
                fault('%s: [%s] %s names the missing picture DefaultPic/%s' % (name, s, k, text))
            elif size != (r[2], r[3]):
                fault('%s: [%s] %s is drawn %dx%d from a %dx%d picture' % ((name, s, k) + r[2:] + size))
    # Every control inside its window, page controls inside the page area.
    for s in ('MAIN', 'MAIN_PIC', 'MAIN_TEXT') + tuple(x for v in PAGES.values() for x in v):
        box = PAGE_AREA if any(s in v for v in PAGES.values()) else main_box
        for k, kind, r, text in _entries(sec, s):
            if not _inside(r, box):
                fault('%s: [%s] %s %r lies outside %r' % (name, s, k, r, box))
            if not s.endswith(('_PIC', '_TEXT')):
                _check_button(bin_dir, '%s [%s] %s' % (name, s, k), kind, r, text)
    check_swatches(bin_dir, name, sec)
    for dialog in DIALOGS:
        check_dialog(bin_dir, name, sec, windows, **dialog)
    check_editor(bin_dir, name, sec, windows)
    # No two controls shown together overlap.
    common = [('MAIN', k, r) for k, kind, r, _ in _entries(sec, 'MAIN') if kind not in RECT_ONLY or kind == 'list']
    shared = {(s, a) for s, a, _ in SHARED_PLACE}
    for page, secs in PAGES.items():
        shown = list(common)
        for s in secs:
            if s.endswith(('_PIC', '_TEXT')):
                continue
            shown += [(s, k, r) for k, kind, r, _ in _entries(sec, s)
                      if (kind not in RECT_ONLY or kind == 'edit') and (s, k) not in shared
                      and not (s == 'SENSITIVITY' and 11 <= _num(k) <= 17)]  # the DPI value buttons stay hidden
        if page == 'lighting' and '1' in sec.get('LIGHT_PIC', {}):
            shown.append(('LIGHT_PIC', '1', lang.parse_entry(sec['LIGHT_PIC']['1'])[1]))  # the wheel takes clicks
        for i in range(len(shown)):
            for j in range(i + 1, len(shown)):
                if _overlap(shown[i][2], shown[j][2]):
                    fault('%s: on the %s page [%s] %s overlaps [%s] %s' % ((name, page) + shown[i][:2] + shown[j][:2]))
        for s, k, pg in OVERLAYS:
            if pg != page or k not in sec.get(s, {}):
                continue
            _, (px, py, pw, ph), text, _ = lang.parse_entry(sec[s][k])
            path = os.path.join(bin_dir, 'skins', 'DefaultPic', text)
            if _size(path) != (pw, ph):
                continue
            alpha = Image.open(path).convert('RGBA').getchannel('A')
            for cs, ck, (x, y, w, h) in shown:
                box = (max(x, px) - px, max(y, py) - py, min(x + w, px + pw) - px, min(y + h, py + ph) - py)
                if box[0] < box[2] and box[1] < box[3] and alpha.crop(box).getextrema()[1] > 8:
                    fault('%s: [%s] %s is not clear under [%s] %s' % (name, s, k, cs, ck))
    # The mouse picture is drawn into the skin of the mouse badges only: the
    # row cells and their badges crop the skin without it.
    mouse = sec.get('MOUSE_PIC', {}).get('Mouse')
    if mouse:
        _, (px, py, pw, ph), text, _ = lang.parse_entry(mouse)
        path = os.path.join(bin_dir, 'skins', 'DefaultPic', text)
        if _size(path) == (pw, ph):
            alpha = Image.open(path).convert('RGBA').getchannel('A')
            for n in range(1, 7):
                for ref in ('F%d' % n, 'F%d' % (20 + n)):
                    k = sec['MOUSE'].get(ref, '')
                    if k not in sec['MOUSE']:
                        fault('%s: [MOUSE] %s names the missing key %r' % (name, ref, k))
                        continue
                    _, (x, y, w, h), _, _ = lang.parse_entry(sec['MOUSE'][k])
                    box = (max(x, px) - px, max(y, py) - py, min(x + w, px + pw) - px, min(y + h, py + ph) - py)
                    if box[0] < box[2] and box[1] < box[3] and alpha.crop(box).getextrema()[1] > 8:
                        fault('%s: the mouse picture is not clear under [MOUSE] %s' % (name, k))


# The colour swatches always draw their caption (left, 5 px in, with an
# ellipsis when it does not fit), so their text must be blanks that fit; it
# names their grey picture set, which the program tints: grey is cover.
SWATCH_KEYS = [str(k) for k in range(21, 45)]


def check_swatches(bin_dir, name, sec):
    for k in SWATCH_KEYS:
        kind, r, text, _ = lang.parse_entry(sec.get('LIGHT', {}).get(k, ''))
        where = '%s: [LIGHT] %s' % (name, k)
        if kind != 'swatch':
            fault('%s is no swatch entry' % where)
            continue
        if not text or text.strip():
            fault('%s: caption %r draws ink over the swatch; give it blanks' % (where, text))
            continue
        for st in ('normal', 'over', 'down', 'disable'):
            rel = '%s_%s.png' % (text, st)
            path = os.path.join(bin_dir, 'skins', rel)
            if os.path.isfile(path):
                _opaque_grey(path, rel)


# Dialogs placed on a window picture ([MAINSCREEN] key). apart: pairs of keys
# never shown together; backdrop: pictures the others lie on; crop_clear:
# pictures that must be clear under the buttons, since the buttons cut their
# backgrounds from a picture that differs there from what the dialog paints
# (drawn by one and not the other); menus: pictures of
# popup menus a button opens at its lower left corner; text_cells: font
# heights of texts drawn larger than 16 px.
DIALOGS = [
    dict(title='warning', screen='Main2', sections=['WARN_POS', 'WARN_PIC'],
         apart=[('WARN_POS', '2', '3'), ('WARN_POS', '2', '4')]),
    dict(title='colour picker', screen='Main2', sections=['COLOR_POS', 'COLOR_POS_PIC', 'COLOR_POS_TEXT']),
    dict(title='macro choice', screen='Main3', sections=['MACRO_SEL_POS']),
    dict(title='options', screen='Main2', sections=['OPTION_POS', 'OPTION_POS_TEXT'],
         menus=[('OPTION_POS', '3', 'Menu/lan_menu_normal.jpg')]),
    # The editor paints the window picture, the main window's background and
    # left frame, then its own column; its buttons crop the main window's
    # composed background, which also holds the top band.
    dict(title='macro editor', screen='Main', sections=['MACRO_EDIT_POS', 'MACRO_EDIT_TEXT', 'MACRO_EDIT_PIC'],
         apart=[('MACRO_EDIT_TEXT', '1', '2')], backdrop=[('MACRO_EDIT_PIC', '1')],
         crop_clear=[('MACRO_EDIT_PIC', '1'), ('MAIN_PIC', 'FRRAME2')],
         text_cells={('MACRO_EDIT_TEXT', '1'): 21, ('MACRO_EDIT_TEXT', '2'): 21}),
]
MENU_EXTRA_WIDTH = 18  # a popup menu's window is wider than its picture
TEXT_KINDS = ('text', 'label', 'title')


def _text_place(r, cell):
    """Where DrawSkinText puts ink: from the first line, which is centred in
    the rectangle's height, down to the rectangle's bottom."""
    x, y, w, h = r
    top = (h - cell) // 2
    return (x, y + top, w, h - top)


def check_dialog(bin_dir, name, sec, windows, title, screen, sections, apart=(), backdrop=(), crop_clear=(),
                 menus=(), text_cells=None):
    """Every entry inside the window, every button's set there and large
    enough, no two places shown together overlapping, buttons off the places
    their crops cannot show, and every menu a button opens inside the window
    and clear of the other buttons."""
    size = windows.get(screen, (0, 0))
    box = (0, 0) + size
    shown, buttons = [], []
    for s in sections:
        for k, kind, r, text in _entries(sec, s):
            if not _inside(r, box):
                fault('%s: %s [%s] %s %r lies outside the %dx%d dialog' % ((name, title, s, k, r) + size))
            if not s.endswith(('_PIC', '_TEXT')):
                _check_button(bin_dir, '%s [%s] %s' % (name, s, k), kind, r, text)
                if kind not in RECT_ONLY:
                    buttons.append((s, k, r))
            if (s, k) in backdrop:
                continue
            if kind == 'preview':  # framed one pixel outside
                r = (r[0] - 1, r[1] - 1, r[2] + 2, r[3] + 2)
            elif kind in TEXT_KINDS:
                r = _text_place(r, (text_cells or {}).get((s, k), 16))
            shown.append((s, k, r))
    never = {(s, a, b) for s, a, b in apart} | {(s, b, a) for s, a, b in apart}
    for i in range(len(shown)):
        for j in range(i + 1, len(shown)):
            (s1, k1, r1), (s2, k2, r2) = shown[i], shown[j]
            if s1 == s2 and (s1, k1, k2) in never:
                continue
            if _overlap(r1, r2):
                fault('%s: in the %s [%s] %s overlaps [%s] %s' % (name, title, s1, k1, s2, k2))
    for cs, ck in crop_clear:
        _, (px, py, pw, ph), pic, _ = lang.parse_entry(sec.get(cs, {}).get(ck, ''))
        path = os.path.join(bin_dir, 'skins', 'DefaultPic', pic)
        if _size(path) != (pw, ph):
            continue  # the picture check names it
        alpha = Image.open(path).convert('RGBA').getchannel('A')
        for s, k, (x, y, w, h) in buttons:
            box = (max(x, px) - px, max(y, py) - py, min(x + w, px + pw) - px, min(y + h, py + ph) - py)
            if box[0] < box[2] and box[1] < box[3] and alpha.crop(box).getextrema()[1] > 8:
                fault('%s: %s [%s] %s lies on [%s] %s, which its background crop does not show'
                      % (name, title, s, k, cs, ck))
    for s, k, pic in menus:
        _, (x, y, w, h), _, _ = lang.parse_entry(sec.get(s, {}).get(k, ''))
        msize = _size(os.path.join(bin_dir, 'skins', *pic.split('/')))
        if msize is None:
            continue  # check_fixed names it
        menu = (x, y + h, msize[0] + MENU_EXTRA_WIDTH, msize[1])
        if not _inside(menu, box):
            fault('%s: the menu of %s [%s] %s %r leaves the %dx%d dialog' % ((name, title, s, k, menu) + size))
        for s2, k2, r2 in buttons:
            if (s2, k2) != (s, k) and _overlap(menu, r2):
                fault('%s: the menu of %s [%s] %s covers [%s] %s' % (name, title, s, k, s2, k2))


def check_editor(bin_dir, name, sec, windows):
    """The macro editor's window shape, its delay rows and its record button."""
    mask = sec.get('MAINMASK', {}).get('Mask', '')
    path = os.path.join(bin_dir, 'skins', mask)
    if not mask or not os.path.isfile(path):
        fault('%s: [MAINMASK] Mask %r missing' % (name, mask))
    else:
        im = Image.open(path).convert('RGB')
        if im.size != windows['Main']:
            fault('%s: [MAINMASK] %s is %dx%d, the editor %dx%d' % ((name, mask) + im.size + windows['Main']))
        # It lies exactly over the rectangular main window: a cut would show
        # the main window's controls through it.
        elif im.getextrema() != ((0, 0), (0, 0), (0, 0)):
            fault('%s: [MAINMASK] %s must be all black (keep the whole window)' % (name, mask))
    # Delay rows read prefix + ms + blank + suffix; the in-place editor takes
    # the row without its last three characters and reads a number from its
    # start.
    prefix = lang.parse_entry(sec.get('MACRO_EDIT_POS', {}).get('18', ''))[2]
    suffix = lang.parse_entry(sec.get('MACRO_EDIT_TEXT', {}).get('6', ''))[2]
    if prefix:
        fault('%s: [MACRO_EDIT_POS] 18 text %r would stand before the delay the in-place editor reads' % (name, prefix))
    if len(suffix) != 2:
        fault('%s: [MACRO_EDIT_TEXT] 6 %r must be two characters: the in-place editor cuts three' % (name, suffix))
    # The record button's caption is dark but white while pressed or
    # recording: each state picture must carry its caption.
    text = lang.parse_entry(sec.get('MACRO_EDIT_POS', {}).get('3', ''))[2]
    for st, colour in (('normal', RECORD_TEXT), ('over', RECORD_TEXT), ('down', (255, 255, 255)),
                       ('disable', RECORD_TEXT)):
        p = os.path.join(bin_dir, 'skins', '%s_%s.png' % (text, st))
        if not os.path.isfile(p):
            continue  # the set check names it
        ratio = _contrast(colour, _body_colour(p))
        if ratio < 4.5:
            fault('%s: the record caption %r reads %.1f:1 on %s_%s.png' % (name, colour, ratio, text, st))


RECORD_TEXT = (7, 28, 44)  # 0x002C1C07


def _body_colour(path):
    """The plate's colour under a caption: the median of its middle band."""
    im = Image.open(path).convert('RGB')
    w, h = im.size
    band = list(im.crop((w // 4, h // 3, w * 3 // 4, h * 2 // 3)).getdata())
    return tuple(sorted(c[i] for c in band)[len(band) // 2] for i in range(3))


def _contrast(a, b):
    def lum(c):
        v = [x / 255.0 for x in c]
        v = [x / 12.92 if x <= 0.03928 else ((x + 0.055) / 1.055) ** 2.4 for x in v]
        return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]
    hi, lo = sorted((lum(a), lum(b)), reverse=True)
    return (hi + 0.05) / (lo + 0.05)


def _num(k):
    try:
        return int(k)
    except ValueError:
        return -1


def check_pdf(bin_dir):
    with open(os.path.join(bin_dir, 'Help', 'Help.pdf'), 'rb') as f:
        pdf = f.read()
    if not pdf.startswith(b'%PDF-1.') or not pdf.rstrip().endswith(b'%%EOF'):
        fault('Help.pdf is not framed as a PDF')
        return
    m = re.search(rb'startxref\s+(\d+)', pdf)
    xref = int(m.group(1)) if m else -1
    if pdf[xref:xref + 4] != b'xref':
        fault('Help.pdf: startxref does not point at the table')
        return
    lines = pdf[xref:].split(b'\n')
    count = int(lines[1].split()[1])
    for i in range(1, count):
        off = int(lines[2 + i].split()[0])
        if not pdf[off:].startswith(b'%d 0 obj' % i):
            fault('Help.pdf: object %d is not where the table says' % i)
    # The page tree's count, not the bookmarks' (an outline has a /Count too).
    pages = re.search(rb'/Type\s*/Pages\b[^>]*?/Count (\d+)|/Count (\d+)[^>]*?/Type\s*/Pages\b', pdf)
    count = int(pages.group(1) or pages.group(2)) if pages else 0
    if count < 2:
        fault('Help.pdf has fewer than two pages')
    if b'/Subtype /Image' not in pdf and b'/Subtype/Image' not in pdf:
        fault('Help.pdf shows no screenshots')


def bmp_info(data):
    w, h = struct.unpack('<ii', data[18:26])
    bpp = struct.unpack('<H', data[28:30])[0]
    return w, h, bpp


def check_resources(res_dir):
    files, _ = resources.all_resources()
    for name, data in sorted(files.items()):
        path = os.path.join(res_dir, name)
        if not os.path.isfile(path):
            fault('res/%s missing' % name)
            continue
        with open(path, 'rb') as f:
            if f.read() != data:
                fault('res/%s differs from what gen_data.py --res makes' % name)
    get = lambda n: open(os.path.join(res_dir, n), 'rb').read()  # noqa: E731
    if bmp_info(get('menu_scroll.bmp')) != (81, 27, 24):
        fault('menu_scroll.bmp must be 81x27 at 24 bits, got %r' % (bmp_info(get('menu_scroll.bmp')),))
    if bmp_info(get('menu_arrow.bmp')) != (13, 17, 24):
        fault('menu_arrow.bmp must be 13x17 at 24 bits, got %r' % (bmp_info(get('menu_arrow.bmp')),))
    arrow = Image.open(os.path.join(res_dir, 'menu_arrow.bmp')).convert('RGB')
    if arrow.getpixel((0, 0)) != (0, 0, 0) or arrow.getpixel((7, 8)) != (255, 255, 255):
        fault('menu_arrow.bmp must be a white arrow on black')
    for name in ('hid.ico', 'gaming.ico'):
        data = get(name)
        kind, n = struct.unpack('<HH', data[2:6])
        sizes = sorted(data[6 + 16 * i] or 256 for i in range(n))
        if kind != 1 or not {16, 32, 48} <= set(sizes):
            fault('%s must hold 16, 32 and 48 px icons, holds %r' % (name, sizes))
    cur = get('picker.cur')
    kind, n = struct.unpack('<HH', cur[2:6])
    w, h, _, _, hx, hy = struct.unpack('<BBBBHH', cur[6:14])
    if (kind, n, w, h, hx, hy) != (2, 1, 32, 32, 16, 9):
        fault('picker.cur must be one 32x32 cursor with hot spot (16, 9)')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--bin', required=True)
    ap.add_argument('--res', required=True)
    a = ap.parse_args()
    check_fixed(a.bin)
    files = skin_files(a.bin)
    if 'btnPng_normal.png' in files:
        check_sets(files)
        check_buttons(files)
        check_swatch(files)
        check_tip(files)
        check_menus(files)
        check_languages(a.bin)
        check_pdf(a.bin)
    check_resources(a.res)
    for f in FAULTS:
        print('FAULT:', f)
    print('%s' % ('data check passed' if not FAULTS else 'data check failed'))
    return 1 if FAULTS else 0


if __name__ == '__main__':
    sys.exit(main())
