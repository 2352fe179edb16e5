#!/usr/bin/env python3
"""Draws the pictures of the tool and alignment palettes, as 16-colour bitmaps whose black,
grey, silver and white the program maps to the system's button colours when it loads them:

  tool_NNN.bmp     one strip per tool-palette button, 18 pixels high and 20 pixels wide per tool
                   of the button's group, the tools in id order (NNN the bitmap's resource id);
  marker_mask.bmp, marker.bmp   the 3 x 3 group marker and its mask, printed into the lower right
                   corner of every image of a group of more than one tool;
  align_NNN.bmp    one 20 x 18 picture per alignment-palette button;
  dim_NNN.bmp      one 20 x 18 picture per dimension-palette button;
  attrib_NNN.bmp   the attribute palette's row icons, their swatch masks (white where the icon
                   shows, black where the swatch shows), its two pop-up pictures and the picture
                   of its opacity controls.

Run it after changing a picture:
    python3 resources/palettes/palette_bitmaps.py
Only the standard library is needed.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

BLACK, NAVY, GREY, SILVER, BLUE, WHITE = 0, 4, 8, 7, 12, 15
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
CELL_W, CELL_H = 20, 18


class Canvas:
    def __init__(self, width, height, paper=SILVER):
        self.width, self.height = width, height
        self.px = [[paper] * width for _ in range(height)]
        self.ox = 0

    def dot(self, x, y, c=BLACK):
        x += self.ox
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c=BLACK, dash=0):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n + 1):
            if dash and (i // dash) % 2:
                continue
            t = i / n if n else 0.0
            self.dot(round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t), c)

    def poly(self, pts, c=BLACK, closed=True, dash=0):
        for i in range(len(pts) - (0 if closed else 1)):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
            self.line(x0, y0, x1, y1, c, dash)

    def rect(self, x0, y0, x1, y1, c=BLACK, dash=0):
        self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], c, True, dash)

    def fill(self, x0, y0, x1, y1, c=BLACK):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def arc(self, cx, cy, rx, ry, a0, a1, c=BLACK):
        steps = max(8, int(abs(a1 - a0) / 360 * 8 * max(rx, ry)))
        pts = [(round(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps))),
                round(cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))) for i in range(steps + 1)]
        self.poly(pts, c, closed=False)

    def ellipse(self, cx, cy, rx, ry, c=BLACK):
        self.arc(cx, cy, rx, ry, 0, 360, c)

    def regular(self, cx, cy, r, n, start=90, c=BLACK):
        self.poly([(round(cx + r * math.cos(math.radians(start + 360 * k / n))),
                    round(cy - r * math.sin(math.radians(start + 360 * k / n)))) for k in range(n)], c)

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


def strip(name, painters):
    c = Canvas(CELL_W * len(painters), CELL_H)
    for i, paint in enumerate(painters):
        c.ox = CELL_W * i
        paint(c)
    c.save(name)


# -- Small pictures, each drawn in one 20 x 18 cell ----------------------------------------------

def arrow(c):
    c.poly([(6, 2), (6, 14), (9, 11), (11, 16), (13, 15), (11, 10), (15, 10)])
    for y in range(4, 13):
        c.line(7, y, 7 + max(0, min(y - 3, 13 - y)) // 1 if y < 10 else 8, y)


def rotate(c):
    c.arc(10, 9, 6, 6, 30, 300)
    c.poly([(15, 3), (15, 7), (11, 7)], closed=False)


def marquee(touching):
    def paint(c):
        c.rect(3, 3, 15, 14, dash=2)
        if touching:
            c.fill(11, 10, 17, 15, GREY)
    return paint


def line_at(angle):
    def paint(c):
        if angle is None:
            c.line(3, 15, 16, 3)
            return
        a = math.radians(angle)
        c.line(3, 14, 3 + round(13 * math.cos(a)), 14 - round(13 * math.sin(a)))
        c.line(3, 14, 16, 14, GREY)
        c.arc(3, 14, 5, 5, 0, angle, BLUE)
    return paint


def line_off(kind):
    def paint(c):
        if kind in ("line", "mid", "end", "straight"):
            c.line(2, 14, 16, 14, GREY)
            x = {"line": 9, "mid": 9, "end": 2, "straight": 9}[kind]
            c.line(x, 14, x + 6, 3)
            if kind == "mid":
                c.fill(8, 13, 10, 15, BLUE)
            if kind == "straight":
                c.line(x, 13, x + 6, 2, GREY)
        elif kind == "centre":
            c.rect(2, 8, 10, 15, GREY)
            c.fill(5, 11, 7, 12, BLUE)
            c.line(6, 11, 16, 2)
        else:
            c.ellipse(7, 11, 5, 5, GREY)
            if kind == "circle":
                c.line(7, 11, 17, 2)
            else:
                c.line(2, 4, 17, 8)
    return paint


def rectangle(centred):
    def paint(c):
        c.rect(3, 4, 16, 14)
        if centred:
            c.fill(9, 8, 10, 9, BLUE)
    return paint


def polygon_of(n):
    return lambda c: c.regular(10, 9, 7, n)


def rounded(kind):
    def paint(c):
        r = [4, 2, 3][kind]
        c.poly([(3 + r, 3), (16 - r, 3), (16, 3 + r), (16, 14 - r), (16 - r, 14), (3 + r, 14), (3, 14 - r), (3, 3 + r)])
    return paint


def circle(kind):
    def paint(c):
        c.ellipse(10, 9, 7, 7)
        if kind == 0:
            c.line(3, 9, 17, 9, BLUE)
        elif kind == 1:
            c.line(10, 9, 17, 9, BLUE)
        else:
            for x, y in ((3, 9), (10, 2), (15, 14)):
                c.fill(x - 1, y - 1, x, y, BLUE)
    return paint


def ellipse_of(centred):
    def paint(c):
        c.ellipse(10, 9, 8, 5)
        if centred:
            c.fill(9, 8, 10, 9, BLUE)
    return paint


def offset_circle(c):
    c.ellipse(10, 9, 7, 7, GREY)
    c.ellipse(10, 9, 4, 4)


def arc_of(kind):
    def paint(c):
        c.arc(10, 13, 8, 9, 0, 180) if kind == 0 else c.arc(4, 14, 12, 11, 0, 90)
        if kind == 2:
            c.line(4, 14, 16, 14, GREY)
    return paint


def offset_arc(c):
    c.arc(10, 14, 8, 10, 0, 180, GREY)
    c.arc(10, 14, 5, 6, 0, 180)


def polygon_path(closed):
    return lambda c: c.poly([(2, 14), (6, 3), (11, 9), (17, 4), (15, 15)], closed=closed)


def freehand(closed):
    def paint(c):
        pts = [(2 + i, round(9 + 4 * math.sin(i / 2.2))) for i in range(0, 16)]
        c.poly(pts, closed=closed)
    return paint


def bezier(c):
    pts = []
    for i in range(13):
        t = i / 12
        x = (1 - t) ** 3 * 2 + 3 * (1 - t) ** 2 * t * 5 + 3 * (1 - t) * t * t * 14 + t ** 3 * 17
        y = (1 - t) ** 3 * 15 + 3 * (1 - t) ** 2 * t * 1 + 3 * (1 - t) * t * t * 17 + t ** 3 * 3
        pts.append((round(x), round(y)))
    c.poly(pts, closed=False)
    c.line(2, 15, 5, 1, GREY)
    c.line(17, 3, 14, 17, GREY)


def spline(c):
    pts = [(2 + i, round(9 - 6 * math.sin(i / 15 * 2 * math.pi))) for i in range(16)]
    c.poly(pts, closed=False)
    for x, y in pts[::5]:
        c.fill(x, y, x + 1, y + 1, BLUE)


def parallel(kind):
    def paint(c):
        if kind == 0:
            c.line(2, 12, 16, 4)
            c.line(3, 15, 17, 7)
        else:
            c.poly([(3, 14), (3, 3), (16, 3)], closed=kind == 2)
            c.poly([(6, 14), (6, 6), (16, 6)], closed=kind == 2)
    return paint


def extrude(kind):
    def paint(c):
        c.rect(3, 7, 12, 15)
        c.poly([(3, 7), (7, 3), (16, 3), (16, 11), (12, 15)], closed=False, c=GREY if kind else BLACK)
        c.line(12, 7, 16, 3, GREY if kind else BLACK)
    return paint


def star(inner):
    def paint(c):
        pts = []
        for k in range(10):
            r = 8 if k % 2 == 0 else inner
            a = math.radians(90 + 36 * k)
            pts.append((round(10 + r * math.cos(a)), round(9 - r * math.sin(a))))
        c.poly(pts)
    return paint


def marker(c):
    c.line(4, 9, 15, 9)
    c.line(10, 3, 10, 15)
    c.ellipse(10, 9, 3, 3, BLUE)


def repeated_paste(c):
    c.rect(4, 4, 14, 15)
    c.fill(7, 2, 11, 4, GREY)
    for y in (8, 10, 12):
        c.line(6, y, 12, y, GREY)


def datum(c):
    c.rect(3, 5, 12, 14, GREY)
    c.line(13, 2, 13, 8, BLUE)
    c.line(10, 5, 16, 5, BLUE)


def text(c):
    c.poly([(4, 15), (9, 3), (10, 3), (15, 15)], closed=False)
    c.line(6, 11, 13, 11)


def grabber(c):
    c.poly([(5, 15), (3, 9), (5, 8), (7, 11), (7, 3), (9, 3), (9, 9), (9, 2), (11, 2), (11, 9), (11, 3),
            (13, 3), (13, 10), (13, 5), (15, 5), (15, 12), (13, 15)])


def dropper(c):
    c.line(3, 16, 11, 8)
    c.line(4, 16, 12, 8)
    c.fill(12, 3, 16, 7)


def zoom(c):
    c.ellipse(8, 7, 5, 5)
    c.line(12, 11, 16, 15)
    c.line(13, 11, 17, 15)


def one_to_one(c):
    c.line(5, 4, 5, 14)
    c.line(4, 5, 5, 4)
    c.fill(9, 6, 10, 7)
    c.fill(9, 11, 10, 12)
    c.line(14, 4, 14, 14)
    c.line(13, 5, 14, 4)


# Every button's strip, by resource id, its tools in id order.
TOOL_STRIPS = [
    (155, [arrow]),
    (5079, [rotate]),
    (5080, [marquee(False), marquee(True)]),
    (5078, [grabber]),
    (163, [line_at(None), line_at(90), line_at(45), line_at(30), line_at(15), line_at(5)]),
    (167, [line_off(k) for k in ("line", "mid", "end", "centre", "circle", "tangent", "straight")]),
    (170, [rectangle(False), rectangle(True)]),
    (154, [text]),
    (162, [polygon_of(n) for n in (6, 3, 5, 8)]),
    (169, [rounded(k) for k in range(3)]),
    (171, [circle(0), circle(1), circle(2), ellipse_of(False), ellipse_of(True), offset_circle]),
    (161, [arc_of(0), arc_of(2), arc_of(1), offset_arc]),
    (168, [polygon_path(True), polygon_path(False)]),
    (164, [freehand(False), freehand(True), bezier, spline]),
    (166, [parallel(0), parallel(1), parallel(2), extrude(0), extrude(1)]),
    (5099, [star(3), star(5)]),
    (215, [marker, repeated_paste]),
    (214, [dropper]),
    (216, [zoom]),
    (156, [one_to_one]),
]


def markers():
    shape = {(2, 0), (1, 1), (2, 1), (0, 2), (1, 2), (2, 2)}
    mask, mark = Canvas(3, 3, WHITE), Canvas(3, 3, BLACK)
    for x, y in shape:
        mask.dot(x, y, BLACK)
        mark.dot(x, y, BLACK)
    mask.save("marker_mask.bmp")
    mark.save("marker.bmp")


# -- Alignment: shapes against a reference line -------------------------------------------------

def align(side):
    def paint(c):
        if side in ("left", "right", "hcentre"):
            x = {"left": 3, "right": 16, "hcentre": 10}[side]
            c.line(x, 1, x, 16, BLUE)
            w1, w2 = 9, 5
            for (y0, y1, w) in ((3, 7, w1), (10, 14, w2)):
                x0 = {"left": 4, "right": 15 - w, "hcentre": 10 - w // 2}[side]
                c.fill(x0, y0, x0 + w, y1, GREY)
                c.rect(x0, y0, x0 + w, y1)
        else:
            y = {"top": 2, "bottom": 15, "vcentre": 9}[side]
            c.line(1, y, 18, y, BLUE)
            for (x0, x1, h) in ((3, 7, 9), (11, 15, 5)):
                y0 = {"top": 3, "bottom": 14 - h, "vcentre": 9 - h // 2}[side]
                c.fill(x0, y0, x1, y0 + h, GREY)
                c.rect(x0, y0, x1, y0 + h)
    return paint


def distribute(horizontal, datum_points):
    def paint(c):
        for k in range(3):
            a = 2 + 6 * k
            if horizontal:
                c.rect(a, 5, a + 3, 12)
                if datum_points:
                    c.fill(a + 1, 8, a + 2, 9, BLUE)
            else:
                c.rect(5, a - 1 if a > 2 else a, 14, a + 3 - (1 if a > 2 else 0))
                if datum_points:
                    c.fill(9, a + 1, 10, a + 1, BLUE)
        if horizontal:
            c.line(2, 15, 17, 15, BLUE)
        else:
            c.line(17, 2, 17, 15, BLUE)
    return paint


ALIGN_IMAGES = [
    (5085, align("bottom")), (5084, align("top")), (5086, align("hcentre")), (5088, distribute(True, False)),
    (5090, distribute(True, True)), (314, align("left")), (5083, align("right")), (5087, align("vcentre")),
    (5089, distribute(False, False)), (5091, distribute(False, True)),
]


# -- The dimension palette --------------------------------------------------------------------

def arrowhead(c, x, y, dx, dy):
    """A small filled arrowhead at (x, y) pointing along (dx, dy), a unit step."""
    px, py = -dy, dx
    for k in range(1, 4):
        for s in range(-(k - 1) // 2 - 1, (k - 1) // 2 + 2):
            if abs(s) <= k // 2 + (1 if k == 3 else 0) - (1 if k == 1 else 0):
                c.dot(x - dx * k + px * s, y - dy * k + py * s, BLUE)
    c.dot(x, y, BLUE)


def dim_horizontal(c):
    c.line(2, 4, 2, 16)
    c.line(17, 4, 17, 16)
    c.line(3, 7, 16, 7, BLUE)
    arrowhead(c, 3, 7, -1, 0)
    arrowhead(c, 16, 7, 1, 0)
    c.line(5, 12, 14, 12, GREY)


def dim_vertical(c):
    c.line(5, 1, 18, 1)
    c.line(5, 16, 18, 16)
    c.line(8, 2, 8, 15, BLUE)
    arrowhead(c, 8, 2, 0, -1)
    arrowhead(c, 8, 15, 0, 1)
    c.line(13, 4, 13, 13, GREY)


def dim_aligned(c):
    c.line(2, 14, 13, 3, GREY)
    c.line(2, 14, 5, 17)
    c.line(13, 3, 16, 6)
    c.line(4, 16, 15, 5, BLUE)
    c.dot(5, 15, BLUE)
    c.dot(14, 6, BLUE)
    c.dot(6, 15, BLUE)
    c.dot(14, 7, BLUE)


def dim_perpendicular(c):
    c.line(1, 15, 18, 15)
    c.line(10, 2, 10, 14, GREY)
    c.line(14, 2, 14, 14, BLUE)
    arrowhead(c, 14, 2, 0, -1)
    arrowhead(c, 14, 14, 0, 1)
    c.line(10, 2, 15, 2)


def dim_diameter(c):
    c.ellipse(9, 9, 7, 7)
    c.line(4, 14, 14, 4, BLUE)
    c.dot(5, 12, BLUE)
    c.dot(6, 13, BLUE)
    c.dot(12, 5, BLUE)
    c.dot(13, 6, BLUE)


def dim_radius(c):
    c.ellipse(9, 9, 7, 7)
    c.dot(9, 9)
    c.line(9, 9, 14, 4, BLUE)
    c.dot(12, 5, BLUE)
    c.dot(13, 6, BLUE)


def dim_centre(c):
    c.ellipse(9, 9, 7, 7, GREY)
    c.line(7, 9, 11, 9, BLUE)
    c.line(9, 7, 9, 11, BLUE)
    c.line(1, 9, 4, 9, BLUE)
    c.line(14, 9, 17, 9, BLUE)
    c.line(9, 1, 9, 4, BLUE)
    c.line(9, 14, 9, 17, BLUE)


def dim_angular(c):
    c.line(2, 15, 17, 15)
    c.line(2, 15, 12, 2)
    c.arc(2, 15, 11, 11, 0, 52, BLUE)


DIM_IMAGES = [
    (226, dim_horizontal), (227, dim_vertical), (228, dim_aligned), (229, dim_perpendicular),
    (230, dim_diameter), (231, dim_radius), (232, dim_centre), (233, dim_angular),
]


# -- The attribute palette --------------------------------------------------------------------

def fill_icon(c):
    c.rect(1, 1, 14, 14)
    c.line(2, 15, 15, 15, GREY)
    c.line(15, 2, 15, 15, GREY)


def fill_mask(c):
    c.fill(0, 0, c.width - 1, c.height - 1, WHITE)
    c.fill(2, 2, 13, 13, BLACK)


def parallel_icon(c):
    c.line(1, 3, 16, 3)
    c.line(1, 14, 16, 14)


def parallel_mask(c):
    c.fill(0, 0, c.width - 1, c.height - 1, WHITE)
    c.fill(1, 4, 16, 13, BLACK)


def pen_icon(c):
    c.poly([(9, 1), (13, 5), (6, 12), (2, 13), (3, 9)])
    c.line(4, 10, 5, 11)


def pen_mask(top):
    def paint(c):
        c.fill(0, 0, c.width - 1, c.height - 1, WHITE)
        c.fill(1, top, 14, 20, BLACK)
    return paint


def colour_popup(c):
    for (x, y), colour in zip([(2, 2), (8, 2), (2, 7), (8, 7)], [9, 10, 12, 11]):
        c.fill(x, y, x + 4, y + 3, colour)
        c.rect(x, y, x + 4, y + 3)
    c.fill(4, 12, 10, 12)
    c.fill(5, 13, 9, 13)
    c.dot(7, 14)


def pattern_popup(c):
    for y in range(2, 11):
        for x in range(2, 13):
            if (x + y) % 2 == 0:
                c.dot(x, y)
    c.fill(4, 12, 10, 12)
    c.fill(5, 13, 9, 13)
    c.dot(7, 14)


def opacity_control(c):
    for x in range(2, 14):
        for y in range(13 - (x - 2), 14):
            c.dot(x, y, BLACK if x > 9 else GREY if x > 5 else WHITE)
    c.poly([(2, 13), (13, 2), (13, 13)])


ATTRIB_IMAGES = [
    (248, 16, 16, fill_icon), (5095, 16, 16, fill_mask), (315, 18, 18, parallel_icon), (5096, 18, 18, parallel_mask),
    (247, 16, 22, pen_icon), (5097, 16, 22, pen_mask(16)), (5098, 16, 22, pen_mask(14)),
    (173, 16, 16, colour_popup), (174, 16, 16, pattern_popup), (330, 16, 16, opacity_control),
]


def attrib_images():
    for rid, width, height, paint in ATTRIB_IMAGES:
        c = Canvas(width, height)
        paint(c)
        c.save("attrib_%d.bmp" % rid)


if __name__ == "__main__":
    for rid, painters in TOOL_STRIPS:
        strip("tool_%d.bmp" % rid, painters)
    markers()
    for rid, paint in ALIGN_IMAGES:
        strip("align_%d.bmp" % rid, [paint])
    for rid, paint in DIM_IMAGES:
        strip("dim_%d.bmp" % rid, [paint])
    attrib_images()
