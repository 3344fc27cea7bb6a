#!/usr/bin/env python3
"""Writes the two gameplay maps, data/scenes/City1.json and data/scenes/Village1.json, and the
car templates data/templates/PlayerCar.json and TrafficCar.json.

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
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ROAD_W = 10.0
ROAD_Y = 0.02
ASPHALT = "#3A3B40"
JUNCTION = "#37383C"  # plain asphalt as dark as the grained road on average
CAR_LAYER = 8
CAR_REST_Y = 0.6   # the raycast car's body rests this high over the road
SPAWN_Y = 0.7      # start points sit a little higher, so a new car settles onto its wheels


def r2(v):
    return [round(float(x), 3) for x in v]


# ---- primitives ------------------------------------------------------------------------

def part(prim, pos, size, color, rot=None, look=None):
    p = {"primitive": prim, "position": r2(pos), "size": r2(size), "color": color}
    if rot:
        p["rotation"] = r2(rot)
    if look:
        p["look"] = look
    return p


def static_mesh(name, pos, parts, rot=None, collider=None):
    """Scenery drawn as one merged static mesh; `collider` is (size, centre) of a solid box."""
    o = {"name": name, "position": r2(pos),
         "components": [{"type": "MeshRenderer", "mesh": "Merged", "static": True, "parts": parts}]}
    if rot:
        o["rotation"] = r2(rot)
    if collider:
        size, centre = collider
        o["components"].append({"type": "BoxCollider", "size": r2(size), "center": r2(centre)})
    return o


def static_box(name, pos, size, color, look="Plain", collider=False, rot=None, mesh="Box"):
    o = {"name": name, "position": r2(pos), "components": [
        {"type": "MeshRenderer", "mesh": mesh, "static": True, "size": r2(size), "color": color, "look": look}]}
    if rot:
        o["rotation"] = r2(rot)
    if collider:
        o["components"].append({"type": "BoxCollider", "size": r2(size)})
    return o


def solid(name, pos, size, rot=None):
    """An invisible wall: the map's edge."""
    o = {"name": name, "position": r2(pos), "components": [{"type": "BoxCollider", "size": r2(size)}]}
    if rot:
        o["rotation"] = r2(rot)
    return o


