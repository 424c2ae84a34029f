#!/usr/bin/env python3
"""Generates every model of the game (models/*.gltf) with its mesh description
(assets/meshes/*.json): the player's backpack, arms, hands and mace, the level
objects, the level kit and the Sandbox hall. Each model is built from simple parts in
metres, Y up; its sub-meshes come in the order of MATERIALS[name], which is the order a
MeshRenderer lists its materials in. Python 3 standard library only; same bytes every run.

    python3 content/models/source/make_models.py
"""

import json
import math
import os
import sys

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(CONTENT), "scripts"))
from meshkit import Model  # noqa: E402
import level_kit  # noqa: E402
import format_content  # noqa: E402

MODELS = os.path.join(CONTENT, "models")
MESHES = os.path.join(CONTENT, "assets", "meshes")
KIT = os.path.join(CONTENT, "prefabs", "kit")

BUILDERS = {}


def model(name, color):
    """Registers a builder; `color` is the mesh's display colour (a stand-in's colour)."""
    def wrap(fn):
        BUILDERS[name] = (fn, color)
        return fn
    return wrap


# ---------------------------------------------------------------- the player

@model("Backpack", [0.25, 0.35, 0.3, 1])
def backpack(m):
    """The Clasprig: a riveted tank on the back with a blue and a red canister, origin at its centre."""
    m.box("PaintedMetal", (0.42, 0.52, 0.24), taper=0.9, uv_scale=0.5)
    m.box("RustMetal", (0.46, 0.06, 0.26), at=(0, 0.2, 0), uv_scale=0.5)
    m.box("RustMetal", (0.46, 0.06, 0.26), at=(0, -0.2, 0), uv_scale=0.5)
    for x, glow in ((-0.13, "HandBlue"), (0.13, "HandRed")):
        m.cylinder("RustMetal", 0.075, 0.08, at=(x, 0.3, -0.02))
        m.cylinder(glow, 0.06, 0.34, at=(x, 0.0, -0.16), segments=10)
    for x in (-0.15, 0.15):  # shoulder straps
        m.box("Wood", (0.05, 0.5, 0.02), at=(x, 0.02, 0.13), uv_scale=0.3)


def hand_parts(m, material):
    """A hand of the Clasprig, palm facing -Z, fingers up, its wrist at the origin."""
    m.cylinder("RustMetal", 0.05, 0.05, at=(0, 0.0, 0))
    m.box(material, (0.1, 0.11, 0.035), at=(0, 0.08, 0))
    for i, x in enumerate((-0.036, -0.012, 0.012, 0.036)):
        length = 0.075 if i in (1, 2) else 0.062
        m.box(material, (0.021, length, 0.026), at=(x, 0.135 + length / 2, 0), rot=(8, 0, 0))
    m.box(material, (0.024, 0.06, 0.026), at=(-0.065, 0.085, -0.005), rot=(0, 0, 38))


@model("HandBlue", [0.2, 0.45, 0.95, 1])
def hand_blue(m):
    hand_parts(m, "HandBlue")


@model("HandRed", [0.95, 0.25, 0.2, 1])
def hand_red(m):
    hand_parts(m, "HandRed")


@model("Arm", [0.45, 0.3, 0.2, 1])
def arm(m):
    """The stretching arm: 1 m along +Z from the backpack, scaled on Z to its length."""
    m.cylinder("RustMetal", 0.025, 1.0, at=(0, 0, 0.5), rot=(90, 0, 0), segments=8, caps=False)
    for i in range(10):  # coil rings that stretch with it
        m.cylinder("PaintedMetal", 0.034, 0.03, at=(0, 0, 0.05 + i * 0.1), rot=(90, 0, 0), segments=8)


