"""Car looks, the garage of player cars and the car templates.

Every player car comes from one line of GARAGE and one function, player_car_template: what
every player car carries (its body, drive, engine note and trigger handler, and whatever the
missions add to it) goes there, once. The showroom (kbmaps/showroom.py) shows the same
models, in the same order: entry i of GARAGE is the showroom's car i and entry i of the maps'
car list."""
from collections import namedtuple

from .common import CAR_LAYER, CAR_REST_Y, PARKED_CAR_LAYER, part, r2, static_mesh

# A player car. Handling is given as the car is: `engine` and `brakes` are the real forces in
# newtons on a body of `mass` kg (the controller's own fields are per 1.2 t, see
# player_car_template), `top_speed` km/h, `steer` the lock in degrees at rest, `tail` the
# distance in metres the tailing missions allow behind the car they follow. `length` and
# `width` are the body (its solid box too), `height` its roof over the road; `wheelbase` and
# `track` place the wheels. `price` is in coins.
Car = namedtuple("Car", "template title shape paint trim price mass engine top_speed steer brakes tail "
                        "length width height wheelbase track wheel")

GARAGE = [
    #   template          title          shape     paint      trim       price  mass  engine  km/h steer brakes tail
    #                                                                                  length width height base  track wheel
    Car("PlayerHatchback", "HATCHBACK", "hatch", "#2F7FD8", "#D9E6EF", 0, 1050, 4200, 76, 38, 8000, 26,
        3.8, 1.72, 1.45, 2.45, 1.5, 0.33),
    # The red saloon is the car a map opened on its own spawns (the session's car 1), and the
    # one the test scenes drive as "PlayerCar": its numbers are the game's first car's.
    Car("PlayerSaloon", "SALOON", "saloon", "#E03C31", "#2A2A2E", 1500, 1200, 5000, 80, 35, 9000, 30,
        4.2, 1.8, 1.4, 2.6, 1.6, 0.35),
    Car("PlayerTaxi", "TAXI", "taxi", "#F2C12E", "#1A1A1A", 2500, 1300, 5400, 84, 41, 9600, 28,
        4.4, 1.82, 1.52, 2.7, 1.6, 0.35),
    Car("PlayerEstate", "ESTATE", "estate", "#2E8B57", "#D0D6DC", 3000, 1380, 5900, 88, 34, 10000, 32,
        4.6, 1.82, 1.5, 2.75, 1.6, 0.35),
    Car("PlayerPickup", "PICKUP", "pickup", "#7A2E2E", "#C8CDD2", 4000, 1750, 7200, 92, 32, 12000, 34,
        5.1, 1.9, 1.8, 3.1, 1.66, 0.4),
    Car("PlayerVan", "VAN", "van", "#E9EDF0", "#2F6FD0", 5000, 1900, 7000, 84, 31, 12500, 34,
        4.9, 1.95, 2.1, 3.0, 1.7, 0.37),
    Car("PlayerPolice", "POLICE CAR", "police", "#F4F6F8", "#1F4FA8", 6500, 1420, 7800, 122, 37, 12800, 36,
        4.6, 1.85, 1.48, 2.75, 1.62, 0.36),
    Car("PlayerSuv", "SUV", "suv", "#3C4654", "#AEB6BF", 8000, 1850, 8600, 108, 34, 13500, 36,
        4.7, 1.94, 1.8, 2.85, 1.68, 0.41),
    Car("PlayerTruck", "BOX TRUCK", "truck", "#1E8C8C", "#F1F1EE", 10000, 2600, 9400, 76, 30, 16000, 40,
        5.6, 2.05, 2.8, 3.4, 1.8, 0.42),
    Car("PlayerSports", "SPORTS CAR", "sports", "#FF5A1F", "#1A1A1E", 14000, 1150, 8800, 150, 36, 13000, 42,
        4.3, 1.9, 1.2, 2.6, 1.64, 0.34),
]

# The controller's forces are those of a car of this mass and scale with the body's own.
REFERENCE_MASS = 1200