def trigger(name, pos, size, tag=None, rot=None):
    o = {"name": name, "position": r2(pos), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": r2(size)}]}
    if tag:
        o["tag"] = tag
    if rot:
        o["rotation"] = r2(rot)
    return o


# ---- cars ------------------------------------------------------------------------------

def car_parts(body, base_y, roof="#D9E6EF"):
    """A small hatchback, its ground at local y = base_y."""
    y = base_y
    wheels = [part("Cylinder", (x, y + 0.35, z), (0.7, 0.28, 0.7), "#17171A", rot=(0, 0, 90))
              for x in (-0.82, 0.82) for z in (-1.3, 1.3)]
    hubs = [part("Cylinder", (x, y + 0.35, z), (0.36, 0.3, 0.36), "#B9BEC4", rot=(0, 0, 90))
            for x in (-0.84, 0.84) for z in (-1.3, 1.3)]
    return [
        part("Box", (0, y + 0.62, 0), (1.8, 0.55, 4.0), body),                      # body
        part("Box", (0, y + 0.42, 0), (1.84, 0.18, 4.06), "#2A2A2E"),               # sills and bumpers
        part("Box", (0, y + 1.13, -0.25), (1.56, 0.48, 2.0), "#2B3A48"),            # glasshouse
        part("Box", (0, y + 1.39, -0.3), (1.5, 0.06, 1.8), body),                   # roof panel
        part("Wedge", (0, y + 1.13, 1.0), (1.56, 0.48, 0.55), "#2B3A48"),           # windscreen
        part("Wedge", (0, y + 1.13, -1.5), (1.56, 0.48, 0.5), "#2B3A48", rot=(0, 180, 0)),  # rear screen
        part("Box", (-0.6, y + 0.7, 2.01), (0.36, 0.14, 0.04), "#FFF6D8"),          # headlights
        part("Box", (0.6, y + 0.7, 2.01), (0.36, 0.14, 0.04), "#FFF6D8"),
        part("Box", (-0.62, y + 0.72, -2.01), (0.34, 0.12, 0.04), "#C8141E"),       # tail lights
        part("Box", (0.62, y + 0.72, -2.01), (0.34, 0.12, 0.04), "#C8141E"),
    ] + wheels + hubs


def player_car_template():
    return {"comment": "The player's car: a raycast vehicle on a 1.2 t body, its engine note, and the missions' "
                       "trigger handler. The body rests 0.6 m over the road, so its look is drawn 0.6 m lower.",
            "object": {"name": "PlayerCar", "tag": "Player", "layer": CAR_LAYER, "components": [
                {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True,
                 "parts": car_parts("#E03C31", -CAR_REST_Y)},
                {"type": "Rigidbody", "mass": 1200},
                {"type": "BoxCollider", "size": [1.8, 0.9, 4.2], "center": [0, 0.35, 0]},
                {"type": "CarController"},
                {"type": "EngineSound"},
                {"type": "GAmeplayScript"}]}}


def traffic_car_template():
    return {"comment": "A computer-driven car: kinematic, a trigger body so that touching it is the player's hit "
                       "and never a pile-up. Each use adds its look (a Merged MeshRenderer in its own paint, "
                       "drawn from y = 0: the object sits on the road) and a WaypointFollower naming the path "
                       "it drives, since a path lives in the map and not in the template.",
            "object": {"name": "TrafficCar", "tag": "AICARS", "layer": CAR_LAYER, "components": [
                {"type": "Rigidbody", "isKinematic": True},
                {"type": "BoxCollider", "isTrigger": True, "size": [1.8, 1.4, 4.2], "center": [0, 0.8, 0]}]}}


TRAFFIC_COLOURS = ["#2F6FD0", "#F0F0F0", "#F2B01E", "#2FA050", "#7A4FC2", "#1F2A36", "#E06A1E", "#9AA3AD"]


def traffic_on(waypoints, name, speed, colour):
    """A TrafficCar driving the `waypoints` (object references) in order, round and round."""
    return {"template": "TrafficCar", "name": name, "components": [
        {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True, "parts": car_parts(colour, 0)},
        {"type": "WaypointFollower", "waypoints": waypoints, "speed": speed, "loop": True, "turnRate": 120}]}


def parked_car(name, pos, heading, colour):
    return static_mesh(name, pos, car_parts(colour, 0), rot=(0, heading, 0),
                       collider=((1.8, 1.4, 4.1), (0, 0.75, 0)))


# ---- road pieces -----------------------------------------------------------------------

def road_segment(name, a, b, y=ROAD_Y):
    """A straight two-lane road from point a to b (x, z) with lane marks along it."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    heading = math.degrees(math.atan2(dx, dz))
    mid = ((a[0] + b[0]) / 2, y, (a[1] + b[1]) / 2)
    return static_box(name, mid, (ROAD_W, 1, length), ASPHALT, "Asphalt", rot=(0, heading, 0), mesh="Plane")


def junction(name, x, z, size=ROAD_W, round_=False):
    # A plain asphalt square over the ends of the roads meeting there, so no lane marks cross.
    if round_:
        return static_box(name, (x, ROAD_Y + 0.004, z), (size, 0.01, size), JUNCTION, "Plain", mesh="Cylinder")
    return static_box(name, (x, ROAD_Y + 0.004, z), (size, 1, size), JUNCTION, "Plain", mesh="Plane")


def zebra(name, x, z, heading):
    """A pedestrian crossing: white bars across a road, drawn just over the asphalt."""
    bars = [part("Box", (-4 + i * 1.0 + 0.25, 0, 0), (0.5, 0.01, 3.0), "#E8E8E8") for i in range(8)]
    return static_mesh(name, (x, ROAD_Y + 0.008, z), bars, rot=(0, heading, 0))


def lamp(x, z, heading):
    """A street lamp on the pavement, its arm reaching out over the road at `heading`."""
    sx, sz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    return [part("Cylinder", (x, 2.5, z), (0.18, 5.0, 0.18), "#4A4F55"),
            part("Box", (x + 0.45 * sx, 5.0, z + 0.45 * sz), (0.1, 0.1, 0.9), "#4A4F55", rot=(0, heading, 0)),
            part("Box", (x + 0.95 * sx, 4.9, z + 0.95 * sz), (0.4, 0.16, 0.55), "#FFF1C0", rot=(0, heading, 0))]


def tree_parts(x, z, s, rng, far=False):
    green = rng.choice(["#3F7F3A", "#4B8A3C", "#356F35", "#5A9440"])
    if far:
        # Trees out in the fog: two tiers are enough at that distance, and cheaper to draw.
        return [part("Cylinder", (x, 0.9 * s, z), (0.35 * s, 1.8 * s, 0.35 * s), "#6B4A2E"),
                part("Cylinder", (x, 2.5 * s, z), (3.2 * s, 1.7 * s, 3.2 * s), green),
                part("Cylinder", (x, 3.9 * s, z), (1.9 * s, 1.5 * s, 1.9 * s), green)]
    return [part("Cylinder", (x, 0.9 * s, z), (0.35 * s, 1.8 * s, 0.35 * s), "#6B4A2E"),
            part("Cylinder", (x, 2.3 * s, z), (3.2 * s, 1.3 * s, 3.2 * s), green),
            part("Cylinder", (x, 3.4 * s, z), (2.3 * s, 1.1 * s, 2.3 * s), green),
            part("Cylinder", (x, 4.3 * s, z), (1.2 * s, 0.9 * s, 1.2 * s), green)]


# ---- shared scene parts ----------------------------------------------------------------

def sun(ambient, fog_colour, fog_start, fog_end, rot=(48, 35, 0)):
    return {"name": "Sun", "rotation": list(rot), "components": [
        {"type": "Light", "color": "#FFF2DC", "intensity": 1.0, "ambientColor": ambient, "fog": True,
         "fogColor": fog_colour, "fogStartDistance": fog_start, "fogEndDistance": fog_end}]}


def follow_camera(start, heading, sky="#7FB2E5"):
    h = math.radians(heading)
    pos = (start[0] - 7 * math.sin(h), 3.6, start[2] - 7 * math.cos(h))
    return {"name": "FollowCamera", "tag": "MainCamera", "position": r2(pos), "rotation": [14, heading, 0],
            "components": [
                {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 400,
                 "clearFlags": "Skybox", "skyTopColor": sky},
                {"type": "FollowCameraRig", "distance": 7.5, "height": 3.2, "heightDamping": 3,
                 "rotationDamping": 3.5}]}


def common_objects(title, first_start, first_heading, sky, light):
    return [
        {"name": "GameManager", "components": [{"type": "GameManagerScript"}]},
        {"name": "Flow", "components": [{"type": "SceneLink"}]},
        {"template": "SoundRig"},
        light,
        follow_camera(first_start, first_heading, sky),
        # The in-game HUD: mission text, timer, the on-screen driving controls, pause and the
        # level panels.
        {"name": "HUD", "template": "GameplayHud"},
    ]


# ---- levels ----------------------------------------------------------------------------

def level(name, objectives, children, start, heading, markers=None):
    path = "Levels/" + name
    targets = {"_levelObjects": [{"_LevelType": k, "_iTargetCount": n, "_iTimeforLevel": t}
                                 for k, n, t in objectives],
               "_StartPOS": path + "/StartPoint"}
    if markers:
        targets["_TargetsOnMap"] = [path + "/" + m for m in markers]
    start_obj = {"name": "StartPoint", "position": r2((start[0], SPAWN_Y, start[1])), "rotation": [0, heading, 0]}
    return {"name": name, "active": False, "components": [{"type": "LevelData", "_LevelTargets": targets}],
            "children": [start_obj] + children}


def parking_slot(pos, heading):
    """The marked bay: a bright painted outline and an arrow over it; the car is parked when its
    body covers both halves (4.2 m car, halves 1.3 m either side of the bay's centre)."""
    return {"name": "ParkingSlot", "position": r2(pos), "rotation": [0, heading, 0], "children": [
        {"name": "Marking", "position": [0, 0.035, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Plane", "size": [3.0, 1, 5.6], "color": "#FFD21F", "look": "ParkingBay"}]},
        {"name": "Beacon", "position": [0, 0, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Merged", "parts": [
                part("Box", (0, 3.2, 0), (0.5, 0.5, 0.5), "#FFD21F", rot=(45, 0, 45)),
                part("Cylinder", (0, 1.5, 0), (0.08, 2.6, 0.08), "#FFD21F"),
                part("Box", (0, 0.06, 2.7), (3.0, 0.06, 0.15), "#FFFFFF"),
                part("Box", (0, 0.06, -2.7), (3.0, 0.06, 0.15), "#FFFFFF")]}]},
        trigger("Front", (0, 1, 1.3), (2.8, 2, 1.2)),
        trigger("Back", (0, 1, -1.3), (2.8, 2, 1.2))]}


def lane_to_centre(pos, heading):
    """Goals are given on the lane the player drives; arches and lines span the whole road, so
    they stand on its centre line, half a road to the left of the lane."""
    h = math.radians(heading)
    return (pos[0] - ROAD_W / 4 * math.cos(h), pos[1] + ROAD_W / 4 * math.sin(h))


def gate(name, pos, heading, colour, width=ROAD_W, tag=None, trigger_name="Gate", banner="#FFFFFF"):
    """An arch across the road at a lane position, its trigger filling the road."""
    pos = lane_to_centre(pos, heading)
    half = width / 2 + 0.4
    parts_ = [part("Box", (-half, 2.5, 0), (0.4, 5.0, 0.4), colour),
              part("Box", (half, 2.5, 0), (0.4, 5.0, 0.4), colour),
              part("Box", (0, 5.0, 0), (2 * half + 0.4, 0.8, 0.3), colour),
              part("Box", (0, 5.0, -0.17), (2 * half - 1.5, 0.5, 0.05), banner)]
    return {"name": name, "position": r2((pos[0], 0, pos[1])), "rotation": [0, heading, 0], "children": [
        {"name": "Arch", "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": parts_}]},
        trigger(trigger_name, (0, 1.5, 0), (width, 3, 1.2), tag)]}