@model("Mace", [0.4, 0.4, 0.42, 1])
def mace(m):
    """Heavy head in place of the red hand, its socket at the origin, head along +Y."""
    m.cylinder("RustMetal", 0.03, 0.18, at=(0, 0.09, 0), segments=8)
    m.sphere("PaintedMetal", 0.11, at=(0, 0.26, 0), rings=6, segments=10)
    for i in range(8):
        a = 2 * math.pi * i / 8
        for y, tilt in ((0.26, 0), (0.33, 35), (0.19, -35)):
            if tilt and i % 2:
                continue
            d = (math.cos(a), math.sin(a))
            m.cylinder("RustMetal", 0.025, 0.09, at=(d[0] * 0.14, y + tilt / 35 * 0.05, d[1] * 0.14),
                       rot=(0, -math.degrees(a), -90 + tilt), top_radius=0.0, segments=6)


# ---------------------------------------------------------------- the monster

# Grimble is made of parts its animator moves on their own: make_monster.py builds them.


# ---------------------------------------------------------------- level objects

@model("Door", [0.3, 0.35, 0.3, 1])
def door(m):
    """A pair of steel service doors, 2 x 2.6 x 0.2 (the size a door's leaf collider has), bottom
    centre at the origin, handles on the meeting edges."""
    for side in (-0.5, 0.5):
        m.box("PaintedMetal", (0.98, 2.56, 0.16), at=(side, 1.28, 0), uv_scale=1.3)
        m.box("Glass", (0.4, 0.5, 0.17), at=(side, 1.85, 0))
        m.box("HazardStripes", (0.86, 0.16, 0.17), at=(side, 0.35, 0), uv_scale=0.5)
        for z in (-0.1, 0.1):
            m.box("Rail", (0.03, 0.3, 0.03), at=(side * 0.1, 1.1, z))
    m.box("RustMetal", (2.0, 0.08, 0.2), at=(0, 2.56, 0), uv_scale=0.5)
    m.box("RustMetal", (2.0, 0.06, 0.2), at=(0, 0.03, 0), uv_scale=0.5)


@model("Key", [0.85, 0.7, 0.3, 1])
def key(m):
    """A big depot key, 0.3 long along +X, centred."""
    m.cylinder("RustMetal", 0.06, 0.02, at=(-0.1, 0, 0), rot=(90, 0, 0), segments=12)
    m.box("PaintedMetal", (0.22, 0.025, 0.02), at=(0.05, 0, 0))
    for x in (0.1, 0.14):
        m.box("PaintedMetal", (0.02, 0.05, 0.02), at=(x, -0.03, 0))


@model("Battery", [0.9, 0.75, 0.2, 1])
def battery(m):
    """A lamp battery, 0.36 tall, base at the origin."""
    m.cylinder("PaintedMetal", 0.09, 0.3, at=(0, 0.15, 0), segments=12)
    m.cylinder("HazardStripes", 0.092, 0.1, at=(0, 0.17, 0), segments=12, caps=False)
    m.cylinder("RustMetal", 0.035, 0.06, at=(0, 0.33, 0), segments=8)


@model("Bear", [0.55, 0.35, 0.2, 1])
def bear(m):
    """A lost teddy bear, 0.4 tall sitting, base at the origin."""
    m.sphere("BearFur", 0.13, at=(0, 0.14, 0), scale=(1, 1.05, 0.9))
    m.sphere("BearFur", 0.1, at=(0, 0.32, 0))
    for x in (-0.07, 0.07):
        m.sphere("BearFur", 0.035, at=(x, 0.41, 0), rings=4, segments=6)
        m.sphere("BearFur", 0.045, at=(x * 1.4, 0.04, 0.07), scale=(1, 0.8, 1.4), rings=4, segments=8)
        m.sphere("BearFur", 0.04, at=(x * 2.0, 0.17, 0.02), scale=(0.8, 1.5, 0.8), rings=4, segments=8)
        m.sphere("MonsterEyes", 0.012, at=(x * 0.45, 0.34, 0.09), rings=3, segments=6)


@model("Switch", [0.35, 0.35, 0.38, 1])
def switch(m):
    """A wall switch box facing +Z, centred; its lever and its lamp are models of their own
    (SwitchLever, SwitchLamp), as a switch changes their material when it is thrown."""
    m.box("PaintedMetal", (0.4, 0.55, 0.14), uv_scale=0.5)
    m.box("RustMetal", (0.1, 0.3, 0.04), at=(0, -0.05, 0.08))
    m.cylinder("RustMetal", 0.02, 0.45, at=(0, 0.45, -0.04), segments=6)  # conduit up to the lamp


