"""The city map, City1: a 5 x 3 grid of roads round eight blocks (downtown towers, a park, a car
park, the mall and its car park, the station square, an industrial yard with loading bays, the
hospital), long avenues east to west, a ring of buildings."""
import math
import random

from .cars import TRAFFIC_COLOURS, parked_car, player_car_names
from .common import ROAD_W, ROAD_Y, STREET_FURNITURE_LAYER, part, solid, static_box, static_mesh, trigger
from .levels import (CITY_LEVELS, checkpoint, checkpoint_level, level, parking_level, parking_slot,
                     passenger_level, save_point, tailing_level, timed_level, traffic_group, traffic_routes)
from .people import crowd
from .signals import traffic_lights
from .roads import junction, lamp, road_segment, tree_parts, zebra
from .scene import common_objects, sun
from .roadgraph import road_graph

GRID_X = (-120, -60, 0, 60, 120)
GRID_Z = (-60, 0, 60)
EDGE_X, EDGE_Z = 125, 65


def city_static(rng):
    objs = []
    objs.append(static_box("Ground", (0, 0, 0), (700, 1, 700), "#6E8F58", "Grass", mesh="Plane"))
    objs.append(solid("GroundCollider", (0, -0.5, 0), (700, 1, 700)))
    # Roads: segments between the junctions of the grid; the avenues run east to west.
    for i, x in enumerate(GRID_X):
        for j in range(len(GRID_Z) - 1):
            z0, z1 = GRID_Z[j] + ROAD_W / 2, GRID_Z[j + 1] - ROAD_W / 2
            objs.append(road_segment("RoadNS%d_%d" % (i, j), (x, z0), (x, z1)))
    for j, z in enumerate(GRID_Z):
        for i in range(len(GRID_X) - 1):
            x0, x1 = GRID_X[i] + ROAD_W / 2, GRID_X[i + 1] - ROAD_W / 2
            objs.append(road_segment("RoadEW%d_%d" % (j, i), (x0, z), (x1, z), y=ROAD_Y + 0.001))
    for x in GRID_X:
        for z in GRID_Z:
            objs.append(junction("Junction%d_%d" % (x, z), x, z))
    # Zebra crossings beside the middle junction and the ring's middle junctions.
    for k, (x, z, h) in enumerate([(0, -8, 0), (0, 8, 0), (-8, 0, 90), (8, 0, 90), (0, 52, 0), (0, -52, 0),
                                   (52, 0, 90), (-52, 0, 90)]):
        objs.append(zebra("Crossing%d" % k, x, z, h))

    # Blocks: between the roads, and an outer ring of buildings past the outer roads.
    blocks = [((x0 + 5, x1 - 5), (z0 + 5, z1 - 5)) for x0, x1 in zip(GRID_X, GRID_X[1:])
              for z0, z1 in zip(GRID_Z, GRID_Z[1:])]
    kinds = {(-55, 5): "park", (5, -55): "parking", (-115, -55): "mall", (-115, 5): "station",
             (65, -55): "yard", (65, 5): "hospital"}
    colours = ["#D8C8A8", "#B8B0C8", "#C89878", "#A8B8B0", "#E0D2B8", "#9FB3C8", "#C9A88B", "#D6D6CF"]
    for bi, ((x0, x1), (z0, z1)) in enumerate(blocks):
        kind = kinds.get((x0, z0), "buildings")
        objs += city_block("Block%d" % bi, x0, x1, z0, z1, kind, colours, rng)
    # The outer ring of buildings closes the map: past the ring roads' outer pavement.
    objs += city_edge(rng, colours)
    # A far skyline beyond the edge, fading into the fog.
    sky = []
    for k in range(48):
        a = 2 * math.pi * k / 48 + rng.uniform(-0.04, 0.04)
        d = rng.uniform(125, 150)
        h = rng.uniform(18, 55)
        w = rng.uniform(10, 18)
        sky.append(part("Box", (1.55 * d * math.sin(a), h / 2, d * math.cos(a)), (w, h, w), rng.choice(colours),
                        rot=(0, math.degrees(a), 0), look="BuildingWindows"))
    objs.append(static_mesh("Skyline", (0, 0, 0), sky))
    # Invisible walls at the edge, in case a car mounts a pavement between buildings.
    for k, (x, z, sx, sz) in enumerate([(0, 84, 300, 1), (0, -84, 300, 1), (144, 0, 1, 180), (-144, 0, 1, 180)]):
        objs.append(solid("Edge%d" % k, (x, 3, z), (sx, 6, sz)))
    # Roadworks on the east outer road's southbound lane: driving into the fenced pit fails the level.
    objs += roadworks("Roadworks", 117.5, -30, 0)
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


