#!/usr/bin/env python3
"""Writes the game-object prefabs of the depot (content/prefabs/*.json): doors, keys,
collectables, hand sockets, the two computers, hazards, cubes, supply pickups, the mace
barrier and the in-game interface. Origins sit at floor level unless said otherwise; the
chapters place and wire them (scripts/levels/chapter1.py, chapter2.py).

    scripts/levels/prefabs.py
"""

from depot import (AIM_LAYER, DOOR_HEIGHT, DOOR_WIDTH, anchored, box, comp, full_screen, look, obj, rect,
                   shape, write)


def prefab(name, root):
    write(f"prefabs/{name}.json", {"root": root})


def door():
    # The trigger reaches 0.6 m in front of and behind the leaf, so walking into a closed door
    # touches it; the leaf blocks the passage (and the aim ray) until the door is open.
    return obj("Door", components=[
        comp("Door", animator=".", doorCollider="./Leaf"),
        comp("Animator", states=["Closed", "Open"], defaultState="Closed",
             transitions=[{"from": "Closed", "trigger": "Open", "to": "Open"}],
             clips=[{"state": "Open", "clip": "clips/Door Swing"}]),
        box([DOOR_WIDTH, DOOR_HEIGHT, 1.4], center=[0, DOOR_HEIGHT / 2, 0], trigger=True),
        # The doorway: the rooms on either side see into each other once the door swings.
        comp("VisibilityPortal", center=[0, DOOR_HEIGHT / 2, 0], size=[DOOR_WIDTH, DOOR_HEIGHT], open=False),
    ], children=[
        # The opening clip swings the panel; the leaf's collider stays where the door is.
        obj("Leaf", layer=AIM_LAYER,
            components=[box([DOOR_WIDTH, DOOR_HEIGHT, 0.2], center=[0, DOOR_HEIGHT / 2, 0], opens_in_play=True)],
            children=[obj("Panel", layer=AIM_LAYER, components=look("Door"))]),
    ])


def key():
    # Hangs at chest height on its chain: the body or a hand takes it.
    return obj("Key", layer=AIM_LAYER, components=[
        comp("Key", isFixedPassword=False),
        box([0.8, 0.8, 0.8], center=[0, 1.1, 0], trigger=True),
    ], children=[obj("Look", position=[0, 1.1, 0], components=look("Key"))])


def pickup(name, component, mesh, **fields):
    return obj(name, components=[
        box([1, 1, 1], center=[0, 0.5, 0], trigger=True), comp(component, **fields)]
        + look(mesh))


def backpack():
    def model(name, mesh, active):
        return obj(name, active=active, position=[0, 0.5, 0], components=look(mesh))
    return obj("Backpack", components=[
        box([1, 1, 1], center=[0, 0.5, 0], trigger=True),
        comp("Clasprig", hand=0, blueHand="./Blue Model", redHand="./Red Model",
             maceHand="./Mace Model"),
    ], children=[model("Blue Model", "Backpack", True), model("Red Model", "Backpack", False),
                  model("Mace Model", "Mace", False)])


def wall_switch():
    # Mounted high on a wall, out of reach of a standing player: a hand throws it.
    return obj("Switch", layer=AIM_LAYER, components=[
        box([0.8, 0.8, 0.5], trigger=True),
        comp("Switch", switchMesh="./Lever", lightMesh="./Lamp", defaultMaterial="materials/Switch Idle",
             onSwitchMaterial="materials/Switch Thrown", onLightMaterial="materials/Signal Lit"),
    ] + look("Switch"), children=[
        obj("Lever", components=look("SwitchLever", "Switch Idle")),
        obj("Lamp", position=[0, 0.6, 0], components=look("SwitchLamp", "Switch Idle")),
    ])