@model("SwitchLever", [0.35, 0.33, 0.3, 1])
def switch_lever(m):
    """The switch's lever, one surface, pivot at the origin (the switch box's centre), handle up and out."""
    m.box("PaintedMetal", (0.06, 0.24, 0.06), at=(0, 0.09, 0.11), rot=(25, 0, 0))
    m.sphere("PaintedMetal", 0.045, at=(0, 0.2, 0.16), rings=4, segments=8)


@model("SwitchLamp", [0.35, 0.33, 0.3, 1])
def switch_lamp(m):
    """The lamp above a switch, one surface (the material that shows it lit), centred."""
    m.sphere("Glass", 0.08, rings=6, segments=10)
    m.cylinder("Glass", 0.05, 0.06, at=(0, -0.08, 0), segments=10)


@model("SignalLamp", [0.15, 0.12, 0.1, 1])
def signal_lamp(m):
    """A round signal lamp facing +Z, one surface (dark or lit by its material), centred."""
    m.sphere("Glass", 0.14, scale=(1, 1, 0.6), rings=6, segments=12)


@model("Socket", [0.3, 0.3, 0.32, 1])
def socket(m):
    """A hand socket facing +Z, centred: a 1 x 1 x 0.2 plate with a ring round the hand's
    recess that lights when a hand rests in it (its symbol is a sprite of the level's)."""
    m.box("PaintedMetal", (1.0, 1.0, 0.12), at=(0, 0, -0.04), uv_scale=0.6)
    m.cylinder("RustMetal", 0.42, 0.08, at=(0, 0, 0.06), rot=(90, 0, 0), segments=20)
    m.cylinder("LampGlow", 0.34, 0.04, at=(0, 0, 0.09), rot=(90, 0, 0), segments=20)
    for x in (-0.42, 0.42):
        for y in (-0.42, 0.42):
            m.cylinder("RustMetal", 0.03, 0.04, at=(x, y, 0.04), rot=(90, 0, 0), segments=6)


@model("Cube", [0.45, 0.32, 0.2, 1])
def cube(m):
    """A pushable 1 m crate, centred."""
    m.box("Wood", (1, 1, 1), uv_scale=1.0)
    for y in (-0.46, 0.46):
        for z in (-0.46, 0.46):
            m.box("RustMetal", (1.02, 0.08, 0.08), at=(0, y, z), uv_scale=0.5)
            m.box("RustMetal", (0.08, 0.08, 1.02), at=(z, y, 0), uv_scale=0.5)


@model("RpsMachine", [0.3, 0.3, 0.35, 1])
def rps_machine(m):
    """The rock-paper-scissors computer: a 1.2 x 1.9 cabinet facing +Z, base centre at the origin."""
    m.box("PaintedMetal", (1.2, 1.9, 0.7), at=(0, 0.95, 0), uv_scale=1.0)
    m.box("Glass", (0.9, 0.6, 0.04), at=(0, 1.45, 0.36))
    m.box("RustMetal", (1.0, 0.3, 0.35), at=(0, 0.9, 0.45), rot=(-20, 0, 0), uv_scale=0.5)
    for i, x in enumerate((-0.3, 0, 0.3)):
        m.cylinder("LampGlow", 0.07, 0.05, at=(x, 0.99, 0.6), rot=(70, 0, 0), segments=10)
    m.box("HazardStripes", (1.22, 0.12, 0.72), at=(0, 0.06, 0), uv_scale=0.5)


@model("RpsConsole", [0.3, 0.3, 0.35, 1])
def rps_console(m):
    """The low console the rock-paper-scissors buttons sit on: 3.4 x 0.5 x 1.2, base centre at
    the origin, its three button wells along X at -1.1, 0 and 1.1."""
    m.box("PaintedMetal", (3.4, 0.44, 1.2), at=(0, 0.22, 0), uv_scale=1.0)
    m.box("RustMetal", (3.44, 0.06, 1.24), at=(0, 0.47, 0), uv_scale=0.5)
    m.box("HazardStripes", (3.42, 0.1, 1.22), at=(0, 0.05, 0), uv_scale=0.5)


