"""The rooms of a chapter and the ways between them. Each room is one root object holding its
floor, walls, quest, start marker, objects, the things that furnish it (its "Props") and its side
spaces. A room stands on its own floor level; a stairwell room climbs (`rise`, whole metres) by
flights of kit stairs to an upper landing, and the ways out of its far wall leave from there.

Each room is placed freely (`Room.place_at`: an origin and a quarter-turn heading) and joined to
its neighbours through doorways in any of its four walls (`attach` puts a room against a doorway of another, `link` opens a doorway between two
rooms already placed back to back): a hub with wings, corridors, loops. A doorway may hold a
door, which belongs to the room whose quest opens it, wherever it stands. The chapter scripts
(chapter1.py, chapter2.py) list the rooms and what stands in them."""

import math

from depot import (DOOR_HEIGHT, DOOR_WIDTH, WALL_HEIGHT, WALL_THICKNESS, comp, floor, instance, lamp,
                   marker, obj, shape, wall_x, wall_z, write)
import props
from visibility import opening, zone

LAMP_SPACING = 8.0  # metres of room length per hanging lamp
FLIGHT_RISE, FLIGHT_RUN = 1.0, 2.0  # one kit stairs piece: five 0.2 m steps over 2 m
LANDING = 2.0  # metres of level floor at the foot and at the top of a climb
STAIRS_HALF_WIDTH = 1.0  # half a kit stairs piece's width
RAILING_CLEARANCE = 0.2  # from a railing's line to the stairs' side or the landing's edge: too narrow to step into


class Pit:
    """A sunken floor inside a room (a track bed): x0..x1 across, dz0..dz1 along, one flight of
    kit stairs deep, with that flight at its far end, at x `stairs_x`, back up."""

    def __init__(self, x0, x1, dz0, dz1, stairs_x=None):
        self.x0, self.x1, self.dz0, self.dz1, self.depth = x0, x1, dz0, dz1, FLIGHT_RISE
        self.stairs_x = (x0 + x1) / 2 if stairs_x is None else stairs_x


# A crouch-only way: lower than a standing player (1.8 m), higher than a crouched one (1 m).
CROUCH_CLEARANCE = 1.35


class Opening:
    """A way from a room into one of its side spaces: `width` metres of wall at dz, standing
    height (a doorway) or, `low`, only as high as a crouching player (under pipes, a beam).

    A low way needs nothing more: the navigation bake makes the floor under anything lower than
    a standing player a crouch area, which the player's walks (and the autopilot, crouching) may
    cross and the monsters' walks never do. Only what is baked counts: a beam or pipe that makes
    a crouch-only way elsewhere needs a solid collider that no rigid body moves.
    Make a low way 1.8 m wide or more: the bake keeps the agent's 0.5 m radius clear of its
    sides, and the 0.4 m strip a 1.6 m way leaves can drop out of the mesh."""

    def __init__(self, dz, width=2.0, low=False):
        self.dz, self.width, self.low = dz, width, low

    @property
    def clearance(self):
        return CROUCH_CLEARANCE if self.low else DOOR_HEIGHT


class SideSpace:
    """A small room off one side wall (`side` -1 west, +1 east) from dz0 along `length`, `depth`
    deep, reached through its openings; what lies there is the room's own (Room.aside)."""

    def __init__(self, name, side, dz0, length, depth=4.0, openings=None):
        self.name, self.side, self.dz0, self.length, self.depth = name, side, dz0, length, depth
        self.openings = openings or [Opening(dz0 + length / 2)]
        self.things = []


# A room's four walls in its own frame: the entry wall at dz 0, the far wall at its length, and
# the two sides; each with the heading (degrees about +y) its outward side faces.
SOUTH, NORTH, WEST, EAST = "south", "north", "west", "east"
WALL_HEADINGS = {NORTH: 0, EAST: 90, SOUTH: 180, WEST: 270}


