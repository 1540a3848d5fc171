"""The user guide Help\\Help.pdf, set with reportlab (Debian's
python3-reportlab) from data/Help/Help.txt, the screenshots in
data/Help/shots/ and the captions of the language files in data/Lan.

Help.txt: the first line is the title. "@part En <heading>" starts the part
of one language (its captions come from Lan/skin_<En>.src.ini); "# " starts
a section, "## " a subsection, "- " a bullet (lines indented by two blanks
go on with it), "! <file> | <caption>" a screenshot from shots/, a blank
line ends a paragraph. "{SECTION key}" stands for that entry's caption in
the part's language file (the text field of a window entry, else the whole
value), so the guide names every control as the window does; "**text**"
sets the text in bold.

The screenshots are copies of what the end-to-end tests take; see
data/Help/README for how to refresh them. The output is the same for the
same sources: reportlab's invariant mode fixes the creation date and the
document id, and JPEG files are embedded as they are."""
import io
import os
import re

from reportlab import rl_config

rl_config.invariant = 1
rl_config.pageCompression = 1

from reportlab.lib import colors  # noqa: E402
from reportlab.lib.enums import TA_CENTER  # noqa: E402
from reportlab.lib.pagesizes import A4  # noqa: E402
from reportlab.lib.styles import ParagraphStyle  # noqa: E402
from reportlab.lib.units import mm  # noqa: E402
from reportlab.lib.utils import ImageReader  # noqa: E402
from reportlab.platypus import (BaseDocTemplate, Frame, Image, KeepTogether,  # noqa: E402
                                ListFlowable, ListItem, NextPageTemplate, PageBreak,
                                PageTemplate, Paragraph, Spacer)
from reportlab.platypus.tableofcontents import TableOfContents  # noqa: E402

from . import lang  # noqa: E402

DATA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHOTS = os.path.join(DATA, 'Help', 'shots')
LAN = os.path.join(DATA, 'Lan')

PAGE_W, PAGE_H = A4
MARGIN = 20 * mm
BLUE = colors.Color(0, 113 / 255, 185 / 255)
CYAN = colors.Color(1 / 255, 204 / 255, 236 / 255)
INK = colors.Color(0.16, 0.18, 0.21)
GREY = colors.Color(0.45, 0.48, 0.52)
NIGHT = colors.Color(10 / 255, 14 / 255, 21 / 255)
COVER_BAND = 62 * mm
PART_BAND = 62 * mm

BODY = ParagraphStyle('body', fontName='Helvetica', fontSize=10, leading=14, textColor=INK,
                      spaceAfter=5)
BULLET = ParagraphStyle('bullet', parent=BODY, spaceAfter=2)
H1 = ParagraphStyle('h1', fontName='Helvetica-Bold', fontSize=15, leading=19, textColor=BLUE,
                    spaceBefore=14, spaceAfter=6)
H2 = ParagraphStyle('h2', fontName='Helvetica-Bold', fontSize=11.5, leading=15, textColor=INK,
                    spaceBefore=8, spaceAfter=3)
PART = ParagraphStyle('part', fontName='Helvetica-Bold', fontSize=26, leading=32,
                      textColor=colors.white)
CAPTION = ParagraphStyle('caption', parent=BODY, fontSize=8.5, leading=11, textColor=GREY,
                         alignment=TA_CENTER, spaceBefore=3, spaceAfter=10)
TOC0 = ParagraphStyle('toc0', fontName='Helvetica-Bold', fontSize=11, leading=16, textColor=BLUE,
                      spaceBefore=8)
TOC1 = ParagraphStyle('toc1', fontName='Helvetica', fontSize=9.5, leading=12.5, textColor=INK,
                      leftIndent=14)


