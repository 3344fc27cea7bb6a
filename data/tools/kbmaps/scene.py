"""What every gameplay scene holds: the sun, the follow camera, the managers and the HUD."""
import math

from .common import r2

def sun(ambient, fog_colour, fog_start, fog_end, rot=(48, 35, 0)):
    return {"name": "Sun", "rotation": list(rot), "components": [
        {"type": "Light", "color": "#FFF2DC", "intensity": 1.0, "ambientColor": ambient, "fog": True,
         "fogColor": fog_colour, "fogStartDistance": fog_start, "fogEndDistance": fog_end}]}


def follow_camera(start, heading, sky="#7FB2E5"):
    h = math.radians(heading)
    pos = (start[0] - 7 * math.sin(h), 3.6, start[2] - 7 * math.cos(h))
    return {"name": "FollowCamera", "tag": "MainCamera", "position": r2(pos), "rotation": [14, heading, 0],
            "components": [
                {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 400,
                 "clearFlags": "Skybox", "skyTopColor": sky},
                {"type": "FollowCameraRig", "distance": 7.5, "height": 3.2, "heightDamping": 3,
                 "rotationDamping": 3.5}]}


def common_objects(title, first_start, first_heading, sky, light):
    return [
        {"name": "GameManager", "components": [{"type": "GameManagerScript"}]},
        {"name": "Flow", "components": [{"type": "SceneLink"}]},
        {"template": "SoundRig"},
        light,
        follow_camera(first_start, first_heading, sky),
        # The camera controller the passengers find by its tag, to hold the car while they walk.
        {"name": "CameraControl", "tag": "CamaraParent", "components": [{"type": "CamaraSettings"}]},
        # The in-game HUD: mission text, timer, the on-screen driving controls, pause and the
        # level panels.
        {"name": "HUD", "template": "GameplayHud"},
    ]