GLASS = "#2B3A48"
TYRE = "#17171A"
HUB = "#B9BEC4"
DARK = "#2A2A2E"
HEADLIGHT = "#FFF6D8"
TAIL_LIGHT = "#C8141E"

# Where the glasshouse of each shape stands, as fractions of the length from the rear
# (cabin rear, cabin front), and the belt line over the ground.
CABIN = {"hatch": (0.1, 0.64, 0.9), "saloon": (0.27, 0.68, 0.9), "taxi": (0.26, 0.68, 0.92),
         "estate": (0.05, 0.66, 0.92), "police": (0.26, 0.68, 0.92), "sports": (0.3, 0.6, 0.78),
         "suv": (0.05, 0.66, 1.12), "pickup": (0.38, 0.68, 1.1), "van": (0.02, 0.72, 1.05),
         "truck": (0.68, 0.98, 1.25)}


def wheels(car, y, radius=None):
    r = radius or car.wheel
    x = car.track / 2 + 0.02
    z = car.wheelbase / 2
    tyres = [part("Cylinder", (sx * x, y + r, sz * z), (2 * r, 0.28, 2 * r), TYRE, rot=(0, 0, 90))
             for sx in (-1, 1) for sz in (-1, 1)]
    hubs = [part("Cylinder", (sx * (x + 0.02), y + r, sz * z), (r, 0.3, r), HUB, rot=(0, 0, 90))
            for sx in (-1, 1) for sz in (-1, 1)]
    return tyres + hubs


def lights(car, y, front_y, rear_y):
    half = car.length / 2 + 0.01
    lx = car.width / 2 - 0.3
    return [part("Box", (sx * lx, y + front_y, half), (0.36, 0.14, 0.04), HEADLIGHT) for sx in (-1, 1)] + \
           [part("Box", (sx * (lx + 0.02), y + rear_y, -half), (0.34, 0.12, 0.04), TAIL_LIGHT) for sx in (-1, 1)]


def glasshouse(car, y, rear, front, belt, roof, screen=0.55, back=0.5, colour=None):
    """Cabin glass from z = rear to z = front between the belt and the roof, its windscreen
    sloping forward over `screen` m and its rear window back over `back` m, under a roof panel."""
    h = roof - belt
    w = car.width - 0.24
    mid = (rear + front) / 2
    parts = [part("Box", (0, y + belt + h / 2 - 0.03, mid), (w, h - 0.06, front - rear), GLASS),
             part("Box", (0, y + roof - 0.03, mid), (w - 0.06, 0.06, front - rear - 0.1), colour or car.paint)]
    if screen:
        parts.append(part("Wedge", (0, y + belt + h / 2 - 0.03, front + screen / 2), (w, h - 0.06, screen), GLASS))
    if back:
        parts.append(part("Wedge", (0, y + belt + h / 2 - 0.03, rear - back / 2), (w, h - 0.06, back), GLASS,
                          rot=(0, 180, 0)))
    return parts


def lower_body(car, y, belt, length=None, z=0, colour=None):
    """The painted body from the sills to the belt line, over the dark sills and bumpers."""
    length = length or car.length
    bottom = car.wheel + 0.0
    return [part("Box", (0, y + (bottom + belt) / 2, z), (car.width, belt - bottom, length), colour or car.paint),
            part("Box", (0, y + car.wheel + 0.07, z), (car.width + 0.04, 0.18, length + 0.06), DARK)]


