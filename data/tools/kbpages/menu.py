"""The main menu scene: the street at dusk behind a menu page (Play, Settings, More games, the
leaderboard, achievements and sign-in buttons, the coin balance) and the settings page (sound,
music and effects volumes, full screen, the controls, Home, More games, privacy)."""
from . import ui
from .backdrop import menu_street
from .ui import call, label, node, panel, rect, text_button, round_button

CONTROLLER = "Menu"


def menu_button(name, r, text, color, sprite, size=30):
    return text_button(name, r, call(CONTROLLER, "MenuHAndler", "Onbuttonclick", "$name"), text, color, sprite, size)


def shade():
    """Darkens the left of the screen under the menu column, fading out to the right."""
    strips = []
    for i in range(24):
        alpha = round(255 * 0.68 * (1 - i / 24) ** 1.5)
        strips.append(panel(f"Shade{i}", rect("left-stretch", (30, 0), (15 + 30 * i, 0)), f"#0B121B{alpha:02X}"))
    return node("Shade", rect("stretch", (0, 0)), children=strips)


def rate_button(r):
    b = round_button("RateUsBtn", r, call("Canvas/MenuPage/Social/RateUsBtn", "RateBtnHandler", "RateClicked"), "star",
                     "#8A5A0CFF", caption="RATE US")
    b["components"].append({"type": "RateBtnHandler"})
    return b


# The social panel offers one network at a time; each pays its reward once.
NETWORKS = [("FacebookBtn", "Like us", "#3B5998FF", "FBCoinsTxt", "FacebookBtnClick"),
            ("YoutubeBtn", "Subscribe", "#C4302BFF", "YoutubeCoinsTxt", "YoutubeBtnClick"),
            ("TwitterBtn", "Follow us", "#1DA1F2FF", "TwitterCoinsTxt", "TwitterBtnClick"),
            ("InstagramBtn", "Follow us", "#C13584FF", "InstagramCoinsTxt", "InstagramBtnClick")]


def social_buttons():
    path = "Canvas/MenuPage/SocialBtns"
    buttons = []
    fields = {}
    for name, text, colour, coins, operation in NETWORKS:
        network = name[:-3]
        buttons.append(ui.button(name, rect("stretch", (0, 0)), call(path, "SocialBtnsController", operation), colour, 18, [
            label(f"{network}Label", rect("left", (170, 60), (95, 0)), text, 26, bold=True),
            ui.icon(f"{network}Coin", rect("right", (40, 40), (-95, 0)), "coin"),
            label(coins, rect("right", (70, 50), (-40, 0)), "0", 26, ui.GOLD, bold=True),
        ]))
        fields[name] = f"{path}/{name}"
        fields[coins] = f"{path}/{name}/{coins}"
    controller = {"type": "SocialBtnsController", **fields,
                  "FBRewardCoins": 200, "YoutubeRewardCoins": 200, "TwitterRewardCoins": 200, "InstagramRewardCoins": 200}
    return node("SocialBtns", rect("bottom-right", (330, 72), (-195, 60)), [controller], buttons)


def menu_page():
    column_x = 64 + 190  # the column's centre, from the left edge
    parts = [
        label("Title", rect("top-left", (640, 110), (64 + 320, -108)), "KERBSIDE", 92, ui.GOLD, bold=True,
              align="MiddleLeft"),
        label("Tagline", rect("top-left", (640, 40), (64 + 320, -178)), "Park it. Chase it. Beat the clock.", 27,
              ui.SOFT, align="MiddleLeft"),
        menu_button("Play", rect("left", (380, 104), (column_x, 44)), "PLAY", ui.GREEN, "play", 44),
        menu_button("Settings", rect("left", (380, 76), (column_x, -62)), "SETTINGS", ui.SLATE, "gear"),
        menu_button("More", rect("left", (380, 76), (column_x, -152)), "MORE GAMES", ui.PURPLE, "grid"),
        node("Social", rect("bottom-left", (400, 120), (64 + 200, 96)), children=[
            round_button("LeaderBoard", rect("left", (80, 80), (40, 12)),
                         call(CONTROLLER, "MenuHAndler", "Onbuttonclick", "$name"), "podium", caption="BEST TIMES"),
            round_button("Achivement", rect("left", (80, 80), (147, 12)),
                         call(CONTROLLER, "MenuHAndler", "Onbuttonclick", "$name"), "trophy", caption="AWARDS"),
            rate_button(rect("left", (80, 80), (253, 12))),
            round_button("SignIn", rect("left", (80, 80), (360, 12)),
                         call(CONTROLLER, "MenuHAndler", "Onbuttonclick", "$name"), "person", caption="SIGN IN"),
        ]),
        social_buttons(),
        ui.coin_counter("CoinCounter", rect("top-right", (230, 64), (-145, -56))),
    ]
    page = node("MenuPage", rect("stretch", (0, 0)), [ui.popup_effect([f"./{p['name']}" for p in parts])], parts)
    return page


