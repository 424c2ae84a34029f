"""What furnishes and dresses the depot's rooms: counters, barrier gates, benches, boilers, pipes,
lockers, shelves, machines, the carriage, arches, columns, railings, track, cables, signs and the
linings of walls and floors. Each is a kit model of the model generators (content/models/source,
level_kit.py) with the colliders a player walks round or a hand lands on. Positions are room
points (Room.at); the chapter scripts hand the pieces to Room.furnish (or Room.add).

Pieces whose size the chapter chooses (a counter's length, a machine's size) keep one box
collider of exactly that size and wear their model stretched to it; pieces of a fixed size (the
carriage, an arch) are the kit's prefabs with the kit's colliders; runs (railings, track, pipes,
cables, linings) repeat a kit piece along their length, each stretched a little to fit it."""

import math

from depot import AIM_LAYER, box, instance, look, obj, shape

# Kit pieces of the model generators (content/models/source), with their colliders.
KIT = {"crate": "kit/Crate", "pillar": "kit/Pillar", "pipe": "kit/Pipe", "rail": "kit/Rail",
       "edge": "kit/PlatformEdge", "stairs": "kit/Stairs", "ramp": "kit/Ramp", "column": "kit/Column",
       "arch": "kit/Arch", "window": "kit/Window", "carriage": "kit/Carriage", "railing": "kit/Railing",
       "track": "kit/Track", "sign frame": "kit/SignFrame", "wall lining": "kit/WallLining",
       "tunnel lining": "kit/TunnelLining", "floor cover": "kit/FloorCover", "cables": "kit/CableRun"}

# The size each stretched model is drawn at (metres; its origin at the middle of its base).
MODEL_SIZE = {"KitCounter": (3.0, 1.05, 0.7), "KitBarrierGate": (0.3, 1.0, 1.2), "KitBench": (2.0, 0.9, 0.6),
              "KitBoiler": (2.0, 4.0, 2.0), "KitLockers": (2.4, 2.0, 0.5), "KitShelves": (3.0, 2.2, 0.5),
              "KitWorkbench": (2.4, 0.9, 0.9), "KitMachine": (1.0, 1.0, 1.0), "KitCabinet": (0.8, 1.8, 0.5),
              "KitRubble": (1.0, 0.65, 1.0)}
RUN_PIECE = 4.0  # metres of a run's piece (cables, linings)
TRACK_PIECE = 16.0  # metres of track a piece: long pieces keep a track bed to a few draws
RAILING_PIECE = 2.0
LINING_HEIGHT = 4.0  # a lining piece's height: a room's walls from floor to ceiling
FLOOR_COVER = 8.0  # a floor cover piece's side


def yawed(yaw):
    return None if yaw is None else [0, yaw, 0]


def stretched(mesh, size, own_height=False):
    """The look of a kit model stretched to `size`, as the child of a solid centred on it;
    `own_height` keeps the model's height (a bench's back above its seat, a boiler's flue)."""
    mx, my, mz = MODEL_SIZE[mesh]
    sy = 1.0 if own_height else size[1] / my
    return obj("Look", position=[0, -size[1] / 2, 0], scale=[size[0] / mx, sy, size[2] / mz], components=look(mesh))


def solid(name, at, size, material, mesh="Box", yaw=None, children=(), own_height=False):
    """A furnishing standing on the floor point `at`: one box collider of `size` and its look,
    a primitive in that material or, when `mesh` names a kit model, that model stretched."""
    x, y, z = at
    looks = [stretched(mesh, size, own_height)] if mesh in MODEL_SIZE else [shape("Look", size, material, mesh=mesh)]
    return obj(name, position=[x, y + size[1] / 2, z], rotation=yawed(yaw), layer=AIM_LAYER, components=[box(size)],
               children=looks + list(children))


def kit(piece, name, at, yaw=None):
    return instance(KIT[piece], name, at, yawed(yaw))


def prefab_piece(piece):
    """A run's piece that is a kit prefab, with the kit's colliders."""
    return lambda name, position: instance(KIT[piece], name, position)