def bay_row(x, z0, count, heading, taken, name, rng, pitch=3.2):
    """A row of marked bays along z from `z0`, noses at `heading`; `taken` bays hold parked cars.
    Returns the painted bays (mesh parts) and the parked cars."""
    bays, cars = [], []
    for k in range(count):
        z = z0 + k * pitch + pitch / 2
        bays.append(part("Plane", (x, 0, z), (3.0, 1, 5.6), "#F2F2F2", look="ParkingBay", rot=(0, 90, 0)))
        if k in taken:
            cars.append(parked_car("%sParked%d" % (name, k), (x, 0, z), heading if rng.random() < 0.7 else heading + 180,
                                   rng.choice(TRAFFIC_COLOURS)))
    return bays, cars


def bay_z(z0, k, pitch=3.2):
    return z0 + k * pitch + pitch / 2


# The mall car park's rows (x, first bay's near edge, bays) and the bays taken; the yard's docks;
# the hospital's car park. Levels park in the free ones.
MALL_ROWS = [(-88, -50, 12, (0, 1, 2, 4, 5, 7, 9, 10)), (-75, -50, 12, (0, 2, 3, 4, 6, 7, 9, 10))]
YARD_DOCKS = [-46, -38, -30, -22, -14]
YARD_DOCK_X = 99.5
HOSPITAL_ROW = (72, 9, 12, (0, 3, 4, 7, 9, 11))


def mall_block(name, x0, x1, z0, z1, colours, rng):
    objs = [static_box(name + "Lot", (-80.5, ROAD_Y + 0.002, (z0 + z1) / 2), (31, 1, z1 - z0 - 6), "#4A4B50", "Plain",
                       mesh="Plane"),
            pavement_block(name + "PavementS", x0, x1, z0, z0 + 3), pavement_block(name + "PavementN", x0, x1, z1 - 3, z1),
            pavement_block(name + "Forecourt", x0, -96, z0 + 3, z1 - 3, "#C9C2B2")]
    # The mall: a long low hall with a glass front toward its car park and a sign band.
    objs.append(static_mesh(name + "Hall", (-106, 0.12, (z0 + z1) / 2), [
        part("Box", (0, 5, 0), (16, 10, 42), "#E3D9C6", look="BuildingWindows"),
        part("Box", (8.05, 3, 0), (0.1, 4, 30), "#7FB6D8"),
        part("Box", (8.1, 8.2, 0), (0.2, 1.6, 20), "#D8322E"),
        part("Box", (0, 10.3, 0), (16.6, 0.6, 42.6), "#6C6A66")], collider=((16, 10, 42), (0, 5, 0))))
    bays = []
    for x, first, count, taken in MALL_ROWS:
        b, cars = bay_row(x, first, count, 90 if x < -80 else 270, taken, name + "Row%d" % abs(x), rng)
        bays += b
        objs += cars
    objs.append(static_mesh(name + "Bays", (0, ROAD_Y + 0.005, 0), bays))
    return objs


def station_block(name, x0, x1, z0, z1, colours, rng):
    objs = [pavement_block(name + "Square", x0, x1, z0, z1, "#C4BBA8")]
    objs.append(static_mesh(name + "Hall", (-90, 0.12, 46), [
        part("Box", (0, 6, 0), (44, 12, 14), "#B8664A", look="BuildingWindows"),
        part("Box", (0, 6, -7.1), (30, 5, 0.2), "#9CC4E0"),
        part("Box", (0, 12.5, 0), (46, 1, 15), "#5B4A44"),
        part("Box", (0, 11, 0), (8, 22, 8), "#B8664A"),
        part("Cylinder", (0, 17, -4.1), (3, 0.2, 3), "#F4F1EA", rot=(90, 0, 0)),
        part("Box", (0, 23, 0), (8.6, 1.2, 8.6), "#5B4A44")], collider=((44, 12, 14), (0, 6, 0))))
    # The square before it: a statue on a plinth, benches, trees in planters.
    trees = []
    for tx in (-108, -72):
        for tz in (14, 28):
            trees += tree_parts(tx, tz, 1.0, rng)
    objs.append(static_mesh(name + "Trees", (0, 0.12, 0), trees))
    objs.append(static_mesh(name + "Statue", (-90, 0.12, 22), [
        part("Box", (0, 1, 0), (3, 2, 3), "#C9C4B8"), part("Box", (0, 3.2, 0), (0.9, 2.4, 0.9), "#5E7A6E"),
        part("Box", (-6, 0.3, -4), (2.4, 0.6, 0.7), "#8A5A3A"), part("Box", (6, 0.3, -4), (2.4, 0.6, 0.7), "#8A5A3A")],
        collider=((3, 2, 3), (0, 1, 0))))
    return objs


