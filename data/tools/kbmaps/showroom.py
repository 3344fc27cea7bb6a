"""The car showroom, data/scenes/CarSelection.json: a hall with the turntable and the garage
door the cars come out of, a row of parked cars the walking character can climb into, and the
page's controls. The cars are kbmaps.cars.GARAGE, in its order.

The display and parking spots are the page controller's, in the coordinates of the Cars group:
the group is turned and placed so the turntable stands at the hall's origin and the parking
spot behind the garage door straight back from it."""
import math

from .cars import GARAGE, GLASS, car_look
from .common import CAR_LAYER, part, r2, static_mesh

DISPLAY = (5.0, 14.38)   # the controller's display spot, Cars-local x and z
PARKING = (8.17, 5.68)   # and its parking spot
DISPLAY_Y = 0.26         # the turntable's top
CARS_HEADING = 20.0      # the group's turn: parking then lies straight back (-z) from the display

HALL_X = 17.0            # side walls
HALL_BACK = -8.6         # the wall with the garage door
HALL_FRONT = 14.0
HALL_TOP = 7.0
DOOR_HALF = 3.2
ROW_Z = 10.5             # the parked cars, facing the turntable
ROW_STEP = 3.4

PAGE = "Page"            # the object holding the page controller


def cars_origin():
    """The Cars group's position that puts the display spot at the world origin."""
    h = math.radians(CARS_HEADING)
    x, z = DISPLAY
    return (-(x * math.cos(h) + z * math.sin(h)), 0, -(-x * math.sin(h) + z * math.cos(h)))


