"""The depot's signs: enamel plates naming its places ("Platform 1", "Substation", "Way Out"),
with an arrow where the way turns. Each plate is one quad wearing its face from
content/textures/source/make_wayfinding.py, which lists every face there is. A lit sign shines
by itself; any sign in the goal's room shines while that quest is played. The chapter scripts
hand them to Room.furnish or Room.add:

    signs.sign("Platform Sign", "Platform 1", room.at(0, 11.6, 3.2), arrow="Left", lit=True)
    signs.on_wall(platform, platform, NORTH, -4, "Substation Sign", "Substation")
"""

import sys

from depot import CONTENT, DOOR_HEIGHT, comp, obj
from layout import WALL_HEADINGS

# The faces' generator says which faces there are and what they are called.
sys.path.insert(0, str(CONTENT / "textures" / "source"))
import make_wayfinding as _faces  # noqa: E402

PLATE = (2.0, 0.5)  # metres wide and high, the faces' 4 : 1
FACES = set(_faces.SIGNS)


def face(text, arrow=None, lit=False):
    """The material of a sign's face; every face a chapter hangs must be one the generator makes."""
    assert (text, arrow) in FACES, f"no sign face for {text!r} with arrow {arrow!r}: add it to make_wayfinding.SIGNS"
    return "materials/" + _faces.face_name(text, arrow) + (" Lit" if lit else "")


def sign(name, text, at, yaw=0, arrow=None, lit=False, scale=1.0):
    """A plate centred on the level point `at`, its face towards -z turned by `yaw` degrees (a
    player walking along +z reads it ahead), upright. Hung in a quest's room it shines while that
    quest is the goal and goes dark once it is cleared (the chapter's WayLights); `lit` is how it
    hangs otherwise."""
    width, height = PLATE
    return obj(name, position=list(at), rotation=[90, yaw, 0], scale=[width * scale, 1, height * scale],
               components=[comp("MeshFilter", mesh="meshes/Plane"),
                           comp("MeshRenderer", materials=[face(text, arrow, lit)], castShadows=False),
                           comp("LitSign", litMaterial=face(text, arrow, True),
                                darkMaterial=face(text, arrow, False), lit=lit)])


# How far into a room, from its wall's inner face, a sign on the wall hangs, and how high above
# the floor: over a doorway, clear of the door's leaf and its lamp, under the ceiling.
WALL_OUT, WALL_HEIGHT_OF_SIGN = 0.35, DOOR_HEIGHT + 0.8


def on_wall(owner, room, wall, along, name, text, arrow=None, lit=False):
    """Puts a sign on `room`'s `wall`, `along` it (over a doorway there, or a place's name), on
    `room`'s side, read by a player in `room` facing the wall; it is `owner`'s (a quest's place):
    it shines while `owner`'s quest is the goal, so a sign belongs to the quest whose way passes
    under it, wherever it hangs."""
    x, y, dz = room.wall_point(wall, along, depth=-WALL_OUT)
    at = owner.local(room.world(x, dz, y - room.y + WALL_HEIGHT_OF_SIGN))
    yaw = (WALL_HEADINGS[wall] + room.heading - owner.heading) % 360
    return owner.add(sign(name, text, at, yaw=yaw, arrow=arrow, lit=lit))


def hanging(owner, room, x, dz, name, text, heading, arrow=None, lit=False, height=3.3):
    """Hangs a sign from the ceiling of `room` at its point (x, dz), read by a player looking
    `heading` degrees in `room`'s frame (0 along +dz); it is `owner`'s, as on_wall says."""
    at = owner.local(room.world(x, dz, height))
    return owner.add(sign(name, text, at, yaw=(heading + room.heading - owner.heading) % 360, arrow=arrow, lit=lit))


def in_tunnel(owner, passage, along, name, text, arrow=None, lit=False, up=2.45):
    """Hangs a sign from the crown of `passage`'s tunnel `along` it, over the middle, read by a
    player walking on down the tunnel; it is `owner`'s, as on_wall says."""
    tunnel = passage.tunnel
    at = owner.local(tunnel.point(along, 0, up))
    return owner.add(sign(name, text, at, yaw=(tunnel.heading_at(along) - owner.heading) % 360, arrow=arrow, lit=lit))
