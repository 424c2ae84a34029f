#!/usr/bin/env python3
"""Writes what shows a player the way through the depot: the sign faces (textures/signs/*.png,
enamel plates in the depot's dark blue with white letters and arrows) with their materials, and
the glowing materials of the socket rings and the strip lights (assets/materials/*.json). Run
after make_materials.py; standard library only, same bytes every run.

    python3 content/textures/source/make_wayfinding.py

A sign's face is named for its text and arrow: "Platform 1" with an arrow to the left is
"Sign Platform 1 Left". The level scripts (scripts/levels/signs.py) place the faces listed in
SIGNS; a lit sign wears the "... Lit" material, drawn at full brightness in the dark.
"""

import json
import os
import sys

import pictures as pic

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(os.path.dirname(CONTENT), "scripts"))
import format_content  # noqa: E402

MATERIALS = os.path.join(CONTENT, "assets", "materials")
SIGN_FOLDER = os.path.join(CONTENT, "textures", "signs")

# Every sign face the chapters hang: (text, arrow), the arrow None, "Left", "Right" or "Ahead".
# Place names are the ones the hints use.
SIGNS = [
    ("Way Out", None), ("Way Out", "Left"), ("Way Out", "Right"), ("Way Out", "Ahead"),
    ("Platform 1", None), ("Platform 1", "Left"), ("Platform 1", "Right"), ("Platform 1", "Ahead"),
    ("Substation", None), ("Substation", "Left"), ("Substation", "Right"), ("Substation", "Ahead"),
    ("Ticket Hall", None), ("Ticket Hall", "Left"), ("Ticket Hall", "Right"),
    ("Concourse", None), ("Concourse", "Ahead"),
    ("Lamp Room", None), ("Control Room", None), ("Signal Corridor", None), ("Signal Box", None), ("Signal Box", "Ahead"),
    ("Goods Yard", None), ("Goods Yard", "Right"), ("Workshop", None), ("Boiler Room", None),
    ("Stairs", None), ("Stairs", "Left"), ("Stairs", "Right"), ("Stairs", "Ahead"),
    ("Pump Room", None), ("Locker Room", None), ("Booking Office", None), ("Junction Cabin", None),
    ("Signal Tunnel", None), ("Long Tunnel", None), ("Platform 2", None), ("Stores Corridor", None),
    ("Lift Hall", None), ("Cable Tunnel", None), ("Drainage Tunnel", None), ("Exit Shaft", None),
    ("Exit Shaft", "Ahead"), ("Exit Shaft", "Left"), ("Exit Shaft", "Right"),
    ("No Entry", None), ("Staff Only", None),
]

WIDTH, HEIGHT = 512, 128  # a sign plate is 2 m x 0.5 m
ENAMEL = (0.11, 0.23, 0.43, 1)  # the depot's dark blue
LETTER = (0.95, 0.94, 0.9, 1)
RIM = (0.86, 0.85, 0.8, 1)