def look_at(frm, to):
    """Euler angles (pitch, heading, 0) of a camera at `frm` looking at `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    heading = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return r2((pitch, heading, 0))


# ---- the hall ---------------------------------------------------------------------------------

def hall():
    wall = "#D9D4CB"
    trim = "#3B4350"
    parts = [part("Box", (0, -0.05, 2.7), (2 * HALL_X, 0.1, HALL_FRONT - HALL_BACK), "#BFC3C8")]
    # Polished tiles: the joints every two metres.
    for i in range(-8, 9):
        parts.append(part("Box", (i * 2, 0.004, 2.7), (0.04, 0.01, HALL_FRONT - HALL_BACK), "#A9AEB4"))
    for k in range(-4, 8):
        parts.append(part("Box", (0, 0.004, k * 2), (2 * HALL_X, 0.01, 0.04), "#A9AEB4"))
    depth = HALL_FRONT - HALL_BACK
    mid = (HALL_FRONT + HALL_BACK) / 2
    parts += [
        part("Box", (-HALL_X - 0.2, HALL_TOP / 2, mid), (0.4, HALL_TOP, depth), wall),
        part("Box", (HALL_X + 0.2, HALL_TOP / 2, mid), (0.4, HALL_TOP, depth), wall),
        part("Box", (0, HALL_TOP / 2, HALL_FRONT + 0.2), (2 * HALL_X + 0.8, HALL_TOP, 0.4), wall),
        part("Box", (0, HALL_TOP + 0.1, mid), (2 * HALL_X + 0.8, 0.2, depth + 0.8), "#EDEBE6"),  # ceiling
        # The back wall round the garage door, and the door's frame.
        part("Box", (-(HALL_X + DOOR_HALF) / 2, HALL_TOP / 2, HALL_BACK - 0.2), (HALL_X - DOOR_HALF, HALL_TOP, 0.4), wall),
        part("Box", ((HALL_X + DOOR_HALF) / 2, HALL_TOP / 2, HALL_BACK - 0.2), (HALL_X - DOOR_HALF, HALL_TOP, 0.4), wall),
        part("Box", (0, (HALL_TOP + 3.2) / 2, HALL_BACK - 0.2), (2 * DOOR_HALF, HALL_TOP - 3.2, 0.4), wall),
        part("Box", (0, 3.3, HALL_BACK + 0.02), (2 * DOOR_HALF + 0.6, 0.2, 0.1), trim),
        part("Box", (-DOOR_HALF - 0.15, 1.6, HALL_BACK + 0.02), (0.3, 3.2, 0.1), trim),
        part("Box", (DOOR_HALF + 0.15, 1.6, HALL_BACK + 0.02), (0.3, 3.2, 0.1), trim),
        # The garage behind the door: dark, so what waits in it is not seen.
        part("Box", (0, 1.6, HALL_BACK - 5.5), (2 * DOOR_HALF + 1, 3.4, 0.3), "#15181D"),
        part("Box", (-DOOR_HALF - 0.5, 1.6, HALL_BACK - 2.8), (0.3, 3.4, 5.6), "#15181D"),
        part("Box", (DOOR_HALF + 0.5, 1.6, HALL_BACK - 2.8), (0.3, 3.4, 5.6), "#15181D"),
        part("Box", (0, 3.3, HALL_BACK - 2.8), (2 * DOOR_HALF + 1, 0.2, 5.6), "#15181D"),
        part("Box", (0, 0.01, HALL_BACK - 2.8), (2 * DOOR_HALF + 1, 0.02, 5.6), "#1C2026"),
        # Skirting all round.
        part("Box", (-HALL_X + 0.02, 0.12, mid), (0.06, 0.24, depth), trim),
        part("Box", (HALL_X - 0.02, 0.12, mid), (0.06, 0.24, depth), trim),
        part("Box", (0, 0.12, HALL_FRONT - 0.02), (2 * HALL_X, 0.24, 0.06), trim),
    ]
    # Tall windows on the side walls, the city's evening behind them.
    for side in (-1, 1):
        for k in range(4):
            z = -5 + k * 5
            parts.append(part("Box", (side * (HALL_X - 0.02), 3.6, z), (0.05, 4.2, 3.6), "#2E4A6B"))
            parts.append(part("Box", (side * (HALL_X - 0.04), 3.6, z), (0.05, 4.2, 0.12), trim))
            parts.append(part("Box", (side * (HALL_X - 0.04), 3.6, z), (0.05, 0.12, 3.6), trim))
    # The brand's banner over the door and the ceiling lights.
    parts += [part("Box", (0, 5.1, HALL_BACK + 0.03), (9, 1.2, 0.06), "#E03C31"),
              part("Box", (0, 5.1, HALL_BACK + 0.07), (8.4, 0.3, 0.02), "#FFFFFF")]
    for x in (-12, -6, 0, 6, 12):
        for z in (-4, 3, 10):
            parts.append(part("Box", (x, HALL_TOP - 0.02, z), (2.4, 0.06, 0.9), "#FFFDF2"))
    return static_mesh("Hall", (0, 0, 0), parts)


def hall_walls():
    """What the walking character cannot walk through: the walls and the turntable."""
    depth = HALL_FRONT - HALL_BACK
    mid = (HALL_FRONT + HALL_BACK) / 2
    return {"name": "HallWalls", "children": [
        {"name": "WestWall", "position": r2((-HALL_X - 0.2, 1.5, mid)), "components": [
            {"type": "BoxCollider", "size": r2((0.4, 3, depth))}]},
        {"name": "EastWall", "position": r2((HALL_X + 0.2, 1.5, mid)), "components": [
            {"type": "BoxCollider", "size": r2((0.4, 3, depth))}]},
        {"name": "FrontWall", "position": r2((0, 1.5, HALL_FRONT + 0.2)), "components": [
            {"type": "BoxCollider", "size": r2((2 * HALL_X, 3, 0.4))}]},
        {"name": "BackWall", "position": r2((0, 1.5, HALL_BACK - 0.2)), "components": [
            {"type": "BoxCollider", "size": r2((2 * HALL_X, 3, 0.4))}]},
        {"name": "TurntableBase", "position": [0, 0.5, 0], "components": [
            {"type": "BoxCollider", "size": [5.6, 1, 5.6]}]}]}


def turntable():
    base = static_mesh("Turntable", (0, 0, 0), [
        part("Cylinder", (0, 0.01, 0), (8.2, 0.02, 8.2), "#2A3442"),           # the dark carpet round it
        part("Cylinder", (0, 0.025, 0), (7.0, 0.03, 7.0), "#F5D76E"),          # the glowing ring
        part("Cylinder", (0, 0.12, 0), (6.6, 0.22, 6.6), "#C9CED4")])
    # The top turns with the car on it.
    top = {"name": "TurntableTop", "position": [0, 0.235, 0], "components": [
        {"type": "MeshRenderer", "mesh": "Merged", "parts": [
            part("Cylinder", (0, 0, 0), (6.3, 0.05, 6.3), "#8E969F"),
            part("Box", (0, 0.03, 0), (6.0, 0.01, 0.1), "#D6DADF"),
            part("Box", (0, 0.03, 0), (0.1, 0.01, 6.0), "#D6DADF")]},
        {"type": "CarRotationScript"}]}
    return [base, top]


# ---- the cars ---------------------------------------------------------------------------------

def display_cars():
    """carArray: one display object per car, waiting at the parking spot, hidden; the page shows
    the car it puts on the turntable. The model under each turns on the turntable."""
    ox, _, oz = cars_origin()
    entries = []
    for i, car in enumerate(GARAGE):
        entries.append({"name": "Car%d" % i, "active": False, "layer": CAR_LAYER,
                        "position": r2((PARKING[0], DISPLAY_Y, PARKING[1])),
                        "components": [{"type": "CarIndex", "thisCarIndex": i}],
                        "children": [{"name": "Model", "rotation": [0, 130, 0], "layer": CAR_LAYER, "components": [
                            {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True, "parts": car_look(car, 0)},
                            {"type": "CarRotationScript"}]}]})
    return {"name": "Cars", "position": r2((ox, 0, oz)), "rotation": [0, CARS_HEADING, 0], "children": entries}


def door_parts(car):
    """The driver's door, hinged at its front edge: local z runs back from the hinge."""
    shape = car.shape
    belt = {"sports": 0.78, "suv": 1.12, "pickup": 1.1, "van": 1.05, "truck": 1.25}.get(shape, 0.9)
    length = 1.2 if shape == "truck" else 1.1
    low = car.wheel + 0.05
    parts = [part("Box", (-0.03, (low + belt) / 2, -length / 2), (0.05, belt - low, length), car.paint),
             part("Box", (-0.035, belt - 0.15, -length + 0.18), (0.04, 0.05, 0.18), "#9AA3AD")]  # the handle
    if shape != "truck":
        top = min(car.height - 0.08, belt + 0.46)
        parts.append(part("Box", (-0.02, (belt + top) / 2, -length / 2 + 0.05), (0.04, top - belt, length - 0.2), GLASS))
    return parts


