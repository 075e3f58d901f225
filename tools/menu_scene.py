#!/usr/bin/env python3
"""Writes content/scenes/menu.json, the menu scene (build index 1): the main
menu, modes, level selection (41 buttons, each with a locked and an unlocked
face), the gun selection screen with the gun, scope, silencer and magazine
shops over a 3D preview, settings, quit, daily reward, cash and gold deals,
the cash and gold displays and the loading screen.

The shop's figures (prices, stat bars, item names) are the tables below;
the game reads them from the scene this writes. Run it again after changing
them: python3 tools/menu_scene.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_json import focus_flags, image, label, node, rect, text  # noqa: E402
import settings_panel  # noqa: E402
import model_nodes  # noqa: E402

CANVAS = "/MenuCanvas"
HUNT_MENU_SCENE = 9  # build index of the animal-hunt menu
GUN_SEL = CANVAS + "/GunSelection"
GUNS = GUN_SEL + "/Guns"
# One object per shop, so a button's operation reaches that shop alone
# (the shops share operation names such as EnableGuns).
GUN_SHOP = GUN_SEL + "/Shops/GunShop"
SCOPE_SHOP = GUN_SEL + "/Shops/ScopeShop"
SILENCER_SHOP = GUN_SEL + "/Shops/SilencerShop"
MAGAZINE_SHOP = GUN_SEL + "/Shops/MagazineShop"
MORE_GAMES = "https://fieldops.example/more-games"

# name, price (cash), the gun model its preview shows and a tint that
# tells apart guns of one model; gun 0 is owned from the start. The numbers
# of the guns that take no scope (2, 3, 4, 9) are the shotguns and short guns.
GUNS_FOR_SALE = [
    ("Pistol", 0, "gun_pistol", (1, 1, 1)), ("Magnum", 500, "gun_pistol", (1.6, 1.6, 1.6)),
    ("SMG", 800, "gun_smg", (1, 1, 1)), ("Shotgun", 1200, "gun_shotgun", (1, 1, 1)),
    ("Carbine", 1600, "gun_rifle", (1.3, 1.2, 1.0)), ("Assault rifle", 2000, "gun_rifle", (1, 1, 1)),
    ("Battle rifle", 2500, "gun_burst_rifle", (1, 1, 1)), ("Machine gun", 3000, "gun_rifle", (0.7, 0.75, 0.7)),
    ("Marksman", 3600, "gun_lever_rifle", (1, 1, 1)), ("Pump shotgun", 4200, "gun_shotgun", (1.2, 1.1, 1.0)),
    ("Sniper", 5000, "gun_sniper", (1, 1, 1)), ("Heavy sniper", 6000, "gun_sniper", (0.7, 0.7, 0.7)),
]
# Fill of the range, fire range, accuracy, damage and clip-size bars by gun
# number; numbers past the table use OTHER_STATS.
GUN_STATS = [
    [0.12, 0.12, 0.12, 0.12, 0.12], [0.15, 0.15, 0.15, 0.15, 0.15], [0.18, 0.18, 0.18, 0.18, 0.18],
    [0.2, 0.2, 0.14, 0.13, 0.16], [0.22, 0.22, 0.16, 0.23, 0.26], [0.24, 0.2, 0.19, 0.25, 0.3],
    [0.14, 0.3, 0.29, 0.26, 0.2], [0.24, 0.2, 0.19, 0.25, 0.3], [0.44, 0.3, 0.49, 0.23, 0.5],
    [0.27, 0.25, 0.4, 0.24, 0.42], [0.33, 0.32, 0.25, 0.3, 0.25], [0.44, 0.5, 0.59, 0.45, 0.7],
    [0.48, 0.4, 0.38, 0.35, 0.44], [0.54, 0.44, 0.45, 0.55, 0.64], [0.564, 0.48, 0.59, 0.58, 0.52],
    [0.59, 0.5, 0.61, 0.61, 0.54], [0.64, 0.65, 0.63, 0.45, 0.33], [0.44, 0.3, 0.4, 0.5, 0.4],
    [0.68, 0.2, 0.19, 0.25, 0.3], [0.7, 0.72, 0.6, 0.48, 0.8], [0.72, 0.65, 0.69, 0.55, 0.73],
    [0.74, 0.7, 0.79, 0.65, 0.6], [0.78, 0.8, 0.69, 0.55, 0.53], [0.54, 0.7, 0.79, 0.65, 0.53],
    [0.8, 0.5, 0.49, 0.85, 0.53], [0.824, 0.78, 0.59, 0.75, 0.853], [0.86, 0.82, 0.48, 0.85, 0.57],
    [0.74, 0.7, 0.79, 0.75, 0.78], [0.9, 0.8, 0.79, 0.35, 0.83], [0.92, 0.89, 0.47, 0.84, 0.72],
    [0.8, 0.86, 0.69, 0.75, 0.73], [0.96, 0.88, 0.95, 0.94, 0.93], [0.98, 0.88, 0.99, 0.96, 0.92],
]
OTHER_STATS = [0.92, 0.89, 0.87, 0.84, 0.62]
STAT_NAMES = ["Range", "Fire rate", "Accuracy", "Damage", "Clip size"]
# Item 0 is none: always owned, its price never asked.
SCOPES = [("No scope", 0), ("Red dot", 300), ("4x scope", 700), ("8x scope", 1200)]
SILENCERS = [("No silencer", 0), ("Short", 400), ("Standard", 800), ("Long", 1200)]
MAGAZINE_PRICE = 600
CLIP_SIZES = [40, 50, 55, 60, 70]  # by magazine level, as the guns set them
LEVELS = 41

# Colours.
BG = (0.07, 0.09, 0.11, 1)
PANEL = (0.1, 0.13, 0.16, 1)
GREEN = (0.2, 0.55, 0.25, 1)
ORANGE = (0.85, 0.45, 0.12, 1)
BLUE = (0.2, 0.4, 0.7, 1)
GREY = (0.32, 0.34, 0.37, 1)
RED = (0.6, 0.2, 0.2, 1)
GOLD = (0.95, 0.78, 0.2)


def ev(target, op, arg=None):
    e = {"target": target, "op": op}
    if arg is not None:
        e["arg"] = arg
    return e


def button(name, caption, events, anchor=(0.5, 0.5), pos=(0, 0), size=(240, 70), color=ORANGE,
           text_size=28, active=True, children=(), focus=False, cancel=False):
    return node(name, rect(anchor, pos, size), image(color),
                focus_flags({"type": "Button", "onClick": events}, focus, cancel),
                children=[label("Label", caption, text_size)] + list(children), active=active)


def box(name, anchor, pos, size, color, children=(), active=True, shape=1):
    return node(name, rect(anchor, pos, size), image(color, shape), children=list(children), active=active)


def caption(name, value, anchor, pos, size, font=30, color=(1, 1, 1), bold=True):
    return node(name, rect(anchor, pos, size), text(value, font, color, bold=bold))


def screen(name, children, color=BG, active=False):
    return node(name, rect(stretch=True), image(color, shape=0), children=children, active=active)


def dialog(name, title, message, buttons, size=(720, 380), active=False):
    """A modal window over a dimmed screen that swallows touches around it."""
    window = box("Window", (0.5, 0.5), (0, 0), size, PANEL, [
        caption("Title", title, (0.5, 1), (0, -50), (size[0] - 40, 60), 38),
        caption("Message", message, (0.5, 0.5), (0, 30), (size[0] - 60, 120), 26, bold=False),
    ] + buttons)
    return node(name, rect(stretch=True), image((0, 0, 0, 0.6), shape=0), children=[window], active=active)


# ---------------------------------------------------------------- main menu

def main_menu():
    m = CANVAS
    return screen("MainMenu", [
        caption("Title", "FIELD OPS", (0.5, 1), (0, -130), (900, 110), 84, GOLD),
        caption("Subtitle", "Clear every enemy. Spend your cash. Move on.", (0.5, 1), (0, -215), (900, 50), 28,
                bold=False),
        button("Play", "Play", [ev(m, "Play")], (0.5, 0.5), (0, 0), (360, 100), GREEN, 44, focus=True),
        button("Settings", "Settings", [ev(m, "SettingEnabled", True)], (0.5, 0.5), (-200, -130), (260, 80), BLUE),
        button("Quit", "Quit", [ev(m, "QuitEnabled", True)], (0.5, 0.5), (200, -130), (260, 80), RED, cancel=True),
        button("MoreGames", "More games", [ev(m, "MoreGames", MORE_GAMES)], (0.5, 0.5), (0, -230), (260, 70), GREY,
               24),
        button("AnimalHunt", "Animal hunt", [ev("/SceneLinks", "LoadScene", HUNT_MENU_SCENE)], (0.5, 0.5), (0, -315),
               (260, 70), GREY, 24),
        button("CashDealButton", "Free cash", [ev(m, "CashEnabled", True)], (0, 0), (160, 70), (240, 80), ORANGE),
        button("GoldDealButton", "Free gold", [ev(m, "GoldEnabled", True)], (1, 0), (-160, 70), (240, 80), ORANGE),
    ], active=True)


def mode_panel():
    # It stays up under the level selection and the gun selection, so it
    # keeps to the strip the gun selection's shop column covers.
    m = CANVAS
    return node("ModePanel", rect((0, 0.5), (300, -20), (560, 600)), image(PANEL), children=[
        caption("Title", "Choose a mode", (0.5, 1), (0, -60), (520, 60), 40),
        button("Easy", "Easy", [ev(m, "EasyMode")], (0.5, 1), (0, -170), (400, 90), GREEN, 34, focus=True),
        button("Challenge", "Challenge", [ev(m, "ChallengeMode")], (0.5, 1), (0, -285), (400, 90), ORANGE, 34),
        button("Zombie", "Zombie", [ev(m, "ZombieMode")], (0.5, 1), (0, -400), (400, 90), RED, 34),
        button("Back", "Back", [ev(m, "backFromModeSeelction")], (0.5, 0), (0, 60), (240, 70), GREY, cancel=True),
    ], active=False)


def next_level_count(level):
    """Enemies a level starts with, the same count next level gives it."""
    if level in (2, 5):
        return 4
    if level in (3, 4, 12):
        return 5
    return 6


def level_selection():
    m = CANVAS
    columns, w, h, gap_x, gap_y = 7, 150, 80, 20, 18
    left = 640 - (columns * w + (columns - 1) * gap_x) / 2 + w / 2
    top = 720 - 170
    buttons = []
    for i in range(LEVELS):
        level = i + 1
        x = left + (i % columns) * (w + gap_x)
        y = top - (i // columns) * (h + gap_y)
        locked = button("Locked", f"{level}  locked", [ev(m, "LockedLevelSelectionPanel")], size=(w, h),
                        color=GREY, text_size=24, active=level != 1)
        unlocked = button("Unlocked", str(level), [
            ev(m, "SetTotalNumberOfLevelNumber", next_level_count(level)),
            ev(m, "EnterLevelSelection", level),
            ev(m, "UpdateGold"),
        ], size=(w, h), color=GREEN, text_size=34, active=level == 1, focus=True)
        buttons.append(node(f"Level{level}", rect((0, 0), (x, y), (w, h)), children=[locked, unlocked]))
    faces = [f"{CANVAS}/LevelSelection/Grid/Level{i + 1}" for i in range(LEVELS)]
    s = screen("LevelSelection", [
        caption("Title", "Select a level", (0, 1), (520, -60), (460, 70), 46),
        node("Grid", rect(stretch=True), children=buttons),
        button("Back", "Back", [ev(m, "BackButtonLevelSelectio")], (0, 1), (150, -60), (220, 70), GREY, cancel=True),
    ])
    s["components"].append({"type": "LevelSelectionShooting",
                            "lockedButtons": [f + "/Locked" for f in faces],
                            "unLockedButtons": [f + "/Unlocked" for f in faces]})
    return s


# ------------------------------------------------------------ gun selection

PREVIEW_AT = [1.45, 1.6, -2.0]  # in front of the menu camera, right of the shop column
PREVIEW_LENGTH = (1.4, 3.4)  # the shortest and longest gun on the preview; the models are life size
PREVIEW_MIDDLE = -0.05  # each gun's middle, along +X


def part(name, mesh, pos, scale, color, rotation=(0, 0, 0)):
    return {"name": name, "position": list(pos), "rotation": list(rotation), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "color": list(color)}]}


def model(name, index, children, components=()):
    """Entry `index` of a preview list; only entry 0 shows at first."""
    o = {"name": f"{name}{index}", "components": list(components), "children": children}
    if index != 0:
        o["active"] = False
    return o


def gun_model(n):
    """Gun n's model turned to point along +X, sized into PREVIEW_LENGTH and
    centred on PREVIEW_MIDDLE, with its rig and the marks the shown scope
    and silencer mount on."""
    _, _, gun, tint = GUNS_FOR_SALE[n]
    at = model_nodes.places(gun)
    lo, hi = model_nodes.extent(gun)
    length = hi[2] - lo[2]
    scale = min(max(length * 2.8, PREVIEW_LENGTH[0]), PREVIEW_LENGTH[1]) / length
    o = model("Gun", n, model_nodes.rig(gun) + [
        {"name": mark, "position": at[mark]} for mark in ("ScopeMount", "SilencerMount")
    ], [{"type": "ModelRenderer", "model": gun, "color": [*tint, 1]}])
    o.update(position=[round(PREVIEW_MIDDLE - (lo[2] + hi[2]) / 2 * scale, 4), round(-at["Muzzle"][1] * scale, 4), 0],
             rotation=[0, 90, 0], scale=[round(scale, 4)] * 3)
    return o


def part_model(name, index):
    """Index 0 is none: an empty entry. The others are the parts the guns
    carry in the levels; PreviewMounts puts their group on the gun shown."""
    return model(name, index, [], [{"type": "ModelRenderer", "model": f"gun_{name.lower()}{index}"}] if index else [])


def preview():
    panels = GUNS
    return {"name": "Preview", "position": PREVIEW_AT, "rotation": [0, -18, 0], "scale": [0.8, 0.8, 0.8],
            "components": [{"type": "PreviewMounts",
                            "guns": [f"{panels}/Preview/GunModels/Gun{n}" for n in range(len(GUNS_FOR_SALE))],
                            "scopes": f"{panels}/Preview/Scopes", "silencers": f"{panels}/Preview/Silencers"}],
            "children": [
                {"name": "GunModels", "children": [gun_model(n) for n in range(len(GUNS_FOR_SALE))]},
                {"name": "Scopes", "children": [part_model("Scope", s) for s in range(len(SCOPES))]},
                {"name": "Silencers", "children": [part_model("Silencer", s) for s in range(len(SILENCERS))]},
            ]}


def tabs(active_tab, events_by_tab):
    """The row of shop tabs at the top of a panel; the open one is dimmed."""
    names = ["Guns", "Scopes", "Silencers", "Magazines"]
    out = []
    for i, n in enumerate(names):
        color = BLUE if n == active_tab else GREY
        events = events_by_tab.get(n, [])
        out.append(button(f"Tab{n}", n, events, (0, 1), (85 + i * 137, -35), (130, 56), color, 22))
    return node("Tabs", rect((0, 1), (280, -45), (560, 70)), children=out)


def buy_select(prefix, buy_events, select_events, select_caption="Select"):
    # One place for both: browsing and buying show exactly one of them.
    buy = button("BuyButton", "Buy", buy_events, (0.5, 0), (0, 70), (300, 90), ORANGE, 30, children=[
        node("Price", rect((0.5, 0), (0, 14), (280, 30)), text("0", 22, GOLD, bold=True))])
    buy["children"][0] = node("Label", rect((0.5, 1), (0, -26), (280, 40)), text("Buy", 30, bold=True))
    select = button("SelectButton", select_caption, select_events, (0.5, 0), (0, 70), (300, 90), GREEN, 30)
    return [buy, select]


def gun_panel():
    g = GUN_SHOP
    grid = []
    for i, (name, *_) in enumerate(GUNS_FOR_SALE):
        x = 95 + (i % 3) * 185
        y = -40 - (i // 3) * 62
        grid.append(button(f"Gun{i + 1}", name, [ev(g, "GunNumberSetting", i + 1)], (0, 1), (x, y), (175, 54),
                           BLUE, 20))
    bars = []
    for i, stat in enumerate(STAT_NAMES):
        y = -20 - i * 36
        bars.append(caption(f"{stat}Name", stat, (0, 1), (80, y), (150, 30), 20, bold=False))
        bars.append(box(f"{stat}Back", (0, 1), (355, y), (380, 18), (0.2, 0.22, 0.25, 1), [
            node("Fill", rect(stretch=True), image(GOLD + (1,), 1, fillMethod=1, fillAmount=0.12))]))
    auto = [
        caption("AutoName", "Auto-fire", (0, 0), (80, 150), (150, 36), 22, bold=False),
        button("AutoOn", "On", [ev(g, "IsAutoFireFunction", True)], (0, 0), (240, 150), (120, 48), BLUE, 22),
        button("AutoOff", "Off", [ev(g, "IsAutoFireFunction", False)], (0, 0), (370, 150), (120, 48), BLUE, 22),
    ]
    to_scopes = [ev(g, "EnableScopes"), ev(SILENCER_SHOP, "EnableScope")]
    return node("GunPanel", rect((0, 0), (300, 360), (560, 720)), children=[
        tabs("Guns", {"Scopes": to_scopes, "Silencers": [ev(SCOPE_SHOP, "EnableSilencers")],
                      "Magazines": [ev(SCOPE_SHOP, "EnableMagzines")]}),
        node("GunButtons", rect((0, 1), (280, -225), (560, 260)), children=grid),
        node("StatBars", rect((0, 1), (280, -450), (560, 190)), children=bars),
    ] + auto + buy_select("Gun", [ev(g, "BuyGun")], [ev(g, "LoadNextLevel")], "Select"))


def item_panel(name, tab, g, items, number_op, buy_op, select_op, tab_events):
    rows = [button(f"Item{s}", item, [ev(g, number_op, s)], (0, 1), (280, -190 - s * 80), (420, 66), BLUE, 26)
            for s, (item, _) in enumerate(items)]
    return node(name, rect((0, 0), (300, 360), (560, 720)), children=[tabs(tab, tab_events)] + rows
                + buy_select(tab, [ev(g, buy_op)], [ev(g, select_op)]), active=False)


def magazine_panel():
    g = MAGAZINE_SHOP
    markers = []
    for i, clip in enumerate(CLIP_SIZES):
        x = 80 + i * 100
        markers.append(box(f"Slot{i}", (0, 1), (x, -260), (80, 80), (0.2, 0.22, 0.25, 1), [
            node(f"Marker{i}", rect(stretch=True), image(GOLD + (1,), 1), active=i == 0),
            node("Clip", rect((0.5, 0), (0, -30), (90, 30)), text(str(clip), 24, bold=True)),
        ]))
    buy = button("BuyButton", "Upgrade", [ev(g, "MagzenePurchaseLogic")], (0.5, 0), (0, 70), (300, 90), ORANGE,
                 30, children=[node("Price", rect((0.5, 0), (0, 14), (280, 30)), text("0", 22, GOLD, bold=True))])
    buy["children"][0] = node("Label", rect((0.5, 1), (0, -26), (280, 40)), text("Upgrade", 30, bold=True))
    select = button("SelectButton", "Select", [ev(g, "SelectMagzineButton")], (0.5, 0), (0, 70), (300, 90),
                    GREEN, 30, active=False)
    back = button("Done", "Done", [ev(g, "BackButtonScope"), ev(g, "EnableGunsFromMagzines")], (0.5, 0), (0, 200),
                  (200, 60), GREY, 24)
    return node("MagazinePanel", rect((0, 0), (300, 360), (560, 720)), children=[
        tabs("Magazines", {"Guns": [ev(g, "EnableGunsFromMagzines")], "Scopes": [ev(g, "EnableScopesFromMagzines")],
                           "Silencers": [ev(g, "EnableSilencerFromMagzines")]}),
        caption("Title", "Bigger magazines for every gun", (0, 1), (280, -160), (520, 40), 26),
        caption("Info", "Bullets per clip at each level", (0, 1), (280, -200), (520, 30), 20, bold=False),
    ] + markers + [buy, select, back], active=False)


def gun_selection():
    m = CANVAS
    panels = GUNS
    s = node("GunSelection", rect(stretch=True), children=[
        box("ShopColumn", (0, 0), (300, 360), (600, 720), BG, shape=0),
        box("BottomBar", (1, 0), (-340, 60), (680, 120), BG, shape=0),
        node("Guns", rect(stretch=True), children=[
            preview(), gun_panel(),
            item_panel("ScopePanel", "Scopes", SCOPE_SHOP, SCOPES, "ScopeNumberSetting", "BuyScopes",
                       "SelectScopeNumber", {"Guns": [ev(SCOPE_SHOP, "EnableGuns")],
                                             "Silencers": [ev(SCOPE_SHOP, "EnableSilencers")],
                                             "Magazines": [ev(SCOPE_SHOP, "EnableMagzines")]}),
            item_panel("SilencerPanel", "Silencers", SILENCER_SHOP, SILENCERS, "SilencerNumberSetting", "BuySilencer",
                       "SelectSilencerNumber", {"Guns": [ev(SILENCER_SHOP, "EnableGuns")],
                                                "Scopes": [ev(SILENCER_SHOP, "EnableScope")],
                                                "Magazines": [ev(SILENCER_SHOP, "SelectMagzines")]}),
            magazine_panel(),
        ]),
        button("Back", "Back", [ev(m, "backFromGuns")], (1, 0), (-540, 60), (200, 80), GREY, cancel=True),
        button("Start", "Start", [ev(GUN_SHOP, "LoadNextLevel")], (1, 0), (-160, 60), (260, 90), GREEN, 40, focus=True),
        dialog("NotEnoughCash", "Not enough cash", "Win levels to earn more, or watch a video in the main menu.",
               [button("Close", "Close", [ev(GUN_SHOP, "HideNotEnoughCash")], (0.5, 0), (0, 60), (220, 70), GREY, focus=True,
                cancel=True)]),
    ], active=False)
    price = lambda panel: f"{panels}/{panel}/BuyButton/Price"  # noqa: E731
    bars = [f"{panels}/GunPanel/StatBars/{stat}Back/Fill" for stat in STAT_NAMES]
    message = GUN_SEL + "/NotEnoughCash"
    click = "/Sounds/Click"
    shops = node("Shops", children=[
        # The shop reads the selected gun before the stat bars show it.
        {"name": "GunShop", "components": [{"type": "GunsSelectionScript",
         "guns": [f"{panels}/Preview/GunModels/Gun{n}" for n in range(len(GUNS_FOR_SALE))],
         "buyButton": f"{panels}/GunPanel/BuyButton", "selectButton": f"{panels}/GunPanel/SelectButton",
         "notNoughCash": message, "gunPrice": [p for _, p, *_ in GUNS_FOR_SALE], "gunPanel": f"{panels}/GunPanel",
         "buttonSound": click, "buyText": price("GunPanel")},
        {"type": "GunsDetailRandom", "range": bars[0], "fireRange": bars[1], "accuracy": bars[2],
         "damage": bars[3], "clipSize": bars[4], "gunStats": GUN_STATS, "otherStats": OTHER_STATS}]},
        {"name": "ScopeShop", "components": [{"type": "ScopeSelectionScript",
         "scopes": [f"{panels}/Preview/Scopes/Scope{s}" for s in range(len(SCOPES))],
         "buyButton": f"{panels}/ScopePanel/BuyButton", "selectButton": f"{panels}/ScopePanel/SelectButton",
         "notNoughCash": message, "scopePrice": [p for _, p in SCOPES],
         "gunPanel": f"{panels}/GunPanel", "scopePanel": f"{panels}/ScopePanel",
         "silencerPanel": f"{panels}/SilencerPanel", "magzenePanel": f"{panels}/MagazinePanel",
         "GunsSelectionScript": GUN_SHOP, "buttonSound": click, "buyText": price("ScopePanel")}]},
        {"name": "SilencerShop", "components": [{"type": "SilencerSelectionScript",
         "silencers": [f"{panels}/Preview/Silencers/Silencer{s}" for s in range(len(SILENCERS))],
         "buyButton": f"{panels}/SilencerPanel/BuyButton", "selectButton": f"{panels}/SilencerPanel/SelectButton",
         "notNoughCash": message, "silencerPrice": [p for _, p in SILENCERS],
         "GunsPanel": f"{panels}/GunPanel", "magzinesPanel": f"{panels}/MagazinePanel",
         "scopePanel": f"{panels}/ScopePanel", "silencerPanel": f"{panels}/SilencerPanel",
         "buttonSound": click, "buyText": price("SilencerPanel")}]},
        {"name": "MagazineShop", "components": [{"type": "MagzineSelectionScript", "magzenePrice": MAGAZINE_PRICE,
         "upgradeObjects": [f"{panels}/MagazinePanel/Slot{i}/Marker{i}" for i in range(len(CLIP_SIZES))],
         "buyMagzeneutton": f"{panels}/MagazinePanel/BuyButton",
         "selectMagzineButton": f"{panels}/MagazinePanel/SelectButton",
         "magzinePanel": f"{panels}/MagazinePanel", "silencerPanel": f"{panels}/SilencerPanel",
         "scopePanel": f"{panels}/ScopePanel", "gunPanel": f"{panels}/GunPanel",
         "notEnoughCash": message, "buttonSound": click, "buyText": price("MagazinePanel")}]},
    ])
    s["children"].insert(0, shops)
    return s


# ------------------------------------------------------------------ dialogs

def top_bar():
    m = CANVAS
    return node("TopBar", rect((1, 1), (-260, -45), (500, 70)), image((0, 0, 0, 0.55)), children=[
        caption("CashName", "Cash", (0, 0.5), (55, 0), (100, 50), 24, GOLD),
        caption("Cash", "0", (0, 0.5), (170, 0), (130, 50), 28),
        caption("GoldName", "Gold", (0, 0.5), (290, 0), (100, 50), 24, GOLD),
        caption("Gold", "0", (0, 0.5), (400, 0), (120, 50), 28),
    ])


def dialogs():
    m = CANVAS
    refresh = [ev(m, "UpdateCoins"), ev(m, "UpdateGold")]
    base = m + "/Settings/Window"
    window = node("Window", rect(stretch=True), image(PANEL, shape=0), *settings_panel.components(base),
                  children=settings_panel.rows(base, [("Music", "Music", [ev(m, "EnableAndDisableMusic")]),
                                                      ("Sound", "Sound", [ev(m, "EnableAndDisableSound")])],
                                               [ev(m, "SettingEnabled", False)]))
    settings = node("Settings", rect(stretch=True), image((0, 0, 0, 0.6), shape=0), children=[window], active=False)
    quit_dialog = dialog("QuitDialog", "Quit", "Leave the game?", [
        button("Yes", "Quit", [ev(m, "QuitGame")], (0.5, 0), (-130, 60), (220, 70), RED),
        button("No", "Stay", [ev(m, "QuitEnabled", False)], (0.5, 0), (130, 60), (220, 70), GREEN, focus=True, cancel=True),
    ])
    locked = dialog("LockedLevel", "Locked", "Win the level before it to open this one.", [
        button("Close", "OK", [ev(m, "HideLockedLevelSelectionPanel")], (0.5, 0), (0, 60), (220, 70), GREY, focus=True,
               cancel=True)])
    daily = dialog("DailyReward", "Daily reward", "Welcome! Come back every day for a reward.", [
        button("Claim", "Claim", [ev(m, "EnableDailyReward", False)], (0.5, 0), (0, 60), (240, 80), GREEN, 32, focus=True,
               cancel=True)])
    cash = dialog("CashDeal", "Free cash", "Watch a short video to earn cash.", [
        button("Watch", "Watch video", [ev(m, "RewardedVideo", True)], (0.5, 0), (-130, 60), (240, 70), ORANGE, focus=True),
        button("Close", "Close", [ev(m, "CashEnabled", False)] + refresh, (0.5, 0), (130, 60), (220, 70), GREY,
               cancel=True)])
    gold = dialog("GoldDeal", "Free gold", "Watch a short video to earn gold.", [
        button("Watch", "Watch video", [ev(m, "RewardedVideo", False)], (0.5, 0), (-130, 60), (240, 70), ORANGE, focus=True),
        button("Close", "Close", [ev(m, "GoldEnabled", False)] + refresh, (0.5, 0), (130, 60), (220, 70), GREY,
               cancel=True)])
    loading = screen("Loading", [
        caption("Title", "Loading...", (0.5, 0.5), (0, 60), (600, 80), 48),
        box("Bar", (0.5, 0.5), (0, -40), (640, 30), (0.2, 0.22, 0.25, 1), [
            node("Fill", rect(stretch=True), image(GREEN, 1, fillMethod=1, fillAmount=0.9))]),
    ])
    return [settings, quit_dialog, locked, daily, cash, gold, loading]


def canvas():
    # Pads coming and going are announced over everything.
    notice = node("PadNotice", rect((0.5, 1), (0, -130), (760, 40)), text("", 26, GOLD, bold=True))
    c = node("MenuCanvas", {"type": "Canvas", "renderMode": 1, "referenceWidth": 1280, "referenceHeight": 720},
             {"type": "PadFeel", "notice": CANVAS + "/PadNotice"},
             children=[mode_panel(), main_menu(), level_selection(), gun_selection(), top_bar()] + dialogs()
             + [notice])
    m = CANVAS
    c["components"].append({
        "type": "MainMenuShooting", "mainMenu": m + "/MainMenu", "modePanel": m + "/ModePanel",
        "cashDeal": m + "/CashDeal", "goldDeal": m + "/GoldDeal", "levelSelection": m + "/LevelSelection",
        "gunSelection": GUN_SEL, "guns": GUNS, "settingPanel": m + "/Settings", "quitPanel": m + "/QuitDialog",
        "lockedSelectionPanel": m + "/LockedLevel", "dailyReward": m + "/DailyReward", "topBar": m + "/TopBar",
        "loadingScreen": m + "/Loading", "coinsText": m + "/TopBar/Cash", "goldText": m + "/TopBar/Gold",
        "musicTick": m + "/Settings/Window/Music/Tick", "soundTick": m + "/Settings/Window/Sound/Tick",
        "musicSource": "/Sounds/Music", "buttonSound": "/Sounds/Click"})
    return c


def world():
    return [
        {"name": "MenuCamera", "position": [0, 1.5, -5], "components": [
            {"type": "Camera", "fieldOfView": 60, "clearFlags": 0, "skyTop": [0.2, 0.32, 0.5],
             "skyHorizon": [0.62, 0.66, 0.68]},
            {"type": "AudioListener"}]},
        {"name": "Sun", "rotation": [45, 30, 0], "components": [{"type": "Light", "lightType": 0, "intensity": 1.0}]},
        part("Ground", "plane", (0, 0, 6), (40, 1, 40), (0.3, 0.36, 0.24)),
        part("CrateA", "box", (9, 0.5, 14), (1.6, 1.6, 1.6), (0.5, 0.36, 0.2), (0, 20, 0)),
        part("CrateB", "box", (11, 0.4, 15), (1.2, 1.2, 1.2), (0.46, 0.33, 0.18), (0, -10, 0)),
        {"name": "SceneLinks", "components": [{"type": "SceneLink"}]},
        {"name": "Sounds", "children": [
            node("Music", {"type": "AudioSource", "clip": "music_loop", "loop": True, "playOnAwake": True,
                           "volume": 0.5, "spatialBlend": 0, "music": True}),
            node("Click", {"type": "AudioSource", "clip": "ui_click", "playOnAwake": False, "spatialBlend": 0}),
        ]},
    ]


def main():
    scene = {"name": "menu", "objects": world() + [canvas()]}
    out = os.path.join(os.path.dirname(__file__), "..", "content", "scenes", "menu.json")
    with open(out, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
