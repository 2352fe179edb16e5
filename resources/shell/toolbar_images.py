#!/usr/bin/env python3
"""Draws the main tool bar's pictograms into toolbar.png: one 32 x 32 image per button, left to
right in the order of the bar's buttons, on a transparent background.

Run it after changing a picture: python3 resources/shell/toolbar_images.py
Only the standard library is needed. Shapes are sampled 4 x 4 per pixel, so edges are smooth.
Coordinates are pixels of the 32 x 32 image, y growing downwards.
"""

import math
import os
import struct
import zlib

SIZE = 32
SUB = 4  # samples per pixel along each axis

INK = (48, 48, 56)
WHITE = (255, 255, 255)
PAPER = (250, 250, 246)
GREY = (160, 164, 172)
LIGHT = (214, 218, 226)
YELLOW = (246, 200, 72)
DARK_YELLOW = (214, 160, 40)
BLUE = (58, 110, 200)
LIGHT_BLUE = (150, 190, 240)
GREEN = (52, 160, 80)
RED = (210, 60, 50)
ORANGE = (240, 150, 50)
SKY = (170, 215, 245)
BROWN = (150, 100, 60)


class Canvas:
    """Premultiplied RGBA samples of one image."""

    def __init__(self):
        n = SIZE * SUB
        self.n = n
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(n * n)]

    def paint(self, bbox, covered, colour, alpha=1.0):
        x0, y0, x1, y1 = bbox
        n = self.n
        i0 = max(0, int(math.floor(x0 * SUB)))
        i1 = min(n, int(math.ceil(x1 * SUB)))
        j0 = max(0, int(math.floor(y0 * SUB)))
        j1 = min(n, int(math.ceil(y1 * SUB)))
        r, g, b = (c / 255.0 for c in colour)
        for j in range(j0, j1):
            y = (j + 0.5) / SUB
            row = j * n
            for i in range(i0, i1):
                x = (i + 0.5) / SUB
                if covered(x, y):
                    p = self.px[row + i]
                    k = 1.0 - alpha
                    p[0] = r * alpha + p[0] * k
                    p[1] = g * alpha + p[1] * k
                    p[2] = b * alpha + p[2] * k
                    p[3] = alpha + p[3] * k

    def pixels(self):
        """The image as rows of straight (not premultiplied) RGBA bytes."""
        rows = []
        area = SUB * SUB
        for y in range(SIZE):
            row = bytearray()
            for x in range(SIZE):
                acc = [0.0, 0.0, 0.0, 0.0]
                for j in range(SUB):
                    base = (y * SUB + j) * self.n + x * SUB
                    for i in range(SUB):
                        p = self.px[base + i]
                        for c in range(4):
                            acc[c] += p[c]
                a = acc[3] / area
                if a <= 0.0:
                    row += bytes(4)
                    continue
                row += bytes(min(255, int(acc[c] / acc[3] * 255 + 0.5)) for c in range(3))
                row.append(min(255, int(a * 255 + 0.5)))
            rows.append(bytes(row))
        return rows


def segment_distance(x, y, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
    px, py = ax + t * dx - x, ay + t * dy - y
    return math.hypot(px, py)


def inside_polygon(x, y, points):
    inside = False
    n = len(points)
    for k in range(n):
        x1, y1 = points[k]
        x2, y2 = points[(k + 1) % n]
        if (y1 > y) != (y2 > y):
            xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < xc:
                inside = not inside
    return inside


def bounds(points, margin):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin)


