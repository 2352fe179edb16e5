#!/usr/bin/env python3
"""Writes the report editor's pictures: the grid brush (279), an 8 x 8 monochrome 50 per cent
checkerboard, and the column-boundary cursor (210), a two-headed horizontal arrow across a bar."""
import os
import struct
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "view"))
# The cursor writer and line helpers of the drawing view's cursors; importing writes those again,
# unchanged.
import make_cursors  # noqa: E402


def write_checkerboard(path):
    # Rows are bottom-up, each padded to 4 bytes; bit 1 is the palette's white.
    rows = [struct.pack("<BBBB", 0x55 if y % 2 == 0 else 0xAA, 0, 0, 0) for y in range(8)]
    header = struct.pack("<IiiHHIIiiII", 40, 8, 8, 1, 1, 0, 32, 0, 0, 2, 0)
    palette = struct.pack("<II", 0x000000, 0xFFFFFF)
    bits = b"".join(rows)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + header + palette + bits)


write_checkerboard(os.path.join(here, "grid_brush.bmp"))
bar = make_cursors.line(15, 6, 15, 24) | make_cursors.line(16, 6, 16, 24)
make_cursors.write_cursor(os.path.join(here, "column_resize.cur"), bar | make_cursors.heads(15, 15, True, False, 9), (15, 15))
