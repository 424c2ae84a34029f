"""Building blocks of the depot's levels: scene objects, components, colliders and the
pieces of a room, as the dictionaries the scene files hold. The chapter scripts beside this
file lay the rooms out with them; format_content.py writes the files."""

import json
import math
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
sys.path.insert(0, str(ROOT / "scripts"))
import format_content  # noqa: E402

# Layer the hands' aim ray sees: walls, floors and everything a hand can land on.
AIM_LAYER = 3
WALL_HEIGHT = 4.0
WALL_THICKNESS = 0.3
DOOR_WIDTH = 2.0
DOOR_HEIGHT = 2.6


def tidy(value):
    """Numbers as a designer writes them: whole numbers without a point, others to 3 places."""
    if isinstance(value, float):
        value = round(value, 3)
        return int(value) if value == int(value) else value
    if isinstance(value, (list, tuple)):
        return [tidy(v) for v in value]
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    return value


def obj(name, position=None, rotation=None, components=(), children=(), tag=None, layer=None,
        active=None, scale=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if components:
        o["components"] = [c for c in components if c]
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, enabled=None, **fields):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def box(size, center=None, trigger=False, walkable=False, opens_in_play=False):
    fields = {"size": list(size)}
    if center is not None:
        fields["center"] = list(center)
    if trigger:
        fields["isTrigger"] = True
    if walkable:
        fields["walkable"] = True
    if opens_in_play:
        fields["opensInPlay"] = True
    return comp("BoxCollider", **fields)


def instance(prefab, name, position=None, rotation=None, overrides=None, children=()):
    o = {"name": name, "prefab": prefab}
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    if overrides:
        o["overrides"] = overrides
    if children:
        o["children"] = list(children)
    return o


def rect(x, y, w, h):
    """A widget placed in the 1920x1080 reference screen by its lower left corner."""
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[0, 0], pivot=[0, 0],
                anchoredPosition=[x, y], sizeDelta=[w, h])


SCREEN = (1920, 1080)


def anchored(x, y, w, h, anchor, within=SCREEN):
    """A widget designed at (x, y, w, h) in a parent of size `within` (the reference screen by
    default), pinned to the point `anchor` of its parent ((0, 0) its lower left, (1, 1) its
    upper right): on a wider or taller screen it keeps its distance from that side, so what
    sits in a corner stays in it. It scales about its middle."""
    ax, ay = anchor
    return comp("RectTransform", anchorMin=[ax, ay], anchorMax=[ax, ay], pivot=[0.5, 0.5],
                anchoredPosition=[x + w / 2 - ax * within[0], y + h / 2 - ay * within[1]], sizeDelta=[w, h])


def full_screen():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])


# ---- Looks: the depot's models and materials (content/models, content/assets). A model wears
# the materials content/models/materials.json lists for its sub-meshes; a primitive wears one.
MODEL_MATERIALS = json.loads((CONTENT / "models" / "materials.json").read_text(encoding="utf-8"))


def look(mesh, material=None):
    """The components that draw `mesh` (a model, or the primitive "Box", "Sphere", ...)."""
    materials = MODEL_MATERIALS.get(mesh) if material is None else [material]
    return [comp("MeshFilter", mesh=f"meshes/{mesh}"),
            comp("MeshRenderer", materials=[f"materials/{m}" for m in materials])]


def shape(name, size, material, position=(0, 0, 0), mesh="Box"):
    """A drawn primitive of that size, as a child, so its parent's colliders keep their own size."""
    return obj(name, position=position, scale=size, components=look(mesh, material))


# ---- Room pieces: solid boxes the player collides with. Like every static solid they bake
# into the navigation mesh, which is carved around them (their tops make islands nobody reaches).
def slab(name, center, size, material="Concrete"):
    return obj(name, position=center, layer=AIM_LAYER, components=[box(size, walkable=True)],
               children=[shape("Look", size, material)] + skins(size, material))