@model("RpsButton", [0.55, 0.15, 0.12, 1])
def rps_button(m):
    """One big push button of the console, 0.7 x 0.5 x 0.7, centred; the cap is its own surface."""
    m.box("RustMetal", (0.7, 0.3, 0.7), at=(0, -0.1, 0), uv_scale=0.5)
    m.cylinder("LampGlow", 0.27, 0.2, at=(0, 0.15, 0), segments=16)


@model("Wheel", [0.6, 0.5, 0.3, 1])
def wheel(m):
    """The wheel game: a 1.6 m disc facing +Z on its hub, centred, with eight lamps round the rim."""
    m.cylinder("PaintedMetal", 0.8, 0.08, rot=(90, 0, 0), segments=24)
    for i in range(8):
        a = 2 * math.pi * (i + 0.5) / 8
        m.box("HazardStripes", (0.05, 0.7, 0.02), at=(math.sin(a) * 0.4, math.cos(a) * 0.4, 0.05),
              rot=(0, 0, -math.degrees(a)))
    m.cylinder("RustMetal", 0.12, 0.16, rot=(90, 0, 0), segments=12)
    for i in range(8):
        a = 2 * math.pi * i / 8
        m.sphere("LampGlow", 0.04, at=(math.sin(a) * 0.74, math.cos(a) * 0.74, 0.06), rings=4, segments=8)


@model("WheelCabinet", [0.3, 0.32, 0.3, 1])
def wheel_cabinet(m):
    """The cabinet under the wheel: 3 x 1 x 0.8, base at the origin, from z = 0 to z = 0.8, with
    the post that carries the wheel up its back."""
    m.box("PaintedMetal", (3.0, 0.94, 0.8), at=(0, 0.47, 0.4), uv_scale=1.0)
    m.box("HazardStripes", (3.02, 0.1, 0.82), at=(0, 0.05, 0.4), uv_scale=0.5)
    m.box("RustMetal", (3.04, 0.06, 0.84), at=(0, 0.97, 0.4), uv_scale=0.5)
    m.box("RustMetal", (0.2, 2.6, 0.2), at=(0, 2.2, 0.0), uv_scale=0.5)
    m.box("RustMetal", (2.4, 0.12, 0.12), at=(0, 3.4, -0.05), uv_scale=0.5)  # the lamp bar


@model("WheelButton", [0.55, 0.15, 0.12, 1])
def wheel_button(m):
    """The wheel's spin button, 0.8 x 0.6 x 0.6, centred, its cap lit."""
    m.box("RustMetal", (0.8, 0.4, 0.6), at=(0, -0.1, 0), uv_scale=0.5)
    m.cylinder("LampGlow", 0.22, 0.2, at=(0, 0.2, 0), segments=16)


@model("Barrier", [0.5, 0.35, 0.2, 1])
def barrier(m):
    """The frame of a barrier the mace breaks: 2.2 wide, 3 tall, 0.5 deep, bottom centre at the
    origin; its three boarded pieces (BarrierPiece) stack inside it."""
    for x in (-1.0, 1.0):
        m.box("RustMetal", (0.2, 3.0, 0.5), at=(x, 1.5, 0), uv_scale=0.6)
    m.box("RustMetal", (2.2, 0.16, 0.5), at=(0, 2.92, 0), uv_scale=0.6)
    m.box("HazardStripes", (2.2, 0.14, 0.52), at=(0, 2.7, 0), uv_scale=0.5)