class Icon:
    def __init__(self):
        self.c = Canvas()

    def polygon(self, points, fill=None, stroke=INK, width=1.0):
        if fill is not None:
            self.c.paint(bounds(points, 0), lambda x, y: inside_polygon(x, y, points), fill)
        if stroke is not None:
            edges = list(zip(points, points[1:] + points[:1]))
            h = width / 2
            self.c.paint(bounds(points, h), lambda x, y: any(segment_distance(x, y, a, b) <= h for a, b in edges),
                         stroke)

    def rect(self, x0, y0, x1, y1, fill=None, stroke=INK, width=1.0):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill, stroke, width)

    def lines(self, points, colour=INK, width=1.0, alpha=1.0):
        edges = list(zip(points, points[1:]))
        h = width / 2
        self.c.paint(bounds(points, h), lambda x, y: any(segment_distance(x, y, a, b) <= h for a, b in edges),
                     colour, alpha)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=INK, width=1.0):
        def f(x, y):
            return math.hypot((x - cx) / rx, (y - cy) / ry)
        if fill is not None:
            self.c.paint((cx - rx, cy - ry, cx + rx, cy + ry), lambda x, y: f(x, y) <= 1.0, fill)
        if stroke is not None:
            h = width / 2
            r = min(rx, ry)
            self.c.paint((cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h),
                         lambda x, y: abs(f(x, y) - 1.0) * r <= h, stroke)

    def arc(self, cx, cy, r, start, end, colour=INK, width=1.0):
        """A circular arc from angle start to end in degrees, counter-clockwise on screen."""
        steps = max(8, int(abs(end - start) / 6))
        points = []
        for k in range(steps + 1):
            a = math.radians(start + (end - start) * k / steps)
            points.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        self.lines(points, colour, width)
        return points


def arrow_head(icon, tip, direction, size, colour):
    """A filled triangular head whose point is tip, pointing along direction (degrees, y up)."""
    a = math.radians(direction)
    dx, dy = math.cos(a), -math.sin(a)
    bx, by = tip[0] - dx * size, tip[1] - dy * size
    nx, ny = -dy * size * 0.6, dx * size * 0.6
    icon.polygon([tip, (bx + nx, by + ny), (bx - nx, by - ny)], fill=colour, stroke=colour, width=0.5)


def page(icon, x0, y0, x1, y1, fold=5):
    icon.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], fill=PAPER)
    icon.lines([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)])


def handles(icon, points, size=2.6):
    for x, y in points:
        h = size / 2
        icon.rect(x - h, y - h, x + h, y + h, fill=INK, stroke=None)


def open_file():
    i = Icon()
    i.polygon([(3.5, 8.5), (11.5, 8.5), (14, 11), (25.5, 11), (25.5, 26.5), (3.5, 26.5)], fill=DARK_YELLOW)
    i.polygon([(7.5, 15.5), (29.5, 15.5), (25.5, 26.5), (3.5, 26.5)], fill=YELLOW)
    i.lines([(19, 10), (21, 5.5), (26, 4.5)], GREEN, 1.8)
    arrow_head(i, (28.5, 4), 10, 4.5, GREEN)
    return i


def save_file():
    i = Icon()
    i.polygon([(4.5, 4.5), (24.5, 4.5), (27.5, 7.5), (27.5, 27.5), (4.5, 27.5)], fill=BLUE)
    i.rect(9.5, 4.5, 22.5, 12.5, fill=LIGHT)
    i.rect(18, 6, 21, 11, fill=BLUE, stroke=None)
    i.rect(8.5, 16.5, 23.5, 27.5, fill=PAPER)
    i.lines([(11, 20), (21, 20)], GREY, 1.0)
    i.lines([(11, 23.5), (21, 23.5)], GREY, 1.0)
    return i


def import_image():
    i = Icon()
    i.rect(8.5, 9.5, 29.5, 27.5, fill=SKY)
    i.polygon([(9, 27), (16, 17), (21, 23), (24, 20), (29, 27)], fill=GREEN, stroke=None)
    i.ellipse(24.5, 14.5, 2.5, 2.5, fill=YELLOW, stroke=None)
    i.rect(8.5, 9.5, 29.5, 27.5)
    i.lines([(2.5, 5), (9, 11.5)], RED, 2.2)
    arrow_head(i, (13, 15.5), -45, 6, RED)
    return i


