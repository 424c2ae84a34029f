"""The level kit: the pieces the depot's rooms are built and furnished from, each a model with
its prefab (prefabs/kit/<Name>.json) whose box colliders cover what a player walks round or a
hand lands on. Models are in metres, Y up, origin at floor level unless said otherwise; shapes
are kept to a few materials each (one draw per material) and read from a few metres in a dim
light: chamfered edges, panel seams, rivets, flanges. Structural pieces (walls, arches, the
carriage, railings) bake as walkable, as the depot's walls do, so the navigation mesh is carved
round them; furnishings do not.

Used by make_models.py, which writes the models and the prefabs."""

import math

MODELS = {}

# The game reads a model's X the other way round (glTF is right-handed, the game left-handed):
# a part meant to stand at +x in the game is drawn at GAME_X * x. Symmetric pieces need no care.
GAME_X = -1


def model(name, color):
    """Registers a kit model's builder; `color` is its stand-in's display colour."""
    def wrap(fn):
        MODELS[name] = (fn, color)
        return fn
    return wrap


# ---------------------------------------------------------------- walls, floors and their linings

@model("KitFloor", [0.55, 0.52, 0.45, 1])
def kit_floor(m):
    """4 x 0.2 x 4 slab, top face at y = 0."""
    m.box("PlatformTiles", (4, 0.2, 4), at=(0, -0.1, 0), uv_scale=2.0)


@model("KitWall", [0.45, 0.44, 0.42, 1])
def kit_wall(m):
    """4 wide x 3 tall x 0.3 thick: tiles to 1.2 m, concrete above."""
    m.box("PlatformTiles", (4, 1.2, 0.3), at=(0, 0.6, 0), uv_scale=2.0)
    m.box("Concrete", (4, 1.8, 0.3), at=(0, 2.1, 0), uv_scale=2.0)


@model("KitDoorway", [0.45, 0.44, 0.42, 1])
def kit_doorway(m):
    """A wall with a 1.6 x 2.4 opening in the middle."""
    for x in (-1.4, 1.4):
        m.box("PlatformTiles", (1.2, 1.2, 0.3), at=(x, 0.6, 0), uv_scale=2.0)
        m.box("Concrete", (1.2, 1.8, 0.3), at=(x, 2.1, 0), uv_scale=2.0)
    m.box("Concrete", (1.6, 0.6, 0.3), at=(0, 2.7, 0), uv_scale=2.0)
    m.box("HazardStripes", (1.6, 0.1, 0.32), at=(0, 2.45, 0), uv_scale=0.5)


LINING_LENGTH, LINING_HEIGHT = 4.0, 4.0


@model("KitWallLining", [0.7, 0.68, 0.6, 1])
def kit_wall_lining(m):
    """The face a tiled hall's wall shows, 4 m along X and 4 m up, facing +Z from z = 0: glazed
    tiles to the dado line, stained plaster above (one picture, WallLining, from floor to
    ceiling), with a skirting and a cornice standing proud. Seen only: it hangs on a wall."""
    m.panel("WallLining", LINING_LENGTH, LINING_HEIGHT, at=(0, LINING_HEIGHT / 2, 0.01))
    m.bevel_box("ConcreteDark", (LINING_LENGTH, 0.16, 0.04), 0.012, at=(0, 0.08, 0.03), uv_scale=1.0)
    m.bevel_box("ConcreteDark", (LINING_LENGTH, 0.22, 0.07), 0.03, at=(0, LINING_HEIGHT - 0.11, 0.045),
                uv_scale=1.0)


@model("KitTunnelLining", [0.42, 0.4, 0.37, 1])
def kit_tunnel_lining(m):
    """A tunnel wall's face, 4 m along X and 4 m up, facing +Z from z = 0: bolted lining rings
    (TunnelLining) with a rib standing out every metre and a cable tray along it at 2.6 m."""
    m.panel("TunnelLining", LINING_LENGTH, LINING_HEIGHT, at=(0, LINING_HEIGHT / 2, 0.01))
    for i in range(4):
        m.bevel_box("RustMetal", (0.14, LINING_HEIGHT, 0.08), 0.03, at=(-1.5 + i, LINING_HEIGHT / 2, 0.05),
                    uv_scale=0.5)
    m.box("RustMetal", (LINING_LENGTH, 0.04, 0.22), at=(0, 2.6, 0.12), uv_scale=0.5)


@model("KitFloorCover", [0.55, 0.52, 0.45, 1])
def kit_floor_cover(m):
    """8 x 8 m of floor surface facing up at y = 0, its picture in metres (PlatformTiles), laid
    over a floor slab so the slab's tiles keep their size however big the room. Seen only."""
    m.panel("PlatformTiles", 8, 8, at=(0, 0.005, 0), rot=(-90, 0, 0), uv_size=(2.0, 2.0))


# A surface's picture over a 4 x 4 m panel facing +Z, centred, in metres: each material's tiles or
# grain at the size they have on the kit's own pieces. The levels lay them over the big faces of
# their slabs, whose one stretched box would stretch its picture with it. Seen only.
SKIN_SIZE = 4.0
SKINS = {"Concrete": 2.0, "ConcreteDark": 2.0, "PlatformTiles": 2.0, "Brick": 1.0, "RustMetal": 1.0, "Wood": 1.0,
         "PaintedMetal": 1.0}  # metres a picture covers
# Glazed tiles on a wall are smaller than a platform's floor tiles: a quarter of a metre, not half.
WALL_SKINS = {"PlatformTiles": 1.0}


def skin_builder(material, metres):
    def build(m):
        m.panel(material, SKIN_SIZE, SKIN_SIZE, uv_size=(metres, metres))
    build.__doc__ = f"A {SKIN_SIZE:g} m panel of {material}, facing +Z, centred; its picture every {metres:g} m."
    return build


for _material, _metres in SKINS.items():
    model("KitSkin" + _material, [0.5, 0.5, 0.5, 1])(skin_builder(_material, _metres))
for _material, _metres in WALL_SKINS.items():
    model("KitSkinWall" + _material, [0.5, 0.5, 0.5, 1])(skin_builder(_material, _metres))


# ---------------------------------------------------------------- structure

ARCH_WIDTH, ARCH_HEIGHT, ARCH_DEPTH = 4.0, 4.0, 0.4
ARCH_OPENING, ARCH_SPRING = 2.4, 2.2  # the opening's width, and where its half circle begins


