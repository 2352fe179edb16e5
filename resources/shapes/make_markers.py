#!/usr/bin/env python3
"""Writes the markers of a polygon drag: the letters A (294) and B (295), 7 x 9 pixels, one bit
deep. Set bits are the letter: the markers are drawn inverting, so the clear bits leave the
drawing as it is."""
import os
import struct

WIDTH = 7
HEIGHT = 9

LETTERS = {
    "marker_a.bmp": [
        "..XXX..",
        ".X...X.",
        "X.....X",
        "X.....X",
        "XXXXXXX",
        "X.....X",
        "X.....X",
        "X.....X",
        ".......",
    ],
    "marker_b.bmp": [
        "XXXXXX.",
        "X.....X",
        "X.....X",
        "XXXXXX.",
        "X.....X",
        "X.....X",
        "X.....X",
        "XXXXXX.",
        ".......",
    ],
}


def write_bitmap(path, rows):
    stride = 4  # one 32-bit word holds a row of seven bits
    bits = b""
    for row in reversed(rows):  # bottom-up
        value = 0
        for x, c in enumerate(row):
            if c == "X":
                value |= 0x80 >> x
        bits += bytes([value, 0, 0, 0])
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 1, 0, len(bits), 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    assert len(bits) == stride * HEIGHT
    with open(path, "wb") as f:
        f.write(header + info + palette + bits)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, rows in LETTERS.items():
        assert len(rows) == HEIGHT and all(len(r) == WIDTH for r in rows)
        write_bitmap(os.path.join(here, name), rows)
