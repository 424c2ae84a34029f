#!/usr/bin/env python3
"""Generates Grimble, the monster: its parts' models (models/Monster*.gltf with their mesh
descriptions), the prefab that puts the parts together (prefabs/Grimble Looks.json, worn by
the hunting monster and by the figure a player glimpses, prefabs/Grimble Glimpse.json) and the
clips its animator plays
(assets/clips/Grimble *.json): standing, running, and the lunge of its catch.

A tall, gaunt silhouette of soot-black rags bound in wire: long arms with long wire fingers,
a cloth hood with two pale lamp eyes. Each part is its own object so the clips can swing it
about its own pivot: the hood nods at the neck, the arms swing at the shoulders, the rag strips
flap from the coat's hem and the cape from its shoulders. Metres, Y up, feet at the origin,
facing +Z. Python 3 standard library only; same bytes every run.

    python3 content/models/source/make_monster.py
"""

import json
import math
import os
import sys

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(CONTENT), "scripts"))
from meshkit import Model  # noqa: E402
import format_content  # noqa: E402

COLOR = [0.05, 0.05, 0.05, 1]  # a stand-in's colour: soot
EYE_HEIGHT = 2.38  # where the game looks for its eyes (the catch turns the camera there)
NECK = (0, 2.12, 0)
SHOULDER_X, SHOULDER_Y = 0.31, 2.02
HEM_Y = 1.0


# ---------------------------------------------------------------- the parts' models

def body(m):
    """Legs, the narrow coat and the bony yoke of its shoulders, wire wound about them."""
    for x in (-0.11, 0.11):  # stick-thin legs, bare wire at the ankles
        m.cylinder("MonsterRags", 0.045, 1.05, at=(x, 0.53, 0), segments=6, top_radius=0.065)
        m.box("MonsterRags", (0.08, 0.05, 0.2), at=(x, 0.025, 0.05))
        m.cylinder("RustMetal", 0.05, 0.012, at=(x, 0.12, 0), segments=8, caps=False)
    m.box("MonsterRags", (0.46, 1.15, 0.28), at=(0, 1.52, 0), taper=0.78, uv_scale=0.6)
    m.box("MonsterRags", (0.64, 0.08, 0.22), at=(0, SHOULDER_Y + 0.02, -0.01), uv_scale=0.4)
    m.cylinder("MonsterRags", 0.05, 0.14, at=(0, NECK[1], 0), segments=6)
    for i in range(5):
        m.cylinder("RustMetal", 0.24 - i * 0.014, 0.012, at=(0, 1.12 + i * 0.19, 0), segments=10, caps=False)
    m.cylinder("RustMetal", 0.006, 0.75, at=(0.06, 1.5, 0.145), rot=(0, 0, 24), segments=4)  # wire across the chest


def hood(m):
    """The cloth hood about its pivot at the neck, a hollow dark face and two pale lamp eyes."""
    m.box("MonsterRags", (0.3, 0.44, 0.32), at=(0, 0.22, -0.01), taper=0.62, uv_scale=0.4)
    m.box("MonsterRags", (0.14, 0.12, 0.16), at=(0, 0.44, 0.06), rot=(38, 0, 0), taper=0.4, uv_scale=0.3)
    m.box("MonsterRags", (0.5, 0.16, 0.36), at=(0, -0.04, 0), taper=0.55, uv_scale=0.4)  # its mantle
    m.box("MonsterRags", (0.2, 0.22, 0.02), at=(0, 0.24, 0.148))  # the dark hollow the eyes shine from
    for x in (-0.055, 0.055):
        m.sphere("MonsterEyes", 0.04, at=(x, EYE_HEIGHT - NECK[1], 0.168), rings=4, segments=8)


def arm(m):
    """An arm hanging from its shoulder down past the knees, its long wire fingers at the end."""
    m.cylinder("MonsterRags", 0.042, 0.6, at=(0, -0.3, 0), segments=6, top_radius=0.05)
    m.sphere("MonsterRags", 0.05, at=(0, -0.62, 0), rings=4, segments=6)
    m.cylinder("MonsterRags", 0.034, 0.6, at=(0, -0.93, 0), segments=6)
    m.box("MonsterRags", (0.09, 0.5, 0.012), at=(0, -0.42, -0.05), rot=(-6, 0, 0), taper=0.6, uv_scale=0.4)
    for y in (-0.45, -0.8, -1.05):
        m.cylinder("RustMetal", 0.045, 0.014, at=(0, y, 0), segments=8, caps=False)
    m.box("MonsterRags", (0.07, 0.11, 0.035), at=(0, -1.28, 0))
    for f in range(4):  # four long fingers, spread a little
        spread = (f - 1.5) * 0.022
        m.cylinder("Rail", 0.009, 0.34, at=(spread * 0.5, -1.5, spread), rot=(spread * 160, 0, 0), segments=4,
                   top_radius=0.004)
    m.cylinder("Rail", 0.009, 0.2, at=(0.03, -1.36, 0.03), rot=(-30, 0, -25), segments=4, top_radius=0.004)


