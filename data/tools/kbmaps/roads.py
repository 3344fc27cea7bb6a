"""Road pieces, street furniture and trees."""
import math

from .common import ASPHALT, JUNCTION, ROAD_W, ROAD_Y, part, static_box, static_mesh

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
