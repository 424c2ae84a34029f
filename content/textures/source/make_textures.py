#!/usr/bin/env python3
"""Generates every picture of the game: the surfaces of the derelict depot (textures/*.png)
and the pictures of the UI (textures/ui/*.png) with the sprite descriptions that name them
(assets/sprites/*.json). Python 3 standard library only; same bytes every run.

    python3 content/textures/source/make_textures.py
"""

import json
import math
import os
import sys

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(CONTENT), "scripts"))
from pictures import (Noise, Picture, box, circle, clamp, grow, mix, polygon, ring, segment,  # noqa: E402
                      star, subtract, union)
import format_content  # noqa: E402
TEXTURES = os.path.join(CONTENT, "textures")
UI = os.path.join(TEXTURES, "ui")
SPRITES = os.path.join(CONTENT, "assets", "sprites")
SURFACE = 128  # pixels a side of a tiling surface


def rgb(hex_code, a=1.0):
    return tuple(int(hex_code[i:i + 2], 16) / 255 for i in (0, 2, 4)) + (a,)


# ---------------------------------------------------------------- surfaces of the depot

def surface(name, fn, seed):
    noise = Noise(seed, 64)
    pic = Picture(SURFACE, SURFACE)
    pic.shade(lambda x, y, _: fn(x / SURFACE, y / SURFACE, noise))
    pic.png(os.path.join(TEXTURES, name + ".png"), alpha=False)


def concrete(base, stain):
    def fn(u, v, n):
        grain = n.fbm(u, v, 8, 3)
        blotch = n.fbm(u + 0.37, v + 0.71, 2, 3)
        c = mix(base, stain, clamp((blotch - 0.45) * 2.5))
        shade = 0.82 + grain * 0.3
        # Water streaks running down from the top of each tile.
        streak = 0.93 + 0.07 * math.sin(u * 40 + n.at(u, 0, 4) * 9)
        return tuple(ch * shade * streak for ch in c[:3]) + (1,)
    return fn


def platform_tiles(u, v, n):
    tiles = 4
    tu, tv = (u * tiles) % 1, (v * tiles) % 1
    grout = min(tu, 1 - tu, tv, 1 - tv) < 0.035
    grime = n.fbm(u, v, 4, 4)
    if grout:
        c = mix(rgb("3a3631"), rgb("1e1c19"), grime)
    else:
        # Cream glazed tiles, yellowed and chipped, each a little different.
        cell = n.at(math.floor(u * tiles) / tiles + 0.01, math.floor(v * tiles) / tiles + 0.01, 16)
        c = mix(rgb("d8cfb6"), rgb("9d927a"), clamp(grime * 0.9 + cell * 0.3 - 0.2))
        if n.at(u, v, 32) > 0.8:
            c = mix(c, rgb("5b544a"), 0.6)  # a chip
    return c[:3] + (1,)


def rust_metal(u, v, n):
    base = n.fbm(u, v, 4, 4)
    pits = n.at(u, v, 32)
    c = mix(rgb("7a3b1a"), rgb("b4612a"), base)
    c = mix(c, rgb("3b2417"), clamp((pits - 0.7) * 3))
    return c[:3] + (1,)


def painted_metal(u, v, n):
    paint = n.fbm(u, v, 4, 4)
    c = rgb("3f5a4c")  # railway green
    if paint > 0.62:
        c = mix(rgb("8a4a22"), rgb("5a2e16"), n.at(u, v, 16))  # rust where the paint flaked
    shade = 0.85 + 0.2 * n.at(u, v, 32)
    return tuple(ch * shade for ch in c[:3]) + (1,)


def wood(u, v, n):
    plank = math.floor(v * 4)
    grain = math.sin((u * 30 + n.fbm(u, v + plank, 4, 3) * 6) * 2) * 0.5 + 0.5
    c = mix(rgb("4a3020"), rgb("7a5334"), grain * 0.6 + n.at(u, v, 8) * 0.4)
    if (v * 4) % 1 < 0.04:
        c = rgb("1d130c")
    return c[:3] + (1,)


