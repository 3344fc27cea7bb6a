"""People: the figure every person of the maps is made from (data/templates/Person.json), its
animations, the colours people wear, and the crowds of each map: pedestrians walking the
pavements on paths and groups standing and talking."""
import math

from .common import r2

SKINS = ["#F1C7A5", "#D9A57E", "#A8714A", "#7A4B2E", "#E8B890"]
HAIRS = ["#2A1E16", "#5A3A22", "#C9A15A", "#1A1A1A", "#8A8A8A", "#A0452A"]
SHIRTS = ["#D64545", "#3F7FD0", "#F2C230", "#3AA35B", "#F4F4F4", "#7A4FC2", "#E07A2E", "#2E3A48", "#E86FA8"]
TROUSERS = ["#2B3340", "#3B4C6B", "#5A4A3A", "#1E1E22", "#6B6F76", "#34506B"]


def look(rng):
    return {"type": "CharacterLook", "skin": rng.choice(SKINS), "hair": rng.choice(HAIRS),
            "shirt": rng.choice(SHIRTS), "trousers": rng.choice(TROUSERS)}


def limb(name, pos, size, drop):
    """A box hanging from its joint: the object sits on the joint, so a swing turns it there."""
    return {"name": name, "position": r2(pos), "components": [
        {"type": "MeshRenderer", "mesh": "Box", "size": r2(size), "offset": r2((0, -drop, 0))}]}


def swing(bone, amplitude, axis="x", phase=0.0, offset=0.0):
    m = {"bone": bone, "axis": axis, "amplitude": amplitude}
    if phase:
        m["phase"] = phase
    if offset:
        m["offset"] = offset
    return m


LEG_L, LEG_R = "Hips/LegL", "Hips/LegR"
TORSO, HEAD = "Hips/Torso", "Hips/Torso/Head"
ARM_L, ARM_R = "Hips/Torso/ArmL", "Hips/Torso/ArmR"


def person_states():
    def stride(name, period, legs, arms, lean=0.0):
        return {"name": name, "period": period, "motions": [
            swing(LEG_L, legs), swing(LEG_R, legs, phase=0.5), swing(ARM_L, arms, phase=0.5), swing(ARM_R, arms),
            swing(TORSO, 4, axis="y", offset=0), swing(TORSO, 0.5 if not lean else 2, offset=lean, phase=0.25)]}
    return [
        {"name": "Stand", "period": 4, "motions": [swing(TORSO, 1.5)]},
        stride("Walk", 0.9, 28, 24),
        stride("Run", 0.55, 48, 45, lean=10),
        # The three idles a passenger picks from: breathing with a shift of weight, looking round,
        # waving.
        {"name": "Idle0", "period": 3.2, "motions": [swing(TORSO, 2), swing(ARM_L, 3, axis="z", offset=-5),
                                                    swing(ARM_R, 3, axis="z", offset=5, phase=0.5)]},
        {"name": "Idle1", "period": 4.5, "motions": [swing(HEAD, 45, axis="y"), swing(TORSO, 8, axis="y", phase=0.1)]},
        {"name": "Idle2", "period": 0.8, "motions": [swing(ARM_R, 25, axis="z", offset=150), swing(HEAD, 6, axis="z")]},
        # People in the square talk with their hands.
        {"name": "Talk", "period": 1.6, "motions": [swing(ARM_R, 18, offset=-45), swing(ARM_L, 6, offset=-10, phase=0.3),
                                                   swing(HEAD, 6, phase=0.25), swing(HEAD, 14, axis="y", phase=0.6)]},
        {"name": "Sit", "period": 4, "motions": [swing(LEG_L, 0, offset=-90), swing(LEG_R, 0, offset=-90)]},
    ]


def person_transitions():
    return ([{"to": "Walk", "trigger": "WalkState"}] +
            [{"to": "Idle%d" % k, "trigger": "Idle", "int": "IdleType", "value": k} for k in range(3)] +
            [{"to": s, "bool": b} for s, b in (("Walk", "Walk"), ("Run", "Run"), ("Sit", "Sit"), ("Talk", "Idle"),
                                               ("Stand", "Drive"))])


