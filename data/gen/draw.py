"""Drawing helpers: everything is drawn four times larger and averaged down,
so edges come out anti-aliased with real alpha."""
from PIL import Image, ImageChops, ImageDraw, ImageFilter

SS = 4  # supersampling factor

# The product's colours (RGB). The COLORREFs the programs use are BGR.
BG_LIST = (6, 12, 19)        # list background 0x00130C06
BLUE_HOVER = (0, 113, 185)   # hover captions 0xB97100
BLUE_FRAME = (4, 95, 153)    # frames 0x00995F04
CYAN = (1, 204, 236)         # value tip 0x00ECCC01
TEXT = (208, 208, 208)       # normal captions 0xD0D0D0
WHITE = (255, 255, 255)
GRAPHITE_TOP = (36, 43, 54)
GRAPHITE_BOT = (17, 21, 28)


class Layer:
    """An RGBA picture drawn at SS times its final size."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new('RGBA', (w * SS, h * SS), fill)

    # --- shapes as masks (L, supersampled), coordinates in final pixels ---
    def mask(self):
        return Image.new('L', self.img.size, 0)

    def rrect(self, box, r, fill=255):
        m = self.mask()
        x0, y0, x1, y1 = box
        ImageDraw.Draw(m).rounded_rectangle(
            [x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], radius=max(0, r * SS), fill=fill)
        return m

    def ellipse(self, box, fill=255):
        m = self.mask()
        x0, y0, x1, y1 = box
        ImageDraw.Draw(m).ellipse([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], fill=fill)
        return m

    def polygon(self, pts, fill=255):
        m = self.mask()
        ImageDraw.Draw(m).polygon([(x * SS, y * SS) for x, y in pts], fill=fill)
        return m

    def lines(self, pts, width, fill=255, closed=False):
        """A polyline with round joints and caps."""
        m = self.mask()
        d = ImageDraw.Draw(m)
        p = [(x * SS, y * SS) for x, y in pts]
        if closed:
            p = p + [p[0]]
        w = max(1, int(round(width * SS)))
        d.line(p, fill=fill, width=w, joint='curve')
        r = w / 2.0
        for x, y in p:
            d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        return m

    def arc(self, box, start, end, width, fill=255):
        m = self.mask()
        x0, y0, x1, y1 = box
        w = max(1, int(round(width * SS)))
        ImageDraw.Draw(m).arc([x0 * SS, y0 * SS, x1 * SS, y1 * SS], start, end, fill=fill, width=w)
        return m

    def rect(self, box, fill=255):
        m = self.mask()
        x0, y0, x1, y1 = box
        ImageDraw.Draw(m).rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], fill=fill)
        return m

    # --- painting ---
    def paint(self, mask, paint, alpha=1.0):
        """Composites a colour or an RGBA picture through a mask."""
        if isinstance(paint, tuple):
            col = paint if len(paint) == 4 else paint + (255,)
            src = Image.new('RGBA', self.img.size, col)
        else:
            src = paint
        a = ImageChops.multiply(src.getchannel('A'), mask)
        if alpha != 1.0:
            a = a.point(lambda v: int(v * alpha + 0.5))
        src = src.copy()
        src.putalpha(a)
        self.img = Image.alpha_composite(self.img, src)

    def glow(self, mask, colour, radius, strength=1.0):
        """A soft light around (and under) a shape."""
        g = mask.filter(ImageFilter.GaussianBlur(radius * SS))
        if strength != 1.0:
            g = g.point(lambda v: min(255, int(v * strength + 0.5)))
        self.paint(g, colour)

    def vgrad(self, stops):
        return gradient(self.img.size, stops, vertical=True)

    def hgrad(self, stops):
        return gradient(self.img.size, stops, vertical=False)

    def final(self):
        """The picture at its final size, averaged with premultiplied alpha."""
        pre = self.img.convert('RGBa')
        small = pre.resize((self.w, self.h), Image.BOX)
        return small.convert('RGBA')


def gradient(size, stops, vertical=True):
    """An RGBA gradient through (position 0..1, colour) stops."""
    w, h = size
    n = h if vertical else w
    line = Image.new('RGBA', (1, n) if vertical else (n, 1))
    px = line.load()
    stops = [(p, c if len(c) == 4 else c + (255,)) for p, c in stops]
    for i in range(n):
        t = i / max(1, n - 1)
        for k in range(len(stops) - 1):
            p0, c0 = stops[k]
            p1, c1 = stops[k + 1]
            if t <= p1 or k == len(stops) - 2:
                u = 0.0 if p1 == p0 else min(1.0, max(0.0, (t - p0) / (p1 - p0)))
                c = tuple(int(round(c0[j] + (c1[j] - c0[j]) * u)) for j in range(4))
                break
        px[(0, i) if vertical else (i, 0)] = c
    return line.resize(size, Image.NEAREST)


def ring(layer, box, r, width):
    """The outline of a rounded rectangle, width in final pixels."""
    x0, y0, x1, y1 = box
    outer = layer.rrect(box, r)
    inner = layer.rrect((x0 + width, y0 + width, x1 - width, y1 - width), max(0, r - width))
    return ImageChops.subtract(outer, inner)


def subtract(a, b):
    return ImageChops.subtract(a, b)


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def intersect(a, b):
    return ImageChops.multiply(a, b)


def solid_mask_bmp(rgba, threshold=1):
    """A shape mask as the programs read it: black is kept, pure white is cut."""
    a = rgba.getchannel('A').point(lambda v: 0 if v >= threshold else 255)
    return Image.merge('RGB', (a, a, a))


def mix(c0, c1, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1))
