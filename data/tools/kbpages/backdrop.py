"""The 3D scenery behind the pages: a street at dusk with a car in front of the camera, and the
small stage on which the second car page shows its cars. All of it is static but the cars."""
import math


def r3(v):
    return [round(float(x), 3) for x in v]


def part(prim, pos, size, color, rot=None, look=None):
    p = {"primitive": prim, "position": r3(pos), "size": r3(size), "color": color}
    if rot:
        p["rotation"] = r3(rot)
    if look:
        p["look"] = look
    return p


def static(name, pos, parts, rot=None):
    o = {"name": name, "position": r3(pos),
         "components": [{"type": "MeshRenderer", "mesh": "Merged", "static": True, "parts": parts}]}
    if rot:
        o["rotation"] = r3(rot)
    return o


def car_parts(body, cabin="#23303C", trim="#2A2A2E", long=4.0, wide=1.8, roof_h=0.48, boot=0.5):
    """A car around its body's centre, nose to +z, wheels touching y = -0.6 (so the object
    stands 0.6 over the ground, like the player's car)."""
    half = long / 2
    wheel_z = half - 0.7
    parts = [
        part("Box", (0, 0.02, 0), (wide, 0.55, long), body),
        part("Box", (0, -0.18, 0), (wide + 0.04, 0.18, long + 0.06), trim),
        part("Box", (0, 0.53, -0.25), (wide - 0.24, roof_h, long / 2), cabin),
        part("Box", (0, 0.5 + roof_h / 2 + 0.03, -0.3), (wide - 0.3, 0.06, long / 2 - 0.2), body),
        part("Wedge", (0, 0.53, long / 4), (wide - 0.24, roof_h, 0.55), cabin),
        part("Wedge", (0, 0.53, -long / 4 - boot), (wide - 0.24, roof_h, boot), cabin, rot=(0, 180, 0)),
        part("Box", (-0.6, 0.1, half + 0.01), (0.36, 0.14, 0.04), "#FFF6D8"),
        part("Box", (0.6, 0.1, half + 0.01), (0.36, 0.14, 0.04), "#FFF6D8"),
        part("Box", (-0.62, 0.12, -half - 0.01), (0.34, 0.12, 0.04), "#C8141E"),
        part("Box", (0.62, 0.12, -half - 0.01), (0.34, 0.12, 0.04), "#C8141E"),
    ]
    for side in (-1, 1):
        for z in (-wheel_z, wheel_z):
            parts.append(part("Cylinder", (side * (wide / 2 - 0.08), -0.25, z), (0.7, 0.28, 0.7), "#17171A",
                              rot=(0, 0, 90)))
            parts.append(part("Cylinder", (side * (wide / 2 - 0.06), -0.25, z), (0.36, 0.3, 0.36), "#B9BEC4",
                              rot=(0, 0, 90)))
    return parts


def car(name, pos, heading, parts, static_mesh=False):
    c = {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True, "parts": parts}
    if static_mesh:
        c["static"] = True
    return {"name": name, "position": r3(pos), "rotation": [0, heading, 0], "components": [c]}


def building(name, x, z, w, d, h, color):
    return static(name, (x, h / 2, z), [part("Box", (0, 0, 0), (w, h, d), color, look="BuildingWindows")])


def lamp(name, x, z, side):
    arm = 0.9 * side
    return static(name, (x, 0, z), [
        part("Cylinder", (0, 2.6, 0), (0.14, 5.2, 0.14), "#3B4048"),
        part("Box", (-arm / 2, 5.15, 0), (abs(arm), 0.1, 0.12), "#3B4048"),
        part("Box", (-arm, 5.05, 0), (0.42, 0.12, 0.26), "#FFE9B0"),
    ])


def dusk_light():
    # A low evening sun from behind the camera's left shoulder, on the car's face.
    return {"name": "Sun", "rotation": [24, 40, 0], "components": [
        {"type": "Light", "color": "#FFD9AE", "intensity": 1.1, "ambientColor": "#727A98", "fog": True,
         "fogColor": "#E7B08A", "fogStartDistance": 45, "fogEndDistance": 170}]}


def camera(pos, target, fov=50, sky="#33507E"):
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    heading = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return {"name": "MainCamera", "tag": "MainCamera", "position": r3(pos), "rotation": r3((pitch, heading, 0)),
            "components": [{"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.3, "farClipPlane": 220,
                            "clearFlags": "Skybox", "skyTopColor": sky}]}


