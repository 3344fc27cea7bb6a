"""The village map, Village1: an octagonal loop round the green, a lane through the square and
its shop street, a lake road winding round the lake to the north over the river's bridge, a
farm lane curving off to the farm, the petrol station on the south road, the school."""
import math
import random

from .cars import TRAFFIC_COLOURS, parked_car, player_car_names
from .common import ROAD_W, ROAD_Y, part, solid, static_box, static_mesh, trigger
from .levels import (VILLAGE_LEVELS, checkpoint_level, level, parking_level, passenger_level, save_points_along,
                     tailing_level, timed_level, traffic_group, traffic_routes)
from .people import crowd
from .signals import traffic_lights
from .roads import junction, road_segment, tree_parts
from .scene import common_objects, sun
from .roadgraph import VILLAGE_SQUARE_LANES, road_graph

# The loop road: an octagon round the village green.
VILLAGE_LOOP = [(-70, -30), (-50, -50), (50, -50), (70, -30), (70, 30), (50, 50), (-50, 50), (-70, 30)]
# The lake road, from the loop's north-west bend round the lake to its north-east bend: straight
# pieces that turn a little at each point, so it winds (and its lanes join end to end).
LAKE_ROAD = [(-50, 50), (-58, 68), (-62, 88), (-58, 108), (-46, 124), (-26, 134), (0, 137), (26, 134),
             (46, 124), (58, 108), (62, 88), (58, 68), (50, 50)]
# The farm lane, curving off the loop's east side to the farmyard.
FARM_LANE = [(74, 0), (88, -4), (100, -12), (110, -24), (116, -38)]
LAKE = (0, 100, 84, 44)            # centre x, z and size of the lake
RIVER = (-110, -42, 97, 8)         # x from, x to, z and width of the river running west from the lake
BRIDGE_Z = (91, 103)               # where the lake road crosses the river
PETROL = (-16, 16, -72, -55.5)     # the petrol station's forecourt: x from, to, z from, to
PUMP_ISLANDS = [(-6, -64), (6, -64)]
SHOP_LAYBY = (30, 54, -7.6, -5)    # the shop street's parking strip, south of the east lane
SHOP_PARKED = [31.5, 51.5]         # cars parked along it (x); the free bay lies between them
SCHOOL = (-40, -14)
BUS_STOP = (-79, 10)
EDGE = (-100, 145, -100, 150)      # the fence: x from, to, z from, to


def offset_line(points, offset, closed=False):
    """The points `offset` metres right of a polyline's centre line (a lane), corners mitred."""
    n = len(points)
    out = []
    for k in range(n):
        nxs = nzs = 0.0
        segs = []
        if closed or k > 0:
            segs.append((points[k - 1], points[k]))
        if closed or k < n - 1:
            segs.append((points[k], points[(k + 1) % n]))
        for a, b in segs:
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            nxs += (b[1] - a[1]) / length
            nzs += -(b[0] - a[0]) / length
        if len(segs) == 1:
            out.append((points[k][0] + nxs * offset, points[k][1] + nzs * offset))
            continue
        m2 = nxs * nxs + nzs * nzs
        out.append((points[k][0] + nxs * 2 * offset / m2, points[k][1] + nzs * 2 * offset / m2))
    return out


def along(line, fraction):
    """The point a fraction of the way along a polyline, and the heading it runs there."""
    lengths = [math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(line, line[1:])]
    at = fraction * sum(lengths)
    for (a, b), length in zip(zip(line, line[1:]), lengths):
        if at <= length or length == lengths[-1] and at - length < 1e-6:
            t = at / length
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])))
        at -= length
    a, b = line[-2], line[-1]
    return (b[0], b[1], math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])))


def near_road(x, z, margin):
    """Whether (x, z) lies within `margin` of a road's centre line or on the open ground kept clear."""
    lines = [VILLAGE_LOOP + VILLAGE_LOOP[:1], LAKE_ROAD, FARM_LANE, [(-70, 0), (70, 0)]]
    for line in lines:
        for a, b in zip(line, line[1:]):
            dx, dz = b[0] - a[0], b[1] - a[1]
            t = max(0.0, min(1.0, ((x - a[0]) * dx + (z - a[1]) * dz) / (dx * dx + dz * dz)))
            if math.hypot(x - a[0] - t * dx, z - a[1] - t * dz) < margin:
                return True
    return False