@model("BarrierPiece", [0.5, 0.35, 0.2, 1])
def barrier_piece(m):
    """One boarded piece of a barrier, 1.8 x 0.9 x 0.4, centred: planks nailed across a crate."""
    m.box("Wood", (1.8, 0.9, 0.36), uv_scale=1.0)
    for i, y in enumerate((-0.25, 0.05, 0.3)):
        m.box("Wood", (1.84, 0.2, 0.04), at=(0, y, 0.2), rot=(0, 0, (i - 1) * 3), uv_scale=1.0)
    m.box("RustMetal", (0.08, 0.92, 0.42), at=(-0.8, 0, 0), uv_scale=0.5)
    m.box("RustMetal", (0.08, 0.92, 0.42), at=(0.8, 0, 0), uv_scale=0.5)


@model("Pickup", [0.9, 0.8, 0.3, 1])
def pickup(m):
    """A free item crate, 0.5 m, centred, glowing at its seams."""
    m.box("PaintedMetal", (0.5, 0.5, 0.5), uv_scale=0.5)
    m.box("LampGlow", (0.52, 0.04, 0.52))
    m.box("LampGlow", (0.04, 0.52, 0.52))


# The level kit's models (level_kit.py) come after the level objects.
BUILDERS.update(level_kit.MODELS)


# ---------------------------------------------------------------- the Sandbox hall

@model("SandboxHall", [0.45, 0.44, 0.42, 1])
def sandbox_hall(m):
    """The Sandbox's floor (40 x 60, x -20..20, z -20..40) and the inner faces of its walls,
    a tiled platform with a track bed down the middle and a tactile strip along its edges."""
    m.box("PlatformTiles", (40, 0.02, 60), at=(0, -0.005, 10), uv_scale=2.0)
    m.box("ConcreteDark", (6, 0.03, 60), at=(-4, 0.0, 10), uv_scale=2.0)
    for x in (-6.8, -1.2):
        m.box("HazardStripes", (0.4, 0.035, 60), at=(x, 0.0, 10), uv_scale=0.5)
    for name, size, at in (("north", (40, 4, 0.02), (0, 2, 39.99)), ("south", (40, 4, 0.02), (0, 2, -19.99)),
                           ("east", (0.02, 4, 60), (19.99, 2, 10)), ("west", (0.02, 4, 60), (-19.99, 2, 10))):
        lower = (size[0], 1.2, size[2])
        upper = (size[0], 2.8, size[2])
        m.box("PlatformTiles", lower, at=(at[0], 0.6, at[2]), uv_scale=2.0)
        m.box("Concrete", upper, at=(at[0], 2.6, at[2]), uv_scale=2.0)


def write_content(path, document):
    """A scene, prefab or asset file in the layout every content file shares."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(format_content.canonical(json.dumps(document)))


def write_kit(materials_of):
    os.makedirs(KIT, exist_ok=True)
    for name, (mesh, colliders, children) in level_kit.PREFABS.items():
        looks = [
            {"type": "MeshFilter", "fields": {"mesh": "meshes/" + mesh}},
            {"type": "MeshRenderer", "fields": {"materials": ["materials/" + m for m in materials_of[mesh]],
                                                "castShadows": name not in level_kit.SHADOWLESS}},
        ]
        root = {"name": name, "components": looks + colliders}
        if name in level_kit.AIMED:
            root["layer"] = level_kit.AIM_LAYER
        if children:
            root["children"] = children
        write_content(os.path.join(KIT, name + ".json"), {"root": root})


def main():
    os.makedirs(MODELS, exist_ok=True)
    os.makedirs(MESHES, exist_ok=True)
    table = []
    for name, (build, color) in BUILDERS.items():
        m = Model(name)
        build(m)
        m.write(os.path.join(MODELS, name + ".gltf"))
        write_content(os.path.join(MESHES, name + ".json"),
                      {"type": "Mesh", "fields": {"name": name, "primitive": "", "file": "models/%s.gltf" % name,
                                                  "color": color}})
        table.append((name, m.order))
    materials_of = dict(table)
    with open(os.path.join(MODELS, "materials.json"), "w") as f:
        json.dump(materials_of, f, indent=1)
        f.write("\n")
    write_kit(materials_of)
    print("wrote %d models and %d kit prefabs" % (len(table), len(level_kit.PREFABS)))


if __name__ == "__main__":
    main()