def hand_socket():
    # Its face is the plate a hand lands on; the trigger around it feels the hand resting.
    return obj("Hand Socket", components=[
        box([1.4, 1.4, 1.0], trigger=True),
        comp("HandConnector", type=0, holdingTime=3, handImg="./Symbol", blueHandImg="sprites/Socket Blue",
             redHandImg="sprites/Socket Red", lightHandImg="sprites/Socket Lit", loadingImg="./Gauge",
             # The model's third part is the ring round the recess: it glows in the wanted hand's colour.
             ring="./Plate", ringIndex=2, blueRingMaterial="materials/Socket Ring Blue",
             redRingMaterial="materials/Socket Ring Red", blueLitRingMaterial="materials/Socket Ring Blue Lit",
             redLitRingMaterial="materials/Socket Ring Red Lit"),
    ], children=[
        obj("Plate", tag="Holdable", layer=AIM_LAYER, components=[box([1.0, 1.0, 0.2])]
            + look("Socket")),
        obj("Symbol", components=[comp("SpriteRenderer")]),
        obj("Gauge", components=[comp("Image", fillAmount=0)]),
    ])


def strip_light():
    # A fluorescent tube under the ceiling, hung from its origin: the tube shines by itself and
    # its light wavers, the depot's failing lamps over the way on.
    return obj("Strip Light", components=[comp("Light", type="Point", color=[0.85, 0.93, 1, 1], intensity=1.8,
                                                range=9, flicker=0.35)],
               children=[shape("Tube", [0.12, 0.08, 1.5], "Strip Light", [0, 0.1, 0])])


def rps_computer():
    # A ticket machine turned gambler: a console with three big buttons; hands press them.
    def button(name, x):
        return obj(name, position=[x, 0.746, -0.3], layer=AIM_LAYER,
                   components=[box([0.7, 0.5, 0.7], trigger=True), comp("RPSButton")] + look("RpsButton"))

    # The screen is a world canvas on the cabinet's face towards the buttons, where a player
    # standing at them reads it: 360x240 canvas units at 400 units a metre (0.9 x 0.6 m) at the
    # height of the cabinet's glass, a centimetre proud of the metal so the cabinet never hides
    # it, and inside the 1.2 m face. The player's hand on the right, the machine's on the left.
    def screen_part(name, kind, x, y, w, h, **fields):
        return obj(name, components=[comp("RectTransform", anchoredPosition=[x, y], sizeDelta=[w, h]),
                                     comp(kind, **fields)])

    return obj("Rps Computer", components=[comp("RPSComputer",
        buttonRock="./Rock", buttonPaper="./Paper", buttonScissor="./Scissors",
        playerImg="./Screen/Player Hand", botImg="./Screen/Bot Hand",
        titleText="./Screen/Title", resultText="./Screen/Result",
        playerHand=["sprites/Rock", "sprites/Paper", "sprites/Scissors"],
        botHand=["sprites/Bot Rock", "sprites/Bot Paper", "sprites/Bot Scissors"])],
        children=[
            obj("Console", layer=AIM_LAYER,
                components=[box([3.4, 0.5, 1.2], center=[0, 0.25, 0], walkable=True)]
                + look("RpsConsole")),
            obj("Cabinet", components=look("RpsMachine")),
            button("Rock", -1.1), button("Paper", 0), button("Scissors", 1.1),
            obj("Screen", position=[0, 1.45, -0.36], scale=[0.0025, 0.0025, 0.0025],
                components=[comp("Canvas", worldSpace=True), comp("RectTransform", sizeDelta=[360, 240])],
                children=[
                    # Both hands wait as fists until a game shows what each chose.
                    screen_part("Player Hand", "Image", 80, 0, 90, 90, sprite="sprites/Rock"),
                    screen_part("Bot Hand", "Image", -80, 0, 90, 90, sprite="sprites/Bot Rock"),
                    screen_part("Title", "StyledLabel", 0, 85, 340, 50, fontSize=36),
                    screen_part("Result", "StyledLabel", 0, -85, 340, 50, fontSize=36),
                ]),
        ])


