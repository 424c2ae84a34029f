"""The depot's service tunnels: a lined tunnel laid from a floor point along a heading as a run
of legs, straight or bending. A bend is made of straight segments short enough (at most
SEGMENT metres along the outer wall) to read as a curve.

Each segment has its floor (walkable), two lined walls (tiles unless told otherwise) up to the
vault (solid to the player and to the hands' aim), a vaulted ceiling look (a flat crown and two
haunches), a water main and a cable on its walls and now and then a puddle or a damp stain;
ribs of the vault stand at its joints and lamps hang from its crown every LAMP_SPACING metres.

    tunnel = Tunnel("Cable Tunnel", [0, -8, 0], heading=0)
    tunnel.straight(6, openings=[Opening(3, side=-1)]).bend(90, radius=7).straight(4)
    tunnel.end        # ([x, y, z], heading) where the next doorway meets it
    tunnel.point(10)  # the floor point 10 m along its middle
    tunnel.build()    # the tunnel's root object, for a room or the scene

Headings are degrees about the vertical: 0 runs along +z, 90 along +x. A positive bend turns
right (towards +x when heading along +z). Openings cut a side wall of a straight leg (`side`
-1 left, +1 right) from the floor up to a doorway's height, or only a crouching player's height
when `low`. The ends are open: the rooms the tunnel meets close them with their doorways.

With placed rooms (layout.Room.place_at): `mouth` opens a room's doorway for a tunnel to leave
from, `enter` places a room where a tunnel ends, `branch` and `bypass` lead a side tunnel off a
straight leg (a dead end, a way round), `Tunnel.fallen_beam` blocks a tunnel to all but a
crouching player, and a `Passage` makes a tunnel a quest's place as a room is.
"""

import math

import props
from depot import AIM_LAYER, DOOR_HEIGHT, WALL_THICKNESS, box, instance, lamp, marker, obj, shape, skins
from layout import CROUCH_CLEARANCE, SOUTH, WALL_HEADINGS, Doorway, build_placed_room, doors_kept
from visibility import opening, zone

WIDTH = 3.6  # metres between the walls: two people pass, or a player and the thing behind them
HEIGHT = 3.0  # metres from the floor to the crown: lower than the halls above
SEGMENT = 2.0  # longest piece of outer wall in a bend
LAMP_SPACING = 6.0
RIB_SPACING = 3.0  # metres between the vault's ribs along a straight leg
HAUNCH = 0.6  # how far the vault's haunches cut the corner between wall and crown
LINING, VAULT, GROUND = "PlatformTiles", "ConcreteDark", "ConcreteDark"


def forward(heading):
    h = math.radians(heading)
    return (math.sin(h), math.cos(h))


def right(heading):
    h = math.radians(heading)
    return (math.cos(h), -math.sin(h))


class Opening:
    """A way through a side wall of a straight leg, `along` metres from the leg's start."""

    def __init__(self, along, side, width=2.0, low=False):
        self.along, self.side, self.width, self.low = along, side, width, low

    @property
    def clearance(self):
        return CROUCH_CLEARANCE if self.low else DOOR_HEIGHT


class _Segment:
    """A straight piece of the tunnel from floor point `a` to `b`; in a bend, a chord of an arc of
    `radius` turning `turn` (+1 right, -1 left) by `angle` degrees."""

    def __init__(self, a, b, heading, openings=(), radius=None, turn=0, angle=0.0):
        self.a, self.b, self.heading, self.openings = a, b, heading, list(openings)
        self.radius, self.turn, self.angle = radius, turn, angle

    @property
    def length(self):
        return math.dist(self.a, self.b)

    def at(self, across, along, up=0.0):
        """A point `across` metres right of the middle, `along` metres from the segment's start."""
        (fx, fz), (rx, rz) = forward(self.heading), right(self.heading)
        return [self.a[0] + fx * along + rx * across, self.a[1] + up, self.a[2] + fz * along + rz * across]

    def stretch(self, across):
        """How much longer than the middle's chord a line `across` metres right of it runs: longer
        round the outside of a bend, shorter inside."""
        return 1.0 if self.radius is None else (self.radius - self.turn * across) / self.radius

    def square(self, across):
        """Where a line `across` metres right of the middle sits across the chord's midpoint."""
        return across * math.cos(math.radians(self.angle / 2))


