#!/usr/bin/python3
"""The page's icons for a home screen, made from the game's own icon.

    /usr/bin/python3 tools/pictures/make_web_icons.py

writes web/page/icons/icon-192.png and icon-512.png: assets/MainIcon.gif
enlarged by whole steps, pixel for pixel, and centred on a transparent square
(the sizes that browsers ask of an installable page). Running it twice gives
the same bytes.
"""

import os

from PIL import Image

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SIZES = (192, 512)


def icon(source, size):
    step = size // max(source.size)
    large = source.resize((source.width * step, source.height * step), Image.NEAREST)
    square = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    square.paste(large, ((size - large.width) // 2, (size - large.height) // 2))
    return square


def main():
    source = Image.open(os.path.join(ROOT, "assets", "MainIcon.gif")).convert("RGBA")
    out = os.path.join(ROOT, "web", "page", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        icon(source, size).save(os.path.join(out, "icon-%d.png" % size), optimize=True)


if __name__ == "__main__":
    main()
