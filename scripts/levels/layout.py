"""A chapter as a chain of rooms along +z. Each room is one root object holding its floor,
walls, quest, start marker, objects and the wall with its exit door; the exit door of room k
is the only way into room k + 1, so nothing of a quest can be reached before it is current.
The chapter scripts (chapter1.py, chapter2.py) list the rooms and what stands in them."""

from depot import (DOOR_HEIGHT, WALL_HEIGHT, comp, doorway_wall, floor, instance, lamp, marker, obj, shape, wall_x,
                   wall_z, write)

LAMP_SPACING = 8.0  # metres of room length per hanging lamp


class Room:
    def __init__(self, name, length, width, door_x=0.0, material="PlatformTiles", walls="Concrete"):
        self.name = name
        self.length = length
        self.width = width
        self.door_x = door_x
        self.material = material
        self.walls = walls
        self.z0 = 0.0
        self.quest = None
        self.things = []

    @property
    def z1(self):
        return self.z0 + self.length

    def path(self, child):
        return f"/{self.name}/{child}"

    def at(self, x, dz, y=0.0):
        """A point of the room: x across, dz from its entry wall."""
        return [x, y, self.z0 + dz]

    def add(self, thing):
        self.things.append(thing)
        return self.path(thing["name"])

    def place(self, prefab, name, x, dz, y=0.0, yaw=None, overrides=None):
        return self.add(instance(prefab, name, self.at(x, dz, y), None if yaw is None else [0, yaw, 0],
                                 overrides))

    @property
    def exit_door(self):
        return self.path("Exit Door")

    @property
    def start(self):
        return self.path("Start")


def chain(rooms):
    z = 0.0
    for room in rooms:
        room.z0 = z
        z += room.length


def build_room(room, next_room):
    half = room.width / 2
    exit_half = max(half, next_room.width / 2) if next_room else half
    pieces = [floor("Floor", -half, half, room.z0, room.z1, room.material),
              wall_x("Wall West", -half - 0.15, room.z0, room.z1, material=room.walls),
              wall_x("Wall East", half + 0.15, room.z0, room.z1, material=room.walls),
              # Seen, never touched: nothing collides with the ceiling or lands a hand on it.
              shape("Ceiling", [room.width + 0.6, 0.2, room.length], "ConcreteDark",
                    [0, WALL_HEIGHT + 0.1, (room.z0 + room.z1) / 2])]
    if room.z0 == 0:
        pieces.append(wall_z("Wall Back", room.z0 - 0.15, -half - 0.3, half + 0.3, material=room.walls))
    pieces += doorway_wall("Exit Wall", room.z1, -exit_half - 0.3, exit_half + 0.3, room.door_x, room.walls)
    lamps = max(1, round(room.length / LAMP_SPACING))
    for i in range(lamps):
        pieces.append(lamp(f"Lamp {i}", room.at(0, room.length * (i + 0.5) / lamps, WALL_HEIGHT)))
    pieces.append(instance("Door", "Exit Door", [room.door_x, 0, room.z1]))
    # A green signal lamp over the way on, seen from anywhere in the room.
    pieces.append(obj("Exit Signal", position=[room.door_x, DOOR_HEIGHT + 0.4, room.z1 - 0.4], components=[
        comp("Light", type="Point", color=[0.35, 1.0, 0.45, 1], intensity=1.2, range=6)]))
    pieces.append(marker("Start", room.at(0, 1.5)))
    quest = obj("Quest", components=[room.quest])
    return obj(room.name, children=[quest] + pieces + room.things)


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
