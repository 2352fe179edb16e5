#!/usr/bin/env python3
"""Writes the drawing view's cursors, black on a white outline, 32 x 32: the arrow tool (199),
moving the selection (186), the grabber's hand (140), the selection rectangle enclosing (177) or
touching (178) the shapes, the tools' own cursors (152 to 207, 1102, 1108) and the attribute
tool's answers: a locked shape under it (204) and a press on nothing (206)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from cursor_file import write_cursor  # noqa: E402

SIZE = 32


def line(x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    return {(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n)) for i in range(n + 1)}


def arrow_pointer():
    p = set()
    for y in range(0, 17):
        p |= {(0, y)}
        p |= {(x, y) for x in range(0, min(y, 11) + 1) if x == min(y, 11) or y == 16}
    p |= line(0, 16, 4, 12) | line(4, 12, 8, 20) | line(8, 20, 10, 19) | line(10, 19, 6, 11) | line(6, 11, 11, 11)
    return p


def heads(cx, cy, horizontal, vertical, reach=10):
    p = set()
    if horizontal:
        p |= line(cx - reach, cy, cx + reach, cy)
        p |= line(cx - reach, cy, cx - reach + 4, cy - 4) | line(cx - reach, cy, cx - reach + 4, cy + 4)
        p |= line(cx + reach, cy, cx + reach - 4, cy - 4) | line(cx + reach, cy, cx + reach - 4, cy + 4)
    if vertical:
        p |= line(cx, cy - reach, cx, cy + reach)
        p |= line(cx, cy - reach, cx - 4, cy - reach + 4) | line(cx, cy - reach, cx + 4, cy - reach + 4)
        p |= line(cx, cy + reach, cx - 4, cy + reach - 4) | line(cx, cy + reach, cx + 4, cy + reach - 4)
    return p


def hand():
    p = set()
    for x in (8, 12, 16, 20):
        p |= line(x, 6, x, 16) | line(x + 3, 6, x + 3, 16) | line(x, 6, x + 3, 6)
    p |= line(8, 16, 8, 24) | line(23, 16, 23, 24) | line(8, 24, 23, 24)
    p |= line(4, 14, 8, 18) | line(4, 14, 6, 12) | line(6, 12, 8, 14)
    return p


def marquee(filled):
    p = line(4, 15, 26, 15) | line(15, 4, 15, 26)
    box = set()
    for i in range(18, 29, 2):
        box |= {(i, 18), (i, 28), (18, i), (28, i)}
    p |= box
    if filled:
        p |= {(x, y) for x in range(21, 26) for y in range(21, 26)}
    return p


def attribute_dropper():
    """The attribute tool's dropper, its tip at the bottom left."""
    p = line(2, 29, 12, 19) | line(4, 29, 14, 21) | line(2, 29, 4, 29) | line(2, 27, 2, 29)
    p |= line(12, 19, 14, 21) | line(11, 16, 17, 22) | line(14, 13, 20, 19) | line(14, 13, 20, 19)
    p |= {(x, y) for x in range(15, 21) for y in range(9, 16) if (x - 18) ** 2 + (y - 12) ** 2 <= 9}
    return p


def padlock():
    """A padlock beside the dropper: the shape is locked."""
    p = set()
    p |= line(20, 22, 30, 22) | line(20, 30, 30, 30) | line(20, 22, 20, 30) | line(30, 22, 30, 30)
    p |= line(22, 22, 22, 18) | line(28, 22, 28, 18) | line(22, 18, 24, 16) | line(28, 18, 26, 16) | line(24, 16, 26, 16)
    p |= {(25, 25), (25, 26), (25, 27)}
    return p


def miss_mark():
    """A cross beside the dropper: nothing is there."""
    return line(21, 21, 30, 30) | line(30, 21, 21, 30)


def cross(cx, cy, reach=7, gap=2):
    return (line(cx - reach, cy, cx - gap, cy) | line(cx + gap, cy, cx + reach, cy) |
            line(cx, cy - reach, cx, cy - gap) | line(cx, cy + gap, cx, cy + reach))


def box(x0, y0, x1, y1):
    return line(x0, y0, x1, y0) | line(x1, y0, x1, y1) | line(x1, y1, x0, y1) | line(x0, y1, x0, y0)


def ring(cx, cy, r, start=0, stop=360):
    import math
    return {(round(cx + r * math.cos(math.radians(a))), round(cy - r * math.sin(math.radians(a))))
            for a in range(start, stop + 1, 3)}