def checkpoint(i, pos, heading):
    return gate("Checkpoint%d" % i, pos, heading, "#20B8E8", tag="Checkpoint")


def save_point(pos, heading):
    """A line across the road at a lane position. A continue in the village puts the car back
    on it turned 90 degrees to the left of the save point's own heading, so the save point is
    turned 90 degrees right of the way the car drives; its trigger reaches across the whole road."""
    return trigger("SavePoint", (pos[0], 1, pos[1]), (1, 2, ROAD_W * 1.5), "Savepoint", rot=(0, heading + 90, 0))


def traffic_routes(routes):
    """The map's traffic loops, one object each with its waypoints as children; shared by the
    levels, whose own cars drive them."""
    return {"name": "TrafficRoutes", "children": [
        {"name": name, "children": [{"name": "P%d" % k, "position": r2((x, 0, z))} for k, (x, z) in enumerate(points)]}
        for name, points, _, _ in routes]}


def traffic_group(level_path, routes, rng):
    """The level's traffic cars on the map's routes, spread along each loop: each car is
    given the loop's waypoints starting from its own one."""
    out = []
    n = 0
    for ri, (route, points, cars, speed) in enumerate(routes):
        for c in range(cars):
            shift = (c * len(points)) // cars
            order = list(range(shift, len(points))) + list(range(shift))
            refs = ["TrafficRoutes/%s/P%d" % (route, k) for k in order]
            x, z = points[shift]
            car = traffic_on(refs, "Traffic%d" % n, speed, TRAFFIC_COLOURS[(n + ri) % len(TRAFFIC_COLOURS)])
            car["position"] = r2((x, 0, z))
            out.append(car)
            n += 1
    return out


# ---- the city --------------------------------------------------------------------------

GRID = (-60, 0, 60)


def city_static(rng):
    objs = []
    objs.append(static_box("Ground", (0, 0, 0), (700, 1, 700), "#6E8F58", "Grass", mesh="Plane"))
    objs.append(solid("GroundCollider", (0, -0.5, 0), (700, 1, 700)))
    # Roads: segments between the junctions of a 3 x 3 grid, the ring roads at +-60.
    for i, x in enumerate(GRID):
        for j in range(len(GRID) - 1):
            z0, z1 = GRID[j] + ROAD_W / 2, GRID[j + 1] - ROAD_W / 2
            objs.append(road_segment("RoadNS%d_%d" % (i, j), (x, z0), (x, z1)))
            objs.append(road_segment("RoadEW%d_%d" % (i, j), (z0, x), (z1, x), y=ROAD_Y + 0.001))
    for x in GRID:
        for z in GRID:
            objs.append(junction("Junction%d_%d" % (x, z), x, z))
    # Zebra crossings beside the middle junction and the ring's middle junctions.
    for k, (x, z, h) in enumerate([(0, -8, 0), (0, 8, 0), (-8, 0, 90), (8, 0, 90), (0, 52, 0), (0, -52, 0),
                                   (52, 0, 90), (-52, 0, 90)]):
        objs.append(zebra("Crossing%d" % k, x, z, h))

    # Blocks: between the roads, and an outer ring of blocks past the ring roads.
    inner = [(-55, -5), (5, 55)]
    blocks = []
    for bx in inner:
        for bz in inner:
            blocks.append((bx, bz))
    kinds = {(-55, 5): "park", (5, -55): "parking"}
    colours = ["#D8C8A8", "#B8B0C8", "#C89878", "#A8B8B0", "#E0D2B8", "#9FB3C8", "#C9A88B", "#D6D6CF"]
    for bi, ((x0, x1), (z0, z1)) in enumerate(blocks):
        kind = kinds.get((x0, z0), "buildings")
        objs += city_block("Block%d" % bi, x0, x1, z0, z1, kind, colours, rng)
    # The outer ring of buildings closes the map: past the ring roads' outer pavement.
    objs += city_edge(rng, colours)
    # A far skyline beyond the edge, fading into the fog.
    sky = []
    for k in range(40):
        a = 2 * math.pi * k / 40 + rng.uniform(-0.04, 0.04)
        d = rng.uniform(125, 150)
        h = rng.uniform(18, 55)
        w = rng.uniform(10, 18)
        sky.append(part("Box", (d * math.sin(a), h / 2, d * math.cos(a)), (w, h, w), rng.choice(colours),
                        rot=(0, math.degrees(a), 0), look="BuildingWindows"))
    objs.append(static_mesh("Skyline", (0, 0, 0), sky))
    # Invisible walls at the edge, in case a car mounts a pavement between buildings.
    for k, (x, z, sx, sz) in enumerate([(0, 84, 180, 1), (0, -84, 180, 1), (84, 0, 1, 180), (-84, 0, 1, 180)]):
        objs.append(solid("Edge%d" % k, (x, 3, z), (sx, 6, sz)))
    # Roadworks on the west ring road: driving into the fenced pit fails the level.
    objs += roadworks("Roadworks", -62.5, -28, 0)
    return objs


