#!/usr/bin/env python3
"""Writes the material descriptions of the depot (assets/materials/*.json): which surface
picture each uses and how it is lit. Run after make_textures.py; standard library only.

    python3 content/textures/source/make_materials.py
"""

import json
import os
import sys

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(os.path.dirname(CONTENT), "scripts"))
import format_content  # noqa: E402

MATERIALS = os.path.join(CONTENT, "assets", "materials")

# name: (base colour, texture, emission, shininess, unlit, transparent)
TABLE = {
    "Concrete": ([1, 1, 1, 1], "textures/Concrete.png", [0, 0, 0, 0], 4, False, False),
    "ConcreteDark": ([1, 1, 1, 1], "textures/ConcreteDark.png", [0, 0, 0, 0], 4, False, False),
    "PlatformTiles": ([1, 1, 1, 1], "textures/PlatformTiles.png", [0, 0, 0, 0], 48, False, False),
    "RustMetal": ([1, 1, 1, 1], "textures/RustMetal.png", [0, 0, 0, 0], 12, False, False),
    "PaintedMetal": ([1, 1, 1, 1], "textures/PaintedMetal.png", [0, 0, 0, 0], 24, False, False),
    "Wood": ([1, 1, 1, 1], "textures/Wood.png", [0, 0, 0, 0], 6, False, False),
    "Rail": ([1, 1, 1, 1], "textures/Rail.png", [0, 0, 0, 0], 96, False, False),
    "HazardStripes": ([1, 1, 1, 1], "textures/HazardStripes.png", [0, 0, 0, 0], 16, False, False),
    "Brick": ([1, 1, 1, 1], "textures/Brick.png", [0, 0, 0, 0], 4, False, False),
    "CarriagePaint": ([1, 1, 1, 1], "textures/CarriagePaint.png", [0, 0, 0, 0], 20, False, False),
    "RailingPaint": ([1, 1, 1, 1], "textures/RailingPaint.png", [0, 0, 0, 0], 20, False, False),
    "TunnelLining": ([1, 1, 1, 1], "textures/TunnelLining.png", [0, 0, 0, 0], 10, False, False),
    "WallLining": ([1, 1, 1, 1], "textures/WallLining.png", [0, 0, 0, 0], 32, False, False),
    # Cables' black rubber, and a sign's dark enamel face that its lettering goes on.
    "Cable": ([0.06, 0.06, 0.065, 1], "", [0, 0, 0, 0], 40, False, False),
    "SignFace": ([0.1, 0.12, 0.16, 1], "", [0, 0, 0, 0], 24, False, False),
    # A lit lamp: drawn at full brightness whatever the light, the pool around it is its Light.
    "LampGlow": ([1, 0.93, 0.75, 1], "textures/LampGlow.png", [1, 0.85, 0.55, 1], 16, True, False),
    # The same lamp switched off, for switches and the wheel's lamps.
    "LampOff": ([0.35, 0.33, 0.3, 1], "", [0, 0, 0, 0], 64, False, False),
    "Glass": ([0.55, 0.65, 0.7, 0.35], "", [0, 0, 0, 0], 128, False, True),
    # The hands glow faintly in the dark: their own colour as emission, not as a light.
    "HandBlue": ([0.25, 0.45, 1, 1], "", [0.08, 0.18, 0.55, 1], 32, False, False),
    "HandRed": ([1, 0.25, 0.2, 1], "", [0.5, 0.08, 0.06, 1], 32, False, False),
    "MonsterRags": ([0.07, 0.065, 0.06, 1], "textures/ConcreteDark.png", [0, 0, 0, 0], 2, False, False),
    "MonsterEyes": ([0.93, 0.96, 0.86, 1], "", [0.93, 0.96, 0.86, 1], 16, True, False),
    "BearFur": ([0.62, 0.4, 0.22, 1], "textures/Wood.png", [0, 0, 0, 0], 2, False, False),
    # What a switch swaps onto its lever and lamp, and a wheel onto its signal lamps, when thrown
    # or won: the lit ones shine by themselves in the dark.
    "Switch Idle": ([0.35, 0.33, 0.3, 1], "textures/PaintedMetal.png", [0, 0, 0, 0], 24, False, False),
    "Switch Thrown": ([0.9, 0.75, 0.2, 1], "", [0.45, 0.35, 0.05, 1], 32, False, False),
    "Signal Dark": ([0.15, 0.12, 0.1, 1], "", [0, 0, 0, 0], 64, False, False),
    "Signal Lit": ([0.3, 1.0, 0.35, 1], "", [0.3, 1.0, 0.35, 1], 64, True, False),
}


def main():
    os.makedirs(MATERIALS, exist_ok=True)
    for name, (color, texture, emission, shininess, unlit, transparent) in TABLE.items():
        fields = {"name": name, "color": color, "texture": texture, "emission": emission, "shininess": shininess,
                  "unlit": unlit, "transparent": transparent}
        with open(os.path.join(MATERIALS, name + ".json"), "w", encoding="utf-8") as f:
            f.write(format_content.canonical(json.dumps({"type": "Material", "fields": fields})))
    print("wrote %d materials" % len(TABLE))


if __name__ == "__main__":
    main()
