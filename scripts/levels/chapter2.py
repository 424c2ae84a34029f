#!/usr/bin/env python3
"""Chapter 2, "Deeper Down": the service tunnels under the depot, fourteen quests from the lift
hall to the exit shaft, with two monsters. The pump room is the hub: the cable tunnel comes in
from the lift, the maintenance passage leads off to the locker room, and the locker key's code
opens the pump room's other door, to the booking office and the tunnels beyond. The sump
chamber's tank and the overflow tunnel round it are loops a hunted player can run. Writes
content/scenes/Chapter 2.json.

    scripts/levels/chapter2.py
"""

import props
import signs
import tunnels
from chapter1 import collect, escape
from depot import ambient_light, comp, instance, marker, obj, shape, slab, write
from layout import (EAST, NORTH, SOUTH, WEST, Room, SideSpace, ambience, attach, game_manager, monster, navigation,
                    player, way_lights)
from tunnels import Passage, Tunnel, enter, mouth

# The tunnels lie a storey and more below the depot's halls; the exit shaft climbs back up.
TUNNEL_LEVEL = -8.0

# Metres per second of the monsters' run: a little slower than the player's walk. The second
# one is slower still: it hunts while the player stops to break the arches with the mace.
MONSTER_SPEED = 7.0
SECOND_MONSTER_SPEED = 4.5


def arch_wall(room, name, dz, opening=2.2):
    """A brick partition across the room with an arch the barrier fills."""
    half, gap = room.width / 2, opening / 2
    return [slab(f"{name} Left", [(-half - gap) / 2, 2, dz], [half - gap, 4, 0.3], "ConcreteDark"),
            slab(f"{name} Right", [(half + gap) / 2, 2, dz], [half - gap, 4, 0.3], "ConcreteDark"),
            slab(f"{name} Top", [0, 3.5, dz], [opening, 1, 0.3], "ConcreteDark")]


def dark_room(name, length, width, material="ConcreteDark", **kwargs):
    return Room(name, length, width, material=material, walls="ConcreteDark", **kwargs)


def overflow_ring(room, out_along, in_along, radius=4.0, first=2.0):
    """A tunnel out of the room's east wall and round, by three left turns, back in through its
    north wall: a loop round the room's corner."""
    start, heading = mouth(room, EAST, out_along)
    ring = Tunnel("Overflow Tunnel", start, heading, lining="ConcreteDark")
    # East, then north, west and south again into the north wall at `in_along`.
    north_run = room.length + 0.3 - out_along - radius
    west_run = room.width / 2 + 0.3 + first - radius - in_along
    ring.straight(first).bend(-90, radius).straight(north_run).bend(-90, radius).straight(west_run).bend(-90, radius)
    enter_wall = mouth(room, NORTH, in_along)
    assert all(abs(a - b) < 1e-6 for a, b in zip(ring.end[0], enter_wall[0])), (ring.end, enter_wall)
    return ring


