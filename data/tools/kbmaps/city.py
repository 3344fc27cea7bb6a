"""The city map, City1: a 3 x 3 grid of roads round four blocks, a ring of buildings."""
import math
import random

from .cars import TRAFFIC_COLOURS, parked_car, player_car_names
from .common import ROAD_W, ROAD_Y, STREET_FURNITURE_LAYER, part, solid, static_box, static_mesh, trigger
from .levels import (CITY_LEVELS, checkpoint, gate, later_rounds, level, parking_slot, passenger_level,
                     save_point, tailing_level, traffic_group, traffic_routes)
from .people import crowd
from .signals import traffic_lights
from .roads import junction, lamp, road_segment, tree_parts, zebra
from .scene import common_objects, sun
from .roadgraph import road_graph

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
    lamps = static_mesh(name + "Lamps", (0, 0.12, 0), furniture)
    lamps["layer"] = STREET_FURNITURE_LAYER
    objs.append(lamps)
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


# The lights at the middle crossing (its four approaches, north-south against east-west) and at
# the T of the middle road on the south ring road; each is (name, stop line on the lane's middle,
# heading driven, phase before the first switch).
CITY_LIGHTS = [
    ("CentreNorthbound", (2.5, -10.5), 0, 0), ("CentreSouthbound", (-2.5, 10.5), 180, 0),
    ("CentreEastbound", (-10.5, -2.5), 90, 1), ("CentreWestbound", (10.5, 2.5), 270, 1),
    ("SouthRingEastbound", (-7.5, -62.5), 90, 0), ("SouthRingWestbound", (7.5, -57.5), 270, 0),
    ("SouthStemSouthbound", (-2.5, -49.8), 180, 1),
]

# Pedestrians walk the pavements round the two built blocks, the ring's outer pavement, round
# the park's fountain and along its path; people stand talking in the park and on corners.
CITY_WALKS = [
    ("NorthEastBlock", [(7, 7), (7, 53), (53, 53), (53, 7)], 0.12),
    ("SouthWestBlock", [(-53, -53), (-53, -7), (-7, -7), (-7, -53)], 0.12),
    ("OuterPavement", [(-66.8, -66.8), (-66.8, 66.8), (66.8, 66.8), (66.8, -66.8)], 0.12),
    ("Fountain", [(-30 + 7 * math.cos(a * math.pi / 4), 30 + 7 * math.sin(a * math.pi / 4)) for a in range(8)], 0.125),
    ("ParkPath", [(-30, 9), (-30, 51)], 0.125),
]
CITY_GROUPS = [((-40, 40, 0.125), 3), ((-20, 20, 0.125), 4), ((-41, 19, 0.125), 3), ((8.5, 30, 0.12), 3),
               ((-8.5, -30, 0.12), 3), ((30, 66.5, 0.12), 3)]


def city_missions(rng):
    """The city's passenger and tailing levels (19 and 21), in the place of later rounds."""
    ring, north_east, south_west = CITY_TRAFFIC
    L = "Levels/"
    tail = tailing_level("Tailing", 120, (2.5, -55), 0,
                         [(2.5, -25), (2.5, 57.5), (57.5, 57.5), (57.5, 20)],
                         (2.5, -45, 0), (40, 57.5, 90),
                         traffic_group(L + "Tailing", [ring, south_west], rng))
    passenger = passenger_level("Passenger", 120, (2.5, -45), 0, (2.5, -28, 0), (30, -2.5, 90), 0.02,
                                traffic_group(L + "Passenger", [ring, south_west], rng), rng)
    return {9: tail, 11: passenger}


def city():
    rng = random.Random(11)
    statics = city_static(rng)
    levels = later_rounds(city_levels(random.Random(12)), CITY_LEVELS, city_missions(random.Random(13)))
    first = levels[0]["children"][0]["position"]
    objects = common_objects("CITY", first, 0, "#6FA6DE",
                             sun("#7A8498", "#C3CFDC", 70, 210)) + statics
    objects.append(traffic_routes(CITY_TRAFFIC))
    objects.append(traffic_lights(CITY_LIGHTS))
    objects.append(crowd(CITY_WALKS, CITY_GROUPS, random.Random(14)))
    objects.append({"name": "Levels", "children": levels})
    objects.append({"name": "LevelManager", "components": [{"type": "LevelManagerScript",
                                                             "_goLevelData": ["Levels/" + l["name"] for l in levels],
                                                             "_goCars": player_car_names()}]})
    return {"objects": objects + [road_graph(objects)]}
