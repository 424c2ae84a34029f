#!/usr/bin/env python3
"""Draws a top-down map of each chapter from its scene file (content/scenes/Chapter N.json)
into docs/chapterN-map.png: floors shaded by their height (dark low, pale high), walls dark,
furnishings brown, stairs striped, doors orange, quest starts green, the monsters' posts and
appearance points red. Rooms and pieces stand at any heading about the vertical; north (+z) is
up and east (+x) to the right.

    scripts/level_maps.py
"""

import json
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[1]
SCENES = ROOT / "content" / "scenes"
DOCS = ROOT / "docs"
PIXELS_PER_METRE = 8
MARGIN = 4  # metres round the level

WALL = (40, 40, 46)
PROP = (140, 96, 60)
STAIRS = (200, 200, 190)
DOOR = (240, 140, 30)
START = (60, 220, 90)
MONSTER = (230, 40, 40)
BACKGROUND = (12, 12, 16)
FLOORS = ("Floor", "Pit Floor", "Upper Landing")  # the names of what a player walks on


def turned(yaw, x, z):
    """(x, z) turned by `yaw` degrees about +y, as the game turns an object (+z towards +x)."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return x * c + z * s, -x * s + z * c


def world_objects(objects, parent=(0.0, 0.0, 0.0), parent_yaw=0.0, path=""):
    """Every object with its world position and heading (the levels turn only about y), its path
    and its own fields."""
    for o in objects:
        x, y, z = o.get("position", [0, 0, 0])
        dx, dz = turned(parent_yaw, x, z)
        at = (parent[0] + dx, parent[1] + y, parent[2] + dz)
        yaw = parent_yaw + o.get("rotation", [0, 0, 0])[1]
        here = f"{path}/{o['name']}"
        yield here, at, yaw, o
        yield from world_objects(o.get("children", []), at, yaw, here)


def box_of(o):
    for c in o.get("components", []):
        if c["type"] == "BoxCollider" and not c.get("fields", {}).get("isTrigger"):
            return c["fields"].get("size", [1, 1, 1])
    return None


def walkable(o):
    """A solid piece of the level's build (a wall, a boiler's casing) rather than a furnishing."""
    return any(c["type"] == "BoxCollider" and c.get("fields", {}).get("walkable") for c in o.get("components", []))


def corners(at, yaw, size_x, size_z):
    """The four corners (x, z) of a footprint of that size centred at `at`, turned by `yaw`."""
    return [(at[0] + dx, at[2] + dz) for dx, dz in
            (turned(yaw, sx * size_x / 2, sz * size_z / 2) for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)))]


def floor_colour(top, lowest, highest):
    t = (top - lowest) / max(highest - lowest, 1e-3)
    return tuple(int(a + (b - a) * t) for a, b in zip((55, 70, 110), (235, 225, 170)))


class Canvas:
    def __init__(self, x0, x1, z0, z1):
        self.x0, self.x1, self.z0, self.z1 = x0, x1, z0, z1
        self.width = int((x1 - x0) * PIXELS_PER_METRE)
        self.height = int((z1 - z0) * PIXELS_PER_METRE)
        self.rows = [[BACKGROUND] * self.width for _ in range(self.height)]

    def pixel(self, x, z):
        return (x - self.x0) * PIXELS_PER_METRE, (self.z1 - z) * PIXELS_PER_METRE

    def rect(self, at, yaw, size_x, size_z, colour, stripes=False):
        """Fills the footprint, at least a pixel wide, turned by `yaw`."""
        points = [self.pixel(x, z) for x, z in corners(at, yaw, size_x, size_z)]
        left, right = min(p[0] for p in points), max(p[0] for p in points)
        top, bottom = min(p[1] for p in points), max(p[1] for p in points)
        cx, cy = self.pixel(at[0], at[2])
        # In the footprint's own axes, with half a pixel of slack so thin walls show.
        ux, uz = turned(yaw, 1, 0)
        vx, vz = turned(yaw, 0, 1)
        half_u = max(size_x * PIXELS_PER_METRE, 1) / 2 + 0.5
        half_v = max(size_z * PIXELS_PER_METRE, 1) / 2 + 0.5
        for y in range(max(int(top - 1), 0), min(int(bottom + 2), self.height)):
            for x in range(max(int(left - 1), 0), min(int(right + 2), self.width)):
                px, py = x + 0.5 - cx, -(y + 0.5 - cy)
                if abs(px * ux + py * uz) <= half_u and abs(px * vx + py * vz) <= half_v:
                    if not stripes or (x // 2) % 2 == 0:
                        self.rows[y][x] = colour

    def dot(self, at, colour, radius_m=0.8):
        self.rect(at, 0, radius_m * 2, radius_m * 2, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def draw(scene_file, picture):
    objects = list(world_objects(json.loads(scene_file.read_text(encoding="utf-8"))["objects"]))
    floors = [(at, yaw, box_of(o)) for path, at, yaw, o in objects
              if o["name"].startswith(FLOORS)]
    floors = [(at, yaw, size) for at, yaw, size in floors if size]
    tops = [at[1] + size[1] / 2 for at, _, size in floors]
    points = [p for at, yaw, size in floors for p in corners(at, yaw, size[0], size[2])]
    xs, zs = [x for x, _ in points], [z for _, z in points]
    canvas = Canvas(min(xs) - MARGIN, max(xs) + MARGIN, min(zs) - MARGIN, max(zs) + MARGIN)
    for (at, yaw, size), top in sorted(zip(floors, tops), key=lambda f: f[1]):
        canvas.rect(at, yaw, size[0], size[2], floor_colour(top, min(tops), max(tops)))
    for path, at, yaw, o in objects:
        size = box_of(o)
        name = o["name"]
        if "/Props/" in path + "/" and size:
            canvas.rect(at, yaw, size[0], size[2], PROP)
        elif size and (name.startswith(("Wall", "Exit Wall", "Pit Side", "Pit End"))
                       or walkable(o) and not name.startswith(FLOORS)):
            canvas.rect(at, yaw, size[0], size[2], WALL)
        elif o.get("prefab") == "kit/Stairs" or name == "Pit Stairs":
            # A flight's origin is its foot; it climbs 2 m along its +z.
            dx, dz = turned(yaw, 0, 1)
            canvas.rect((at[0] + dx, at[1], at[2] + dz), yaw, 2, 2, STAIRS, stripes=True)
        elif o.get("prefab") == "Door":
            canvas.rect(at, yaw, 2, 0.6, DOOR)
    for path, at, yaw, o in objects:
        if o["name"] == "Start":
            canvas.dot(at, START, 0.6)
        elif o["name"] in ("Grimble Appears", "Bramble Appears", "Grimble Post") or o.get("prefab") == "Grimble":
            canvas.dot(at, MONSTER, 0.7)
    picture.write_bytes(canvas.png())
    return min(tops), max(tops)


def main():
    DOCS.mkdir(exist_ok=True)
    for number in (1, 2):
        low, high = draw(SCENES / f"Chapter {number}.json", DOCS / f"chapter{number}-map.png")
        print(f"docs/chapter{number}-map.png: floors from {low:g} m to {high:g} m")


if __name__ == "__main__":
    main()
