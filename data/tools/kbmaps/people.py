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


def swing(bone, amplitude, axis="x", phase=0.0, offset=0.0):
    m = {"bone": bone, "axis": axis, "amplitude": amplitude}
    if phase:
        m["phase"] = phase
    if offset:
        m["offset"] = offset
    return m


# The figure is one mesh of named parts; a limb turns about its joint, the part's pivot. Heights
# in metres from the feet.
HIP_Y, SHOULDER_Y, NECK_Y = 0.92, 1.5, 1.55
PARTS = [  # name, centre, size, pivot (the joint, from the part's centre)
    ("LegL", (-0.1, HIP_Y - 0.45, 0), (0.15, 0.9, 0.18), (0, 0.45, 0)),
    ("LegR", (0.1, HIP_Y - 0.45, 0), (0.15, 0.9, 0.18), (0, 0.45, 0)),
    ("Torso", (0, HIP_Y + 0.31, 0), (0.4, 0.62, 0.22), (0, -0.31, 0)),
    ("ArmL", (-0.27, SHOULDER_Y - 0.29, 0), (0.11, 0.6, 0.13), (0, 0.29, 0)),
    ("ArmR", (0.27, SHOULDER_Y - 0.29, 0), (0.11, 0.6, 0.13), (0, 0.29, 0)),
    ("Head", (0, NECK_Y + 0.125, 0), (0.22, 0.25, 0.23), (0, -0.125, 0)),
    ("Hair", (0, NECK_Y + 0.245, -0.01), (0.24, 0.07, 0.25), (0, -0.245, 0.01)),
]
PIVOTS = {name: pivot for name, _, _, pivot in PARTS}


def move(bone, amplitude, axis="x", phase=0.0, offset=0.0):
    """A swing of one part about its joint; the head's carries its hair along."""
    bones = ["Head", "Hair"] if bone == "Head" else [bone]
    out = []
    for b in bones:
        m = swing(b, amplitude, axis, phase, offset)
        m["pivot"] = list(PIVOTS[b])
        out.append(m)
    return out


def person_states():
    def state(name, period, *moves):
        return {"name": name, "period": period, "motions": [m for ms in moves for m in ms]}

    def stride(name, period, legs, arms, lean=0.0):
        return state(name, period, move("LegL", legs), move("LegR", legs, phase=0.5), move("ArmL", arms, phase=0.5),
                     move("ArmR", arms), move("Torso", 4, axis="y"),
                     move("Torso", 0.5 if not lean else 2, offset=lean, phase=0.25))
    return [
        state("Stand", 4, move("Torso", 1.5)),
        stride("Walk", 0.9, 28, 24),
        stride("Run", 0.55, 48, 45, lean=10),
        # The three idles a passenger picks from: breathing with a shift of weight, looking round,
        # waving.
        state("Idle0", 3.2, move("Torso", 2), move("ArmL", 3, axis="z", offset=-5),
              move("ArmR", 3, axis="z", offset=5, phase=0.5)),
        state("Idle1", 4.5, move("Head", 45, axis="y"), move("Torso", 8, axis="y", phase=0.1)),
        state("Idle2", 0.8, move("ArmR", 25, axis="z", offset=150), move("Head", 6, axis="z")),
        # People in the square talk with their hands.
        state("Talk", 1.6, move("ArmR", 18, offset=-45), move("ArmL", 6, offset=-10, phase=0.3),
              move("Head", 6, phase=0.25), move("Head", 14, axis="y", phase=0.6)),
        state("Sit", 4, move("LegL", 0, offset=-90), move("LegR", 0, offset=-90)),
        # On the phone: the hand at the ear, the head tilted to it.
        state("Phone", 3, move("ArmR", 4, offset=-150, axis="z"), move("Head", 5, axis="z", offset=-8),
              move("Torso", 3, axis="y")),
    ]


def person_transitions():
    return ([{"to": "Walk", "trigger": "WalkState"}] +
            [{"to": "Idle%d" % k, "trigger": "Idle", "int": "IdleType", "value": k} for k in range(3)] +
            [{"to": s, "bool": b} for s, b in (("Walk", "Walk"), ("Run", "Run"), ("Sit", "Sit"), ("Talk", "Idle"),
                                               ("Stand", "Drive"), ("Phone", "TalkingOnPhone"),
                                               ("Talk", "GirlTalking"))])


def person_template():
    return {"comment": "A person: one mesh of named parts (legs, torso, arms, head and hair) in plain colours "
                       "(CharacterLook paints a person's own). Its Animator swings the parts about their "
                       "joints: a walk and a run, three idles picked by the integer IdleType at the trigger "
                       "Idle, a talk, a sit and a phone call; the trigger WalkState and the bools Walk, Run, "
                       "Sit, Idle, Drive, TalkingOnPhone and GirlTalking choose them. One moving renderer a person, drawn instanced with the traffic.",
            "object": {"name": "Person", "components": [
                {"type": "MeshRenderer", "mesh": "Merged", "parts": [
                    {"primitive": "Box", "position": r2(c), "size": r2(size), "name": name}
                    for name, c, size, _ in PARTS]},
                {"type": "Animator", "desync": True, "states": person_states(), "transitions": person_transitions()}]}}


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
        # Most talk with their hands; one of a group is on the phone (CharacterAnimSelector's
        # richer requests).
        request = ({"type": "CharacterAnimSelector", "talkingOnPhone": True, "_changeState": True} if k == 1 else
                   {"type": "CharacterAnimator", "idle": True, "changeState": True})
        out.append({"template": "Person", "name": "%s%d" % (name, k), "position": r2(pos),
                    "rotation": [0, round(math.degrees(a) + 180, 1), 0], "components": [look(rng), request]})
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
