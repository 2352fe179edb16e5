#!/usr/bin/env python3
"""Draws the pictures of the shape-operation set-up dialogs:

  pl_*.bmp      32 x 20, 8-bit with a colour table: the picture buttons of Parallel Line Setup
                (three alignments, four end caps, two joints). The dialog loads them with their
                colours mapped to the system colours, so light grey (192, 192, 192) becomes the
                button face, grey (128, 128, 128) the shadow and white the highlight.
  linked.bmp    12 x 28, the same way: the bracket that ties the X and Y factors of Expand and
                Contract while Linked is checked.
  find_collapsed.bmp, find_expanded.bmp  12 x 12, the same way: the triangle of Find/Replace that
                expands the collapsed dialog (pointing down) or collapses it (pointing up).
  pen_round.ico, pen_square.ico  32 x 32 with alpha: the copied pen's tip in Attribute Options,
                round or square.

Run it after changing a picture:
    python3 resources/dialogs/setup_pictures.py
Only the standard library is needed.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from dialog_icons import Icon, BLACK, GREY as ICON_GREY  # noqa: E402

FACE, SHADOW, LIGHT, INK, BLUE = 0, 1, 2, 3, 4
TABLE = [(192, 192, 192), (128, 128, 128), (255, 255, 255), (0, 0, 0), (0, 0, 160)]


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[FACE] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def hline(self, x0, x1, y, c):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.dot(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.dot(x, y, c)

    def save(self, name):
        stride = (self.width + 3) & ~3
        colours = 256
        bits = b"".join(bytes(row) + b"\0" * (stride - self.width) for row in reversed(self.px))
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in TABLE)
        table += b"\0" * (4 * colours - len(table))
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 8, 0, len(bits), 2835, 2835, colours, 0)
        offset = 14 + len(info) + len(table)
        head = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(head + info + table + bits)


def band(p, top, bottom, left=4, right=27, caps=3):
    """Two parallel lines from left to right, closed at the ends the caps bits name."""
    p.hline(left, right, top, INK)
    p.hline(left, right, bottom, INK)
    if caps & 1:
        p.vline(left, top, bottom, INK)
    if caps & 2:
        p.vline(right, top, bottom, INK)


def path(p, y, left=2, right=29):
    for x in range(left, right + 1, 3):
        p.hline(x, x + 1, y, BLUE)


def alignment(which):
    """The band beside the drawn path (dotted): on one side, centred on it, on the other side."""
    p = Picture(32, 20)
    top, bottom = {0: (2, 8), 1: (6, 14), 2: (12, 18)}[which]
    band(p, top, bottom)
    path(p, 10)
    return p


def end_caps(which):
    p = Picture(32, 20)
    band(p, 6, 13, caps=which)
    return p


def joint(which):
    p = Picture(32, 20)
    # An L of two bands meeting at the top right, mitred (0) or bevelled (1).
    outer, inner = 4, 10
    p.hline(3, 27, outer, INK)
    p.hline(3, 21, inner, INK)
    p.vline(27, outer, 18, INK)
    p.vline(21, inner, 18, INK)
    if which == 1:
        for i in range(5):
            p.dot(22 + i, outer + i, FACE)
            p.dot(27 - i, outer + 4 - i, FACE)
        for i in range(6):
            p.dot(22 + i, outer + i, INK)
    p.hline(3, 3, outer, INK)
    return p


def linked():
    p = Picture(12, 28)
    p.hline(0, 5, 2, INK)
    p.vline(5, 2, 25, INK)
    p.hline(0, 5, 25, INK)
    for y in range(10, 18):
        p.dot(8, y, SHADOW)
        p.dot(10, y, SHADOW)
    p.hline(8, 10, 10, SHADOW)
    p.hline(8, 10, 17, SHADOW)
    p.hline(6, 9, 13, INK)
    p.hline(6, 9, 14, INK)
    return p


def toggle(down):
    p = Picture(12, 12)
    for row in range(6):
        y = 3 + row if down else 8 - row
        p.hline(row, 11 - row, y, INK)
    return p


def pen(round_tip):
    icon = Icon(32)
    for y in range(4, 20):
        for x in range(12, 20):
            icon.dot(x, y, ICON_GREY if x in (12, 19) else (200, 200, 200, 255))
    for y in range(20, 29):
        for x in range(12, 20):
            dx, dy = x - 15.5, y - 20
            if not round_tip or dx * dx + dy * dy <= 16:
                icon.dot(x, y, BLACK)
    return icon


if __name__ == "__main__":
    for i, name in enumerate(["pl_align_left.bmp", "pl_align_centre.bmp", "pl_align_right.bmp"]):
        alignment(i).save(name)
    for i, name in enumerate(["pl_caps_none.bmp", "pl_caps_first.bmp", "pl_caps_second.bmp", "pl_caps_both.bmp"]):
        end_caps(i).save(name)
    joint(0).save("pl_joint_mitre.bmp")
    joint(1).save("pl_joint_bevel.bmp")
    linked().save("linked.bmp")
    toggle(True).save("find_collapsed.bmp")
    toggle(False).save("find_expanded.bmp")
    pen(True).save("pen_round.ico")
    pen(False).save("pen_square.ico")
