#!/usr/bin/env python3
"""Chapter 2, "Deeper Down": below the depot, in the service tunnels, fourteen quests from the
lift hall to the exit shaft, with two monsters. Writes content/scenes/Chapter 2.json.

    scripts/levels/chapter2.py
"""

import props
from chapter1 import collect, escape
from depot import ambient_light, comp, instance, marker, obj, slab
from layout import Opening, Room, SideSpace, ambience, chain, game_manager, monster, navigation, player, write_chapter

# The tunnels lie a storey and more below the depot's halls; the exit shaft climbs back up.
TUNNEL_LEVEL = -8.0


# Metres per second of the monsters' run: a little slower than the player's walk. The second
# one is slower still: it hunts while the player stops to break the arches with the mace.
MONSTER_SPEED = 7.0
SECOND_MONSTER_SPEED = 4.5


def arch_wall(room, name, dz, opening=2.2):
    """A brick partition across the room with an arch the barrier fills."""
    half, gap = room.width / 2, opening / 2
    z, y = room.z0 + dz, room.y
    return [slab(f"{name} Left", [(-half - gap) / 2, y + 2, z], [half - gap, 4, 0.3], "ConcreteDark"),
            slab(f"{name} Right", [(half + gap) / 2, y + 2, z], [half - gap, 4, 0.3], "ConcreteDark"),
            slab(f"{name} Top", [0, y + 3.5, z], [opening, 1, 0.3], "ConcreteDark")]