class Tunnel:
    """One tunnel: laid leg by leg from its first mouth, built into its root object at the end."""

    def __init__(self, name, start, heading=0.0, width=WIDTH, height=HEIGHT, lining=LINING):
        self.name, self.width, self.height, self.lining = name, width, height, lining
        self.segments = []
        self.things = []
        self.closed_end = False
        self._at, self._heading = list(start), heading

    @property
    def end(self):
        """The floor point in the middle of the far mouth, and the heading there."""
        return list(self._at), self._heading

    @property
    def length(self):
        return sum(s.length for s in self.segments)

    def point(self, along, across=0.0, up=0.0):
        """The floor point `along` metres down the tunnel's middle (`across` right of it)."""
        for s in self.segments:
            if along <= s.length or s is self.segments[-1]:
                return s.at(across, min(along, s.length), up)
            along -= s.length
        return list(self._at)

    def heading_at(self, along):
        for s in self.segments:
            if along <= s.length:
                return s.heading
            along -= s.length
        return self._heading

    def add(self, thing):
        """Something that stands in the tunnel (made at a tunnel point); its name."""
        self.things.append(thing)
        return thing["name"]

    def straight(self, length, openings=()):
        fx, fz = forward(self._heading)
        a = list(self._at)
        b = [a[0] + fx * length, a[1], a[2] + fz * length]
        self.segments.append(_Segment(a, b, self._heading, openings))
        self._at = b
        return self

    def bend(self, angle, radius):
        """Turns by `angle` degrees along an arc of `radius` metres (at the tunnel's middle)."""
        outer = radius + self.width / 2 + WALL_THICKNESS
        step = math.degrees(2 * math.asin(min(1.0, SEGMENT / (2 * outer))))
        count = max(1, math.ceil(abs(angle) / step))
        turn = 1 if angle > 0 else -1
        rx, rz = right(self._heading)
        centre = (self._at[0] + rx * radius * turn, self._at[2] + rz * radius * turn)
        start = self._heading
        for i in range(count):
            h0, h1 = start + angle * i / count, start + angle * (i + 1) / count
            qx, qz = right(h1)
            b = [centre[0] - qx * radius * turn, self._at[1], centre[1] - qz * radius * turn]
            self.segments.append(_Segment(self._at, b, (h0 + h1) / 2, radius=radius, turn=turn,
                                          angle=abs(angle) / count))
            self._at = b
        self._heading = start + angle
        return self

    def fallen_beam(self, along, name="Low Beam"):
        """A girder fallen across the tunnel `along` metres down it, the rubble over it up to the
        vault: only a crouching player gets under."""
        heading = self.heading_at(along)
        span, depth = self.width + 2 * WALL_THICKNESS, 0.6
        height = self.height - CROUCH_CLEARANCE
        beam = obj(name, position=self.point(along, up=CROUCH_CLEARANCE + height / 2), rotation=[0, heading, 0],
                   layer=AIM_LAYER, components=[box([span, height, depth], walkable=True)],
                   children=[shape("Girder", [span, 0.35, depth], "RustMetal", [0, 0.175 - height / 2, 0]),
                             shape("Rubble", [span, height - 0.35, depth], VAULT, [0, 0.175, 0])])
        return self.add(beam)

    def close(self):
        """Walls up the far mouth: a dead end (a niche, a refuge)."""
        self.closed_end = True
        return self

    def build(self):
        pieces = []
        for n, s in enumerate(self.segments, 1):
            pieces += self._segment(n, s)
        if self.closed_end:
            s = self.segments[-1]
            span = self.width + 2 * WALL_THICKNESS
            pieces.append(_solid("End Wall", s.at(0, s.length + WALL_THICKNESS / 2, self.height / 2),
                                 [span, self.height, WALL_THICKNESS], s.heading, self.lining))
        return obj(self.name, children=pieces + self._ribs() + self._lamps() + self._zones() + self.things)

    def _legs(self):
        """The tunnel's legs: each straight segment alone, each bend's segments together."""
        legs = []
        for s in self.segments:
            if legs and s.radius is not None and legs[-1][-1].radius is not None:
                legs[-1].append(s)
            else:
                legs.append([s])
        return legs

    def _zones(self):
        """A zone round each leg (a bend's is the box round its arc), an open portal at each joint
        between legs and in each opening of a side wall, so that the renderer leaves undrawn the
        legs that cannot be seen from where the eye stands."""
        edge, pieces = self.width / 2 + WALL_THICKNESS, []
        for n, leg in enumerate(self._legs(), 1):
            corners = [s.at(across, along) for s in leg for across in (-edge, edge) for along in (0, s.length)]
            xs, zs, y = [c[0] for c in corners], [c[2] for c in corners], leg[0].a[1]
            pieces.append(zone(f"Zone {n}", min(xs), max(xs), y - 0.3, y + self.height + 0.3, min(zs), max(zs)))
            if n > 1:
                pieces.append(opening(f"Joint {n}", leg[0].a, self.width, self.height, yaw=leg[0].heading))
            for k, o in enumerate(leg[0].openings if leg[0].radius is None else (), 1):
                at = leg[0].at(o.side * (self.width / 2 + WALL_THICKNESS / 2), o.along)
                pieces.append(opening(f"Zone {n} Opening {k}", at, o.width, o.clearance, yaw=leg[0].heading + 90))
        return pieces

    def _segment(self, n, s):
        """Floor, walls, vault, services and the odd puddle of one segment. Each piece overlaps its
        neighbours by a wall's thickness, so a bend's joints close."""
        half, t = self.width / 2, WALL_THICKNESS
        edge = half + t
        pieces = [_solid(f"Floor {n}", s.at(0, s.length / 2, -0.1),
                         [self.width + 2 * t, 0.2, s.length * max(s.stretch(edge), s.stretch(-edge)) + t],
                         s.heading, GROUND),
                  _look(f"Crown {n}", s, 0, self.height + 0.1, [self.width - 2 * HAUNCH + 0.1, 0.2], VAULT)]
        for side, label in ((-1, "Left"), (1, "Right")):
            pieces += self._wall(f"Wall {label} {n}", s, side)
            # The vault's haunch slopes from the crown down to the wall.
            haunch = _look(f"Haunch {label} {n}", s, side * (half - HAUNCH / 2), self.height - HAUNCH / 2 + 0.07,
                           [HAUNCH * math.sqrt(2) + 0.1, 0.2], VAULT)
            haunch["rotation"][2] = -45 * side
            pieces.append(haunch)
        # The tunnels' services: a water main low on the right wall, out of the way of the view
        # and over the feet, and a cable high on the left.
        pipe_at = s.square(half - 0.14)
        pieces.append(props.solid(f"Pipe {n}", s.at(pipe_at, s.length / 2, 0.15),
                                  [0.24, 0.24, s.length * s.stretch(pipe_at) + t], "RustMetal", yaw=s.heading))
        cable_at = s.square(-half)
        pieces.append(props.cables(f"Cable {n}", s.at(cable_at, 0), s.length * s.stretch(cable_at), height=2.45,
                                   yaw=s.heading))
        if n % 3 == 2:
            pieces.append(_look(f"Puddle {n}", s, 0.6 if n % 2 else -0.6, 0.005, [1.1, 0.01], "Glass",
                                length=min(1.6, s.length)))
        if n % 4 == 1:
            # Water seeps through the lining and stains it dark from the floor up.
            side = 1 if n % 8 == 1 else -1
            pieces.append(_look(f"Damp {n}", s, side * (half - 0.01), 0.6, [0.02, 1.2], VAULT,
                                length=min(1.8, s.length)))
        return pieces

    def _wall(self, name, s, side):
        """A side wall of the segment, its length fitted to its radius, cut by its openings: wall
        pieces between them and a lintel over each down to the opening's clearance."""
        t = WALL_THICKNESS
        across = side * (self.width / 2 + t / 2)
        if s.radius is not None:
            length = s.length * s.stretch(across) + t
            return [_solid(name, s.at(s.square(across), s.length / 2, self.height / 2), [t, self.height, length],
                           s.heading, self.lining)]
        cuts = sorted((o for o in s.openings if o.side == side), key=lambda o: o.along)
        pieces, along = [], -t / 2
        for k, o in enumerate(cuts, 1):
            z0, z1 = o.along - o.width / 2, o.along + o.width / 2
            pieces.append(_wall_piece(f"{name}.{k}", s, across, along, z0, 0, self.height, self.lining))
            over = "Low Beam" if o.low else "Over"
            pieces.append(_wall_piece(f"{name} {over} {k}", s, across, z0, z1, o.clearance, self.height, self.lining))
            along = z1
        pieces.append(_wall_piece(f"{name}.{len(cuts) + 1}" if cuts else name, s, across, along, s.length + t / 2,
                                  0, self.height, self.lining))
        return pieces

    def _ribs(self):
        """The vault's ribs: at every joint of a bend, every RIB_SPACING metres of a straight."""
        ribs = []
        for s in self.segments:
            count = 1 if s.radius is not None else max(1, round(s.length / RIB_SPACING))
            for i in range(count):
                along = 0 if s.radius is not None else s.length * (i + 0.5) / count
                ribs.append(self._rib(f"Rib {len(ribs) + 1}", s, along))
        return ribs

    def _rib(self, name, s, along):
        half = self.width / 2
        parts = [shape("Crown", [self.width - 2 * HAUNCH + 0.2, 0.16, 0.3], VAULT, [0, self.height - 0.02, 0])]
        for side, label in ((-1, "Left"), (1, "Right")):
            pier = shape(f"Pier {label}", [0.12, self.height - HAUNCH, 0.3], VAULT,
                         [side * (half - 0.06), (self.height - HAUNCH) / 2, 0])
            haunch = shape(f"Haunch {label}", [HAUNCH * math.sqrt(2), 0.16, 0.3], VAULT,
                           [side * (half - HAUNCH / 2 - 0.05), self.height - HAUNCH / 2 - 0.05, 0])
            haunch["rotation"] = [0, 0, -45 * side]
            parts += [pier, haunch]
        return obj(name, position=s.at(0, along), rotation=[0, s.heading, 0], children=parts)

    def _lamps(self):
        count = max(1, round(self.length / LAMP_SPACING))
        return [lamp(f"Lamp {i}", self.point(self.length * (i + 0.5) / count, up=self.height)) for i in range(count)]