def wheel_computer():
    # The departures dial: the pointer swings across the half circle; a hand on the button
    # stops it. The dial must face along z: the pointer turns about the world's z axis.
    def lamp(i):
        return obj(f"Lamp {i}", position=[-1 + i, 3.4, 0], components=look("SignalLamp", "Signal Dark"))
    return obj("Wheel Computer", components=[comp("WheelComputer",
        wheelButton="./Button", wheel="./Dial", speed=1.2,
        _renderers=["./Lamp 0", "./Lamp 1", "./Lamp 2"],
        _material=["materials/Signal Dark", "materials/Signal Lit"],
        startPos=[0, 0, -90], endPos=[0, 0, 90])],
        children=[
            obj("Cabinet", layer=AIM_LAYER, components=[box([3, 1, 0.8], center=[0, 0.5, 0.4], walkable=True)]
                + look("WheelCabinet")),
            obj("Button", position=[0, 1.3, 0.1], layer=AIM_LAYER,
                components=[box([0.8, 0.6, 0.6], trigger=True), comp("WheelButton")] + look("WheelButton")),
            obj("Dial", position=[0, 2.4, 0.3], components=[comp("Wheel", arrow="./Dial/Arrow")] + look("Wheel"),
                children=[shape("Arrow", [0.08, 0.7, 0.05], "HazardStripes", position=[0, 0.35, -0.1])]),
            lamp(0), lamp(1), lamp(2),
        ])


def live_cable():
    # A torn feeder cable arcing over its cage: the cage keeps the navigation mesh away, the
    # spark field around it kills on touch.
    return obj("Live Cable", children=[
        obj("Cage", layer=AIM_LAYER, components=[box([1.2, 1.0, 1.2], center=[0, 0.5, 0], walkable=True)],
            children=[shape("Look", [1.2, 1.0, 1.2], "HazardStripes", position=[0, 0.5, 0])]),
        obj("Sparks", components=[box([1.6, 1.4, 1.6], center=[0, 0.7, 0], trigger=True), comp("DeathItem")]),
    ])


def push_crate():
    # Loose freight: the blue hand shoves it, the red hand drags it over.
    return obj("Crate", tag="Decor", layer=AIM_LAYER, position=[0, 0.5, 0],
               components=[box([1, 1, 1]), comp("Rigidbody", mass=2), comp("Cube")] + look("Cube"))


def supply_pickup():
    return obj("Supply Pickup", tag="FreeItem", layer=AIM_LAYER, components=[
        box([0.9, 0.9, 0.9], center=[0, 0.45, 0], trigger=True),
        # The offered item's model replaces the crate's once the pickup knows its item.
        *look("Pickup"),
        comp("AdsItem", id=0, _meshRenderer="."),
    ])


def mace_barrier():
    # A bricked-up arch only the mace breaks; its bricks fall loose when it does. Its trigger
    # reaches three metres out on the side it faces (+z), so a mace that covers metres in one
    # physics step is still felt on its way out, before it lands on the wall.
    def piece(i, y):
        return obj(f"Brick {i}", position=[0, y, 0], components=[
            box([1.8, 0.9, 0.4]), comp("Rigidbody", isKinematic=True, mass=1)] + look("BarrierPiece"))
    return obj("Mace Barrier", position=[0, 0, 0], components=[
        box([2.4, 3.0, 4.0], center=[0, 1.5, 1.0], trigger=True),
        comp("SafeBarrier", wallCollider="./Wall", componentBodies=["./Brick 0", "./Brick 1", "./Brick 2"]),
    ], children=[
        obj("Wall", layer=AIM_LAYER,
            components=[box([2.2, 3.0, 0.5], center=[0, 1.5, 0], opens_in_play=True)] + look("Barrier")),
        piece(0, 0.5), piece(1, 1.5), piece(2, 2.5),
    ])