def run(name, at, length, make, unit=RUN_PIECE, yaw=None, along="x", scale_y=1.0):
    """`length` metres of a kit piece (`make`, `unit` metres long) repeated from `at` along its
    own axis (`along`), each stretched along it to fit whole; `yaw` turns the run about `at`."""
    count = max(1, round(length / unit))
    each = length / count
    pieces = []
    for i in range(count):
        offset = (i + 0.5) * each
        piece = make(f"{name} {i + 1}", [offset, 0, 0] if along == "x" else [0, 0, offset])
        piece["scale"] = [each / unit, scale_y, 1] if along == "x" else [1, scale_y, each / unit]
        pieces.append(piece)
    return obj(name, position=list(at), rotation=yawed(yaw), children=pieces)


# ---------------------------------------------------------------- furnishings

def counter(name, at, length=3.0, yaw=None):
    """A ticket or booking counter, waist high, its panelled front and glass screen facing +z."""
    return solid(name, at, [length, 1.0, 0.6], "Wood", mesh="KitCounter", yaw=yaw)


def barrier_gates(name, at, count=3, spacing=1.6):
    """A row of waist-high ticket barriers across x, with walk-through gaps between them."""
    x, y, z = at
    return obj(name, children=[solid(f"Gate {i + 1}", [x + (i - (count - 1) / 2) * spacing, y, z],
                                     [0.3, 1.0, 1.2], "PaintedMetal", mesh="KitBarrierGate") for i in range(count)])


def bench(name, at, yaw=None):
    """A slatted platform bench facing +z; its back rises above the seat."""
    return solid(name, at, [2.0, 0.5, 0.5], "Wood", mesh="KitBench", yaw=yaw, own_height=True)


def boiler(name, at):
    """A riveted boiler drum standing on end, with its flue up to the ceiling."""
    return solid(name, at, [1.8, 2.6, 1.8], "RustMetal", mesh="KitBoiler", own_height=True)


def pipe_run(name, at, length, height=3.2):
    """A run of pipes along z on a wall, `height` above the floor: one collider for the run, its
    look one bundle of pipes on brackets stretched along it (one draw however long)."""
    x, y, z = at
    size = [0.3, 0.3, length]
    pipes = obj("Look", scale=[1, 1, length / RUN_PIECE], components=look("KitPipeRun"))
    return obj(name, position=[x, y + height - 0.15, z + length / 2], layer=AIM_LAYER, components=[box(size)],
               children=[pipes])


def lockers(name, at, count=4, yaw=None):
    """A bank of tall steel lockers side by side along x, doors facing +z."""
    return solid(name, at, [0.6 * count, 2.0, 0.5], "PaintedMetal", mesh="KitLockers", yaw=yaw)


def shelves(name, at, length=3.0, yaw=None):
    """Steel shelving along x with boxes left on it."""
    return solid(name, at, [length, 2.2, 0.5], "Wood", mesh="KitShelves", yaw=yaw)


def workbench(name, at, yaw=None):
    """A workshop bench with its drawers and vice."""
    return solid(name, at, [2.4, 0.9, 0.9], "Wood", mesh="KitWorkbench", yaw=yaw)


def machine(name, at, size=(1.4, 1.6, 1.2)):
    """A lathe, a pump, a switchboard: a steel cabinet of that size, its dials facing +z."""
    return solid(name, at, list(size), "PaintedMetal", mesh="KitMachine")


def cabinet(name, at, yaw=None):
    """An electrical cabinet, doors facing +z."""
    return solid(name, at, [0.8, 1.8, 0.5], "PaintedMetal", mesh="KitCabinet", yaw=yaw)


def rubble(name, at, size=(1.6, 0.7, 1.3)):
    """A heap of fallen concrete."""
    return solid(name, at, list(size), "ConcreteDark", mesh="KitRubble", yaw=23)


def gates(name, at, width):
    """The depot's iron gates, shut across the way in behind the player: bars between two posts."""
    x, y, z = at
    bars = max(2, int(width / 0.8))
    children = [kit("pillar", "Post West", [x - width / 2, y, z]), kit("pillar", "Post East", [x + width / 2, y, z])]
    children += [solid(f"Bar {i + 1}", [x - width / 2 + (i + 0.5) * width / bars, y, z], [0.06, 2.8, 0.06],
                       "RustMetal") for i in range(bars)]
    return obj(name, children=children)


# ---------------------------------------------------------------- the track bed and platforms

def edge_strip(name, at, length):
    """The painted lip of a platform along z, where the floor drops to the track bed: its
    tactile strip lies on the floor west of x, one piece the length of the edge."""
    x, y, z = at
    strip = instance(KIT["edge"], name, [x - 0.2, y, z + length / 2], yawed(-90))
    strip["scale"] = [length / RUN_PIECE, 1, 1]
    return strip