def roadworks(name, x, z, heading):
    cones = [part("Cylinder", (-1.7 + dx, 0.35, dz), (0.35, 0.7, 0.35), "#FF6A13")
             for dx in (0, 3.4) for dz in (-4, -2, 0, 2, 4)]
    barrier = [part("Box", (0, 0.6, -4.6), (4.2, 0.35, 0.15), "#F4F4F4", look="KerbStripes"),
               part("Box", (0, 0.6, 4.6), (4.2, 0.35, 0.15), "#F4F4F4", look="KerbStripes"),
               part("Box", (0, 0.03, 0), (3.2, 0.04, 8), "#6B5034")]
    return [static_mesh(name, (x, ROAD_Y, z), cones + barrier, rot=(0, heading, 0)),
            trigger(name + "Zone", (x, 1, z), (3.2, 2, 8), "LevelFailCollider", rot=(0, heading, 0))]


def pavement_block(name, x0, x1, z0, z1, colour="#A7A6A0"):
    """A raised pavement over the whole block with a kerb around it."""
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    h = 0.12
    parts_ = [part("Box", (0, h / 2, 0), (w - 0.6, h, d - 0.6), colour),
              part("Box", (0, 0.08, d / 2 - 0.15), (w, 0.16, 0.3), "#B5473A", look="KerbStripes"),
              part("Box", (0, 0.08, -d / 2 + 0.15), (w, 0.16, 0.3), "#B5473A", look="KerbStripes"),
              part("Box", (w / 2 - 0.15, 0.08, 0), (0.3, 0.16, d - 0.6), "#B5473A", look="KerbStripes"),
              part("Box", (-w / 2 + 0.15, 0.08, 0), (0.3, 0.16, d - 0.6), "#B5473A", look="KerbStripes")]
    return static_mesh(name, (cx, 0, cz), parts_, collider=((w, h, d), (0, h / 2, 0)))


def building(name, x, z, w, d, h, colour, rng):
    parts_ = [part("Box", (0, h / 2, 0), (w, h, d), colour, look="BuildingWindows"),
              part("Box", (0, h + 0.3, 0), (w + 0.4, 0.6, d + 0.4), "#6C6A66")]
    if rng.random() < 0.5:  # a roof box: lift machinery or a water tank
        parts_.append(part("Box", (rng.uniform(-w / 4, w / 4), h + 1.4, rng.uniform(-d / 4, d / 4)),
                           (w / 4, 1.8, d / 4), "#8A8782"))
    return static_mesh(name, (x, 0.12, z), parts_, collider=((w, h, d), (0, h / 2, 0)))


def city_block(name, x0, x1, z0, z1, kind, colours, rng):
    objs = []
    if kind == "parking":
        # The car park: asphalt inside a kerbed frame, open toward the middle road (x = 5).
        objs.append(static_box(name + "Lot", ((x0 + x1 - 3) / 2, ROAD_Y + 0.002, (z0 + z1) / 2),
                               (x1 - x0 - 3, 1, z1 - z0 - 6), "#4A4B50", "Plain", mesh="Plane"))
        # Pavement strips on the three closed sides.
        objs.append(pavement_block(name + "PavementS", x0, x1, z0, z0 + 3))
        objs.append(pavement_block(name + "PavementN", x0, x1, z1 - 3, z1))
        objs.append(pavement_block(name + "PavementE", x1 - 3, x1, z0 + 3, z1 - 3))
        # Two rows of bays, noses east, along z; the level's slot is one of the empty ones.
        rows = []
        bays = []
        for row_x in (24, 42):
            for k in range(8):
                z = z0 + 7 + k * 3.2 + 1.6
                rows.append((row_x, z))
                bays.append(part("Plane", (row_x, 0, z), (3.0, 1, 5.6), "#F2F2F2", look="ParkingBay", rot=(0, 90, 0)))
        objs.append(static_mesh(name + "Bays", (0, ROAD_Y + 0.005, 0), bays))
        taken = [0, 1, 3, 6, 7, 8, 10, 11, 14]
        for t in taken:
            x, z = rows[t]
            objs.append(parked_car("%sParked%d" % (name, t), (x, 0, z), 90 if t % 3 else 270,
                                   rng.choice(TRAFFIC_COLOURS)))
        # A ticket booth by the entry.
        objs.append(static_mesh(name + "Booth", (x1 - 8, 0.12, z1 - 5), [
            part("Box", (0, 1.3, 0), (2.4, 2.6, 2.4), "#E8E0D0", look="BuildingWindows"),
            part("Box", (0, 2.75, 0), (3.0, 0.3, 3.0), "#3BA0FF")], collider=((2.4, 2.6, 2.4), (0, 1.3, 0))))
        return objs
    objs.append(pavement_block(name + "Pavement", x0, x1, z0, z1, "#B0AEA6" if kind != "park" else "#A7A6A0"))
    if kind == "park":
        objs.append(static_box(name + "Lawn", ((x0 + x1) / 2, 0.125, (z0 + z1) / 2), (x1 - x0 - 6, 1, z1 - z0 - 6),
                               "#5E9A48", "Grass", mesh="Plane"))
        trees = []
        for k in range(14):
            a = 2 * math.pi * k / 14
            tx, tz = (x0 + x1) / 2 + 17 * math.cos(a), (z0 + z1) / 2 + 17 * math.sin(a)
            trees += tree_parts(tx, tz, rng.uniform(0.9, 1.25), rng)
        objs.append(static_mesh(name + "Trees", (0, 0.12, 0), trees))
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        objs.append(static_mesh(name + "Fountain", (cx, 0.12, cz), [
            part("Cylinder", (0, 0.3, 0), (9, 0.6, 9), "#C9C4B8"),
            part("Cylinder", (0, 0.55, 0), (8, 0.1, 8), "#3E86C8"),
            part("Cylinder", (0, 1.2, 0), (1.0, 2.4, 1.0), "#C9C4B8"),
            part("Cylinder", (0, 2.4, 0), (3.0, 0.3, 3.0), "#C9C4B8")], collider=((9, 1.2, 9), (0, 0.6, 0))))
        paths = [part("Box", (0, 0.01, 0), (2.5, 0.02, z1 - z0 - 6), "#C8B48C"),
                 part("Box", (0, 0.01, 0), (x1 - x0 - 6, 0.02, 2.5), "#C8B48C")]
        objs.append(static_mesh(name + "Paths", (cx, 0.125, cz), paths))
        return objs
    # Buildings: a 2 x 2 of footprints with alleys between them, set back 3 m for the pavement.
    cells = []
    span_x, span_z = (x1 - x0 - 6), (z1 - z0 - 6)
    for i in range(2):
        for j in range(2):
            w = span_x / 2 - 2 - rng.uniform(0, 3)
            d = span_z / 2 - 2 - rng.uniform(0, 3)
            cx = x0 + 3 + (i + 0.5) * span_x / 2 + (1 if i == 0 else -1) * (span_x / 4 - w / 2 - 1) * 0
            cz = z0 + 3 + (j + 0.5) * span_z / 2
            # Push each footprint toward the block's outer corner, so it fronts the pavement.
            cx += (-1 if i == 0 else 1) * (span_x / 2 - w) / 2
            cz += (-1 if j == 0 else 1) * (span_z / 2 - d) / 2
            h = rng.choice([9, 12, 15, 18, 24, 30]) + rng.uniform(-1, 1)
            cells.append((cx, cz, w, d, h))
    for k, (cx, cz, w, d, h) in enumerate(cells):
        objs.append(building("%sBuilding%d" % (name, k), cx, cz, w, d, h, rng.choice(colours), rng))
    # Street lamps and a few trees on the pavement.
    furniture = []
    for k in range(3):
        t = x0 + 8 + k * 17
        furniture += lamp(t, z0 + 1.2, 180) + lamp(t, z1 - 1.2, 0)
        u = z0 + 8 + k * 17
        furniture += lamp(x0 + 1.2, u, 270) + lamp(x1 - 1.2, u, 90)
    objs.append(static_mesh(name + "Lamps", (0, 0.12, 0), furniture))
    return objs


