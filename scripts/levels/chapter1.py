#!/usr/bin/env python3
"""Chapter 1, "Lights Out": the derelict depot's halls and platforms, thirteen quests from the
forecourt to the signal box. Writes content/scenes/Chapter 1.json.

    scripts/levels/chapter1.py
"""

from depot import ambient_light, comp, instance, marker, obj
from layout import Room, chain, game_manager, monster, navigation, player, write_chapter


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
    platform = Room("Platform One", 16, 12)
    substation = Room("Substation", 12, 12, material="ConcreteDark", walls="RustMetal")
    lamp_room = Room("Lamp Room", 12, 10)
    control_room = Room("Control Room", 14, 14, door_x=3, walls="PaintedMetal")
    corridor = Room("Signal Corridor", 12, 8)
    goods_yard = Room("Goods Yard", 16, 16, material="ConcreteDark", walls="Wood")
    workshop = Room("Workshop", 12, 12, door_x=3)
    boiler_room = Room("Boiler Room", 12, 12, walls="RustMetal")
    stairwell = Room("Stairwell", 10, 8)
    signal_box = Room("Signal Box", 16, 14, door_x=4)
    chapter = [forecourt, ticket_hall, concourse, platform, substation, lamp_room, control_room, corridor,
               goods_yard, workshop, boiler_room, stairwell, signal_box]
    chain(chapter)

    # 0: the way in is the ticket hall's door.
    escape(forecourt)
    forecourt.place("Supply Pickup", "Supply Pickup", -5, 8.5)

    # 1: the backpack's two hands lie on the ticket counters.
    collect(ticket_hall, [
        ticket_hall.place("Backpack", "Blue Backpack", -4, 6),
        ticket_hall.place("Backpack", "Red Backpack", 4, 8, overrides={"": {"Clasprig": {"hand": 1}}}),
    ])

    # 2: the lights' switch is high on the concourse wall: a hand throws it.
    collect(concourse, [concourse.place("Switch", "Light Switch", -5.6, 7, y=3.2, yaw=90)])

    # 3: batteries along the platform; a torn feeder cable sparks by the wall.
    collect(platform, [platform.place("Battery", f"Battery {i}", x, dz)
                       for i, (x, dz) in enumerate([(-3, 4), (3, 8), (-2, 13)])])
    platform.place("Live Cable", "Live Cable", 4.6, 3)

    # 4: two sockets by the substation's door; the thing stands watching in the corner.
    substation_sockets = [
        substation.place("Hand Socket", "Blue Socket", -3, 11.3, y=1.6),
        substation.place("Hand Socket", "Red Socket", 3, 11.3, y=1.6,
                         overrides={"": {"HandConnector": {"type": 1}}}),
    ]
    substation.quest = comp("ConnectQuest", startPos=substation.start, outDoor=substation.exit_door,
                            holdable1=substation_sockets[0], holdable2=substation_sockets[1])
    substation.add(marker("Grimble Post", substation.at(4.5, 8.5), yaw=200))

    # 5: the lamp room's key opens its own door.
    escape(lamp_room, key=lamp_room.place("Key", "Lamp Room Key", 3, 7))

    # 6: the control room's machine plays for the door.
    control_room.quest = comp("RPSQuest", startPos=control_room.start, outDoor=control_room.exit_door,
                              computer=control_room.place("Rps Computer", "Rps Computer", -3, 10))

    # 7: the corridor's key and its code door.
    escape(corridor, key=corridor.place("Key", "Corridor Key", -2, 8))

    # 8: the lost bears among the goods yard's freight.
    collect(goods_yard, [goods_yard.place("Bear", f"Bear {i}", x, dz)
                         for i, (x, dz) in enumerate([(-6, 5), (5, 9), (-3, 13)])])
    goods_yard.place("Crate", "Crate", 6, 3)
    goods_yard.place("Supply Pickup", "Supply Pickup", 7, 14.5,
                     overrides={"": {"AdsItem": {"id": 1}}})

    # 9: the departures dial in the workshop.
    workshop.quest = comp("WheelQuest", startPos=workshop.start, outDoor=workshop.exit_door,
                          computer=workshop.place("Wheel Computer", "Wheel Computer", -3, 10.5))

    # 10: sockets on either boiler wall.
    boiler_sockets = [
        boiler_room.place("Hand Socket", "Blue Socket", -5.3, 6, y=1.6, yaw=90),
        boiler_room.place("Hand Socket", "Red Socket", 5.3, 6, y=1.6, yaw=-90,
                          overrides={"": {"HandConnector": {"type": 1}}}),
    ]
    boiler_room.quest = comp("ConnectQuest", startPos=boiler_room.start, outDoor=boiler_room.exit_door,
                             holdable1=boiler_sockets[0], holdable2=boiler_sockets[1])
    boiler_room.place("Live Cable", "Live Cable", -4.4, 10.5)

    # 11: up the stairwell to the signal box door.
    escape(stairwell)
    # It comes through the boiler room behind a player on the stairs: a chase the player wins by
    # not stopping. Far enough back that a player put at the signal box's start (a revive, or the
    # chapter opened there) has a fair start on it.
    boiler_room.add(marker("Grimble Appears", boiler_room.at(0, 5)))

    # 12: the exit key hangs in the signal box; the gate out needs its code, and it is coming.
    escape(signal_box, key=signal_box.place("Key", "Exit Key", -5, 4))
    return chapter


def main():
    chapter = rooms()
    substation, boiler_room = chapter[4], chapter[10]
    head = [
        game_manager(0, chapter),
        obj("Chapter Script", components=[comp("Chap1Controller", grimble="/Grimble",
                                                grimblePosition=boiler_room.path("Grimble Appears"))]),
        navigation(),
        ambient_light(),
        player(chapter),
        instance("Ingame UI", "Ingame UI"),
    ]
    tail = [monster("Grimble", substation.at(4.5, 8.5), substation.path("Grimble Post"), MONSTER_SPEED)]
    write_chapter(1, chapter, head, tail)


if __name__ == "__main__":
    main()