def car_look(car, y, with_wheels=True):
    """The car's look as merged mesh parts, its ground at local height y, facing +z; without
    its wheels for a car whose wheels are objects of their own (see tyres)."""
    L = car.length
    rear_f, front_f, belt = CABIN[car.shape]
    rear = -L / 2 + rear_f * L
    front = -L / 2 + front_f * L
    shape = car.shape
    parts = []
    if shape == "truck":
        cab_rear = rear
        box_front = cab_rear - 0.12
        parts += [part("Box", (0, y + car.wheel + 0.1, 0), (car.width - 0.3, 0.25, L - 0.2), DARK),  # chassis
                  part("Box", (0, y + (car.wheel + 0.15 + car.height - 0.55) / 2, (L / 2 + cab_rear) / 2),
                       (car.width - 0.05, car.height - 0.55 - car.wheel - 0.15, L / 2 - cab_rear), car.paint),  # cab
                  part("Box", (0, y + car.height - 0.85, L / 2 + 0.005), (car.width - 0.3, 0.6, 0.02), GLASS),
                  part("Box", (0, y + car.wheel + 0.1, L / 2 + 0.03), (car.width + 0.02, 0.22, 0.1), DARK),
                  part("Box", (0, y + (car.wheel + 0.25 + car.height) / 2, (-L / 2 + box_front) / 2),
                       (car.width, car.height - car.wheel - 0.25, box_front + L / 2), car.trim),  # cargo box
                  part("Box", (0, y + car.height - 0.55 + 0.03, (L / 2 + cab_rear) / 2 - 0.1),
                       (car.width - 0.1, 0.06, L / 2 - cab_rear - 0.3), car.paint)]
        for sx in (-1, 1):
            parts.append(part("Box", (sx * (car.width / 2 - 0.02), y + car.height - 0.85, (L / 2 + cab_rear) / 2),
                              (0.06, 0.5, (L / 2 - cab_rear) * 0.55), GLASS))
        parts += lights(car, y, car.wheel + 0.35, car.wheel + 0.4)
        return parts + (wheels(car, y) if with_wheels else [])

    if shape == "van":
        parts += lower_body(car, y, belt)
        # One tall box over the whole body behind the windscreen, windows only at the cab.
        box_len = front - (-L / 2)
        parts.append(part("Box", (0, y + (belt + car.height) / 2, (-L / 2 + front) / 2),
                          (car.width - 0.04, car.height - belt, box_len), car.paint))
        parts.append(part("Wedge", (0, y + (belt + car.height) / 2 - 0.04, front + 0.35),
                          (car.width - 0.14, car.height - belt - 0.1, 0.7), GLASS))
        for sx in (-1, 1):
            parts.append(part("Box", (sx * (car.width / 2 - 0.01), y + belt + 0.42, front - 0.45),
                              (0.04, 0.55, 0.8), GLASS))
            parts.append(part("Box", (sx * (car.width / 2 + 0.005), y + belt - 0.12, -0.3),
                              (0.02, 0.16, L - 1.4), car.trim))  # the company stripe
        parts.append(part("Box", (0, y + belt + 0.55, -L / 2 - 0.005), (car.width - 0.5, 0.5, 0.02), GLASS))
        parts += lights(car, y, belt - 0.2, belt - 0.1)
        return parts + (wheels(car, y) if with_wheels else [])

    if shape == "pickup":
        bed_front = rear - 0.08
        bed_len = bed_front + L / 2
        cab_len = L / 2 - bed_front
        parts += lower_body(car, y, belt, length=cab_len, z=(L / 2 + bed_front) / 2)
        floor = car.wheel + 0.35
        parts += [part("Box", (0, y + (car.wheel + floor) / 2, (-L / 2 + bed_front) / 2),
                       (car.width, floor - car.wheel, bed_len), car.paint),  # bed floor
                  part("Box", (0, y + floor + 0.01, (-L / 2 + bed_front) / 2), (car.width - 0.2, 0.02, bed_len - 0.2),
                       DARK),
                  part("Box", (0, y + car.wheel + 0.07, (-L / 2 + bed_front) / 2), (car.width + 0.04, 0.18, bed_len + 0.06),
                       DARK),
                  part("Box", (0, y + (floor + belt) / 2, -L / 2 + 0.05), (car.width, belt - floor, 0.1), car.paint)]
        for sx in (-1, 1):
            parts.append(part("Box", (sx * (car.width / 2 - 0.05), y + (floor + belt) / 2, (-L / 2 + bed_front) / 2),
                              (0.1, belt - floor, bed_len), car.paint))
            parts.append(part("Box", (sx * (car.width / 2 - 0.2), y + car.height - 0.02, (rear + front) / 2),
                              (0.05, 0.04, front - rear - 0.2), car.trim))
        parts += glasshouse(car, y, rear, front, belt, car.height, screen=0.55, back=0)
        parts += lights(car, y, belt - 0.2, belt - 0.15)
        return parts + (wheels(car, y) if with_wheels else [])

    # The cars: a painted body, its glasshouse and what marks the model.
    screen = {"sports": 0.95, "suv": 0.5, "estate": 0.6}.get(shape, 0.6)
    back = {"hatch": 0.32, "estate": 0.1, "suv": 0.12, "sports": 0.95}.get(shape, 0.55)
    parts += lower_body(car, y, belt)
    roof_colour = car.trim if shape == "hatch" else None
    parts += glasshouse(car, y, rear, front, belt, car.height, screen=screen, back=back, colour=roof_colour)
    parts += lights(car, y, belt - 0.2, belt - 0.18)
    if shape == "taxi":
        parts.append(part("Box", (0, y + car.height + 0.11, (rear + front) / 2), (0.7, 0.2, 0.3), "#FFF3B0"))
        parts.append(part("Box", (0, y + car.height + 0.11, (rear + front) / 2 + 0.151), (0.6, 0.12, 0.01), "#1A1A1A"))
        for sx in (-1, 1):  # the chequered band along the doors
            for k in range(8):
                z = -L / 2 + 0.6 + k * (L - 1.2) / 8
                parts.append(part("Box", (sx * (car.width / 2 + 0.005), y + belt - 0.12 + (0.08 if k % 2 else 0), z),
                                  (0.02, 0.08, (L - 1.2) / 8), car.trim))
    elif shape == "police":
        mid = (rear + front) / 2
        parts += [part("Box", (0, y + car.height + 0.02, mid), (1.2, 0.08, 0.28), DARK),
                  part("Box", (-0.32, y + car.height + 0.1, mid), (0.5, 0.12, 0.24), "#E02828"),
                  part("Box", (0.32, y + car.height + 0.1, mid), (0.5, 0.12, 0.24), "#2B6BFF")]
        for sx in (-1, 1):
            parts.append(part("Box", (sx * (car.width / 2 + 0.005), y + (car.wheel + 0.3 + belt) / 2, mid),
                              (0.02, belt - car.wheel - 0.3, front - rear), car.trim))  # the coloured doors
            parts.append(part("Box", (sx * (car.width / 2 + 0.006), y + belt - 0.08, 0),
                              (0.02, 0.1, L - 0.3), "#F2C12E"))
    elif shape == "sports":
        parts += [part("Box", (0, y + belt + 0.16, -L / 2 + 0.2), (car.width - 0.1, 0.05, 0.35), car.trim),
                  part("Box", (-0.6, y + belt + 0.07, -L / 2 + 0.25), (0.08, 0.14, 0.08), car.trim),
                  part("Box", (0.6, y + belt + 0.07, -L / 2 + 0.25), (0.08, 0.14, 0.08), car.trim),
                  part("Box", (-0.25, y + belt + 0.005, (front + L / 2) / 2), (0.18, 0.01, L / 2 - front), car.trim),
                  part("Box", (0.25, y + belt + 0.005, (front + L / 2) / 2), (0.18, 0.01, L / 2 - front), car.trim)]
    elif shape == "suv":
        for sx in (-1, 1):
            parts.append(part("Box", (sx * (car.width / 2 - 0.25), y + car.height + 0.04, (rear + front) / 2),
                              (0.05, 0.06, front - rear - 0.1), car.trim))
        parts.append(part("Cylinder", (0, y + belt - 0.05, -L / 2 - 0.12), (0.72, 0.22, 0.72), TYRE, rot=(90, 0, 0)))
        parts.append(part("Box", (0, y + car.wheel + 0.07, L / 2 + 0.04), (car.width - 0.3, 0.22, 0.1), car.trim))
    return parts + (wheels(car, y) if with_wheels else [])