def parse(src):
    """(title, [(language, heading, blocks)]) with blocks of
    ('h1'|'h2'|'p'|'b', text) and ('img', file, caption)."""
    lines = src.replace('\r\n', '\n').split('\n')
    title, parts, para = lines[0].strip(), [], []

    def flush():
        if para:
            parts[-1][2].append(('p', ' '.join(para)))
            para.clear()
    for ln in lines[1:]:
        s = ln.strip()
        if s.startswith('@part '):
            flush()
            code, heading = s[6:].split(' ', 1)
            parts.append((code, heading.strip(), []))
        elif not parts:
            continue
        elif not s:
            flush()
        elif s.startswith('## ') or s.startswith('# '):
            flush()
            level = 'h2' if s.startswith('## ') else 'h1'
            parts[-1][2].append((level, s.split(' ', 1)[1]))
        elif s.startswith('- '):
            flush()
            parts[-1][2].append(('b', s[2:]))
        elif s.startswith('! '):
            flush()
            name, _, caption = s[2:].partition('|')
            parts[-1][2].append(('img', name.strip(), caption.strip()))
        elif parts[-1][2] and parts[-1][2][-1][0] == 'b' and not para and ln.startswith('  '):
            parts[-1][2][-1] = ('b', parts[-1][2][-1][1] + ' ' + s)
        else:
            para.append(s)
    flush()
    return title, parts


def captions(code):
    """{(section, key): caption} of one language file."""
    out = {}
    for sec, entries in lang.read_sections(os.path.join(LAN, 'skin_%s.src.ini' % code)).items():
        for key, value in entries.items():
            fields = value.split(',')
            text = fields[5] if len(fields) == 7 else value
            out[(sec, key.strip())] = text.strip()
    return out


def resolve(text, words):
    def one(m):
        key = (m.group(1), m.group(2))
        if key not in words:
            raise KeyError('Help.txt names %s %s, which the language file lacks' % key)
        return words[key]
    return re.sub(r'\{([A-Z_]+) ([^{}]+)\}', one, text)


def markup(text):
    """Escapes the text for Paragraph; **bold** marks a control's caption."""
    text = text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
    return re.sub(r'\*\*(.+?)\*\*', r'<b>\1</b>', text)


class Guide(BaseDocTemplate):
    """Sends the headings to the contents and the outline."""

    def afterFlowable(self, flowable):
        level = getattr(flowable, 'toc_level', None)
        if level is None:
            return
        text = flowable.getPlainText()
        key = flowable.toc_key
        self.canv.bookmarkPage(key)
        self.canv.addOutlineEntry(text, key, level=level, closed=level == 0)
        self.notify('TOCEntry', (level, text, self.page, key))


def heading(text, style, level, key):
    p = Paragraph(markup(text), style)
    p.toc_level = level
    p.toc_key = key
    return p


def screenshot(name, caption, width):
    path = os.path.join(SHOTS, name)
    iw, ih = ImageReader(path).getSize()
    # Windows a little under the text width, dialogs at 120 dpi: both stay sharp.
    w = width * 0.86 if iw > 800 else min(width, iw * 0.6)
    img = Image(path, width=w, height=w * ih / iw)
    return KeepTogether([img, Paragraph(markup(caption), CAPTION)])


def part_flowables(n, code, head, blocks):
    words = captions(code)
    width = PAGE_W - 2 * MARGIN
    out = [NextPageTemplate('part'), PageBreak(), NextPageTemplate('body')]
    title = heading(resolve(head, words), PART, 0, 'p%d' % n)
    out.append(title)
    out.append(Spacer(1, 22 * mm))
    bullets = []

    def flush_bullets():
        if bullets:
            out.append(ListFlowable([ListItem(b, leftIndent=12, value='square') for b in bullets],
                                    bulletType='bullet', start='square', bulletFontSize=5,
                                    bulletColor=CYAN, leftIndent=12, bulletOffsetY=-3))
            bullets.clear()
    sec = 0
    for blk in blocks:
        if blk[0] != 'b':
            flush_bullets()
        if blk[0] == 'h1':
            sec += 1
            out.append(heading(resolve(blk[1], words), H1, 1, 'p%ds%d' % (n, sec)))
        elif blk[0] == 'h2':
            out.append(Paragraph(markup(resolve(blk[1], words)), H2))
        elif blk[0] == 'p':
            out.append(Paragraph(markup(resolve(blk[1], words)), BODY))
        elif blk[0] == 'b':
            bullets.append(Paragraph(markup(resolve(blk[1], words)), BULLET))
        else:
            out.append(screenshot(blk[1], resolve(blk[2], words), width))
    flush_bullets()
    # A heading goes to the next page with what follows it.
    for i in range(len(out) - 2, 2, -1):
        if isinstance(out[i], Paragraph) and out[i].style in (H1, H2):
            nxt = out[i + 1]
            nxt = nxt._content if isinstance(nxt, KeepTogether) else [nxt]
            out[i:i + 2] = [KeepTogether([out[i]] + nxt)]
    return out