# ---- The in-game interface: hint, items, and the panels drawn over the level. Widgets are
# designed on the 1920x1080 reference screen and pinned to a side of it (`at`): the canvas grows
# along the longer side of other screens, and each widget keeps its distance from its side.
TOP_LEFT, TOP, TOP_RIGHT = (0, 1), (0.5, 1), (1, 1)
CENTRE = (0.5, 0.5)
BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT = (0, 0), (0.5, 0), (1, 0)


def place(x, y, w, h, at, within):
    """On the screen (`at` a side of it), or inside a parent `within` of that size."""
    return anchored(x, y, w, h, at) if at is not None else anchored(x, y, w, h, CENTRE, within)


def label(name, text, x, y, w, h, styled=False, size=None, active=None, term=None, at=None, within=None):
    """A text widget; with a term, a fixed caption whose text (English here) the localisation
    table replaces with the player's language."""
    kind = "StyledLabel" if styled else "Label"
    fields = {"text": text, "color": [1, 1, 1, 1], "raycastTarget": False}
    if size is not None and styled:
        fields["fontSize"] = size
    return obj(name, active=active, components=[place(x, y, w, h, at, within), comp(kind, **fields)]
               + ([comp("LocalizedText", term=term)] if term else []))


def picture(name, x, y, w, h, sprite="sprites/White", color=(1, 1, 1, 1), active=None, target=False, at=None):
    return obj(name, active=active, components=[
        place(x, y, w, h, at, None), comp("Image", sprite=sprite, color=list(color), raycastTarget=target)])


# Buttons are dark under their white captions, so the captions read at a contrast above 4.5:1.
BUTTON_COLOUR = (0.3, 0.26, 0.17, 1)
DARK_BUTTON_COLOUR = (0.2, 0.2, 0.25, 0.95)


def button(name, text, x, y, w, h, target, component, operation, args=None, color=BUTTON_COLOUR,
           term=None, at=None):
    click = {"target": target, "component": component, "operation": operation}
    if args is not None:
        click["args"] = args
    return obj(name, components=[
        place(x, y, w, h, at, None), comp("Image", sprite="sprites/White", color=list(color)),
        comp("Button", onClick=[click]),
    ], children=[label("Text", text, 0, 0, w, h, styled=True, term=term, within=(w, h))])


def dimmer(color):
    return comp("Image", sprite="sprites/White", color=list(color))


ITEM_SPRITES = ["sprites/Item 0", "sprites/Item 1", "sprites/Item 2"]
# The nine code buttons: nine colours a player tells apart at a glance.
CODE_COLOURS = [
    [0.9, 0.15, 0.15, 1], [0.15, 0.75, 0.2, 1], [0.2, 0.35, 0.95, 1],
    [0.95, 0.85, 0.1, 1], [0.95, 0.5, 0.1, 1], [0.1, 0.85, 0.9, 1],
    [0.75, 0.2, 0.85, 1], [0.95, 0.95, 0.95, 1], [0.35, 0.2, 0.1, 1],
]


