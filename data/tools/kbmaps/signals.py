"""Traffic lights: a pole with three lamps beside an approach lane, its stop line and the zone in
front of it. While the stop line shows (only while red) a solid bar on the traffic-stop layer
stands across the lane: the computer cars' obstacle stop sees it and waits, while the player's car
(its layer set to pass through that layer by the map's rule) drives through it as through paint."""
from .common import CAR_LAYER, ROAD_Y, part, r2, trigger

STOP_LAYER = 9
LANE_W = 5.0
LAMP_COLOURS = {"Red": "#FF2A1F", "Yellow": "#FFC21A", "Green": "#2BEA5C"}


def traffic_light(name, stop, heading, mypos, period=10, blinking=False, root="TrafficLights", fail_zone=False):
    """The light for the lane driving at `heading` whose stop line crosses the lane's middle at
    `stop` (x, z); `mypos` is the phase before the first switch (0 turns red at once, 1 green).
    Its pole stands on the lane's right, past the line, its lamps facing the drivers. With
    `fail_zone` the stop line carries a fail zone, so running the light red fails the level."""
    px, pz = 3.4, 0.4
    lens_y = {"Red": 3.95, "Yellow": 3.55, "Green": 3.15}
    post = [part("Cylinder", (px, 1.75, pz), (0.16, 3.5, 0.16), "#3A3F45"),
            part("Box", (px, 3.55, pz), (0.44, 1.25, 0.34), "#22262B"),
            part("Box", (px, 3.55, pz + 0.17), (0.5, 1.31, 0.04), "#F2C230")]  # the yellow back plate
    for colour, y in lens_y.items():
        post.append(part("Cylinder", (px, y, pz - 0.17), (0.3, 0.04, 0.3), "#141618", rot=(90, 0, 0)))
        post.append(part("Box", (px, y + 0.17, pz - 0.26), (0.34, 0.03, 0.16), "#22262B"))  # visor
    lamps = [{"name": colour + "Lamp", "active": colour == "Yellow" and blinking,
              "position": r2((px, y, pz - 0.2)), "rotation": [90, 0, 0], "components": [
                  {"type": "MeshRenderer", "mesh": "Cylinder", "size": [0.28, 0.04, 0.28],
                   "color": LAMP_COLOURS[colour], "look": "Glow"}]}
             for colour, y in lens_y.items()]
    stop_line = {"name": "StopLine", "active": False, "position": [0, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": "Box", "size": [LANE_W, 0.01, 0.45], "offset": [0, ROAD_Y + 0.012, 0],
         "color": "#F4F4F4"}]}
    if fail_zone:
        stop_line["children"] = [trigger("RedLightZone", (0, 1, 0.4), (LANE_W, 2, 0.8), "LevelFailCollider")]
    stop_bar = {"name": "StopBar", "layer": STOP_LAYER, "position": [0, 0, 0], "components": [
        {"type": "BoxCollider", "size": [LANE_W - 0.4, 1.2, 0.3], "center": [0, 0.9, 0]},
        {"type": "TrafficStopBar", "_goCrossLIne": "%s/%s/StopLine" % (root, name)}]}
    controller = {"type": "TrafficSignalController", "Mypos": mypos, "miLightTimer": period,
                  "_goRedLight": "./RedLamp", "_goYellowLight": "./YellowLamp", "_goGreenLight": "./GreenLamp",
                  "_goCrossLIne": "./StopLine"}
    if blinking:
        controller["eSignalTypeState"] = {"eSignalType": "Yellow"}
    return {"name": name, "position": r2((stop[0], 0, stop[1])), "rotation": [0, heading, 0],
            "components": [controller],
            "children": [{"name": "Post", "components": [
                {"type": "MeshRenderer", "mesh": "Merged", "static": True, "parts": post}]}] + lamps + [
                stop_line, stop_bar, trigger("Zone", (0, 1.5, -10), (LANE_W, 3, 19), "SignalTrigger")]}


def traffic_lights(lights, root="TrafficLights", fail_zones=False):
    """Lights under one object, with the rule that cars pass through stop lines."""
    return {"name": root.split("/")[-1], "components": [
        {"type": "LayerCollisionRule", "layerA": CAR_LAYER, "layerB": STOP_LAYER}],
        "children": [traffic_light(*light, root=root, fail_zone=fail_zones) for light in lights]}