def rail_steel(u, v, n):
    polish = 0.5 + 0.5 * math.sin(v * math.pi)  # the running surface is bright, the sides dull
    c = mix(rgb("4b423b"), rgb("a8a29a"), polish * (0.7 + 0.3 * n.fbm(u, v, 8, 2)))
    return c[:3] + (1,)


def hazard_stripes(u, v, n):
    stripe = ((u + v) * 4) % 1 < 0.5
    c = rgb("d9a514") if stripe else rgb("1b1a18")
    wear = n.fbm(u, v, 8, 3)
    c = mix(c, rgb("5e5546"), clamp((wear - 0.55) * 2))
    return c[:3] + (1,)


def glow(u, v, n):
    d = math.hypot(u - 0.5, v - 0.5) * 2
    t = clamp(1 - d)
    return mix(rgb("6b4a1c"), rgb("fff2c8"), t * t)[:3] + (1,)


def brick(u, v, n):
    """Sooty red brick in stretcher bond, eight courses a tile, mortar recessed and dark."""
    courses, per_course = 8, 4
    row = math.floor(v * courses)
    bu = (u * per_course + (0.5 if row % 2 else 0)) % 1
    bv = (v * courses) % 1
    mortar = bu < 0.06 or bv < 0.1
    soot = n.fbm(u, v, 4, 3)
    if mortar:
        c = mix(rgb("4a4640"), rgb("26231f"), soot)
    else:
        # Each brick a little different; soot rising from below.
        cell = n.at((math.floor(u * per_course + (0.5 if row % 2 else 0)) % per_course) / per_course + 0.01,
                    row / courses + 0.01, 32)
        c = mix(rgb("7c3a26"), rgb("4e2418"), cell * 0.7 + soot * 0.3)
        c = mix(c, rgb("1d1915"), clamp((soot - 0.5) * 1.5))
    return c[:3] + (1,)


def carriage_paint(u, v, n):
    """A carriage's maroon side: riveted panel seams every half metre, paint worn to primer and
    rust where hands and weather reached."""
    pu, pv = (u * 2) % 1, (v * 2) % 1
    seam = pu < 0.025 or pv < 0.025
    rivet = (min(pu, 1 - pu) < 0.05 and (pv * 8) % 1 < 0.25) or (min(pv, 1 - pv) < 0.05 and (pu * 8) % 1 < 0.25)
    wear = n.fbm(u, v, 8, 4)
    c = rgb("5a1c18")
    if wear > 0.66:
        c = mix(rgb("6b6255"), rgb("7d3e1c"), n.at(u, v, 16))  # primer and rust under the paint
    c = mix(c, rgb("1a1010"), 0.6 if seam else 0)
    if rivet and not seam:
        c = mix(c, rgb("b07a5a"), 0.45)
    shade = 0.85 + 0.2 * n.at(u, v, 32)
    return tuple(ch * shade for ch in c[:3]) + (1,)


def railing_paint(u, v, n):
    """Safety yellow, chipped to the rust beneath."""
    c = rgb("c89a1c")
    chip = n.fbm(u, v, 8, 3)
    if chip > 0.58:
        c = mix(rgb("6b3418"), rgb("3a2214"), n.at(u, v, 16))
    return tuple(ch * (0.85 + 0.2 * n.at(u, v, 32)) for ch in c[:3]) + (1,)


def tunnel_lining(u, v, n):
    """Cast-iron lining segments, four a tile each way, bolted at their flanges, streaked with
    water and lime."""
    su, sv = (u * 4) % 1, (v * 2) % 1
    flange = su < 0.05 or sv < 0.04
    bolt = flange and ((sv * 6) % 1 < 0.3 if su < 0.05 else (su * 6) % 1 < 0.3)
    grime = n.fbm(u, v, 4, 4)
    c = mix(rgb("3c3934"), rgb("26241f"), grime)
    if flange:
        c = mix(c, rgb("141311"), 0.5)
    if bolt:
        c = mix(c, rgb("6d5a44"), 0.5)
    lime = clamp((n.fbm(u, 0.3, 8, 2) - 0.55) * 3) * clamp(1.2 - v)
    c = mix(c, rgb("9a968a"), lime * 0.5)
    return c[:3] + (1,)