class Doorway:
    """A way through one of a room's walls, centred `along` it (x on the south and north walls, dz
    on the west and east ones), `width` wide and `clearance` high; `low`, only as high as a
    crouching player. A doorway with a `door` (its name) holds a door, kept by the room `owner`
    whose quest opens it."""

    def __init__(self, wall, along, width=DOOR_WIDTH, door=None, owner=None, low=False):
        self.wall, self.along, self.width, self.door, self.owner, self.low = wall, along, width, door, owner, low

    @property
    def clearance(self):
        return CROUCH_CLEARANCE if self.low else DOOR_HEIGHT


class Room:
    def __init__(self, name, length, width, material="PlatformTiles", walls="Concrete", rise=0, pit=None):
        self.name = name
        self.length = length
        self.width = width
        self.material = material
        self.walls = walls
        self.rise = rise
        self.pit = pit
        self.y = 0.0
        self.quest = None
        self.things = []
        self.props = []
        self.side_spaces = []
        # Placed freely: where its entry wall's middle stands and which way it runs.
        self.origin = None
        self.heading = 0
        self.doorways = []
        self.start_at = (0.0, 1.5)
        # The quest rooms whose way leads through this one, a hub crossed on the way to them.
        self.way_to = []

    def place_at(self, x, z, y=0.0, heading=0):
        """Stands the room with the middle of its entry wall's inner face at (x, y, z), running
        `heading` degrees from +z (90: along +x)."""
        assert heading % 90 == 0, self.name
        self.origin, self.heading = (x, y, z), heading % 360
        return self

    @property
    def placed(self):
        return self.origin is not None

    def world(self, x, dz, y=0.0):
        """A room point (x across, dz from its entry wall, y above its floor) in the level."""
        ox, oy, oz = self.origin
        c, s = _turn(self.heading)
        return [ox + x * c + dz * s, oy + self.y + y, oz - x * s + dz * c]

    def local(self, point):
        """A point of the level in the room's own frame: [x, y, dz]."""
        ox, oy, oz = self.origin
        c, s = _turn(self.heading)
        dx, dz = point[0] - ox, point[2] - oz
        return [dx * c - dz * s, point[1] - oy, dx * s + dz * c]

    def level_at(self, wall):
        """The floor level a way through `wall` leaves from: the upper landing's on a climbing
        room's far wall."""
        return self.top if wall == NORTH else self.y

    def wall_point(self, wall, along, depth=WALL_THICKNESS):
        """The room point `depth` into `wall` (its outer face by default), `along` it, at the
        floor of a way there: [x, y, dz]."""
        half, out = self.width / 2, depth
        level = self.level_at(wall)
        return {SOUTH: [along, level, -out], NORTH: [along, level, self.length + out],
                WEST: [-half - out, level, along], EAST: [half + out, level, along]}[wall]

    def path(self, child):
        return f"/{self.name}/{child}"

    @property
    def top(self):
        """The floor level of the room's way out (and of the next room)."""
        return self.y + self.rise

    def at(self, x, dz, y=0.0):
        """A point of the room: x across, dz from its entry wall, y above its floor."""
        return [x, self.y + y, dz]

    def add(self, thing):
        self.things.append(thing)
        return self.path(thing["name"])

    def furnish(self, *things):
        """What furnishes the room: counters, benches, boilers, pipes, signs (props.py)."""
        self.props.extend(things)

    def side_space(self, space):
        self.side_spaces.append(space)
        return space

    def beside(self, space, depth_in):
        """The x of a point `depth_in` metres into a side space from the room's wall."""
        return space.side * (self.width / 2 + 0.3 + depth_in)

    def aside(self, space, thing):
        """Puts a thing (made at a room point) into the side space; its path."""
        space.things.append(thing)
        return self.path(f"{space.name}/{thing['name']}")

    def place(self, prefab, name, x, dz, y=0.0, yaw=None, overrides=None):
        return self.add(instance(prefab, name, self.at(x, dz, y), None if yaw is None else [0, yaw, 0],
                                 overrides))

    @property
    def exit_door(self):
        return self.path("Exit Door")

    @property
    def start(self):
        return self.path("Start")