def build(src):
    title, parts = parse(src)
    buf = io.BytesIO()
    doc = Guide(buf, pagesize=A4, leftMargin=MARGIN, rightMargin=MARGIN, topMargin=MARGIN,
                bottomMargin=MARGIN, title=title, author='Nebrix', subject='User guide',
                creator='Nebrix', producer='Nebrix', invariant=1)

    def frame(fid, top):
        return Frame(MARGIN, MARGIN, PAGE_W - 2 * MARGIN, PAGE_H - top - MARGIN, id=fid,
                     leftPadding=0, rightPadding=0, topPadding=0, bottomPadding=0)

    def band(canv, height):
        canv.setFillColor(NIGHT)
        canv.rect(0, PAGE_H - height, PAGE_W, height, stroke=0, fill=1)
        canv.saveState()
        clip = canv.beginPath()
        clip.rect(0, PAGE_H - height, PAGE_W, height)
        canv.clipPath(clip, stroke=0, fill=0)
        canv.setFillColor(colors.Color(4 / 255, 60 / 255, 100 / 255))
        canv.circle(PAGE_W * 0.85, PAGE_H - height * 0.35, height * 0.9, stroke=0, fill=1)
        canv.setFillColor(NIGHT)
        canv.setFillAlpha(0.55)
        canv.rect(0, PAGE_H - height, PAGE_W, height, stroke=0, fill=1)
        canv.restoreState()
        canv.setFillColor(CYAN)
        canv.rect(0, PAGE_H - height, PAGE_W, 2.2, stroke=0, fill=1)

    def footer(canv, doc_):
        canv.setFont('Helvetica', 8)
        canv.setFillColor(GREY)
        canv.drawString(MARGIN, 12 * mm, title)
        canv.drawRightString(PAGE_W - MARGIN, 12 * mm, '%d' % doc_.page)
        canv.setStrokeColor(CYAN)
        canv.setLineWidth(0.6)
        canv.line(MARGIN, 15.5 * mm, PAGE_W - MARGIN, 15.5 * mm)

    def on_cover(canv, doc_):
        canv.saveState()
        band(canv, COVER_BAND)
        canv.setFillColor(colors.white)
        canv.setFont('Helvetica-Bold', 30)
        canv.drawString(MARGIN, PAGE_H - 30 * mm, title)
        canv.setFillColor(CYAN)
        canv.setFont('Helvetica', 13)
        canv.drawString(MARGIN, PAGE_H - 40 * mm, 'User guide  \u00b7  Gu\u00eda del usuario')
        canv.restoreState()

    def on_part(canv, doc_):
        canv.saveState()
        band(canv, PART_BAND)
        footer(canv, doc_)
        canv.restoreState()

    def on_body(canv, doc_):
        canv.saveState()
        footer(canv, doc_)
        canv.restoreState()

    # The part's heading sits in its band: that frame starts inside the band.
    doc.addPageTemplates([
        PageTemplate('cover', [frame('c', COVER_BAND + 12 * mm)], onPage=on_cover),
        PageTemplate('part', [frame('p', PART_BAND - 30 * mm)], onPage=on_part),
        PageTemplate('body', [frame('b', MARGIN)], onPage=on_body)])
    toc = TableOfContents(levelStyles=[TOC0, TOC1], dotsMinLevel=1)
    story = [toc]
    for n, (code, head, blocks) in enumerate(parts, 1):
        story += part_flowables(n, code, head, blocks)
    doc.multiBuild(story)
    return buf.getvalue()
