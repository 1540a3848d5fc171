"""A small PDF writer for the user help: text from data/Help/Help.txt set in
the PDF's own Helvetica (nothing embedded but the title band picture).

Help.txt: the first line is the title; "# " starts a section, "- " a bullet,
a blank line ends a paragraph."""
import io
import zlib

from PIL import Image, ImageDraw, ImageFilter

# Advance widths (1/1000 em) of Helvetica and Helvetica-Bold, ' ' .. '~'.
_HELV = [278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
         556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
         1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
         667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
         333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
         556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584]
_BOLD = [278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
         556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
         975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
         667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
         333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
         611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584]

PAGE_W, PAGE_H = 595, 842  # A4 in points
MARGIN = 56
BLUE = (0 / 255, 113 / 255, 185 / 255)
INK = (0.16, 0.18, 0.21)


def text_width(s, size, bold=False):
    table = _BOLD if bold else _HELV
    return sum(table[ord(c) - 32] if 32 <= ord(c) <= 126 else 556 for c in s) * size / 1000.0


def wrap(text, size, width, bold=False):
    words, lines, cur = text.split(), [], ''
    for w in words:
        t = (cur + ' ' + w) if cur else w
        if cur and text_width(t, size, bold) > width:
            lines.append(cur)
            cur = w
        else:
            cur = t
    if cur:
        lines.append(cur)
    return lines


def _esc(s):
    return s.replace('\\', '\\\\').replace('(', '\\(').replace(')', '\\)').encode('cp1252', 'replace')


def parse(src):
    lines = src.replace('\r\n', '\n').split('\n')
    title = lines[0].strip()
    blocks, para = [], []

    def flush():
        if para:
            blocks.append(('p', ' '.join(para)))
            para.clear()
    for ln in lines[1:]:
        s = ln.strip()
        if not s:
            flush()
        elif s.startswith('# '):
            flush()
            blocks.append(('h', s[2:]))
        elif s.startswith('- '):
            flush()
            blocks.append(('b', s[2:]))
        elif blocks and blocks[-1][0] == 'b' and not para and ln.startswith('  '):
            blocks[-1] = ('b', blocks[-1][1] + ' ' + s)
        else:
            para.append(s)
    flush()
    return title, blocks


def banner_jpeg(w_px, h_px):
    """The title band: graphite, a blue glow and a thin cyan line."""
    img = Image.new('RGB', (w_px, h_px), (10, 14, 21))
    d = ImageDraw.Draw(img)
    for y in range(h_px):
        t = y / max(1, h_px - 1)
        d.line([(0, y), (w_px, y)], fill=(int(24 - 14 * t), int(31 - 17 * t), int(42 - 21 * t)))
    glow = Image.new('L', (w_px, h_px), 0)
    ImageDraw.Draw(glow).ellipse([w_px * 0.45, -h_px * 0.6, w_px * 1.2, h_px * 1.4], fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(h_px * 0.35))
    img = Image.composite(Image.new('RGB', img.size, (4, 95, 153)), img, glow)
    d = ImageDraw.Draw(img)
    d.rectangle([0, h_px - 6, w_px, h_px - 3], fill=(1, 204, 236))
    buf = io.BytesIO()
    img.save(buf, 'JPEG', quality=92, subsampling=0)
    return buf.getvalue(), img.size