def page_setup():
    i = Icon()
    page(i, 7.5, 3.5, 24.5, 28.5)
    i.rect(10.5, 8.5, 21.5, 24.5, fill=None, stroke=LIGHT_BLUE, width=1.0)
    i.lines([(3, 6), (3, 26)], BLUE, 1.2)
    arrow_head(i, (3, 3.5), 90, 3.5, BLUE)
    arrow_head(i, (3, 28.5), -90, 3.5, BLUE)
    i.lines([(13.5, 14), (18.5, 14)], GREY, 1.0)
    i.lines([(13.5, 17), (18.5, 17)], GREY, 1.0)
    i.lines([(13.5, 20), (17, 20)], GREY, 1.0)
    return i


def print_file():
    i = Icon()
    i.rect(9.5, 3.5, 22.5, 13.5, fill=PAPER)
    i.polygon([(3.5, 12.5), (28.5, 12.5), (28.5, 23.5), (3.5, 23.5)], fill=LIGHT)
    i.rect(8.5, 19.5, 23.5, 28.5, fill=PAPER)
    i.lines([(11, 23), (21, 23)], GREY, 1.0)
    i.lines([(11, 25.5), (19, 25.5)], GREY, 1.0)
    i.ellipse(25, 16, 1.2, 1.2, fill=GREEN, stroke=None)
    return i


def undo():
    i = Icon()
    i.arc(16.5, 18, 9, 150, -90, BLUE, 3.0)
    arrow_head(i, (4.5, 11.5), 165, 7.5, BLUE)
    return i


def duplicate():
    i = Icon()
    i.rect(4.5, 4.5, 20.5, 18.5, fill=LIGHT_BLUE)
    i.rect(11.5, 12.5, 27.5, 26.5, fill=BLUE)
    return i


def shapes_pair(i):
    i.rect(5.5, 7.5, 16.5, 18.5, fill=LIGHT_BLUE)
    i.ellipse(20.5, 20.5, 6.5, 6.5, fill=YELLOW)


def select_all():
    i = Icon()
    shapes_pair(i)
    handles(i, [(5.5, 7.5), (16.5, 7.5), (5.5, 18.5), (16.5, 18.5)])
    handles(i, [(14, 14), (27, 14), (14, 27), (27, 27)])
    return i


def select_none():
    i = Icon()
    shapes_pair(i)
    for k in range(0, 30, 4):
        i.lines([(2 + k, 2.5), (min(4 + k, 30), 2.5)], GREY, 1.0)
        i.lines([(2 + k, 29.5), (min(4 + k, 30), 29.5)], GREY, 1.0)
        i.lines([(2.5, 2 + k), (2.5, min(4 + k, 30))], GREY, 1.0)
        i.lines([(29.5, 2 + k), (29.5, min(4 + k, 30))], GREY, 1.0)
    return i


def magnifier(i):
    i.lines([(19, 19), (27.5, 27.5)], INK, 3.5)
    i.ellipse(13, 13, 8.5, 8.5, fill=SKY, stroke=INK, width=2.0)


def restore_zoom():
    i = Icon()
    magnifier(i)
    i.arc(13, 13.5, 4.5, 200, -60, BLUE, 1.8)
    arrow_head(i, (8.5, 11.5), 120, 4.5, BLUE)
    return i


def home_view():
    i = Icon()
    i.rect(7.5, 15.5, 24.5, 27.5, fill=PAPER)
    i.polygon([(3.5, 16.5), (16, 4.5), (28.5, 16.5)], fill=RED)
    i.rect(13.5, 19.5, 18.5, 27.5, fill=BROWN)
    i.rect(20.5, 6.5, 23.5, 11, fill=GREY)
    return i


def two_squares(selected_in_front):
    """The selected (blue) square in front of the other one, or behind it."""
    i = Icon()
    i.rect(4.5, 4.5, 19.5, 19.5, fill=LIGHT if selected_in_front else BLUE)
    i.rect(12.5, 12.5, 27.5, 27.5, fill=BLUE if selected_in_front else LIGHT)
    return i