# The lining of a tiled hall's walls, floor to ceiling in one picture (4 m): metres from the
# floor where each band ends.
LINING_METRES = 4.0
SKIRTING, DADO, DADO_RAIL = 0.16, 1.4, 1.5


def wall_lining(u, v, n):
    """Cream glazed tiles in brick bond up to the dado line, a green tiled band and rail, and
    plaster above stained brown from the ceiling down; soot along the skirting."""
    height = (1 - v) * LINING_METRES  # metres above the floor
    grime = n.fbm(u, v, 4, 4)
    if height < SKIRTING:
        c = mix(rgb("2b2a27"), rgb("151412"), grime)
    elif height < DADO:
        rows = (height - SKIRTING) / 0.1
        row = math.floor(rows)
        tu = (u * 20 + (0.5 if row % 2 else 0)) % 1
        grout = tu < 0.06 or rows % 1 < 0.1
        if grout:
            c = mix(rgb("4a453c"), rgb("25221d"), grime)
        else:
            cell = n.at((math.floor(u * 20 + (0.5 if row % 2 else 0)) % 20) / 20 + 0.01, row / 16 + 0.01, 64)
            c = mix(rgb("d9cfb0"), rgb("a1967a"), clamp(cell * 0.5 + grime * 0.6 - 0.2))
            if n.at(u, v, 64) > 0.82:
                c = mix(c, rgb("5b544a"), 0.6)  # a chipped tile
        # Dirt climbing the tiles from the floor.
        c = mix(c, rgb("2a251e"), clamp(0.6 - (height - SKIRTING) * 1.2) * grime)
    elif height < DADO_RAIL:
        c = mix(rgb("2e4a3a"), rgb("1b2c22"), grime)  # the green band
        if height > DADO_RAIL - 0.03 or height < DADO + 0.02:
            c = mix(c, rgb("0d0d0b"), 0.5)
    else:
        c = mix(rgb("b9ad8e"), rgb("8d7f62"), grime)
        # Water stains running down from the ceiling, and plaster flaked to the brick.
        stain = clamp((n.fbm(u, 0.1, 8, 3) - 0.4) * 2) * clamp((height - 2.2) / 1.8)
        c = mix(c, rgb("5e4a32"), stain * 0.7)
        if n.fbm(u + 0.5, v, 16, 3) > 0.72:
            c = mix(rgb("6b3a26"), rgb("3e2117"), n.at(u, v, 32))
    return c[:3] + (1,)


def make_wall_lining():
    """Half as wide as it is tall: 2 m of wall along, 4 m up."""
    noise = Noise(20, 64)
    pic = Picture(SURFACE, SURFACE * 2)
    pic.shade(lambda x, y, _: wall_lining(x / SURFACE, y / (SURFACE * 2), noise))
    pic.png(os.path.join(TEXTURES, "WallLining.png"), alpha=False)


def make_surfaces():
    surface("Concrete", concrete(rgb("8a8781"), rgb("5b5b52")), 11)
    surface("ConcreteDark", concrete(rgb("4d4b47"), rgb("2c2d29")), 12)
    surface("PlatformTiles", platform_tiles, 13)
    surface("RustMetal", rust_metal, 14)
    surface("PaintedMetal", painted_metal, 15)
    surface("Wood", wood, 16)
    surface("Rail", rail_steel, 17)
    surface("HazardStripes", hazard_stripes, 18)
    surface("LampGlow", glow, 19)
    surface("Brick", brick, 21)
    surface("CarriagePaint", carriage_paint, 22)
    surface("RailingPaint", railing_paint, 23)
    surface("TunnelLining", tunnel_lining, 24)
    make_wall_lining()


# ---------------------------------------------------------------- UI pictures

