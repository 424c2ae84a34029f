"""A chapter as a chain of rooms along +z. Each room is one root object holding its floor,
walls, quest, start marker, objects, the things that furnish it (its "Props") and the wall with
its exit door; the exit door of room k is the only way into room k + 1, so nothing of a quest can
be reached before it is current. A room stands on its own floor level; a stairwell room climbs
(`rise`, whole metres) by flights of kit stairs to an upper landing with its exit door, and the
rooms after it stand that much higher. The chapter scripts (chapter1.py, chapter2.py) list the
rooms and what stands in them."""

from depot import (DOOR_HEIGHT, WALL_HEIGHT, comp, doorway_wall, floor, instance, lamp, marker, obj, shape, wall_x,
                   wall_z, write)

LAMP_SPACING = 8.0  # metres of room length per hanging lamp
FLIGHT_RISE, FLIGHT_RUN = 1.0, 2.0  # one kit stairs piece: five 0.2 m steps over 2 m
LANDING = 2.0  # metres of level floor at the foot and at the top of a climb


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
    height (a doorway) or, `low`, only as high as a crouching player (under pipes, a beam)."""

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


class Room:
    def __init__(self, name, length, width, door_x=0.0, material="PlatformTiles", walls="Concrete", rise=0,
                 pit=None):
        self.name = name
        self.length = length
        self.width = width
        self.door_x = door_x
        self.material = material
        self.walls = walls
        self.rise = rise
        self.pit = pit
        self.y = 0.0
        self.z0 = 0.0
        self.quest = None
        self.things = []
        self.props = []
        self.side_spaces = []

    @property
    def z1(self):
        return self.z0 + self.length

    def path(self, child):
        return f"/{self.name}/{child}"

    @property
    def top(self):
        """The floor level of the room's way out (and of the next room)."""
        return self.y + self.rise

    def at(self, x, dz, y=0.0):
        """A point of the room: x across, dz from its entry wall, y above its floor."""
        return [x, self.y + y, self.z0 + dz]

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


def chain(rooms, y=0.0):
    """Lays the rooms end to end from floor level `y`, each on the level the one before leads to."""
    z = 0.0
    for room in rooms:
        room.z0 = z
        room.y = y
        z += room.length
        y = room.top


def climb(room):
    """The flights of a climbing room along its middle, from its foot landing up to the upper
    landing that runs to its exit wall."""
    flights = round(room.rise / FLIGHT_RISE)
    assert flights * FLIGHT_RISE == room.rise and LANDING * 2 + flights * FLIGHT_RUN <= room.length, room.name
    half = room.width / 2
    pieces = [instance("kit/Stairs", f"Stairs {i + 1}", room.at(0, LANDING + i * FLIGHT_RUN, i * FLIGHT_RISE))
              for i in range(flights)]
    landing_dz = LANDING + flights * FLIGHT_RUN
    top = floor("Upper Landing", -half, half, room.z0 + landing_dz, room.z1, room.material)
    top["position"][1] += room.top
    return pieces + [top]


def floors(room):
    """The room's floor: one slab, or the slabs round its pit, the pit's floor, sides and stairs."""
    half, pit = room.width / 2, room.pit
    if pit is None:
        return [floor("Floor", -half, half, room.z0, room.z1, room.material)]
    z0, z1 = room.z0 + pit.dz0, room.z0 + pit.dz1
    pieces = [floor("Floor", -half, pit.x0, room.z0, room.z1, room.material),
              floor("Floor Near", pit.x0, pit.x1, room.z0, z0, room.material),
              floor("Floor Far", pit.x0, pit.x1, z1, room.z1, room.material)]
    if pit.x1 < half:
        pieces.append(floor("Floor Beyond", pit.x1, half, room.z0, room.z1, room.material))
    bed = floor("Pit Floor", pit.x0, pit.x1, z0, z1, "ConcreteDark")
    bed["position"][1] -= pit.depth
    sides = [wall_x("Pit Side", pit.x0 + 0.15, z0, z1, pit.depth, "ConcreteDark"),
             wall_z("Pit End Near", z0 + 0.15, pit.x0, pit.x1, pit.depth, "ConcreteDark"),
             wall_z("Pit End Far", z1 - 0.15, pit.x0, pit.x1, pit.depth, "ConcreteDark")]
    for side in sides:
        side["position"][1] -= pit.depth
    stairs = instance("kit/Stairs", "Pit Stairs", [pit.stairs_x, -pit.depth, z1 - FLIGHT_RUN])
    return pieces + [bed] + sides + [stairs]


