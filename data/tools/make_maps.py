#!/usr/bin/env python3
"""Writes the two gameplay maps, data/scenes/City1.json and data/scenes/Village1.json, the car
showroom data/scenes/CarSelection.json, and the car templates: one per player car of the
garage (kbmaps/cars.py), PlayerCar.json, TrafficCar.json and PlayerCarLook.json (the saloon's
look with its upgrades, for the watch-to-unlock popup), and the people's figure Person.json.

Run it after changing a layout (python3 data/tools/make_maps.py); the files it writes are
checked in, so the game itself never needs Python.

Conventions: metres, +z is north, heading 0 faces north and 90 faces east. Traffic keeps to the
right: a road of width 10 along z has its northbound lane at x = +2.5. Everything that never
moves is a static renderer, so the render system folds a whole map into a few draw calls; the
level objects (one per level of the map's catalogue, all inactive until the level manager picks
one) hold only what a level adds: its start point, goals, save point and its own traffic cars,
which drive the map's shared routes. The on-screen controls and panels come from the gameplay
HUD template (data/templates/GameplayHud.json).

After a change, look at the maps (kerbside --scene City1 --screenshot FILE.png --frames 120
under xvfb-run) and run the map scenarios: tests/scenarios/loading-progress.ks counts the
village's objects, and the drive scenarios steer along these roads.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kbmaps.cars import garage_templates, player_car_look_template, traffic_car_template  # noqa: E402
from kbmaps.city import city  # noqa: E402
from kbmaps.common import write  # noqa: E402
from kbmaps.people import person_template  # noqa: E402
from kbmaps.showroom import showroom  # noqa: E402
from kbmaps.village import village  # noqa: E402

OUTPUTS = garage_templates() + [("templates/TrafficCar.json", traffic_car_template),
                                ("templates/PlayerCarLook.json", player_car_look_template),
                                ("templates/Person.json", person_template),
                                ("scenes/City1.json", city), ("scenes/Village1.json", village),
                                ("scenes/CarSelection.json", showroom)]

if __name__ == "__main__":
    # --check: exit 1 naming the files that differ from what the generator makes (the build's
    # tests run this, so a generator change cannot land without its regenerated maps).
    check = "--check" in sys.argv[1:]
    stale = [rel for rel, make in OUTPUTS if not write(rel, make(), check)]
    if check and stale:
        print("not what data/tools/make_maps.py writes (run it): " + ", ".join(stale))
        sys.exit(1)
