"""Language skin files: UTF-8 sources in data/Lan become the UTF-16LE files
with byte-order mark and CRLF line ends that the programs read."""
import os


def convert(src_path):
    with open(src_path, 'r', encoding='utf-8') as f:
        text = f.read()
    lines = text.replace('\r\n', '\n').replace('\r', '\n').split('\n')
    while lines and lines[-1] == '':
        lines.pop()
    return b'\xff\xfe' + ('\r\n'.join(lines) + '\r\n').encode('utf-16-le')


def all_languages(lan_dir):
    """{relative output path: bytes} for every *.src.ini of the folder."""
    out = {}
    for name in sorted(os.listdir(lan_dir)):
        if name.endswith('.src.ini'):
            out['Lan/' + name[:-len('.src.ini')] + '.ini'] = convert(os.path.join(lan_dir, name))
    return out


def read_sections(src_path):
    """{section: {key: value}} of a source file. A key keeps a trailing blank
    ("64 " is another key than "64" here, as the skin files write it); the
    value loses the blanks around it, as the programs read it."""
    sections, cur = {}, None
    with open(src_path, 'r', encoding='utf-8') as f:
        for line in f.read().splitlines():
            s = line.strip()
            if not s or s.startswith(';'):
                continue
            if s.startswith('[') and s.endswith(']'):
                cur = sections.setdefault(s[1:-1], {})
            elif '=' in line and cur is not None:
                k, v = line.split('=', 1)
                cur[k.lstrip()] = v.strip()
    return sections


def parse_entry(value):
    """(name, (x, y, w, h), text, flag) the way the skin parser reads an entry:
    the text is the second-to-last field."""
    name, _, rest = value.partition(',')
    if not _:
        name, rest = '', value
    nums = []
    for field in rest.split(',')[:4]:
        try:
            nums.append(int(field))
        except ValueError:
            break
    nums += [0] * (4 - len(nums))
    cut = rest[:rest.rfind(',')] if ',' in rest else ''
    text = cut[cut.rfind(',') + 1:] if ',' in cut else cut
    return name, tuple(nums), text, 'TRUE' in rest