# Ground the houses and trees keep off: the lake and river, the petrol station, the shop
# street, the school, the bus stop, the farmyard.
CLEAR = [(-45, 45, 76, 124), (-112, -40, 90, 104), (-20, 20, -76, -54), (24, 60, -22, 20), (-52, -28, -22, -8),
         (-86, -74, 4, 18), (96, 140, -70, -28)]


def clear_ground(x, z, pad=0.0):
    return any(x0 - pad <= x <= x1 + pad and z0 - pad <= z <= z1 + pad for x0, x1, z0, z1 in CLEAR)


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
                if abs(z) < 12 and abs(x) < 60 or clear_ground(x, z, 4):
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
    for _ in range(150):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(95, 150)
        x, z = d * math.cos(a) + 20, d * math.sin(a) * 0.85 + 25
        if near_road(x, z, 10) or clear_ground(x, z, 3):
            continue
        tree_spots.append((x, z))
    for i, (x, z) in enumerate(tree_spots):
        s = rng.uniform(0.9, 1.5)
        trees += tree_parts(x, z, s, rng, far=math.hypot(x - 20, z - 25) > 110)
        if EDGE[0] < x < EDGE[1] and EDGE[2] < z < EDGE[3]:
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
    for k, (x, z, w, d, c) in enumerate([(-125, 0, 50, 90, "#B8A24A"), (125, 30, 30, 40, "#8FB052"),
                                         (0, 170, 120, 30, "#A6B85A"), (0, -115, 120, 30, "#C2AE58"),
                                         (128, -80, 30, 24, "#B8A24A")]):
        fields.append(part("Plane", (x, 0.01, z), (w, 1, d), c))
    objs.append(static_mesh("Fields", (0, 0, 0), [dict(f, look="Grass") for f in fields]))
    # A pond on the green.
    objs.append(static_box("Pond", (-38, 0.03, -28), (14, 0.02, 9), "#3C82B8", mesh="Cylinder"))
    # The village's edge: a fence of posts the car cannot pass.
    x0, x1, z0, z1 = EDGE
    for k, (x, z, sx, sz) in enumerate([((x0 + x1) / 2, z1, x1 - x0, 1), ((x0 + x1) / 2, z0, x1 - x0, 1),
                                        (x1, (z0 + z1) / 2, 1, z1 - z0), (x0, (z0 + z1) / 2, 1, z1 - z0)]):
        objs.append(solid("Edge%d" % k, (x, 3, z), (sx, 6, sz)))
    objs += winding_roads()
    objs += lake_and_river()
    objs += petrol_station()
    objs += shop_street(rng)
    objs += school_and_bus_stop()
    objs += farm()
    # A tractor parked in a field gate.
    objs.append(static_mesh("Tractor", (112, 0, -52), [
        part("Box", (0, 1.2, 0.4), (1.6, 1.0, 2.6), "#2F8F3A"),
        part("Box", (0, 2.1, -0.5), (1.4, 1.2, 1.4), "#D9E6EF"),
        part("Cylinder", (-0.9, 0.8, -0.6), (1.6, 0.4, 1.6), "#1A1A1A", rot=(0, 0, 90)),
        part("Cylinder", (0.9, 0.8, -0.6), (1.6, 0.4, 1.6), "#1A1A1A", rot=(0, 0, 90)),
        part("Cylinder", (-0.8, 0.45, 1.3), (0.9, 0.3, 0.9), "#1A1A1A", rot=(0, 0, 90)),
        part("Cylinder", (0.8, 0.45, 1.3), (0.9, 0.3, 0.9), "#1A1A1A", rot=(0, 0, 90))],
        collider=((2, 2.6, 3.4), (0, 1.3, 0.2))))
    # A muddy ditch off the east lane: a car in it has failed the level.
    objs.append(static_box("Ditch", (84, 0.025, 14), (10, 1, 8), "#5A4630", mesh="Plane"))
    objs.append(trigger("DitchZone", (84, 1, 14), (10, 2, 8), "LevelFailCollider"))
    return objs


def bends(points, name):
    """Asphalt discs at a winding road's turning points, filling the wedge between its pieces
    (plain asphalt, not junction asphalt: the road simply goes on there)."""
    return [static_box("%sBend%d" % (name, k), (x, ROAD_Y - 0.001, z), (ROAD_W, 0.01, ROAD_W), "#3A3B40", "Plain",
                       mesh="Cylinder") for k, (x, z) in enumerate(points[1:-1])]


