"""The layout in which the second car page and the level page share one scene: the car page
over a small stage of five cars, and the level page hidden until the car page's Play shows it.
It stands in for the showroom in the alternative build list "cars-and-levels"."""
from . import ui
from .backdrop import SHOWROOM_CARS, car_stage
from .levels import level_page
from .ui import call, label, node, rect, text_button

PAGE = "Canvas/CarPage"
PRICES = [0, 1000, 2000, 4500, 8000]


def car_button(name, r, text, color, sprite=None, size=28, active=None):
    return text_button(name, r, call(PAGE, "CarSelectionHandler", "Onbuttonclick", "$name"), text, color, sprite, size,
                       active)


def car_page():
    handler = call("Canvas/LevelPage", "LevelSelectionHandler", "OnButtonClick", "$name")
    header = node("Header", rect("top-stretch", (0, 110), (0, -55)), children=[
        text_button("Car_BackBtn", rect("left", (180, 68), (20 + 90, 0)), handler, "MENU", ui.SLATE, "arrow_left"),
        label("Title", rect("center", (380, 60)), "CHOOSE YOUR CAR", 38, ui.GOLD, bold=True, fit=True),
        ui.coin_counter("CoinCounter", rect("right", (200, 60), (-20 - 100, 0)), "Coins", "0"),
    ])
    message = label("Message", rect("top", (600, 36), (0, -128)), "", 24, ui.GOLD, bold=True)
    browse = [
        text_button("Previous", rect("center", (88, 88), (-330, 10)),
                    call(PAGE, "CarSelectionHandler", "Onbuttonclick", "$name"), "", ui.SLATE, "arrow_left"),
        text_button("Next", rect("center", (88, 88), (330, 10)),
                    call(PAGE, "CarSelectionHandler", "Onbuttonclick", "$name"), "", ui.SLATE, "arrow_right"),
    ]
    buy = car_button("BuyBtn", rect("center", (320, 84)), "BUY", ui.BLUE, "coin", 30, active=False)
    buy["children"][1]["rect"] = rect("left", (90, 50), (128, 0))
    buy["children"].append(label("Price", rect("right", (150, 50), (-86, 0)), "0", 32, ui.GOLD, bold=True,
                                 align="MiddleRight", fit=True))
    shares = [text_button(f"Car{n}_shareBtn", rect("center", (320, 84)),
                          call(PAGE, "CarSelectionHandler", f"Car{n}UnlockShare"), "SHARE TO UNLOCK", ui.PURPLE, "person",
                          24, active=False) for n in (2, 3, 4, 5)]
    videos = []
    for count, op in ((5, "Watch5VideosClicked"), (10, "Watch10VideosClicked")):
        videos.append(ui.button(f"Videos{count}", rect("center", (360, 84), (0, 100)),
                                call(PAGE, "CarSelectionHandler", op), "#C0392BFF", 18, [
                                    ui.icon("Icon", rect("left", (44, 44), (42, 0)), "play"),
                                    label("Label", rect("stretch", (-90, -10), (34, 0)),
                                          f"Watch {count} Videos to\nUnlock the Car", 22, bold=True, fit=True)],
                                active=False))
    actions = node("Actions", rect("bottom", (400, 200), (0, 100)), children=[
        car_button("Play", rect("center", (320, 84)), "SELECT", ui.GREEN, "play", 32, active=False),
        buy, *shares, *videos,
    ])
    parts = [header, message, *browse, actions]
    a = "./Actions"
    components = [
        ui.popup_effect(["./Header", "./Previous", "./Next", "./Actions"]),
        {"type": "CarSelectionHandler",
         "Mycars": [f"Cars/{name}" for name, *_ in SHOWROOM_CARS],
         "costOfCar": PRICES,
         "Carprice": f"{a}/BuyBtn/Price", "totalcoins": "./Header/CoinCounter/Coins", "DisplayText": "./Message",
         "_PlayButton": f"{a}/Play", "BuyBtn": f"{a}/BuyBtn",
         "Car2_shareBtn": f"{a}/Car2_shareBtn", "Car3_shareBtn": f"{a}/Car3_shareBtn",
         "Car4_shareBtn": f"{a}/Car4_shareBtn", "Car5_shareBtn": f"{a}/Car5_shareBtn",
         "mg_Btn_5Videos": f"{a}/Videos5", "mg_Btn_10Videos": f"{a}/Videos10",
         "Text_5Video": f"{a}/Videos5/Label", "Text_10Video": f"{a}/Videos10/Label",
         "_PrevButton": "./Previous", "_Nextbutton": "./Next",
         "_goPreviousButton": "./Previous", "_goNextbutton": "./Next",
         "CarSelectionPage": ".", "LevelSelectionPage": "Canvas/LevelPage"},
        {"type": "PageMusic", "tune": "SelectionPage"},
    ]
    return node("CarPage", rect("stretch", (0, 0)), components, parts)


def cars_and_levels_scene():
    objects = car_stage()
    objects.append({"template": "SoundRig"})
    objects.append(ui.canvas([car_page(), level_page("Canvas/LevelPage", active=False, opaque=True)]))
    return {"objects": objects}


BUILD_LIST = {"scenes": ["Boot", "MenuScene", "LoadingScene", "CarSelection", "City1", "Village1"]}