def _wall_piece(name, s, across, along0, along1, bottom, top, material):
    """A piece of a straight side wall from `along0` to `along1`, `bottom` to `top` high."""
    size = [WALL_THICKNESS, top - bottom, along1 - along0]
    return _solid(name, s.at(across, (along0 + along1) / 2, (bottom + top) / 2), size, s.heading, material)


def _look(name, s, across, up, section, material, length=None):
    """A drawn piece along the segment (`section` its width and height) `across` metres right of
    its middle and `up` above its floor: seen, never touched."""
    reach = s.length * s.stretch(across) + WALL_THICKNESS if length is None else length
    piece = shape(name, [section[0], section[1], reach], material, s.at(s.square(across), s.length / 2, up))
    piece["rotation"] = [0, s.heading, 0]
    return piece


def _solid(name, centre, size, heading, material):
    """A collider the player and the hands' aim meet, with its look; walls and floors bake as
    walkable so the navigation mesh is carved round them."""
    return obj(name, position=centre, rotation=[0, heading, 0], layer=AIM_LAYER,
               components=[box(size, walkable=True)],
               children=[shape("Look", size, material)] + skins(size, material))


# ---- Where tunnels meet rooms (layout.Room, placed freely).
def _leg_at(tunnel, along, reach=0.0):
    """The straight leg of the tunnel holding `along` to `along + reach`, and where it starts."""
    start = 0.0
    for s in tunnel.segments:
        if s.radius is None and start <= along and along + reach <= start + s.length:
            return s, start
        start += s.length
    raise AssertionError(f"{tunnel.name}: no straight leg from {along} m to {along + reach} m")