def city_edge(rng, colours):
    objs = []
    # Pavement strips on the outer side of the ring roads.
    e = 65
    objs.append(pavement_block("EdgePavementN", -e - 15, e + 15, e, e + 4))
    objs.append(pavement_block("EdgePavementS", -e - 15, e + 15, -e - 4, -e))
    objs.append(pavement_block("EdgePavementE", e, e + 4, -e, e))
    objs.append(pavement_block("EdgePavementW", -e - 4, -e, -e, e))
    k = 0
    for side in range(4):
        t = -72.0
        while t < 72:
            w = rng.uniform(12, 20)
            d = rng.uniform(10, 14)
            h = rng.choice([10, 14, 18, 22, 28, 36]) + rng.uniform(-1, 1)
            c = t + w / 2
            if c + w / 2 > 80:
                break
            off = e + 4 + 1 + d / 2
            if side == 0:
                x, z, bw, bd = c, off, w, d
            elif side == 1:
                x, z, bw, bd = c, -off, w, d
            elif side == 2:
                x, z, bw, bd = off, c, d, w
            else:
                x, z, bw, bd = -off, c, d, w
            objs.append(building("EdgeBuilding%d" % k, x, z, bw, bd, h, rng.choice(colours), rng))
            k += 1
            t += w + rng.uniform(1.5, 3)
    return objs


CITY_TRAFFIC = [
    # Each lane carries one route only, so two cars never drive through each other: the ring
    # road's outer lanes anticlockwise (steering past the roadworks on the west side), and the
    # inner lanes of the north-east and south-west blocks clockwise, which never meet.
    ("RingOuter", [(62.5, -62.5), (62.5, 62.5), (-62.5, 62.5), (-62.5, -20), (-57.5, -28), (-62.5, -36),
                   (-62.5, -62.5)], 2, 7),
    ("NorthEastBlock", [(2.5, 2.5), (2.5, 57.5), (57.5, 57.5), (57.5, 2.5)], 2, 7),
    ("SouthWestBlock", [(-57.5, -57.5), (-57.5, -2.5), (-2.5, -2.5), (-2.5, -57.5)], 2, 7),
]


def city_levels(rng):
    L = "Levels/"
    ring, north_east, south_west = CITY_TRAFFIC
    # Each level's traffic keeps off the lanes its goals lead along, so the player meets it
    # at junctions and in the other lane rather than always sitting behind it.
    levels = []

    # Level 1: park in the marked bay of the car park (south-east block), from the middle road.
    lv = "Parking"
    levels.append(level(lv, [("Parking", 1, 90)], [
        parking_slot((42, ROAD_Y, -55 + 7 + 4 * 3.2 + 1.6), 90),
        save_point((2.5, -39), 0)] + traffic_group(L + lv, [ring, north_east, south_west], rng), (2.5, -45), 0))

    # Level 2: three checkpoints round the north-east block.
    lv = "Checkpoints"
    levels.append(level(lv, [("CheckPoint", 3, 100)], [
        checkpoint(1, (2.5, 30), 0), checkpoint(2, (30, 57.5), 90), checkpoint(3, (57.5, 20), 180),
        save_point((2.5, 10), 0)] + traffic_group(L + lv, [ring, south_west], rng), (2.5, -30), 0,
        markers=["Checkpoint1", "Checkpoint2", "Checkpoint3"]))

    # Level 3: a timed run from the south ring road to the north-west corner.
    lv = "TimedRun"
    levels.append(level(lv, [("Time_Based", 1, 60)], [
        gate("StartLine", (-30, -57.5), 270, "#2FB84A", tag="Start", trigger_name="StartZone"),
        gate("FinishLine", (-57.5, 40), 0, "#E8E8E8", tag="End", trigger_name="EndZone", banner="#1A1A1A"),
        save_point((-57.5, 0), 0)] + traffic_group(L + lv, [ring], rng), (-2.5, -45), 180))

    # Level 7: a second parking, the bay at the far end of the west row.
    lv = "Parking2"
    levels.append(level(lv, [("Parking", 1, 75)], [
        parking_slot((24, ROAD_Y, -55 + 7 + 5 * 3.2 + 1.6), 270),
        save_point((30, -2.5), 90)] + traffic_group(L + lv, [ring, north_east], rng), (-30, -2.5), 90))

    # Level 8: checkpoints across the whole grid.
    lv = "Checkpoints2"
    levels.append(level(lv, [("CheckPoint", 4, 120)], [
        checkpoint(1, (-30, 2.5), 270), checkpoint(2, (-57.5, 30), 0), checkpoint(3, (-30, 57.5), 90),
        checkpoint(4, (57.5, -30), 180), save_point((-57.5, 10), 0)] + traffic_group(L + lv, [ring, south_west], rng),
        (2.5, -30), 0, markers=["Checkpoint1", "Checkpoint2", "Checkpoint3", "Checkpoint4"]))

    # Level 9: a faster timed run up the middle road and round to the east.
    lv = "TimedRun2"
    levels.append(level(lv, [("Time_Based", 1, 40)], [
        gate("StartLine", (2.5, -30), 0, "#2FB84A", tag="Start", trigger_name="StartZone"),
        gate("FinishLine", (57.5, 30), 180, "#E8E8E8", tag="End", trigger_name="EndZone", banner="#1A1A1A"),
        save_point((30, 57.5), 90)] + traffic_group(L + lv, [ring, south_west], rng), (2.5, -45), 0))
    return levels


