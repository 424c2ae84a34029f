#!/usr/bin/env python3
"""Chapter 1, "Lights Out": the derelict depot's halls and platforms, thirteen quests from the
forecourt to the signal box. Writes content/scenes/Chapter 1.json.

    scripts/levels/chapter1.py
"""

import props
from depot import ambient_light, comp, instance, marker, obj
from layout import (Opening, Pit, Room, SideSpace, ambience, chain, game_manager, monster, navigation, player,
                    write_chapter)


def escape(room, key=None):
    fields = {"startPos": room.start, "doors": [room.exit_door]}
    if key:
        fields["key"] = key
    room.quest = comp("EscapeQuest", **fields)


def collect(room, objects):
    room.quest = comp("CollectQuest", startPos=room.start, collectableObjects=objects, outDoor=room.exit_door)


# Metres per second of the monster's run: a little slower than the player's walk.
MONSTER_SPEED = 7.0


def rooms():
    forecourt = Room("Forecourt", 10, 12, material="ConcreteDark", walls="ConcreteDark")
    ticket_hall = Room("Ticket Hall", 12, 14)
    concourse = Room("Concourse", 12, 12)
    # The track bed runs along the platform's east side, a metre down, with steps at its far end.
    platform = Room("Platform One", 16, 12, pit=Pit(1.5, 6, 4, 14, stairs_x=3))
    substation = Room("Substation", 12, 12, material="ConcreteDark", walls="RustMetal")
    lamp_room = Room("Lamp Room", 12, 10)
    control_room = Room("Control Room", 14, 14, door_x=3, walls="PaintedMetal")
    corridor = Room("Signal Corridor", 12, 8)
    goods_yard = Room("Goods Yard", 16, 16, material="ConcreteDark", walls="Wood")
    workshop = Room("Workshop", 12, 12, door_x=3)
    boiler_room = Room("Boiler Room", 12, 12, walls="RustMetal")
    # Five flights up: the signal box stands a storey above the depot floor.
    stairwell = Room("Stairwell", 14, 8, rise=5)
    signal_box = Room("Signal Box", 16, 14, door_x=4)
    chapter = [forecourt, ticket_hall, concourse, platform, substation, lamp_room, control_room, corridor,
               goods_yard, workshop, boiler_room, stairwell, signal_box]
    chain(chapter)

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

    # 2: the lights' switch is high on the concourse wall: a hand throws it.
    collect(concourse, [concourse.place("Switch", "Light Switch", -5.6, 7, y=3.2, yaw=90)])
    concourse.furnish(props.bench("Bench West", concourse.at(-4.5, 3), yaw=90),
                      props.bench("Bench East", concourse.at(4.5, 9), yaw=90),
                      props.kit("pillar", "Column West", concourse.at(-2.5, 6)),
                      props.kit("pillar", "Column East", concourse.at(2.5, 6)))

    # 3: batteries along the platform; a torn feeder cable sparks by the wall.
    collect(platform, [platform.place("Battery", f"Battery {i}", x, dz)
                       for i, (x, dz) in enumerate([(-3, 4), (3, 8), (-2, 13)])])
    platform.place("Live Cable", "Live Cable", 4.6, 3)
    platform.furnish(props.edge_strip("Platform Edge", platform.at(1.5, 4), 10),
                     props.rails("Rails", platform.at(3.75, 4, -1), 8),
                     props.bench("Platform Bench", platform.at(-5, 9), yaw=90))

    # 4: two sockets on the substation's switchboards by its door; the thing stands watching in
    # the corner.
    substation_sockets = [
        substation.place("Hand Socket", "Blue Socket", -3, 11.3, y=1.6),
        substation.place("Hand Socket", "Red Socket", 3, 11.3, y=1.6,
                         overrides={"": {"HandConnector": {"type": 1}}}),
    ]
    substation.quest = comp("ConnectQuest", startPos=substation.start, outDoor=substation.exit_door,
                            holdable1=substation_sockets[0], holdable2=substation_sockets[1])
    substation.add(marker("Grimble Post", substation.at(4.5, 8.5), yaw=200))
    substation.furnish(props.machine("Switchboard West", substation.at(-3.5, 11.55), size=(3, 3, 0.5)),
                       props.machine("Switchboard East", substation.at(3.5, 11.55), size=(3, 3, 0.5)),
                       props.machine("Transformer", substation.at(-4.5, 5), size=(1.6, 2, 1.6)))

    # 5: the lamp room's key opens its own door.
    escape(lamp_room, key=lamp_room.place("Key", "Lamp Room Key", 3, 7))
    lamp_room.furnish(props.shelves("Lamp Shelves", lamp_room.at(-4.6, 6), length=5, yaw=90),
                      props.workbench("Trimming Bench", lamp_room.at(4, 10)))

    # 6: the control room's machine plays for the door.
    control_room.quest = comp("RPSQuest", startPos=control_room.start, outDoor=control_room.exit_door,
                              computer=control_room.place("Rps Computer", "Rps Computer", -3, 10))
    control_room.furnish(props.machine("Control Desk", control_room.at(4, 6), size=(3, 1, 1)),
                         props.cabinet("Relay Cabinet", control_room.at(-6.5, 4), yaw=90))

    # 7: the corridor's key and its code door.
    escape(corridor, key=corridor.place("Key", "Corridor Key", -2, 8))
    corridor.furnish(props.cabinet("Signal Cabinet", corridor.at(3.5, 4), yaw=90),
                     props.pipe_run("Cables", corridor.at(-3.6, 0), 12))

    # 8: the lost bears among the goods yard's freight.
    collect(goods_yard, [goods_yard.place("Bear", f"Bear {i}", x, dz)
                         for i, (x, dz) in enumerate([(-6, 5), (5, 9), (-3, 13)])])
    goods_yard.place("Crate", "Crate", 6, 3)
    goods_yard.furnish(*[props.kit("crate", f"Freight {i + 1}", goods_yard.at(x, dz))
                         for i, (x, dz) in enumerate([(-6.5, 7), (-5.5, 7.2), (3.5, 11), (2.5, 6), (-5, 14.5)])])
    # The loading bay off the yard keeps the supplies; its back way in is under a fallen beam,
    # where a crouching player slips through and the thing cannot follow.
    bay = goods_yard.side_space(SideSpace("Loading Bay", 1, 8, 7, openings=[Opening(9.5), Opening(14, 1.6, low=True)]))
    goods_yard.aside(bay, instance("Supply Pickup", "Supply Pickup", goods_yard.at(goods_yard.beside(bay, 2.5), 11),
                                   overrides={"": {"AdsItem": {"id": 1}}}))
    goods_yard.aside(bay, props.kit("crate", "Bay Crate", goods_yard.at(goods_yard.beside(bay, 3.2), 13.5)))

    # 9: the departures dial in the workshop.
    workshop.quest = comp("WheelQuest", startPos=workshop.start, outDoor=workshop.exit_door,
                          computer=workshop.place("Wheel Computer", "Wheel Computer", -3, 10.5))
    # The tool store behind the workshop's pipes: only a crouching player gets in.
    tools = workshop.side_space(SideSpace("Tool Store", -1, 3, 4, depth=3, openings=[Opening(5, 1.6, low=True)]))
    workshop.aside(tools, props.shelves("Tool Racks", workshop.at(workshop.beside(tools, 2.6), 5), length=3.5,
                                        yaw=90))
    workshop.furnish(props.workbench("Workbench", workshop.at(4, 5)),
                     props.machine("Lathe", workshop.at(4.5, 9)),
                     props.machine("Drill Press", workshop.at(-4.8, 4), size=(0.8, 1.8, 0.8)))

    # 10: sockets on either boiler wall.
    boiler_sockets = [
        boiler_room.place("Hand Socket", "Blue Socket", -5.3, 6, y=1.6, yaw=90),
        boiler_room.place("Hand Socket", "Red Socket", 5.3, 6, y=1.6, yaw=-90,
                          overrides={"": {"HandConnector": {"type": 1}}}),
    ]
    boiler_room.quest = comp("ConnectQuest", startPos=boiler_room.start, outDoor=boiler_room.exit_door,
                             holdable1=boiler_sockets[0], holdable2=boiler_sockets[1])
    boiler_room.place("Live Cable", "Live Cable", -4.4, 10.5)
    boiler_room.furnish(props.boiler("Boiler West", boiler_room.at(-3.2, 8.5)),
                        props.boiler("Boiler East", boiler_room.at(3.2, 8.5)),
                        props.pipe_run("Pipes West", boiler_room.at(-5.6, 0), 12),
                        props.pipe_run("Pipes East", boiler_room.at(5.6, 0), 12))

    # 11: up the stairwell to the signal box door.
    escape(stairwell)
    # It comes through the boiler room behind a player on the stairs: a chase the player wins by
    # not stopping. Far enough back that a player put at the signal box's start (a revive, or the
    # chapter opened there) has a fair start on it.
    boiler_room.add(marker("Grimble Appears", boiler_room.at(0, 5)))
    stairwell.furnish(props.pipe_run("Riser Pipes", stairwell.at(-3.6, 0), 14, height=7),
                      props.cabinet("Fire Hose Cabinet", stairwell.at(3.6, 1), yaw=90))

    # 12: the exit key hangs in the signal box; the gate out needs its code, and it is coming.
    escape(signal_box, key=signal_box.place("Key", "Exit Key", -5, 4))
    signal_box.furnish(props.machine("Lever Frame", signal_box.at(-4, 11), size=(5, 1.1, 0.8)),
                       props.cabinet("Block Instrument", signal_box.at(-6.5, 10), yaw=90))
    return chapter


def main():
    chapter = rooms()
    substation, boiler_room, signal_box = chapter[4], chapter[10], chapter[12]
    head = [
        game_manager(0, chapter),
        # The hunt begins in the signal box with its lamps failing.
        obj("Chapter Script", components=[comp("Chap1Controller", grimble="/Grimble",
                                                grimblePosition=boiler_room.path("Grimble Appears"),
                                                lightsFail="/Chapter Script"),
                                           comp("LightsFail", room="/" + signal_box.name)]),
        navigation(),
        ambient_light(),
        ambience(),
        player(chapter),
        instance("Ingame UI", "Ingame UI"),
    ]
    tail = [monster("Grimble", substation.at(4.5, 8.5), substation.path("Grimble Post"), MONSTER_SPEED)]
    write_chapter(1, chapter, head, tail)


if __name__ == "__main__":
    main()
