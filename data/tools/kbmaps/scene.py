"""What every gameplay scene holds: the sun, the camera rig, the managers and the HUD."""

from .cars import RIG_HEIGHT
from .common import CAR_REST_Y, part, r2

def sun(ambient, fog_colour, fog_start, fog_end, rot=(48, 35, 0)):
    return {"name": "Sun", "rotation": list(rot), "components": [
        {"type": "Light", "color": "#FFF2DC", "intensity": 1.0, "ambientColor": ambient, "fog": True,
         "fogColor": fog_colour, "fogStartDistance": fog_start, "fogEndDistance": fog_end}]}


def camera_rig(start, heading, sky="#7FB2E5"):
    """The gameplay camera: a rig riding with the player car (the level set-up gives it the car)
    that carries the camera controller (the passengers find it by its tag), its pivot posed by
    the camera views (laid out in the third-person view; the touch look, which belongs to the
    cockpit, starts off), and the camera on the pivot with the draw distances of the small
    things' layers. The controller shows the HUD's cockpit overlay and moves the HUD's car
    controls above or under it."""
    pos = (start[0], CAR_REST_Y + RIG_HEIGHT, start[2])
    camera = {"name": "MainCamera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 400,
         "clearFlags": "Skybox", "skyTopColor": sky},
        {"type": "CameraRenderingScript"}]}
    pivot = {"name": "Pivot", "position": [0, 2.65, -7.5], "rotation": [23, 0, 0], "components": [
        {"type": "CameraTouchMovementControl", "enabled": False}], "children": [camera]}
    return {"name": "CameraRig", "tag": "CamaraParent", "position": r2(pos), "rotation": [0, heading, 0],
            "components": [
                {"type": "FollowCameraRig", "lookAtTarget": False, "distance": 0, "height": RIG_HEIGHT,
                 "heightDamping": 8, "rotationDamping": 4},
                {"type": "CamaraSettings", "gPivot": "CameraRig/Pivot", "gParentCAm": "CameraRig"}],
            "children": [pivot]}


def target_pointer():
    """The arrow over the player car that turns toward the level's current target while that
    target is out of sight: a flat glowing arrow, its point along +z, low enough over the car
    that the camera behind it looks down on its face."""
    colour = "#FFD21F"
    arrow = [part("Box", (0, 0, -0.25), (0.3, 0.2, 1.3), colour, look="Glow"),
             part("Box", (-0.3, 0, 0.45), (0.3, 0.2, 1.0), colour, rot=(0, 45, 0), look="Glow"),
             part("Box", (0.3, 0, 0.45), (0.3, 0.2, 1.0), colour, rot=(0, -45, 0), look="Glow")]
    return {"name": "TargetPointer", "components": [{"type": "TargetPointer", "_goArrow": "./Arrow"}], "children": [
        {"name": "Arrow", "active": False, "scale": [1.2, 1.2, 1.2], "components": [{"type": "MeshRenderer", "mesh": "Merged", "parts": arrow}]}]}


def common_objects(title, first_start, first_heading, sky, light):
    return [
        {"name": "GameManager", "components": [{"type": "GameManagerScript"}]},
        {"name": "Flow", "components": [{"type": "SceneLink"}]},
        {"template": "SoundRig"},
        light,
        camera_rig(first_start, first_heading, sky),
        # The in-game HUD: mission text, timer, the on-screen driving controls, pause and the
        # level panels.
        {"name": "HUD", "template": "GameplayHud"},
        target_pointer(),
    ]