def hinge_z(car):
    if car.shape == "truck":
        return car.length / 2 - 0.25
    if car.shape == "van":
        return 1.0
    if car.shape == "pickup":
        return 0.9
    return min(0.75, car.length / 2 - 1.1)


def parked_group(n, car, x):
    """A parked car the character can climb into: the group's trigger is where the character
    stands at the driver's door; child 0 that spot, child 1 the body with its door, child 2
    the car's own camera."""
    side = car.width / 2
    stand = (-(side + 0.55), 0, hinge_z(car) - 0.55)
    cam_pos = (-(side + 1.3), 2.1, hinge_z(car) + 3.2)  # ahead of the car, clear of its neighbours
    cam_rot = look_at(cam_pos, (-side, 1.0, hinge_z(car) - 0.4))
    body = {"name": "Body", "layer": CAR_LAYER, "components": [
        {"type": "MeshRenderer", "mesh": "Merged", "static": True, "parts": car_look(car, 0)},
        {"type": "BoxCollider", "size": r2((car.width, min(car.height, 1.6), car.length)),
         "center": r2((0, min(car.height, 1.6) / 2, 0))}],
        "children": [{"name": "CarDoor", "position": r2((-side - 0.01, 0, hinge_z(car))), "layer": CAR_LAYER,
                      "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": door_parts(car)}]}]}
    return {"name": "CarCollider%d" % n, "position": r2((x, 0, ROW_Z)), "rotation": [0, 180, 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.3, 2, 2.2],
                            "center": r2((-(side + 0.7), 1, stand[2]))}],
            "children": [
                {"name": "CharacterPosToGetintoCar", "position": r2(stand), "rotation": [0, 90, 0]},
                body,
                {"name": "CarCamera", "active": False, "position": r2(cam_pos), "rotation": cam_rot, "components": [
                    {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.2, "farClipPlane": 120,
                     "clearFlags": "SolidColor", "backgroundColor": "#0E1520"}]}]}