def info_panel():
    """Top left: the task and its hint on a dark backing (a lamp overhead cannot wash them out)
    and the items under them; the tutorial lines beside the controls they explain."""
    def slot(i):
        x = 40 + i * 170
        return obj(f"Slot {i}", components=[comp("PlayerItem", icon=f"./Info/Items/Slot {i}/Icon",
                                                 text=f"./Info/Items/Slot {i}/Count")], children=[
            picture("Icon", x, 760, 96, 96, ITEM_SPRITES[i], active=False, at=TOP_LEFT),
            label("Count", "0", x + 96, 760, 60, 40, styled=True, active=False, at=TOP_LEFT),
        ])

    def tutorial(name, text, term, x, y, w, at, control):
        # Shown while its control is on screen and no panel it would sit on is open, faded out
        # once the player has used that control.
        return obj(name, active=False, components=[comp("TutorialLine", control=control, text=f"./Info/{name}/Text",
                                                        hiddenUnder=["./Code Entry", "./Claim"])],
                   children=[label("Text", text, x, y, w, 80, styled=True, term=term, at=at)])
    return obj("Info", components=[comp("InfoPanel",
        textQuest="./Info/Title", textQuestTest="./Info/Hint", questIcon="./Info/Icon", textProgress="./Info/Progress",
        freeItems=["./Info/Items/Slot 0", "./Info/Items/Slot 1", "./Info/Items/Slot 2"],
        tutorials=["./Info/Tutorial Move", "./Info/Tutorial Look", "./Info/Tutorial Hands"])],
        children=[
            picture("Hint Backing", 20, 880, 900, 180, color=(0, 0, 0, 0.55), at=TOP_LEFT),
            picture("Icon", 40, 960, 80, 80, "sprites/Quest Icon", at=TOP_LEFT),
            label("Title", "Task", 140, 1000, 700, 50, styled=True, term="task", at=TOP_LEFT),
            label("Progress", "", 740, 1000, 160, 50, styled=True, active=False, at=TOP_LEFT),
            label("Hint", "", 140, 890, 760, 100, at=TOP_LEFT),
            obj("Items", children=[slot(0), slot(1), slot(2)]),
            tutorial("Tutorial Move", "Move with the stick", "tutorial_move", 430, 260, 480, BOTTOM_LEFT,
                     "/Player/Touch/Joystick"),
            tutorial("Tutorial Look", "Drag here to look around", "tutorial_look", 1200, 640, 560, TOP_RIGHT,
                     "/Player/Touch/Look Area"),
            # Wide enough for the whole sentence on one line, in French too.
            tutorial("Tutorial Hands", "Fire a hand at what you look at", "tutorial_hands", 1000, 480, 860,
                     BOTTOM_RIGHT, "/Player/Touch/Blue Hand"),
        ])


def claim_panel():
    return obj("Claim", active=False, components=[
        full_screen(), dimmer([0, 0, 0, 0.7]),
        comp("ClaimItemPanel", itemIcon="./Claim/Item Icon", noThankButton="./Claim/No Thanks",
             sprites=ITEM_SPRITES)],
        children=[
            label("Offer", "Supplies! Watch a video for three of them.", 460, 760, 1000, 80, styled=True,
                  term="claim_offer", at=CENTRE),
            picture("Item Icon", 860, 520, 200, 200, ITEM_SPRITES[0], at=CENTRE),
            button("Watch x3", "Watch video: take 3", 660, 370, 600, 120, "./Claim", "ClaimItemPanel",
                   "WatchAdsx3", term="claim_watch", at=CENTRE),
            button("No Thanks", "Take 1", 760, 250, 400, 100, "./Claim", "ClaimItemPanel", "WatchAdsNoThank",
                   term="claim_take_one", at=CENTRE),
        ])


def revive_panel():
    # Everything above the captions line, which stays on over the panel.
    return obj("Revive", active=False, components=[
        full_screen(), dimmer([0.3, 0, 0, 0.85]), comp("RevivePanel", textTime="./Revive/Time")],
        children=[
            label("Caught", "It caught you.", 560, 830, 800, 100, styled=True, term="caught", at=CENTRE),
            label("Time", "10", 860, 650, 200, 160, styled=True, size=96, at=CENTRE),
            button("Revive Button", "Watch video: get up again", 610, 480, 700, 130, "./Revive", "RevivePanel",
                   "Revive", term="revive_watch", at=CENTRE),
            button("Give Up", "Give up", 760, 350, 400, 100, "./Revive", "RevivePanel", "GiveUp",
                   color=(0.32, 0.32, 0.32, 1), term="give_up", at=CENTRE),
            # What giving up costs, read before the choice: the countdown's end costs the same.
            label("Give Up Cost", "Giving up starts the chapter again from its first quest.", 410, 260, 1100, 70,
                  styled=True, size=40, term="give_up_cost", at=CENTRE),
        ])