def yard_block(name, x0, x1, z0, z1, colours, rng):
    objs = [static_box(name + "Lot", ((x0 + x1 - 3) / 2, ROAD_Y + 0.002, (z0 + z1 - 3) / 2), (x1 - x0 - 3, 1, z1 - z0 - 3),
                       "#55565A", "Plain", mesh="Plane"),
            pavement_block(name + "PavementN", x0, x1, z1 - 3, z1), pavement_block(name + "PavementE", x1 - 1, x1, z0, z1 - 3)]
    # The warehouse along the yard's east side, a dock door behind each loading bay.
    parts_ = [part("Box", (0, 4.5, 0), (10, 9, 42), "#9AA3A8"), part("Box", (0, 9.2, 0), (10.6, 0.4, 42.6), "#6C6A66")]
    for z in YARD_DOCKS:
        parts_.append(part("Box", (-5.05, 1.9, z + 30), (0.1, 3.4, 3.2), "#D9A21E"))
        parts_.append(part("Box", (-5.4, 0.6, z + 30), (0.8, 1.2, 3.6), "#3A3B40"))
    objs.append(static_mesh(name + "Warehouse", (109, 0.02, -30), parts_, collider=((10.8, 9, 42), (-0.4, 4.5, 0))))
    bays = [part("Plane", (YARD_DOCK_X, 0, z), (3.4, 1, 6.0), "#F2D21F", look="ParkingBay", rot=(0, 90, 0))
            for z in YARD_DOCKS]
    objs.append(static_mesh(name + "Bays", (0, ROAD_Y + 0.005, 0), bays))
    # Containers stacked by the fence and a truck at the far dock.
    boxes = [part("Box", (72, 1.3, z), (2.6, 2.6, 6), c) for z, c in ((-48, "#2F6FA8"), (-41, "#B5473A"), (-34, "#2F8F3A"))]
    objs.append(static_mesh(name + "Containers", (0, 0.02, 0), boxes, collider=((2.6, 2.6, 20), (72, 1.3, -41))))
    objs.append(parked_car(name + "Truck", (YARD_DOCK_X, 0, YARD_DOCKS[-1]), 270, "#E8E0D0"))
    return objs


def hospital_block(name, x0, x1, z0, z1, colours, rng):
    objs = [static_box(name + "Lot", (72, ROAD_Y + 0.002, (z0 + z1) / 2), (14, 1, z1 - z0), "#4A4B50", "Plain", mesh="Plane"),
            pavement_block(name + "Grounds", 79, x1, z0, z1, "#C8C8C0")]
    objs.append(static_mesh(name + "Wards", (97, 0.12, 30), [
        part("Box", (0, 7.5, 0), (28, 15, 36), "#F2F2EE", look="BuildingWindows"),
        part("Box", (-14.1, 12, 0), (0.2, 3, 3), "#D8322E"), part("Box", (-14.1, 12, 0), (0.2, 1, 7), "#D8322E"),
        part("Box", (-16, 3.2, -10), (4, 0.3, 8), "#D8322E"),
        part("Box", (0, 15.3, 0), (28.6, 0.6, 36.6), "#8A8782")], collider=((28, 15, 36), (0, 7.5, 0))))
    x, first, count, taken = HOSPITAL_ROW
    bays, cars = bay_row(x, first, count, 90, taken, name, rng)
    objs += cars
    objs.append(static_mesh(name + "Bays", (0, ROAD_Y + 0.005, 0), bays))
    return objs