# The upgrades the player can win (watch-to-unlock, the stored setting "Sportbike_" + number):
# (number, name). Every player car carries its own fitting of each, hidden until unlocked.
UPGRADES = [(1, "RoofBox"), (2, "Spoiler"), (3, "LightBar"), (4, "Stripes")]
UPGRADE_DARK, UPGRADE_SILVER, UPGRADE_WHITE, UPGRADE_AMBER = "#1C1F24", "#B9BEC4", "#F4F4F4", "#FFB02E"


def upgrade_parts(car, name, y):
    """An upgrade fitted to car_look(car, y): on the roof (the cab's, for the truck), on the
    rear deck or the roof's rear edge, or along the bonnet, roof and boot."""
    L, W = car.length, car.width
    rear_f, front_f, belt = CABIN[car.shape]
    rear, front = -L / 2 + rear_f * L, -L / 2 + front_f * L
    truck = car.shape == "truck"
    roof = car.height - 0.49 if truck else car.height
    top_front = L / 2 - 0.1 if truck else front
    top_rear = rear + 0.1 if truck else rear
    mid, length = (top_rear + top_front) / 2, top_front - top_rear
    if name == "RoofBox":
        bars = [part("Box", (0, y + roof + 0.025, mid + dz * length * 0.25), (W - 0.3, 0.05, 0.06), UPGRADE_SILVER)
                for dz in (-1, 1)]
        return bars + [part("Box", (0, y + roof + 0.19, mid - 0.05 * length),
                            (min(1.0, W - 0.7), 0.28, max(0.6, length * 0.6)), UPGRADE_DARK)]
    if name == "Spoiler":
        deck = rear + L / 2
        if deck > 0.6 and not truck:  # a wing on posts over the boot
            z = -L / 2 + 0.2
            return [part("Box", (0, y + belt + 0.25, z), (W - 0.1, 0.06, 0.35), UPGRADE_DARK)] + [
                part("Box", (sx * (W / 2 - 0.35), y + belt + 0.11, z), (0.08, 0.22, 0.12), UPGRADE_DARK) for sx in (-1, 1)]
        z = -L / 2 + 0.2 if truck else top_rear + 0.15  # a lip on the roof's rear edge
        return [part("Box", (0, y + car.height + 0.05, z), (W - 0.2, 0.06, 0.3), UPGRADE_DARK)]
    if name == "LightBar":
        z = top_front - 0.25
        return [part("Box", (0, y + roof + 0.05, z), (min(1.3, W - 0.4), 0.1, 0.18), UPGRADE_DARK)] + [
            part("Box", (x, y + roof + 0.05, z + 0.095), (0.3, 0.08, 0.04), UPGRADE_AMBER) for x in (-0.4, 0, 0.4)]
    # Stripes: two white bands along whatever lies flat, bonnet to boot.
    screen = {"sports": 0.95, "suv": 0.5, "estate": 0.6, "pickup": 0.55, "van": 0.7}.get(car.shape, 0.6)
    back = {"hatch": 0.32, "estate": 0.1, "suv": 0.12, "sports": 0.95, "pickup": 0, "van": 0}.get(car.shape, 0.55)
    runs = [(roof + 0.006, mid, length - 0.1)]
    if not truck:
        bonnet = (front + screen, L / 2 - 0.05)
        boot = (-L / 2 + 0.05, rear - back)
        runs += [(belt + 0.006, (a + b) / 2, b - a) for a, b in (bonnet, boot) if b - a > 0.2]
    return [part("Box", (x, y + h, z), (0.18, 0.012, n), UPGRADE_WHITE) for x in (-0.22, 0.22) for h, z, n in runs]