# ---- Skins: a slab's look is one box stretched to its size, and its picture stretches with it (a
# room's floor tiles a metre and more across). Its big faces, a floor's top and a wall's two sides,
# are laid over with the kit's panels of the same picture in metres (prefabs/kit/Skin<Material>,
# at most 4 m a side), so tiles and grain keep their size however big the room. Seen only: the
# slab's own box still collides and shows its edges. Faces under 2 m a side stretch little and
# keep the box alone.
SKIN_SIZE = 4.0
SKIN_MATERIALS = {"Concrete", "ConcreteDark", "PlatformTiles", "Brick", "RustMetal", "Wood", "PaintedMetal"}
SKIN_LIFT = 0.005  # metres in front of the face, so the panel is drawn over it
WALL_SKINS = {"PlatformTiles"}  # materials whose tiles are smaller on a wall than on a floor


def skins(size, material):
    """The panels over a slab's big faces, as children of the slab (centred on it)."""
    if material not in SKIN_MATERIALS:
        return []
    sx, sy, sz = size
    faces = []
    if sy <= min(sx, sz):  # lying down: its top
        faces.append(((0, sy / 2 + SKIN_LIFT, 0), (-90, 0, 0), sx, sz, "xz"))
    elif sz <= sx:  # standing along x: its faces towards +z and -z
        faces += [((0, 0, side * (sz / 2 + SKIN_LIFT)), (0, 0 if side > 0 else 180, 0), sx, sy, "xy")
                  for side in (1, -1)]
    else:  # standing along z
        faces += [((side * (sx / 2 + SKIN_LIFT), 0, 0), (0, 90 * side, 0), sz, sy, "zy") for side in (1, -1)]
    pieces = []
    for middle, rotation, width, height, plane in faces:
        if width < 2 or height < 2:
            continue
        prefab = f"kit/SkinWall{material}" if plane != "xz" and material in WALL_SKINS else f"kit/Skin{material}"
        across, up = math.ceil(width / SKIN_SIZE - 1e-6), math.ceil(height / SKIN_SIZE - 1e-6)
        for i in range(across):
            for j in range(up):
                u = -width / 2 + (i + 0.5) * width / across
                v = -height / 2 + (j + 0.5) * height / up
                offset = {"xz": (u, 0, v), "xy": (u, v, 0), "zy": (0, v, u)}[plane]
                piece = instance(prefab, f"Skin {len(pieces) + 1}",
                                 [middle[k] + offset[k] for k in range(3)], list(rotation))
                piece["scale"] = [width / across / SKIN_SIZE, height / up / SKIN_SIZE, 1]
                pieces.append(piece)
    return pieces


def floor(name, x0, x1, z0, z1, material="PlatformTiles"):
    return slab(name, [(x0 + x1) / 2, -0.1, (z0 + z1) / 2], [x1 - x0, 0.2, z1 - z0], material)


def wall_x(name, x, z0, z1, height=WALL_HEIGHT, material="Concrete"):
    """A wall along z at x."""
    return slab(name, [x, height / 2, (z0 + z1) / 2], [WALL_THICKNESS, height, z1 - z0], material)


def wall_z(name, z, x0, x1, height=WALL_HEIGHT, material="Concrete"):
    """A wall along x at z."""
    return slab(name, [(x0 + x1) / 2, height / 2, z], [x1 - x0, height, WALL_THICKNESS], material)


def lamp(name, position):
    """A hanging lamp of the level kit: its light hangs just below the ceiling point given and
    reaches the walls and floor of a room."""
    return instance("kit/Lamp", name, position, overrides={"Light": {"Light": {"intensity": 2.2, "range": 10}}})


def ambient_light(color=(0.32, 0.34, 0.4, 1), intensity=0.35):
    """The faint light every surface gets, so walls and the way on show beyond the lamps."""
    return obj("Ambient Light", components=[comp("Light", type="Ambient", color=list(color), intensity=intensity)])


def marker(name, position, yaw=0):
    return obj(name, position=position, rotation=[0, yaw, 0])


def write(relative, document):
    path = CONTENT / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(format_content.canonical(json.dumps(tidy(document))), encoding="utf-8")
    return path