def winding_roads():
    objs = []
    for name, line in (("LakeRoad", LAKE_ROAD), ("FarmLane", FARM_LANE)):
        for k, (a, b) in enumerate(zip(line, line[1:])):
            objs.append(road_segment("%s%d" % (name, k), a, b, y=ROAD_Y + 0.001 * (k % 2)))
        objs += bends(line, name)
    return objs


def lake_and_river():
    cx, cz, sx, sz = LAKE
    rx0, rx1, rz, rw = RIVER
    objs = [static_box("Lake", (cx, 0.03, cz), (sx, 0.02, sz), "#3C82B8", mesh="Cylinder"),
            static_box("Shore", (cx, 0.015, cz), (sx + 6, 0.02, sz + 5), "#C8B88A", mesh="Cylinder"),
            static_box("River", ((rx0 + rx1) / 2, 0.012, rz), (rx1 - rx0, 1, rw), "#3C82B8", mesh="Plane"),
            # Driving into the water loses the level.
            trigger("LakeZone", (cx, 1, cz), (sx * 0.7, 2, sz * 0.7), "LevelFailCollider"),
            trigger("RiverZoneWest", ((rx0 - 66) / 2, 1, rz), (-66 - rx0, 2, rw - 1), "LevelFailCollider"),
            trigger("RiverZoneEast", ((-55 + rx1) / 2, 1, rz), (rx1 + 55, 2, rw - 1), "LevelFailCollider")]
    # The bridge: stone parapets either side of the lake road where it crosses the river.
    a, b = LAKE_ROAD[2], LAKE_ROAD[3]
    heading = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    mid_z = (BRIDGE_Z[0] + BRIDGE_Z[1]) / 2
    t = (mid_z - a[1]) / (b[1] - a[1])
    mx = a[0] + (b[0] - a[0]) * t
    length = (BRIDGE_Z[1] - BRIDGE_Z[0]) / math.cos(math.radians(heading))
    parapets = []
    for side in (-1, 1):
        off = side * (ROAD_W / 2 + 0.4)
        parapets += [part("Box", (off, 0.55, 0), (0.5, 1.1, length), "#A8A090"),
                     part("Box", (off, 1.15, 0), (0.7, 0.15, length + 0.4), "#C9C4B8"),
                     part("Box", (off, 0.6, -length / 2), (0.9, 1.2, 0.9), "#C9C4B8"),
                     part("Box", (off, 0.6, length / 2), (0.9, 1.2, 0.9), "#C9C4B8")]
    # The deck's stone edges, just over the water either side of the road.
    for side in (-1, 1):
        parapets.append(part("Box", (side * (ROAD_W / 2 + 0.3), 0.01, 0), (0.8, 0.04, length), "#8A8478"))
    objs.append(static_mesh("Bridge", (mx, 0, mid_z), parapets, rot=(0, heading, 0)))
    for side in (-1, 1):
        off = side * (ROAD_W / 2 + 0.4)
        h = math.radians(heading)
        objs.append(solid("BridgeParapet%d" % (side + 1), (mx + off * math.cos(h), 0.6, mid_z - off * math.sin(h)),
                          (0.5, 1.2, length), rot=(0, heading, 0)))
    # Reeds and a jetty on the shore.
    objs.append(static_mesh("Jetty", (18, 0, 78), [part("Box", (0, 0.25, 3), (2, 0.2, 8), "#8A5A3A"),
                                                   part("Box", (-0.8, 0.2, 6.5), (0.2, 0.8, 0.2), "#6B4A2E"),
                                                   part("Box", (0.8, 0.2, 6.5), (0.2, 0.8, 0.2), "#6B4A2E")]))
    return objs


