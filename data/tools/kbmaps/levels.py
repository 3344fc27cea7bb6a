"""Level objects and what they hold: start points, parking bays, gates, checkpoints, save
points, and the level's traffic on the map's routes."""
import json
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


# The catalogue's levels of each map, in the order of the map's level list (the level
# manager's index into `_goLevelData`).
CITY_LEVELS = [1, 2, 3, 7, 8, 9, 13, 14, 15, 19, 20, 21, 25, 26, 27, 28, 29, 30]
VILLAGE_LEVELS = [4, 5, 6, 10, 11, 12, 16, 17, 18, 22, 23, 24]
LATER_ROUND_TIME = [1.0, 0.85, 0.72]


def later_rounds(levels, catalogue, own=None):
    """Every level of the catalogue gets a level object: past the six authored layouts the
    layouts come round again with less time on the clock (15 % less each round), except where
    `own` gives a later level object index a layout of its own."""
    kinds = ["Parking", "Checkpoints", "TimedRun"]
    own = own or {}
    out = list(levels)
    for i in range(len(levels), len(catalogue)):
        if i in own:
            out.append(own[i])
            continue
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


def blinking_arrow(height, colour, delay=0.5):
    """A marker over a target: an arrow pointing down at it that blinks (the ArrowMArk turns
    its child on and off; the marker itself stays, so its routine runs on)."""
    return {"name": "Marker", "position": [0, height, 0], "components": [
        {"type": "ArrowMArk", "go_arrow": "./Arrow", "Delay": delay}], "children": [
        {"name": "Arrow", "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": [
            part("Box", (0, 0.55, 0), (0.32, 0.9, 0.32), colour, look="Glow"),
            part("Wedge", (0, -0.2, 0), (1.1, 0.6, 1.1), colour, rot=(180, 45, 0), look="Glow")]}]}]}


def area_pad(colour):
    """The painted pad of a pick-up or drop area, with its blinking arrow above."""
    return [{"name": "Pad", "position": [0, 0.03, 0], "components": [
        {"type": "MeshRenderer", "mesh": "Plane", "size": [4.4, 1, 7.2], "color": colour, "look": "ParkingBay"}]},
        blinking_arrow(3.6, colour)]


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