SPRITE_FILES = []

# The flat colour each sprite shows where its picture is not drawn (a stand-in, a tool that
# reads only descriptions); roughly the picture's own main colour.
FLAT_COLORS = {
    "Chapter 1": (0.25, 0.1, 0.12, 1), "Chapter 2": (0.1, 0.12, 0.25, 1), "Grimble": (0.05, 0.05, 0.05, 1),
    "Door Icon": (0.55, 0.35, 0.2, 1), "Hand Icon": (0.2, 0.45, 0.95, 1), "Quest Icon": (0.95, 0.8, 0.2, 1),
    "Loading Bar": (0.08, 0.08, 0.1, 1), "Loading Fill": (0.75, 0.1, 0.12, 1),
    "Star Empty": (0.35, 0.35, 0.35, 1), "Star Full": (1, 0.8, 0.2, 1),
    "Blue Hand": (0.25, 0.45, 1, 1), "Red Hand": (1, 0.23, 0.19, 1), "Light Hand": (1, 0.95, 0.7, 1),
    "Item 0": (0.9, 0.2, 0.2, 1), "Item 1": (0.9, 0.5, 0.2, 1), "Item 2": (0.9, 0.8, 0.2, 1),
    "Socket Blue": (0.2, 0.45, 0.95, 1), "Socket Red": (0.9, 0.2, 0.2, 1), "Socket Lit": (1, 0.95, 0.6, 1),
}


def sprite(name, pic, size, border=None):
    """Writes the picture and its sprite description."""
    color = FLAT_COLORS.get(name, (1, 1, 1, 1))
    file_name = name + ".png"
    pic.png(os.path.join(UI, file_name))
    fields = {"name": name, "texture": "textures/ui/" + file_name, "color": list(color), "size": list(size)}
    if border:
        fields["border"] = list(border)
    with open(os.path.join(SPRITES, name + ".json"), "w", encoding="utf-8") as f:
        f.write(format_content.canonical(json.dumps({"type": "Sprite", "fields": fields})))
    SPRITE_FILES.append(name)


def vertical_gradient(pic, top, bottom):
    pic.shade(lambda x, y, _: mix(top, bottom, y / (pic.height - 1)))


def hand(pic, cx, cy, s, color, pose):
    """A stylised hand seen from the back: palm, thumb and fingers open, closed or two up."""
    palm = box(cx, cy + 0.15 * s, 0.32 * s, 0.3 * s, 0.12 * s)
    fingers = []
    for i, fx in enumerate((-0.24, -0.08, 0.08, 0.24)):
        up = pose == "open" or (pose == "two" and i in (1, 2))
        length = (0.42 if i in (1, 2) else 0.34) * s if up else 0.08 * s
        x = cx + fx * s * (1.25 if pose == "two" and up and i == 1 else 1)
        tilt = (-0.1 if i == 1 else 0.1 if i == 2 else 0) * s if pose == "two" else 0
        fingers.append(segment(x, cy - 0.12 * s, x + tilt * 1.6, cy - 0.12 * s - length, 0.075 * s))
    thumb = segment(cx - 0.3 * s, cy + 0.2 * s, cx - 0.52 * s, cy - 0.05 * s if pose != "fist" else cy + 0.05 * s,
                    0.085 * s)
    shape = union(palm, thumb, *fingers)
    pic.draw(grow(shape, 0.035 * s), rgb("0b0b0d", 0.85))
    pic.draw(shape, color)
    if pose == "fist":
        for fx in (-0.2, 0, 0.2):  # knuckles
            pic.draw(ring(cx + fx * s, cy - 0.08 * s, 0.08 * s, 0.012 * s), mix(color, (0, 0, 0, 1), 0.45))


def icon_base(size=96):
    pic = Picture(size, size)
    pic.draw(circle(size / 2, size / 2, size * 0.47), rgb("121214", 0.85))
    pic.draw(ring(size / 2, size / 2, size * 0.45, size * 0.02), rgb("c9c2b0", 0.9))
    return pic


