"""The depot's signs: enamel plates naming its places ("Platform 1", "Substation", "Way Out"),
with an arrow where the way turns. Each plate is one quad wearing its face from
content/textures/source/make_wayfinding.py, which lists every face there is. A lit sign shines
by itself; any sign in the goal's room shines while that quest is played. The chapter scripts
hand them to Room.furnish or Room.add:

    signs.sign("Platform Sign", "Platform 1", room.at(0, 11.6, 3.2), arrow="Left", lit=True)
"""

import sys

from depot import CONTENT, comp, obj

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
