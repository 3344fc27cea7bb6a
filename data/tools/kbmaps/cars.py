"""Car looks and the car templates."""
from .common import CAR_LAYER, CAR_REST_Y, part, static_mesh

def car_parts(body, base_y, roof="#D9E6EF"):
    """A small hatchback, its ground at local y = base_y."""
    y = base_y
    wheels = [part("Cylinder", (x, y + 0.35, z), (0.7, 0.28, 0.7), "#17171A", rot=(0, 0, 90))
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
    ] + wheels + hubs


def player_car_template():
    return {"comment": "The player's car: a raycast vehicle on a 1.2 t body, its engine note, and the missions' "
                       "trigger handler. The body rests 0.6 m over the road, so its look is drawn 0.6 m lower.",
            "object": {"name": "PlayerCar", "tag": "Player", "layer": CAR_LAYER, "components": [
                {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True,
                 "parts": car_parts("#E03C31", -CAR_REST_Y)},
                {"type": "Rigidbody", "mass": 1200},
                {"type": "BoxCollider", "size": [1.8, 0.9, 4.2], "center": [0, 0.35, 0]},
                {"type": "CarController"},
                {"type": "EngineSound"},
                {"type": "GAmeplayScript"}]}}


def traffic_car_template():
    return {"comment": "A computer-driven car: kinematic, a trigger body so that touching it is the player's hit "
                       "and never a pile-up. Each use adds its look (a Merged MeshRenderer in its own paint, "
                       "drawn from y = 0: the object sits on the road) and a WaypointFollower naming the path "
                       "it drives, since a path lives in the map and not in the template.",
            "object": {"name": "TrafficCar", "tag": "AICARS", "layer": CAR_LAYER, "components": [
                {"type": "Rigidbody", "isKinematic": True},
                {"type": "BoxCollider", "isTrigger": True, "size": [1.8, 1.4, 4.2], "center": [0, 0.8, 0]}]}}


TRAFFIC_COLOURS = ["#2F6FD0", "#F0F0F0", "#F2B01E", "#2FA050", "#7A4FC2", "#1F2A36", "#E06A1E", "#9AA3AD"]


def traffic_on(waypoints, name, speed, colour):
    """A TrafficCar driving the `waypoints` (object references) in order, round and round."""
    return {"template": "TrafficCar", "name": name, "components": [
        {"type": "MeshRenderer", "mesh": "Merged", "blobShadow": True, "parts": car_parts(colour, 0)},
        {"type": "WaypointFollower", "waypoints": waypoints, "speed": speed, "loop": True, "turnRate": 120}]}


def parked_car(name, pos, heading, colour):
    return static_mesh(name, pos, car_parts(colour, 0), rot=(0, heading, 0),
                       collider=((1.8, 1.4, 4.1), (0, 0.75, 0)))
