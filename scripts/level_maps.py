#!/usr/bin/env python3
"""Draws a top-down map of each chapter from its scene file (content/scenes/Chapter N.json)
into docs/chapterN-map.png: floors shaded by their height (dark low, pale high), walls dark,
furnishings brown, stairs striped, doors orange, quest starts green, the monsters' posts and
appearance points red. The depot runs left to right (along z); north (+x) is up.

    scripts/level_maps.py
"""

import json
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


def world_objects(objects, parent=(0.0, 0.0, 0.0), path=""):
    """Every object with its world position (the levels turn only about y, and only pieces
    whose footprint does not matter here), its path and its own fields."""
    for o in objects:
        position = o.get("position", [0, 0, 0])
        at = tuple(p + q for p, q in zip(parent, position))
        here = f"{path}/{o['name']}"
        yield here, at, o
        yield from world_objects(o.get("children", []), at, here)


def box_of(o):
    for c in o.get("components", []):
        if c["type"] == "BoxCollider" and not c.get("fields", {}).get("isTrigger"):
            return c["fields"].get("size", [1, 1, 1])
    return None


def yawed(size, o):
    """The footprint (x, z) of a box turned by a quarter turn or not."""
    yaw = round(o.get("rotation", [0, 0, 0])[1]) % 180
    return (size[2], size[0]) if yaw == 90 else (size[0], size[2])


def floor_colour(top, lowest, highest):
    t = (top - lowest) / max(highest - lowest, 1e-3)
    return tuple(int(a + (b - a) * t) for a, b in zip((55, 70, 110), (235, 225, 170)))


class Canvas:
    def __init__(self, x0, x1, z0, z1):
        self.x0, self.x1, self.z0, self.z1 = x0, x1, z0, z1
        self.width = int((z1 - z0) * PIXELS_PER_METRE)
        self.height = int((x1 - x0) * PIXELS_PER_METRE)
        self.rows = [[BACKGROUND] * self.width for _ in range(self.height)]

    def rect(self, cx, cz, size_x, size_z, colour, stripes=False):
        px0 = int((cz - size_z / 2 - self.z0) * PIXELS_PER_METRE)
        px1 = int((cz + size_z / 2 - self.z0) * PIXELS_PER_METRE)
        py0 = int((self.x1 - (cx + size_x / 2)) * PIXELS_PER_METRE)
        py1 = int((self.x1 - (cx - size_x / 2)) * PIXELS_PER_METRE)
        for y in range(max(py0, 0), min(max(py1, py0 + 1), self.height)):
            for x in range(max(px0, 0), min(max(px1, px0 + 1), self.width)):
                if not stripes or (x // 2) % 2 == 0:
                    self.rows[y][x] = colour

    def dot(self, cx, cz, colour, radius_m=0.8):
        self.rect(cx, cz, radius_m * 2, radius_m * 2, colour)

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))


def draw(scene_file, picture):
    objects = list(world_objects(json.loads(scene_file.read_text(encoding="utf-8"))["objects"]))
    floors = [(path, at, o, box_of(o)) for path, at, o in objects
              if o["name"].startswith(("Floor", "Pit Floor", "Upper Landing"))]
    floors = [(path, at, o, size) for path, at, o, size in floors if size]
    tops = [at[1] + size[1] / 2 for _, at, _, size in floors]
    xs = [at[0] + s * size[0] / 2 for _, at, _, size in floors for s in (-1, 1)]
    zs = [at[2] + s * size[2] / 2 for _, at, _, size in floors for s in (-1, 1)]
    canvas = Canvas(min(xs) - MARGIN, max(xs) + MARGIN, min(zs) - MARGIN, max(zs) + MARGIN)
    for (_, at, o, size), top in sorted(zip(floors, tops), key=lambda f: f[1]):
        canvas.rect(at[0], at[2], size[0], size[2], floor_colour(top, min(tops), max(tops)))
    for path, at, o in objects:
        size = box_of(o)
        name = o["name"]
        if "/Props/" in path + "/" and size:
            sx, sz = yawed(size, o)
            canvas.rect(at[0], at[2], sx, sz, PROP)
        elif name.startswith(("Wall", "Exit Wall", "Pit Side", "Pit End")) and size:
            canvas.rect(at[0], at[2], size[0], size[2], WALL)
        elif o.get("prefab") == "kit/Stairs" or name == "Pit Stairs":
            canvas.rect(at[0], at[2] + 1, 2, 2, STAIRS, stripes=True)
        elif o.get("prefab") == "Door":
            canvas.rect(at[0], at[2], 2, 0.6, DOOR)
    for path, at, o in objects:
        if o["name"] == "Start":
            canvas.dot(at[0], at[2], START, 0.6)
        elif o["name"] in ("Grimble Appears", "Bramble Appears", "Grimble Post") or o.get("prefab") == "Grimble":
            canvas.dot(at[0], at[2], MONSTER, 0.7)
    picture.write_bytes(canvas.png())
    return min(tops), max(tops)


def main():
    DOCS.mkdir(exist_ok=True)
    for number in (1, 2):
        low, high = draw(SCENES / f"Chapter {number}.json", DOCS / f"chapter{number}-map.png")
        print(f"docs/chapter{number}-map.png: floors from {low:g} m to {high:g} m")


if __name__ == "__main__":
    main()