def upgrade_children(car, y, owner):
    """The hidden upgrade looks of a car's look, and the references CarExtras takes to them."""
    looks = [{"name": name, "active": False, "layer": CAR_LAYER, "components": [
        {"type": "MeshRenderer", "mesh": "Merged", "parts": upgrade_parts(car, name, y)}]} for _, name in UPGRADES]
    return [{"name": "Upgrades", "children": looks}], ["%s/Upgrades/%s" % (owner, name) for _, name in UPGRADES]


def wheel_parts(car, side):
    """One wheel about an axle along x through its object's origin: the tyre, the hub outward
    (`side` +1 right, -1 left) and a spoke bar across the hub that shows the wheel turn."""
    r = car.wheel
    return [part("Cylinder", (0, 0, 0), (2 * r, 0.28, 2 * r), TYRE, rot=(0, 0, 90)),
            part("Cylinder", (0.02 * side, 0, 0), (r, 0.3, r), HUB, rot=(0, 0, 90)),
            part("Box", (0.16 * side, 0, 0), (0.02, r * 0.95, 0.08), "#5C6168")]


def tyres(car, y):
    """The four wheels as child objects tagged "Tyre", each on its axle, so the wheel spin
    turns each one in place about its own x."""
    x = car.track / 2 + 0.02
    z = car.wheelbase / 2
    return [{"name": "Tyre%d" % k, "tag": "Tyre", "position": [round(sx * x, 3), round(y + car.wheel, 3), round(sz * z, 3)],
             "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": wheel_parts(car, sx)}]}
            for k, (sx, sz) in enumerate((sx, sz) for sx in (-1, 1) for sz in (-1, 1))]