SPECIAL_BLOCKS = {"mall": mall_block, "station": station_block, "yard": yard_block, "hospital": hospital_block}


def city_block(name, x0, x1, z0, z1, kind, colours, rng):
    objs = []
    if kind in SPECIAL_BLOCKS:
        return SPECIAL_BLOCKS[kind](name, x0, x1, z0, z1, colours, rng)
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
    # Pavement strips on the outer side of the outer roads.
    ex, ez = EDGE_X, EDGE_Z
    objs.append(pavement_block("EdgePavementN", -ex - 15, ex + 15, ez, ez + 4))
    objs.append(pavement_block("EdgePavementS", -ex - 15, ex + 15, -ez - 4, -ez))
    objs.append(pavement_block("EdgePavementE", ex, ex + 4, -ez, ez))
    objs.append(pavement_block("EdgePavementW", -ex - 4, -ex, -ez, ez))
    k = 0
    for side in range(4):
        reach = (ex if side < 2 else ez) + 7
        t = -reach
        while t < reach:
            w = rng.uniform(12, 20)
            d = rng.uniform(10, 14)
            h = rng.choice([10, 14, 18, 22, 28, 36]) + rng.uniform(-1, 1)
            c = t + w / 2
            if c + w / 2 > reach + 8:
                break
            off = (ez if side < 2 else ex) + 4 + 1 + d / 2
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
    # Each lane carries one route only, so two cars never drive through each other: the outer
    # roads' outer lanes anticlockwise, and the inner lanes round four blocks clockwise, which
    # never meet.
    ("OuterRing", [(-122.5, -62.5), (122.5, -62.5), (122.5, 62.5), (-122.5, 62.5)], 3, 8),
    ("NorthEastBlock", [(2.5, 2.5), (2.5, 57.5), (57.5, 57.5), (57.5, 2.5)], 2, 7),
    ("SouthWestBlock", [(-57.5, -57.5), (-57.5, -2.5), (-2.5, -2.5), (-2.5, -57.5)], 2, 7),
    ("HospitalBlock", [(62.5, 2.5), (62.5, 57.5), (117.5, 57.5), (117.5, 2.5)], 2, 7),
    ("MallBlock", [(-117.5, -57.5), (-117.5, -2.5), (-62.5, -2.5), (-62.5, -57.5)], 2, 7),
]
OUTER, NE, SW, HOSPITAL, MALL = CITY_TRAFFIC


def lot_slot(x, z0, k, heading):
    return (x, ROAD_Y, bay_z(z0, k), heading)


# The car park south-east of the middle crossing: its rows' bays (parking_block's layout).
def car_park_slot(row_x, k, heading):
    return (row_x, ROAD_Y, -55 + 7 + k * 3.2 + 1.6, heading)


