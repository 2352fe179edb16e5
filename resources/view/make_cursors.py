#!/usr/bin/env python3
"""Writes the drawing view's cursors, black on a white outline, 32 x 32: the arrow tool (199),
moving the selection (186), the grabber's hand (140), the selection rectangle enclosing (177) or touching (178) the shapes,
and the attribute tool's answers: a locked shape under it (204) and a press on nothing (206)."""
import os
import struct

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


def dropper():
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


def cross():
    """A cross beside the dropper: nothing is there."""
    return line(21, 21, 30, 30) | line(30, 21, 21, 30)


def write_cursor(path, black, hot):
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                q = (x + dx, y + dy)
                if q not in black and 0 <= q[0] < SIZE and 0 <= q[1] < SIZE:
                    white.add(q)
    # XOR mask bit 1 with AND 0 is white; XOR 0 with AND 0 is black; AND 1 keeps the screen.
    xor_rows, and_rows = [], []
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        xor_bits = and_bits = 0
        for x in range(SIZE):
            bit = 1 << (SIZE - 1 - x)
            if (x, y) in white:
                xor_bits |= bit
            elif (x, y) not in black:
                and_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 1, 0, 0, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    image = header + palette + b"".join(xor_rows) + b"".join(and_rows)
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


here = os.path.dirname(os.path.abspath(__file__))
write_cursor(os.path.join(here, "arrow.cur"), {q for q in arrow_pointer() if 0 <= q[0] < SIZE}, (1, 1))
write_cursor(os.path.join(here, "move.cur"), heads(15, 15, True, True), (15, 15))
write_cursor(os.path.join(here, "grabber.cur"), hand(), (15, 15))
write_cursor(os.path.join(here, "marquee.cur"), marquee(False), (15, 15))
write_cursor(os.path.join(here, "marquee_touching.cur"), marquee(True), (15, 15))
write_cursor(os.path.join(here, "attribute_locked.cur"), dropper() | padlock(), (2, 29))
write_cursor(os.path.join(here, "attribute_miss.cur"), dropper() | cross(), (2, 29))