def volume_row(name, y, caption, group):
    # The buttons carry the group's name, so each is the one button of its name.
    bar_path = f"Canvas/SettingsPage/Panel/Options/{name}/Bar"
    return node(name, rect("top-stretch", (0, 64), (0, y)), children=[
        label("Caption", rect("left", (130, 40), (65, 0)), caption, 24, ui.SOFT, bold=True, align="MiddleLeft"),
        text_button(f"{group}Quieter", rect("left", (56, 56), (172, 0)), call(bar_path, "VolumeSetting", "Quieter"), "\u2212",
                    ui.SLATE, size=34),
        node("Bar", rect("left", (150, 30), (282, 0)), [
            ui.image("#0B121BFF", 15, raycast=True),
            {"type": "VolumeSetting", "group": group, "bar": "./Fill", "valueText": "./Value"}], [
            node("Fill", rect("stretch", (0, 0)), [ui.image(ui.BLUE, 15, fillMethod="Horizontal", fillAmount=1)]),
            label("Value", rect("stretch", (0, 0)), "100%", 18, bold=True),
        ]),
        text_button(f"{group}Louder", rect("left", (56, 56), (392, 0)), call(bar_path, "VolumeSetting", "Louder"), "+",
                    ui.SLATE, size=34),
    ])


# The controls as the game reads them: (what, keyboard, gamepad); a row without keys heads a group.
CONTROLS = [
    ("DRIVING", "KEYBOARD", "GAMEPAD"),
    ("Accelerate", "\u2191 / W", "RT"),
    ("Brake", "\u2193 / S / Space", "LT / A"),
    ("Steer", "\u2190 \u2192 / A D", "Stick / Pad"),
    ("Drive or reverse", "R", "B"),
    ("Camera view", "C", "Y"),
    ("Pause", "P / Esc", "Start"),
    ("LEVEL PAGE", "", ""),
    ("Browse the cards", "\u2190 \u2192 / drag", "Pad"),
    ("Drive the card shown", "Enter / click", "A"),
]


def controls_panel():
    rows = []
    y = -26
    for i, (what, keys, pad) in enumerate(CONTROLS):
        heading = i == 0 or not keys
        colour = ui.GOLD if heading else ui.SOFT
        if heading and i:
            y -= 12
        rows.append(node(f"Row{i}", rect("top-stretch", (-32, 30), (0, y)), children=[
            label("What", rect("left", (170, 30), (85, 0)), what, 17, colour, bold=heading, align="MiddleLeft", fit=True),
            label("Keyboard", rect("left", (124, 30), (238, 0)), keys, 17, ui.GOLD if heading else ui.WHITE,
                  bold=heading, fit=True),
            label("Gamepad", rect("right", (84, 30), (-42, 0)), pad, 17, ui.GOLD if heading else ui.WHITE, bold=heading,
                  fit=True),
        ]))
        y -= 34
    return panel("Controls", rect("right", (410, 420), (-30 - 205, 6)), "#0B121BB0", 18, rows)