def parked_row():
    """The garage: every car once, named CarCollider0 to CarCollider9 after its car in showroom
    order, on painted bays along the front wall (the starter car's name matches no walk-up)."""
    groups, bays = [], []
    first = -ROW_STEP * (len(GARAGE) - 1) / 2
    for i, car in enumerate(GARAGE):
        x = first + i * ROW_STEP
        groups.append(parked_group(i, car, x))
        for edge in (-1, 1):
            bays.append(part("Box", (x + edge * ROW_STEP / 2, 0.006, ROW_Z + 0.2), (0.1, 0.01, 6.0), "#F4F4F0"))
    bays.append(part("Box", (0, 0.006, ROW_Z - 2.8), (ROW_STEP * len(GARAGE), 0.01, 0.1), "#F4F4F0"))
    return [static_mesh("Bays", (0, 0, 0), bays), {"name": "ParkedCars", "children": groups}]


def character():
    """The walking figure: a kinematic body the car triggers notice, walked by the player."""
    skin, shirt, trousers = "#E2B48C", "#2F6FD0", "#2A2F3A"
    parts = [part("Box", (-0.13, 0.42, 0), (0.18, 0.84, 0.22), trousers),
             part("Box", (0.13, 0.42, 0), (0.18, 0.84, 0.22), trousers),
             part("Box", (0, 1.16, 0), (0.5, 0.66, 0.28), shirt),
             part("Box", (-0.32, 1.14, 0), (0.13, 0.62, 0.16), shirt),
             part("Box", (0.32, 1.14, 0), (0.13, 0.62, 0.16), shirt),
             part("Box", (0, 1.62, 0), (0.26, 0.28, 0.26), skin),
             part("Box", (0, 1.77, -0.02), (0.28, 0.08, 0.3), "#3A2A1E"),
             part("Box", (0, 1.66, 0.13), (0.2, 0.05, 0.02), "#1A1A1A")]
    return {"name": "Character", "active": False, "position": [-2, 0, 5], "layer": CAR_LAYER,
            "children": [{"name": "CameraTarget", "position": [0, 1.3, 0]}], "components": [
        {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True, "parts": parts},
        {"type": "Rigidbody", "isKinematic": True, "mass": 70},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Animator"},
        {"type": "CharacterController"},
        {"type": "ShowroomWalker"}]}


def cameras():
    target = (0, 0.9, 0)
    heading, pitch, distance = 150, 14, 7.0
    h, p = math.radians(heading), math.radians(pitch)
    pos = (target[0] - distance * math.cos(p) * math.sin(h), target[1] + distance * math.sin(p),
           target[2] - distance * math.cos(p) * math.cos(h))
    return [
        {"name": "CamTarget", "position": list(target)},
        {"name": "ShowroomCamera", "tag": "MainCamera", "position": r2(pos), "rotation": [pitch, heading, 0],
         "components": [
             {"type": "Camera", "fieldOfView": 52, "nearClipPlane": 0.3, "farClipPlane": 150,
              "clearFlags": "SolidColor", "backgroundColor": "#0E1520"},
             # Drags browse the cars here, so the camera only turns by itself and zooms.
             {"type": "CameraRotate", "targetObject": "CamTarget", "averageDistance": distance, "minDistance": 4.5,
              "maxDistance": 8, "xSpeed": 60, "ySpeed": 0, "yMinLimit": 5, "yMaxLimit": 30, "rotateOnOff": 1,
              "dragTurns": False}]},
        {"name": "CharacterCamera", "tag": "MainCamera", "active": False, "position": [-2, 2.4, 0.8],
         "rotation": [16, 0, 0], "components": [
             {"type": "Camera", "fieldOfView": 58, "nearClipPlane": 0.2, "farClipPlane": 150,
              "clearFlags": "SolidColor", "backgroundColor": "#0E1520"},
             {"type": "FollowCameraRig", "target": "Character/CameraTarget", "distance": 4.4, "height": 1.4,
              "heightDamping": 4,
              "rotationDamping": 4}]}]


# ---- the page's controls ------------------------------------------------------------------------

BLUE, GREEN, GREY, GOLD, PURPLE = "#3BA0FFFF", "#2FB45AFF", "#56657AFF", "#FFC83DFF", "#8E4FE0FF"


def rect(anchor, size, pos=(0, 0)):
    return {"anchor": anchor, "size": list(size), "pos": list(pos)}