def petrol_station():
    x0, x1, z0, z1 = PETROL
    objs = [static_box("Forecourt", ((x0 + x1) / 2, ROAD_Y + 0.002, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0), "#55565A",
                       "Plain", mesh="Plane")]
    canopy = [part("Box", (0, 4.6, -64), (22, 0.5, 9), "#F4F1EA"), part("Box", (0, 4.95, -64), (22.4, 0.3, 9.4), "#2F8F3A")]
    for px, pz in PUMP_ISLANDS:
        canopy += [part("Box", (px, 0.1, pz), (4.4, 0.2, 1.2), "#C9C4B8"),
                   part("Box", (px - 1.2, 0.9, pz), (0.7, 1.6, 0.6), "#D8322E"),
                   part("Box", (px + 1.2, 0.9, pz), (0.7, 1.6, 0.6), "#D8322E"),
                   part("Cylinder", (px, 2.4, pz), (0.3, 4.4, 0.3), "#E8E8E8")]
    objs.append(static_mesh("PetrolCanopy", (0, 0, 0), canopy))
    for k, (px, pz) in enumerate(PUMP_ISLANDS):
        objs.append(solid("PumpIsland%d" % k, (px, 0.8, pz), (4.4, 1.6, 1.2)))
    objs.append(static_mesh("PetrolShop", (0, 0, -76), [
        part("Box", (0, 1.8, 0), (14, 3.6, 6), "#F4F1EA", look="BuildingWindows"),
        part("Box", (0, 3.4, 3.05), (14, 0.6, 0.1), "#2F8F3A")], collider=((14, 3.6, 6), (0, 1.8, 0))))
    # The air and water post by the air bay, and the price sign.
    objs.append(static_mesh("AirPost", (14.8, 0, -66), [part("Box", (0, 0.7, 0), (0.5, 1.4, 0.5), "#3B7FD8")],
                            collider=((0.5, 1.4, 0.5), (0, 0.7, 0))))
    objs.append(static_mesh("PriceSign", (-18.5, 0, -57), [part("Box", (0, 1.8, 0), (0.3, 3.6, 0.3), "#8A8782"),
                                                          part("Box", (0, 4.2, 0), (0.3, 1.6, 2.4), "#2F8F3A")]))
    return objs


def shop_street(rng):
    x0, x1, z0, z1 = SHOP_LAYBY
    objs = [static_box("ShopLayby", ((x0 + x1) / 2, ROAD_Y + 0.0015, (z0 + z1) / 2), (x1 - x0, 1, z1 - z0), "#44454A",
                       "Plain", mesh="Plane")]
    for k, x in enumerate(SHOP_PARKED):
        objs.append(parked_car("ShopParked%d" % k, (x, 0, (z0 + z1) / 2), 90, rng.choice(TRAFFIC_COLOURS)))
    awnings = ["#D8322E", "#2F6FA8", "#2F8F3A", "#D9A21E", "#8A3A8A"]
    k = 0
    for side, z in ((-1, -14), (1, 12)):
        for x in (31, 42, 53):
            w = 10
            parts_ = [part("Box", (0, 2.6, 0), (w - 0.6, 5.2, 8), rng.choice(["#F2E6CF", "#E8D9B5", "#F4F1EA"]),
                           look="BuildingWindows"),
                      part("Box", (0, 5.5, 0), (w - 0.2, 0.6, 8.4), "#6C6A66"),
                      part("Box", (0, 2.9, -side * 4.4), (w - 1, 0.15, 1.4), awnings[k % len(awnings)], rot=(side * 15, 0, 0)),
                      part("Box", (0, 1.2, -side * 4.05), (3, 2.2, 0.1), "#9CC4E0")]
            objs.append(static_mesh("Shop%d" % k, (x, 0, z), parts_, collider=((w - 0.6, 5.2, 8), (0, 2.6, 0))))
            k += 1
    return objs


def school_and_bus_stop():
    x, z = SCHOOL
    objs = [static_mesh("School", (x, 0, z - 3), [
        part("Box", (0, 2.5, 0), (18, 5, 8), "#E6CBB0", look="BuildingWindows"),
        part("Box", (0, 5.3, 0), (18.6, 0.6, 8.6), "#8C3B2A"),
        part("Box", (0, 6.5, 0), (2.2, 2.4, 2.2), "#E6CBB0"),
        part("Box", (0, 7.9, 0), (2.6, 0.4, 2.6), "#8C3B2A")], collider=((18, 5, 8), (0, 2.5, 0)))]
    bx, bz = BUS_STOP
    objs.append(static_mesh("BusShelter", (bx, 0, bz), [
        part("Box", (0, 1.2, -1.5), (1.4, 2.4, 0.1), "#9CC4E0"), part("Box", (0, 1.2, 1.5), (1.4, 2.4, 0.1), "#9CC4E0"),
        part("Box", (-0.65, 1.2, 0), (0.1, 2.4, 3), "#9CC4E0"), part("Box", (0, 2.45, 0), (1.8, 0.1, 3.4), "#3A3F45"),
        part("Box", (0.9, 2.8, 2.0), (0.1, 0.6, 0.6), "#FFD21F")], collider=((1.4, 2.4, 3), (0, 1.2, 0))))
    return objs