def build(src):
    title, blocks = parse(src)
    body_size, lead = 10.5, 14.5
    width = PAGE_W - 2 * MARGIN
    pages, ops = [], []
    y = [0]

    def new_page(first):
        if ops:
            pages.append(list(ops))
            ops.clear()
        y[0] = PAGE_H - (150 if first else MARGIN)

    def text(x, yy, s, size, bold=False, colour=INK):
        ops.append(b'BT /%s %.1f Tf %.3f %.3f %.3f rg %.2f %.2f Td (' % (
            b'F2' if bold else b'F1', size, colour[0], colour[1], colour[2], x, yy) + _esc(s) + b') Tj ET')

    def need(h):
        if y[0] - h < MARGIN + 20:
            new_page(False)

    new_page(True)
    for kind, s in blocks:
        if kind == 'h':
            need(40)
            y[0] -= 12
            text(MARGIN, y[0] - 14, s, 14, True, BLUE)
            ops.append(b'0.004 0.8 0.925 RG 1 w %.2f %.2f m %.2f %.2f l S' % (
                MARGIN, y[0] - 20, MARGIN + 40, y[0] - 20))
            y[0] -= 32
        else:
            indent = 14 if kind == 'b' else 0
            lines = wrap(s, body_size, width - indent)
            for i, ln in enumerate(lines):
                need(lead)
                if kind == 'b' and i == 0:
                    ops.append(b'0.004 0.8 0.925 rg %.2f %.2f 3 3 re f' % (MARGIN + 3, y[0] - 8.5))
                text(MARGIN + indent, y[0] - 10, ln, body_size)
                y[0] -= lead
            y[0] -= 6
    pages.append(list(ops))

    jpeg, (jw, jh) = banner_jpeg(1190, 220)
    objs = []

    def obj(data):
        objs.append(data)
        return len(objs)
    cat = obj(None)
    pages_id = obj(None)
    f1 = obj(b'<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>')
    f2 = obj(b'<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>')
    im = obj(b'<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB '
             b'/BitsPerComponent 8 /Filter /DCTDecode /Length %d >>\nstream\n' % (jw, jh, len(jpeg))
             + jpeg + b'\nendstream')
    kids = []
    total = len(pages)
    for n, p in enumerate(pages, 1):
        head = []
        if n == 1:
            bh = PAGE_W * jh / jw
            head.append(b'q %.2f 0 0 %.2f 0 %.2f cm /Im1 Do Q' % (PAGE_W, bh, PAGE_H - bh))
            head.append(b'BT /F2 26 Tf 1 1 1 rg %.2f %.2f Td (' % (MARGIN, PAGE_H - 62) + _esc(title) + b') Tj ET')
            head.append(b'BT /F1 11 Tf 0.004 0.8 0.925 rg %.2f %.2f Td (' % (MARGIN, PAGE_H - 84)
                        + _esc('User guide') + b') Tj ET')
        foot = b'BT /F1 8.5 Tf 0.45 0.48 0.52 rg %.2f %.2f Td (' % (MARGIN, 30) + _esc(title) + b') Tj ET'
        num = '%d / %d' % (n, total)
        foot += b' BT /F1 8.5 Tf 0.45 0.48 0.52 rg %.2f %.2f Td (' % (
            PAGE_W - MARGIN - text_width(num, 8.5), 30) + _esc(num) + b') Tj ET'
        content = zlib.compress(b'\n'.join(head + p + [foot]), 9)
        c = obj(b'<< /Length %d /Filter /FlateDecode >>\nstream\n' % len(content) + content + b'\nendstream')
        kids.append(obj(b'<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R '
                        b'/Resources << /Font << /F1 %d 0 R /F2 %d 0 R >> /XObject << /Im1 %d 0 R >> >> >>'
                        % (pages_id, PAGE_W, PAGE_H, c, f1, f2, im)))
    objs[cat - 1] = b'<< /Type /Catalog /Pages %d 0 R >>' % pages_id
    objs[pages_id - 1] = b'<< /Type /Pages /Kids [%s] /Count %d >>' % (
        b' '.join(b'%d 0 R' % k for k in kids), len(kids))
    info = obj(b'<< /Title (' + _esc(title) + b') /Producer (Nebrix) >>')

    out = io.BytesIO()
    out.write(b'%PDF-1.4\n%\xe2\xe3\xcf\xd3\n')
    offsets = []
    for i, data in enumerate(objs, 1):
        offsets.append(out.tell())
        out.write(b'%d 0 obj\n' % i + data + b'\nendobj\n')
    xref = out.tell()
    out.write(b'xref\n0 %d\n0000000000 65535 f \n' % (len(objs) + 1))
    for o in offsets:
        out.write(b'%010d 00000 n \n' % o)
    out.write(b'trailer\n<< /Size %d /Root %d 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n'
              % (len(objs) + 1, cat, info, xref))
    return out.getvalue()
