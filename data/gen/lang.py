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
