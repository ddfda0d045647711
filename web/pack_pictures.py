#!/usr/bin/python3
"""The page's pictures in one file, which loads in one request rather than
one for each of the game's many small pictures.

    pack_pictures.py OUTPUT PICTURE...

OUTPUT starts with a line `FILE OFFSET LENGTH` for each picture (its file
name, and where its bytes lie after the head), then an empty line, then
every picture's bytes as they are in assets/.
"""

import os
import sys


def main():
    output, pictures = sys.argv[1], sys.argv[2:]
    head, body = [], bytearray()
    for path in pictures:
        with open(path, "rb") as picture:
            data = picture.read()
        head.append("%s %d %d\n" % (os.path.basename(path), len(body), len(data)))
        body += data
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "wb") as out:
        out.write(("".join(head) + "\n").encode("ascii"))
        out.write(body)


if __name__ == "__main__":
    main()