def label(name, text, anchor="stretch", size=(0, 0), pos=(0, 0), font=30, colour="#FFFFFFFF", bold=True,
          align="MiddleCenter"):
    return {"name": name, "rect": rect(anchor, size, pos), "components": [
        {"type": "Text", "text": text, "fontSize": font, "color": colour, "bold": bold, "alignment": align}]}


def panel(name, anchor, size, pos, colour="#0B1420C8", radius=14, children=(), active=True, sprite=None):
    img = {"type": "Image", "color": colour, "cornerRadius": radius, "raycastTarget": False}
    if sprite:
        img["sprite"] = sprite
    o = {"name": name, "rect": rect(anchor, size, pos), "components": [img], "children": list(children)}
    if not active:
        o["active"] = False
    return o


def button(name, anchor, size, pos, colour, children, operation="OnButtonClick", arg="$name", active=True,
           component="CarSelection_New", target=PAGE, sprite=None):
    img = {"type": "Image", "color": colour, "cornerRadius": 14}
    if sprite:
        img["sprite"] = sprite
    click = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        click["arg"] = arg
    o = {"name": name, "rect": rect(anchor, size, pos), "components": [img, {"type": "Button", "onClick": click}],
         "children": children}
    if not active:
        o["active"] = False
    return o


def icon(name, sprite, size, pos=(0, 0), colour="#FFFFFFFF", anchor="center"):
    return {"name": name, "rect": rect(anchor, size, pos), "components": [
        {"type": "Image", "sprite": sprite, "color": colour, "raycastTarget": False}]}


def offer_button(name, caption, count_name=None, count="", colour=PURPLE):
    """A video or share unlock: all of them share the spot over the price; the page shows the
    one of the car on display."""
    kids = [label("Caption", caption, "stretch", (0, 0), (0, 0) if not count_name else (-34, 0), font=24)]
    if count_name:
        kids.append(panel("Badge", "right", (64, 48), (-40, 0), "#FFFFFF30", radius=24, children=[
            label(count_name, count, font=28)]))
    return button(name, "bottom", (340, 62), (0, 214), colour, kids, active=False)


def stat_bar(name, caption, y):
    return {"name": name + "Row", "rect": rect("top-left", (266, 28), (145, y)), "children": [
        label("Caption", caption, "left", (130, 28), (65, 0), font=16, colour="#C9D6E3FF", bold=False,
              align="MiddleLeft"),
        panel("Track", "right", (130, 12), (-65, 0), "#FFFFFF28", radius=6, children=[
            {"name": name, "rect": rect("stretch", (0, 0)), "components": [
                {"type": "Image", "color": GOLD, "cornerRadius": 6, "fillMethod": "Horizontal", "fillAmount": 0,
                 "raycastTarget": False}]}])]}


def walk_pad():
    """Touch controls for the walk: the same driving input the keys and a gamepad feed."""
    def pad(name, action, pos, sprite):
        return {"name": name, "rect": rect("bottom-left", (92, 92), pos), "components": [
            {"type": "Image", "color": "#0B1420B0", "cornerRadius": 46},
            {"type": "DrivingButton", "action": action}], "children": [icon("Icon", sprite, (56, 56))]}
    return [pad("WalkForward", "throttle", (150, 210), "arrow_up"),
            pad("WalkBack", "brake", (150, 80), "arrow_down"),
            pad("TurnLeft", "left", (50, 145), "arrow_left"),
            pad("TurnRight", "right", (250, 145), "arrow_right")]