def climb(room):
    """The flights of a climbing room along its middle, from its foot landing up to the upper
    landing that runs to its exit wall."""
    flights = round(room.rise / FLIGHT_RISE)
    assert flights * FLIGHT_RISE == room.rise and LANDING * 2 + flights * FLIGHT_RUN <= room.length, room.name
    half = room.width / 2
    pieces = [instance("kit/Stairs", f"Stairs {i + 1}", room.at(0, LANDING + i * FLIGHT_RUN, i * FLIGHT_RISE))
              for i in range(flights)]
    landing_dz = LANDING + flights * FLIGHT_RUN
    top = floor("Upper Landing", -half, half, landing_dz, room.length, room.material)
    top["position"][1] += room.top
    return pieces + [top] + climb_railings(room, landing_dz)


def climb_railings(room, landing_dz):
    """Railings on both open sides of the flights, rising with them a hand's width clear of
    their stringers, and along the upper landing's open edge either side of the flights' head: the
    stairs stay their full width and the landing cannot be walked off."""
    rise, going = room.rise, landing_dz - LANDING
    pitch = math.degrees(math.atan2(rise, going))
    side = STAIRS_HALF_WIDTH + RAILING_CLEARANCE
    edge = landing_dz + RAILING_CLEARANCE
    flank, slope = room.width / 2 - side, math.hypot(rise, going)
    return [props.railing("Flight Railing West", room.at(-side, LANDING), slope, yaw=-90, pitch=pitch),
            props.railing("Flight Railing East", room.at(side, LANDING), slope, yaw=-90, pitch=pitch),
            props.railing("Landing Railing West", room.at(-room.width / 2, edge, rise), flank),
            props.railing("Landing Railing East", room.at(side, edge, rise), flank)]


def floors(room):
    """The room's floor: one slab, or the slabs round its pit, the pit's floor, sides and stairs."""
    half, pit = room.width / 2, room.pit
    if pit is None:
        return [floor("Floor", -half, half, 0, room.length, room.material)]
    z0, z1 = pit.dz0, pit.dz1
    pieces = [floor("Floor", -half, pit.x0, 0, room.length, room.material),
              floor("Floor Near", pit.x0, pit.x1, 0, z0, room.material),
              floor("Floor Far", pit.x0, pit.x1, z1, room.length, room.material)]
    if pit.x1 < half:
        pieces.append(floor("Floor Beyond", pit.x1, half, 0, room.length, room.material))
    bed = floor("Pit Floor", pit.x0, pit.x1, z0, z1, "ConcreteDark")
    bed["position"][1] -= pit.depth
    sides = [wall_x("Pit Side", pit.x0 + 0.15, z0, z1, pit.depth, "ConcreteDark"),
             wall_z("Pit End Near", z0 + 0.15, pit.x0, pit.x1, pit.depth, "ConcreteDark"),
             wall_z("Pit End Far", z1 - 0.15, pit.x0, pit.x1, pit.depth, "ConcreteDark")]
    for side in sides:
        side["position"][1] -= pit.depth
    stairs = instance("kit/Stairs", "Pit Stairs", [pit.stairs_x, -pit.depth, z1 - FLIGHT_RUN])
    return pieces + [bed] + sides + [stairs]