def menu_street():
    """The menu's street: an avenue running away from the camera, pavements, two rows of
    buildings set back from it, lamps, and the player's red hatchback angled towards the camera."""
    objects = [dusk_light(), camera((-2.6, 1.25, -1.2), (1.2, 1.55, 8.0), fov=52, sky="#3E6296")]
    ground = [
        part("Box", (0, -0.06, 60), (160, 0.1, 200), "#4B5A3C", look="Grass"),
        part("Box", (0, 0.0, 60), (14, 0.04, 200), "#3A3B40", look="Asphalt"),
    ]
    for side in (-1, 1):
        ground.append(part("Box", (side * 10, 0.08, 60), (6, 0.16, 200), "#8C8F94"))
        ground.append(part("Box", (side * 7.1, 0.09, 60), (0.3, 0.18, 200), "#B9BCC0", look="KerbStripes"))
    objects.append(static("Street", (0, 0, 0), ground))
    colours = ["#A9865F", "#7F8C99", "#C2B59B", "#8E6F63", "#9AA4AE", "#B8926A", "#6F7E8C"]
    z = 14.0
    i = 0
    while z < 150:
        for side in (-1, 1):
            w = 9 + (i * 7 % 5)
            h = 10 + (i * 11 % 19)
            objects.append(building(f"Building{i}{'L' if side < 0 else 'R'}", side * (14 + w / 2), z + w / 2, w, w,
                                    h if side > 0 else h + 5, colours[(i + (side > 0)) % len(colours)]))
        z += 12
        i += 1
    for k, zz in enumerate(range(10, 120, 20)):
        objects.append(lamp(f"LampL{k}", -7.6, zz, -1))
        objects.append(lamp(f"LampR{k}", 7.6, zz + 10, 1))
    objects.append(car("HeroCar", (1.3, 0.6, 6.2), 218, car_parts("#E03C31")))
    objects.append(car("ParkedCar", (-4.6, 0.6, 26), 0, car_parts("#2F6FB5", long=4.3), static_mesh=True))
    objects.append(car("ParkedVan", (4.8, 0.6, 40), 180, car_parts("#E8E4DA", long=4.8, wide=1.95), static_mesh=True))
    return objects


# The second car page's cars: name, body colour, and how long and wide the body is. They are
# the first five of the garage (data/tools/kbmaps/cars.py) in its order and colours, so the car
# picked on the page is the car the map spawns.
SHOWROOM_CARS = [
    ("Hatchback", "#2F7FD8", 3.8, 1.72),
    ("Saloon", "#E03C31", 4.2, 1.8),
    ("Taxi", "#F2C12E", 4.4, 1.82),
    ("Estate", "#2E8B57", 4.7, 1.86),
    ("Pickup", "#7A2E2E", 5.0, 1.9),
]


def car_stage():
    """The second car page's stage: a turntable in a dark hall, the cars in a row along x
    (the page slides them), each seen from the side."""
    objects = [
        {"name": "Sun", "rotation": [40, 150, 0], "components": [
            {"type": "Light", "color": "#FFF4E6", "intensity": 1.0, "ambientColor": "#5C6478", "fog": True,
             "fogColor": "#141C28", "fogStartDistance": 18, "fogEndDistance": 60}]},
        camera((0, 2.3, -10.0), (0, 0.5, 0), fov=46, sky="#0E1622"),
        static("Hall", (0, 0, 0), [
            part("Box", (0, -0.05, 10), (80, 0.1, 60), "#232B36"),
            part("Cylinder", (0, 0.04, 0), (6.4, 0.08, 6.4), "#3A4452"),
            part("Cylinder", (0, 0.09, 0), (5.6, 0.04, 5.6), "#56606E"),
            part("Box", (0, 6, 14), (80, 12, 0.4), "#1A2230"),
        ]),
    ]
    cars = []
    for k, (name, colour, long, wide) in enumerate(SHOWROOM_CARS):
        cars.append(car(name, (0 if k == 0 else 15, 0.72, 0), 270, car_parts(colour, long=long, wide=wide)))
    objects.append({"name": "Cars", "children": cars})
    return objects
