#!/usr/bin/env python3
"""Draws the pictures of the "Edit Pattern" dialog:

  button_NNN.bmp   the 20 x 18 pictures of the tool buttons (pencil 265, blend 262, flood fill 264,
                   move 263) and of the invert (268) and flip (267 left to right, 266 top to
                   bottom) buttons, 16 colours whose black, grey, silver and white the program maps
                   to the system's button colours;
  blend_5077.bmp   the blend tool's cursor picture, 32 x 32 in 16 colours: white where the blend
                   colour shows (the program maps white to it), black elsewhere;
  blend_271.bmp    its mask, one bit: black where the picture shows, white where the screen does;
  flood_141.cur    the flood fill's cursor, a tipped paint can, black on a white outline.

Run it after changing a picture:
    python3 resources/pattern_editor/pattern_pictures.py
Only the standard library is needed.
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cursor_file import write_cursor  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

BLACK, RED, GREY, SILVER, BLUE, WHITE = 0, 9, 8, 7, 12, 15
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]


class Canvas:
    def __init__(self, width, height, paper=SILVER):
        self.width, self.height = width, height
        self.px = [[paper] * width for _ in range(height)]

    def dot(self, x, y, c=BLACK):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=BLACK):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n + 1):
            t = i / n if n else 0.0
            self.dot(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), c)

    def rect(self, x0, y0, x1, y1, c=BLACK):
        for a, b, p, q in ((x0, y0, x1, y0), (x1, y0, x1, y1), (x1, y1, x0, y1), (x0, y1, x0, y0)):
            self.line(a, b, p, q, c)

    def fill(self, x0, y0, x1, y1, c=BLACK):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def save(self, name):
        stride = ((self.width * 4 + 31) // 32) * 4
        rows = []
        for y in reversed(range(self.height)):
            row = bytearray(stride)
            for x in range(self.width):
                row[x // 2] |= self.px[y][x] << (4 if x % 2 == 0 else 0)
            rows.append(bytes(row))
        pixels = b"".join(rows)
        palette = b"".join(bytes([b, g, r, 0]) for r, g, b in PALETTE)
        offset = 14 + 40 + len(palette)
        header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(header + info + palette + pixels)


def save_mono(name, width, height, shows):
    """A one-bit bitmap: black (0) where shows(x, y), white (1) elsewhere."""
    stride = ((width + 31) // 32) * 4
    rows = []
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if not shows(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + palette + pixels)


# -- Button pictures, 20 x 18 ----------------------------------------------------------------------

def grid(c):
    c.rect(3, 2, 16, 15, GREY)


def pencil(c):
    c.line(5, 14, 14, 5)
    c.line(7, 15, 16, 6)
    c.line(14, 5, 16, 6)
    c.line(16, 6, 16, 7)
    c.line(5, 14, 4, 16)
    c.line(7, 15, 4, 16)
    c.line(12, 6, 15, 9, GREY)


def blend(c):
    # Two overlapping swatches: black, white and the grey between them.
    c.fill(3, 3, 11, 11, BLACK)
    c.fill(8, 7, 16, 15, WHITE)
    c.fill(8, 7, 11, 11, GREY)
    c.rect(8, 7, 16, 15)


def flood(c):
    # A tipped can pouring onto the floor.
    c.line(4, 8, 9, 3)
    c.line(9, 3, 14, 8)
    c.line(14, 8, 9, 13)
    c.line(9, 13, 4, 8)
    c.fill(8, 7, 10, 9, WHITE)
    c.line(4, 8, 3, 12, BLUE)
    c.fill(2, 12, 4, 14, BLUE)
    c.line(2, 15, 16, 15)


def move(c):
    c.line(10, 2, 10, 15)
    c.line(3, 9, 17, 9)
    for d in range(1, 4):
        c.line(10 - d, 2 + d, 10 + d, 2 + d)
        c.line(10 - d, 15 - d, 10 + d, 15 - d)
        c.line(3 + d, 9 - d, 3 + d, 9 + d)
        c.line(17 - d, 9 - d, 17 - d, 9 + d)


def invert(c):
    c.fill(3, 3, 9, 14, BLACK)
    c.fill(10, 3, 16, 14, WHITE)
    c.rect(3, 3, 16, 14)


def flip_horizontal(c):
    c.line(10, 2, 10, 15, GREY)
    c.line(3, 13, 8, 5)
    c.line(8, 5, 8, 13)
    c.line(3, 13, 8, 13)
    c.fill(12, 5, 12, 13, BLACK)
    c.line(12, 5, 17, 13)
    c.line(12, 13, 17, 13)


def flip_vertical(c):
    c.line(2, 9, 17, 9, GREY)
    c.line(4, 7, 12, 2)
    c.line(4, 7, 12, 7)
    c.line(12, 2, 12, 7)
    c.line(4, 11, 12, 16)
    c.line(4, 11, 12, 11)
    c.line(12, 11, 12, 16)


BUTTONS = {262: blend, 263: move, 264: flood, 265: pencil, 266: flip_vertical, 267: flip_horizontal, 268: invert}


# -- The blend cursor: a round brush tip around its hot spot (7, 7) ---------------------------------

def in_tip(x, y):
    return (x - 7) ** 2 + (y - 7) ** 2 <= 36


def on_outline(x, y):
    return in_tip(x, y) and not all(in_tip(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def blend_cursor():
    c = Canvas(32, 32, BLACK)
    for y in range(32):
        for x in range(32):
            if in_tip(x, y) and not on_outline(x, y):
                c.dot(x, y, WHITE)
    c.save("blend_5077.bmp")
    save_mono("blend_271.bmp", 32, 32, lambda x, y: in_tip(x, y) or (x == 7 and 14 <= y <= 20))


# -- The flood fill's cursor ----------------------------------------------------------------------

def segment(x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    return {(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)) for i in range(n + 1)}


def flood_cursor():
    # The can's body tipped to the left, paint running down to the hot spot at the bottom left.
    p = segment(8, 12, 16, 4) | segment(16, 4, 24, 12) | segment(24, 12, 16, 20) | segment(16, 20, 8, 12)
    p |= segment(16, 4, 20, 1) | segment(20, 1, 23, 4)
    p |= segment(8, 12, 4, 16) | segment(4, 16, 3, 24)
    p |= {(x, y) for x in range(2, 5) for y in range(24, 28)}
    write_cursor(os.path.join(HERE, "flood_141.cur"), p, (3, 27))


def main():
    for number, paint in BUTTONS.items():
        c = Canvas(20, 18)
        paint(c)
        c.save("button_%d.bmp" % number)
    blend_cursor()
    flood_cursor()


if __name__ == "__main__":
    main()
