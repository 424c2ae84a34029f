"""A tiny picture library for the texture generators: float RGBA pixels, shapes drawn by
signed distance (so their edges are smooth), value noise, and a PNG writer built on zlib.
Python 3 standard library only; the same seed gives the same bytes on every run."""

import math
import random
import struct
import zlib


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Picture:
    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.px = [list(color) for _ in range(width * height)]

    def get(self, x, y):
        return self.px[y * self.width + x]

    def blend(self, x, y, color, coverage):
        """Straight-alpha 'over' of a colour covering a share of the pixel."""
        a = clamp(color[3] * coverage)
        if a <= 0:
            return
        d = self.px[y * self.width + x]
        out_a = a + d[3] * (1 - a)
        for c in range(3):
            d[c] = (color[c] * a + d[c] * d[3] * (1 - a)) / out_a if out_a > 0 else 0
        d[3] = out_a

    def shade(self, fn):
        """Replaces every pixel with fn(x, y, old) (rows from the top, like the file)."""
        for y in range(self.height):
            for x in range(self.width):
                i = y * self.width + x
                self.px[i] = list(fn(x, y, self.px[i]))

    def draw(self, sdf, color, soft=0.75):
        """Fills where the signed distance sdf(x, y) (pixels, negative inside) is below 0.

        Only pixels near the shape's bounds are visited: farther out the distance is at least
        `soft`, so they would get no coverage anyway."""
        x0, y0, x1, y1 = reach(sdf, soft + 1) or (0, 0, self.width, self.height)
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                d = sdf(x + 0.5, y + 0.5)
                cover = clamp(0.5 - d / (2 * soft))
                if cover > 0:
                    col = color(x, y) if callable(color) else color
                    self.blend(x, y, col, cover)

    def png(self, path, alpha=True):
        rows = []
        for y in range(self.height):
            row = bytearray([0])
            for x in range(self.width):
                p = self.px[y * self.width + x]
                row += bytes(int(round(clamp(v) * 255)) for v in (p if alpha else p[:3]))
            rows.append(bytes(row))
        raw = b"".join(rows)
        kind = 6 if alpha else 2

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        head = struct.pack(">IIBBBBB", self.width, self.height, 8, kind, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# ---- signed distances (pixels; negative inside)
# Each shape carries the box (x0, y0, x1, y1) outside which its distance is positive and at
# least the distance to that box, so drawing can skip what lies beyond it.

def bounded(sdf, x0, y0, x1, y1):
    sdf.bounds = (x0, y0, x1, y1)
    return sdf


def reach(sdf, margin):
    """The shape's bounds grown by `margin` pixels, or None for a shape without bounds."""
    bounds = getattr(sdf, "bounds", None)
    if bounds is None:
        return None
    x0, y0, x1, y1 = bounds
    return x0 - margin, y0 - margin, x1 + margin, y1 + margin


def circle(cx, cy, r):
    return bounded(lambda x, y: math.hypot(x - cx, y - cy) - r, cx - r, cy - r, cx + r, cy + r)


def ring(cx, cy, r, half_width):
    outer = r + half_width
    return bounded(lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width,
                   cx - outer, cy - outer, cx + outer, cy + outer)


def box(cx, cy, hw, hh, radius=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return bounded(d, cx - hw, cy - hh, cx + hw, cy + hh)


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp((px * vx + py * vy) / (vx * vx + vy * vy or 1))
        return math.hypot(px - vx * t, py - vy * t) - r
    return bounded(d, min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)


def polygon(points):
    def d(x, y):
        best, inside = float("inf"), False
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = clamp((px * vx + py * vy) / (vx * vx + vy * vy or 1))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / (vy or 1e-9):
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return bounded(d, min(xs), min(ys), max(xs), max(ys))


def union(*sdfs):
    def shape(x, y):
        return min(s(x, y) for s in sdfs)
    parts = [getattr(s, "bounds", None) for s in sdfs]
    if any(b is None for b in parts):
        return shape
    return bounded(shape, min(b[0] for b in parts), min(b[1] for b in parts),
                   max(b[2] for b in parts), max(b[3] for b in parts))


def subtract(a, b):
    def shape(x, y):
        return max(a(x, y), -b(x, y))
    return bounded(shape, *a.bounds) if hasattr(a, "bounds") else shape


def grow(sdf, amount):
    """The shape widened by `amount` pixels all round: a halo or a shadow."""
    def shape(x, y):
        return sdf(x, y) - amount
    grown = reach(sdf, amount)
    return bounded(shape, *grown) if grown else shape


def star(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / points - math.pi / 2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# ---- noise

class Noise:
    """Tileable value noise: octaves of smoothly blended random lattices."""

    def __init__(self, seed, period):
        self.rng = random.Random(seed)
        self.period = period
        self.grid = [self.rng.random() for _ in range(period * period)]

    def at(self, x, y, cells):
        """x, y in 0..1 of the tile, `cells` lattice cells across (a divisor of the period)."""
        step = self.period // cells
        fx, fy = x * cells, y * cells
        ix, iy = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)

        def g(i, j):
            return self.grid[((j % cells) * step) * self.period + (i % cells) * step]

        top = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * tx
        bottom = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * tx
        return top + (bottom - top) * ty

    def fbm(self, x, y, cells=4, octaves=4):
        total, amp, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            total += self.at(x, y, cells) * amp
            norm += amp
            amp *= 0.5
            cells *= 2
        return total / norm