def settings_page():
    options = node("Options", rect("left", (430, 440), (30 + 215, 6)), children=[
        node("SoundRow", rect("top-stretch", (0, 80), (0, -40)), children=[
            label("Caption", rect("left", (130, 40), (65, 0)), "SOUND", 24, ui.SOFT, bold=True, align="MiddleLeft"),
            ui.button("SoundOn", rect("left", (80, 80), (212, 0)),
                      call(CONTROLLER, "MenuHAndler", "Onbuttonclick", "$name"), ui.SLATE, 40,
                      [ui.icon("Icon", rect("center", (50, 50)), "sound_on")]),
            label("Hint", rect("left", (170, 40), (345, 0)), "on / off", 20, ui.DIM, align="MiddleLeft"),
        ]),
        volume_row("MusicRow", -130, "MUSIC", "Music"),
        volume_row("EffectsRow", -210, "EFFECTS", "Effects"),
        node("ScreenRow", rect("top-stretch", (0, 70), (0, -300)), children=[
            label("Caption", rect("left", (130, 40), (65, 0)), "DISPLAY", 24, ui.SOFT, bold=True, align="MiddleLeft"),
            node("FullScreen", rect("left", (280, 62), (282, 0)), [
                ui.image(ui.SLATE, 16, raycast=True),
                {"type": "Button", "onClick": call("Canvas/SettingsPage/Panel/Options/ScreenRow/FullScreen",
                                                   "FullScreenSwitch", "Toggle")},
                {"type": "ButtonClickAnimation"},
                {"type": "FullScreenSwitch", "label": "./Label"}], [
                label("Label", rect("stretch", (-16, 0)), "FULL SCREEN: OFF", 22, bold=True, fit=True)]),
        ]),
        node("FocusRow", rect("top-stretch", (0, 70), (0, -380)), children=[
            label("Caption", rect("left", (130, 40), (65, 0)), "WINDOW", 24, ui.SOFT, bold=True, align="MiddleLeft"),
            node("PauseOnFocusLoss", rect("left", (280, 62), (282, 0)), [
                ui.image(ui.SLATE, 16, raycast=True),
                {"type": "Button", "onClick": call("Canvas/SettingsPage/Panel/Options/FocusRow/PauseOnFocusLoss",
                                                   "StoredSwitch", "Toggle")},
                {"type": "ButtonClickAnimation"},
                {"type": "StoredSwitch", "key": "PauseOnFocusLoss", "label": "./Label",
                 "onText": "PAUSE WHEN AWAY: ON", "offText": "PAUSE WHEN AWAY: OFF"}], [
                label("Label", rect("stretch", (-16, 0)), "PAUSE WHEN AWAY: ON", 22, bold=True, fit=True)]),
        ]),
    ])
    controls = controls_panel()
    footer = node("Footer", rect("bottom", (840, 76), (0, 62)), children=[
        menu_button("Home", rect("center", (230, 70), (-300, 0)), "HOME", ui.BLUE, "home"),
        menu_button("More", rect("center", (230, 70), (-50, 0)), "MORE GAMES", ui.PURPLE, "grid", 26),
        text_button("Privacy", rect("center", (270, 70), (240, 0)), call(CONTROLLER, "MenuHAndler", "OnPrivacyClick"),
                    "PRIVACY POLICY", ui.SLATE, "shield", 24),
    ])
    body = panel("Panel", rect("center", (900, 648), (0, 0)), ui.PANEL, 26, [
        label("Title", rect("top", (500, 70), (0, -46)), "SETTINGS", 46, ui.GOLD, bold=True),
        options, controls, footer,
    ])
    return node("SettingsPage", rect("stretch", (0, 0)), [
        ui.popup_effect(["./Panel", "./Panel/Options", "./Panel/Controls", "./Panel/Footer"])], [
        panel("Dim", rect("stretch", (0, 0)), "#05090ECC"), body], active=False)


def menu_scene():
    objects = menu_street()
    objects.append({"template": "SoundRig"})
    objects.append(ui.canvas([shade(), menu_page(), settings_page()]))
    objects.append({"name": CONTROLLER, "components": [{
        "type": "MenuHAndler",
        "coinsText": "Canvas/MenuPage/CoinCounter/Coins",
        "_goMenuPage": "Canvas/MenuPage",
        "_goSettings": "Canvas/SettingsPage",
        "_goSoundOn": "Canvas/SettingsPage/Panel/Options/SoundRow/SoundOn/Icon",
        "Soundbuttons": ["sound_off", "sound_on"],
    }]})
    return {"objects": objects}