def city_levels(rng):
    """The city's eighteen levels, in the order of its level list (1, 2, 3, 7, 8, 9, 13, ...).
    Each level's traffic keeps off the lanes its goals lead along, so the player meets it at
    junctions and in the other lane rather than always sitting behind it."""
    L = "Levels/"

    def traffic(name, routes):
        return traffic_group(L + name, routes, rng)

    levels = []
    # 1: park in the marked bay of the car park (south-east block), from the middle road.
    levels.append(parking_level("Parking", [("Parking", 1, 35)], [car_park_slot(42, 4, 90)], (2.5, -45), 0,
                                [save_point((2.5, -39), 0)] + traffic("Parking", [OUTER, NE, SW])))
    # 2: three checkpoints round the north-east block.
    levels.append(checkpoint_level("Checkpoints", 50, [(2.5, 30, 0), (30, 57.5, 90), (57.5, 20, 180)], (2.5, -30), 0,
                                   [save_point((2.5, 10), 0)] + traffic("Checkpoints", [OUTER, SW])))
    # 3: along the south avenue, through the light, and back into a bay between two parked cars.
    levels.append(parking_level("ReverseBay", [("Parking", 1, 50)], [car_park_slot(42, 1, 270)], (-30, -62.5), 90,
                                traffic("ReverseBay", [NE, MALL])))
    # 7: two free bays in the mall car park, one in each row.
    levels.append(parking_level("MallParking", [("Parking", 2, 50)],
                                [lot_slot(-75, -50, 8, 270), lot_slot(-88, -50, 3, 90)], (-30, 2.5), 270,
                                traffic("MallParking", [NE, HOSPITAL])))
    # 8: follow the courier along the south avenue and up the east road through its light.
    levels.append(tailing_level("CourierTail", 70, (-48, -62.5), 90, [(-24, -62.5), (62.5, -62.5), (62.5, 55)],
                                (-36, -62.5, 90), (62.5, 40, 0), traffic("CourierTail", [NE, SW])))
    # 9: the hotel on the middle avenue to the station square, through two lights.
    levels.append(passenger_level("HotelToStation", 55, (42, 2.5), 270, (22, 2.5, 270), (-90, 2.5, 270), 0.12,
                                  traffic("HotelToStation", [SW, HOSPITAL, OUTER]), rng))
    # 13: six checkpoints downtown, with traffic in every block.
    levels.append(checkpoint_level("Downtown", 55, [(-30, -2.5, 90), (2.5, 30, 0), (30, 57.5, 90), (57.5, 30, 180),
                                                     (57.5, -30, 180), (30, -57.5, 270)], (-92, -2.5), 90,
                                   traffic("Downtown", [OUTER, MALL, HOSPITAL])))
    # 14: back into a loading bay at the warehouse docks of the industrial yard.
    levels.append(parking_level("LoadingBay", [("Parking", 1, 40)], [(YARD_DOCK_X, ROAD_Y, YARD_DOCKS[2], 270)],
                                (20, -62.5), 90, traffic("LoadingBay", [NE, MALL])))
    # 15: rush from the mall to the hospital's front door.
    levels.append(timed_level("HospitalRush", 70, (-104, -62.5), 90, (-88, -62.5, 90), (62.5, 30, 0),
                              traffic("HospitalRush", [NE, SW, MALL])))
    # 19: follow the suspect down the middle road, along the south avenue and up the west road.
    levels.append(tailing_level("SuspectTail", 85, (-2.5, 50), 180,
                                [(-2.5, 38), (-2.5, -57.5), (-117.5, -57.5), (-117.5, 50)],
                                (-2.5, 28, 180), (-117.5, 35, 0), traffic("SuspectTail", [NE, HOSPITAL])))
    # 20: three car parks in turn: the one by the middle road, the yard's docks, the hospital's.
    levels.append(parking_level("ThreeCarParks", [("Parking", 3, 160)],
                                [car_park_slot(24, 2, 90), (YARD_DOCK_X, ROAD_Y, YARD_DOCKS[0], 270),
                                 lot_slot(72, 9, 5, 90)], (-20, -62.5), 90,
                                traffic("ThreeCarParks", [NE, MALL, HOSPITAL])))
    # 21: the station to the mall round the west corner, whose own two lights fail a car that
    # runs them red.
    levels.append(passenger_level("StationToMall", 45, (-40, 2.5), 270, (-90, 2.5, 270), (-100, -62.5, 90), 0.12,
                                  [level_lights("StationToMall", [("WestCornerWestbound", (-109.5, 2.5), 270, 0),
                                                                  ("WestCornerSouthbound", (-122.5, -49.5), 180, 1)])]
                                  + traffic("StationToMall", [NE, SW, HOSPITAL]), rng))
    # 25: two bays, the first (the hospital's) within 15 s, the second by the middle road.
    levels.append(parking_level("TwoBaysAgainstTime", [("Parking", 1, 15), ("Parking", 2, 70)],
                                [lot_slot(72, 9, 8, 90), car_park_slot(42, 7, 90)], (62.5, 8), 0,
                                traffic("TwoBaysAgainstTime", [SW, MALL])))
    # 26: ten checkpoints round the whole city.
    levels.append(checkpoint_level("Marathon", 105, [(-30, -62.5, 90), (62.5, -30, 0), (90, -2.5, 90), (122.5, 30, 0),
                                                     (90, 62.5, 270), (30, 62.5, 270), (-30, 62.5, 270), (-90, 62.5, 270),
                                                     (-122.5, 30, 180), (-90, -2.5, 90)], (-104, -62.5), 90,
                                   traffic("Marathon", [NE, SW])))
    # 27: the middle avenue end to end through its three lights.
    levels.append(timed_level("Express", 40, (-114, -2.5), 90, (-100, -2.5, 90), (100, -2.5, 90),
                              traffic("Express", [NE, OUTER])))
    # 28: a long tail from the industrial yard round the north avenue and down the middle road.
    levels.append(tailing_level("DowntownTail", 65, (62.5, -52), 0,
                                [(62.5, -40), (62.5, 62.5), (-2.5, 62.5), (-2.5, -45)],
                                (62.5, -30, 0), (-2.5, -30, 180), traffic("DowntownTail", [NE, MALL])))
    # 29: the hospital's shuttle: from its door round the north avenue to the downtown towers.
    levels.append(passenger_level("HospitalShuttle", 75, (62.5, 6), 0, (62.5, 20, 0), (-2.5, -30, 180), 0.12,
                                  traffic("HospitalShuttle", [MALL, NE]), rng))
    # 30: three tight bays: between cars in the mall, reversed in by the middle road, at a dock.
    levels.append(parking_level("ParkingMaster", [("Parking", 3, 130)],
                                [lot_slot(-75, -50, 11, 270), car_park_slot(24, 4, 270),
                                 (YARD_DOCK_X, ROAD_Y, YARD_DOCKS[3], 270)], (-40, 2.5), 270,
                                traffic("ParkingMaster", [NE, SW, HOSPITAL])))
    return levels