def one_step(up):
    i = Icon()
    i.rect(2.5, 12.5, 15.5, 25.5, fill=LIGHT)
    i.rect(6.5, 8.5, 19.5, 21.5, fill=BLUE if up else LIGHT_BLUE)
    i.rect(10.5, 4.5, 23.5, 17.5, fill=LIGHT)
    if up:
        i.lines([(26.5, 28), (26.5, 18)], GREEN, 2.2)
        arrow_head(i, (26.5, 12), 90, 6, GREEN)
    else:
        i.lines([(26.5, 12), (26.5, 22)], RED, 2.2)
        arrow_head(i, (26.5, 28.5), -90, 6, RED)
    return i


def group():
    i = Icon()
    i.rect(6.5, 6.5, 17.5, 17.5, fill=LIGHT_BLUE)
    i.ellipse(19.5, 19.5, 6, 6, fill=YELLOW)
    handles(i, [(4, 4), (28, 4), (4, 28), (28, 28)], 3.0)
    return i


def ungroup():
    i = Icon()
    i.rect(4.5, 4.5, 14.5, 14.5, fill=LIGHT_BLUE)
    i.ellipse(22, 22, 5.5, 5.5, fill=YELLOW)
    handles(i, [(4.5, 4.5), (14.5, 4.5), (4.5, 14.5), (14.5, 14.5)], 2.4)
    handles(i, [(16.5, 16.5), (27.5, 16.5), (16.5, 27.5), (27.5, 27.5)], 2.4)
    return i


def flip(horizontal):
    i = Icon()
    left = [(3.5, 25.5), (13.5, 25.5), (13.5, 7.5)]
    right = [(28.5, 25.5), (18.5, 25.5), (18.5, 7.5)]
    if not horizontal:
        left = [(y, x) for x, y in left]
        right = [(y, x) for x, y in right]
    i.polygon(left, fill=BLUE)
    i.polygon(right, fill=WHITE, stroke=GREY)
    for k in range(0, 30, 4):
        a, b = 1.5 + k, min(3.5 + k, 30.5)
        if horizontal:
            i.lines([(16, a), (16, b)], RED, 1.2)
        else:
            i.lines([(a, 16), (b, 16)], RED, 1.2)
    return i


def padlock(closed):
    i = Icon()
    if closed:
        i.arc(16, 13, 6, 0, 180, INK, 2.6)
        i.lines([(10, 13), (10, 15)], INK, 2.6)
        i.lines([(22, 13), (22, 15)], INK, 2.6)
    else:
        i.arc(22, 9, 6, 0, 180, INK, 2.6)
        i.lines([(28, 9), (28, 13)], INK, 2.6)
        i.lines([(16, 9), (16, 15)], INK, 2.6)
    i.rect(6.5, 14.5, 25.5, 28.5, fill=YELLOW if closed else ORANGE)
    i.ellipse(16, 20, 2, 2, fill=INK, stroke=None)
    i.lines([(16, 21), (16, 25)], INK, 1.6)
    return i


# The bar's buttons, separators left out: Open, Save, Import Image, Page Setup, Print, Undo,
# Duplicate, Select All, Select None, Restore Prev. Zoom, Home View, Bring To Front, Send To
# Back, Move Forward One, Move Back One, Group, Ungroup, Flip Horizontal, Flip Vertical, Lock,
# Unlock.
IMAGES = [
    open_file, save_file, import_image, page_setup, print_file, undo, duplicate, select_all, select_none,
    restore_zoom, home_view, lambda: two_squares(True), lambda: two_squares(False), lambda: one_step(True), lambda: one_step(False), group, ungroup,
    lambda: flip(True), lambda: flip(False), lambda: padlock(True), lambda: padlock(False),
]


def write_png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    strips = [make().c.pixels() for make in IMAGES]
    rows = [b"".join(strip[y] for strip in strips) for y in range(SIZE)]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "toolbar.png")
    write_png(path, SIZE * len(strips), SIZE, rows)


if __name__ == "__main__":
    main()