def chapter_picture(name, seed, tunnel):
    w, h = 480, 270
    pic = Picture(w, h)
    vertical_gradient(pic, rgb("07080a"), rgb("1c1a17"))
    noise = Noise(seed, 64)
    if tunnel:
        # A maintenance tunnel: receding arches lit by one lamp.
        for i in range(6, 0, -1):
            k = i / 6
            ww, hh = w * 0.48 * k, h * 0.6 * k
            arch = union(box(w / 2, h * 0.62, ww, hh * 0.5), circle(w / 2, h * 0.62 - hh * 0.5, ww))
            pic.draw(subtract(box(w / 2, h * 0.55, w, h), arch), mix(rgb("2b2824"), rgb("0d0c0b"), 1 - k))
        pic.draw(circle(w * 0.5, h * 0.2, 60), lambda x, y: rgb("ffd98a", 0.25 * clamp(1 - math.hypot(x - w * 0.5, y - h * 0.2) / 60)))
        pic.draw(circle(w * 0.5, h * 0.2, 5), rgb("fff3d0"))
        for rx in (0.42, 0.58):
            pic.draw(segment(w * 0.5 + (rx - 0.5) * 40, h * 0.55, w * rx + (rx - 0.5) * 500, h, 3), rgb("6d655c"))
    else:
        # A platform edge, its tiles and a train of hazard stripes, one lamp pooling light.
        pic.draw(box(w / 2, h * 0.8, w, h * 0.2), rgb("8d8570"))
        for i in range(0, w, 24):
            pic.draw(box(i, h * 0.8, 0.6, h * 0.2), rgb("4a453a"))
        pic.draw(box(w / 2, h * 0.62, w, 6), lambda x, y: rgb("d9a514") if (x // 12) % 2 else rgb("1b1a18"))
        pic.draw(box(w * 0.7, h * 0.35, 4, h * 0.35), rgb("2a2622"))
        pic.draw(circle(w * 0.7, h * 0.05, 90), lambda x, y: rgb("ffcf7a", 0.3 * clamp(1 - math.hypot(x - w * 0.7, y - h * 0.05) / 90)))
    # Grimble's eyes in the dark.
    ex, ey = (w * 0.3, h * 0.42) if not tunnel else (w * 0.5, h * 0.5)
    for dx in (-9, 9):
        pic.draw(circle(ex + dx, ey, 10), lambda x, y, dx=dx: rgb("e8f0d8", 0.25 * clamp(1 - math.hypot(x - ex - dx, y - ey) / 10)))
        pic.draw(circle(ex + dx, ey, 2.6), rgb("f4f7e6"))
    # Grain over everything.
    pic.shade(lambda x, y, p: [p[0] * (0.9 + 0.2 * noise.at(x / w, y / h, 32)), p[1] * (0.9 + 0.2 * noise.at(x / w, y / h, 32)),
                               p[2] * (0.9 + 0.2 * noise.at(x / w, y / h, 32)), p[3]])
    sprite(name, pic, (640, 360))


def monster_picture():
    w, h = 256, 384
    pic = Picture(w, h)
    cx = w / 2
    rags = polygon([(cx - 30, 60), (cx + 30, 60), (cx + 62, 150), (cx + 80, 370), (cx + 40, 330), (cx + 20, 378),
                    (cx - 5, 335), (cx - 30, 380), (cx - 45, 330), (cx - 82, 372), (cx - 60, 150)])
    head = box(cx, 52, 26, 40, 22)
    arms = union(segment(cx - 50, 120, cx - 96, 290, 9), segment(cx + 50, 120, cx + 100, 282, 9))
    body = union(rags, head, arms)
    pic.draw(grow(body, 5), rgb("e8f0d8", 0.06))
    pic.draw(body, rgb("0c0b0b"))
    for i in range(7):  # wire wound about the rags
        y = 110 + i * 34
        pic.draw(segment(cx - 55 - i * 2, y, cx + 55 + i * 2, y + 14, 1.1), rgb("6a625a", 0.8))
    for dx in (-10, 10):
        pic.draw(circle(cx + dx, 44, 14), lambda x, y, dx=dx: rgb("e8f0d8", 0.4 * clamp(1 - math.hypot(x - cx - dx, y - 44) / 14)))
        pic.draw(circle(cx + dx, 44, 4.5), rgb("f4f7e6"))
    sprite("Grimble", pic, (256, 384))


def make_ui():
    os.makedirs(UI, exist_ok=True)
    chapter_picture("Chapter 1", 31, tunnel=False)
    chapter_picture("Chapter 2", 32, tunnel=True)
    monster_picture()

    # Quest and item icons.
    pic = icon_base()
    door = union(box(48, 52, 18, 28, 3))
    pic.draw(door, rgb("8a5a34"))
    pic.draw(box(48, 52, 14, 24, 2), rgb("5b3a22"))
    pic.draw(circle(57, 54, 2.5), rgb("e0c070"))
    sprite("Door Icon", pic, (96, 96))
    pic = icon_base()
    hand(pic, 48, 54, 62, rgb("4a7cf0"), "open")
    sprite("Hand Icon", pic, (96, 96))
    pic = icon_base()
    pic.draw(polygon([(48, 18), (78, 74), (18, 74)]), rgb("f0c030"))
    pic.draw(box(48, 48, 3.5, 13, 2), rgb("1b1a18"))
    pic.draw(circle(48, 66, 3.5), rgb("1b1a18"))
    sprite("Quest Icon", pic, (96, 96))

    for name, fill in (("Star Empty", rgb("4a4a4a")), ("Star Full", rgb("ffcc33"))):
        pic = Picture(110, 110)
        pic.draw(star(55, 58, 50, 21), rgb("0b0b0d", 0.8))
        pic.draw(star(55, 56, 46, 19), fill)
        sprite(name, pic, (110, 110))

    # Loading bar: a dark frame that slices, and a red fill with a lit top edge.
    pic = Picture(48, 36)
    pic.draw(box(24, 18, 23.5, 17.5, 6), rgb("c9c2b0"))
    pic.draw(box(24, 18, 21.5, 15.5, 5), rgb("141416"))
    sprite("Loading Bar", pic, (900, 36), border=(10, 10, 10, 10))
    pic = Picture(64, 36)
    pic.shade(lambda x, y, _: mix(rgb("e23a26"), rgb("7a120c"), y / 35))
    sprite("Loading Fill", pic, (900, 36))

    # Rock, paper and scissors, the player's in warm skin, the machine's in steel.
    for who, color in (("", rgb("d9b49a")), ("Bot ", rgb("9aa3ad"))):
        for name, pose in (("Rock", "fist"), ("Paper", "open"), ("Scissors", "two")):
            pic = Picture(128, 128)
            pic.draw(box(64, 64, 62, 62, 16), rgb("1c1a18", 0.9))
            hand(pic, 64, 74, 86, color, pose)
            sprite(who + name, pic, (128, 128))

    # The hands a hand socket shows: which hand it wants, and lit once held long enough.
    for name, color in (("Blue Hand", rgb("3f74ff")), ("Red Hand", rgb("ff3b30")), ("Light Hand", rgb("fff3b0"))):
        pic = Picture(96, 96)
        if name == "Light Hand":
            pic.draw(circle(48, 48, 46), lambda x, y: rgb("fff3b0", 0.5 * clamp(1 - math.hypot(x - 48, y - 48) / 46)))
        hand(pic, 48, 54, 66, color, "open")
        sprite(name, pic, (96, 96))

    # The symbol on a hand socket's plate in the level: the hand it wants in a ring of its colour,
    # and the warm light once a hand has rested there long enough.
    for name, color in (("Socket Blue", rgb("3f74ff")), ("Socket Red", rgb("ff3b30")), ("Socket Lit", rgb("fff3b0"))):
        pic = Picture(128, 128)
        pic.draw(circle(64, 64, 62), rgb("141312"))
        pic.draw(ring(64, 64, 56, 6), color)
        if name == "Socket Lit":
            pic.draw(circle(64, 64, 52), lambda x, y: rgb("fff3b0", 0.6 * clamp(1 - math.hypot(x - 64, y - 64) / 52)))
        hand(pic, 64, 72, 84, color, "open")
        sprite(name, pic, (128, 128))

    # Free items: a spare battery, a lucky bear and a lamp bulb.
    pic = Picture(128, 128)
    pic.draw(box(64, 70, 26, 44, 6), rgb("e0342a"))
    pic.draw(box(64, 22, 10, 6, 2), rgb("c9c2b0"))
    pic.draw(polygon([(70, 46), (52, 74), (64, 74), (58, 98), (78, 66), (66, 66)]), rgb("fff2c8"))
    sprite("Item 0", pic, (128, 128))
    pic = Picture(128, 128)
    bear = union(circle(64, 78, 34), circle(64, 40, 24), circle(44, 22, 10), circle(84, 22, 10))
    pic.draw(bear, rgb("e07a26"))
    pic.draw(circle(56, 38, 3), rgb("1b1a18"))
    pic.draw(circle(72, 38, 3), rgb("1b1a18"))
    sprite("Item 1", pic, (128, 128))
    pic = Picture(128, 128)
    pic.draw(circle(64, 54, 60), lambda x, y: rgb("ffe27a", 0.35 * clamp(1 - math.hypot(x - 64, y - 54) / 60)))
    pic.draw(circle(64, 54, 30), rgb("ffd23a"))
    pic.draw(box(64, 96, 14, 14, 3), rgb("8a8781"))
    sprite("Item 2", pic, (128, 128))

    # Touch controls: the walking stick's ring and knob, the round buttons and their marks.
    pic = Picture(128, 128)
    pic.draw(circle(64, 64, 62), rgb("000000", 0.25))
    pic.draw(ring(64, 64, 60, 2.5), rgb("ffffff", 0.55))
    sprite("Joystick Base", pic, (300, 300))
    pic = Picture(64, 64)
    pic.draw(circle(32, 32, 30), rgb("e8e4da", 0.75))
    sprite("Joystick Knob", pic, (120, 120))
    pic = Picture(96, 96)
    pic.draw(circle(48, 48, 46), rgb("000000", 0.3))
    pic.draw(ring(48, 48, 44, 2.5), rgb("ffffff", 0.6))
    sprite("Touch Button", pic, (160, 160))
    pic = Picture(64, 64)
    pic.draw(polygon([(32, 10), (54, 36), (40, 36), (40, 54), (24, 54), (24, 36), (10, 36)]), rgb("ffffff", 0.85))
    sprite("Jump Mark", pic, (64, 64))
    pic = Picture(64, 64)
    pic.draw(polygon([(32, 54), (54, 28), (40, 28), (40, 10), (24, 10), (24, 28), (10, 28)]), rgb("ffffff", 0.85))
    sprite("Crouch Mark", pic, (64, 64))

    # A framed panel and a button face for menus and panels (both slice).
    pic = Picture(48, 48)
    pic.draw(box(24, 24, 23.5, 23.5, 10), rgb("c9c2b0", 0.9))
    pic.draw(box(24, 24, 21, 21, 8), rgb("17161a", 0.92))
    sprite("Panel", pic, (480, 320), border=(14, 14, 14, 14))
    pic = Picture(48, 48)
    pic.draw(box(24, 24, 23.5, 23.5, 12), rgb("ffffff"))
    pic.shade(lambda x, y, p: [p[0] * (1 - 0.25 * y / 47), p[1] * (1 - 0.25 * y / 47), p[2] * (1 - 0.25 * y / 47), p[3]])
    sprite("Button", pic, (420, 120), border=(16, 16, 16, 16))


if __name__ == "__main__":
    os.makedirs(TEXTURES, exist_ok=True)
    make_surfaces()
    make_ui()
    print("wrote %d sprites and their pictures" % len(SPRITE_FILES))