def build_side_space(room, space):
    """The side space's floor, far and end walls, ceiling, its lamp and what lies there."""
    inner = space.side * (room.width / 2 + 0.3)
    outer = inner + space.side * space.depth
    x0, x1 = min(inner, outer), max(inner, outer)
    z0, z1 = space.dz0, space.dz0 + space.length
    # The floor runs on under the room's wall to meet the room's floor in the openings.
    wall_line = space.side * room.width / 2
    pieces = [floor("Floor", min(x0, wall_line), max(x1, wall_line), z0, z1, room.material),
              wall_x("Wall Far", outer + space.side * 0.15, z0 - 0.3, z1 + 0.3, WALL_HEIGHT, room.walls),
              wall_z("Wall Near End", z0 - 0.15, x0, x1, WALL_HEIGHT, room.walls),
              wall_z("Wall Far End", z1 + 0.15, x0, x1, WALL_HEIGHT, room.walls),
              shape("Ceiling", [x1 - x0 + 0.6, 0.2, space.length + 0.6], "ConcreteDark",
                    [(x0 + x1) / 2, WALL_HEIGHT + 0.1, (z0 + z1) / 2])]
    for piece in pieces:
        piece["position"][1] += room.y
    pieces.append(lamp("Lamp", [(x0 + x1) / 2, room.y + WALL_HEIGHT, (z0 + z1) / 2]))
    return obj(space.name, children=pieces + space.things)


def _turn(heading):
    """The cosine and sine of a quarter-turn heading, exactly."""
    return {0: (1, 0), 90: (0, 1), 180: (-1, 0), 270: (0, -1)}[heading % 360]


def attach(room, parent, wall, along, offset=0.0, door=None, owner=None, width=DOOR_WIDTH, low=False):
    """Places `room` with its entry wall against `parent`'s `wall`, a doorway through both
    `along` that wall and `offset` across the room's entry; `door` hangs a door there, kept by
    `owner` (the parent by default). The room runs straight out from the wall, on the level
    the doorway leaves from. The door's path, or None."""
    assert parent.placed, parent.name
    heading = (parent.heading + WALL_HEADINGS[wall]) % 360
    x, y, z = parent.world(*_frame(parent.wall_point(wall, along)))
    # The room's own entry wall stands against the parent's, its floor beyond both.
    c, s = _turn(heading)
    x, z = x + s * WALL_THICKNESS - offset * c, z + c * WALL_THICKNESS + offset * s
    room.place_at(x, z, y, heading)
    return link(parent, wall, along, room, SOUTH, door=door, owner=owner, width=width, low=low)


def _frame(point):
    """A [x, y, dz] room point as the arguments of Room.world."""
    return point[0], point[2], point[1]


def link(a, wall_a, along_a, b, wall_b, door=None, owner=None, width=DOOR_WIDTH, low=False):
    """Opens a doorway between two placed rooms whose walls stand back to back: `along_a` on
    `a`'s `wall_a`, where `b`'s `wall_b` meets it. The door's path, or None."""
    here = a.world(*_frame(a.wall_point(wall_a, along_a)))
    x, _, dz = b.local(here)
    along_b = x if wall_b in (SOUTH, NORTH) else dz
    there = b.world(*_frame(b.wall_point(wall_b, along_b)))
    assert all(abs(p - q) < 1e-6 for p, q in zip(here, there)), f"{a.name} {wall_a} does not meet {b.name} {wall_b}"
    assert (WALL_HEADINGS[wall_a] + a.heading - WALL_HEADINGS[wall_b] - b.heading) % 360 == 180, "not facing"
    owner = owner or a
    a.doorways.append(Doorway(wall_a, along_a, width, door, owner, low))
    b.doorways.append(Doorway(wall_b, along_b, width, None, None, low))
    return owner.path(door) if door else None


def wall_run(name, make, start, end, height, gaps, material):
    """A wall from `start` to `end` along its line with gaps cut out: whole pieces between them,
    under each a sill up to the gap's floor and over it a lintel down to its clearance.
    `make(name, a, b, height)` builds one piece between a and b; gaps are (a, b, level,
    clearance, low)."""
    pieces, at = [], start
    for i, (a, b, level, clearance, low) in enumerate(sorted(gaps)):
        pieces.append(make(f"{name} {i + 1}", at, a, height))
        if level > 0:
            pieces.append(make(f"{name} Sill {i + 1}", a, b, level))
        lintel = make(f"{name} {'Low Beam' if low else 'Over'} {i + 1}", a, b, height - level - clearance)
        lintel["position"][1] += level + clearance
        pieces.append(lintel)
        at = b
    pieces.append(make(name if not gaps else f"{name} {len(gaps) + 1}", at, end, height))
    return pieces


