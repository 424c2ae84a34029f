#!/usr/bin/env python3
"""Chapter 1, "Lights Out": the derelict depot, thirteen quests from the forecourt to the signal
box. The ticket hall opens onto the concourse, the hub the player keeps coming back to; three
wings leave it: east along Platform One to the substation, north by a bending passage to the
lamp room, the control room and the signal corridor, west to the goods yard, the workshop, the
boiler room and the stairwell up to the signal box. Writes content/scenes/Chapter 1.json.

    scripts/levels/chapter1.py
"""

import props
import signs
from depot import ambient_light, comp, floor, instance, marker, obj, shape, slab, wall_x, wall_z
from layout import (EAST, NORTH, SOUTH, WEST, Opening, Pit, Room, SideSpace, ambience, attach, game_manager,
                    hall_lining, monster, navigation, player, write_chapter)
from tunnels import Tunnel, enter, mouth


def escape(room, key=None, door=None):
    fields = {"startPos": room.start, "doors": [door or room.exit_door]}
    if key:
        fields["key"] = key
    room.quest = comp("EscapeQuest", **fields)


def collect(room, objects, door=None):
    room.quest = comp("CollectQuest", startPos=room.start, collectableObjects=objects,
                      outDoor=door or room.exit_door)


# Metres per second of the monster's run: a little slower than the player's walk.
MONSTER_SPEED = 7.0

# The derelict carriage standing in Platform One's track bed, in the platform's frame: its floor
# level with the platform, two doors on the platform side a player walks in at one and out at
# the other, and the monster after them. Its doors and aisle are wide and high enough for the
# navigation's walkers (0.5 m round, 2 m tall), which the kit's carriage (1.4 m doors) is not.
CARRIAGE_X0, CARRIAGE_X1 = 1.0, 4.0
CARRIAGE_DZ0, CARRIAGE_DZ1 = 9.0, 25.0
CARRIAGE_DOORS = (12.0, 22.0)
CARRIAGE_HEIGHT, CARRIAGE_DOOR_HEIGHT = 2.7, 2.3


def carriage(name):
    """A walk-through carriage of wall slabs: floor, sides with the doors cut out, ends and roof."""
    t, h = 0.3, CARRIAGE_HEIGHT
    near, far = CARRIAGE_X0 + t / 2, CARRIAGE_X1 - t / 2
    pieces = [floor("Floor Of Carriage", CARRIAGE_X0, CARRIAGE_X1, CARRIAGE_DZ0, CARRIAGE_DZ1, "Wood"),
              wall_x("Wall Carriage Far Side", far, CARRIAGE_DZ0, CARRIAGE_DZ1, h, "RustMetal"),
              wall_z("Wall Carriage End Near", CARRIAGE_DZ0 + t / 2, CARRIAGE_X0, CARRIAGE_X1, h, "RustMetal"),
              wall_z("Wall Carriage End Far", CARRIAGE_DZ1 - t / 2, CARRIAGE_X0, CARRIAGE_X1, h, "RustMetal"),
              shape("Roof", [CARRIAGE_X1 - CARRIAGE_X0, 0.2, CARRIAGE_DZ1 - CARRIAGE_DZ0], "RustMetal",
                    [(CARRIAGE_X0 + CARRIAGE_X1) / 2, h + 0.1, (CARRIAGE_DZ0 + CARRIAGE_DZ1) / 2])]
    z = CARRIAGE_DZ0
    for i, dz in enumerate(CARRIAGE_DOORS):
        pieces.append(wall_x(f"Wall Carriage Side {i + 1}", near, z, dz - 1, h, "RustMetal"))
        over = wall_x(f"Wall Carriage Over Door {i + 1}", near, dz - 1, dz + 1, h - CARRIAGE_DOOR_HEIGHT, "RustMetal")
        over["position"][1] += CARRIAGE_DOOR_HEIGHT
        pieces.append(over)
        z = dz + 1
    pieces.append(wall_x(f"Wall Carriage Side {len(CARRIAGE_DOORS) + 1}", near, z, CARRIAGE_DZ1, h, "RustMetal"))
    return obj(name, children=pieces)


