"""Building blocks of the pages' canvases: panels, labels, icons and buttons in the game's
colours. Positions are canvas units (1280 x 720 reference, the height always whole; a 4:3
window shows 960 units across, so everything that matters stays within 480 of the centre or
hangs from an edge)."""

NAVY = "#0F1A26FF"
NIGHT = "#0B121BFF"
PANEL = "#16222FF2"
PANEL_LIGHT = "#22344AFF"
BLUE = "#2E86DEFF"
GREEN = "#27AE60FF"
PURPLE = "#8E44ADFF"
SLATE = "#34495EFF"
GREY = "#56657AFF"
GOLD = "#FFC83DFF"
WHITE = "#FFFFFFFF"
SOFT = "#C9D6E3FF"
DIM = "#8FA3B8FF"
CITY = "#2E86DEFF"
VILLAGE = "#2E8B57FF"


def rect(anchor="center", size=(100, 100), pos=(0, 0), pivot=None):
    r = {"anchor": anchor, "size": [round(size[0], 3), round(size[1], 3)], "pos": [round(pos[0], 3), round(pos[1], 3)]}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, r=None, components=None, children=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if r is not None:
        o["rect"] = r
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color=WHITE, radius=0, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if radius:
        c["cornerRadius"] = radius
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def panel(name, r, color=PANEL, radius=0, children=None, active=None, raycast=False):
    return node(name, r, [image(color, radius, raycast=raycast)], children, active)


def label(name, r, text, size=28, color=WHITE, bold=False, align="MiddleCenter", fit=False, wrap=False):
    c = {"type": "Text", "text": text, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    if fit:
        c["bestFit"] = True
        c["minFontSize"] = max(10, size // 2)
    if wrap:
        c["wrap"] = True
    return node(name, r, [c])


def icon(name, r, sprite, color=WHITE, active=None):
    return node(name, r, [image(color, sprite=sprite, preserveAspect=True)], active=active)


def call(target, component, operation, arg=None):
    c = {"target": target, "component": component, "operation": operation}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, r, on_click, color=BLUE, radius=14, children=None, active=None, sprite=None):
    """A pressable panel: its own image takes the presses, and it dips when pressed."""
    comps = [image(color, radius, sprite=sprite, raycast=True), {"type": "Button", "onClick": on_click},
             {"type": "ButtonClickAnimation"}]
    return node(name, r, comps, children, active)


def text_button(name, r, on_click, text, color=BLUE, sprite=None, size=30, active=None, label_name="Label"):
    """A button with an icon on its left and a caption; without an icon the caption is centred."""
    w, h = r["size"]
    kids = []
    if sprite and not text:
        kids.append(icon("Icon", rect("center", (h * 0.56, h * 0.56)), sprite))
    elif sprite:
        side = h * 0.56
        kids.append(icon("Icon", rect("left", (side, side), (h * 0.5 + 6, 0)), sprite))
        kids.append(label(label_name, rect("stretch", (-(h + 10), 0), ((h + 10) / 2 - 8, 0)), text, size, bold=True,
                          fit=True))
    else:
        kids.append(label(label_name, rect("stretch", (-16, 0)), text, size, bold=True, fit=True))
    return button(name, r, on_click, color, min(18, h / 4), kids, active)


def round_button(name, r, on_click, sprite, color=SLATE, caption=None):
    w, h = r["size"]
    kids = [icon("Icon", rect("center", (w * 0.58, h * 0.58)), sprite)]
    b = button(name, r, on_click, color, w / 2, kids)
    if caption:
        b["children"].append(label("Caption", rect("bottom", (w + 60, 26), (0, -18)), caption, 17, SOFT, bold=True))
    return b


def coin_counter(name, r, text_name="Coins", text="", active=None):
    """The coin balance: a coin and the number, on a dark pill."""
    w, h = r["size"]
    return panel(name, r, "#0B121BCC", h / 2, [
        icon("Coin", rect("left", (h * 0.78, h * 0.78), (h * 0.5, 0)), "coin"),
        label(text_name, rect("stretch", (-(h + 20), 0), ((h + 20) / 2 - 10, 0)), text, 30, GOLD, bold=True,
              align="MiddleRight", fit=True),
    ], active)


def canvas(children, sorting=0):
    comps = [{"type": "Canvas"}]
    if sorting:
        comps[0]["sortingOrder"] = sorting
    return node("Canvas", None, comps, children)


def popup_effect(parts, panel_path=None):
    """The page entry of the menus: each part grows in after the one before it."""
    c = {"type": "MenuPopupAnimationEffect", "PouUpobjects": parts}
    if panel_path:
        c["go_BGpanel"] = panel_path
    return c
