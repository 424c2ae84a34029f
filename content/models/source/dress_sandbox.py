#!/usr/bin/env python3
"""Dresses the Sandbox hall as a derelict depot platform with the models and lamps, without
touching its colliders: the hall's tiled floor and walls, a track bed with rails, pipes along
the walls, hanging lamps (two of them flicker) in the dark, and looks for the test objects.
Everything it adds is visual only (meshes and lights), as the physics of the level is
measured as it stands. Rerunning replaces what an earlier run added.

    python3 content/models/source/dress_sandbox.py
"""

import json
import os
import sys

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(os.path.dirname(CONTENT), "scripts"))
import format_content  # noqa: E402

SCENE = os.path.join(CONTENT, "scenes", "Sandbox.json")
MATERIALS_OF = json.load(open(os.path.join(CONTENT, "models", "materials.json")))
DRESSING = "Dressing"
LOOK = "Look"  # the visual child added under a test object

COLLIDERS = ("BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider")


def look(mesh, materials=None, cast_shadows=True):
    """The components that draw a mesh: a model of ours (its own materials) or a primitive."""
    if materials is None:
        materials = MATERIALS_OF[mesh]
    return [{"type": "MeshFilter", "fields": {"mesh": "meshes/" + mesh}},
            {"type": "MeshRenderer", "fields": {"materials": ["materials/" + m for m in materials],
                                                "castShadows": cast_shadows}}]


def thing(name, mesh, position, rotation=None, scale=None, materials=None, children=None):
    o = {"name": name, "position": position, "components": look(mesh, materials)}
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    if children:
        o["children"] = children
    return o


def light(kind, color, intensity, range_=0.0, flicker=0.0):
    fields = {"type": kind, "color": color, "intensity": intensity}
    if range_:
        fields["range"] = range_
        fields["castShadows"] = False
        fields["flicker"] = flicker
    return {"type": "Light", "fields": fields}


def dressing():
    children = [thing("Hall", "SandboxHall", [0, 0, 0])]
    children.append({"name": "Darkness", "components": [light("Ambient", [0.32, 0.36, 0.45, 1], 0.12)]})
    lamps = [(-10, 0), (10, 0), (-10, 20), (10, 20), (0, 33), (0, -12), (-4, 10)]
    for i, (x, z) in enumerate(lamps):
        flicker = 0.6 if i in (2, 5) else 0.1
        children.append(thing("Lamp %d" % (i + 1), "KitLamp", [x, 3.6, z], children=[
            {"name": "Light", "position": [0, -0.35, 0],
             "components": [light("Point", [1, 0.82, 0.55, 1], 1.8, 8, flicker)]}]))
    # A track bed down the hall: two rails every 4 m, flush with the floor.
    for i in range(15):
        z = -18 + i * 4
        for x in (-4.7, -3.3):
            children.append(thing("Rail %d %s" % (i + 1, "L" if x < -4 else "R"), "KitRail", [x, -0.13, z],
                                  rotation=[0, 90, 0]))
    # Pipes high along the long walls.
    for side, x in (("East", 19.7), ("West", -19.7)):
        for i in range(15):
            children.append(thing("Pipe %s %d" % (side, i + 1), "KitPipe", [x, 3.5, -18 + i * 4],
                                  rotation=[0, 90, 0]))
    # The tactile strips along both platform edges.
    for side, x in (("Left", -7.2), ("Right", -0.8)):
        for i in range(15):
            children.append(thing("Edge %s %d" % (side, i + 1), "KitPlatformEdge", [x, 0.0, -18 + i * 4],
                                  rotation=[0, 90, 0]))
    return {"name": DRESSING, "components": [], "children": children}


# What each test object of the Sandbox looks like, drawn by a child that carries no collider.
LOOKS = {
    "Ramp": ("Box", ["Concrete"], [3, 0.5, 8], [0, 0, 0]),
    "Decor Pedestal": ("Box", ["ConcreteDark"], [1, 1.1, 1], [0, 0, 0]),
    "Decor": ("Cube", None, [1.2, 1.2, 1.2], [0, 0, 0]),
    "FreeItem": ("Pickup", None, [2, 2, 2], [0, 0, 0]),
    "Holdable": ("Cube", None, [1, 1, 1], [0, 0, 0]),
}


def add_looks(objects):
    for o in objects:
        if o.get("name") in LOOKS:
            mesh, materials, scale, at = LOOKS[o["name"]]
            kids = [c for c in o.get("children", []) if c.get("name") != LOOK]
            kids.append({"name": LOOK, "position": at, "scale": scale, "components": look(mesh, materials)})
            o["children"] = kids
        add_looks(o.get("children", []))


def colliders(objects, path=""):
    found = []
    for o in objects:
        p = path + "/" + o.get("name", "")
        for c in o.get("components", []):
            if c.get("type") in COLLIDERS:
                found.append((p, json.dumps(c, sort_keys=True), json.dumps(o.get("position")),
                              json.dumps(o.get("rotation"))))
        found += colliders(o.get("children", []), p)
    return found


def main():
    scene = json.load(open(SCENE))
    before = colliders(scene["objects"])
    scene["objects"] = [o for o in scene["objects"] if o.get("name") != DRESSING]
    add_looks(scene["objects"])
    scene["objects"].append(dressing())
    if colliders(scene["objects"]) != before:
        raise SystemExit("the dressing would change the Sandbox's colliders")
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(format_content.canonical(json.dumps(scene)))
    print("dressed the Sandbox: %d visual objects" % len(scene["objects"][-1]["children"]))


if __name__ == "__main__":
    main()