def plus(cx, cy, r=3):
    return line(cx - r, cy, cx + r, cy) | line(cx, cy - r, cx, cy + r)


def minus(cx, cy, r=3):
    return line(cx - r, cy, cx + r, cy)


def pointer():
    return {q for q in arrow_pointer() if 0 <= q[0] < SIZE}


def magnifier(sign):
    return ring(12, 12, 8) | line(18, 18, 26, 26) | line(19, 18, 27, 26) | sign(12, 12)


def pencil():
    return line(6, 25, 24, 7) | line(9, 28, 27, 10) | line(24, 7, 27, 10) | line(6, 25, 4, 29) | line(9, 28, 4, 29)


def i_beam():
    return line(15, 6, 15, 24) | line(11, 5, 14, 5) | line(16, 5, 19, 5) | line(11, 25, 14, 25) | line(16, 25, 19, 25)


def dropper():
    return line(6, 25, 18, 13) | line(9, 28, 21, 16) | line(6, 25, 4, 29) | line(9, 28, 4, 29) | box(19, 6, 25, 12)


def bucket():
    return box(8, 12, 20, 26) | line(8, 12, 14, 6) | line(20, 12, 14, 6) | line(21, 14, 25, 20)


here = os.path.dirname(os.path.abspath(__file__))
write_cursor(os.path.join(here, "arrow.cur"), {q for q in arrow_pointer() if 0 <= q[0] < SIZE}, (1, 1))
write_cursor(os.path.join(here, "move.cur"), heads(15, 15, True, True), (15, 15))
write_cursor(os.path.join(here, "grabber.cur"), hand(), (15, 15))
write_cursor(os.path.join(here, "marquee.cur"), marquee(False), (15, 15))
write_cursor(os.path.join(here, "marquee_touching.cur"), marquee(True), (15, 15))
write_cursor(os.path.join(here, "attribute_locked.cur"), attribute_dropper() | padlock(), (2, 29))
write_cursor(os.path.join(here, "attribute_miss.cur"), attribute_dropper() | miss_mark(), (2, 29))
# The tools' cursors; hot spots on the point the tool takes.
write_cursor(os.path.join(here, "pick_object.cur"), pointer() | box(16, 18, 24, 26), (1, 1))
write_cursor(os.path.join(here, "rotate.cur"), cross(15, 15) | ring(15, 15, 11, 20, 300) | line(26, 11, 24, 6), (15, 15))
write_cursor(os.path.join(here, "add_handle.cur"), pointer() | box(17, 20, 25, 28) | plus(21, 24, 2), (1, 1))
write_cursor(os.path.join(here, "delete_handle.cur"), pointer() | box(17, 20, 25, 28) | minus(21, 24, 2), (1, 1))
write_cursor(os.path.join(here, "zoom_in.cur"), magnifier(plus), (12, 12))
write_cursor(os.path.join(here, "zoom_out.cur"), magnifier(minus), (12, 12))
write_cursor(os.path.join(here, "freehand.cur"), pencil(), (4, 29))
write_cursor(os.path.join(here, "paste.cur"), cross(10, 10) | box(16, 16, 27, 28) | line(19, 20, 24, 20) | line(19, 24, 24, 24), (10, 10))
write_cursor(os.path.join(here, "pick_point.cur"), cross(15, 15, 10, 0), (15, 15))
write_cursor(os.path.join(here, "pick_edge.cur"), pointer() | line(14, 26, 28, 18), (1, 1))
write_cursor(os.path.join(here, "extrude.cur"), cross(15, 15) | line(22, 10, 22, 26) | line(22, 10, 19, 13) | line(22, 10, 25, 13), (15, 15))
write_cursor(os.path.join(here, "extrude_multi.cur"), cross(15, 15) | line(22, 10, 22, 26) | line(26, 10, 26, 26) | line(24, 7, 21, 10) | line(24, 7, 27, 10), (15, 15))
write_cursor(os.path.join(here, "lift_attributes.cur"), dropper(), (4, 29))
write_cursor(os.path.join(here, "apply_attributes.cur"), bucket(), (25, 20))
write_cursor(os.path.join(here, "apply_attribute.cur"), bucket() | plus(5, 5), (25, 20))
write_cursor(os.path.join(here, "pick_target.cur"), cross(15, 15) | ring(15, 15, 5), (15, 15))
write_cursor(os.path.join(here, "pick_datum.cur"), pointer() | ring(21, 23, 4) | plus(21, 23, 1), (1, 1))
write_cursor(os.path.join(here, "text.cur"), i_beam(), (15, 15))