def mission_gear(template, car):
    """What the missions give every player car: the passengers' get-in point on the road beside
    the passenger door, the tailing follower with the car's allowed distance (car.tail), and its
    wheels as spinning objects of their own (the body's look is drawn without them)."""
    obj = template["object"]
    look = obj["components"][0]
    look["parts"] = car_look(car, -CAR_REST_Y, with_wheels=False)
    obj["components"] += [{"type": "AI_Followrscript", "mfMaxDistance": car.tail}, {"type": "TyreRotation"}]
    obj["children"] = tyres(car, -CAR_REST_Y) + obj.get("children", []) + [
        {"name": "Getpoint", "tag": "Getpoint", "position": [round(car.width / 2 + 0.7, 3), -CAR_REST_Y, 0.4]}]
    return template


def collider(car):
    """The car's solid box, (size, centre) relative to the body's origin: from half a metre over
    the road, where the body rests CAR_REST_Y up, to the roof."""
    bottom = 0.5
    top = car.height
    return [car.width, round(top - bottom, 3), car.length], [0, round((top + bottom) / 2 - CAR_REST_Y, 3), 0]


# The camera rig rides this far over the car's origin (about a driver's eye, 1.15 m over the
# road); the view markers' poses are the rig pivot's, so they are given from there.
RIG_HEIGHT = 0.55
# The rear-view mirror's picture, in fractions of the window (x, y, width, height); the cockpit
# overlay of the gameplay HUD frames the same rectangle.
MIRROR_VIEWPORT = [0.39, 0.67, 0.22, 0.11]


def marker(name, tag, pos, rot, active=True, components=None):
    m = {"name": name, "tag": tag, "position": r2(pos), "rotation": r2(rot)}
    if not active:
        m["active"] = False
    if components:
        m["components"] = components
    return m


