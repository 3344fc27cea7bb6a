"""Level objects and what they hold: start points, parking bays, gates, checkpoints, save
points, and the level's traffic on the map's routes."""
import math

from .cars import TRAFFIC_COLOURS, traffic_on
from .common import ROAD_W, SPAWN_Y, part, r2, trigger
from .people import look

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


def parking_slot(pos, heading, name="ParkingSlot"):
    """The marked bay: a bright painted outline, a post and a blinking arrow high over it that
    shows from afar; the car is parked when its body covers both halves (4.2 m car, halves
    1.3 m either side of the bay's centre)."""
    return {"name": name, "position": r2(pos), "rotation": [0, heading, 0], "children": [
        {"name": "Marking", "position": [0, 0.035, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Plane", "size": [3.0, 1, 5.6], "color": "#FFD21F", "look": "ParkingBay"}]},
        {"name": "Beacon", "position": [0, 0, 0], "components": [
            {"type": "MeshRenderer", "mesh": "Merged", "parts": [
                part("Box", (0, 3.2, 0), (0.5, 0.5, 0.5), "#FFD21F", rot=(45, 0, 45)),
                part("Cylinder", (0, 1.5, 0), (0.08, 2.6, 0.08), "#FFD21F"),
                part("Box", (0, 0.06, 2.7), (3.0, 0.06, 0.15), "#FFFFFF"),
                part("Box", (0, 0.06, -2.7), (3.0, 0.06, 0.15), "#FFFFFF")]}]},
        beacon_arrow("#FFD21F"),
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
    children = [{"name": "Arch", "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": parts_}]},
                trigger(trigger_name, (0, 1.5, 0), (width, 3, 1.2), tag)]
    if tag in ("Start", "End"):
        children.append(beacon_arrow(colour, 8.5))
    return {"name": name, "position": r2((pos[0], 0, pos[1])), "rotation": [0, heading, 0], "children": children}


def checkpoint(i, pos, heading):
    arch = gate("Checkpoint%d" % i, pos, heading, "#20B8E8", tag="Checkpoint")
    arch["children"].append(beacon_arrow("#20B8E8", 8.5))
    return arch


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


# The catalogue's levels of each map, in the order of the map's level list (the level
# manager's index into `_goLevelData`).
CITY_LEVELS = [1, 2, 3, 7, 8, 9, 13, 14, 15, 19, 20, 21, 25, 26, 27, 28, 29, 30]
VILLAGE_LEVELS = [4, 5, 6, 10, 11, 12, 16, 17, 18, 22, 23, 24]


def parking_level(name, objectives, slots, start, heading, extra=()):
    """A parking level: `slots` are (x, y, z, heading), parked in the order given."""
    children = [parking_slot(s[:3], s[3], "ParkingSlot" + ("" if k == 0 else str(k + 1))) for k, s in enumerate(slots)]
    return level(name, objectives, children + list(extra), start, heading)


def checkpoint_level(name, seconds, points, start, heading, extra=()):
    """A checkpoint level: the arches at `points` (x, z, heading on the lane), passed in order."""
    marks = [checkpoint(k + 1, p[:2], p[2]) for k, p in enumerate(points)]
    return level(name, [("CheckPoint", len(points), seconds)], marks + list(extra), start, heading,
                 markers=[m["name"] for m in marks])


def timed_level(name, seconds, start, heading, start_gate, end_gate, extra=()):
    """A timed run from the start line to the finish line, each (x, z, heading) on its lane."""
    return level(name, [("Time_Based", 1, seconds)], [
        gate("StartLine", start_gate[:2], start_gate[2], "#2FB84A", tag="Start", trigger_name="StartZone"),
        gate("FinishLine", end_gate[:2], end_gate[2], "#E8E8E8", tag="End", trigger_name="EndZone",
             banner="#1A1A1A")] + list(extra), start, heading)


def save_points_along(route, every=100.0, first=40.0):
    """Save points along a driven route (lane points in order): one `first` metres on and then
    every `every` metres, each turned to the way the route runs there."""
    out = []
    at = first
    walked = 0.0
    for (ax, az), (bx, bz) in zip(route, route[1:]):
        length = math.hypot(bx - ax, bz - az)
        while at <= walked + length and length > 0:
            t = (at - walked) / length
            heading = math.degrees(math.atan2(bx - ax, bz - az))
            sp = save_point((ax + (bx - ax) * t, az + (bz - az) * t), heading)
            sp["name"] = "SavePoint" + ("" if not out else str(len(out) + 1))
            out.append(sp)
            at += every
        walked += length
    return out


def blinking_arrow(height, colour, delay=0.5):
    """A marker over a target: an arrow pointing down at it that blinks (the ArrowMArk turns
    its child on and off; the marker itself stays, so its routine runs on)."""
    return {"name": "Marker", "position": [0, height, 0], "components": [
        {"type": "ArrowMArk", "go_arrow": "./Arrow", "Delay": delay}], "children": [
        {"name": "Arrow", "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": [
            part("Box", (0, 0.55, 0), (0.32, 0.9, 0.32), colour, look="Glow"),
            part("Wedge", (0, -0.2, 0), (1.1, 0.6, 1.1), colour, rot=(180, 45, 0), look="Glow")]}]}]}