def farm():
    objs = [static_box("Farmyard", (116, 0.022, -46), (22, 1, 14), "#8A7A5A", "Grass", mesh="Plane")]
    objs.append(static_mesh("Barn", (130, 0, -50), [
        part("Box", (0, 3.5, 0), (10, 7, 16), "#9A3328"),
        part("Box", (0, 7, 0), (7.07, 7.07, 16), "#9A3328", rot=(0, 0, 45)),
        part("Box", (-2.6, 9.6, 0), (7.8, 0.25, 16.6), "#4F5B66", rot=(0, 0, 45)),
        part("Box", (2.6, 9.6, 0), (7.8, 0.25, 16.6), "#4F5B66", rot=(0, 0, -45)),
        part("Box", (-5.05, 2.2, 0), (0.1, 4.4, 5), "#F4F1EA")], collider=((10, 7, 16), (0, 3.5, 0))))
    objs.append(house("Farmhouse", 104, -56, 0, 8, 8, 4, "#F2E6CF", "#8C3B2A", None))
    # The farm gate: two posts and a bar either side of the lane where the yard begins.
    objs.append(static_mesh("FarmGate", (113.5, 0, -31), [
        part("Box", (-6, 0.8, 0), (0.3, 1.6, 0.3), "#6B4A2E"), part("Box", (6, 0.8, 0), (0.3, 1.6, 0.3), "#6B4A2E"),
        part("Box", (-7.5, 1.1, 0), (3, 0.15, 0.1), "#8A5A3A"), part("Box", (7.5, 1.1, 0), (3, 0.15, 0.1), "#8A5A3A")],
        rot=(0, -23, 0)))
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


LOOP_ACW = loop_lane(2.5, True)    # the loop's outer lane, driven anticlockwise, from its south-west bend
LOOP_CW = loop_lane(2.5, False)    # its inner lane, driven clockwise, from its north-west bend
LAKE_CW = offset_line(LAKE_ROAD, 2.5)                    # up the west shore, over the bridge, down the east
LAKE_ACW = offset_line(list(reversed(LAKE_ROAD)), 2.5)   # the other way round
FARM_OUT = offset_line(FARM_LANE, 2.5)
FARM_IN = offset_line(list(reversed(FARM_LANE)), 2.5)
# The farm lane ends in the farmyard: its lanes join round the yard, swinging wide of the
# barn, so a car that drove in can turn and drive out again.
FARMYARD_TURN = [(FARM_OUT[-1][0], ROAD_Y, FARM_OUT[-1][1]), (112, ROAD_Y, -43), (113, ROAD_Y, -47.5),
                 (116.5, ROAD_Y, -50), (120.5, ROAD_Y, -49.5), (123, ROAD_Y, -46), (122.5, ROAD_Y, -41.5),
                 (120, ROAD_Y, -38.5), (FARM_IN[0][0], ROAD_Y, FARM_IN[0][1])]


def village_traffic():
    # The lake road's loop shares the loop road's north side with the anticlockwise loop, so a
    # level takes one or the other.
    lake = LAKE_CW[1:-1] + [LOOP_ACW[5], LOOP_ACW[6]]
    return [("LoopAnticlockwise", LOOP_ACW, 2, 7), ("LoopClockwise", LOOP_CW, 2, 7), ("LakeRoad", lake, 2, 7)]


def cut(line, a, b):
    """The part of a lane polyline from fraction a to fraction b of its length."""
    lengths = [math.hypot(q[0] - p[0], q[1] - p[1]) for p, q in zip(line, line[1:])]
    total = sum(lengths)
    out = [along(line, a)[:2]]
    walked = 0.0
    for k, length in enumerate(lengths):
        walked += length
        if a * total < walked < b * total:
            out.append(line[k + 1])
    out.append(along(line, b)[:2])
    return out


