#!/usr/bin/env python3
"""Writes the game's front pages: data/scenes/MenuScene.json (the main menu and its settings
page), data/scenes/LevelSelection.json (the level page), and the alternative build list
data/builds/cars-and-levels/ (build.json and the scene in which the second car page and the
level page share one scene; `kerbside --build-list cars-and-levels` plays it).

Run it after changing a page (python3 data/tools/make_pages.py); the files it writes are checked
in, so the game never runs Python. Look at the pages after a change: kerbside --scene MenuScene
--screenshot FILE.png --frames 90 under xvfb-run, at 1280x720 and with --window 800x600.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kbpages.cars_page import BUILD_LIST, cars_and_levels_scene  # noqa: E402
from kbpages.levels import level_scene  # noqa: E402
from kbpages.menu import menu_scene  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUTS = [
    ("scenes/MenuScene.json", menu_scene),
    ("scenes/LevelSelection.json", level_scene),
    ("builds/cars-and-levels/build.json", lambda: BUILD_LIST),
    ("builds/cars-and-levels/scenes/CarSelection.json", cars_and_levels_scene),
]


def dumps(v, indent=0):
    """JSON with anything short kept on one line, so the pages stay small and their diffs
    readable."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) <= 118 - indent or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 1)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dumps(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + dumps(x, indent + 1) for x in v) + "\n" + " " * indent + "]"


def write(rel, doc, check):
    """Writes the file, or with `check` only compares it; returns whether it was up to date."""
    text = dumps(doc) + "\n"
    path = os.path.join(ROOT, rel)
    try:
        with open(path) as f:
            same = f.read() == text
    except OSError:
        same = False
    if not check and not same:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return same


if __name__ == "__main__":
    # --check: exit 1 naming the files that differ from what the generator makes (the build's
    # tests run this, so a page cannot change without its generator, nor the other way round).
    check = "--check" in sys.argv[1:]
    stale = [rel for rel, make in OUTPUTS if not write(rel, make(), check)]
    if check and stale:
        print("not what data/tools/make_pages.py writes (run it): " + ", ".join(stale))
        sys.exit(1)