def places():
    # 0: out of the lift hall.
    lift_hall = dark_room("Lift Hall", 10, 12).place_at(0, 0, TUNNEL_LEVEL)
    escape(lift_hall)
    lift_hall.furnish(props.machine("Lift", lift_hall.at(-3.5, 0.8), size=(3, 3.2, 1.4)),
                      props.bench("Bench", lift_hall.at(-5, 5), yaw=90))

    # 1: batteries along the curving cable tunnel; a live feeder halfway.
    start, heading = mouth(lift_hall, NORTH, 0, door="Exit Door")
    cable = Passage(Tunnel("Cable Tunnel", start, heading)
                    .straight(8).bend(90, 6).straight(12).bend(-90, 6).straight(8))
    # The last one lies at the end of the cable vault, a dead end off the tunnel's middle.
    vault = tunnels.branch(cable.tunnel, 23, -1, "Cable Vault").straight(4).bend(-90, 4).straight(4).close()
    vault.add(instance("Battery", "Battery 2", vault.point(vault.length - 1)))
    cable.add(vault.build())
    collect(cable, [cable.place("Battery", "Battery 0", 6, -1),
                    cable.place("Battery", "Battery 1", 34, 1),
                    cable.path("Cable Vault/Battery 2")])
    cable.place("Live Cable", "Live Cable", 28, 1.2)
    cable.furnish(props.kit("crate", "Cable Drum", cable.tunnel.point(14, -1.3)))

    # 2: the pump room's sockets, on the wall between its two pumps. The hub of the tunnels.
    pump_room = dark_room("Pump Room", 16, 16, material="RustMetal")
    enter(pump_room, cable.tunnel, SOUTH, 0, door="Exit Door", owner=cable)
    sockets = [pump_room.place("Hand Socket", "Blue Socket", -3, 15.3, y=1.6, yaw=180),
               pump_room.place("Hand Socket", "Red Socket", 3, 15.3, y=1.6, yaw=180,
                               overrides={"": {"HandConnector": {"type": 1}}})]
    pump_room.quest = comp("ConnectQuest", startPos=pump_room.start, outDoor=pump_room.path("Exit Door"),
                           holdable1=sockets[0], holdable2=sockets[1])
    valves = pump_room.side_space(SideSpace("Valve Chamber", -1, 5, 4, depth=3))
    pump_room.aside(valves, props.machine("Valve Manifold", pump_room.at(pump_room.beside(valves, 2.4), 7),
                                          size=(1, 1.5, 3)))
    # The pump bank in the middle: a way round it either side.
    pump_room.furnish(props.boiler("Pump West", pump_room.at(-5.5, 11)),
                      props.boiler("Pump East", pump_room.at(5.5, 11)),
                      props.machine("Pump Bank", pump_room.at(0, 8), size=(4, 1.8, 3)),
                      props.pipe_run("Pipes", pump_room.at(7.6, 0), 16))
    pump_room.place("Crate", "Crate", -4.5, 4)

    # 3: along the maintenance passage to the locker room.
    start, heading = mouth(pump_room, EAST, 4, door="Exit Door")
    passage = Passage(Tunnel("Maintenance Passage", start, heading).straight(4).bend(-90, 5).straight(8).bend(90, 5)
                      .straight(6).bend(-90, 5).straight(8))
    escape(passage)
    passage.furnish(props.cabinet("Fuse Box", passage.tunnel.point(16, -1.45), yaw=passage.tunnel.heading_at(16)
                                  + 90))
    passage.place("Crate", "Crate", 30, 1)

    # 4: the locker room's key; its code opens the pump room's other door.
    locker_room = dark_room("Locker Room", 12, 10, material="PlatformTiles")
    enter(locker_room, passage.tunnel, SOUTH, 0, door="Exit Door", owner=passage)
    showers = locker_room.side_space(SideSpace("Showers", 1, 6, 4, depth=3.5))
    locker_room.aside(showers, instance("Supply Pickup", "Supply Pickup",
                                        locker_room.at(locker_room.beside(showers, 2), 8.5),
                                        overrides={"": {"AdsItem": {"id": 2}}}))
    locker_room.aside(showers, props.bench("Shower Bench", locker_room.at(locker_room.beside(showers, 3), 7.5),
                                           yaw=90))
    locker_room.furnish(props.lockers("Lockers West", locker_room.at(-4.6, 6), count=6, yaw=90),
                        props.bench("Bench", locker_room.at(0, 6), yaw=90))

    # 5: the booking office's machine, past the locker room's code door. Its quest opens the pump
    # room's west door: the way on is back through the hub.
    booking_office = dark_room("Booking Office", 14, 14, material="Wood")
    attach(booking_office, locker_room, NORTH, 0, door="Exit Door")
    escape(locker_room, key=locker_room.aside(showers, instance(
        "Key", "Locker Key", locker_room.at(locker_room.beside(showers, 1.5), 6.8))))
    booking_office.quest = comp("RPSQuest", startPos=booking_office.start,
                                outDoor=booking_office.path("Exit Door"),
                                computer=booking_office.place("Rps Computer", "Rps Computer", 3, 10))
    stores = booking_office.side_space(SideSpace("Ticket Store", 1, 3, 4, depth=3))
    booking_office.aside(stores, props.shelves("Ticket Racks", booking_office.at(booking_office.beside(stores, 2.4),
                                                                                 5), length=3, yaw=90))
    booking_office.furnish(props.counter("Booking Counter", booking_office.at(-3, 5)),
                           props.shelves("Timetable Boards", booking_office.at(-6.6, 10), length=4, yaw=90))
    # It breaks in through the booking office behind a player at the second switch.
    booking_office.add(marker("Grimble Appears", booking_office.at(-2, 12)))

    # 6: two signal switches high on the signal tunnel's walls.
    start, heading = mouth(pump_room, WEST, 12.5, door="Exit Door", owner=booking_office)
    signal = Passage(Tunnel("Signal Tunnel", start, heading, height=4.0).straight(14).bend(90, 6).straight(10))
    collect(signal, [signal.on_wall("Switch", "West Switch", 5, -1, 3.2),
                     signal.on_wall("Switch", "East Switch", 8, 1, 3.2)])
    signal.furnish(props.cabinet("Signal Relay", signal.tunnel.point(8, -1.45), yaw=signal.tunnel.heading_at(8) + 90))
    # The way from the booking office back to the signal tunnel leads through the pump room.
    pump_room.way_to = [signal]

    # 7: it is out: through the sump chamber and the length of the long tunnel. The tank in the
    # middle and the overflow tunnel round its corner are ways to lose it.
    sump = dark_room("Sump Chamber", 14, 14)
    enter(sump, signal.tunnel, SOUTH, 0, door="Exit Door", owner=signal)
    sump.furnish(props.machine("Sump Tank", sump.at(0, 7), size=(5, 1.6, 5)))
    overflow = overflow_ring(sump, 9, 3)
    start, heading = mouth(sump, WEST, 7)
    bore = Tunnel("Long Tunnel", start, heading).straight(6)
    straight_from = bore.bend(90, 8).length
    long_tunnel = Passage(bore.straight(30).bend(-90, 8).straight(8), start_along=1.5)
    escape(long_tunnel)
    # Halfway up its straight the roof has come down on a girder: a crouching player gets under
    # it and away, while the thing on their heels has to go round by the old bore.
    bore.fallen_beam(straight_from + 15)
    old_bore = tunnels.bypass(long_tunnel.tunnel, straight_from + 4, 14, side=-1, name="Old Bore", lining="Concrete")
    long_tunnel.add(old_bore.build())
    # A refuge niche behind a low gap under the cables, where the thing cannot follow.
    refuge = tunnels.branch(bore, 3, -1, "Refuge", width=2.4, height=2.4, gap=1.6, low=True).straight(3).close()
    # The cables sag across the gap, just under the wall over it.
    cables = shape("Low Cables", [0.5, 0.18, 1.7], "PaintedMetal", bore.point(3, -bore.width / 2 - 0.15, 1.44))
    cables["rotation"] = [0, bore.heading_at(3), 0]
    long_tunnel.add(cables)
    long_tunnel.add(refuge.build())
    long_tunnel.furnish(props.bench("Refuge Bench", refuge.point(2.2), yaw=refuge.heading_at(0)),
                        props.kit("crate", "Cable Drum", long_tunnel.tunnel.point(12, 1.2)))
    long_tunnel.add(marker("Grimble Post", booking_office.world(-2, 12)))

    # 8: the junction cabin's dial.
    junction = dark_room("Junction Cabin", 12, 12, material="PlatformTiles")
    enter(junction, long_tunnel.tunnel, SOUTH, 0, door="Exit Door", owner=long_tunnel)
    junction.quest = comp("WheelQuest", startPos=junction.start, outDoor=junction.path("Exit Door"),
                          computer=junction.place("Wheel Computer", "Wheel Computer", -3, 10.5))
    junction.furnish(props.machine("Lever Frame", junction.at(3, 5), size=(4, 1.1, 0.8)))

    # 9: bears in the rubble of the collapsed platform.
    platform = dark_room("Collapsed Platform", 16, 14, material="PlatformTiles")
    # Through the cross passage, which winds round to the platform's end.
    start, heading = mouth(junction, NORTH, 0, door="Exit Door")
    cross = Tunnel("Cross Passage", start, heading).straight(4).bend(90, 6).straight(6).bend(-90, 6).straight(4)
    enter(platform, cross, SOUTH, 0)
    # The third sits in the porters' room off the platform's side.
    porters = platform.side_space(SideSpace("Porters Room", -1, 6, 4, depth=3.5))
    platform.aside(porters, props.bench("Porters Bench", platform.at(platform.beside(porters, 3), 8), yaw=90))
    collect(platform, [platform.place("Bear", "Bear 0", -5, 4), platform.place("Bear", "Bear 1", 5, 8),
                       platform.aside(porters, instance("Bear", "Bear 2",
                                                        platform.at(platform.beside(porters, 1.6), 8)))])
    # The second one appears here as quest 10 begins and hunts from then on; a revive sends it
    # back here too, well behind the quests ahead.
    platform.add(marker("Bramble Appears", platform.at(-5, 1.5)))
    # As quest 9 begins the second one is seen for a moment at the platform's far end.
    platform.add(instance("Grimble Glimpse", "Bramble Glimpse", platform.at(4, 15), rotation=[0, 180, 0],
                          overrides={"": {"MonsterGlimpse": {"player": "/Player"}}}))
    platform.furnish(*[props.rubble(f"Rubble {i + 1}", platform.at(x, dz))
                       for i, (x, dz) in enumerate([(-4, 7), (3.5, 10.5), (-1.5, 11), (5, 4)])])

    # 10: the second one waits in the drain.
    start, heading = mouth(platform, EAST, 14, door="Exit Door")
    drain = Passage(Tunnel("Drainage Tunnel", start, heading, lining="ConcreteDark")
                    .straight(6).bend(-90, 6).straight(16).bend(90, 6)
                    .straight(10).bend(90, 6).straight(8).bend(-90, 6).straight(10))
    escape(drain)
    drain.furnish(props.cabinet("Sluice Gear", drain.tunnel.point(10, 1.4), yaw=drain.tunnel.heading_at(10) - 90))

    # 11: the stores corridor leads to the arches.
    stores = dark_room("Stores Corridor", 10, 6, material="PlatformTiles")
    enter(stores, drain.tunnel, SOUTH, 0, door="Exit Door", owner=drain)
    escape(stores)
    stores.furnish(props.shelves("Shelves West", stores.at(-2.6, 5), length=6, yaw=90),
                   props.kit("crate", "Stores Crate", stores.at(2.3, 7)))

    # 12: the mace, and the bricked arches it breaks.
    arches = dark_room("Bricked Arches", 26, 10, material="PlatformTiles")
    start, heading = mouth(stores, NORTH, 0, door="Exit Door")
    stores_tunnel = Tunnel("Stores Tunnel", start, heading).straight(3).bend(-90, 5).straight(4).bend(90, 5).straight(3)
    enter(arches, stores_tunnel, SOUTH, 0)
    collect(arches, [
        arches.place("Backpack", "Mace Backpack", 0, 3, overrides={"": {"Clasprig": {"hand": 2}}}),
        arches.place("Mace Barrier", "First Arch", 0, 7, yaw=180),
        arches.place("Mace Barrier", "Second Arch", 0, 13, yaw=180),
    ])
    for thing in arch_wall(arches, "First Arch Wall", 7) + arch_wall(arches, "Second Arch Wall", 13):
        arches.add(thing)
    arches.furnish(*[props.rubble(f"Fallen Bricks {i + 1}", arches.at(x, dz), size=(1.2, 0.5, 1.0))
                     for i, (x, dz) in enumerate([(-4.2, 10), (4.2, 17), (-4.2, 22)])])

    # 13: the exit key and the shaft's gate, six flights up.
    shaft = dark_room("Exit Shaft", 16, 12, material="PlatformTiles", rise=6)
    attach(shaft, arches, NORTH, 0, door="Exit Door")
    escape(shaft, key=shaft.place("Key", "Exit Key", 4, 6))
    mouth(shaft, NORTH, -3, door="Exit Door")
    shaft.furnish(props.pipe_run("Shaft Pipes", shaft.at(5.6, 0), 16),
                  props.kit("crate", "Winding Gear", shaft.at(-4, 5)))

    # In quest order; the sump chamber holds no quest of its own.
    chapter = [lift_hall, cable, pump_room, passage, locker_room, booking_office, signal, sump, long_tunnel,
               junction, platform, drain, stores, arches, shaft]
    way_signs(chapter)
    # The ways no quest keeps: the loop off the sump chamber and the tunnels between two rooms.
    return chapter, [overflow, cross, stores_tunnel]