def wall_gaps(room):
    """Each wall's ways through it, doorways and side spaces' openings: (from, to along the
    wall, floor level above the room's, clearance, low)."""
    gaps = {wall: [] for wall in WALL_HEADINGS}
    for way in room.doorways:
        gaps[way.wall].append((way.along - way.width / 2, way.along + way.width / 2,
                               room.level_at(way.wall) - room.y, way.clearance, way.low))
    for space in room.side_spaces:
        for o in space.openings:
            gaps[EAST if space.side > 0 else WEST].append((o.dz - o.width / 2, o.dz + o.width / 2, 0, o.clearance,
                                                           o.low))
    return gaps


def hall_lining(room):
    """A hall's tiles, dado, skirting and cornice on the inner face of each of its four walls,
    left off wherever a way goes through: the room's things, in its frame."""
    half, length = room.width / 2, room.length
    # Where each wall's inner face starts, the heading its lining runs along, and its extent.
    faces = {SOUTH: (lambda a, b: [a, room.y, 0], None, -half, half),
             NORTH: (lambda a, b: [b, room.y, length], 180, -half, half),
             WEST: (lambda a, b: [-half, room.y, b], 90, 0, length),
             EAST: (lambda a, b: [half, room.y, a], -90, 0, length)}
    pieces = []
    for wall, gaps in wall_gaps(room).items():
        start_at, yaw, start, end = faces[wall]
        spans, at = [], start
        for a, b, *_ in sorted(gaps):
            spans.append((at, a))
            at = b
        spans.append((at, end))
        for i, (a, b) in enumerate(span for span in spans if span[1] - span[0] > 0.2):
            name = f"Lining {wall.title()} {i + 1}"
            pieces.append(props.wall_lining(name, start_at(a, b), b - a, yaw=yaw))
    return pieces


def placed_walls(room):
    """The four walls of a placed room with its doorways and side spaces' openings cut out, and
    a threshold of floor in each doorway across the wall's thickness."""
    half, length, height, t = room.width / 2, room.length, room.rise + WALL_HEIGHT, WALL_THICKNESS
    gaps = wall_gaps(room)

    def across(z):
        return lambda name, a, b, h: wall_z(name, z, a, b, h, room.walls)

    def along(x):
        return lambda name, a, b, h: wall_x(name, x, a, b, h, room.walls)

    lines = {SOUTH: ("Wall South", across(-t / 2), -half - t, half + t),
             NORTH: ("Wall North", across(length + t / 2), -half - t, half + t),
             WEST: ("Wall West", along(-half - t / 2), 0, length),
             EAST: ("Wall East", along(half + t / 2), 0, length)}
    pieces = []
    for wall, (name, make, start, end) in lines.items():
        pieces += wall_run(name, make, start, end, height, gaps[wall], room.walls)
    for i, way in enumerate(room.doorways):
        a, b, level = way.along - way.width / 2, way.along + way.width / 2, room.level_at(way.wall) - room.y
        x0, x1, z0, z1 = {SOUTH: (a, b, -t, 0), NORTH: (a, b, length, length + t),
                          WEST: (-half - t, -half, a, b), EAST: (half, half + t, a, b)}[way.wall]
        threshold = floor(f"Floor Doorway {i + 1}", x0, x1, z0, z1, room.material)
        threshold["position"][1] += level
        pieces.append(threshold)
    for piece in pieces:
        piece["position"][1] += room.y
    return pieces


