"""What furnishes the depot's rooms: counters, barrier gates, benches, boilers, pipes, lockers,
shelves, machines and signs, each a solid the player walks round (or a hand lands on) with the
look of what it is. Positions are room points (Room.at); the chapter scripts hand the pieces to
Room.furnish."""

from depot import AIM_LAYER, box, comp, instance, obj, shape

# Kit pieces of the model generators (content/models/source), with their colliders.
KIT = {"crate": "kit/Crate", "pillar": "kit/Pillar", "pipe": "kit/Pipe", "rail": "kit/Rail",
       "edge": "kit/PlatformEdge", "stairs": "kit/Stairs"}


def solid(name, at, size, material, mesh="Box", yaw=None, children=()):
    """A furnishing standing on the floor point `at`: one box collider of `size` and its look."""
    x, y, z = at
    return obj(name, position=[x, y + size[1] / 2, z], rotation=None if yaw is None else [0, yaw, 0],
               layer=AIM_LAYER, components=[box(size)],
               children=[shape("Look", size, material, mesh=mesh)] + list(children))


def kit(piece, name, at, yaw=None):
    return instance(KIT[piece], name, at, None if yaw is None else [0, yaw, 0])


def counter(name, at, length=3.0, yaw=None):
    """A ticket or booking counter, waist high."""
    return solid(name, at, [length, 1.0, 0.6], "Wood", yaw=yaw)


def barrier_gates(name, at, count=3, spacing=1.6):
    """A row of waist-high ticket barriers across x, with walk-through gaps between them."""
    x, y, z = at
    return obj(name, children=[solid(f"Gate {i + 1}", [x + (i - (count - 1) / 2) * spacing, y, z],
                                     [0.3, 1.0, 1.2], "PaintedMetal") for i in range(count)])


def bench(name, at, yaw=None):
    return solid(name, at, [2.0, 0.5, 0.5], "Wood", yaw=yaw)


def boiler(name, at):
    """A boiler drum standing on end, with its flue up to the ceiling."""
    return solid(name, at, [1.8, 2.6, 1.8], "RustMetal", mesh="Cylinder", children=[
        shape("Flue", [0.35, 0.6, 0.35], "RustMetal", [0, 1.6, 0], mesh="Cylinder")])


def pipe_run(name, at, length, height=3.2):
    """A run of pipes along z on a wall, `height` above the floor: one piece, so a long run costs
    one draw."""
    x, y, z = at
    return solid(name, [x, y + height - 0.15, z + length / 2], [0.3, 0.3, length], "RustMetal")


def lockers(name, at, count=4, yaw=None):
    """A bank of tall steel lockers side by side along x."""
    return solid(name, at, [0.6 * count, 2.0, 0.5], "PaintedMetal", yaw=yaw)


def shelves(name, at, length=3.0, yaw=None):
    return solid(name, at, [length, 2.2, 0.5], "Wood", yaw=yaw)


def workbench(name, at, yaw=None):
    return solid(name, at, [2.4, 0.9, 0.9], "Wood", yaw=yaw)


def machine(name, at, size=(1.4, 1.6, 1.2)):
    """A lathe, a pump, a switchboard: a steel cabinet of that size."""
    return solid(name, at, list(size), "PaintedMetal")


def cabinet(name, at, yaw=None):
    return solid(name, at, [0.8, 1.8, 0.5], "PaintedMetal", yaw=yaw)


def rubble(name, at, size=(1.6, 0.7, 1.3)):
    return solid(name, at, list(size), "ConcreteDark", yaw=23)


def gates(name, at, width):
    """The depot's iron gates, shut across the way in behind the player: bars between two posts."""
    x, y, z = at
    bars = max(2, int(width / 0.8))
    children = [kit("pillar", "Post West", [x - width / 2, y, z]), kit("pillar", "Post East", [x + width / 2, y, z])]
    children += [solid(f"Bar {i + 1}", [x - width / 2 + (i + 0.5) * width / bars, y, z], [0.06, 2.8, 0.06],
                       "RustMetal") for i in range(bars)]
    return obj(name, children=children)



def edge_strip(name, at, length):
    """The painted lip of a platform along z, where the floor drops to the track bed."""
    x, y, z = at
    return shape(name, [0.35, 0.02, length], "HazardStripes", [x - 0.175, y + 0.01, z + length / 2])


def rails(name, at, length):
    """A pair of running rails along z on the track bed, each one piece."""
    x, y, z = at
    return obj(name, children=[solid(f"Rail {side}", [x + dx, y, z + length / 2], [0.12, 0.15, length], "Rail")
                               for side, dx in (("West", -0.72), ("East", 0.72))])