def way_signs(chapter):
    """The tunnels' signs over the way on, each the quest's whose way passes under it: it shines
    while that quest is played."""
    (lift_hall, cable, pump_room, passage, locker_room, booking_office, signal, _, long_tunnel, junction, platform,
     drain, _, arches, shaft) = chapter
    signs.on_wall(lift_hall, lift_hall, NORTH, 0, "Cable Tunnel Sign", "Cable Tunnel")
    signs.in_tunnel(cable, cable, cable.tunnel.length - 5, "Pump Room Sign", "Pump Room")
    signs.on_wall(pump_room, pump_room, EAST, 4, "Locker Room Sign", "Locker Room")
    signs.in_tunnel(passage, passage, passage.tunnel.length - 5, "Locker Room Sign", "Locker Room")
    signs.on_wall(locker_room, locker_room, NORTH, 0, "Booking Office Sign", "Booking Office")
    # Won at the booking office, the way to the signal tunnel is back through the pump room and
    # out of its west door: those signs are the signal tunnel's.
    signs.on_wall(signal, booking_office, SOUTH, 0, "Pump Room Sign", "Pump Room")
    signs.on_wall(signal, pump_room, WEST, 12.5, "Signal Tunnel Sign", "Signal Tunnel")
    signs.in_tunnel(signal, signal, signal.tunnel.length - 5, "Long Tunnel Sign", "Long Tunnel")
    signs.in_tunnel(long_tunnel, long_tunnel, long_tunnel.tunnel.length - 6, "Junction Cabin Sign", "Junction Cabin")
    signs.on_wall(junction, junction, NORTH, 0, "Platform Sign", "Platform 2")
    signs.on_wall(platform, platform, EAST, 14, "Drainage Tunnel Sign", "Drainage Tunnel")
    signs.in_tunnel(drain, drain, drain.tunnel.length - 5, "Stores Corridor Sign", "Stores Corridor")
    signs.on_wall(arches, arches, NORTH, 0, "Exit Shaft Sign", "Exit Shaft")
    signs.on_wall(shaft, shaft, NORTH, -3, "Way Out Sign", "Way Out", lit=True)