def level_lights(level_name, lights):
    """A level's own traffic lights, whose stop lines carry fail zones while red."""
    group = traffic_lights(lights, root="Levels/%s/Lights" % level_name, fail_zones=True)
    group["name"] = "Lights"
    return group


# The lights at the middle crossing (its four approaches, north-south against east-west) and at
# the T of the middle road on the south ring road; each is (name, stop line on the lane's middle,
# heading driven, phase before the first switch).
CITY_LIGHTS = [
    ("CentreNorthbound", (2.5, -10.5), 0, 0), ("CentreSouthbound", (-2.5, 10.5), 180, 0),
    ("CentreEastbound", (-10.5, -2.5), 90, 1), ("CentreWestbound", (10.5, 2.5), 270, 1),
    ("SouthRingEastbound", (-7.5, -62.5), 90, 0), ("SouthRingWestbound", (7.5, -57.5), 270, 0),
    ("SouthStemSouthbound", (-2.5, -49.8), 180, 1),
    ("EastNorthbound", (62.5, -10.5), 0, 0), ("EastSouthbound", (57.5, 10.5), 180, 0),
    ("EastEastbound", (49.5, -2.5), 90, 1), ("EastWestbound", (70.5, 2.5), 270, 1),
    ("WestNorthbound", (-57.5, -10.5), 0, 0), ("WestSouthbound", (-62.5, 10.5), 180, 0),
    ("WestEastbound", (-70.5, -2.5), 90, 1), ("WestWestbound", (-49.5, 2.5), 270, 1),
]

# Pedestrians walk the pavements round the two built blocks, the ring's outer pavement, round
# the park's fountain and along its path; people stand talking in the park and on corners.
CITY_WALKS = [
    ("NorthEastBlock", [(7, 7), (7, 53), (53, 53), (53, 7)], 0.12),
    ("SouthWestBlock", [(-53, -53), (-53, -7), (-7, -7), (-7, -53)], 0.12),
    ("OuterPavement", [(-126.8, -66.8), (-126.8, 66.8), (126.8, 66.8), (126.8, -66.8)], 0.12),
    ("StationSquare", [(-110, 8), (-110, 36), (-70, 36), (-70, 8)], 0.12),
    ("HospitalGrounds", [(81, 8), (81, 52), (112, 52), (112, 8)], 0.12),
    ("Fountain", [(-30 + 7 * math.cos(a * math.pi / 4), 30 + 7 * math.sin(a * math.pi / 4)) for a in range(8)], 0.125),
    ("ParkPath", [(-30, 9), (-30, 51)], 0.125),
]
CITY_GROUPS = [((-40, 40, 0.125), 3), ((-20, 20, 0.125), 4), ((-41, 19, 0.125), 3), ((8.5, 30, 0.12), 3),
               ((-8.5, -30, 0.12), 3), ((30, 66.5, 0.12), 3), ((-96, 16, 0.12), 4), ((-80, 30, 0.12), 3),
               ((81, 20, 0.12), 3), ((-112, -30, 0.12), 3)]


def city():
    rng = random.Random(11)
    statics = city_static(rng)
    levels = city_levels(random.Random(12))
    assert len(levels) == len(CITY_LEVELS)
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