def canvas():
    top = [
        button("BackBtn", "top-left", (96, 80), (68, -56), GREY, [icon("Icon", "arrow_left", (52, 52))]),
        panel("Header", "top", (420, 116), (0, -66), children=[
            label("Title", "SHOWROOM", "top", (400, 36), (0, -24), font=24, colour="#C9D6E3FF"),
            label("CarName", "", "top", (400, 60), (0, -72), font=44, colour=GOLD)]),
        panel("Coins", "top-right", (230, 64), (-135, -52), children=[
            icon("CoinIcon", "coin", (44, 44), (-80, 0)),
            label("CoinsText", "0", "stretch", (-70, 0), (26, 0), font=34, align="MiddleLeft")]),
        button("MoreGamesBtn", "top-right", (230, 48), (-135, -122), GREY,
               [label("Label", "MORE GAMES", font=22)]),
    ]
    info = panel("CarInfo", "bottom-left", (290, 168), (165, 104), children=[
        stat_bar("SpeedBar", "TOP SPEED", -28), stat_bar("AccelerationBar", "ACCELERATION", -64),
        stat_bar("HandlingBar", "STEERING", -100), stat_bar("BrakingBar", "BRAKES", -136)])
    price = panel("Price", "bottom", (320, 76), (0, 120), children=[
        icon("CoinIcon", "coin", (50, 50), (-108, 0)),
        {"name": "CarPriceText", "rect": rect("stretch", (-170, 0), (0, 0)), "components": [
            {"type": "Text", "text": "0", "fontSize": 40, "bold": True, "color": "#FFFFFFFF",
             "alignment": "MiddleLeft"}]},
        label("Owned", "OWNED", "right", (110, 36), (-62, 0), font=20, colour="#7FE3A0FF"),
        icon("Locked", "lock", (40, 40), (-36, 0), colour="#C9D6E3FF", anchor="right")])
    actions = [
        button("BuyBtn", "bottom-right", (260, 84), (-150, 116), GREEN, [label("Label", "BUY", font=36)],
               active=False),
        button("SelectBtn", "bottom-right", (260, 84), (-150, 116), BLUE, [label("Label", "SELECT", font=36)]),
        offer_button("WatchVideo_3Btn", "\u25b6  WATCH VIDEOS", "Watch3VideosText", "5"),
        offer_button("WatchVideo_5Btn", "\u25b6  WATCH VIDEOS", "Watch5VideosText", "5"),
        offer_button("WatchVideo_7Btn", "\u25b6  WATCH VIDEOS", "Watch7VideosText", "7"),
        offer_button("WatchVideo_9Btn", "\u25b6  WATCH VIDEOS", "Watch9VideosText", "9"),
        offer_button("WatchVideo_13Btn", "\u25b6  WATCH VIDEOS", "Watch13VideosText", "13"),
        offer_button("ShareToUnlock_2ndCarBtn", "SHARE TO UNLOCK FREE", colour="#2F80EDFF"),
        offer_button("ShareToUnlock_4thCarBtn", "SHARE TO UNLOCK FREE", colour="#2F80EDFF"),
    ]
    browse = {"name": "Browse", "rect": rect("stretch", (0, 0)), "children": [
        button("PrevBtn", "left", (96, 140), (70, 40), "#0B1420B0", [icon("Icon", "arrow_left", (64, 64))],
               operation="PrevBtnClicked", arg=None, active=False),
        button("NextBtn", "right", (96, 140), (-70, 40), "#0B1420B0", [icon("Icon", "arrow_right", (64, 64))],
               operation="NextBtnClicked", arg=None),
        button("WalkBtn", "bottom-left", (290, 56), (165, 226), "#0B1420C8",
               [label("Label", "WALK IN THE GARAGE", font=22)]),
        # Where a drag browses: clear of the buttons round it.
        {"name": "SwipeArea", "rect": rect("center", (560, 300), (0, 60))}, info]}
    hand = button("HandHint", "center", (420, 96), (0, 190), "#0B1420C8",
                  [{"name": "Hand", "rect": rect("left", (80, 80), (60, 0)), "components": [
                      {"type": "Text", "text": "\u261d", "fontSize": 64, "color": "#FFFFFFFF"},
                      {"type": "LoopScaleTweenAnim", "_xx": 1.2, "_yy": 1.2, "_time": 0.6}]},
                   label("Label", "Swipe or tap the arrows\nto see the other cars", "stretch", (-110, 0), (45, 0),
                         font=22, bold=False),
                   label("Close", "\u2715", "top-right", (30, 30), (-18, -16), font=20, colour="#C9D6E3FF")],
                  operation="DisableHandImage", arg=None)
    walk = {"name": "WalkControls", "active": False, "rect": rect("stretch", (0, 0)), "children": walk_pad() + [
        button("ShowroomBtn", "top-left", (250, 56), (250, -56), "#0B1420C8",
               [label("Label", "BACK TO DISPLAY", font=22)]),
        label("WalkHint", "Walk to a car's door with the arrows or WASD", "top", (700, 36), (0, -120), font=20,
              bold=False, colour="#C9D6E3FF")]}
    get_in = button("GetIntoCarBtn", "bottom-right", (260, 84), (-150, 214), "#F08A24FF",
                    [label("Label", "GET IN", font=36)], operation="GetIntoCarBtnClicked", arg=None, active=False)
    return {"name": "Canvas", "components": [{"type": "Canvas"}],
            "children": [browse] + top + [price] + actions + [get_in, walk, hand]}