def beacon_arrow(colour, height=6.5):
    """The marker over a target seen from afar: a big blinking arrow high over it."""
    arrow = blinking_arrow(height, colour)
    arrow["scale"] = [2.2, 2.2, 2.2]
    return arrow


def area_pad(colour):
    """The painted pad of a pick-up or drop area, with its blinking arrow above."""
    return [{"name": "Pad", "position": [0, 0.03, 0], "components": [
        {"type": "MeshRenderer", "mesh": "Plane", "size": [4.4, 1, 7.2], "color": colour, "look": "ParkingBay"}]},
        beacon_arrow(colour)]


def passenger_group(name, level_path, pos, heading, kerb, drop_ref, rng):
    """A passenger waiting on the kerb beside a pick-up area on the lane at `pos` (x, z) driven at
    `heading`; `kerb` is the pavement's height. The group's drop point is `drop_ref`."""
    group = level_path + "/" + name
    return {"name": name, "position": r2((pos[0], 0, pos[1])), "rotation": [0, heading, 0], "components": [
        {"type": "PassengerScript", "_goPassenger": group + "/Passenger", "DropPOint": drop_ref,
         "PickArea": group + "/PickupArea", "PickPoint": group + "/Passenger"}], "children": [
        {"name": "PickupArea", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4.2, 2, 7]}],
         "children": [dict(c, position=[c["position"][0], c["position"][1] - 1, c["position"][2]])
                      for c in area_pad("#2FD46A")]},
        {"template": "Person", "name": "Passenger", "position": r2((4.3, kerb, 0)), "rotation": [0, -90, 0],
         "components": [look(rng), {"type": "AnimationHandler"},
                        {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 1.8, 0.5], "center": [0, 0.9, 0]}]}]}


def drop_area(pos, heading, kerb):
    """The destination on the lane at `pos` (x, z): its drop area and, on the kerb, the point the
    passenger walks to."""
    return {"name": "Destination", "position": r2((pos[0], 0, pos[1])), "rotation": [0, heading, 0], "children": [
        {"name": "DropArea", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [4.2, 2, 7]}],
         "children": [dict(c, position=[c["position"][0], c["position"][1] - 1, c["position"][2]])
                      for c in area_pad("#FF8A1F")]},
        {"name": "DropPoint", "position": r2((6.5, kerb, 1.5))}]}


def passenger_level(name, seconds, start, heading, pickup, destination, kerb, traffic, rng):
    """A passenger level: pick up at `pickup` and drop at `destination`, each (x, z, heading)
    on its lane."""
    path = "Levels/" + name
    return level(name, [("Target_Based", 1, seconds)], [
        passenger_group("PassengerGroup", path, pickup[:2], pickup[2], kerb, path + "/Destination/DropPoint", rng),
        drop_area(destination[:2], destination[2], kerb)] + traffic, start, heading)


def tailing_level(name, seconds, start, heading, target_route, start_gate, end_gate, traffic, speed=7):
    """A tailing level: the car to follow ("FollowAI/AiCar") drives `target_route` once, from its
    first point; the player passes the start gate behind it and ends in the end gate."""
    route = [{"name": "P%d" % k, "position": r2((x, 0, z))} for k, (x, z) in enumerate(target_route)]
    path = "Levels/" + name + "/FollowAI"
    target = traffic_on([path + "/Route/P%d" % k for k in range(len(target_route))], "AiCar", speed, "#F2F2F2")
    target["components"][1]["loop"] = False
    target["position"] = r2((target_route[0][0], 0, target_route[0][1]))
    target["children"] = [blinking_arrow(3.2, "#FFD21F", delay=0.4)]
    return level(name, [("Tailing", 1, seconds)], [
        {"name": "FollowAI", "children": [{"name": "Route", "children": route}, target]},
        gate("StartLine", start_gate[:2], start_gate[2], "#2FB84A", tag="Start", trigger_name="StartZone"),
        gate("FinishLine", end_gate[:2], end_gate[2], "#E8E8E8", tag="End", trigger_name="EndZone",
             banner="#1A1A1A")] + traffic, start, heading)
