#!/usr/bin/env python3
"""Writes scene, prefab and asset files in the one layout a level designer reads and diffs.

The layout: two-space indents; an object's keys in a fixed order (name, prefab, tag, layer,
active, position, rotation, scale, components, overrides, children; a component's type,
enabled, fields; anything else after them as written); an array of plain values (numbers,
texts, true/false) on one line when it fits in the line width; every other array and object
one entry per line. Values are never changed, only laid out.

    scripts/format_content.py [--check] [PATH ...]

PATH is a file or a folder (every .json under it); without one, content/scenes,
content/prefabs and content/assets. --check changes nothing and exits 1 naming every file
that is not in the layout.
"""

import json
import pathlib
import sys

LINE_WIDTH = 100
INDENT = "  "
KEY_ORDER = [
    # objects of scenes and prefabs
    "name", "prefab", "tag", "layer", "active", "position", "rotation", "scale",
    "components", "overrides", "children",
    # components and description assets
    "type", "enabled", "fields",
    # scene files and prefab files
    "objects", "root",
]
ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
DEFAULT_PATHS = [CONTENT / "scenes", CONTENT / "prefabs", CONTENT / "assets"]


def ordered_keys(obj):
    known = [k for k in KEY_ORDER if k in obj]
    return known + [k for k in obj if k not in KEY_ORDER]


def is_plain(value):
    return value is None or isinstance(value, (bool, int, float, str))


def scalar(value):
    return json.dumps(value, ensure_ascii=False)


def layout(value, depth, prefix_width, designer_order=False):
    """The text of `value` whose first line starts after `prefix_width` characters."""
    pad = INDENT * depth
    inner = INDENT * (depth + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        # A component's fields and a prefab's overrides keep the designer's order (a field may
        # be called "name" or "type"); every other object takes the fixed order.
        keys = list(value) if designer_order else ordered_keys(value)
        lines = []
        for k in keys:
            head = inner + scalar(k) + ": "
            keep = k in ("fields", "overrides") or (designer_order and isinstance(value[k], dict))
            lines.append(head + layout(value[k], depth + 1, len(head), keep))
        return "{\n" + ",\n".join(lines) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(is_plain(v) for v in value):
            one_line = "[" + ", ".join(scalar(v) for v in value) + "]"
            if prefix_width + len(one_line) + 1 <= LINE_WIDTH:
                return one_line
        lines = [inner + layout(v, depth + 1, len(inner)) for v in value]
        return "[\n" + ",\n".join(lines) + "\n" + pad + "]"
    return scalar(value)


def canonical(text):
    return layout(json.loads(text), 0, 0) + "\n"


def files_under(paths):
    for path in paths:
        path = pathlib.Path(path)
        if path.is_dir():
            yield from sorted(path.rglob("*.json"))
        elif path.suffix == ".json":
            yield path


def main(argv):
    check = "--check" in argv
    paths = [a for a in argv if a != "--check"] or DEFAULT_PATHS
    unformatted = []
    for file in files_under(paths):
        text = file.read_text(encoding="utf-8")
        try:
            wanted = canonical(text)
        except json.JSONDecodeError as error:
            print(f"{file}: not JSON: {error}", file=sys.stderr)
            return 2
        if text != wanted:
            unformatted.append(file)
            if not check:
                file.write_text(wanted, encoding="utf-8")
    if check and unformatted:
        for file in unformatted:
            print(f"{file}: not in the canonical layout (run scripts/format_content.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
