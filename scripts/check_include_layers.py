#!/usr/bin/env python3
"""Checks that the engine's and the game's folders include each other in layers: no folder of
engine/ or game/ reaches itself again through the includes of other folders, no engine/ file
includes anything from game/ (the game depends on the engine, never the reverse), and GL is
included only through engine/render/gl/GlApi.h (the browser build has no libepoxy).

    scripts/check_include_layers.py [--root DIR]
    scripts/check_include_layers.py --self-test

Includes are written from the repository's root ("game/quests/Door.h"); one that names no file
of engine/ or game/ (a library's header) is not looked at. Exits 1 naming each folder cycle with
one include line for every step of it, each engine file that includes the game and each file
that includes libepoxy itself.
"""

import argparse
import collections
import pathlib
import re
import sys
import tempfile

LAYERED = ("engine", "game")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
GL_HEADER = "engine/render/gl/GlApi.h"
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')


def sources(root):
    for top in LAYERED:
        for path in sorted((root / top).rglob("*")):
            if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                yield path.relative_to(root).as_posix()


def includes(root, source):
    with open(root / source, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            found = INCLUDE.match(line)
            if found:
                yield number, found.group(1)


def folder(path):
    return path.rsplit("/", 1)[0]


def read_tree(root):
    """The folder graph (folder -> included folder -> the first include line that makes the
    step), the engine files' includes of the game and the includes of libepoxy past GlApi.h."""
    files = set(sources(root))
    steps = collections.defaultdict(dict)
    engine_on_game = []
    epoxy = []
    for source in sorted(files):
        for number, target in includes(root, source):
            if source.startswith("engine/") and target.startswith("game/"):
                engine_on_game.append(f"{source}:{number}: includes {target}")
            if target.startswith("epoxy/") and source != GL_HEADER:
                epoxy.append(f"{source}:{number}: includes {target}, not {GL_HEADER}")
            if target in files and folder(target) != folder(source):
                steps[folder(source)].setdefault(folder(target), f"{source}:{number}: includes {target}")
    return steps, engine_on_game, epoxy


def cycles(steps):
    """Every group of folders that reach each other (strongly connected, Tarjan's algorithm),
    each as its folders in a closed walk through the group."""
    order, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(start):
        # Iterative, so a deep tree cannot run out of recursion.
        work = [(start, iter(sorted(steps.get(start, {}))))]
        order[start] = low[start] = len(order)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, nexts = work[-1]
            advanced = False
            for target in nexts:
                if target not in order:
                    order[target] = low[target] = len(order)
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(steps.get(target, {})))))
                    advanced = True
                    break
                if target in on_stack:
                    low[node] = min(low[node], order[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == order[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    nodes = set(steps) | {target for targets in steps.values() for target in targets}
    for node in sorted(nodes):
        if node not in order:
            visit(node)
    return [closed_walk(steps, group) for group in groups]


def closed_walk(steps, group):
    """A shortest way round from the group's first folder back to it, inside the group."""
    members = set(group)
    start = group[0]
    came_from = {start: None}
    queue = collections.deque([start])
    while queue:
        node = queue.popleft()
        for target in sorted(steps.get(node, {})):
            if target == start:
                walk = [node]
                while came_from[walk[-1]] is not None:
                    walk.append(came_from[walk[-1]])
                return list(reversed(walk)) + [start]
            if target in members and target not in came_from:
                came_from[target] = node
                queue.append(target)
    return group + [start]


def problems(root):
    steps, engine_on_game, epoxy = read_tree(root)
    found = []
    for walk in cycles(steps):
        found.append("include cycle: " + " -> ".join(walk))
        found.extend(f"  {steps[a][b]}" for a, b in zip(walk, walk[1:]))
    found.extend(f"engine includes the game: {line}" for line in engine_on_game)
    found.extend(f"GL outside its header: {line}" for line in epoxy)
    return found


def self_test():
    """The check on small trees: each broken tree is caught, the layered one passes."""
    cases = {
        "layered": ({"game/a/A.h": ["game/b/B.h", "engine/core/C.h"], "game/b/B.h": ["engine/core/C.h"],
                     "engine/core/C.h": ["vector"]}, []),
        "two folders": ({"game/a/A.cpp": ["game/b/B.h"], "game/b/B.cpp": ["game/a/A.h"],
                         "game/a/A.h": [], "game/b/B.h": []}, ["include cycle: game/a -> game/b -> game/a"]),
        "three folders": ({"game/a/A.h": ["game/b/B.h"], "game/b/B.h": ["game/c/C.h"],
                           "game/c/C.h": ["game/a/A.h"]}, ["include cycle: game/a -> game/b -> game/c -> game/a"]),
        "engine cycle": ({"engine/x/X.h": ["engine/y/Y.h"], "engine/y/Y.cpp": ["engine/x/X.h"],
                          "engine/y/Y.h": []}, ["include cycle: engine/x -> engine/y -> engine/x"]),
        "engine on game": ({"engine/x/X.cpp": ["game/g/G.h"], "game/g/G.h": ["engine/x/X.h"],
                            "engine/x/X.h": []}, ["include cycle: engine/x -> game/g -> engine/x",
                                                   "engine includes the game: engine/x/X.cpp:1: includes game/g/G.h"]),
        "engine on a game file that is gone": ({"engine/x/X.cpp": ["game/gone.h"]},
                                               ["engine includes the game: engine/x/X.cpp:1: includes game/gone.h"]),
        "GL through its header": ({"engine/render/gl/GlApi.h": ["epoxy/gl.h"],
                                   "engine/render/gl/Renderer.h": ["engine/render/gl/GlApi.h"]}, []),
        "GL past its header": ({"engine/render/gl/GlApi.h": ["epoxy/gl.h"], "engine/render/gl/New.h": ["epoxy/gl.h"]},
                               ["GL outside its header: engine/render/gl/New.h:1: includes epoxy/gl.h, "
                                "not engine/render/gl/GlApi.h"]),
    }
    failed = 0
    for name, (tree, expected) in cases.items():
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            for path, targets in tree.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text("".join(f'#include "{t}"\n' for t in targets))
            headlines = [line for line in problems(root) if not line.startswith("  ")]
        if headlines != expected:
            failed += 1
            print(f"self-test '{name}': expected {expected}, found {headlines}", file=sys.stderr)
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parents[1])
    parser.add_argument("--self-test", action="store_true", help="check the check on small trees")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    found = problems(args.root)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