def rooms():
    lift_hall = Room("Lift Hall", 10, 12, material="ConcreteDark", walls="ConcreteDark")
    cable_tunnel = Room("Cable Tunnel", 16, 8, material="ConcreteDark", walls="ConcreteDark")
    pump_room = Room("Pump Room", 12, 12, material="RustMetal", walls="ConcreteDark")
    passage = Room("Maintenance Passage", 10, 6, material="PlatformTiles", walls="ConcreteDark")
    locker_room = Room("Locker Room", 12, 10, material="PlatformTiles", walls="ConcreteDark")
    booking_office = Room("Booking Office", 14, 14, door_x=3, material="Wood", walls="ConcreteDark")
    signal_tunnel = Room("Signal Tunnel", 14, 10, material="PlatformTiles", walls="ConcreteDark")
    long_tunnel = Room("Long Tunnel", 24, 8, material="ConcreteDark", walls="ConcreteDark")
    junction = Room("Junction Cabin", 12, 12, door_x=3, material="PlatformTiles", walls="ConcreteDark")
    platform = Room("Collapsed Platform", 16, 14, material="PlatformTiles", walls="ConcreteDark")
    drain = Room("Drainage Tunnel", 16, 8, material="ConcreteDark", walls="ConcreteDark")
    stores = Room("Stores Corridor", 10, 6, material="PlatformTiles", walls="ConcreteDark")
    arches = Room("Bricked Arches", 26, 10, material="PlatformTiles", walls="ConcreteDark")
    # Six flights up to the gate at the top of the shaft.
    shaft = Room("Exit Shaft", 16, 12, door_x=-3, material="PlatformTiles", walls="ConcreteDark", rise=6)
    chapter = [lift_hall, cable_tunnel, pump_room, passage, locker_room, booking_office, signal_tunnel,
               long_tunnel, junction, platform, drain, stores, arches, shaft]
    chain(chapter, TUNNEL_LEVEL)

    # 0: out of the lift hall.
    escape(lift_hall)
    lift_hall.furnish(props.machine("Lift", lift_hall.at(-3.5, 0.8), size=(3, 3.2, 1.4)),
                      props.bench("Bench", lift_hall.at(-5, 5), yaw=90))

    # 1: batteries along the cable tunnel; a live feeder halfway.
    collect(cable_tunnel, [cable_tunnel.place("Battery", f"Battery {i}", x, dz)
                           for i, (x, dz) in enumerate([(-2, 4), (2, 9), (-2, 14)])])
    cable_tunnel.place("Live Cable", "Live Cable", 3, 6)
    cable_tunnel.furnish(props.pipe_run("Cable Tray West", cable_tunnel.at(-3.6, 0), 16, height=2.6),
                         props.pipe_run("Cable Tray East", cable_tunnel.at(3.6, 0), 16, height=2.6))

    # 2: the pump room's sockets.
    sockets = [pump_room.place("Hand Socket", "Blue Socket", -3, 11.3, y=1.6, yaw=180),
               pump_room.place("Hand Socket", "Red Socket", 3, 11.3, y=1.6, yaw=180,
                               overrides={"": {"HandConnector": {"type": 1}}})]
    pump_room.quest = comp("ConnectQuest", startPos=pump_room.start, outDoor=pump_room.exit_door,
                           holdable1=sockets[0], holdable2=sockets[1])
    pump_room.place("Crate", "Crate", -4.5, 4)
    valves = pump_room.side_space(SideSpace("Valve Chamber", -1, 7, 4, depth=3))
    pump_room.aside(valves, props.machine("Valve Manifold", pump_room.at(pump_room.beside(valves, 2.4), 9),
                                          size=(1, 1.5, 3)))
    pump_room.furnish(props.boiler("Pump West", pump_room.at(-4.6, 7.5)),
                      props.boiler("Pump East", pump_room.at(4.6, 7.5)),
                      props.pipe_run("Pipes", pump_room.at(5.6, 0), 12))

    # 3: along the passage to the locker room.
    escape(passage)
    passage.furnish(props.pipe_run("Pipes", passage.at(-2.6, 0), 10, height=2.8),
                    props.cabinet("Fuse Box", passage.at(2.7, 5), yaw=90))

    # 4: the locker room's key opens its code door.
    escape(locker_room, key=locker_room.place("Key", "Locker Key", -3, 8))
    # The supplies lie in the showers off the locker room.
    showers = locker_room.side_space(SideSpace("Showers", 1, 7, 4, depth=3.5))
    locker_room.aside(showers, instance("Supply Pickup", "Supply Pickup",
                                        locker_room.at(locker_room.beside(showers, 2), 9.5),
                                        overrides={"": {"AdsItem": {"id": 2}}}))
    locker_room.aside(showers, props.bench("Shower Bench", locker_room.at(locker_room.beside(showers, 3), 8.5),
                                           yaw=90))
    locker_room.furnish(props.lockers("Lockers West", locker_room.at(-4.6, 6), count=6, yaw=90),
                        props.lockers("Lockers East", locker_room.at(4.6, 5), count=5, yaw=90),
                        props.bench("Bench", locker_room.at(0, 6), yaw=90))

    # 5: the booking office's machine.
    booking_office.quest = comp("RPSQuest", startPos=booking_office.start, outDoor=booking_office.exit_door,
                                computer=booking_office.place("Rps Computer", "Rps Computer", -3, 10))
    booking_office.furnish(props.counter("Booking Counter", booking_office.at(3, 5)),
                           props.shelves("Ticket Racks", booking_office.at(-6.6, 4), length=4, yaw=90))

    # 6: two signal switches high on the tunnel walls.
    collect(signal_tunnel, [
        signal_tunnel.place("Switch", "West Switch", -4.6, 5, y=3.2, yaw=90),
        signal_tunnel.place("Switch", "East Switch", 4.6, 10, y=3.2, yaw=-90),
    ])
    signal_tunnel.furnish(props.cabinet("Signal Relay West", signal_tunnel.at(-4.4, 9), yaw=90),
                          props.cabinet("Signal Relay East", signal_tunnel.at(4.4, 4), yaw=90))
    # It breaks in through the booking office behind a player at the second switch, far enough
    # back that a player put at the long tunnel's start has a fair start on it.
    booking_office.add(marker("Grimble Appears", booking_office.at(3, 11)))

    # 7: it is out: run the length of the long tunnel.
    escape(long_tunnel)
    # A refuge niche halfway down the tunnel, in at its doorway and out under the cable run: the
    # way to slip past the thing, which cannot follow a crouching player through.
    refuge = long_tunnel.side_space(SideSpace("Refuge", -1, 9, 7, depth=3,
                                              openings=[Opening(10.5), Opening(15, 1.6, low=True)]))
    long_tunnel.aside(refuge, props.bench("Refuge Bench", long_tunnel.at(long_tunnel.beside(refuge, 2.6), 12.5),
                                          yaw=90))
    long_tunnel.add(marker("Grimble Post", long_tunnel.at(2.5, 2)))
    long_tunnel.place("Live Cable", "Live Cable", -3, 12)
    long_tunnel.furnish(props.pipe_run("Cables", long_tunnel.at(3.6, 0), 24, height=2.8),
                        props.rails("Rails", long_tunnel.at(0, 0), 24))

    # 8: the junction cabin's dial.
    junction.quest = comp("WheelQuest", startPos=junction.start, outDoor=junction.exit_door,
                          computer=junction.place("Wheel Computer", "Wheel Computer", -3, 10.5))
    junction.furnish(props.machine("Lever Frame", junction.at(3, 5), size=(4, 1.1, 0.8)))

    # 9: bears in the rubble of the collapsed platform.
    collect(platform, [platform.place("Bear", f"Bear {i}", x, dz)
                       for i, (x, dz) in enumerate([(-5, 5), (5, 8), (-3, 13)])])
    # The second one appears here as quest 10 begins and hunts from then on; a revive sends it
    # back here too, well behind the quests ahead.
    platform.add(marker("Bramble Appears", platform.at(0, 1.5)))
    platform.furnish(*[props.rubble(f"Rubble {i + 1}", platform.at(x, dz))
                       for i, (x, dz) in enumerate([(-4, 7), (3.5, 10.5), (-1.5, 11), (5, 4)])])

    # 10: the second one waits in the drain.
    escape(drain)
    drain.furnish(props.pipe_run("Drain Pipes", drain.at(-3.6, 0), 16, height=0.4),
                  props.cabinet("Sluice Gear", drain.at(3.5, 6), yaw=90))

    # 11: the stores corridor leads to the arches.
    escape(stores)
    stores.furnish(props.shelves("Shelves West", stores.at(-2.6, 5), length=6, yaw=90),
                   props.kit("crate", "Stores Crate", stores.at(2.3, 7)))

    # 12: the mace, and the bricked arches it breaks.
    collect(arches, [
        arches.place("Backpack", "Mace Backpack", 0, 3, overrides={"": {"Clasprig": {"hand": 2}}}),
        arches.place("Mace Barrier", "First Arch", 0, 7, yaw=180),
        arches.place("Mace Barrier", "Second Arch", 0, 13, yaw=180),
    ])
    for thing in arch_wall(arches, "First Arch Wall", 7) + arch_wall(arches, "Second Arch Wall", 13):
        arches.add(thing)
    arches.furnish(*[props.rubble(f"Fallen Bricks {i + 1}", arches.at(x, dz), size=(1.2, 0.5, 1.0))
                     for i, (x, dz) in enumerate([(-4.2, 10), (4.2, 17), (-4.2, 22)])])

    # 13: the exit key and the shaft's gate.
    escape(shaft, key=shaft.place("Key", "Exit Key", 4, 6))
    shaft.furnish(props.pipe_run("Shaft Pipes", shaft.at(5.6, 0), 16),
                  props.kit("crate", "Winding Gear", shaft.at(-4, 5)))
    return chapter


def main():
    chapter = rooms()
    booking_office, long_tunnel, platform, drain = chapter[5], chapter[7], chapter[9], chapter[10]
    head = [
        game_manager(1, chapter),
        # It gets out with the long tunnel's lamps failing.
        obj("Chapter Script", components=[comp("Chap2Controller",
            grimble="/Grimble", grimblePosition=booking_office.path("Grimble Appears"),
            bramble="/Bramble", bramblePosition=platform.path("Bramble Appears"), lightsFail="/Chapter Script"),
            comp("LightsFail", room="/" + long_tunnel.name)]),
        navigation(),
        ambient_light(),
        ambience(),
        player(chapter),
        instance("Ingame UI", "Ingame UI"),
    ]
    grimble = monster("Grimble", long_tunnel.at(2.5, 2), long_tunnel.path("Grimble Post"), MONSTER_SPEED)
    grimble["active"] = False  # out only while quest 7 runs
    tail = [grimble, monster("Bramble", drain.at(2.5, 12), platform.path("Bramble Appears"), SECOND_MONSTER_SPEED)]
    write_chapter(2, chapter, head, tail)


if __name__ == "__main__":
    main()
