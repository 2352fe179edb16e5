#!/usr/bin/env python3
"""Draws the one-bit picture strips of the attribute menus and windows:

  endmarks.bmp     54 x 208: sixteen rows of 13 pixels, row k showing end-mark kind k on a line,
                   the first end's mark within x 2-26 and the second end's within x 27-51,
                   both on y 13k + 1 to 13k + 11 (the middle of the row at 13k + 6).
  line_widths.bmp  70 x 176: eleven cells of 70 x 16, one per line width the width menu offers
                   (H, 0.5, 0.75, 1, 2, 3, 5, 7, 9, 11, 13): the width written on the left and a
                   bar of that many pixels (one for the fractions) on the right.

Bits are 0 for ink and 1 for paper, so that a device context's text colour paints the ink and its
background colour the paper. Run it after changing a picture:
    python3 resources/attributes/attribute_bitmaps.py
Only the standard library is needed.
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


class Bitmap:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.ink = [[False] * width for _ in range(height)]

    def dot(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.ink[y][x] = True

    def hline(self, x0, x1, y):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.dot(x, y)

    def vline(self, x, y0, y1):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.dot(x, y)

    def line(self, x0, y0, x1, y1):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n + 1):
            t = i / n if n else 0.0
            self.dot(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t))

    def rect(self, x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y)

    def save(self, name):
        stride = ((self.width + 31) // 32) * 4
        rows = []
        for y in reversed(range(self.height)):  # bottom-up
            row = bytearray(stride)
            for x in range(self.width):
                if not self.ink[y][x]:
                    row[x // 8] |= 0x80 >> (x % 8)
            rows.append(bytes(row))
        pixels = b"".join(rows)
        palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
        offset = 14 + 40 + len(palette)
        header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(header + info + palette + pixels)


# -- End marks --------------------------------------------------------------------------------

def polygon(b, points, filled):
    """Outline of a closed polygon; filled also paints the pixels whose centres lie inside."""
    n = len(points)
    if filled:
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(min(ys), max(ys) + 1):
            for x in range(min(xs), max(xs) + 1):
                inside = False
                for i in range(n):
                    (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
                    if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                        inside = not inside
                if inside:
                    b.dot(x, y)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        b.line(x0, y0, x1, y1)


def arrow(b, tip, y, d, length, half, filled, notch=0):
    """A triangular head whose tip is at (tip, y), pointing in direction d (-1 left, +1 right);
    a notch moves the middle of its back towards the tip."""
    base = tip - d * length
    back = base + d * notch
    polygon(b, [(tip, y), (base, y - half), (back, y), (base, y + half)], filled)


def circle(b, cx, cy, r, filled):
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if (filled and d <= r + 0.3) or (not filled and abs(d - r) <= 0.5):
                b.dot(x, y)


def mark(b, kind, tip, y, d):
    """Mark kind at the line end (tip, y); d points away from the line."""
    if kind in (1, 2):
        arrow(b, tip, y, d, 7, 3, kind == 2)
    elif kind in (3, 4):
        arrow(b, tip, y, d, 11, 4, kind == 4, notch=3)
    elif kind in (5, 6):
        arrow(b, tip, y, d, 11, 4, kind == 6)
    elif kind in (7, 8):
        circle(b, tip - d * 2, y, 2, kind == 8)
    elif kind in (9, 10):
        circle(b, tip - d * 4, y, 4, kind == 10)
    elif kind in (11, 12):
        h = 3 if kind == 11 else 5
        c = tip - d * h
        b.line(c - h, y + h, c + h, y - h)
    elif kind == 13:
        c = tip - d * 4
        b.line(c - 4, y - 4, c + 4, y + 4)
        b.line(c - 4, y + 4, c + 4, y - 4)
    elif kind in (14, 15):
        # Line arrows: two strokes; the closed one also has its base.
        base = tip - d * 10
        b.line(tip, y, base, y - 4)
        b.line(tip, y, base, y + 4)
        if kind == 14:
            b.vline(base, y - 4, y + 4)


def endmarks():
    b = Bitmap(54, 208)
    for k in range(16):
        y = 13 * k + 6
        left, right = 2, 51
        b.hline(left, right, y)
        for tip, d in ((left, -1), (right, 1)):
            # Open heads and rings show the paper inside them.
            inside = {1: 7, 3: 8, 5: 11, 7: 4, 9: 8}.get(k, 0)
            for i in range(1, inside):
                b.ink[y][tip - d * i] = False
            mark(b, k, tip, y, d)
    b.save("endmarks.bmp")


# -- Line widths ------------------------------------------------------------------------------

# A 5 x 7 font for the width labels (the point two pixels square).
GLYPHS = {
    "0": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "#...#", ".###."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    ".": ["..", "..", "..", "..", "..", "##", "##"],
}


def text(b, s, right, top):
    widths = [len(GLYPHS[c][0]) for c in s]
    x = right - (sum(widths) + len(s) - 1)
    for c, w in zip(s, widths):
        for j, row in enumerate(GLYPHS[c]):
            for i, p in enumerate(row):
                if p == "#":
                    b.dot(x + i, top + j)
        x += w + 1


def line_widths():
    cells = [("H", 1), ("0.5", 1), ("0.75", 1)] + [(str(n), n) for n in (1, 2, 3, 5, 7, 9, 11, 13)]
    b = Bitmap(70, 16 * len(cells))
    for i, (label, thickness) in enumerate(cells):
        top = 16 * i
        text(b, label, 21, top + 4)
        bar = top + (16 - thickness) // 2
        b.rect(26, bar, 67, bar + thickness - 1)
    b.save("line_widths.bmp")


if __name__ == "__main__":
    endmarks()
    line_widths()
