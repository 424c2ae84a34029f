"""Zones and portals: what the renderer may leave undrawn. A zone is a box of the level (a room,
a side space) reaching to the middle of the walls round it; a portal is an opening between two
zones, open or shut, joining the zones that come within half a metre of its centre. A door
carries its own portal (the Door prefab), shut until the door swings; the layout adds a zone
per room and side space and a portal for each way that has no door."""

from depot import comp, obj


def zone(name, x0, x1, y0, y1, z0, z1):
    """A zone over the box x0..x1, y0..y1, z0..z1 (world metres)."""
    return obj(name, components=[comp("VisibilityZone", center=[(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2],
                                      size=[x1 - x0, y1 - y0, z1 - z0])])


def opening(name, position, width, height, yaw=0):
    """A way that is always open (a doorway without a door, a crawl under pipes): `width` by
    `height` standing on `position` across the z axis, or turned by `yaw` degrees."""
    return obj(name, position=position, rotation=[0, yaw, 0] if yaw else None,
               components=[comp("VisibilityPortal", center=[0, height / 2, 0], size=[width, height])])