def track(name, at, length):
    """`length` metres of track along z from `at` (sleepers and two rails 1.44 m apart, centred
    on x), with the kit's colliders: a player steps over the rails."""
    return run(name, at, length, prefab_piece("track"), unit=TRACK_PIECE, along="z")


def carriage(name, at, yaw=None):
    """The derelict carriage, 12 m long along z and 2.8 wide, centred on `at` at its floor: set
    its floor level with a platform (its rails 1 m below, on a track bed). Two open doorways on
    each side at 3 m either side of its middle, 1.4 wide and 2 high; seats along its walls,
    poles in its aisle. Its floor is walkable; its walls, seats and poles block."""
    return kit("carriage", name, at, yaw)


# ---------------------------------------------------------------- structure

def arch(name, at, yaw=None):
    """A brick wall piece 4 m wide, 4 high and 0.4 thick along x, centred on `at`, with a round-
    headed opening 2.4 wide and 3.4 high in its middle: fills a 4 m gap in a wall line."""
    return kit("arch", name, at, yaw)


def window(name, at, yaw=None):
    """A wall piece 4 m wide, 4 high and 0.3 thick along x, centred on `at`, with a steel-framed
    window 2.4 wide from 1.1 to 2.5 m (seen through, never climbed through)."""
    return kit("window", name, at, yaw)


def column(name, at):
    """A cast-iron column floor to ceiling (4 m) on a 0.6 m plinth."""
    return kit("column", name, at)


def ramp(name, at, yaw=None):
    """A ramp 2 m wide rising 1 m over 4 m along +z from `at` (its foot's middle)."""
    return kit("ramp", name, at, yaw)


def railing(name, at, length, yaw=None, pitch=None):
    """A yellow safety railing 1.1 m high, `length` metres along +x from `at` (`yaw` turns it):
    along a platform's or a gantry's edge; `pitch` degrees tilts it to rise towards its far end,
    along a flight of stairs, its posts square to the handrail."""
    rail = run(name, at, length, prefab_piece("railing"), unit=RAILING_PIECE, yaw=yaw, along="x")
    if pitch:
        rail["children"] = [obj("Slope", rotation=[0, 0, pitch], children=rail["children"])]
    return rail


def cables(name, at, length, height=3.0, yaw=None):
    """Cables along z sagging between hooks on a wall at x, `height` above the floor, hanging
    towards +x (`yaw` turns the run about `at`); seen only."""
    x, y, z = at
    return run(name, [x, y + height, z], length, prefab_piece("cables"), yaw=yaw, along="z")


def sign_frame(name, at, yaw=None, children=()):
    """A sign's enamelled frame 2.4 x 0.6 facing +z, centred on `at`; its dark face, 0.035 in
    front of `at`, is where the sign's text goes (`children`, in the frame's space)."""
    return instance(KIT["sign frame"], name, at, yawed(yaw), children=children)


# ---------------------------------------------------------------- linings of walls and floors

def wall_lining(name, at, length, yaw=None, tunnel=False, height=LINING_HEIGHT):
    """The face a wall shows, seen only: `length` metres along +x from `at` (on the wall's face,
    at its floor), facing +z (`yaw` turns it to face the room), `height` up. A hall's glazed
    tiles to the dado line under stained plaster, with skirting and cornice; or, `tunnel`, bolted
    lining rings with their ribs and a cable tray."""
    return run(name, at, length, prefab_piece("tunnel lining" if tunnel else "wall lining"), yaw=yaw, along="x",
               scale_y=height / LINING_HEIGHT)


def floor_cover(name, x0, x1, z0, z1, y=0.0):
    """The floor's tiles laid over a floor slab from x0..x1, z0..z1 at floor level y, seen only:
    however big the room, its tiles keep their half-metre size."""
    across, along = max(1, math.ceil((x1 - x0) / FLOOR_COVER)), max(1, math.ceil((z1 - z0) / FLOOR_COVER))
    w, d = (x1 - x0) / across, (z1 - z0) / along
    pieces = []
    for i in range(across):
        for j in range(along):
            piece = instance(KIT["floor cover"], f"{name} {i * along + j + 1}",
                             [x0 + (i + 0.5) * w, y, z0 + (j + 0.5) * d])
            piece["scale"] = [w / FLOOR_COVER, 1, d / FLOOR_COVER]
            pieces.append(piece)
    return obj(name, children=pieces)