# The catalogue's levels of each map, in the order of the map's level list (the level
# manager's index into `_goLevelData`).
CITY_LEVELS = [1, 2, 3, 7, 8, 9, 13, 14, 15, 19, 20, 21, 25, 26, 27, 28, 29, 30]
VILLAGE_LEVELS = [4, 5, 6, 10, 11, 12, 16, 17, 18, 22, 23, 24]
LATER_ROUND_TIME = [1.0, 0.85, 0.72]


def later_rounds(levels, catalogue):
    """Every level of the catalogue gets a level object: past the six authored layouts the
    layouts come round again with less time on the clock (15 % less each round)."""
    kinds = ["Parking", "Checkpoints", "TimedRun"]
    out = list(levels)
    for i in range(len(levels), len(catalogue)):
        base = levels[i % len(levels)]
        name = kinds[i % 3] + str(i // 3 + 1)
        text = json.dumps(base).replace('"Levels/%s/' % base["name"], '"Levels/%s/' % name)
        copy = json.loads(text)
        copy["name"] = name
        scale = LATER_ROUND_TIME[min(i // len(levels), len(LATER_ROUND_TIME) - 1)]
        for objective in copy["components"][0]["_LevelTargets"]["_levelObjects"]:
            objective["_iTimeforLevel"] = int(round(objective["_iTimeforLevel"] * scale))
        out.append(copy)
    return out


def city():
    rng = random.Random(11)
    statics = city_static(rng)
    levels = later_rounds(city_levels(random.Random(12)), CITY_LEVELS)
    first = levels[0]["children"][0]["position"]
    objects = common_objects("CITY", first, 0, "#6FA6DE",
                             sun("#7A8498", "#C3CFDC", 70, 210)) + statics
    objects.append(traffic_routes(CITY_TRAFFIC))
    objects.append({"name": "Levels", "children": levels})
    objects.append({"name": "LevelManager", "components": [{"type": "LevelManagerScript",
                                                             "_goLevelData": ["Levels/" + l["name"] for l in levels],
                                                             "_goCars": ["PlayerCar", "PlayerCar"]}]})
    return {"objects": objects}


# ---- the village -----------------------------------------------------------------------

# The loop road: an octagon round the village green.
VILLAGE_LOOP = [(-70, -30), (-50, -50), (50, -50), (70, -30), (70, 30), (50, 50), (-50, 50), (-70, 30)]


def house(name, x, z, heading, w, d, h, wall, roof, rng):
    # A gable roof at 45 degrees: a wall-coloured prism (a box turned 45 degrees about the ridge,
    # its lower half inside the walls) under two roof slabs that overhang the walls a little.
    s = w / math.sqrt(2)
    slab = w / math.sqrt(2) + 0.7
    t = 0.22
    o = t / 2 / math.sqrt(2)
    parts_ = [part("Box", (0, h / 2, 0), (w, h, d), wall),
              part("Box", (0, h, 0), (s, s, d), wall, rot=(0, 0, 45)),
              part("Box", (-w / 4 - o, h + w / 4 + o, 0), (slab, t, d + 0.6), roof, rot=(0, 0, 45)),
              part("Box", (w / 4 + o, h + w / 4 + o, 0), (slab, t, d + 0.6), roof, rot=(0, 0, -45)),
              part("Box", (0, 1.05, d / 2 + 0.02), (1.1, 2.1, 0.06), "#6B3F22"),            # door
              part("Box", (-w / 4 - 0.3, h * 0.55, d / 2 + 0.02), (1.2, 1.0, 0.06), "#9CC4E0"),
              part("Box", (w / 4 + 0.3, h * 0.55, d / 2 + 0.02), (1.2, 1.0, 0.06), "#9CC4E0"),
              part("Box", (-w / 4 - 0.3, h * 0.55, -d / 2 - 0.02), (1.2, 1.0, 0.06), "#9CC4E0"),
              part("Box", (w / 4 + 0.3, h * 0.55, -d / 2 - 0.02), (1.2, 1.0, 0.06), "#9CC4E0"),
              part("Box", (w / 4, h + w / 4 + 0.6, d / 4), (0.6, 1.6, 0.6), "#8A4A3A")]      # chimney
    return static_mesh(name, (x, 0, z), parts_, rot=(0, heading, 0), collider=((w, h, d), (0, h / 2, 0)))


def village_static(rng):
    objs = []
    objs.append(static_box("Ground", (0, 0, 0), (700, 1, 700), "#5E9A48", "Grass", mesh="Plane"))
    objs.append(solid("GroundCollider", (0, -0.5, 0), (700, 1, 700)))
    n = len(VILLAGE_LOOP)
    for k in range(n):
        a, b = VILLAGE_LOOP[k], VILLAGE_LOOP[(k + 1) % n]
        objs.append(road_segment("Road%d" % k, a, b, y=ROAD_Y + 0.001 * (k % 2)))
        objs.append(junction("Bend%d" % k, a[0], a[1], size=ROAD_W, round_=True))
    # A lane across the middle, from the west bend pair to the east, through the village square.
    objs.append(road_segment("LaneW", (-70, 0), (-16, 0), y=ROAD_Y + 0.002))
    objs.append(road_segment("LaneE", (16, 0), (70, 0), y=ROAD_Y + 0.002))
    objs.append(junction("LaneJoinW", -70, 0, size=ROAD_W))
    objs.append(junction("LaneJoinE", 70, 0, size=ROAD_W))
    # The square: cobbles round a green with a well, a car park on its south side.
    # Paving: the grass look's mottling in stone colours (the asphalt look would paint lane marks).
    objs.append(static_box("Square", (0, ROAD_Y + 0.003, 0), (32, 1, 24), "#9A9284", "Grass", mesh="Plane"))
    objs.append(static_mesh("Well", (0, 0, 4), [
        part("Cylinder", (0, 0.5, 0), (3, 1, 3), "#9A948A"),
        part("Cylinder", (0, 0.98, 0), (2.4, 0.05, 2.4), "#2E6FA8"),
        part("Box", (-1.2, 1.8, 0), (0.2, 1.6, 0.2), "#6B4A2E"),
        part("Box", (1.2, 1.8, 0), (0.2, 1.6, 0.2), "#6B4A2E"),
        part("Box", (0, 2.8, 0), (3.2, 0.6, 1.8), "#8A3A2A", rot=(0, 0, 0))], collider=((3, 1.2, 3), (0, 0.6, 0))))
    bays = [part("Plane", (-9 + k * 3.2, 0, -8.5), (3.0, 1, 5.6), "#F2F2F2", look="ParkingBay") for k in range(7)]
    objs.append(static_mesh("SquareBays", (0, ROAD_Y + 0.006, 0), bays))
    for k in (0, 2, 5):
        objs.append(parked_car("Parked%d" % k, (-9 + k * 3.2, 0, -8.5), 0 if k != 2 else 180,
                               rng.choice(TRAFFIC_COLOURS)))
    # Houses along the loop, facing the road, outside and inside it.
    walls = ["#F2E6CF", "#E8D9B5", "#F4F1EA", "#E6CBB0", "#D9E2D0", "#F0DCC8"]
    roofs = ["#A8432F", "#8C3B2A", "#5B4A44", "#B5603A", "#4F5B66"]
    k = 0
    for seg in range(n):
        a, b = VILLAGE_LOOP[seg], VILLAGE_LOOP[(seg + 1) % n]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        nx, nz = uz, -ux  # the right of the direction of travel: outside the loop (it runs anticlockwise)
        heading = math.degrees(math.atan2(ux, uz))
        t = 12.0
        while t < length - 12:
            for side in (1, -1):
                if rng.random() < 0.35:
                    continue
                w, d, h = rng.uniform(6.5, 8.5), rng.uniform(7, 10), rng.uniform(3.4, 4.4)
                off = ROAD_W / 2 + 4 + d / 2
                x = a[0] + ux * t + nx * off * side
                z = a[1] + uz * t + nz * off * side
                # Keep the middle lane and the square clear.
                if abs(z) < 12 and abs(x) < 60:
                    continue
                # The house's front (its +z) looks at the road.
                face = heading + (-90 if side > 0 else 90)
                objs.append(house("House%d" % k, x, z, face, w, d, h, rng.choice(walls), rng.choice(roofs), rng))
                k += 1
            t += rng.uniform(14, 20)
    # Houses round the square.
    for x, z, face in [(-22, 11, 90), (22, 11, 270), (-22, -11, 90), (22, -11, 270), (-8, 20, 180), (8, 20, 180)]:
        objs.append(house("House%d" % k, x, z, face, 8, 7, 4, rng.choice(walls), rng.choice(roofs), rng))
        k += 1
    # A church at the north of the green.
    objs.append(static_mesh("Church", (0, 0, 34), [
        part("Box", (0, 3.5, 0), (9, 7, 16), "#E9E4D8"),
        part("Box", (0, 7, 0), (6.36, 6.36, 16), "#E9E4D8", rot=(0, 0, 45)),
        part("Box", (-2.3, 9.3, 0), (7.1, 0.25, 16.6), "#5B4A44", rot=(0, 0, 45)),
        part("Box", (2.3, 9.3, 0), (7.1, 0.25, 16.6), "#5B4A44", rot=(0, 0, -45)),
        part("Box", (0, 7, -9.5), (4, 14, 4), "#E9E4D8"),
        part("Box", (0, 14.3, -9.5), (4.4, 0.6, 4.4), "#5B4A44"),
        part("Cylinder", (0, 16.6, -9.5), (1.2, 4.0, 1.2), "#5B4A44"),
        part("Box", (0, 19.2, -9.5), (0.15, 1.2, 0.15), "#D8B24A"),
        part("Box", (0, 19.4, -9.5), (0.7, 0.15, 0.15), "#D8B24A"),
        part("Box", (0, 2, 8.02), (2, 4, 0.1), "#6B3F22")], collider=((9, 7, 20), (0, 3.5, -2))))
    # Trees: in clumps on the green and in a wood outside the loop.
    trees = []
    colliders = []
    tree_spots = []
    for _ in range(40):
        x, z = rng.uniform(-55, 55), rng.uniform(-40, 40)
        if abs(z) < 16 or (abs(x) < 28 and abs(z) < 28) or abs(z - 34) < 12 and abs(x) < 10:
            continue
        tree_spots.append((x, z))
    for _ in range(120):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(95, 150)
        tree_spots.append((d * math.cos(a), d * math.sin(a) * 0.8))
    for i, (x, z) in enumerate(tree_spots):
        s = rng.uniform(0.9, 1.5)
        trees += tree_parts(x, z, s, rng, far=math.hypot(x, z) > 95)
        if math.hypot(x, z) < 120:
            colliders.append(solid("TreeTrunk%d" % i, (x, 1.5, z), (0.6 * s, 3, 0.6 * s)))
    objs.append(static_mesh("Trees", (0, 0, 0), trees))
    objs += colliders
    # Hedges along the loop's outside, and fields beyond.
    hedges = []
    for seg in range(n):
        a, b = VILLAGE_LOOP[seg], VILLAGE_LOOP[(seg + 1) % n]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        ux, uz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        heading = math.degrees(math.atan2(ux, uz))
        for side in (1,):
            off = ROAD_W / 2 + 20
            hx = (a[0] + b[0]) / 2 + uz * off
            hz = (a[1] + b[1]) / 2 - ux * off
            hedges.append(part("Box", (hx, 0.7, hz), (1.2, 1.4, length * 0.7), "#3E6E32", rot=(0, heading, 0)))
    objs.append(static_mesh("Hedges", (0, 0, 0), hedges))
    fields = []
    for k, (x, z, w, d, c) in enumerate([(-120, 0, 50, 90, "#B8A24A"), (120, 10, 50, 70, "#8FB052"),
                                         (0, 110, 120, 40, "#A6B85A"), (0, -110, 120, 40, "#C2AE58")]):
        fields.append(part("Plane", (x, 0.01, z), (w, 1, d), c))
    objs.append(static_mesh("Fields", (0, 0, 0), [dict(f, look="Grass") for f in fields]))
    # A pond on the green.
    objs.append(static_box("Pond", (-38, 0.03, -28), (14, 0.02, 9), "#3C82B8", mesh="Cylinder"))
    # The village's edge: a fence of posts the car cannot pass.
    for k, (x, z, sx, sz) in enumerate([(0, 92, 200, 1), (0, -92, 200, 1), (92, 0, 1, 200), (-92, 0, 1, 200)]):
        objs.append(solid("Edge%d" % k, (x, 3, z), (sx, 6, sz)))
    # A tractor parked in a field gate.
    objs.append(static_mesh("Tractor", (78, 0, -12), [
        part("Box", (0, 1.2, 0.4), (1.6, 1.0, 2.6), "#2F8F3A"),
        part("Box", (0, 2.1, -0.5), (1.4, 1.2, 1.4), "#D9E6EF"),
        part("Cylinder", (-0.9, 0.8, -0.6), (1.6, 0.4, 1.6), "#1A1A1A", rot=(0, 0, 90)),
        part("Cylinder", (0.9, 0.8, -0.6), (1.6, 0.4, 1.6), "#1A1A1A", rot=(0, 0, 90)),
        part("Cylinder", (-0.8, 0.45, 1.3), (0.9, 0.3, 0.9), "#1A1A1A", rot=(0, 0, 90)),
        part("Cylinder", (0.8, 0.45, 1.3), (0.9, 0.3, 0.9), "#1A1A1A", rot=(0, 0, 90))],
        collider=((2, 2.6, 3.4), (0, 1.3, 0.2))))
    # A muddy ditch off the east lane: a car in it has failed the level.
    objs.append(static_box("Ditch", (84, 0.025, 0), (10, 1, 8), "#5A4630", mesh="Plane"))
    objs.append(trigger("DitchZone", (84, 1, 0), (10, 2, 8), "LevelFailCollider"))
    return objs


def loop_lane(offset, forward=True):
    """The loop's waypoints on the lane `offset` metres right of its centre line, driven in the
    loop's own order (anticlockwise seen from above) or against it."""
    pts = VILLAGE_LOOP if forward else list(reversed(VILLAGE_LOOP))
    n = len(pts)
    out = []
    for k in range(n):
        p_prev, p, p_next = pts[k - 1], pts[k], pts[(k + 1) % n]
        # The sum of the two segments' right normals points along the bend's bisector; its length
        # m is 2 cos(half the turn), and the lane's corner lies offset / cos(half the turn) out.
        nxs = nzs = 0.0
        for a, b in ((p_prev, p), (p, p_next)):
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            nxs += (b[1] - a[1]) / length
            nzs += -(b[0] - a[0]) / length
        m2 = nxs * nxs + nzs * nzs
        out.append((p[0] + nxs * 2 * offset / m2, p[1] + nzs * 2 * offset / m2))
    return out


def village_traffic():
    return [("LoopAnticlockwise", loop_lane(2.5, True), 2, 7), ("LoopClockwise", loop_lane(2.5, False), 2, 7)]


def village_levels(rng):
    L = "Levels/"
    traffic = village_traffic()
    levels = []
    # Level 4: park in the square's marked bay, from the west lane.
    lv = "Parking"
    levels.append(level(lv, [("Parking", 1, 90)], [
        parking_slot((-9 + 3 * 3.2, ROAD_Y, -8.5), 0), save_point((-40, -2.5), 90)]
        + traffic_group(L + lv, traffic, rng), (-62, -2.5), 90))
    # Level 5: checkpoints round the loop.
    lv = "Checkpoints"
    levels.append(level(lv, [("CheckPoint", 3, 100)], [
        checkpoint(1, (0, 47.5), 90), checkpoint(2, (67.5, 0), 180), checkpoint(3, (0, -47.5), 270),
        save_point((67.5, 20), 180)] + traffic_group(L + lv, traffic[1:], rng), (-67.5, -10), 0,
        markers=["Checkpoint1", "Checkpoint2", "Checkpoint3"]))
    # Level 6: a timed run half round the loop.
    lv = "TimedRun"
    levels.append(level(lv, [("Time_Based", 1, 50)], [
        gate("StartLine", (-30, 47.5), 90, "#2FB84A", tag="Start", trigger_name="StartZone"),
        gate("FinishLine", (30, -47.5), 270, "#E8E8E8", tag="End", trigger_name="EndZone", banner="#1A1A1A"),
        save_point((67.5, 0), 180)] + traffic_group(L + lv, traffic[:1], rng), (-67.5, 20), 0))
    # Level 10: park by the square from the east lane, facing the other way.
    lv = "Parking2"
    levels.append(level(lv, [("Parking", 1, 75)], [
        parking_slot((-9 + 6 * 3.2, ROAD_Y, -8.5), 180), save_point((40, 2.5), 270)]
        + traffic_group(L + lv, traffic, rng), (62, 2.5), 270))
    # Level 11: checkpoints the other way round, through the middle lane.
    lv = "Checkpoints2"
    levels.append(level(lv, [("CheckPoint", 4, 110)], [
        checkpoint(1, (-40, 2.5), 270), checkpoint(2, (-67.5, 20), 0), checkpoint(3, (0, 47.5), 90),
        checkpoint(4, (67.5, -10), 180), save_point((-67.5, 10), 0)] + traffic_group(L + lv, traffic, rng),
        (-20, 2.5), 270, markers=["Checkpoint1", "Checkpoint2", "Checkpoint3", "Checkpoint4"]))
    # Level 12: from the west side to the east lane against the clock, round the loop or
    # back through the square.
    lv = "TimedRun2"
    levels.append(level(lv, [("Time_Based", 1, 45)], [
        gate("StartLine", (-67.5, 10), 0, "#2FB84A", tag="Start", trigger_name="StartZone"),
        gate("FinishLine", (40, -2.5), 90, "#E8E8E8", tag="End", trigger_name="EndZone", banner="#1A1A1A"),
        save_point((-67.5, 22), 0)] + traffic_group(L + lv, traffic[1:], rng), (-67.5, -5), 0))
    return levels


def village():
    rng = random.Random(21)
    statics = village_static(rng)
    levels = later_rounds(village_levels(random.Random(22)), VILLAGE_LEVELS)
    first = levels[0]["children"][0]["position"]
    objects = common_objects("VILLAGE", first, 90, "#8CC0EA",
                             sun("#8A96A0", "#D6E2E6", 80, 230, rot=(42, 120, 0))) + statics
    objects.append(traffic_routes(village_traffic()))
    objects.append({"name": "Levels", "children": levels})
    objects.append({"name": "LevelManager", "components": [{"type": "LevelManagerScript",
                                                             "_goLevelData": ["Levels/" + l["name"] for l in levels],
                                                             "_goCars": ["PlayerCar", "PlayerCar"]}]})
    return {"objects": objects}


def dumps(v, indent=0):
    """JSON with anything short kept on one line: a mesh part or a small component reads as one
    line, so the written maps stay small and their diffs readable."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) <= 118 - indent or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 1)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dumps(x, indent + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + dumps(x, indent + 1) for x in v) + "\n" + " " * indent + "]"


def write(rel, doc):
    with open(os.path.join(ROOT, rel), "w") as f:
        f.write(dumps(doc))
        f.write("\n")


if __name__ == "__main__":
    write("templates/PlayerCar.json", player_car_template())
    write("templates/TrafficCar.json", traffic_car_template())
    write("scenes/City1.json", city())
    write("scenes/Village1.json", village())
