#!/usr/bin/env python3
"""Checks that every generated content file is what its generator writes today: the levels
and prefabs (scripts/levels), the models, textures, materials and sounds (content/*/source).
A hand edit of a generated file would be lost the next time its generator runs. Files no
generator writes (the localisation table, the build list, hand-made descriptions) are not
looked at.

    scripts/check_generated.py

The generators run on a copy of content/ and scripts/ in a temporary folder; the committed
files are only read. Exits 1 naming every file that differs or is new.
"""

import filecmp
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[1]

# In the order a content change is regenerated: what later steps read comes first.
GENERATORS = [
    "content/models/source/make_models.py",
    "content/models/source/make_monster.py",
    "content/textures/source/make_textures.py",
    "content/textures/source/make_materials.py",
    "content/textures/source/make_wayfinding.py",
    "content/audio/source/make_clips.py",
    "scripts/levels/prefabs.py",
    "scripts/levels/chapter1.py",
    "scripts/levels/chapter2.py",
    "content/models/source/dress_sandbox.py",
]


def files_under(folder):
    return {p.relative_to(folder) for p in folder.rglob("*") if p.is_file() and "__pycache__" not in p.parts}


def differences(committed, generated):
    before, after = files_under(committed), files_under(generated)
    changed = [p for p in sorted(before & after)
               if not filecmp.cmp(committed / p, generated / p, shallow=False)]
    return changed, sorted(after - before)


def main():
    with tempfile.TemporaryDirectory(prefix="clasprig-generated-") as scratch:
        copy = pathlib.Path(scratch)
        for folder in ("content", "scripts"):
            shutil.copytree(ROOT / folder, copy / folder, symlinks=True)
        for generator in GENERATORS:
            run = subprocess.run([sys.executable, str(copy / generator)], cwd=copy,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                print(f"{generator} failed:\n{run.stderr}", file=sys.stderr)
                return 1
        changed, added = differences(ROOT / "content", copy / "content")
    for kind, paths in (("differs from what its generator writes", changed),
                        ("is written by a generator but not committed", added)):
        for path in paths:
            print(f"content/{path} {kind}", file=sys.stderr)
    return 1 if changed or added else 0


if __name__ == "__main__":
    sys.exit(main())
