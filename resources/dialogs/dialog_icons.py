#!/usr/bin/env python3
"""Draws the icons of the drawing dialogs, 32-bit with alpha and an AND mask:

  layer_active.ico   16 x 16: the mark of the active layer in the Layer Setup list, a black
                     pointer within the top-left 9 x 8 pixels (the list draws the icon so that
                     this area is centred in its row).
  layer_visible.ico  16 x 16: the mark of a visible layer, an eye within the same 9 x 8 pixels.
  pages_down.ico     32 x 32: page numbering down the columns first (four pages, the path of
                     the numbering from the first page, marked by a dot).
  pages_across.ico   32 x 32: page numbering along the rows first.

Run it after changing a picture:
    python3 resources/dialogs/dialog_icons.py
Only the standard library is needed.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
BLUE = (0, 0, 160, 255)


class Icon:
    def __init__(self, size):
        self.size = size
        self.px = [[None] * size for _ in range(size)]

    def dot(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = colour

    def rect(self, left, top, right, bottom, fill, frame):
        for y in range(top, bottom):
            for x in range(left, right):
                edge = x in (left, right - 1) or y in (top, bottom - 1)
                self.dot(x, y, frame if edge else fill)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def save(self, name):
        n = self.size
        xor = b""
        for y in reversed(range(n)):
            for x in range(n):
                c = self.px[y][x]
                xor += bytes((c[2], c[1], c[0], c[3])) if c else b"\0\0\0\0"
        stride = ((n + 31) // 32) * 4
        mask = b""
        for y in reversed(range(n)):
            row = bytearray(stride)
            for x in range(n):
                if self.px[y][x] is None:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(row)
        header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        image = header + xor + mask
        directory = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(image), 6 + 16)
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(directory + entry + image)


def layer_active():
    icon = Icon(16)
    # A pointer: a triangle 9 wide and 8 high pointing right.
    for y in range(8):
        reach = 8 - abs(2 * y - 7) // 2 * 2
        for x in range(reach + 1):
            icon.dot(x, y, BLACK)
    return icon


def layer_visible():
    icon = Icon(16)
    # An eye: an outline of two arcs with a pupil.
    for x, top, bottom in ((0, 3, 4), (1, 2, 5), (2, 1, 6), (3, 1, 6), (4, 1, 6), (5, 1, 6), (6, 1, 6),
                           (7, 2, 5), (8, 3, 4)):
        icon.dot(x, top, BLACK)
        icon.dot(x, bottom, BLACK)
        for y in range(top + 1, bottom):
            icon.dot(x, y, WHITE)
    for x in range(3, 6):
        for y in range(2, 6):
            icon.dot(x, y, BLACK)
    return icon


def pages(order):
    icon = Icon(32)
    cells = [(2, 2), (2, 17), (17, 2), (17, 17)]  # column by column
    for left, top in cells:
        icon.rect(left, top, left + 13, top + 13, WHITE, GREY)
    centres = [(left + 6, top + 6) for left, top in cells]
    if order == "across":
        centres = [centres[0], centres[2], centres[1], centres[3]]
    for (x0, y0), (x1, y1) in zip(centres, centres[1:]):
        icon.line(x0, y0, x1, y1, BLUE)
    x, y = centres[0]
    icon.rect(x - 2, y - 2, x + 3, y + 3, BLUE, BLUE)
    x, y = centres[-1]
    for d in range(-2, 3):
        icon.dot(x + d, y + d, BLUE)
        icon.dot(x + d, y - d, BLUE)
    return icon


if __name__ == "__main__":
    layer_active().save("layer_active.ico")
    layer_visible().save("layer_visible.ico")
    pages("down").save("pages_down.ico")
    pages("across").save("pages_across.ico")