@model("KitArch", [0.45, 0.3, 0.24, 1])
def kit_arch(m):
    """A brick wall piece 4 wide, 4 tall, 0.4 thick along X with a round-headed opening 2.4 wide
    in its middle, springing at 2.2 m (crown at 3.4 m), a stone ring round the arch and a
    keystone; fills a 4 m gap in a wall line."""
    pier = (ARCH_WIDTH - ARCH_OPENING) / 2
    radius = ARCH_OPENING / 2
    for x in (-1, 1):
        m.box("Brick", (pier, ARCH_SPRING, ARCH_DEPTH), at=(x * (ARCH_WIDTH - pier) / 2, ARCH_SPRING / 2, 0),
              uv_scale=1.0)
        m.bevel_box("Concrete", (pier + 0.04, 0.14, ARCH_DEPTH + 0.04), 0.03,
                    at=(x * (ARCH_WIDTH - pier) / 2, ARCH_SPRING - 0.07, 0), uv_scale=1.0)  # impost
    m.arched_block("Brick", ARCH_WIDTH, ARCH_SPRING, ARCH_HEIGHT, ARCH_DEPTH, radius, segments=12, uv_scale=1.0)
    voussoirs = 9
    for side in (-1, 1):
        for i in range(voussoirs):
            a = math.pi * (i + 0.5) / voussoirs
            r = radius + 0.12
            m.box("Concrete", (0.24, 0.3 if i == voussoirs // 2 else 0.22, 0.05),
                  at=(r * math.cos(a), ARCH_SPRING + r * math.sin(a), side * (ARCH_DEPTH / 2 + 0.02)),
                  rot=(0, 0, math.degrees(a) - 90), uv_scale=0.5)


WINDOW_SILL, WINDOW_HEAD, WINDOW_WIDTH = 1.1, 2.5, 2.4


@model("KitWindow", [0.45, 0.44, 0.42, 1])
def kit_window(m):
    """A wall piece 4 wide, 4 tall, 0.3 thick along X with a window 2.4 wide from 1.1 to 2.5 m:
    a steel frame with mullions and a broken pane or two left, a concrete sill and head."""
    side = (4 - WINDOW_WIDTH) / 2
    for x in (-1, 1):
        m.box("Concrete", (side, 4, 0.3), at=(x * (4 - side) / 2, 2, 0), uv_scale=2.0)
    m.box("Concrete", (WINDOW_WIDTH, WINDOW_SILL, 0.3), at=(0, WINDOW_SILL / 2, 0), uv_scale=2.0)
    m.box("Concrete", (WINDOW_WIDTH, 4 - WINDOW_HEAD, 0.3), at=(0, (4 + WINDOW_HEAD) / 2, 0), uv_scale=2.0)
    m.bevel_box("Concrete", (WINDOW_WIDTH + 0.2, 0.08, 0.3), 0.02, at=(0, WINDOW_SILL - 0.04, 0), uv_scale=1.0)
    height = WINDOW_HEAD - WINDOW_SILL
    middle = (WINDOW_SILL + WINDOW_HEAD) / 2
    for x in (-1.2, -0.4, 0.4, 1.2):  # frame sides and mullions
        m.box("RustMetal", (0.06, height, 0.08), at=(x, middle, 0), uv_scale=0.5)
    for y in (WINDOW_SILL + 0.03, middle, WINDOW_HEAD - 0.03):  # frame rails and the transom
        m.box("RustMetal", (WINDOW_WIDTH, 0.06, 0.08), at=(0, y, 0), uv_scale=0.5)
    # What is left of the glass: whole panes in two lights, a shard in a third.
    for x, y0, y1 in ((-0.8, WINDOW_SILL + 0.06, middle - 0.03), (0.8, middle + 0.03, WINDOW_HEAD - 0.06),
                      (0.0, WINDOW_SILL + 0.06, WINDOW_SILL + 0.4)):
        m.box("Glass", (0.74, y1 - y0, 0.01), at=(x, (y0 + y1) / 2, 0))


@model("KitColumn", [0.3, 0.33, 0.3, 1])
def kit_column(m):
    """A cast-iron column 4 m tall (floor to ceiling) on a 0.6 m square plinth, its round shaft
    banded with rivets, flaring to a 0.6 m capital under the ceiling."""
    m.bevel_box("PaintedMetal", (0.6, 0.4, 0.6), 0.05, at=(0, 0.2, 0), uv_scale=1.0)
    m.cylinder("PaintedMetal", 0.2, 3.2, at=(0, 2.0, 0), segments=12, uv_scale=1.0, caps=False)
    for y in (0.5, 3.5):
        m.cylinder("RustMetal", 0.25, 0.1, at=(0, y, 0), segments=12, uv_scale=0.5)
    for y in (1.2, 2.4):
        m.cylinder("RustMetal", 0.22, 0.06, at=(0, y, 0), segments=12, uv_scale=0.5)
    m.cylinder("PaintedMetal", 0.21, 0.35, at=(0, 3.725, 0), top_radius=0.3, segments=12, uv_scale=1.0)
    m.box("RustMetal", (0.6, 0.1, 0.6), at=(0, 3.95, 0), uv_scale=0.5)


STEP_RISE, STEP_RUN, STEPS = 0.2, 0.4, 5


@model("KitStairs", [0.5, 0.5, 0.48, 1])
def kit_stairs(m):
    """2 wide, five steps rising 1 m over 2 m along +Z, each with a worn steel nosing, between
    two stringers."""
    for i in range(STEPS):
        top = (i + 1) * STEP_RISE
        m.box("Concrete", (1.9, top, STEP_RUN), at=(0, top / 2, i * STEP_RUN + STEP_RUN / 2), uv_scale=1.0)
        m.box("HazardStripes", (1.9, 0.025, 0.07), at=(0, top + 0.0125, i * STEP_RUN + 0.035), uv_scale=0.5)
    # The stringers follow the steps' noses a hand's width above them, cut level at the top.
    nose = STEP_RISE + 0.05
    top = STEPS * STEP_RISE + 0.05
    stringer = [(0, 0), (STEPS * STEP_RUN, 0), (STEPS * STEP_RUN, top),
                ((top - nose) * STEP_RUN / STEP_RISE, top), (0, nose)]
    for x in (-0.975, 0.975):
        m.extrude("Concrete", stringer, 0.05, at=(x, 0, 0), rot=(0, -90, 0), uv_scale=1.0)


RAMP_RISE, RAMP_RUN, RAMP_WIDTH = 1.0, 4.0, 2.0


@model("KitRamp", [0.5, 0.5, 0.48, 1])
def kit_ramp(m):
    """A concrete ramp 2 wide rising 1 m over 4 m along +Z (14 degrees), ribbed against slipping,
    its sides closed down to the floor."""
    # Drawn in the (z, y) plane and turned to stand along +Z.
    m.extrude("Concrete", [(0, 0), (RAMP_RUN, 0), (RAMP_RUN, RAMP_RISE)], RAMP_WIDTH, rot=(0, -90, 0), uv_scale=1.0)
    slope = math.atan2(RAMP_RISE, RAMP_RUN)
    for i in range(1, 8):
        z = i * RAMP_RUN / 8
        m.box("ConcreteDark", (RAMP_WIDTH - 0.1, 0.02, 0.06), at=(0, z * RAMP_RISE / RAMP_RUN + 0.01, z),
              rot=(-math.degrees(slope), 0, 0), uv_scale=0.5)


@model("KitPillar", [0.3, 0.35, 0.32, 1])
def kit_pillar(m):
    """0.5 x 3 x 0.5 riveted steel pillar with a hazard band."""
    m.bevel_box("PaintedMetal", (0.5, 0.5, 3), 0.04, at=(0, 1.5, 0), rot=(90, 0, 0), uv_scale=1.0)
    m.box("HazardStripes", (0.52, 0.5, 0.52), at=(0, 0.35, 0), uv_scale=0.5)
    m.box("RustMetal", (0.6, 0.12, 0.6), at=(0, 2.94, 0), uv_scale=0.5)


RAILING_LENGTH, RAILING_HEIGHT = 2.0, 1.1


@model("KitRailing", [0.55, 0.5, 0.2, 1])
def kit_railing(m):
    """2 m of steel railing along X, 1.1 m high, centred on its line: a round handrail on three
    posts with a knee rail and a kick plate, painted yellow and worn."""
    for x in (-0.97, 0, 0.97):
        m.box("RailingPaint", (0.06, RAILING_HEIGHT - 0.03, 0.06), at=(x, (RAILING_HEIGHT - 0.03) / 2, 0),
              uv_scale=0.5)
    m.cylinder("RailingPaint", 0.03, RAILING_LENGTH, at=(0, RAILING_HEIGHT - 0.03, 0), rot=(0, 0, 90), segments=8,
               uv_scale=0.5)
    m.cylinder("RailingPaint", 0.02, RAILING_LENGTH - 0.06, at=(0, 0.55, 0), rot=(0, 0, 90), segments=6,
               uv_scale=0.5)
    m.box("RailingPaint", (RAILING_LENGTH - 0.06, 0.12, 0.02), at=(0, 0.08, 0), uv_scale=0.5)


TRACK_LENGTH, TRACK_GAUGE = 16.0, 1.44  # a piece's length along Z; between the rails' middles
SLEEPER_SPACING, SLEEPER_TOP = 0.8, 0.05
RAIL_TOP = 0.185


@model("KitTrack", [0.4, 0.36, 0.32, 1])
def kit_track(m):
    """16 m of track along Z (few pieces, few draws), centred: two running rails (foot, web and a polished head) on
    wooden sleepers every 0.8 m, base at the track bed's floor."""
    for i in range(round(TRACK_LENGTH / SLEEPER_SPACING)):
        z = -TRACK_LENGTH / 2 + (i + 0.5) * SLEEPER_SPACING
        m.box("Wood", (2.4, SLEEPER_TOP, 0.24), at=(0, SLEEPER_TOP / 2, z), uv_scale=0.6)
    for x in (-TRACK_GAUGE / 2, TRACK_GAUGE / 2):
        m.box("Rail", (0.12, 0.015, TRACK_LENGTH), at=(x, SLEEPER_TOP + 0.0075, 0), uv_scale=1.0)
        m.box("Rail", (0.02, 0.09, TRACK_LENGTH), at=(x, SLEEPER_TOP + 0.06, 0), uv_scale=1.0)
        m.box("Rail", (0.07, 0.03, TRACK_LENGTH), at=(x, RAIL_TOP - 0.015, 0), uv_scale=1.0)


# ---------------------------------------------------------------- the derelict carriage

CARRIAGE_LENGTH, CARRIAGE_WIDTH, CARRIAGE_HEIGHT = 12.0, 2.8, 2.3  # body along Z; floor to roof
CARRIAGE_WALL = 0.1
CARRIAGE_DOOR_WIDTH, CARRIAGE_DOOR_HEIGHT = 1.4, 2.0
CARRIAGE_DOORS = (-3.0, 3.0)  # the doorways' middles along the body, the same on both sides
CARRIAGE_BED = 1.0  # the rails' foot lies this far below its floor: a platform's height
CARRIAGE_POLES = (-5.0, -1.2, 1.2, 5.0)
SEAT_DEPTH, SEAT_BACK = 0.5, 0.9


def carriage_bays():
    """The stretches of each side wall between its doorways, as (z0, z1) along the body."""
    edges = [-CARRIAGE_LENGTH / 2]
    for z in CARRIAGE_DOORS:
        edges += [z - CARRIAGE_DOOR_WIDTH / 2, z + CARRIAGE_DOOR_WIDTH / 2]
    edges.append(CARRIAGE_LENGTH / 2)
    return list(zip(edges[::2], edges[1::2]))


@model("KitCarriage", [0.32, 0.12, 0.1, 1])
def kit_carriage(m):
    """A derelict carriage 12 m long along Z, 2.8 wide, its floor at the origin (so it stands on
    a track bed 1 m below a platform with its floor level with the platform): a hollow body with
    two open doorways on each side, rows of seats along the walls between them, grab poles, an
    arched roof, broken windows, and the underframe and bogies down to the rails."""
    half, wall = CARRIAGE_WIDTH / 2, CARRIAGE_WALL
    length = CARRIAGE_LENGTH
    m.box("Wood", (CARRIAGE_WIDTH, 0.2, length), at=(0, -0.1, 0), uv_scale=1.0)
    # The side walls: a panel to the window line, window pillars, the strip over the windows.
    for x in (-half + wall / 2, half - wall / 2):
        for z0, z1 in carriage_bays():
            span = z1 - z0
            m.box("CarriagePaint", (wall, 0.95, span), at=(x, 0.475, (z0 + z1) / 2), rot=(0, 0, 0),
                        uv_scale=1.0)
            m.box("CarriagePaint", (wall, CARRIAGE_HEIGHT - 1.9, span), at=(x, (CARRIAGE_HEIGHT + 1.9) / 2,
                                                                          (z0 + z1) / 2), uv_scale=1.0)
            windows = max(1, round(span / 1.6))
            for i in range(windows + 1):
                z = z0 + span * i / windows
                z = min(max(z, z0 + 0.08), z1 - 0.08)
                m.box("CarriagePaint", (wall, 0.95, 0.16), at=(x, 1.425, z), uv_scale=1.0)
        for z in CARRIAGE_DOORS:  # over each doorway
            m.box("CarriagePaint", (wall, CARRIAGE_HEIGHT - CARRIAGE_DOOR_HEIGHT, CARRIAGE_DOOR_WIDTH),
                  at=(x, (CARRIAGE_HEIGHT + CARRIAGE_DOOR_HEIGHT) / 2, z), uv_scale=1.0)
    for z in (-length / 2 + wall / 2, length / 2 - wall / 2):  # the ends, their gangway doors shut
        m.box("CarriagePaint", (CARRIAGE_WIDTH, CARRIAGE_HEIGHT, wall), at=(0, CARRIAGE_HEIGHT / 2, z), uv_scale=1.0)
        inside = -math.copysign(1, z)
        m.box("Rail", (0.8, 1.9, 0.03), at=(0, 0.95, z + inside * 0.065), uv_scale=1.0)
    # The roof: a shallow arch of five strips.
    for i in range(5):
        a0, a1 = math.radians(-35 + i * 14), math.radians(-35 + (i + 1) * 14)
        r = half / math.sin(math.radians(35))
        mid = (a0 + a1) / 2
        x, y = r * math.sin(mid), r * math.cos(mid) - r * math.cos(math.radians(35))
        m.box("CarriagePaint", (2 * r * math.sin((a1 - a0) / 2) + 0.02, 0.06, length),
              at=(x, CARRIAGE_HEIGHT + 0.03 + y, 0), rot=(0, 0, -math.degrees(mid)), uv_scale=1.0)
    # Seats along the walls, a gap at each doorway.
    for side in (-1, 1):
        x = side * (half - wall - SEAT_DEPTH / 2)
        for z0, z1 in carriage_bays():
            span, z = z1 - z0 - 0.1, (z0 + z1) / 2
            m.box("Wood", (SEAT_DEPTH, 0.1, span), at=(x, 0.42, z), uv_scale=0.6)
            m.box("RustMetal", (SEAT_DEPTH - 0.1, 0.37, span - 0.2), at=(x, 0.185, z), uv_scale=0.6)
            m.box("Wood", (0.08, 0.45, span), at=(side * (half - wall - 0.06), 0.68, z), uv_scale=0.6)
    for z in CARRIAGE_POLES:
        m.cylinder("Rail", 0.025, CARRIAGE_HEIGHT, at=(0, CARRIAGE_HEIGHT / 2, z), segments=6, caps=False)
    for side in (-1, 1):  # grab rails along the ceiling
        m.cylinder("Rail", 0.02, length - 0.4, at=(side * 0.7, CARRIAGE_HEIGHT - 0.15, 0), rot=(90, 0, 0), segments=6,
                   caps=False)
    # Underframe and bogies, down to the rails.
    m.box("RustMetal", (2.4, 0.3, length - 1.0), at=(0, -0.35, 0), uv_scale=1.0)
    for z in (-length / 2 + 2.2, length / 2 - 2.2):
        m.box("RustMetal", (2.0, 0.3, 2.4), at=(0, -0.62, z), uv_scale=0.6)
        for dz in (-0.8, 0.8):
            for x in (-TRACK_GAUGE / 2, TRACK_GAUGE / 2):
                m.cylinder("RustMetal", 0.32, 0.12, at=(x, -CARRIAGE_BED + RAIL_TOP + 0.32, z + dz), rot=(0, 0, 90),
                           segments=8)


# ---------------------------------------------------------------- furnishings

COUNTER_LENGTH, COUNTER_HEIGHT, COUNTER_DEPTH = 3.0, 1.05, 0.7


@model("KitCounter", [0.4, 0.27, 0.17, 1])
def kit_counter(m):
    """A ticket counter 3 m along X, 1.05 high, 0.7 deep, its front facing +Z: panelled wooden
    front, a worn top with a lip, a kick plate, and the frame of its broken screen on posts at the
    back edge up to 2 m; all of wood, one draw."""
    m.box("Wood", (COUNTER_LENGTH - 0.04, COUNTER_HEIGHT - 0.05, COUNTER_DEPTH - 0.06),
          at=(0, (COUNTER_HEIGHT - 0.05) / 2, -0.03), uv_scale=1.0)
    for i in range(3):  # the front's raised panels
        x = -COUNTER_LENGTH / 3 + i * COUNTER_LENGTH / 3
        m.box("Wood", (COUNTER_LENGTH / 3 - 0.14, 0.6, 0.03), at=(x, 0.55, COUNTER_DEPTH / 2 - 0.045),
                    uv_scale=1.0)
    m.box("Wood", (COUNTER_LENGTH - 0.04, 0.12, 0.02), at=(0, 0.06, COUNTER_DEPTH / 2 - 0.05), uv_scale=0.5)
    m.box("Wood", (COUNTER_LENGTH, 0.05, COUNTER_DEPTH), at=(0, COUNTER_HEIGHT - 0.025, 0), uv_scale=1.0)
    for x in (-1.45, -0.5, 0.5, 1.45):
        m.box("Wood", (0.04, 0.95, 0.04), at=(x, COUNTER_HEIGHT + 0.475, -COUNTER_DEPTH / 2 + 0.05), uv_scale=0.5)
    m.box("Wood", (COUNTER_LENGTH, 0.05, 0.06), at=(0, 2.0 - 0.025, -COUNTER_DEPTH / 2 + 0.05), uv_scale=0.5)


LOCKER_WIDTH, LOCKER_HEIGHT, LOCKER_DEPTH, LOCKERS = 0.6, 2.0, 0.5, 4


@model("KitLockers", [0.3, 0.36, 0.34, 1])
def kit_lockers(m):
    """A bank of four steel lockers side by side along X (2.4 wide, 2 tall, 0.5 deep), doors
    facing +Z: each door with its vents, a handle, and one left hanging open a crack."""
    width = LOCKER_WIDTH * LOCKERS
    m.box("PaintedMetal", (width, LOCKER_HEIGHT - 0.1, LOCKER_DEPTH - 0.04), at=(0, 0.05 + (LOCKER_HEIGHT - 0.1) / 2,
                                                                              -0.02), uv_scale=1.0)
    m.box("PaintedMetal", (width, 0.1, LOCKER_DEPTH - 0.06), at=(0, 0.05, -0.03), uv_scale=0.5)
    m.box("PaintedMetal", (width + 0.02, 0.04, LOCKER_DEPTH), at=(0, LOCKER_HEIGHT - 0.02, 0),
                uv_scale=1.0)
    for i in range(LOCKERS):
        x = -width / 2 + (i + 0.5) * LOCKER_WIDTH
        ajar = i == 2
        door = (LOCKER_WIDTH - 0.04, LOCKER_HEIGHT - 0.2, 0.02)
        m.bevel_box("PaintedMetal", door, 0.015, at=(x + (0.03 if ajar else 0), 1.05, LOCKER_DEPTH / 2 - 0.03),
                    rot=(0, -8 if ajar else 0, 0), uv_scale=1.0)
        for v in range(3):  # the vents
            m.box("PaintedMetal", (0.3, 0.02, 0.01), at=(x, 1.75 - v * 0.05, LOCKER_DEPTH / 2 - 0.015), uv_scale=0.3)
        m.box("PaintedMetal", (0.03, 0.14, 0.03), at=(x + 0.2, 1.05, LOCKER_DEPTH / 2 - 0.01), uv_scale=0.3)


BENCH_LENGTH, BENCH_DEPTH, BENCH_HEIGHT, BENCH_SEAT = 2.0, 0.6, 0.9, 0.46


@model("KitBench", [0.4, 0.27, 0.17, 1])
def kit_bench(m):
    """A platform bench 2 m along X, 0.6 deep, facing +Z: slatted seat at 0.46 m and a slatted
    back to 0.9 m on three frames, all of wood (one draw)."""
    for x in (-0.85, 0, 0.85):
        m.box("Wood", (0.06, BENCH_SEAT - 0.03, BENCH_DEPTH - 0.1), at=(x, (BENCH_SEAT - 0.03) / 2, 0.02),
              uv_scale=0.5)
        m.box("Wood", (0.06, BENCH_HEIGHT - BENCH_SEAT, 0.06),
              at=(x, (BENCH_HEIGHT + BENCH_SEAT) / 2, -BENCH_DEPTH / 2 + 0.05), rot=(-8, 0, 0), uv_scale=0.5)
    for i in range(4):  # seat slats
        z = -BENCH_DEPTH / 2 + 0.1 + i * 0.13
        m.box("Wood", (BENCH_LENGTH, 0.04, 0.1), at=(0, BENCH_SEAT - 0.02, z), uv_scale=0.6)
    for i in range(3):  # back slats
        y = BENCH_SEAT + 0.1 + i * 0.13
        m.box("Wood", (BENCH_LENGTH, 0.1, 0.04), at=(0, y, -BENCH_DEPTH / 2 + 0.05 - (y - BENCH_SEAT) * 0.14),
                    uv_scale=0.6)


BOILER_RADIUS, BOILER_HEIGHT = 0.9, 2.6


@model("KitBoiler", [0.45, 0.25, 0.14, 1])
def kit_boiler(m):
    """A riveted boiler drum 1.8 m across and 2.6 tall on a plinth, a domed top, a fire door
    facing +Z, a gauge, and its flue rising to 4 m with a pipe bending off it; one rusted
    surface, one draw."""
    m.bevel_box("RustMetal", (2.0, 0.2, 2.0), 0.04, at=(0, 0.1, 0), uv_scale=1.0)
    m.cylinder("RustMetal", BOILER_RADIUS, BOILER_HEIGHT - 0.5, at=(0, 0.2 + (BOILER_HEIGHT - 0.5) / 2, 0),
               segments=16, uv_scale=1.0, caps=False)
    for y in (0.35, 1.2, 2.05):  # riveted seams
        m.cylinder("RustMetal", BOILER_RADIUS + 0.025, 0.08, at=(0, y, 0), segments=16, uv_scale=0.5, caps=False)
    m.cylinder("RustMetal", BOILER_RADIUS, 0.3, at=(0, BOILER_HEIGHT - 0.15, 0), top_radius=0.35, segments=16,
               uv_scale=1.0)
    m.bevel_box("RustMetal", (0.6, 0.5, 0.08), 0.04, at=(0, 0.75, BOILER_RADIUS - 0.02), uv_scale=0.5)
    m.cylinder("RustMetal", 0.09, 0.04, at=(0.4, 1.6, BOILER_RADIUS - 0.03), rot=(90, 0, 0), segments=10)
    m.cylinder("RustMetal", 0.18, 4.0 - BOILER_HEIGHT, at=(0, (4.0 + BOILER_HEIGHT) / 2, 0), segments=10,
               uv_scale=1.0)
    m.cylinder("RustMetal", 0.1, BOILER_RADIUS, at=(BOILER_RADIUS / 2, 3.2, 0), rot=(0, 0, 90), segments=8)


PIPE_RUN_LENGTH, PIPE_RUN_SIZE = 4.0, 0.3


@model("KitPipeRun", [0.5, 0.3, 0.2, 1])
def kit_pipe_run(m):
    """4 m of pipes along Z in a 0.3 x 0.3 bundle, centred: a main over a smaller return, flanged
    at both ends, held by two brackets."""
    for y, radius, material in ((0.07, 0.075, "RustMetal"), (-0.085, 0.06, "RustMetal")):
        m.cylinder(material, radius, PIPE_RUN_LENGTH, at=(0, y, 0), rot=(90, 0, 0), segments=8, caps=False)
        for z in (-PIPE_RUN_LENGTH / 2 + 0.04, PIPE_RUN_LENGTH / 2 - 0.04):
            m.cylinder("RustMetal", radius + 0.025, 0.06, at=(0, y, z), rot=(90, 0, 0), segments=8)
    for z in (-1.0, 1.0):
        m.box("RustMetal", (PIPE_RUN_SIZE, PIPE_RUN_SIZE, 0.05), at=(0, 0, z), uv_scale=0.5)


CABLE_RUN_LENGTH = 4.0


@model("KitCableRun", [0.1, 0.1, 0.1, 1])
def kit_cable_run(m):
    """4 m of cables along Z sagging between hooks on a wall at x = 0 (towards +X), the hooks at
    the origin's height: four black cables of the depot's power feed, the lowest sagging 0.3 m."""
    segments = 6
    for i in range(4):
        sag = 0.12 + i * 0.06
        radius = 0.025 + 0.005 * (i % 2)
        x = 0.06 + i * 0.045
        for s in range(segments):
            z0 = -CABLE_RUN_LENGTH / 2 + s * CABLE_RUN_LENGTH / segments
            z1 = z0 + CABLE_RUN_LENGTH / segments
            y0 = -i * 0.03 - sag * (1 - (2 * z0 / CABLE_RUN_LENGTH) ** 2)
            y1 = -i * 0.03 - sag * (1 - (2 * z1 / CABLE_RUN_LENGTH) ** 2)
            tilt = math.degrees(math.atan2(y1 - y0, z1 - z0))
            m.cylinder("Cable", radius, math.hypot(z1 - z0, y1 - y0) + 0.02, at=(GAME_X * x, (y0 + y1) / 2, (z0 + z1) / 2),
                       rot=(90 - tilt, 0, 0), segments=6, caps=False)
    for z in (-CABLE_RUN_LENGTH / 2 + 0.05, CABLE_RUN_LENGTH / 2 - 0.05):
        m.box("Cable", (0.24, 0.05, 0.05), at=(GAME_X * 0.12, 0.03, z), uv_scale=0.3)


SIGN_WIDTH, SIGN_HEIGHT = 2.4, 0.6


@model("KitSignFrame", [0.2, 0.2, 0.22, 1])
def kit_sign_frame(m):
    """A station sign's enamelled frame 2.4 x 0.6 facing +Z, centred, with two hanger rods up to
    0.5 m above it; its dark face is left for the sign's own text."""
    m.bevel_box("PaintedMetal", (SIGN_WIDTH, SIGN_HEIGHT, 0.06), 0.025, uv_scale=0.5)
    m.box("SignFace", (SIGN_WIDTH - 0.12, SIGN_HEIGHT - 0.12, 0.01), at=(0, 0, 0.03))
    for x in (-SIGN_WIDTH / 2 + 0.2, SIGN_WIDTH / 2 - 0.2):
        m.cylinder("PaintedMetal", 0.012, 0.5, at=(x, SIGN_HEIGHT / 2 + 0.25, 0), segments=4)


@model("KitBarrierGate", [0.3, 0.33, 0.3, 1])
def kit_barrier_gate(m):
    """One ticket barrier, 0.3 wide, 1 m high, 1.2 long along Z, centred on its base: a steel
    cabinet with a chamfered top, a ticket slot and a lamp, its paddles folded against it, all
    in one paint (one draw for each gate)."""
    m.box("PaintedMetal", (0.3, 0.95, 1.2), at=(0, 0.475, 0), rot=(0, 0, 0), uv_scale=0.5)
    m.box("PaintedMetal", (0.3, 0.05, 1.2), at=(0, 0.975, 0), uv_scale=0.5)
    m.box("PaintedMetal", (0.1, 0.03, 0.1), at=(0, 1.0, 0.45))
    m.box("PaintedMetal", (0.31, 0.08, 1.21), at=(0, 0.04, 0), uv_scale=0.5)
    for z in (-0.3, 0.3):
        m.box("PaintedMetal", (0.32, 0.5, 0.05), at=(0, 0.6, z), uv_scale=0.5)


@model("KitShelves", [0.4, 0.27, 0.17, 1])
def kit_shelves(m):
    """Wooden shelving 3 m along X, 2.2 high, 0.5 deep, centred on its base: four uprights, five
    shelves, a few boxes left on them; one draw."""
    for x in (-1.47, 1.47):
        for z in (-0.22, 0.22):
            m.box("Wood", (0.05, 2.2, 0.05), at=(x, 1.1, z), uv_scale=0.5)
    for i in range(5):
        m.box("Wood", (3.0, 0.03, 0.5), at=(0, 0.1 + i * 0.5, 0), uv_scale=0.5)
    for x, y, size in ((-1.0, 0.115, (0.5, 0.35, 0.4)), (0.2, 0.615, (0.7, 0.3, 0.4)), (1.1, 1.115, (0.4, 0.4, 0.35)),
                       (-0.6, 1.615, (0.6, 0.25, 0.4))):
        m.box("Wood", size, at=(x, y + size[1] / 2, 0), rot=(0, 4, 0), uv_scale=0.5)


@model("KitWorkbench", [0.4, 0.27, 0.17, 1])
def kit_workbench(m):
    """A workshop bench 2.4 m along X, 0.9 high and deep, centred on its base: a thick scarred
    top on heavy legs, a drawer block and a vice at one end, all of wood (one draw)."""
    m.box("Wood", (2.4, 0.08, 0.9), at=(0, 0.86, 0), uv_scale=0.8)
    for x in (-1.12, 1.12):
        for z in (-0.38, 0.38):
            m.box("Wood", (0.08, 0.82, 0.08), at=(x, 0.41, z), uv_scale=0.5)
    m.box("Wood", (2.3, 0.05, 0.05), at=(0, 0.2, 0), uv_scale=0.5)
    m.box("Wood", (0.6, 0.5, 0.8), at=(0.7, 0.57, 0), uv_scale=0.5)
    for y in (0.45, 0.7):
        m.box("Wood", (0.5, 0.03, 0.02), at=(0.7, y, 0.41), uv_scale=0.3)
    m.box("Wood", (0.2, 0.04, 0.3), at=(-1.0, 0.9 - 0.02 + 0.04, 0.3), uv_scale=0.3)


@model("KitMachine", [0.3, 0.33, 0.3, 1])
def kit_machine(m):
    """A steel cabinet of the depot's machines (switchboards, lathes, pumps, lever frames), 1 m
    each way, centred on its base, front facing +Z: chamfered edges, a face panel with its dials
    and a lamp, vents, and a band round its foot. Stretched to each machine's size."""
    m.bevel_box("PaintedMetal", (1.0, 0.92, 0.96), 0.05, at=(0, 0.54, -0.02), uv_scale=0.8)
    m.box("PaintedMetal", (1.0, 0.08, 1.0), at=(0, 0.04, 0), uv_scale=0.5)
    m.bevel_box("PaintedMetal", (0.8, 0.45, 0.02), 0.02, at=(0, 0.62, 0.47), uv_scale=0.5)
    for x in (-0.22, 0.0, 0.22):
        m.box("PaintedMetal", (0.14, 0.14, 0.01), at=(x, 0.72, 0.485))
    m.box("PaintedMetal", (0.05, 0.05, 0.01), at=(0.3, 0.5, 0.485))
    for y in (0.2, 0.26, 0.32):
        m.box("PaintedMetal", (0.6, 0.02, 0.01), at=(0, y, 0.465), uv_scale=0.3)


@model("KitCabinet", [0.3, 0.36, 0.34, 1])
def kit_cabinet(m):
    """An electrical cabinet 0.8 wide, 1.8 high, 0.5 deep, centred on its base, doors facing +Z:
    two doors with handles and a warning plate."""
    m.box("PaintedMetal", (0.8, 1.8, 0.46), at=(0, 0.9, -0.02), uv_scale=0.8)
    for x in (-0.2, 0.2):
        m.box("PaintedMetal", (0.38, 1.7, 0.02), at=(x, 0.9, 0.22), uv_scale=0.8)
        m.box("PaintedMetal", (0.03, 0.16, 0.03), at=(x * 0.2, 1.0, 0.24), uv_scale=0.3)
    m.box("PaintedMetal", (0.3, 0.2, 0.01), at=(-0.2, 1.5, 0.235), uv_scale=0.3)


@model("KitRubble", [0.3, 0.3, 0.28, 1])
def kit_rubble(m):
    """A heap of fallen concrete 1 m each way, centred on its base: broken slabs and blocks
    leaning on each other, a bent reinforcing bar."""
    pieces = ((-0.2, 0.2, 0.1, (0.5, 0.36, 0.44), (6, 20, 8)), (0.2, 0.17, -0.15, (0.44, 0.3, 0.48), (-8, -30, 5)),
              (0.05, 0.48, 0.05, (0.48, 0.18, 0.4), (8, 50, -6)), (-0.3, 0.13, -0.3, (0.3, 0.24, 0.3), (0, 10, 5)),
              (0.3, 0.13, 0.3, (0.3, 0.24, 0.3), (5, -20, -6)))
    for x, y, z, size, rot in pieces:
        m.box("ConcreteDark", size, at=(x, y, z), rot=rot, uv_scale=0.8)
    m.cylinder("ConcreteDark", 0.012, 0.6, at=(0.1, 0.45, 0.1), rot=(30, 0, 60), segments=4)


# ---------------------------------------------------------------- small pieces

@model("KitLamp", [0.9, 0.85, 0.6, 1])
def kit_lamp(m):
    """A hanging lamp: its chain from y = 0.2 down to the shade, the bulb below at y = -0.25."""
    m.cylinder("RustMetal", 0.01, 0.3, at=(0, 0.05, 0), segments=4)
    m.cylinder("RustMetal", 0.22, 0.16, at=(0, -0.15, 0), top_radius=0.06, segments=12)
    m.sphere("LampGlow", 0.07, at=(0, -0.24, 0), rings=4, segments=8)


@model("KitCrate", [0.45, 0.32, 0.2, 1])
def kit_crate(m):
    """1 m crate, base at y = 0."""
    m.box("Wood", (1, 1, 1), at=(0, 0.5, 0), uv_scale=1.0)
    m.box("RustMetal", (1.02, 0.08, 1.02), at=(0, 0.9, 0), uv_scale=0.5)
    m.box("RustMetal", (1.02, 0.08, 1.02), at=(0, 0.1, 0), uv_scale=0.5)


@model("KitPipe", [0.5, 0.3, 0.2, 1])
def kit_pipe(m):
    """4 m pipe along X, radius 0.15, centred, flanged at both ends."""
    m.cylinder("RustMetal", 0.15, 4, rot=(0, 0, 90), segments=10, uv_scale=1.0)
    for x in (-1.95, 1.95):
        m.cylinder("PaintedMetal", 0.19, 0.1, at=(x, 0, 0), rot=(0, 0, 90), segments=10)


@model("KitRail", [0.45, 0.42, 0.4, 1])
def kit_rail(m):
    """A 4 m track rail along X, 0.15 tall, on a sleeper every metre."""
    m.box("Rail", (4, 0.03, 0.07), at=(0, 0.135, 0), uv_scale=1.0)
    m.box("Rail", (4, 0.1, 0.02), at=(0, 0.07, 0), uv_scale=1.0)
    m.box("Rail", (4, 0.02, 0.12), at=(0, 0.01, 0), uv_scale=1.0)
    for x in (-1.5, -0.5, 0.5, 1.5):
        m.box("Wood", (0.2, 0.02, 0.5), at=(x, 0.01, 0), uv_scale=0.5)


@model("KitPlatformEdge", [0.85, 0.65, 0.1, 1])
def kit_platform_edge(m):
    """A 4 m tactile strip along X, 0.4 wide, 0.02 tall."""
    m.box("HazardStripes", (4, 0.02, 0.4), at=(0, 0.01, 0), uv_scale=0.5)


# ---------------------------------------------------------------- the kit's prefabs

def box_collider(size, center, walkable=False):
    return {"type": "BoxCollider", "fields": {"size": list(size), "center": list(center), "walkable": walkable}}


# The layer the hands' aim ray sees (scripts/levels/depot.py's AIM_LAYER).
AIM_LAYER = 3


def part(name, *components, position=None, rotation=None, layer=None):
    o = {"name": name}
    if layer is not None:
        o["layer"] = layer
    if position is not None:
        o["position"] = list(position)
    if rotation is not None:
        o["rotation"] = list(rotation)
    o["components"] = list(components)
    return o


def solid_part(name, size, center):
    """A structural part: it blocks the player and carves the navigation mesh."""
    return part(name, box_collider(size, center, walkable=True), layer=AIM_LAYER)


def arch_parts():
    pier = (ARCH_WIDTH - ARCH_OPENING) / 2
    radius = ARCH_OPENING / 2
    crown = ARCH_SPRING + radius
    # Under the arch's shoulders, where the curve is still low enough for a hand to land on.
    shoulder = radius * 0.7
    shoulder_bottom = ARCH_SPRING + math.sqrt(radius ** 2 - shoulder ** 2)
    parts = [solid_part(f"Pier {name}", (pier, ARCH_HEIGHT, ARCH_DEPTH),
                        (side * (ARCH_WIDTH - pier) / 2, ARCH_HEIGHT / 2, 0)) for name, side in (("West", -1), ("East", 1))]
    parts.append(solid_part("Crown", (ARCH_OPENING, ARCH_HEIGHT - crown, ARCH_DEPTH), (0, (ARCH_HEIGHT + crown) / 2, 0)))
    for name, side in (("West", -1), ("East", 1)):
        parts.append(solid_part(f"Shoulder {name}", (radius - shoulder, crown - shoulder_bottom, ARCH_DEPTH),
                                (side * (radius + shoulder) / 2, (crown + shoulder_bottom) / 2, 0)))
    return parts


def window_parts():
    side = (4 - WINDOW_WIDTH) / 2
    return [solid_part(f"Side {name}", (side, 4, 0.3), (s * (4 - side) / 2, 2, 0)) for name, s in (("West", -1), ("East", 1))] + [
        solid_part("Sill", (WINDOW_WIDTH, WINDOW_SILL, 0.3), (0, WINDOW_SILL / 2, 0)),
        # The frame fills the light: nobody climbs through, a hand lands on the bars.
        solid_part("Frame", (WINDOW_WIDTH, WINDOW_HEAD - WINDOW_SILL, 0.08), (0, (WINDOW_SILL + WINDOW_HEAD) / 2, 0)),
        solid_part("Head", (WINDOW_WIDTH, 4 - WINDOW_HEAD, 0.3), (0, (4 + WINDOW_HEAD) / 2, 0)),
    ]


def ramp_parts():
    # One slab lying on the slope: its top face is the ramp's surface.
    slope = math.atan2(RAMP_RISE, RAMP_RUN)
    thickness = 0.05
    middle = (0, RAMP_RISE / 2 - math.cos(slope) * thickness / 2, RAMP_RUN / 2 + math.sin(slope) * thickness / 2)
    surface = part("Surface", box_collider((RAMP_WIDTH, thickness, math.hypot(RAMP_RISE, RAMP_RUN)), (0, 0, 0),
                                           walkable=True),
                   position=middle, rotation=(-math.degrees(slope), 0, 0), layer=AIM_LAYER)
    return [surface]


def carriage_parts():
    half, wall, length = CARRIAGE_WIDTH / 2, CARRIAGE_WALL, CARRIAGE_LENGTH
    parts = [solid_part("Floor", (CARRIAGE_WIDTH, 0.2, length), (0, -0.1, 0))]
    for name, x in (("West", -half + wall / 2), ("East", half - wall / 2)):
        for i, (z0, z1) in enumerate(carriage_bays()):
            parts.append(solid_part(f"Wall {name} {i + 1}", (wall, CARRIAGE_HEIGHT, z1 - z0),
                                    (x, CARRIAGE_HEIGHT / 2, (z0 + z1) / 2)))
        for i, z in enumerate(CARRIAGE_DOORS):
            over = CARRIAGE_HEIGHT - CARRIAGE_DOOR_HEIGHT
            parts.append(solid_part(f"Over Door {name} {i + 1}", (wall, over, CARRIAGE_DOOR_WIDTH),
                                    (x, CARRIAGE_DOOR_HEIGHT + over / 2, z)))
        side = -1 if name == "West" else 1
        for i, (z0, z1) in enumerate(carriage_bays()):
            parts.append(solid_part(f"Seats {name} {i + 1}", (SEAT_DEPTH, SEAT_BACK, z1 - z0 - 0.1),
                                    (side * (half - wall - SEAT_DEPTH / 2), SEAT_BACK / 2, (z0 + z1) / 2)))
    for name, z in (("South", -length / 2 + wall / 2), ("North", length / 2 - wall / 2)):
        parts.append(solid_part(f"End {name}", (CARRIAGE_WIDTH, CARRIAGE_HEIGHT, wall), (0, CARRIAGE_HEIGHT / 2, z)))
    for i, z in enumerate(CARRIAGE_POLES):
        parts.append(solid_part(f"Pole {i + 1}", (0.06, CARRIAGE_HEIGHT, 0.06), (0, CARRIAGE_HEIGHT / 2, z)))
    roof = 0.5
    parts.append(part("Roof", box_collider((CARRIAGE_WIDTH, roof, length), (0, CARRIAGE_HEIGHT + roof / 2, 0)),
                      layer=AIM_LAYER))
    underframe = CARRIAGE_BED - RAIL_TOP - 0.2
    parts.append(solid_part("Underframe", (2.4, underframe, length - 1.0), (0, -0.2 - underframe / 2, 0)))
    return parts


# The pieces whose own colliders a hand lands on: the newer kit; the first pieces (floor, walls,
# doorway, stairs, pillar, crate, pipe, rail) keep the default layer the chapters were tuned with.
AIMED = {"Column", "Railing", "Counter", "Lockers", "Bench", "Boiler", "PipeRun", "SignFrame", "BarrierGate",
         "Shelves", "Workbench", "Machine", "Cabinet", "Rubble"}

# Flat pieces laid on a wall or a floor: their shadow would fall on the surface they lie on.
SHADOWLESS = ({"WallLining", "TunnelLining", "FloorCover"} | {"Skin" + material for material in SKINS}
              | {"SkinWall" + material for material in WALL_SKINS})

# Prefab name: (model, colliders on the root, child objects). Sizes in metres, origin at floor level.
PREFABS = {
    "Floor": ("KitFloor", [box_collider((4, 0.2, 4), (0, -0.1, 0), walkable=True)], []),
    "Wall": ("KitWall", [box_collider((4, 3, 0.3), (0, 1.5, 0))], []),
    "Doorway": ("KitDoorway", [], [
        part("Left", box_collider((1.2, 3, 0.3), (-1.4, 1.5, 0))),
        part("Right", box_collider((1.2, 3, 0.3), (1.4, 1.5, 0))),
        part("Lintel", box_collider((1.6, 0.6, 0.3), (0, 2.7, 0))),
    ]),
    "WallLining": ("KitWallLining", [], []),
    "TunnelLining": ("KitTunnelLining", [], []),
    "FloorCover": ("KitFloorCover", [], []),
    **{"Skin" + material: ("KitSkin" + material, [], []) for material in SKINS},
    **{"SkinWall" + material: ("KitSkinWall" + material, [], []) for material in WALL_SKINS},
    "Arch": ("KitArch", [], arch_parts()),
    "Window": ("KitWindow", [], window_parts()),
    "Column": ("KitColumn", [box_collider((0.6, 4, 0.6), (0, 2, 0), walkable=True)], []),
    "Stairs": ("KitStairs", [], [
        part("Step %d" % (i + 1), box_collider((2, (i + 1) * STEP_RISE, STEP_RUN),
                                               (0, (i + 1) * STEP_RISE / 2, i * STEP_RUN + STEP_RUN / 2), walkable=True))
        for i in range(STEPS)
    ]),
    "Ramp": ("KitRamp", [], ramp_parts()),
    "Pillar": ("KitPillar", [box_collider((0.5, 3, 0.5), (0, 1.5, 0))], []),
    "Railing": ("KitRailing", [box_collider((RAILING_LENGTH, RAILING_HEIGHT, 0.1), (0, RAILING_HEIGHT / 2, 0),
                                            walkable=True)], []),
    "Track": ("KitTrack", [], [
        part("Sleepers", box_collider((2.4, SLEEPER_TOP, TRACK_LENGTH), (0, SLEEPER_TOP / 2, 0), walkable=True),
             layer=AIM_LAYER),
    ] + [part(f"Rail {name}", box_collider((0.12, RAIL_TOP - SLEEPER_TOP, TRACK_LENGTH),
                                           (x, (RAIL_TOP + SLEEPER_TOP) / 2, 0), walkable=True), layer=AIM_LAYER)
         for name, x in (("West", -TRACK_GAUGE / 2), ("East", TRACK_GAUGE / 2))]),
    "Carriage": ("KitCarriage", [], carriage_parts()),
    "Counter": ("KitCounter", [box_collider((COUNTER_LENGTH, COUNTER_HEIGHT, COUNTER_DEPTH), (0, COUNTER_HEIGHT / 2, 0))],
                [part("Screen", box_collider((COUNTER_LENGTH, 2.0 - COUNTER_HEIGHT, 0.1),
                                             (0, (2.0 + COUNTER_HEIGHT) / 2, -COUNTER_DEPTH / 2 + 0.05)), layer=AIM_LAYER)]),
    "Lockers": ("KitLockers", [box_collider((LOCKER_WIDTH * LOCKERS, LOCKER_HEIGHT, LOCKER_DEPTH),
                                            (0, LOCKER_HEIGHT / 2, 0))], []),
    "Bench": ("KitBench", [box_collider((BENCH_LENGTH, BENCH_SEAT, BENCH_DEPTH), (0, BENCH_SEAT / 2, 0))], [
        part("Back", box_collider((BENCH_LENGTH, BENCH_HEIGHT - BENCH_SEAT, 0.2),
                                  (0, (BENCH_HEIGHT + BENCH_SEAT) / 2, -BENCH_DEPTH / 2 + 0.1)), layer=AIM_LAYER)]),
    "Boiler": ("KitBoiler", [box_collider((2.0, BOILER_HEIGHT, 2.0), (0, BOILER_HEIGHT / 2, 0))], [
        part("Flue", box_collider((0.4, 4.0 - BOILER_HEIGHT, 0.4), (0, (4.0 + BOILER_HEIGHT) / 2, 0)), layer=AIM_LAYER)]),
    "PipeRun": ("KitPipeRun", [box_collider((PIPE_RUN_SIZE, PIPE_RUN_SIZE, PIPE_RUN_LENGTH), (0, 0, 0))], []),
    "CableRun": ("KitCableRun", [], []),
    "BarrierGate": ("KitBarrierGate", [box_collider((0.3, 1.0, 1.2), (0, 0.5, 0))], []),
    "Shelves": ("KitShelves", [box_collider((3.0, 2.2, 0.5), (0, 1.1, 0))], []),
    "Workbench": ("KitWorkbench", [box_collider((2.4, 0.9, 0.9), (0, 0.45, 0))], []),
    "Machine": ("KitMachine", [box_collider((1, 1, 1), (0, 0.5, 0))], []),
    "Cabinet": ("KitCabinet", [box_collider((0.8, 1.8, 0.5), (0, 0.9, 0))], []),
    "Rubble": ("KitRubble", [box_collider((1, 0.65, 1), (0, 0.325, 0))], []),
    "SignFrame": ("KitSignFrame", [box_collider((SIGN_WIDTH, SIGN_HEIGHT, 0.08), (0, 0, 0))], [
        part(f"Hanger {name}", box_collider((0.03, 0.5, 0.03), (x, SIGN_HEIGHT / 2 + 0.25, 0)), layer=AIM_LAYER)
        for name, x in (("West", -SIGN_WIDTH / 2 + 0.2), ("East", SIGN_WIDTH / 2 - 0.2))]),
    "Lamp": ("KitLamp", [], [
        {"name": "Light", "position": [0, -0.35, 0], "components": [
            {"type": "Light", "fields": {"type": "Point", "color": [1, 0.82, 0.55, 1], "intensity": 1.6, "range": 6,
                                         "castShadows": False, "flicker": 0.15}}]},
    ]),
    "Crate": ("KitCrate", [box_collider((1, 1, 1), (0, 0.5, 0))], []),
    "Pipe": ("KitPipe", [box_collider((4, 0.3, 0.3), (0, 0, 0))], []),
    "Rail": ("KitRail", [box_collider((4, 0.15, 0.12), (0, 0.075, 0), walkable=True)], []),
    "PlatformEdge": ("KitPlatformEdge", [], []),
}