def branch(tunnel, along, side, name, width=3.0, height=HEIGHT, gap=None, low=False, lining=LINING):
    """A side tunnel leaving a straight leg of `tunnel` square through its `side` wall `along`
    metres down it, through an opening `gap` wide (its own width unless told), crouch-high when
    `low`; the caller lays its legs."""
    leg, start = _leg_at(tunnel, along)
    leg.openings.append(Opening(along - start, side, gap or width, low))
    edge = side * (tunnel.width / 2 + WALL_THICKNESS)
    return Tunnel(name, tunnel.point(along, edge), leg.heading + 90 * side, width=width, height=height,
                  lining=lining)


def bypass(tunnel, along, length, side=1, out=2.0, radius=3.0, width=3.0, name=None, lining=LINING):
    """A narrower bore leaving a straight leg of `tunnel` through its `side` wall `along` metres
    down it, running beside it for `length` metres and back in further on: a standing way round
    whatever blocks the tunnel between its two mouths. The two openings are cut in the leg."""
    there = along + 2 * radius + length
    leg, start_of_leg = _leg_at(tunnel, along, there - along)
    leg.openings += [Opening(along - start_of_leg, side, width), Opening(there - start_of_leg, side, width)]
    edge = side * (tunnel.width / 2 + WALL_THICKNESS)
    turn = 90 * side
    bore = Tunnel(name or f"{tunnel.name} Bypass", tunnel.point(along, edge), leg.heading + turn, width=width,
                  lining=lining)
    bore.straight(out).bend(-turn, radius).straight(length).bend(-turn, radius).straight(out)
    assert math.dist(bore.end[0], tunnel.point(there, edge)) < 1e-6
    return bore


