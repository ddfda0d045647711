#!/usr/bin/python3
"""The desktop's bitmap sans for the page: browsers draw no bitmap-only face,
so each strike's letters are copied, pixel for pixel, into one picture the
page draws them from, with what the page needs to set them as the desktop
does (each letter's place in the picture and its advance, the strike's
ascent and descent).

  glyph_atlas.py FONT OUT.png OUT.json
"""

import json
import sys

from PIL import Image, ImageDraw, ImageFont

# The face comes in strikes of 13, 16 and 20 pixels, but the desktop's
# toolkit loads it from its file with the first alone and draws every size
# of it there.
STRIKES = (13,)
# Printable ASCII and Latin-1, and the few others a caption may hold.
CHARACTERS = [chr(c) for c in list(range(32, 127)) + list(range(160, 256))] + list("‘’“”–—…€•")


def drawn(font, char):
    """A letter's pixels, to tell the face's own letters from its stand-in
    for those it lacks."""
    picture = Image.new("1", (48, 48))
    ImageDraw.Draw(picture).text((8, 0), char, font=font, fill=1)
    return picture.tobytes()


def strike_letters(font_path, pixels):
    font = ImageFont.truetype(font_path, pixels, layout_engine=ImageFont.Layout.BASIC)
    ascent, descent = font.getmetrics()
    missing = drawn(font, "\uffff")
    letters = []
    for char in CHARACTERS:
        if char != " " and drawn(font, char) == missing:
            continue
        advance = int(font.getlength(char, mode="1"))
        left, _, right, _ = font.getbbox(char, mode="1", anchor="la")
        start, end = min(0, left), max(advance, right)
        letters.append((char, start, end - start, advance))
    return font, ascent, descent, letters


def main():
    font_path, picture_path, table_path = sys.argv[1:4]
    strikes = [strike_letters(font_path, pixels) for pixels in STRIKES]
    width = max(sum(w for _, _, w, _ in letters) for _, _, _, letters in strikes)
    height = sum(a + d for _, a, d, _ in strikes)
    atlas = Image.new("LA", (width, height), (255, 0))
    draw = ImageDraw.Draw(atlas)
    draw.fontmode = "1"  # the strike's own pixels, no smoothing
    table = {}
    top = 0
    for pixels, (font, ascent, descent, letters) in zip(STRIKES, strikes):
        x = 0
        placed = {}
        for char, start, cell, advance in letters:
            draw.text((x - start, top), char, font=font, fill=(255, 255), anchor="la")
            placed[char] = [x, start, cell, advance]
            x += cell
        table[str(pixels)] = {"top": top, "ascent": ascent, "descent": descent, "letters": placed}
        top += ascent + descent
    atlas.save(picture_path, optimize=True)
    with open(table_path, "w", encoding="utf-8") as out:
        json.dump(table, out, ensure_ascii=False, separators=(",", ":"))


if __name__ == "__main__":
    main()