# A stroke font on a 4 x 6 grid (x right, y down): each glyph a list of polylines.
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.5), (4, 3.5)]],
    "B": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(3, 3), (4, 4), (4, 5), (3, 6), (0, 6)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "G": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 3.5), (2.2, 3.5)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 0), (3, 0)], [(2, 0), (2, 6)], [(1, 6), (3, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.3, 2.7), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "Q": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)], [(2.5, 4.5), (4, 6)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "0": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "1": [[(0.8, 1.2), (2.2, 0), (2.2, 6)], [(0.8, 6), (3.6, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
    "3": [[(0, 0.5), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1.5, 3)], [(3, 3), (4, 4), (4, 5), (3, 6), (1, 6),
                                                                          (0, 5.5)]],
    "4": [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    "5": [[(4, 0), (0, 0), (0, 2.6), (3, 2.6), (4, 3.6), (4, 5), (3, 6), (1, 6), (0, 5.4)]],
}
ADVANCE, SPACE = 5.6, 3.6  # grid units from one letter to the next, and of a space


def text_width(text):
    return sum(SPACE if ch == " " else ADVANCE for ch in text) - (ADVANCE - 4)


def draw_text(picture, text, x, y, unit):
    """Writes `text` in capitals from (x, y), its top left, `unit` pixels to a grid step."""
    stroke = unit * 0.55
    for ch in text.upper():
        if ch == " ":
            x += SPACE * unit
            continue
        for line in GLYPHS[ch]:
            for (ax, ay), (bx, by) in zip(line, line[1:]):
                picture.draw(pic.segment(x + ax * unit, y + ay * unit, x + bx * unit, y + by * unit, stroke),
                             LETTER)
        x += ADVANCE * unit


# An arrow in a square of side `size` from its top left, pointing as named.
ARROWS = {
    "Right": [(0.1, 0.38), (0.52, 0.38), (0.52, 0.12), (0.92, 0.5), (0.52, 0.88), (0.52, 0.62), (0.1, 0.62)],
}
ARROWS["Left"] = [(1 - px, py) for px, py in ARROWS["Right"]]
ARROWS["Ahead"] = [(py, 1 - px) for px, py in ARROWS["Right"]]


def draw_arrow(picture, arrow, x, y, size):
    picture.draw(pic.polygon([(x + px * size, y + py * size) for px, py in ARROWS[arrow]]), LETTER)


def face_name(text, arrow):
    return f"Sign {text}" + (f" {arrow}" if arrow else "")


def sign_face(text, arrow):
    """The enamel plate: a rounded white rim, the text centred in what the arrow leaves."""
    picture = pic.Picture(WIDTH, HEIGHT, (0.05, 0.05, 0.06, 1))
    picture.draw(pic.box(WIDTH / 2, HEIGHT / 2, WIDTH / 2 - 3, HEIGHT / 2 - 3, 14), RIM)
    picture.draw(pic.box(WIDTH / 2, HEIGHT / 2, WIDTH / 2 - 9, HEIGHT / 2 - 9, 9), ENAMEL)
    arrow_size = 80 if arrow else 0
    room = WIDTH - 44 - (arrow_size + 16 if arrow else 0)
    unit = min(10.0, room / text_width(text))
    text_x = 22 + (room - text_width(text) * unit) / 2
    if arrow == "Left":
        draw_arrow(picture, arrow, 22, (HEIGHT - arrow_size) / 2, arrow_size)
        text_x += arrow_size + 16
    elif arrow:
        draw_arrow(picture, arrow, WIDTH - 22 - arrow_size, (HEIGHT - arrow_size) / 2, arrow_size)
    draw_text(picture, text, text_x, (HEIGHT - 6 * unit) / 2, unit)
    return picture


# name: (base colour, emission, unlit). The socket rings glow in the colour of the hand they
# want: dimly while they wait, at full strength once the hand has held long enough.
GLOWS = {
    "Socket Ring Blue": ([0.2, 0.38, 1, 1], [0.05, 0.14, 0.6, 1], False),
    "Socket Ring Red": ([1, 0.22, 0.16, 1], [0.6, 0.06, 0.04, 1], False),
    "Socket Ring Blue Lit": ([0.45, 0.7, 1, 1], [0, 0, 0, 0], True),
    "Socket Ring Red Lit": ([1, 0.42, 0.32, 1], [0, 0, 0, 0], True),
    # The tube of a strip light: its own glow; the light it throws is the piece's Light.
    "Strip Light": ([0.92, 0.97, 1, 1], [0, 0, 0, 0], True),
}


def material(name, color, texture="", emission=(0, 0, 0, 0), unlit=False, shininess=16):
    fields = {"name": name, "color": list(color), "texture": texture, "emission": list(emission),
              "shininess": shininess, "unlit": unlit, "transparent": False}
    with open(os.path.join(MATERIALS, name + ".json"), "w", encoding="utf-8") as f:
        f.write(format_content.canonical(json.dumps({"type": "Material", "fields": fields})))


def main():
    os.makedirs(MATERIALS, exist_ok=True)
    os.makedirs(SIGN_FOLDER, exist_ok=True)
    for name, (color, emission, unlit) in GLOWS.items():
        material(name, color, emission=emission, unlit=unlit)
    for text, arrow in SIGNS:
        name = face_name(text, arrow)
        texture = f"textures/signs/{name}.png"
        sign_face(text, arrow).png(os.path.join(CONTENT, texture), alpha=False)
        # Enamel catches the lamps; a lit sign shines by itself, a little below white.
        material(name, [1, 1, 1, 1], texture, shininess=48)
        material(name + " Lit", [0.92, 0.92, 0.92, 1], texture, unlit=True)
    print("wrote %d sign faces and %d materials" % (len(SIGNS), len(GLOWS) + 2 * len(SIGNS)))


if __name__ == "__main__":
    main()
