#!/usr/bin/env python3
"""Writes the page's home-screen icons, icon-192.png and icon-512.png, into the folder given:
the blue and the red hand on their arms over the game's dark background. Standard library only."""
import math
import struct
import sys
import zlib
from pathlib import Path

BACKGROUND = (11, 13, 18)
BLUE = (63, 126, 232)
RED = (214, 58, 58)
ARM = (120, 126, 140)


def colour_at(x, y):
    """The icon as a function of a point in the unit square (y down)."""
    def near_segment(ax, ay, bx, by, width):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) < width

    if math.hypot(x - 0.3, y - 0.36) < 0.15:
        return BLUE
    if math.hypot(x - 0.7, y - 0.36) < 0.15:
        return RED
    if near_segment(0.3, 0.36, 0.5, 0.8, 0.035) or near_segment(0.7, 0.36, 0.5, 0.8, 0.035):
        return ARM
    return BACKGROUND


def png(size):
    rows = bytearray()
    for py in range(size):
        rows.append(0)  # no filter
        for px in range(size):
            rows.extend(colour_at((px + 0.5) / size, (py + 0.5) / size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (folder / f"icon-{size}.png").write_bytes(png(size))


if __name__ == "__main__":
    main()