def village_levels(rng):
    """The village's twelve levels, in the order of its level list (4, 5, 6, 10, ...). Every
    route carries save points about every hundred metres: a continue puts the car back on the
    last one passed."""
    L = "Levels/"
    acw, cw, lake = village_traffic()

    def traffic(name, routes):
        return traffic_group(L + name, routes, rng)

    def on(line, fraction):
        return along(line, fraction)

    levels = []
    # 4: from the farm gate down the farm lane and the shop street to the church square.
    route = FARM_IN[1:] + [(20, 2.5)]
    start = on(FARM_IN, 0.12)
    levels.append(timed_level("FarmToChurch", 20, start[:2], start[2], on(FARM_IN, 0.3), (22, 2.5, 270),
                              save_points_along(route) + traffic("FarmToChurch", [acw, cw])))
    # 5: the bus stop on the west road to the petrol station on the south road.
    route = [(-72.5, 25)] + LOOP_ACW[0:3]
    levels.append(passenger_level("BusStopToStation", 50, (-72.5, 28), 180, (-72.5, 10, 180), (0, -52.5, 90), 0,
                                  save_points_along(route) + traffic("BusStopToStation", [cw, lake]), rng))
    # 6: five checkpoints along the lake road, over the bridge.
    route = [(-67.5, 8)] + LOOP_CW[0:2] + LAKE_CW[1:]
    levels.append(checkpoint_level("LakeRoad", 55, [on(LAKE_CW, f) for f in (0.14, 0.3, 0.5, 0.7, 0.9)],
                                   (-67.5, 8), 0, save_points_along(route) + traffic("LakeRoad", [acw])))
    # 10: parallel park between the cars outside the shops.
    lx0, lx1, lz0, lz1 = SHOP_LAYBY
    bay_x = (SHOP_PARKED[0] + SHOP_PARKED[1]) / 2
    levels.append(parking_level("ShopParking", [("Parking", 1, 35)], [(bay_x, ROAD_Y, (lz0 + lz1) / 2, 90)],
                                (-52, -2.5), 90, save_points_along([(-52, -2.5), (bay_x, -2.5)])
                                + traffic("ShopParking", [acw, cw])))
    # 11: from the petrol station round the west road and over the bridge against the clock; the
    # river's banks by the bridge are fail zones, so the bridge must be taken straight.
    route = [(10, -47.5)] + LOOP_CW[6:8] + LOOP_CW[0:2] + LAKE_CW[1:5]
    banks = []
    a, b = LAKE_ROAD[2], LAKE_ROAD[3]
    heading = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
    h = math.radians(heading)
    for k, (z, side) in enumerate(((84, -1), (84, 1), (110, -1), (110, 1))):
        t = (z - a[1]) / (b[1] - a[1])
        cx = a[0] + (b[0] - a[0]) * t
        off = side * (ROAD_W / 2 + 1.8)
        banks.append({"name": "RiverBank%d" % k, "position": [round(cx + off * math.cos(h), 3), 1,
                                                               round(z - off * math.sin(h), 3)],
                      "rotation": [0, round(heading, 3), 0], "tag": "LevelFailCollider",
                      "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2, 12]},
                                     {"type": "MeshRenderer", "mesh": "Plane", "size": [2.6, 1, 12],
                                      "offset": [0, -0.97, 0], "color": "#5A4630"}]})
    levels.append(timed_level("RiverRun", 55, (16, -47.5), 270, (4, -47.5, 270), on(LAKE_CW, 0.42),
                              banks + save_points_along(route) + traffic("RiverRun", [acw])))
    # 12: follow the delivery van from the shops round the south-east bend to the petrol station.
    van = [(32, -2.5), (67.5, -2.5)] + LOOP_CW[4:6] + [(-14, -47.5)]
    levels.append(tailing_level("VanTail", 40, (18, -2.5), 90, van, (24, -2.5, 90), (-4, -47.5, 270),
                                save_points_along([(18, -2.5)] + van[1:]) + traffic("VanTail", [acw])))
    # 16: from the school through the square and the shop street out to the farm.
    route = [(-60, -2.5), (67.5, -2.5)] + FARM_OUT[1:]
    drop = on(FARM_OUT, 0.85)
    levels.append(passenger_level("SchoolToFarm", 65, (-60, -2.5), 90, (SCHOOL[0], -2.5, 90), drop, 0,
                                  save_points_along(route) + traffic("SchoolToFarm", [acw, cw]), rng))
    # 17: seven checkpoints up the east road, round the lake the other way over the bridge and
    # down the west road.
    route = [(72.5, -20)] + LOOP_ACW[4:6] + LAKE_ACW[1:-1] + LOOP_ACW[6:8]
    points = [(72.5, 12, 0)] + [on(LAKE_ACW, f) for f in (0.15, 0.35, 0.55, 0.75, 0.92)] + [(-72.5, 10, 180)]
    levels.append(checkpoint_level("BridgeAndLake", 70, points, (72.5, -20), 0,
                                   save_points_along(route) + traffic("BridgeAndLake", [cw, lake])))
    # 18: a pump bay, then the air bay, at the petrol station.
    levels.append(parking_level("PetrolStation", [("Parking", 2, 40)],
                                [(PUMP_ISLANDS[0][0], ROAD_Y, -61.3, 90), (12.6, ROAD_Y, -66.5, 180)], (-40, -52.5), 90,
                                save_points_along([(-40, -52.5), (0, -52.5)]) + traffic("PetrolStation", [cw])))
    # 22: a long run from the farm up the east road and round the lake's far shore.
    route = FARM_IN[1:] + [(72.5, 0)] + LOOP_ACW[4:6] + LAKE_ACW[1:]
    start = on(FARM_IN, 0.04)
    levels.append(timed_level("LongRun", 40, start[:2], start[2], on(FARM_IN, 0.2), on(LAKE_ACW, 0.62),
                              save_points_along(route) + traffic("LongRun", [cw, lake])))
    # 23: a long winding tail up the west road and all round the lake road.
    van = [(-67.5, -12)] + LOOP_CW[0:2] + LAKE_CW[1:-1] + [LAKE_CW[-1]]
    levels.append(tailing_level("WindingTail", 60, (-67.5, -26), 0, van, (-67.5, -4, 0), on(LAKE_CW, 0.86),
                                save_points_along([(-67.5, -26)] + van[1:]) + traffic("WindingTail", [acw])))
    # 24: the whole loop road, a checkpoint on each of its eight sides.
    sides = [LOOP_ACW[7:8] + LOOP_ACW[0:1]] + [LOOP_ACW[k:k + 2] for k in range(0, 7)]
    points = [on(side, 0.5) for side in sides]
    route = [(-72.5, 22)] + LOOP_ACW[0:8] + [LOOP_ACW[7], LOOP_ACW[0]]
    levels.append(checkpoint_level("VillageLoop", 65, points, (-72.5, 22), 180,
                                   save_points_along(route) + traffic("VillageLoop", [cw])))
    return levels