def doors_kept(room, rooms):
    """The doors `room` keeps, wherever in the level their doorways are, in its own frame, each
    with a green signal lamp over it on the side it is opened from."""
    pieces = []
    for other in rooms:
        for way in other.doorways:
            if way.owner is not room or not way.door:
                continue
            # In the middle of the holding wall, its lamp a little in front of it.
            x, y, dz = other.wall_point(way.wall, way.along, depth=WALL_THICKNESS / 2)
            at = room.local(other.world(x, dz, y - other.y))
            heading = (other.heading + WALL_HEADINGS[way.wall] - room.heading) % 360
            pieces.append(instance("Door", way.door, [at[0], at[1], at[2]], [0, heading, 0]))
            c, s = _turn(heading)
            pieces.append(obj(f"{way.door} Signal", position=[at[0] - s * 0.4, at[1] + DOOR_HEIGHT + 0.4,
                                                               at[2] - c * 0.4],
                              components=[comp("Light", type="Point", color=[0.35, 1.0, 0.45, 1], intensity=1.2,
                                               range=6)]))
    return pieces


def zones(room, rooms):
    """What the renderer needs to leave the room undrawn from where it cannot be seen, in the
    room's frame: its zone out to its walls' outer faces, each side space's zone with a portal in
    each of its openings, and a portal in each doorway between rooms that has no door (a door
    brings its own)."""
    half, t = room.width / 2, WALL_THICKNESS
    low = room.y - (room.pit.depth if room.pit else 0) - 0.2
    pieces = [zone("Zone", -half - t, half + t, low, room.top + WALL_HEIGHT + 0.3, -t, room.length + t)]
    for space in room.side_spaces:
        inner, outer = space.side * (half + t), space.side * (half + 2 * t + space.depth)
        pieces.append(zone(f"{space.name} Zone", min(inner, outer), max(inner, outer), room.y - 0.2,
                           room.y + WALL_HEIGHT + 0.3, space.dz0 - t, space.dz0 + space.length + t))
        for i, o in enumerate(space.openings):
            pieces.append(opening(f"{space.name} Opening {i + 1}", [space.side * (half + t / 2), room.y, o.dz],
                                  o.width, o.clearance, yaw=90))
    doors = [other.world(*_frame(other.wall_point(w.wall, w.along))) for other in rooms for w in other.doorways
             if w.door]
    for i, way in enumerate(room.doorways):
        point = room.wall_point(way.wall, way.along)
        here = room.world(*_frame(point))
        sides = [other for other in rooms for w in other.doorways
                 if _same(other.world(*_frame(other.wall_point(w.wall, w.along))), here)]
        if way.door or any(_same(d, here) for d in doors) or sides[0] is not room:
            continue
        pieces.append(opening(f"Doorway {i + 1}", point, way.width, way.clearance, yaw=WALL_HEADINGS[way.wall]))
    return pieces


def _same(a, b):
    return all(abs(p - q) < 1e-3 for p, q in zip(a, b))


def build_placed_room(room, rooms):
    pieces = floors(room) + placed_walls(room) + zones(room, rooms)
    if room.rise:
        pieces += climb(room)
    pieces.append(shape("Ceiling", [room.width + 0.6, 0.2, room.length + 0.6], "ConcreteDark",
                        [0, room.top + WALL_HEIGHT + 0.1, room.length / 2]))
    lamps = max(1, round(room.length / LAMP_SPACING))
    for i in range(lamps):
        pieces.append(lamp(f"Lamp {i}", room.at(0, room.length * (i + 0.5) / lamps, room.rise + WALL_HEIGHT)))
    pieces += doors_kept(room, rooms)
    quest = []
    if room.quest:
        quest = [obj("Quest", components=[room.quest])]
        pieces.append(marker("Start", room.at(*room.start_at)))
    props = [obj("Props", children=room.props)] if room.props else []
    spaces = [build_side_space(room, space) for space in room.side_spaces]
    return obj(room.name, position=list(room.origin), rotation=[0, room.heading, 0] if room.heading else None,
               children=quest + pieces + props + spaces + room.things)