def camera_poses(car):
    """The views of the gameplay camera as markers riding with the car: cockpit, third person
    (farther back and higher for a longer, taller car), top view, the passenger-entry view (from
    the street side, across the car to the kerb where passengers get in), the reverse view
    (ahead of the car, looking back over it), and the rear-view mirror, a mirrored camera looking
    back from the windscreen that draws only in the cockpit. The mirror's near plane starts past
    the car's own tail; it draws the near road only, as a small view costs a frame dearly."""
    back = car.length / 2 + 5.4
    up = 2.65 + max(0.0, car.height - 1.4) * 0.8
    mirror_z = 0.4
    mirror = {"type": "Camera", "fieldOfView": 26, "nearClipPlane": round(mirror_z + car.length / 2 + 0.5, 2),
              "farClipPlane": 55, "rect": MIRROR_VIEWPORT, "depth": 1, "mirrored": True, "clearFlags": "SolidColor",
              "backgroundColor": "#B4CBE3FF", "layerCullDistances": [0] * 24 + [60, 60, 50, 40, 30, 40, 30, 30]}
    return [
        marker("CockpitPose", "gFPS", (0, 0, 0), (10, 0, 0)),
        marker("ThirdPersonPose", "gTPS", (0, up, -back), (23, 0, 0)),
        marker("TopViewPose", "TopViewCamera", (0, 17, -7), (62, 0, 0)),
        marker("Mirror", "gMirror", (0, RIG_HEIGHT + 0.1, mirror_z), (2, 180, 0), active=False, components=[mirror]),
        marker("PassengerPose", "PPC", (-7.5, 2.2, -1.0), (14, 72, 0), active=False),
        marker("ReversePose", "RVC", (0, up - 0.35, back - 0.7), (17, 180, 0)),
    ]


def with_camera_views(template, car):
    """Every player car goes through here: the view markers and the mirror ride with it."""
    template["object"].setdefault("children", []).extend(camera_poses(car))
    return template


def player_car_template(car, comment=None):
    size, centre = collider(car)
    upgrades, looks = upgrade_children(car, -CAR_REST_Y, "PlayerCar")
    drive = {"type": "CarController", "maxSpeed": car.top_speed, "maxSteerAngle": car.steer,
             "motorForce": round(car.engine * REFERENCE_MASS / car.mass, 1),
             "brakeForce": round(car.brakes * REFERENCE_MASS / car.mass, 1),
             "wheelBase": car.wheelbase, "trackWidth": car.track}
    return with_camera_views(mission_gear({"comment": comment or (
        "The player's %s: a raycast vehicle on a %.2g t body, its engine note, the missions' trigger handler and "
        "tailing follower, its spinning wheels and the passengers' get-in point. The body rests %.1f m over the "
        "road, so its look is drawn that much lower." % (car.title.lower(), car.mass / 1000, CAR_REST_Y)),
            "object": {"name": "PlayerCar", "tag": "Player", "layer": CAR_LAYER, "components": [
                {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True, "parts": car_look(car, -CAR_REST_Y)},
                {"type": "Rigidbody", "mass": car.mass},
                {"type": "BoxCollider", "size": size, "center": centre},
                drive,
                {"type": "EngineSound"},
                {"type": "GAmeplayScript"},
                # The upgrades the player has unlocked show on the car.
                {"type": "CarExtras", "UpgradeNumbers": [number for number, _ in UPGRADES], "UpgradeLooks": looks}],
                "children": upgrades}}, car), car)


def garage_templates():
    """(file, maker) of every player car's template, and "PlayerCar", the saloon under the name
    the test scenes know it by."""
    outputs = [("templates/%s.json" % car.template, lambda car=car: player_car_template(car)) for car in GARAGE]
    outputs.append(("templates/PlayerCar.json", lambda: player_car_template(
        GARAGE[1], "The car the test scenes drive: the showroom's saloon (data/templates/PlayerSaloon.json) under "
                   "the name those scenes use.")))
    return outputs


def player_car_look_template():
    """The saloon as a model only (no body, drive or missions), its upgrades hidden under it as on
    the car: the watch-to-unlock popup shows it with the offered upgrade on."""
    car = GARAGE[1]
    upgrades, _ = upgrade_children(car, -CAR_REST_Y, "PlayerCarLook")
    return {"comment": "The saloon's look and its hidden upgrades, for the popups that show them.",
            "object": {"name": "PlayerCarLook", "layer": CAR_LAYER, "components": [
                {"type": "MeshRenderer", "mesh": "Merged", "parts": car_look(car, -CAR_REST_Y)}],
                "children": upgrades}}


