#!/usr/bin/env python3
"""Draws the two rulers above the dash style editor, 351 x 21 pixels each, at the editor's scale
of 3 pixels per point (pixel x is 3 x points from the editor's left edge):

  ruler_inch.bmp  a tick every eighth of an inch (27 pixels), longer at the quarters, halves
                  and whole inches, the whole inches numbered;
  ruler_cm.bmp    a tick every millimetre (72 / 25.4 points), longer at 5 mm and whole
                  centimetres, the centimetres numbered.

Black ink on silver paper in a 16-colour picture, so that the mapped-bitmap loader turns them
into the button text and button face colours. Run it after changing a ruler:
    python3 resources/dash_gradient/ruler_bitmaps.py
Only the standard library is needed.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 351, 21
PIXELS_PER_POINT = 3

# 3 x 5 digits, rows top to bottom, '#' ink.
DIGITS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", "###", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
}


class Ruler:
    def __init__(self):
        self.ink = [[False] * WIDTH for _ in range(HEIGHT)]

    def dot(self, x, y):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.ink[y][x] = True

    def tick(self, x, length):
        for y in range(HEIGHT - length, HEIGHT):
            self.dot(x, y)

    def number(self, x, text):
        for i, ch in enumerate(text):
            for row, bits in enumerate(DIGITS[ch]):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.dot(x + 4 * i + col, 2 + row)

    def save(self, name):
        # 4 bits per pixel: colour 0 black (ink), colour 7 silver (paper).
        palette = [(0, 0, 0)] * 16
        palette[7] = (0xC0, 0xC0, 0xC0)
        stride = ((WIDTH * 4 + 31) // 32) * 4
        rows = []
        for y in reversed(range(HEIGHT)):  # bottom-up
            row = bytearray(stride)
            for x in range(WIDTH):
                value = 0 if self.ink[y][x] else 7
                row[x // 2] |= value << (4 if x % 2 == 0 else 0)
            rows.append(bytes(row))
        pixels = b"".join(rows)
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
        offset = 14 + 40 + len(table)
        header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(header + info + table + pixels)


def inch_ruler():
    r = Ruler()
    eighth = 72 * PIXELS_PER_POINT / 8
    k = 0
    while round(k * eighth) < WIDTH:
        x = round(k * eighth)
        length = 12 if k % 8 == 0 else 8 if k % 4 == 0 else 6 if k % 2 == 0 else 4
        r.tick(x, length)
        if k % 8 == 0:
            r.number(x + 2, str(k // 8))
        k += 1
    r.save("ruler_inch.bmp")


def cm_ruler():
    r = Ruler()
    millimetre = 72 / 25.4 * PIXELS_PER_POINT
    k = 0
    while round(k * millimetre) < WIDTH:
        x = round(k * millimetre)
        length = 12 if k % 10 == 0 else 7 if k % 5 == 0 else 4
        r.tick(x, length)
        if k % 10 == 0:
            r.number(x + 2, str(k // 10))
        k += 1
    r.save("ruler_cm.bmp")


if __name__ == "__main__":
    inch_ruler()
    cm_ruler()
