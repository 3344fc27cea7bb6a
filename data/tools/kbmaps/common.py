"""Shared pieces of the map generator: units and constants, mesh parts, static scenery,
solids and triggers, and the JSON writer."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

ROAD_W = 10.0
ROAD_Y = 0.02
ASPHALT = "#3A3B40"
JUNCTION = "#37383C"  # plain asphalt as dark as the grained road on average
CAR_LAYER = 8
# Small scenery drawn only near the camera (the gameplay camera's per-layer draw distances):
PARKED_CAR_LAYER = 27  # 80 m
STREET_FURNITURE_LAYER = 28  # 50 m
CAR_REST_Y = 0.6   # the raycast car's body rests this high over the road
SPAWN_Y = 0.7      # start points sit a little higher, so a new car settles onto its wheels


def r2(v):
    return [round(float(x), 3) for x in v]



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


def write(rel, doc, check=False):
    """Writes the file, or with `check` only compares it with the one on disk; returns whether
    the file on disk was already what the generator makes."""
    text = dumps(doc) + "\n"
    path = os.path.join(ROOT, rel)
    try:
        with open(path) as f:
            same = f.read() == text
    except OSError:
        same = False
    if not check and not same:
        with open(path, "w") as f:
            f.write(text)
    return same