def player_car_names():
    """The maps' car list, in showroom order."""
    return [car.template for car in GARAGE]


# ---- traffic and parked cars in the maps -----------------------------------------------------

def car_parts(body, base_y, roof="#D9E6EF"):
    """A small hatchback, its ground at local y = base_y."""
    y = base_y
    wheels_ = [part("Cylinder", (x, y + 0.35, z), (0.7, 0.28, 0.7), "#17171A", rot=(0, 0, 90))
               for x in (-0.82, 0.82) for z in (-1.3, 1.3)]
    hubs = [part("Cylinder", (x, y + 0.35, z), (0.36, 0.3, 0.36), "#B9BEC4", rot=(0, 0, 90))
            for x in (-0.84, 0.84) for z in (-1.3, 1.3)]
    return [
        part("Box", (0, y + 0.62, 0), (1.8, 0.55, 4.0), body),                      # body
        part("Box", (0, y + 0.42, 0), (1.84, 0.18, 4.06), "#2A2A2E"),               # sills and bumpers
        part("Box", (0, y + 1.13, -0.25), (1.56, 0.48, 2.0), "#2B3A48"),            # glasshouse
        part("Box", (0, y + 1.39, -0.3), (1.5, 0.06, 1.8), body),                   # roof panel
        part("Wedge", (0, y + 1.13, 1.0), (1.56, 0.48, 0.55), "#2B3A48"),           # windscreen
        part("Wedge", (0, y + 1.13, -1.5), (1.56, 0.48, 0.5), "#2B3A48", rot=(0, 180, 0)),  # rear screen
        part("Box", (-0.6, y + 0.7, 2.01), (0.36, 0.14, 0.04), "#FFF6D8"),          # headlights
        part("Box", (0.6, y + 0.7, 2.01), (0.36, 0.14, 0.04), "#FFF6D8"),
        part("Box", (-0.62, y + 0.72, -2.01), (0.34, 0.12, 0.04), "#C8141E"),       # tail lights
        part("Box", (0.62, y + 0.72, -2.01), (0.34, 0.12, 0.04), "#C8141E"),
    ] + wheels_ + hubs


def traffic_car_template():
    return {"comment": "A computer-driven car: kinematic, a trigger body so that touching it is the player's hit "
                       "and never a pile-up, and its obstacle stop looking ahead from its nose (it waits "
                       "behind the player's car and at a red light's stop line). Each use adds its look (a "
                       "Merged MeshRenderer in its own paint, drawn from y = 0: the object sits on the road) "
                       "and a WaypointFollower naming the path it drives, since a path lives in the map and "
                       "not in the template.",
            "object": {"name": "TrafficCar", "tag": "AICARS", "layer": CAR_LAYER, "components": [
                {"type": "Rigidbody", "isKinematic": True},
                {"type": "BoxCollider", "isTrigger": True, "size": [1.8, 1.4, 4.2], "center": [0, 0.8, 0]},
                {"type": "AI_behaviourCar", "_origin": "./Nose"}],
                "children": [{"name": "Nose", "position": [0, 0.8, 2.15]}]}}


TRAFFIC_COLOURS = ["#2F6FD0", "#F0F0F0", "#F2B01E", "#2FA050", "#7A4FC2", "#1F2A36", "#E06A1E", "#9AA3AD"]


def traffic_on(waypoints, name, speed, colour):
    """A TrafficCar driving the `waypoints` (object references) in order, round and round."""
    return {"template": "TrafficCar", "name": name, "components": [
        {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True, "parts": car_parts(colour, 0)},
        {"type": "WaypointFollower", "waypoints": waypoints, "speed": speed, "loop": True, "turnRate": 120}]}


def parked_car(name, pos, heading, colour):
    car = static_mesh(name, pos, car_parts(colour, 0), rot=(0, heading, 0), collider=((1.8, 1.4, 4.1), (0, 0.75, 0)))
    car["layer"] = PARKED_CAR_LAYER
    return car
