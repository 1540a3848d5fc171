#!/usr/bin/python3
"""Copies the screenshots the guide shows from a test run into shots/, made
small enough to commit (JPEG; whole windows scaled to 900 px wide).

  /usr/bin/python3 data/Help/refresh_shots.py build-<name>/tests/screenshots

The end-to-end tests write the screenshots (main_*.png from the main window
tests, dialog_*, menu_* and macro_editor_* from the dialog tests). Look at
the new shots, then rebuild (data_files) and commit data/Help/shots/."""
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SHOTS = ['main_%s_buttons', 'main_%s_sensitivity', 'main_%s_light', 'menu_functions_%s',
         'macro_editor_macro_%s', 'macro_editor_recording_%s', 'dialog_macro_choice_%s',
         'dialog_colour_%s', 'dialog_options_menu_%s', 'dialog_warning19_%s']
WIDE = 900


def convert(src, dst):
    img = Image.open(src).convert('RGB')
    if img.width > WIDE:
        img = img.resize((WIDE, round(img.height * WIDE / img.width)), Image.LANCZOS)
        quality = 80
    else:
        quality = 88
    img.save(dst, 'JPEG', quality=quality, optimize=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = os.path.join(HERE, 'shots')
    os.makedirs(out, exist_ok=True)
    missing = 0
    for lang in ('en', 'sp'):
        for name in SHOTS:
            src = os.path.join(sys.argv[1], name % lang + '.png')
            if not os.path.exists(src):
                print('missing: ' + src)
                missing += 1
                continue
            convert(src, os.path.join(out, name % lang + '.jpg'))
    sys.exit(1 if missing else 0)


if __name__ == '__main__':
    main()