def rag(m):
    """A torn strip of its coat, hanging 0.95 m from its top edge at the origin."""
    m.box("MonsterRags", (0.15, 0.7, 0.014), at=(0, -0.35, 0), taper=1.2, uv_scale=0.5)
    m.box("MonsterRags", (0.08, 0.25, 0.012), at=(0.03, -0.8, 0), rot=(0, 0, 7), uv_scale=0.5)


MODELS = {"Monster": body, "MonsterHood": hood, "MonsterArm": arm, "MonsterRag": rag}


# ---------------------------------------------------------------- the looks prefab

# Rag strips: name, where its top edge hangs, its heading (degrees about Y), its length (scale on Y).
RAGS = [
    ("Rag Front L", (-0.12, HEM_Y, 0.15), 0, 1.0),
    ("Rag Front R", (0.13, HEM_Y + 0.04, 0.15), 0, 0.8),
    ("Rag Side L", (-0.24, HEM_Y + 0.05, 0), 90, 0.9),
    ("Rag Side R", (0.24, HEM_Y, 0), -90, 1.05),
    ("Rag Back L", (-0.11, HEM_Y + 0.02, -0.15), 180, 1.1),
    ("Rag Back R", (0.12, HEM_Y, -0.15), 180, 0.85),
    ("Cape", (0, SHOULDER_Y, -0.13), 180, 1.75),
]
ARMS = [("Arm L", -SHOULDER_X), ("Arm R", SHOULDER_X)]


def looks(part_materials):
    def drawn(mesh):
        return [
            {"type": "MeshFilter", "fields": {"mesh": "meshes/" + mesh}},
            {"type": "MeshRenderer", "fields": {"materials": ["materials/" + m for m in part_materials[mesh]],
                                                "castShadows": True}},
        ]

    children = [{"name": "Hood", "position": list(NECK), "components": drawn("MonsterHood")}]
    for name, x in ARMS:
        children.append({"name": name, "position": [x, SHOULDER_Y, 0], "components": drawn("MonsterArm")})
    for name, at, heading, length in RAGS:
        children.append({"name": name, "position": list(at), "rotation": [0, heading, 0],
                         "scale": [1, length, 1], "components": drawn("MonsterRag")})
    return {"root": {"name": "Body", "components": drawn("Monster"), "children": children}}


def glimpse():
    """The monster glimpsed for a moment: its looks standing still, hidden until it appears."""
    figure = {"name": "Figure", "active": False, "components": [
        {"type": "Animator", "fields": {"states": ["Idle"], "defaultState": "Idle", "transitions": [],
                                        "clips": [{"state": "Idle", "clip": "clips/Grimble Idle"}]}}],
              "children": [{"prefab": "Grimble Looks", "name": "Body"}]}
    return {"root": {"name": "Grimble Glimpse", "components": [
        {"type": "MonsterGlimpse", "fields": {"figure": "./Figure", "vanishDistance": 6}}], "children": [figure]}}


# ---------------------------------------------------------------- the clips

def wave(length, keys, value):
    """Keys at `keys` evenly spread over a looping clip of `length` s; value(phase 0..1) per key."""
    return [{"time": round(length * i / keys, 4), "value": value(i / keys)} for i in range(keys + 1)]


def rounded(v):
    return [round(x, 2) for x in v]


def swing(base, amplitude, offset=0.0):
    """A rotation swinging about `base` by `amplitude` degrees per axis, once a loop."""
    return lambda p: rounded([b + a * math.sin(2 * math.pi * (p + offset)) for b, a in zip(base, amplitude)])


def looping_clip(length, tracks):
    return {"type": "AnimationClip", "fields": {"length": length, "loop": True, "tracks": tracks}}