def footprints(room):
    """The level's (x0, x1, z0, z1) a placed room covers with its walls, and each of its side
    spaces."""
    half, t = room.width / 2, WALL_THICKNESS
    rects = [(-half - t, half + t, -t, room.length + t)]
    for space in room.side_spaces:
        inner, outer = half + t, half + t + space.depth + t
        x0, x1 = (inner, outer) if space.side > 0 else (-outer, -inner)
        rects.append((x0, x1, space.dz0 - t, space.dz0 + space.length + t))
    for x0, x1, z0, z1 in rects:
        corners = [room.world(x, dz) for x in (x0, x1) for dz in (z0, z1)]
        xs, zs = [c[0] for c in corners], [c[2] for c in corners]
        yield min(xs), max(xs), min(zs), max(zs)


def check_apart(rooms):
    """Fails naming two rooms on one level whose walls cross: placed rooms may touch, back to
    back, but not overlap."""
    for i, a in enumerate(rooms):
        for b in rooms[i + 1:]:
            if abs(a.origin[1] - b.origin[1]) >= WALL_HEIGHT + max(a.rise, b.rise):
                continue
            for ax0, ax1, az0, az1 in footprints(a):
                for bx0, bx1, bz0, bz1 in footprints(b):
                    overlap = min(ax1, bx1) - max(ax0, bx0), min(az1, bz1) - max(az0, bz0)
                    assert min(overlap) < 1e-6, f"{a.name} and {b.name} overlap by {overlap}"


def placed_scene(rooms, head, tail):
    """The scene file of freely placed rooms: `head` roots, one root per room, then `tail` roots."""
    check_apart(rooms)
    return {"objects": list(head) + [build_placed_room(room, rooms) for room in rooms] + list(tail)}


def quest_rooms(rooms):
    """The rooms that hold a quest, in quest order."""
    return [room for room in rooms if room.quest]


def game_manager(chapter_index, rooms):
    """The chapter's manager, its quests those of the rooms that hold one, in the rooms' order."""
    return obj("GameManager", components=[comp("GameManager",
        character="/Player", mainCamera="/Player/Main Camera", chapterIndex=chapter_index,
        _chapterInfor=f"chapters/Chapter {chapter_index + 1}", chapterController="/Chapter Script",
        questList=[room.path("Quest") for room in quest_rooms(rooms)])])


def hub_on_way_to(goal, rooms):
    """The room the way to `goal` leads through, or None."""
    hubs = [room for room in rooms if goal in getattr(room, "way_to", [])]
    assert len(hubs) <= 1, f"the way to {goal.name} leads through {len(hubs)} hubs"
    return hubs[0] if hubs else None


def way_lights(rooms):
    """Light that leads: each quest's room is its area, its lamps raised while it is the goal and
    lowered once it is cleared; a hub the way to a quest leads through is raised with it."""
    goals = quest_rooms(rooms)
    ways = [hub_on_way_to(goal, rooms) for goal in goals]
    return obj("Way Lights", components=[comp("WayLights", areas=["/" + room.name for room in goals],
                                              ways=["/" + hub.name if hub else None for hub in ways])])


def navigation():
    return obj("Navigation", components=[comp("NavMeshSurface", agentRadius=0.5, agentHeight=2,
                                              agentMaxClimb=0.4, agentMaxSlopeDegrees=45)])


def ambience():
    """The depot's hum, drips and far-off trains under everything, quieter than any cue."""
    return obj("Ambience", components=[comp("AudioChannel", clip="Ambience", loop=True, volume=0.45),
                                       comp("ChapterAmbience", source="/Ambience")])


def player(rooms):
    # The backpack's launchers stay hidden until a hand is given (a pickup or the chapter script).
    hidden = {"active": False}
    return instance("Player", "Player", rooms[0].world(*rooms[0].start_at), overrides={
        "Main Camera/Blue Launcher": hidden, "Main Camera/Red Launcher": hidden})


def monster(name, position, post, speed):
    return instance("Grimble", name, position, overrides={
        "": {"NavAgent": {"speed": speed}, "Grimble": {"player": "/Player", "lastQuestPos": post}}})


def write_chapter(number, rooms, head, tail):
    return write(f"scenes/Chapter {number}.json", placed_scene(rooms, head, list(tail) + [way_lights(rooms)]))