def page():
    canvas_path = "Canvas/"
    offers = {"WatchVideoBtn_3": "WatchVideo_3Btn", "WatchVideoBtn_5": "WatchVideo_5Btn",
              "WatchVideoBtn_7": "WatchVideo_7Btn", "WatchVideoBtn_9": "WatchVideo_9Btn",
              "WatchVideoBtn_13": "WatchVideo_13Btn",
              "ShareToUnlockBtn_2ndCar": "ShareToUnlock_2ndCarBtn", "ShareToUnlockBtn_4thCar": "ShareToUnlock_4thCarBtn"}
    controller = {"type": "CarSelection_New",
                  "carArray": ["Cars/Car%d" % i for i in range(len(GARAGE))],
                  "CarPrice": [car.price for car in GARAGE],
                  "buyBtn": canvas_path + "BuyBtn", "selectBtn": canvas_path + "SelectBtn",
                  "NextBtn": canvas_path + "Browse/NextBtn", "PrevBtn": canvas_path + "Browse/PrevBtn",
                  "CarPriceText": canvas_path + "Price/CarPriceText", "coinsText": canvas_path + "Coins/CoinsText",
                  "ownedBadge": canvas_path + "Price/Owned", "lockedBadge": canvas_path + "Price/Locked",
                  "HandImg": canvas_path + "HandHint", "GetIntoCarBtn": canvas_path + "GetIntoCarBtn",
                  "myCharacter": "Character", "myCharacterCamera": "CharacterCamera",
                  "showroomCamera": "ShowroomCamera", "browseControls": canvas_path + "Browse",
                  "walkControls": canvas_path + "WalkControls", "carInfo": PAGE,
                  "swipeControl": PAGE, "swipeArea": canvas_path + "Browse/SwipeArea"}
    for field, name in offers.items():
        controller[field] = canvas_path + name
    for n in (3, 5, 7, 9, 13):
        controller["Watch%dVideosText" % n] = canvas_path + "WatchVideo_%dBtn/Badge/Watch%dVideosText" % (n, n)
    # The bars: top speed, pull (force per tonne), steering lock and stopping power, against the garage's best.
    pull = [car.engine / car.mass for car in GARAGE]
    stop = [car.brakes / car.mass for car in GARAGE]
    info = {"type": "ShowroomCarInfo", "titles": [car.title for car in GARAGE],
            "speed": [round(car.top_speed / max(c.top_speed for c in GARAGE), 3) for car in GARAGE],
            "acceleration": [round(p / max(pull), 3) for p in pull],
            "handling": [round(car.steer / max(c.steer for c in GARAGE), 3) for car in GARAGE],
            "braking": [round(s / max(stop), 3) for s in stop],
            "nameText": canvas_path + "Header/CarName", "speedBar": canvas_path + "Browse/CarInfo/SpeedBarRow/Track/SpeedBar",
            "accelerationBar": canvas_path + "Browse/CarInfo/AccelerationBarRow/Track/AccelerationBar",
            "handlingBar": canvas_path + "Browse/CarInfo/HandlingBarRow/Track/HandlingBar",
            "brakingBar": canvas_path + "Browse/CarInfo/BrakingBarRow/Track/BrakingBar"}
    swipe = {"type": "SwipeControl", "clickEdgeToSwitch": False, "skipAutoSetup": True}
    music = {"type": "PageMusic", "tune": "SelectionPage"}
    return {"name": PAGE, "components": [controller, info, swipe, music]}


def showroom():
    sun = {"name": "Sun", "rotation": [50, 160, 0], "components": [
        {"type": "Light", "color": "#FFF6E8", "intensity": 0.9, "ambientColor": "#A4AAB4", "fog": False}]}
    objects = [hall(), hall_walls()] + turntable() + [display_cars()] + parked_row() + [character()] + cameras()
    objects += [sun, {"template": "SoundRig"}, canvas(), page()]
    return {"comment": "The car showroom, written by data/tools/make_maps.py (kbmaps/showroom.py): edit the "
                       "generator, not this file.", "objects": objects}