def boiler_bank(room, name, dz, gap=3.0, low=1.35):
    """Two boiler casings across the middle of the room with a low gap between them under a run of
    pipes: a crouching player slips through; walking, the way is round either end of the bank."""
    casing = room.width / 2 - 3.0 - gap / 2
    pieces = []
    for side, label in ((-1, "West"), (1, "East")):
        x = side * (gap / 2 + casing / 2)
        pieces.append(slab(f"Boiler Casing {label}", room.at(x, dz, 1.3), [casing, 2.6, 3.0], "RustMetal"))
    pipes = slab("Boiler Pipes Low Beam", room.at(0, dz, low + 0.4), [gap, 0.8, 3.0], "RustMetal")
    return obj(name, children=pieces + [pipes])


def ticket_office(name, room, dz):
    """The old ticket office standing free in the middle of a hall: four windowed walls round its
    counter, seen into from every side and walked round."""
    walls = [props.window(f"Window {i + 1}", room.at(x, dz + z), yaw)
             for i, (x, z, yaw) in enumerate([(0, -2, 0), (0, 2, 0), (-2, 0, 90), (2, 0, 90)])]
    return obj(name, children=walls + [props.counter("Counter", room.at(0, dz - 1.2), length=3)])


def rooms():
    forecourt = Room("Forecourt", 10, 12, material="ConcreteDark", walls="ConcreteDark").place_at(0, 0)
    ticket_hall = Room("Ticket Hall", 12, 14)
    attach(ticket_hall, forecourt, NORTH, 0, door="Exit Door")
    concourse = Room("Concourse", 18, 24)
    attach(concourse, ticket_hall, NORTH, 0, door="Exit Door")

    # East: Platform One runs away from the concourse with its track bed along the far side, a
    # metre down, the derelict carriage standing in it; the substation at the platform's end.
    platform = Room("Platform One", 46, 18, pit=Pit(1, 9, 4, 44, stairs_x=7))
    platform_door = attach(platform, concourse, EAST, 4, offset=-4, door="Platform Door")
    substation = Room("Substation", 12, 12, material="ConcreteDark", walls="RustMetal")
    attach(substation, platform, NORTH, -4, door="Exit Door")

    # North: through the concourse's north door and round the curving tunnel to the signal rooms.
    start, heading = mouth(concourse, NORTH, -6, door="North Door", owner=substation)
    north_door = substation.path("North Door")
    north_tunnel = Tunnel("North Tunnel", start, heading).straight(4).bend(90, 6).straight(6)
    lamp_room = Room("Lamp Room", 12, 10)
    enter(lamp_room, north_tunnel, SOUTH, 0)
    control_room = Room("Control Room", 13.85, 14, walls="PaintedMetal")
    attach(control_room, lamp_room, WEST, 6, door="Exit Door")
    corridor = Room("Signal Corridor", 12, 6)
    attach(corridor, control_room, NORTH, 3, door="Exit Door")

    # West: the corridor's code opens the concourse's west door, to the yard and the works.
    west_passage = Room("West Passage", 10, 3, material="ConcreteDark")
    west_door = attach(west_passage, concourse, WEST, 5, door="West Door", owner=corridor)
    goods_yard = Room("Goods Yard", 22, 18, material="ConcreteDark", walls="Wood")
    attach(goods_yard, west_passage, EAST, 8.5, offset=4)
    workshop = Room("Workshop", 12, 12)
    attach(workshop, goods_yard, NORTH, 4, door="Exit Door")
    boiler_room = Room("Boiler Room", 16, 14, walls="RustMetal")
    attach(boiler_room, workshop, NORTH, 0, door="Exit Door")
    # Five flights up: the signal box stands a storey above the depot floor.
    stairwell = Room("Stairwell", 14, 8, rise=5)
    attach(stairwell, boiler_room, NORTH, 0, door="Exit Door")
    signal_box = Room("Signal Box", 16, 14)
    attach(signal_box, stairwell, NORTH, 0, door="Exit Door")
    # The gate out of the signal box, onto the gantry over the yard.
    gantry = Room("Gantry", 4, 4, material="RustMetal", walls="RustMetal")
    attach(gantry, signal_box, NORTH, 4, door="Exit Door")

    quests = [forecourt, ticket_hall, concourse, platform, substation, lamp_room, control_room, corridor,
              goods_yard, workshop, boiler_room, stairwell, signal_box]
    ways = [west_passage, gantry]
    # The concourse is the hub: the way from the substation to the lamp room and the way from the
    # signal corridor to the goods yard both lead back through it.
    concourse.way_to = [lamp_room, goods_yard]

    # 0: the way in is the ticket hall's door; the depot's gates are shut behind the player.
    escape(forecourt)
    forecourt.place("Supply Pickup", "Supply Pickup", -5, 8.5)
    forecourt.furnish(props.gates("Depot Gates", forecourt.at(0, 0.3), 4),
                      props.bench("Bench", forecourt.at(4.5, 5), yaw=90))

    # 1: the backpack's two hands lie by the ticket counters, past the barrier gates.
    collect(ticket_hall, [
        ticket_hall.place("Backpack", "Blue Backpack", -4, 6),
        ticket_hall.place("Backpack", "Red Backpack", 4, 8, overrides={"": {"Clasprig": {"hand": 1}}}),
    ])
    # Off the hall: the left-luggage office behind its hatch.
    luggage = ticket_hall.side_space(SideSpace("Left Luggage", -1, 8.5, 3.5, depth=3.5))
    ticket_hall.aside(luggage, props.shelves("Luggage Racks", ticket_hall.at(ticket_hall.beside(luggage, 3), 10.25),
                                             length=3, yaw=90))
    ticket_hall.aside(luggage, props.kit("crate", "Trunk", ticket_hall.at(ticket_hall.beside(luggage, 1.2), 9.2)))
    ticket_hall.furnish(props.counter("Ticket Counter West", ticket_hall.at(-5.6, 6), yaw=90),
                        props.counter("Ticket Counter East", ticket_hall.at(5.6, 8), yaw=90),
                        props.barrier_gates("Barrier Gates", ticket_hall.at(0, 3), count=2, spacing=4))

    # The halls a traveller walked through keep their glazed tiles to the dado.
    for hall in (ticket_hall, concourse):
        for lining in hall_lining(hall):
            hall.add(lining)

    # 2: the concourse, the hub: its lights' switch is high on the wall by the platform door, a
    # hand throws it. The old ticket office stands in the middle, walked round on either side.
    collect(concourse, [concourse.place("Switch", "Light Switch", 11.6, 7, y=3.2, yaw=-90)], door=platform_door)
    concourse.furnish(ticket_office("Ticket Office", concourse, 9),
                      props.bench("Bench West", concourse.at(-9, 4), yaw=90),
                      props.bench("Bench East", concourse.at(9, 13), yaw=90),
                      props.machine("Departures Board", concourse.at(6, 17.6), size=(4, 1.2, 0.3)),
                      *[props.column(f"Column {i + 1}", concourse.at(x, dz))
                        for i, (x, dz) in enumerate([(-6, 5), (6, 5), (-6, 13), (6, 13)])])

    # 3: batteries along the platform, one left in the carriage, one down on the track bed; a torn
    # feeder cable sparks by the wall.
    collect(platform, [platform.place("Battery", f"Battery {i}", x, dz)
                       for i, (x, dz) in enumerate([(-4, 6), (2.5, 17), (7, 40)])])
    platform.place("Live Cable", "Live Cable", -8.2, 20)
    platform.add(carriage("Carriage"))
    platform.furnish(props.edge_strip("Platform Edge", platform.at(1, 4), 40),
                     props.track("Rails", platform.at(6.5, 4, -1), 38),
                     # By the concourse door the edge is railed off up to the carriage's end:
                     # the way down to the track bed is further along, past the carriage.
                     props.railing("Edge Railing", platform.at(0.8, 4.2), 4.6, yaw=-90),
                     props.bench("Platform Bench", platform.at(-8, 10), yaw=90),
                     props.bench("Platform Bench Far", platform.at(-8, 34), yaw=90),
                     props.column("Column Near", platform.at(-3, 14)),
                     props.column("Column Far", platform.at(-3, 24)),
                     props.column("Column End", platform.at(-3, 36)))

    # 4: two sockets on the substation's switchboards, facing the way in so their rings show
    # which hand each wants; the thing stands watching in the corner. Done, they open the
    # concourse's north door, back along the platform.
    substation_sockets = [
        substation.place("Hand Socket", "Blue Socket", -3, 11.2, y=1.6, yaw=180),
        substation.place("Hand Socket", "Red Socket", 3, 11.2, y=1.6, yaw=180,
                         overrides={"": {"HandConnector": {"type": 1}}}),
    ]
    substation.quest = comp("ConnectQuest", startPos=substation.start, outDoor=north_door,
                            holdable1=substation_sockets[0], holdable2=substation_sockets[1])
    substation.add(marker("Grimble Post", substation.at(4.5, 8.5), yaw=200))
    substation.furnish(props.machine("Switchboard West", substation.at(-3.5, 11.55), size=(3, 3, 0.5)),
                       props.machine("Switchboard East", substation.at(3.5, 11.55), size=(3, 3, 0.5)),
                       props.machine("Transformer", substation.at(-4.5, 5), size=(1.6, 2, 1.6)),
                       # The feed from the platform's tunnel, hooked along the wall to the boards.
                       props.cables("Feeder Cables", substation.at(-6, 0.5), 11, height=3.2))


    # 5: the lamp room's key opens its own door.
    escape(lamp_room, key=lamp_room.place("Key", "Lamp Room Key", 3, 7))
    lamp_room.furnish(props.shelves("Lamp Shelves", lamp_room.at(4.6, 3.5), length=4, yaw=90),
                      props.workbench("Trimming Bench", lamp_room.at(3.5, 10.5)))

    # 6: the control room's machine plays for the door.
    control_room.quest = comp("RPSQuest", startPos=control_room.start, outDoor=control_room.exit_door,
                              computer=control_room.place("Rps Computer", "Rps Computer", -3, 10))
    control_room.furnish(props.machine("Control Desk", control_room.at(4, 6), size=(3, 1, 1)),
                         props.machine("Computer Bank", control_room.at(6.4, 9), size=(0.8, 1.8, 4)),
                         props.cabinet("Relay Cabinet", control_room.at(6.5, 3), yaw=90))

    # 7: the corridor's key; its code opens the concourse's west door.
    escape(corridor, key=corridor.place("Key", "Corridor Key", -1, 9), door=west_door)
    corridor.furnish(props.cabinet("Signal Cabinet", corridor.at(2.5, 5), yaw=90),
                     props.pipe_run("Cables", corridor.at(-2.6, 0), 12))
    west_passage.furnish(props.pipe_run("Pipes", west_passage.at(1.2, 0), 10, height=2.8))

    # 8: the lost bears among the goods yard's freight, the last one in the loading bay.
    bay = goods_yard.side_space(SideSpace("Loading Bay", 1, 12, 7, openings=[Opening(13.5), Opening(18, 1.8, low=True)]))
    collect(goods_yard, [goods_yard.place("Bear", "Bear 0", -7, 5), goods_yard.place("Bear", "Bear 1", -4, 20),
                         goods_yard.aside(bay, instance("Bear", "Bear 2",
                                                        goods_yard.at(goods_yard.beside(bay, 1.5), 16.5)))])
    goods_yard.place("Crate", "Crate", 6, 3)
    goods_yard.furnish(*[props.kit("crate", f"Freight {i + 1}", goods_yard.at(x, dz))
                         for i, (x, dz) in enumerate([(-6.5, 7), (-5.5, 7.2), (3.5, 11), (-1, 6), (-5, 14.5)])])
    # The loading bay off the yard keeps the supplies too; its back way in is under a fallen beam,
    # where a crouching player slips through and the thing cannot follow.
    goods_yard.aside(bay, instance("Supply Pickup", "Supply Pickup", goods_yard.at(goods_yard.beside(bay, 2.5), 15),
                                   overrides={"": {"AdsItem": {"id": 1}}}))
    goods_yard.aside(bay, props.kit("crate", "Bay Crate", goods_yard.at(goods_yard.beside(bay, 3.2), 17.5)))

    # 9: the departures dial in the workshop.
    workshop.quest = comp("WheelQuest", startPos=workshop.start, outDoor=workshop.exit_door,
                          computer=workshop.place("Wheel Computer", "Wheel Computer", -3, 10.5))
    # The tool store behind the workshop's pipes: only a crouching player gets in.
    tools = workshop.side_space(SideSpace("Tool Store", -1, 3, 4, depth=3, openings=[Opening(5, 1.8, low=True)]))
    workshop.aside(tools, props.shelves("Tool Racks", workshop.at(workshop.beside(tools, 2.6), 5), length=3.5,
                                        yaw=90))
    workshop.furnish(props.workbench("Workbench", workshop.at(4, 5)),
                     props.machine("Lathe", workshop.at(4.5, 9)),
                     props.machine("Drill Press", workshop.at(-4.8, 4), size=(0.8, 1.8, 0.8)))

    # 10: sockets on either boiler wall; the bank of boilers across the middle, walked round at
    # either end or slipped under its pipes crouching.
    boiler_sockets = [
        boiler_room.place("Hand Socket", "Blue Socket", -6.3, 5.5, y=1.6, yaw=90),
        boiler_room.place("Hand Socket", "Red Socket", 6.3, 5.5, y=1.6, yaw=-90,
                          overrides={"": {"HandConnector": {"type": 1}}}),
    ]
    boiler_room.quest = comp("ConnectQuest", startPos=boiler_room.start, outDoor=boiler_room.exit_door,
                             holdable1=boiler_sockets[0], holdable2=boiler_sockets[1])
    boiler_room.place("Live Cable", "Live Cable", -5.4, 14.5)
    boiler_room.add(boiler_bank(boiler_room, "Boiler Bank", 10.5))
    boiler_room.furnish(props.boiler("Boiler West", boiler_room.at(-2.75, 10.5, 2.6)),
                        props.boiler("Boiler East", boiler_room.at(2.75, 10.5, 2.6)),
                        props.pipe_run("Pipes West", boiler_room.at(-6.6, 0), 16),
                        props.pipe_run("Pipes East", boiler_room.at(6.6, 0), 16))

    # 11: up the stairwell to the signal box door.
    escape(stairwell)
    # It comes through the boiler room behind a player on the stairs: a chase the player wins by
    # not stopping. Far enough back that a player put at the signal box's start (a revive, or the
    # chapter opened there) has a fair start on it.
    boiler_room.add(marker("Grimble Appears", boiler_room.at(0, 3)))
    # As quest 11 begins it is seen for a moment on the upper landing, looking down the stairs.
    stairwell.add(instance("Grimble Glimpse", "Grimble Glimpse", stairwell.at(1.5, 13, 5), rotation=[0, 180, 0],
                           overrides={"": {"MonsterGlimpse": {"player": "/Player"}}}))
    stairwell.furnish(props.pipe_run("Riser Pipes", stairwell.at(-3.6, 0), 14, height=7),
                      props.cabinet("Fire Hose Cabinet", stairwell.at(3.6, 1), yaw=90))

    # 12: the exit key hangs in the signal box; the gate out needs its code, and it is coming.
    escape(signal_box, key=signal_box.place("Key", "Exit Key", -5, 4))
    signal_box.furnish(props.machine("Lever Frame", signal_box.at(-4, 11), size=(5, 1.1, 0.8)),
                       props.cabinet("Block Instrument", signal_box.at(-6.5, 10), yaw=90))
    way_signs(quests, ways, concourse, north_tunnel)
    return quests, ways, [north_tunnel]