# The lights where the lane through the square meets the loop's east side (the loop against
# the lane), and the blinking yellow where it meets the west side.
VILLAGE_LIGHTS = [
    ("EastLoopSouthbound", (67.5, 6.5), 180, 0), ("EastLoopNorthbound", (72.5, -6.5), 0, 0),
    ("EastLaneEastbound", (63.5, -2.5), 90, 1),
    ("WestLaneWestbound", (-63.5, 2.5), 270, 0, 10, True),
]


def village_walks():
    return [("InnerVerge", loop_lane(-7.5, True), 0), ("OuterVerge", loop_lane(8, False), 0),
            ("SquareNorth", [(-13, 7), (-13, 11), (13, 11), (13, 7)], 0.02)]


VILLAGE_GROUPS = [((-6, 8.5, 0.02), 3), ((7, 9, 0.02), 4), ((-12, -13, 0.02), 3), ((0, 46, 0), 3)]


def village():
    rng = random.Random(21)
    statics = village_static(rng)
    levels = village_levels(random.Random(22))
    assert len(levels) == len(VILLAGE_LEVELS)
    first = levels[0]["children"][0]["position"]
    objects = common_objects("VILLAGE", first, levels[0]["children"][0]["rotation"][1], "#8CC0EA",
                             sun("#8A96A0", "#D6E2E6", 80, 230, rot=(42, 120, 0))) + statics
    objects.append(traffic_routes(village_traffic()))
    objects.append(traffic_lights(VILLAGE_LIGHTS))
    objects.append(crowd(village_walks(), VILLAGE_GROUPS, random.Random(24)))
    objects.append({"name": "Levels", "children": levels})
    objects.append({"name": "LevelManager", "components": [{"type": "LevelManagerScript",
                                                             "_goLevelData": ["Levels/" + l["name"] for l in levels],
                                                             "_goCars": player_car_names()}]})
    return {"objects": objects + [road_graph(objects, VILLAGE_SQUARE_LANES + [FARMYARD_TURN])]}