def side_wall(room, name, side, height):
    """A side wall of the room, with the openings of its side spaces cut out: full-height pieces
    between them and a lintel over each down to the opening's clearance."""
    x = side * (room.width / 2 + 0.15)
    openings = sorted((o for space in room.side_spaces if space.side == side for o in space.openings),
                      key=lambda o: o.dz)
    pieces, z = [], room.z0
    for i, o in enumerate(openings):
        z0, z1 = room.z0 + o.dz - o.width / 2, room.z0 + o.dz + o.width / 2
        pieces.append(wall_x(f"{name} {i + 1}", x, z, z0, height, room.walls))
        lintel = wall_x(f"{name} Over {i + 1}", x, z0, z1, height - o.clearance, room.walls)
        lintel["position"][1] += o.clearance
        if o.low:
            lintel["name"] = f"{name} Low Beam {i + 1}"
        pieces.append(lintel)
        z = z1
    pieces.append(wall_x(name if not openings else f"{name} {len(openings) + 1}", x, z, room.z1, height, room.walls))
    return pieces


def build_side_space(room, space):
    """The side space's floor, far and end walls, ceiling, its lamp and what lies there."""
    inner = space.side * (room.width / 2 + 0.3)
    outer = inner + space.side * space.depth
    x0, x1 = min(inner, outer), max(inner, outer)
    z0, z1 = room.z0 + space.dz0, room.z0 + space.dz0 + space.length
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


def build_room(room, next_room):
    half = room.width / 2
    exit_half = max(half, next_room.width / 2) if next_room else half
    height = room.rise + WALL_HEIGHT
    walls = side_wall(room, "Wall West", -1, height) + side_wall(room, "Wall East", 1, height)
    if room.z0 == 0:
        walls.append(wall_z("Wall Back", room.z0 - 0.15, -half - 0.3, half + 0.3, height, room.walls))
    if room.rise:
        # Below the upper landing the exit wall is whole.
        walls.append(wall_z("Exit Wall Below", room.z1, -exit_half - 0.3, exit_half + 0.3, room.rise, room.walls))
    exit_wall = doorway_wall("Exit Wall", room.z1, -exit_half - 0.3, exit_half + 0.3, room.door_x, room.walls)
    for piece in walls + exit_wall:
        piece["position"][1] += room.y
    for piece in exit_wall:
        piece["position"][1] += room.rise
    ground = floors(room)
    for piece in ground:
        piece["position"][1] += room.y
    pieces = ground + walls + exit_wall
    # Seen, never touched: nothing collides with the ceiling or lands a hand on it.
    pieces.append(shape("Ceiling", [room.width + 0.6, 0.2, room.length], "ConcreteDark",
                        [0, room.top + WALL_HEIGHT + 0.1, (room.z0 + room.z1) / 2]))
    if room.rise:
        pieces += climb(room)
    lamps = max(1, round(room.length / LAMP_SPACING))
    for i in range(lamps):
        pieces.append(lamp(f"Lamp {i}", room.at(0, room.length * (i + 0.5) / lamps, room.rise + WALL_HEIGHT)))
    pieces.append(instance("Door", "Exit Door", [room.door_x, room.top, room.z1]))
    # A green signal lamp over the way on, seen from anywhere in the room.
    pieces.append(obj("Exit Signal", position=[room.door_x, room.top + DOOR_HEIGHT + 0.4, room.z1 - 0.4],
                      components=[comp("Light", type="Point", color=[0.35, 1.0, 0.45, 1], intensity=1.2, range=6)]))
    pieces.append(marker("Start", room.at(0, 1.5)))
    quest = obj("Quest", components=[room.quest])
    props = [obj("Props", children=room.props)] if room.props else []
    spaces = [build_side_space(room, space) for space in room.side_spaces]
    return obj(room.name, children=[quest] + pieces + props + spaces + room.things)


def scene(rooms, head, tail):
    """The scene file: `head` roots, one root per room in quest order, then `tail` roots."""
    roots = list(head)
    for i, room in enumerate(rooms):
        roots.append(build_room(room, rooms[i + 1] if i + 1 < len(rooms) else None))
    return {"objects": roots + list(tail)}


def game_manager(chapter_index, rooms):
    return obj("GameManager", components=[comp("GameManager",
        character="/Player", mainCamera="/Player/Main Camera", chapterIndex=chapter_index,
        _chapterInfor=f"chapters/Chapter {chapter_index + 1}", chapterController="/Chapter Script",
        questList=[room.path("Quest") for room in rooms])])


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
    return instance("Player", "Player", rooms[0].at(0, 1.5), overrides={
        "Main Camera/Blue Launcher": hidden, "Main Camera/Red Launcher": hidden})


def monster(name, position, post, speed):
    return instance("Grimble", name, position, overrides={
        "": {"NavAgent": {"speed": speed}, "Grimble": {"player": "/Player", "lastQuestPos": post}}})


def write_chapter(number, rooms, head, tail):
    return write(f"scenes/Chapter {number}.json", scene(rooms, head, tail))