def way_signs(quests, ways, concourse, north_tunnel):
    """The depot's signs over the way on, each the quest's whose way passes under it: it shines
    while that quest is played. Strip lights flicker along the ways between the wings."""
    (forecourt, ticket_hall, _, platform, substation, lamp_room, control_room, corridor, goods_yard, workshop,
     boiler_room, stairwell, signal_box) = quests
    west_passage, _ = ways
    signs.on_wall(forecourt, forecourt, NORTH, 0, "Ticket Hall Sign", "Ticket Hall")
    signs.on_wall(ticket_hall, ticket_hall, NORTH, 0, "Concourse Sign", "Concourse")
    signs.on_wall(concourse, concourse, EAST, 4, "Platform Sign", "Platform 1")
    # On the ticket office's front, where the player comes in from the hall.
    signs.hanging(concourse, concourse, 0, 6.94, "Platform Way Sign", "Platform 1", 0, arrow="Right", height=2.4)
    signs.on_wall(platform, platform, NORTH, -4, "Substation Sign", "Substation")
    signs.hanging(platform, platform, -6, 19, "Substation Way Sign", "Substation", 0, arrow="Ahead")
    for i, dz in enumerate((8, 26)):
        signs.on_wall(platform, platform, WEST, dz, f"Platform Name {i + 1}", "Platform 1")
    # Done at the substation, the way to the lamp room is back along the platform and north off
    # the concourse: those signs are the lamp room's, lit once the substation's quest opened it.
    signs.on_wall(lamp_room, substation, SOUTH, 0, "Concourse Sign", "Concourse")
    signs.on_wall(lamp_room, concourse, NORTH, -6, "Lamp Room Sign", "Lamp Room")
    signs.on_wall(lamp_room, lamp_room, WEST, 6, "Control Room Sign", "Control Room")
    signs.on_wall(control_room, control_room, NORTH, 3, "Signal Corridor Sign", "Signal Corridor")
    # The corridor's code opens the concourse's west door: the goods yard's way, back and across
    # the hub.
    signs.on_wall(goods_yard, corridor, SOUTH, 0, "Concourse Sign", "Concourse")
    signs.on_wall(goods_yard, concourse, WEST, 5, "Goods Yard Sign", "Goods Yard")
    signs.on_wall(goods_yard, goods_yard, NORTH, 4, "Workshop Sign", "Workshop")
    signs.on_wall(workshop, workshop, NORTH, 0, "Boiler Room Sign", "Boiler Room")
    signs.on_wall(boiler_room, boiler_room, NORTH, 0, "Stairs Sign", "Stairs")
    signs.on_wall(stairwell, stairwell, NORTH, 0, "Signal Box Sign", "Signal Box")
    signs.on_wall(signal_box, signal_box, NORTH, 4, "Way Out Sign", "Way Out", lit=True)
    west_passage.add(instance("Strip Light", "Strip Light", west_passage.at(0, west_passage.length / 2, 3.9)))
    for i, along in enumerate((2, north_tunnel.length - 2)):
        north_tunnel.add(instance("Strip Light", f"Strip Light {i + 1}", north_tunnel.point(along, 0, 2.8)))


def main():
    quests, ways, tunnels = rooms()
    substation, boiler_room, signal_box = quests[4], quests[10], quests[12]
    head = [
        game_manager(0, quests),
        # The hunt begins in the signal box with its lamps failing.
        obj("Chapter Script", components=[comp("Chap1Controller", grimble="/Grimble",
                                                grimblePosition=boiler_room.path("Grimble Appears"),
                                                lightsFail="/Chapter Script",
                                                glimpse=quests[11].path("Grimble Glimpse")),
                                           comp("LightsFail", room="/" + signal_box.name, bulbOff="materials/LampOff")]),
        navigation(),
        ambient_light(),
        ambience(),
        player(quests),
        instance("Ingame UI", "Ingame UI"),
    ]
    tail = [monster("Grimble", substation.world(4.5, 8.5), substation.path("Grimble Post"), MONSTER_SPEED)]
    write_chapter(1, quests + ways, head, tail + [tunnel.build() for tunnel in tunnels])


if __name__ == "__main__":
    main()