def colour_symbol(path, side, value):
    """The symbol of a code colour over its square, shown while the player's setting is on."""
    return obj("Symbol", components=[
        rect(0, 0, side, side),
        comp("StyledLabel", text="", color=[0, 0, 0, 1], fontSize=side // 2, raycastTarget=False),
        comp("ColourSymbol", value=value, label=path)])


def code_panel():
    """The key's code, at the top beside the hint, clear of the counters and the controls."""
    def shown(i):
        code = picture(f"Code {i}", 960 + i * 110, 895, 90, 90, color=(0.2, 0.2, 0.2, 1), at=TOP)
        code["children"] = [colour_symbol(f"./Code/Code {i}/Symbol", 90, -1)]
        return code
    return obj("Code", active=False, components=[comp("PasswordShowPanel",
        pwdImage=["./Code/Code 0", "./Code/Code 1", "./Code/Code 2", "./Code/Code 3"],
        pwdSymbol=[f"./Code/Code {i}/Symbol" for i in range(4)]), comp("HideOnCorrectCode")],
        children=[
            picture("Backing", 940, 880, 580, 180, color=(0, 0, 0, 0.6), at=TOP),
            label("Caption", "Code on the key tag", 960, 990, 420, 60, styled=True, term="code_caption", at=TOP),
            shown(0), shown(1), shown(2), shown(3),
            button("Close", "x", 1430, 985, 70, 70, ".", "IngamePanelManager", "ActivePasswordPanel",
                   args=[False], at=TOP),
        ])


def code_entry_panel():
    """Nine colours in the middle, between the code panel and the hand buttons."""
    def key_button(k):
        col, row = k % 3, k // 3
        x, y = 740 + col * 150, 640 - row * 150
        return obj(f"Button {k}", components=[
            anchored(x, y, 140, 140, CENTRE), comp("Image", sprite="sprites/White", color=CODE_COLOURS[k]),
            comp("Button")],
            children=[colour_symbol(f"./Code Entry/Button {k}/Symbol", 140, k)])
    return obj("Code Entry", active=False, components=[comp("PasswordEnterPanel",
        passwordShowPanel="./Code", buttons=[f"./Code Entry/Button {k}" for k in range(9)])],
        children=[
            picture("Backing", 720, 240, 480, 640, color=(0, 0, 0, 0.6), target=True, at=CENTRE),
            label("Caption", "Enter the code", 740, 800, 440, 70, styled=True, term="code_entry", at=CENTRE),
        ] + [key_button(k) for k in range(9)] + [
            button("Back", "Back", 740, 260, 440, 70, ".", "IngamePanelManager", "ActivePasswordEnterPanel",
                   args=[False], term="back", at=CENTRE),
        ])


def win_panel():
    return obj("Win", active=False, components=[
        full_screen(), dimmer([0, 0, 0, 0.9]),
        comp("WinPanel", grimble="./Win/Grimble", goX="./Win/Menu Button", text="./Win/Ending")],
        children=[
            picture("Grimble", 760, 560, 400, 400, "sprites/Chapter 1", at=CENTRE),
            label("Ending", "", 360, 400, 1200, 140, styled=False, at=CENTRE),
            button("Menu Button", "Menu", 760, 250, 400, 110, "./Win", "WinPanel", "LoadMenu", term="menu",
                   at=CENTRE),
        ])


# The settings panel's rows, by the names of the game's settings table (and their terms).
SETTINGS = ["music", "sound", "vibration", "look_sensitivity", "invert_look",
            "brightness", "shadows", "captions", "colour_symbols", "language"]


def pause_button():
    return button("Pause", "II", 1780, 940, 120, 120, "./Pause Menu", "PauseMenu", "Open",
                  color=DARK_BUTTON_COLOUR, at=TOP_RIGHT)


def pause_menu():
    """The chapter stands still under it: back to the game, the settings, or back to the menu."""
    def choice(name, text, term, y, operation):
        return button(name, text, 660, y, 600, 120, "./Pause Menu", "PauseMenu", operation,
                      color=DARK_BUTTON_COLOUR, term=term, at=CENTRE)
    return obj("Pause Menu", active=False, components=[
        full_screen(), dimmer([0, 0, 0, 0.8]), comp("PauseMenu", settingsPanel="./Settings")],
        children=[
            label("Heading", "Paused", 560, 780, 800, 110, styled=True, size=72, term="paused", at=CENTRE),
            choice("Resume", "Resume", "resume", 580, "Resume"),
            choice("Settings", "Settings", "settings", 420, "OpenSettings"),
            choice("Main Menu", "Main menu", "main_menu", 260, "MainMenu"),
        ])


def settings_panel():
    """The player's settings over the pause menu: two columns of rows, each tapped to change
    its setting; the button where the pause button sits goes back to the pause menu, which holds
    the chapter still."""
    def row(i, setting):
        x, y = (60 if i < 5 else 990), 760 - (i % 5) * 120
        path = f"./Settings/{setting}"
        return obj(setting, components=[
            anchored(x, y, 870, 100, CENTRE), comp("Image", sprite="sprites/White", color=[0.16, 0.16, 0.2, 0.9]),
            comp("Button", onClick=[{"target": path, "component": "SettingRow", "operation": "Change"}]),
            comp("SettingRow", setting=setting, title=f"{path}/Title", value=f"{path}/Value"),
        ], children=[label("Title", setting, 20, 0, 520, 100, styled=True, within=(870, 100)),
                     label("Value", "", 560, 0, 290, 100, styled=True, within=(870, 100))])
    return obj("Settings", active=False, components=[
        full_screen(), dimmer([0, 0, 0, 0.85]), comp("SettingsPanel", pausesGame=False)],
        children=[label("Heading", "Settings", 560, 900, 800, 110, styled=True, size=72, term="settings", at=TOP)]
        + [row(i, setting) for i, setting in enumerate(SETTINGS)]
        + [button("Back", "<", 1780, 940, 120, 120, "./Settings", "SettingsPanel", "Close",
                  color=DARK_BUTTON_COLOUR, at=TOP_RIGHT)])


def captions():
    # The sound cues' captions, low in the middle of the screen, clear of the touch controls
    # and under every panel's buttons.
    return obj("Captions", components=[
        anchored(460, 120, 1000, 110, BOTTOM),
        comp("Label", text="", color=[1, 1, 1, 1], fontSize=40, raycastTarget=False),
        comp("Captions", text="./Captions")])


def ingame_ui():
    root = obj("Ingame UI", components=[
        comp("Canvas", sortOrder=10, expand=True), comp("RectTransform"),
        comp("IngamePanelManager", infoPanel="./Info", claimPanel="./Claim", revivePanel="./Revive",
             passwordPanel="./Code", passwordEnterPanel="./Code Entry", winPanel="./Win"),
    ], children=[info_panel(), code_panel(), code_entry_panel(), pause_button(), claim_panel(), revive_panel(),
                 win_panel(), pause_menu(), settings_panel(), captions()])
    # The pause button sits under the full-screen panels, so none of them can be paused over.
    # The paths above are written from the canvas down; inside the prefab they start at its root.
    return root


def main():
    prefab("Door", door())
    prefab("Key", key())
    prefab("Battery", pickup("Battery", "Battery", "Battery"))
    prefab("Bear", pickup("Bear", "Bear", "Bear"))
    prefab("Backpack", backpack())
    prefab("Switch", wall_switch())
    prefab("Hand Socket", hand_socket())
    prefab("Strip Light", strip_light())
    prefab("Rps Computer", rps_computer())
    prefab("Wheel Computer", wheel_computer())
    prefab("Live Cable", live_cable())
    prefab("Crate", push_crate())
    prefab("Supply Pickup", supply_pickup())
    prefab("Mace Barrier", mace_barrier())
    prefab("Ingame UI", ingame_ui())


if __name__ == "__main__":
    main()
