#!/usr/bin/env python3
"""The layers of the window code: each folder of win32/ includes only the folders below it.

    app/                 start-up, main window, command table, key dispatch
    documents/ search/ tools/ external/ appearance/ printing/   the features
    view/                edit view, view_text, status bar, buffers, message boxes, process values
    settings/            vorna.ini and the values found before it is read
    core/                the platform-free text logic

resources/ (ids, menus, dialogs) may be included from every layer. The feature folders do not
include each other, except along the edges of ALLOWED_SIDEWAYS below.

Prints every include that goes up a layer or sideways, as file:line, and exits 1 when there is
one.  usage: check-layers.py [REPOSITORY_ROOT]
"""
import os
import re
import sys

LAYERS = {
    'core': 0,
    'settings': 1,
    'view': 2,
    'documents': 3, 'search': 3, 'tools': 3, 'external': 3, 'appearance': 3, 'printing': 3,
    'app': 4,
}
EVERYWHERE = {'resources'}

# Features that build on another feature, each edge with its reason. Together they form no cycle.
ALLOWED_SIDEWAYS = {
    # A file that is opened chooses the view's font (the special font of its file type).
    ('documents', 'appearance'),
    # The character table and the line tools show and measure in the view's fonts.
    ('tools', 'appearance'),
    # Base64 to File asks for its name with the save dialog and writes through the safe write;
    # the character table sets the format menu.
    ('tools', 'documents'),
    # The printing font follows the view's font.
    ('printing', 'appearance'),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The layer folder an include names, or None for one outside the layers."""
    top = path.split('/')[0]
    return top if top in LAYERS or top in EVERYWHERE else None


def violations(root):
    found = []
    win32 = os.path.join(root, 'win32')
    for directory, _, names in sorted(os.walk(win32)):
        for name in sorted(names):
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(directory, name)
            source = os.path.relpath(path, win32).split(os.sep)[0]
            if source not in LAYERS:
                continue
            with open(path, errors='replace') as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = folder_of(match.group(1))
                    if target is None or target in EVERYWHERE or target == source:
                        continue
                    where = f'{os.path.relpath(path, root)}:{number}'
                    if LAYERS[target] > LAYERS[source]:
                        found.append(f'{where}: {source}/ includes {match.group(1)}, a layer above it')
                    elif LAYERS[target] == LAYERS[source] and (source, target) not in ALLOWED_SIDEWAYS:
                        found.append(f'{where}: {source}/ includes {match.group(1)} of another feature')
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
    found = violations(root)
    for line in found:
        print(line)
    print(f'{len(found)} layer violations')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
