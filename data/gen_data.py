#!/usr/bin/python3
"""Generates the product data into the program folder:
  skins/...            pictures of the skinned windows
  Lan/skin_En.ini, Lan/skin_Sp.ini   language skin files (UTF-16LE, BOM, CRLF)
  Help/Help.pdf        the user help
and, with --res, the resource pictures kept in data/res/.

  gen_data.py --bin <program folder> [--stamp <file>]
  gen_data.py --res <data/res>        rewrite the committed resource pictures
  gen_data.py --contact <png>         contact sheet of every picture
  gen_data.py --mockups <folder>      the main window's pages and the dialogs
                                      put together from each language

Needs Debian's python3-pil and python3-reportlab; the output is the same on every run."""
import argparse
import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from gen import contact, helppdf, lang, mainwnd, previews, resources, skins  # noqa: E402


def encode(path, pic):
    buf = io.BytesIO()
    ext = os.path.splitext(path)[1].lower()
    if ext == '.png':
        pic.save(buf, 'PNG', optimize=True)
    elif ext == '.jpg':
        pic.convert('RGB').save(buf, 'JPEG', quality=95, subsampling=0)
    elif ext == '.bmp':
        (pic if pic.mode == '1' else pic.convert('RGB')).save(buf, 'BMP')
    else:
        raise ValueError(path)
    return buf.getvalue()


def write_if_changed(path, data):
    """Leaves files that are already right untouched, so their times stay."""
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def program_files(sets):
    """{path relative to the program folder: bytes}."""
    files = {}
    for _, items in sets:
        for rel, pic in items:
            files['skins/' + rel] = encode(rel, pic)
    files.update(lang.all_languages(os.path.join(HERE, 'Lan')))
    with open(os.path.join(HERE, 'Help', 'Help.txt'), encoding='utf-8') as f:
        files['Help/Help.pdf'] = helppdf.build(f.read())
    return files


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--bin', help='program folder to fill')
    ap.add_argument('--stamp', help='file touched after a complete run')
    ap.add_argument('--res', help='folder of the committed resource pictures to rewrite')
    ap.add_argument('--contact', help='contact sheet to write (PNG)')
    ap.add_argument('--mockups', help='folder for the mock-ups of the windows (PNG)')
    args = ap.parse_args()
    if not (args.bin or args.res or args.contact or args.mockups):
        ap.error('nothing to do')

    sets = None
    if args.bin or args.contact or args.mockups:
        sets = skins.all_sets()
        sets += mainwnd.all_sets(os.path.join(HERE, 'Lan'), sets)
    if args.bin:
        changed = 0
        for rel, data in sorted(program_files(sets).items()):
            changed += write_if_changed(os.path.join(args.bin, *rel.split('/')), data)
        print('data: %d files written into %s' % (changed, args.bin))
    if args.res:
        files, _ = resources.all_resources()
        for name, data in sorted(files.items()):
            write_if_changed(os.path.join(args.res, name), data)
    if args.contact:
        groups = list(sets)
        _, shown = resources.all_resources()
        groups.append(('resource pictures (data/res)', shown))
        pics = {rel: pic for _, items in sets for rel, pic in items}
        pics['_arrow'] = shown[1][1]
        groups += previews.all_previews(pics)
        contact.render(groups).save(args.contact)
    if args.mockups:
        pics = {rel: pic for _, items in sets for rel, pic in items}
        os.makedirs(args.mockups, exist_ok=True)
        for name, pic in sorted(previews.mockups(pics, os.path.join(HERE, 'Lan')).items()):
            pic.save(os.path.join(args.mockups, name))
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('done\n')


if __name__ == '__main__':
    main()
