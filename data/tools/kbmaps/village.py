"""The village map, Village1: an octagonal loop round the green, a lane through the square."""
import math
import random

from .cars import TRAFFIC_COLOURS, parked_car, player_car_names
from .common import ROAD_W, ROAD_Y, part, solid, static_box, static_mesh, trigger
from .levels import (VILLAGE_LEVELS, checkpoint, gate, later_rounds, level, parking_slot, passenger_level,
                     save_point, tailing_level, traffic_group, traffic_routes)
from .people import crowd
from .signals import traffic_lights
from .roads import junction, road_segment, tree_parts
from .scene import common_objects, sun
from .roadgraph import VILLAGE_SQUARE_LANES, road_graph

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


def village_missions(rng):
    """The village's passenger and tailing levels (16 and 23), in the place of later rounds."""
    anticlockwise, clockwise = village_traffic()
    L = "Levels/"
    passenger = passenger_level("Passenger", 110, (-62, -2.5), 90, (-45, -2.5, 90), (42, -2.5, 90), 0,
                                traffic_group(L + "Passenger", village_traffic(), rng), rng)
    lane = loop_lane(2.5, False)  # the clockwise lane, from the loop's north-west bend on
    tail = tailing_level("Tailing", 130, (-67.5, -15), 0, [(-67.5, 15)] + lane[:6], (-67.5, -5, 0),
                         (67.5, -12, 180), traffic_group(L + "Tailing", [anticlockwise], rng))
    return {6: passenger, 10: tail}


def village():
    rng = random.Random(21)
    statics = village_static(rng)
    levels = later_rounds(village_levels(random.Random(22)), VILLAGE_LEVELS, village_missions(random.Random(23)))
    first = levels[0]["children"][0]["position"]
    objects = common_objects("VILLAGE", first, 90, "#8CC0EA",
                             sun("#8A96A0", "#D6E2E6", 80, 230, rot=(42, 120, 0))) + statics
    objects.append(traffic_routes(village_traffic()))
    objects.append(traffic_lights(VILLAGE_LIGHTS))
    objects.append(crowd(village_walks(), VILLAGE_GROUPS, random.Random(24)))
    objects.append({"name": "Levels", "children": levels})
    objects.append({"name": "LevelManager", "components": [{"type": "LevelManagerScript",
                                                             "_goLevelData": ["Levels/" + l["name"] for l in levels],
                                                             "_goCars": player_car_names()}]})
    return {"objects": objects + [road_graph(objects, VILLAGE_SQUARE_LANES)]}
