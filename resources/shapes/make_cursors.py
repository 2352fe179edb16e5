#!/usr/bin/env python3
"""Writes the handle-drag cursors: a cross-hair, alone (176) or with the mark of a snap mode:
a small square for ends (211), a tick across the arm for midpoints (212), a ring for centres
(213); and the cursors of a dimension text sliding along its line: a double arrow across (191)
and up and down (192). Black on a white outline, 32 x 32, hot spot at the centre."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cursor_file import write_cursor  # noqa: E402

SIZE = 32
HOT = 15


def cross():
    pixels = set()
    for i in range(4, 27):
        if abs(i - HOT) > 1:
            pixels.add((i, HOT))
            pixels.add((HOT, i))
    return pixels


def end_mark():
    p = set()
    for i in range(20, 27):
        p |= {(i, 20), (i, 26), (20, i), (26, i)}
    return p


def mid_mark():
    return {(23, y) for y in range(19, 28)} | {(19 + i, 27 - i) for i in range(9)}


def centre_mark():
    p = set()
    for x in range(18, 30):
        for y in range(18, 30):
            d = ((x - 23.5) ** 2 + (y - 23.5) ** 2) ** 0.5
            if 3.5 <= d <= 5.0:
                p.add((x, y))
    return p


def slide_arrow(horizontal):
    """A double arrow through the hot spot, with two-step heads at both ends."""
    p = set()
    for i in range(5, 26):
        p.add((i, HOT) if horizontal else (HOT, i))
    for d in range(1, 5):
        for end, sign in ((5, 1), (25, -1)):
            for side in (-d, d):
                q = (end + sign * d, HOT + side)
                p.add(q if horizontal else (q[1], q[0]))
    return p


here = os.path.dirname(os.path.abspath(__file__))
write_cursor(os.path.join(here, "drag.cur"), cross(), (HOT, HOT))
write_cursor(os.path.join(here, "snap_end.cur"), cross() | end_mark(), (HOT, HOT))
write_cursor(os.path.join(here, "snap_mid.cur"), cross() | mid_mark(), (HOT, HOT))
write_cursor(os.path.join(here, "snap_centre.cur"), cross() | centre_mark(), (HOT, HOT))
write_cursor(os.path.join(here, "slide_horizontal.cur"), slide_arrow(True), (HOT, HOT))
write_cursor(os.path.join(here, "slide_vertical.cur"), slide_arrow(False), (HOT, HOT))