def mouth(room, wall, along, door=None, owner=None, width=WIDTH):
    """Opens a doorway `along` the placed room's `wall` for a tunnel to leave from: as wide as the
    tunnel, or a door's width when `door` hangs a door there (kept by `owner`, the room by
    default). The floor point on the wall's outer face and the heading away from the room."""
    width = 2.0 if door else width
    room.doorways.append(Doorway(wall, along, width, door, (owner or room) if door else None))
    x, y, dz = room.wall_point(wall, along)
    return room.world(x, dz, y), (room.heading + WALL_HEADINGS[wall]) % 360


def enter(room, tunnel, wall=SOUTH, along=0.0, door=None, owner=None, width=WIDTH):
    """Places `room` where the tunnel ends, the tunnel's far mouth meeting `wall` at `along`
    through a doorway (a door's width with a door, kept by `owner`). The door's path, or None."""
    (x, y, z), heading = tunnel.end
    room_heading = round(heading - WALL_HEADINGS[wall] - 180) % 360
    room.place_at(0, 0, 0, room_heading)
    wx, wy, wdz = room.wall_point(wall, along)
    at = room.world(wx, wdz, wy)
    room.place_at(x - at[0], z - at[2], y - at[1], room_heading)
    width = 2.0 if door else width
    keeper = (owner or room) if door else None
    room.doorways.append(Doorway(wall, along, width, door, keeper))
    return keeper.path(door) if door else None


class Passage:
    """A tunnel that is a quest's place, as a room is: it holds the quest, its start, what
    furnishes it, what lies in it and the doors its quest opens wherever they hang. It takes a
    place in the chapter's list of rooms; layout.placed_scene builds it by its `build`."""

    def __init__(self, tunnel, start_along=1.5):
        self.tunnel, self.name = tunnel, tunnel.name
        self.quest = None
        self.start_along = start_along
        self.props, self.doorways, self.side_spaces = [], [], []
        # Its pieces stand where the level has them: its frame is the level's.
        self.origin, self.heading, self.y = (0.0, 0.0, 0.0), 0, 0.0

    placed = True

    def path(self, child):
        return f"/{self.name}/{child}"

    @property
    def start(self):
        return self.path("Start")

    @property
    def exit_door(self):
        return self.path("Exit Door")

    def local(self, point):
        return list(point)

    def add(self, thing):
        return self.path(self.tunnel.add(thing))

    def furnish(self, *things):
        self.props.extend(things)

    def place(self, prefab, name, along, across=0.0, up=0.0, yaw=0.0, overrides=None):
        """A prefab `along` the tunnel, `across` right of its middle; `yaw` from the tunnel's heading."""
        heading = self.tunnel.heading_at(along) + yaw
        return self.add(instance(prefab, name, self.tunnel.point(along, across, up), [0, heading, 0], overrides))

    def on_wall(self, prefab, name, along, side, up, overrides=None):
        """A prefab on a side wall (`side` -1 left, +1 right), facing into the tunnel."""
        across = side * (self.tunnel.width / 2 - 0.05)
        return self.place(prefab, name, along, across, up, yaw=-90 * side, overrides=overrides)

    def build(self, rooms):
        built = self.tunnel.build()
        children = [obj("Quest", components=[self.quest])] if self.quest else []
        children.append(marker("Start", self.tunnel.point(self.start_along), self.tunnel.heading_at(self.start_along)))
        children += built["children"] + doors_kept(self, rooms)
        if self.props:
            children.append(obj("Props", children=self.props))
        return obj(self.name, children=children)


def build(place, rooms):
    """The root object of a placed room or a passage."""
    return place.build(rooms) if isinstance(place, Passage) else build_placed_room(place, rooms)