def main():
    chapter, ways = places()
    rooms = {place.name: place for place in chapter}
    booking_office, long_tunnel = rooms["Booking Office"], rooms["Long Tunnel"]
    platform, drain = rooms["Collapsed Platform"], rooms["Drainage Tunnel"]
    head = [
        game_manager(1, chapter),
        # It gets out with the long tunnel's lamps failing.
        obj("Chapter Script", components=[comp("Chap2Controller",
            grimble="/Grimble", grimblePosition=booking_office.path("Grimble Appears"),
            bramble="/Bramble", bramblePosition=platform.path("Bramble Appears"), lightsFail="/Chapter Script",
            glimpse=platform.path("Bramble Glimpse")),
            comp("LightsFail", room="/" + long_tunnel.name, bulbOff="materials/LampOff")]),
        navigation(),
        ambient_light(),
        ambience(),
        player(chapter),
        instance("Ingame UI", "Ingame UI"),
    ]
    grimble = monster("Grimble", booking_office.world(-2, 12), long_tunnel.path("Grimble Post"), MONSTER_SPEED)
    grimble["active"] = False  # out only while quest 7 runs
    # The second one stands deep in the drain until its hunt begins.
    bramble = monster("Bramble", drain.tunnel.point(drain.tunnel.length - 12), platform.path("Bramble Appears"),
                      SECOND_MONSTER_SPEED)
    roots = (head + [tunnels.build(place, chapter) for place in chapter] + [way.build() for way in ways]
             + [grimble, bramble, way_lights(chapter)])
    write("scenes/Chapter 2.json", {"objects": roots})


if __name__ == "__main__":
    main()
