"""The level page: one big card at a time on a strip that scrolls to it, the small plates of
every level below it (a plate shows its card), Next and Prev, the coin balance, back to the
showroom and home to the menu. Locked cards wear a lock and a dark veil and take no presses."""
from . import ui
from .ui import call, icon, label, node, panel, rect, text_button

LEVELS = 30
LAST_LOCKABLE = 25
STEP = 5270 / 25  # strip units between two cards: the strip's offset rule assumes it
# Crosswise on purpose: the list named City1 holds the village's levels, Village1 the city's.
VILLAGE_LEVELS = [4, 5, 6, 10, 11, 12, 16, 17, 18, 22, 23, 24]
CITY_LEVELS = [n for n in range(1, LEVELS + 1) if n not in VILLAGE_LEVELS]
CARD_Y = 56
PLATE_Y = -196
PLATE_COLOUR = {"CITY": "#1F5E9EFF", "VILLAGE": "#23704AFF"}


def map_of(level):
    return ("VILLAGE", ui.VILLAGE) if level in VILLAGE_LEVELS else ("CITY", ui.CITY)


def skyline():
    """A low skyline behind the page, for depth."""
    towers = []
    heights = [120, 180, 90, 240, 150, 200, 110, 260, 140, 170, 95, 220, 130, 190, 160, 230]
    for i, h in enumerate(heights):
        towers.append(panel(f"Tower{i}", rect("bottom-left", (118, h), (60 + 125 * i, h / 2)), "#121F2EFF", 6))
    return node("Skyline", rect("stretch", (0, 0)), children=towers)


def card(level, card_press, active):
    name, colour = map_of(level)
    bonus = level > LAST_LOCKABLE
    face = node("Face", rect("stretch", (0, 0)), children=[
        panel("Band", rect("top-stretch", (-24, 58), (0, -42)), colour, 14, [
            label("Map", rect("stretch", (-20, 0)), name + ("  BONUS" if bonus else ""), 26, bold=True, fit=True)]),
        label("Caption", rect("center", (240, 36), (0, 62)), "LEVEL", 26, ui.SOFT, bold=True),
        label("Number", rect("center", (240, 130), (0, -10)), str(level), 118, bold=True),
        panel("Drive", rect("bottom", (210, 54), (0, 48)), ui.GREEN, 27, [
            icon("Icon", rect("left", (30, 30), (38, 0)), "play"),
            label("Label", rect("stretch", (-60, 0), (16, 0)), "DRIVE", 26, bold=True)]),
    ])
    lock = panel("Lock", rect("stretch", (0, 0)), "#070C12D0", 22, [
        icon("Padlock", rect("center", (104, 104), (0, 36)), "lock"),
        label("Locked", rect("center", (260, 40), (0, -42)), "LOCKED", 30, bold=True),
        label("Hint", rect("center", (250, 34), (0, -82)), f"Finish level {level - 1} first", 20, ui.SOFT, fit=True),
    ], active=level <= LAST_LOCKABLE and level > 1)
    return node(f"Level{level}", rect("center", (300, 340), ((level - 1) * STEP, CARD_Y)), [
        ui.image("#1E2E42FF", 22, raycast=True),
        {"type": "Button", "onClick": card_press(level)},
        {"type": "LevelButtonhandler"},
        {"type": "ButtonClickAnimation"},
    ], [face, lock], active=active)


def plate(level, page):
    name, colour = map_of(level)
    return node(f"Plate{level}", rect("center", (188, 112), ((level - 1) * STEP, PLATE_Y)), [
        ui.image(PLATE_COLOUR[name], 16, raycast=True),
        {"type": "Button", "onClick": call(page, "LevelStrip", "ShowCard", str(level))},
    ], [
        label("Number", rect("center", (120, 56), (0, 12)), str(level), 40, bold=True),
        label("Map", rect("bottom", (170, 26), (0, 18)), name, 16, ui.SOFT, bold=True),
        panel("Lock", rect("stretch", (0, 0)), "#0A1119F4", 16, [
            icon("Padlock", rect("center", (46, 46), (0, 10)), "lock"),
            label("Number", rect("bottom", (170, 26), (0, 16)), f"LEVEL {level}", 16, ui.DIM, bold=True),
        ], active=False),
    ])