def rag_tracks(length, keys, lift, flap):
    """Every rag flapping about its top edge, each a little out of step with the next: `lift`
    swings it back from hanging (the wind of its run), `flap` is how far it swings about that."""
    tracks = []
    for i, (name, _, heading, _) in enumerate(RAGS):
        offset = (i * 0.37) % 1.0
        tracks.append({"path": "Body/" + name, "rotation": wave(
            length, keys, lambda p, o=offset, h=heading: rounded(
                [lift + flap * math.sin(2 * math.pi * (p + o)), h, flap * 0.4 * math.cos(2 * math.pi * (p + o))]))})
    return tracks


def idle():
    """Standing: it breathes, the hood nods slowly, the arms and rags stir."""
    length, keys = 3.2, 8
    return looping_clip(length, [
        {"path": "Body", "position": wave(length, keys, lambda p: [0, 0, 0]),
         "rotation": wave(length, keys, swing([3, 0, 0], [1.5, 0, 1]))},
        {"path": "Body/Hood", "rotation": wave(length, keys, swing([8, 0, 0], [4, 6, 2], 0.25))},
        {"path": "Body/Arm L", "rotation": wave(length, keys, swing([-4, 0, -4], [3, 0, 1.5]))},
        {"path": "Body/Arm R", "rotation": wave(length, keys, swing([-4, 0, 4], [3, 0, 1.5], 0.5))},
    ] + rag_tracks(length, keys, 3, 4))


def run():
    """Running: the body bobs and rolls, the arms swing long, the rags stream back and flap."""
    length, keys = 0.8, 8
    return looping_clip(length, [
        {"path": "Body",
         "position": wave(length, keys, lambda p: rounded([0, 0.04 - 0.04 * math.cos(4 * math.pi * p), 0])),
         "rotation": wave(length, keys, swing([6, 0, 0], [0, 0, 5]))},
        {"path": "Body/Hood", "rotation": wave(length, keys, swing([10, 0, 0], [5, 0, -3], 0.25))},
        {"path": "Body/Arm L", "rotation": wave(length, keys, swing([-8, 0, -6], [32, 0, 0]))},
        {"path": "Body/Arm R", "rotation": wave(length, keys, swing([-8, 0, 6], [-32, 0, 0]))},
    ] + rag_tracks(length, keys, 28, 14))


def lunge():
    """The catch: the hood tips down at the player, the arms rise to reach for them, the rags
    flare; the body's own lunge at the camera is the game's (it moves the body there)."""
    length = 0.6

    def keyed(path, start, reach):
        return {"path": path, "rotation": [{"time": 0, "value": start}, {"time": length, "value": reach}]}

    tracks = [
        {"path": "Body", "rotation": [{"time": 0, "value": [6, 0, 0]}, {"time": length, "value": [2, 0, 0]}]},
        keyed("Body/Hood", [10, 0, 0], [32, 0, 0]),
        keyed("Body/Arm L", [-20, 0, -6], [-95, 12, -14]),
        keyed("Body/Arm R", [-20, 0, 6], [-95, -12, 14]),
    ]
    for i, (name, _, heading, _) in enumerate(RAGS):
        tracks.append(keyed("Body/" + name, [20, heading, 0], [45 + 6 * (i % 3), heading, 0]))
    return {"type": "AnimationClip", "fields": {"length": length, "loop": False, "tracks": tracks}}


CLIPS = {"Grimble Idle": idle, "Grimble Walk": run, "Grimble Lunge": lunge}


# ---------------------------------------------------------------- writing

def write_content(path, document):
    with open(path, "w", encoding="utf-8") as f:
        f.write(format_content.canonical(json.dumps(document)))


def main():
    part_materials = {}
    for name, build in MODELS.items():
        m = Model(name)
        build(m)
        m.write(os.path.join(CONTENT, "models", name + ".gltf"))
        write_content(os.path.join(CONTENT, "assets", "meshes", name + ".json"),
                      {"type": "Mesh", "fields": {"name": name, "primitive": "", "file": "models/%s.gltf" % name,
                                                  "color": COLOR}})
        part_materials[name] = m.order
    write_content(os.path.join(CONTENT, "prefabs", "Grimble Looks.json"), looks(part_materials))
    write_content(os.path.join(CONTENT, "prefabs", "Grimble Glimpse.json"), glimpse())
    for name, make in CLIPS.items():
        write_content(os.path.join(CONTENT, "assets", "clips", name + ".json"), make())
    print("wrote %d monster parts and %d clips" % (len(MODELS), len(CLIPS)))


if __name__ == "__main__":
    main()