def person_template():
    return {"comment": "A person: head, torso, arms and legs, each a box on its joint, in plain colours "
                       "(CharacterLook paints a person's own). Its Animator swings the limbs: a walk and a run, "
                       "three idles picked by the integer IdleType at the trigger Idle, a talk and a sit; the "
                       "trigger WalkState and the bools Walk, Run, Sit, Idle and Drive choose them. Seven "
                       "small moving meshes a person, drawn instanced with the traffic.",
            "object": {"name": "Person", "components": [
                {"type": "Animator", "desync": True, "states": person_states(), "transitions": person_transitions()}],
                "children": [{"name": "Hips", "position": [0, 0.92, 0], "children": [
                    limb("LegL", (-0.1, 0, 0), (0.15, 0.9, 0.18), 0.45),
                    limb("LegR", (0.1, 0, 0), (0.15, 0.9, 0.18), 0.45),
                    {"name": "Torso", "components": [
                        {"type": "MeshRenderer", "mesh": "Box", "size": [0.4, 0.62, 0.22], "offset": [0, 0.31, 0]}],
                     "children": [
                         {"name": "Head", "position": [0, 0.75, 0], "components": [
                             {"type": "MeshRenderer", "mesh": "Box", "size": [0.22, 0.25, 0.23]}], "children": [
                             {"name": "Hair", "position": [0, 0.12, -0.01], "components": [
                                 {"type": "MeshRenderer", "mesh": "Box", "size": [0.24, 0.07, 0.25]}]}]},
                         limb("ArmL", (-0.27, 0.58, 0), (0.11, 0.6, 0.13), 0.29),
                         limb("ArmR", (0.27, 0.58, 0), (0.11, 0.6, 0.13), 0.29)]}]}]}}


def pedestrian(name, waypoints, rng):
    """A person walking the waypoints (object references) round and round."""
    return {"template": "Person", "name": name, "components": [
        look(rng),
        {"type": "CharacterAnimator", "walk": True, "changeState": True},
        {"type": "WaypointFollower", "waypoints": waypoints, "speed": round(rng.uniform(1.1, 1.6), 2),
         "loop": True, "turnRate": 240}]}


def talkers(name, centre, count, rng):
    """A group standing in a ring round (x, z) on ground height y, facing its middle, talking."""
    out = []
    turn = rng.uniform(0, 360)
    for k in range(count):
        a = math.radians(turn + 360.0 * k / count)
        pos = (centre[0] + 0.8 * math.sin(a), centre[2], centre[1] + 0.8 * math.cos(a))
        out.append({"template": "Person", "name": "%s%d" % (name, k), "position": r2(pos),
                    "rotation": [0, round(math.degrees(a) + 180, 1), 0], "components": [
                        look(rng), {"type": "CharacterAnimator", "idle": True, "changeState": True}]})
    return out


def walk_loop(name, corners, y):
    """A pedestrians' route: its waypoints as children, round the corners given."""
    return {"name": name, "children": [{"name": "P%d" % k, "position": r2((x, y, z))} for k, (x, z) in enumerate(corners)]}


def crowd(routes, groups, rng, walkers_per_route=3):
    """The map's people under one object: the routes, the walkers spread along them (each starts
    on its own waypoint) and the talking groups."""
    children = []
    for route_name, corners, y in routes:
        children.append(walk_loop(route_name, corners, y))
    for ri, (route_name, corners, y) in enumerate(routes):
        for k in range(walkers_per_route):
            shift = (k * len(corners)) // walkers_per_route
            order = list(range(shift, len(corners))) + list(range(shift))
            p = pedestrian("Walker%d_%d" % (ri, k), ["People/%s/P%d" % (route_name, i) for i in order], rng)
            x, z = corners[shift]
            p["position"] = r2((x, y, z))
            children.append(p)
    for gi, (centre, count) in enumerate(groups):
        children += talkers("Group%d_" % gi, centre, count, rng)
    return {"name": "People", "children": children}