def level_page(page="Canvas/LevelPage", active=True, opaque=False):
    """The page object (its controller, lock display, swipe and strip on it) and its parts."""
    def press(level):
        return call(f"{page}/Viewport/Strip/Level{level}", "LevelButtonhandler", "OnButtonClick", str(level))

    handler = call(page, "LevelSelectionHandler", "OnButtonClick", "$name")
    strip = node("Strip", rect("center", (0, 560)), children=(
        [plate(n, page) for n in range(1, LEVELS + 1)] + [card(n, press, n == 1) for n in range(1, LEVELS + 1)]))
    viewport = node("Viewport", rect("middle-stretch", (0, 560), (0, -26)), children=[
        panel("Focus", rect("center", (206, 130), (0, PLATE_Y)), ui.GOLD, 22),
        strip,
        text_button("PrevBtn", rect("center", (84, 84), (-236, CARD_Y)),
                    call(f"{page}/Locks", "LevelUnlockSystem", "PrevBtnClicked"), "", ui.SLATE, "arrow_left"),
        text_button("NextBtn", rect("center", (84, 84), (236, CARD_Y)),
                    call(f"{page}/Locks", "LevelUnlockSystem", "NextBtnClicked"), "", ui.SLATE, "arrow_right"),
    ])
    header = node("Header", rect("top-stretch", (0, 110), (0, -55)), children=[
        text_button("BackBtn", rect("left", (180, 68), (20 + 90, 0)), handler, "BACK", ui.SLATE, "arrow_left"),
        text_button("Home", rect("left", (68, 68), (220 + 34, 0)), call(page, "LevelSelectionHandler", "OnMenuClick"),
                    "", ui.SLATE, "home"),
        label("Title", rect("center", (360, 60)), "SELECT LEVEL", 40, ui.GOLD, bold=True, fit=True),
        ui.coin_counter("CoinCounter", rect("right", (200, 60), (-20 - 100, 0))),
    ])
    hint = label("Hint", rect("bottom", (900, 30), (0, 34)),
                 "Drag the cards or use the arrows, then press a card to drive", 20, ui.DIM, fit=True)
    parts = [header, viewport, hint]
    background = [panel("Background", rect("stretch", (0, 0)), ui.NAVY)] if opaque else []
    components = [
        ui.popup_effect(["./Header", "./Viewport", "./Hint"]),
        {"type": "LevelSelectionHandler", "City1": VILLAGE_LEVELS, "Village1": CITY_LEVELS, "_goLevelSelction": "."},
        {"type": "SwipeControl", "skipAutoSetup": True, "clickEdgeToSwitch": False},
        {"type": "LevelStrip", "swipe": ".", "area": "./Viewport",
         "plates": [f"./Viewport/Strip/Plate{n}" for n in range(1, LEVELS + 1)]},
        {"type": "PageMusic", "tune": "LevelSelectionPage"},
    ]
    # The lock display sits after the cards: the first card's first frame chooses the latest
    # open level before the lock display puts that level's card in its place.
    locks = node("Locks", None, [
        {"type": "LevelUnlockSystem", "TotalLevelsCount": LEVELS,
         "NewLevels": [f"{page}/Viewport/Strip/Level{n}" for n in range(1, LEVELS + 1)],
         "_ScrollViewContent": f"{page}/Viewport/Strip", "coinsText": f"{page}/Header/CoinCounter/Coins",
         "NextBtn": f"{page}/Viewport/NextBtn", "PrevBtn": f"{page}/Viewport/PrevBtn"}])
    return node("LevelPage", rect("stretch", (0, 0)), components, background + [skyline()] + parts + [locks],
                active=None if active else False)


def level_scene():
    return {"objects": [
        {"template": "SoundRig"},
        ui.canvas([panel("Background", rect("stretch", (0, 0)), ui.NAVY), level_page()]),
    ]}
