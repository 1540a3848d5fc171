"""The contact sheet: every generated picture, states side by side, over the
product's dark background, to judge the whole look at once."""
import os

from PIL import Image, ImageDraw, ImageFont

BG = (6, 12, 19)
PANEL = (14, 19, 27)


def _font(size):
    for p in ('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
              '/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf'):
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    return ImageFont.load_default()


def render(groups, width=1400, zoom_small=2):
    """groups: [(title, [(name, picture)])]. Pictures up to 48 px are also
    shown enlarged, so their edges can be judged."""
    title_f, label_f = _font(15), _font(11)
    pad, gap = 12, 10
    # Lay out first, draw after.
    placed, y = [], pad
    for title, items in groups:
        y0 = y
        y += 24
        x, row_h = pad, 0
        for name, pic in items:
            im = pic.convert('RGBA')
            if max(im.size) <= 48:
                im = im.resize((im.size[0] * zoom_small, im.size[1] * zoom_small), Image.NEAREST)
            if im.size[0] > width - 2 * pad:
                s = (width - 2 * pad) / im.size[0]
                im = im.resize((int(im.size[0] * s), int(im.size[1] * s)), Image.LANCZOS)
            label_w = int(label_f.getlength(name)) + 4
            cell_w = max(im.size[0], label_w)
            if x + cell_w > width - pad and x > pad:
                x, y = pad, y + row_h + gap
                row_h = 0
            placed.append((x, y, im, name))
            x += cell_w + gap
            row_h = max(row_h, im.size[1] + 16)
        y += row_h + gap
        placed.append((pad, y0, None, title))
        y += 6
    sheet = Image.new('RGBA', (width, y + pad), BG + (255,))
    d = ImageDraw.Draw(sheet)
    for x, yy, im, name in placed:
        if im is None:
            d.text((x, yy + 2), name, fill=(1, 204, 236), font=title_f)
            continue
        d.rectangle([x - 1, yy - 1, x + im.size[0], yy + im.size[1]], outline=PANEL)
        sheet.alpha_composite(im, (x, yy))
        d.text((x, yy + im.size[1] + 2), name, fill=(150, 160, 170), font=label_f)
    return sheet.convert('RGB')
