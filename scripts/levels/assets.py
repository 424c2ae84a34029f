#!/usr/bin/env python3
"""Writes the small description assets the depot's prefabs name: the sprites of sockets,
hands and items, and the materials of switches and signal lamps.

    scripts/levels/assets.py
"""

from depot import write


def sprite(name, color, size=(128, 128)):
    write(f"assets/sprites/{name}.json", {"type": "Sprite", "fields": {"name": name, "color": list(color),
                                                                       "size": list(size)}})


def material(name, color):
    write(f"assets/materials/{name}.json", {"type": "Material", "fields": {"name": name, "color": list(color)}})


def main():
    sprite("Socket Blue", [0.2, 0.45, 0.95, 1])
    sprite("Socket Red", [0.9, 0.2, 0.2, 1])
    sprite("Socket Lit", [1.0, 0.95, 0.6, 1])
    for name, shade in (("Rock", 0.55), ("Paper", 0.9), ("Scissors", 0.7)):
        sprite(name, [shade, shade, shade, 1], (256, 256))
        sprite("Bot " + name, [shade, shade * 0.8, shade * 0.6, 1], (256, 256))
    sprite("Item 0", [0.9, 0.2, 0.2, 1], (96, 96))
    sprite("Item 1", [0.9, 0.5, 0.2, 1], (96, 96))
    sprite("Item 2", [0.9, 0.8, 0.2, 1], (96, 96))
    material("Switch Idle", [0.35, 0.33, 0.3, 1])
    material("Switch Thrown", [0.9, 0.75, 0.2, 1])
    material("Signal Dark", [0.15, 0.12, 0.1, 1])
    material("Signal Lit", [0.3, 1.0, 0.35, 1])


if __name__ == "__main__":
    main()
