#!/usr/bin/env python3
"""Writes the seven level environments, content/scenes/env_<name>.json, and
puts them at build indices 2 to 8 of content/scenes/build.json.

Each scene holds: the environment (terrain and cover tagged "Environment";
the environment art template content/templates/env_<name>_art.json when it
exists), the in-level controller from level_hud.json, the player rig from
content/templates/player.json and player_body.json (both control layouts,
the camera with the weapon rack and the scope overlay; "LookAtPoint" at its
feet; the "bulletPosition"/"bulletPosition2" markers), the level's gun list
from the gun templates, the roster with eight spawn slots, the four
waypoints, the hit and death sound objects, the zombie strike bar tagged
"fill", pickups (the gun pickup gives a gun not on the rack yet), the
positional sound service, the environment's set pieces and, in the forest
camp, the bullet-time cut-scene.

Run it again after changing a gun template, the rig or the art."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
from ui_json import image, node, rect, text  # noqa: E402

ROOT_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
CONTENT = os.path.join(ROOT_DIR, "content")

# Build index 2 + i. Scene 6 (index 4 here) is the sniper environment.
# The names follow the environment art (tools/make_environments.py); the
# terrain values are the stand-in used while a place has no art template.
ENVIRONMENTS = [
    {"name": "green_valley", "seed": 11, "low": (0.28, 0.5, 0.2), "high": (0.55, 0.5, 0.38), "sky": (0.25, 0.45, 0.85)},
    {"name": "desert_outpost", "seed": 23, "low": (0.78, 0.66, 0.42), "high": (0.7, 0.5, 0.3), "sky": (0.4, 0.6, 0.9)},
    {"name": "snowy_pass", "seed": 41, "low": (0.9, 0.92, 0.95), "high": (0.7, 0.72, 0.78), "sky": (0.6, 0.7, 0.85)},
    {"name": "forest_camp", "seed": 37, "low": (0.18, 0.38, 0.15), "high": (0.3, 0.42, 0.22), "sky": (0.35, 0.5, 0.7)},
    {"name": "sniper_ridge", "seed": 53, "low": (0.45, 0.42, 0.3), "high": (0.6, 0.55, 0.45),
     "sky": (0.45, 0.6, 0.85), "sniper": True},
    {"name": "riverside_village", "seed": 67, "low": (0.35, 0.45, 0.22), "high": (0.5, 0.45, 0.35),
     "sky": (0.5, 0.6, 0.8)},
    {"name": "dusk_quarry", "seed": 79, "low": (0.4, 0.4, 0.38), "high": (0.5, 0.48, 0.45), "sky": (0.55, 0.62, 0.72)},
]

SLOTS = 8
# The two zombie kinds take the spawn slots in turn, so every wave has both.
ZOMBIES = ["zombie" if i % 2 == 0 else "zombie_brute" for i in range(SLOTS)]
GUN_SLOTS = 31  # game_play.weapon_ is walked over indices 0 .. 30


def gun_templates():
    """The gun templates: gun_*.json whose root carries a WeaponBehavior."""
    folder = os.path.join(CONTENT, "templates")
    out = []
    for f in sorted(os.listdir(folder)):
        if not (f.startswith("gun_") and f.endswith(".json")):
            continue
        with open(os.path.join(folder, f)) as fh:
            root = json.load(fh)
        if any(c.get("type") == "WeaponBehavior" for c in root.get("components", [])):
            out.append(f[:-5])
    return out


def comp(kind, **fields):
    c = {"type": kind}
    c.update(fields)
    return c


def obj(name, *components, children=None, position=None, rotation=None, scale=None, tag=None, active=True):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if position is not None:
        o["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    o["components"] = list(components)
    if children:
        o["children"] = children
    return o


def box(name, pos, size, color, surface, tag="Environment", rotation=None):
    """A box of cover; shots on it raise `surface`'s impact ("Wood", "Stone", "Metal")."""
    return obj(name, comp("MeshRenderer", mesh="box", meshSize=list(size), color=list(color)),
               comp("BoxCollider", size=list(size), surface=surface), position=pos, rotation=rotation, tag=tag)


# --- Layout: the player starts at the origin facing +z; enemies come from ahead.

def spawn_points(env):
    if env.get("sniper"):
        # Long sight lines: the roster stands 45 to 60 m out across an open slope.
        return [(-24 + i * 7, 0, 46 + (i % 3) * 6) for i in range(SLOTS)]
    return [(-18 + i * 5.2, 0, 22 + (i % 3) * 4) for i in range(SLOTS)]


def waypoints(env):
    r, z = (18, 52) if env.get("sniper") else (12, 26)
    return [(-r, 0, z), (0, 0, z + r * 0.6), (r, 0, z), (0, 0, z - r * 0.5)]


def load_json(folder, name):
    path = os.path.join(CONTENT, folder, name + ".json")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


def art_of(env):
    return load_json("templates", "env_%s_art" % env["name"])


def art_points(art, group, prefix):
    for c in art.get("children", []):
        if c.get("name") == group:
            return [tuple(g["position"]) for g in c["children"] if g["name"].startswith(prefix)]
    return []


def environment(env, index):
    if art_of(env):
        # The art's root holds the terrain, props, spawn slots and waypoints.
        return {"template": "env_%s_art" % env["name"], "name": "Environment"}
    terrain = obj("Ground",
                  comp("Terrain", sizeX=200, sizeZ=200, resolution=81, height=6 if env.get("sniper") else 10,
                       seed=env["seed"], flatRadius=75 if env.get("sniper") else 45, featureSize=50,
                       lowColor=list(env["low"]), highColor=list(env["high"])),
                  comp("TerrainRenderer"), comp("TerrainCollider"), tag="Environment")
    cover = []
    if env.get("sniper"):
        # Low walls on the player's ledge; the roster stands in the open below.
        cover += [box("LedgeWallL", (-3, 0.5, 3), (2.5, 1, 0.4), (0.5, 0.48, 0.42), "Stone"),
                  box("LedgeWallR", (3, 0.5, 3), (2.5, 1, 0.4), (0.5, 0.48, 0.42), "Stone")]
        cover += [box("Rock%d" % i, (-30 + i * 15, 0.6, 70 + (i % 2) * 8), (3, 1.2, 2), (0.45, 0.44, 0.42),
                      "Stone")
                  for i in range(5)]
    else:
        # A few crates and walls to break sight lines between the player and the spawn arc.
        for i in range(5):
            x = -16 + i * 8 + (index % 3)
            z = 12 + (i % 2) * 5
            cover.append(box("Crate%d" % i, (x, 0.6, z), (1.2, 1.2, 1.2), (0.55, 0.38, 0.2), "Wood"))
        cover.append(box("WallL", (-22, 1, 8), (0.5, 2, 8), (0.6, 0.6, 0.58), "Stone"))
        cover.append(box("WallR", (22, 1, 8), (0.5, 2, 8), (0.6, 0.6, 0.58), "Stone"))
    pts = spawn_points(env)
    return obj("Environment", children=[terrain, obj("Cover", children=cover),
                                        obj("SpawnPoints", children=[obj("Slot%d" % i, position=p)
                                                                     for i, p in enumerate(pts)])],
               tag="Environment")


def lights_and_sky(env):
    if load_json("templates", "env_%s_sky" % env["name"]):
        return [{"template": "env_%s_sky" % env["name"], "name": "Sky"}]
    return [obj("Sun", comp("Light", lightType=0, intensity=0.9), rotation=[50, 30, 0])]


def camera_settings(env):
    preview = load_json("scenes", "preview_" + env["name"])
    for o in (preview or {}).get("objects", []):
        for c in o.get("components", []):
            if c.get("type") == "Camera":
                keep = {k: v for k, v in c.items() if k not in ("type", "fieldOfView")}
                return keep
    far = env.get("sniper")
    return {"farClip": 400, "fog": True, "fogStart": 90 if far else 45, "fogEnd": 300 if far else 170,
            "skyTop": list(env["sky"]), "skyHorizon": [0.78, 0.82, 0.88], "fogColor": [0.78, 0.82, 0.88]}


# --- Enemies and markers.

def roster(env, index):
    art = art_of(env)
    # The soldiers patrol the first four of the place's waypoints, by these names.
    wps = art_points(art, "Waypoints", "WP")[:4] if art else waypoints(env)
    soldiers = ["soldier_standing" if env.get("sniper") and i % 2 else "soldier" for i in range(SLOTS)]
    return [
        obj("EnemiesManager", comp("EnemiesManager", enemies=soldiers, skeletonArmy=ZOMBIES,
                                   instantiatePoint=["/Environment/SpawnPoints/Slot%d" % i for i in range(SLOTS)]),
            children=level_enemy_sets(env, index)),
        obj("Waypoints", children=[obj("Waypoint%d" % i, position=p) for i, p in enumerate(wps)]),
        obj("Sounds", children=[
            obj("HeaaadShot", comp("AudioSource", clip="headshot", spatialBlend=0)),
            obj("bodyShot", comp("AudioSource", clip="bullet_hit", spatialBlend=0)),
            obj("Death", comp("AudioSource", clip="death", spatialBlend=0))]),
    ]


# game_play puts weapon_ entries 0 .. 10 on the rack when the level starts.
GUNS_ON_RACK_AT_START = 11


def pickup_gun_number(env_index):
    """The weapon_ entry a gun pickup gives: a gun not on the rack yet, and a
    firearm (the knife in the hand is no find). Each place gives another."""
    names = gun_templates()
    finds = [i for i in range(GUNS_ON_RACK_AT_START, GUN_SLOTS) if names[i % len(names)] != "gun_knife"]
    return finds[env_index % len(finds)]


# --- Each level's own enemies. Levels 1 + i, 8 + i, ... 36 + i share scene
# 2 + i; each gets its own spawn slots, a route per soldier and a mix of
# soldier kinds that grows harder with the level number: routes come closer
# to the player's start, and more soldiers engage from afar.

LAST_ROUTED_LEVEL = 42
ROSTER = "/EnemiesManager"


def levels_of(index):
    return list(range(index + 1, LAST_ROUTED_LEVEL + 1, len(ENVIRONMENTS)))


def hardness(level):
    """0 on level 1, 1 on the last routed level."""
    return (level - 1) / (LAST_ROUTED_LEVEL - 1)


def route_pool(env):
    """Ground points soldiers may walk to: the place's spawn slots and waypoints."""
    art = art_of(env)
    if art:
        return art_points(art, "SpawnPoints", "Slot") + art_points(art, "Waypoints", "WP")
    return spawn_points(env) + waypoints(env)


def pulled_in(point, radius):
    """`point` moved along the line to the player's start until it is `radius` away."""
    x, y, z = point
    d = math.hypot(x, z)
    if d <= radius:
        return (x, y, z)
    f = radius / d
    return (x * f, y, z * f)


def soldier_mix(level, sniper):
    """Soldier templates by slot: patrols, standing guards and shooters that
    engage from any distance; more shooters as the levels go on."""
    if sniper:
        return ["soldier_standing" if i % 2 else "soldier" for i in range(SLOTS)]
    t = hardness(level)
    shooters = (level >= 8) + (level >= 30) + (level >= 38)
    standing = 1 + round(2 * t)
    return ["soldier_shooter"] * shooters + ["soldier_standing"] * standing + \
        ["soldier"] * (SLOTS - shooters - standing)


def bearing(point):
    return math.degrees(math.atan2(point[0], point[2]))


def off_bearing(a, b):
    return abs((a - b + 180) % 360 - 180)


def toward(pool, heading, radius):
    """A ground point about `radius` from the start on bearing `heading`: the
    pool point nearest that bearing among those at least that far out,
    pulled in along its line to the start."""
    out = [p for p in pool if math.hypot(p[0], p[2]) >= radius] or pool
    best = min(out, key=lambda p: off_bearing(bearing(p), heading))
    return pulled_in(best, radius)


# Levels whose place is too tight for the general rule to leave a player who
# waits at the start unnoticed for his first 30 s. The quarry keeps all its
# route points on the pit floor within 52 m of the start, and its machinery
# bends the walks between them inward: from a spawn slot 31 m out a patrol
# came inside the 25 m notice range within 4 s. On these levels soldiers
# spawn and patrol only among the pool points at least this far out, the
# prowler laps at that distance, and his last point still comes in close.
KEEP_OUT = {7: 35}


# Sniper levels whose first wave came in all at once from every side of the
# ridge: the shuffle gave the spawn slots 67 and 80 m out to that wave, so
# with the 83 m slot four soldiers were inside their 65 m firing range
# within seconds. On these levels the first wave (this many soldiers) takes
# the farthest spawn slots, nearest first, so the staggered spawn distances
# hold and they arrive one after another; the nearest slots are left to the
# reinforcements.
FAR_FIRST_WAVE = {19: 6}


def distance_from_start(point):
    return math.hypot(point[0], point[2])


def level_enemy_set(env, level, rng):
    keep_out = KEEP_OUT.get(level, 0)
    pool = [p for p in route_pool(env) if math.hypot(p[0], p[2]) >= keep_out]
    t = hardness(level)
    sniper = env.get("sniper")
    # How close the routes come to the start, and how wide an arc each one
    # sweeps: on the first levels a patrol keeps to one side, beyond the
    # range at which soldiers notice the player; on the last ones routes
    # cross in front of him, well inside the fire range.
    near, far = (50 - 10 * t, 75) if sniper else (33 - 16 * t, 48 - 12 * t)
    near = max(near, keep_out)
    arc = 25 + 70 * t
    # Prowlers go round the place and then come in close: on the first
    # level one, after a long lap; later more of them, sooner.
    prowlers = 0 if sniper else 1 + round(3 * t)
    lap = 90 * (1 - t)
    # Where few points lie beyond `far`, a lap among them cuts across the
    # place; among the points beyond the keep-out it goes round.
    lap_radius = keep_out or far
    spawns = list(pool[:SLOTS])
    rng.shuffle(spawns)
    wave = FAR_FIRST_WAVE.get(level)
    if wave:
        spawns.sort(key=distance_from_start, reverse=True)
        spawns = sorted(spawns[:wave], key=distance_from_start) + spawns[wave:]
    kinds = soldier_mix(level, sniper)
    rng.shuffle(kinds)
    prowler_slots = [i for i, k in enumerate(kinds) if k == "soldier"][:prowlers]
    name = "Level%d" % level
    children, routes = [], []
    for i in range(SLOTS):
        home = bearing(spawns[i])
        if i in prowler_slots:
            points = [toward(pool, home + k * lap, lap_radius) for k in (1, 2, 3)]
            points.append(toward(pool, home + 3 * lap, 21 - 6 * t))
        else:
            points = [toward(pool, home + rng.uniform(-arc, arc), rng.uniform(near, far)) for _ in range(4)]
        # Spawn slots at staggered distances: zombies, who run straight in,
        # arrive one after another rather than all at once.
        children.append(obj("Spawn%d" % i, position=pulled_in(spawns[i], far + 8 + 7 * i)))
        children.append(obj("Route%d" % i, children=[obj("P%d" % k, position=p) for k, p in enumerate(points)]))
        routes.append("%s/%s/Route%d" % (ROSTER, name, i))
    return obj(name, comp("LevelEnemySet", levelNumber=level, enemies=kinds, skeletonArmy=ZOMBIES,
                          instantiatePoint=["%s/%s/Spawn%d" % (ROSTER, name, i) for i in range(SLOTS)],
                          routes=routes), children=children)


def level_enemy_sets(env, index):
    return [level_enemy_set(env, level, random.Random(env["seed"] * 1000 + level)) for level in levels_of(index)]


# A pickup far away or out of view bobs in fewer, larger steps.
PICKUP_BOB_LOD = {"bands": [{"distance": 12, "every": 2}, {"distance": 30, "every": 4}],
                  "offscreenEvery": 8, "center": [0, 0.15, 0], "radius": 0.6}


def pickups(env, index):
    kinds = [("HealthPickup", "isHealth", "pickup_health"), ("AmmoPickup", "isBullets", "pickup_ammo"),
             ("GunPickup", "isWeapon", "pickup_gun"), ("GoldPickup", "isGold", "pickup_gold")]
    out = []
    for i, (name, flag, model) in enumerate(kinds):
        fields = {flag: True}
        if flag == "isWeapon":
            fields["weaponNumber"] = pickup_gun_number(index)
        shown = obj("Model", comp("ModelRenderer", model=model),
                    comp("ClipPlayer", clips=["prop_pickup_bob"], playAutomatically=True, lod=PICKUP_BOB_LOD), position=(0, -0.4, 0))
        out.append(obj(name, comp("BoxCollider", isTrigger=True, size=[0.8, 1.2, 0.8]),
                       comp("PickWeaponFromGround", **fields),
                       position=(-6 + i * 4, 0.4, 6), tag="Pickup", children=[shown]))
    return [obj("Pickups", children=out)]


def hud(sniper_objects, walking):
    return {"template": "level_hud", "name": "LevelHUD", "set": {"gamecontroller": {
        "environments": ["/Environment"],
        "gameplay": TOUCH + "/A",
        "gameplayold": TOUCH + "/B",
        "walkingGUI": walking,
        "disableForSniperLevels": sniper_objects,
        "player": RIG,
        # Pictures by the pickup banner's numbers: 1 health, 2 bullets, 3 weapon.
        "pickUpImageArray": ["gold", "health", "ammo", "gun", "cash"],
    }}}


# --- The controls engineer's rig (content/templates/player.json and
# player_body.json): both layouts and the damage HUD are inside it.

RIG = "/Player"
RACK = RIG + "/CameraRig/MainCamera/Weapon"
TOUCH = RIG + "/TouchControls"


def rig_player(env):
    sets = {
        "Walker": {"mainObject": "/PlayerBody"},
        # The level's guns take rack positions 1 and on; the rig's own list
        # keeps only the empty hands.
        "CameraRig/MainCamera/Weapon:WeaponRack": {"weaponOrder": [RACK + "/Hands"], "currentWeapon": 0},
        "CameraRig/MainCamera:Camera": dict(fieldOfView=75, **camera_settings(env)),
    }
    for layout in ("A", "B"):
        # The rig's pause buttons pause this level's controller.
        sets["TouchControls/%s/TopBar/Pause:Button" % layout] = {"onClick": [{"target": "/LevelHUD", "op": "pause"}]}
    for layout in ("A", "B"):
        sets["TouchControls/%s/NextGun:Button" % layout] = {"onClick": [{"target": "/Loadout", "op": "Gun_switch"}]}
    # The scope overlay hides the gun models it would be looking through.
    sets["CameraRig/MainCamera:ZoomSliderEnabled"] = {
        "HideGuns": ["/Loadout/Guns/Gun%02d/Pivot/Model" % i for i in range(GUN_SLOTS)]}
    # Listed before the body: both carry the "Player" tag, and enemies take
    # the first, which must be the one with the player controller.
    return [
        {"template": "player", "name": "Player", "position": [0, 1.6, 0], "set": sets,
         "children": [obj("LookAtPoint", position=(0, -1.6, 0)),
                      # Two bullets in three aim here: beside the body's
                      # 0.4 m capsule and a little ahead, so they fly past in view.
                      obj("BulletTarget1", position=(1.1, -0.7, 0.6), tag="bulletPosition"),
                      obj("BulletTarget2", position=(-1.1, -0.3, 0.6), tag="bulletPosition2")]},
        {"template": "player_body", "name": "PlayerBody", "position": [0, 1.0, 0]},
    ]


def guns():
    """The level's gun list: the gun templates in turn, every slot filled."""
    names = gun_templates()
    return [{"template": names[i % len(names)], "name": "Gun%02d" % i, "active": False} for i in range(GUN_SLOTS)]


def rig_loadout():
    guns_root = obj("Guns", children=guns())
    return [obj("Loadout", comp(
        "game_play",
        weapon_=["/Loadout/Guns/Gun%02d" % i for i in range(GUN_SLOTS)],
        # Rack positions 1 .. 11 hold guns the player can fire from the start.
        gunSwitchButton=[TOUCH + "/A/NextGun", TOUCH + "/B/NextGun"]), children=[guns_root])]


def level_extras():
    # Zombie strikes lower this bar, in zombie mode only: a thin bar just
    # under the health bar.
    strike = node("StrikeBar", rect((0.5, 1), (0, -74), (300, 10)), image((0, 0, 0, 0.5)),
                  comp("ShownInModes", modes=[3]), children=[
        node("Fill", rect(stretch=True), image((0.85, 0.15, 0.15, 1), fillMethod=1, fillAmount=1.0), tag="fill")])
    return node("LevelOverlay", comp("Canvas", sortOrder=3, referenceWidth=1280, referenceHeight=720),
                children=[strike, kill_label()])


# Set pieces and props per environment: (template, name, where, extra "set").
# Hostile set pieces stand on the art's spare waypoints (WP4..WP7, far from
# the start and unused by patrols); props sit in the flat start area.
def placed(template, name, position, rotation=(0, 0, 0), sets=None):
    o = {"template": template, "name": name, "position": list(position), "rotation": list(rotation)}
    if sets:
        o["set"] = sets
    return o


def set_pieces(env):
    far = art_points(art_of(env), "Waypoints", "WP")[4:8]
    armed = {"player": ["/Player"], "playerDamage": "/Player"}
    name = env["name"]
    out = []
    if name == "green_valley":
        out += [placed("prop_lever", "Lever", (-7, 0, -5),
                       sets={"LeverLogic": {"Player": "/Player", "PopUp": TOUCH + "/UsePrompt"}}),
                placed("prop_health_pickup", "HealthPickup", (6, 0.2, -6)),
                placed("prop_sarcophagus", "Sarcophagus", (8, 0.4, 4))]
    elif name == "desert_outpost":
        out += [placed("prop_pushed_crate", "PushedCrateA", (5, 0.5, 6)),
                placed("prop_pushed_crate", "PushedCrateB", (6.5, 0.5, 6.5)),
                placed("prop_health_pickup", "HealthPickup", (-6, 0.2, -6))]
    elif name == "snowy_pass" and far:
        # Out of its 35 m reach of the start: the player goes to it.
        x, y, z = max(far, key=lambda p: math.hypot(p[0], p[2]))
        out += [placed("setpiece_helicopter", "Helicopter", (x, y + 14, z), sets={"HelicopterController": armed})]
    elif name == "forest_camp" and far:
        out += [placed("setpiece_stag", "Stag", far[0], (0, 180, 0), sets={"stag_AI": armed}),
                placed("prop_fading_torch", "FadingTorch", (-4, 1.8, -6))]
    elif name == "riverside_village" and len(far) > 1:
        out += [obj("DinoGoal", position=far[1]),
                placed("setpiece_dino", "Dino", far[0], (0, 180, 0), sets={"dino": {"target": "/DinoGoal"}}),
                placed("prop_windmill", "Windmill", (-9, 3, 9))]
    elif name == "dusk_quarry" and far:
        out += [placed("setpiece_tank", "Tank", far[0], (0, 200, 0), sets={"TankCOntroller": armed}),
                placed("prop_spinning_blade", "SpinningBlade", (-6, 1.2, 6))]
    return out


def sound_service():
    """Every place plays its pickup, prop and effect sounds at a position."""
    return [placed("prop_sound_service", "SoundService", (0, 0, 0))]


def bullet_time(env):
    """The bullet-time cut-scene greets the player of the forest camp: its
    camera follows a bullet to the beast beside the start while time almost
    stops, the barrel and the crate burst, and the player's view returns."""
    if env["name"] != "forest_camp":
        return []
    return [placed("setpiece_bullet_time", "BulletTime", (8, 0, -12))]


# Melee creatures keep to two stations far from the start; they wake when
# the player comes near or shoots one, and all charge together. Their kills
# show on the "Kill :" label.
CREATURE_PLACES = ("forest_camp",)


def creatures(env):
    far = art_points(art_of(env), "Waypoints", "WP")[4:8]
    if env["name"] not in CREATURE_PLACES or len(far) < 4:
        return []
    out = []
    for i, (home, other) in enumerate(((far[2], far[3]), (far[3], far[2]))):
        stations = [obj("Station%d" % k, position=p) for k, p in enumerate((home, other))]
        out.append(obj("CreatureStations%d" % i, children=stations))
        out.append(placed("creature", "Creature%d" % i, home, sets={
            "EnemyAI": {"player": "/Player", "playerDamage": "/Player"},
            "MyEnemy": {"Player": "/Player", "EnemyTargetPoint1": "/CreatureStations%d/Station0" % i,
                        "EnemyTargetPoint2": "/CreatureStations%d/Station1" % i}}))
    return out


def kill_label():
    # A fourth row under the HUD's counters, clear of the buttons on the right.
    return node("KillLabel", rect((0, 0.67), (69, -154), (130, 38)), image((0, 0, 0, 0.45)),
                text("Kill :0", 20), comp("KillEnemey"))


# The animal hunt plays in the first environment (the hunt menu loads build
# index 2): up to eight stags on the far side of the valley, and the level's
# guns that stand for the hunt store's pages, in the store's order with the
# key that selects each.
HUNT_PLACE = "green_valley"
HUNT_ANIMALS = 8
HUNT_GUNS = [("gun_shotgun", "Gun2"), ("gun_rifle", "Gun3"), ("gun_burst_rifle", "Gun4"), ("gun_sniper", "Gun5")]


def hunt(env):
    if env["name"] != HUNT_PLACE:
        return []
    pool = sorted(route_pool(env), key=lambda p: -math.hypot(p[0], p[2]))
    spawns = [obj("Spawn%d" % i, position=pulled_in(pool[i % len(pool)], 45)) for i in range(HUNT_ANIMALS)]
    names = gun_templates()
    # Rack positions 1 .. 10 hold Gun01 .. Gun10.
    slot_of = {}
    for i in range(1, 11):
        slot_of.setdefault(names[i % len(names)], i)
    guns = [(slot_of[t], key) for t, key in HUNT_GUNS if t in slot_of]
    return [obj("Hunt", comp("HuntLevel", animals=["setpiece_stag"] * HUNT_ANIMALS,
                             spawnPoints=["/Hunt/Spawn%d" % i for i in range(HUNT_ANIMALS)], player="/Player",
                             guns=["/Loadout/Guns/Gun%02d" % i for i, _ in guns],
                             selectedKeys=[key for _, key in guns]), children=spawns)]


def scene(env, index):
    objects = rig_player(env) + [environment(env, index)] + lights_and_sky(env) + rig_loadout()
    objects += [level_extras()] + roster(env, index) + pickups(env, index) + set_pieces(env) + creatures(env)
    objects += sound_service() + bullet_time(env) + hunt(env)
    walking = [TOUCH + "/A/Joystick", TOUCH + "/B/Joystick", TOUCH + "/A/Run", TOUCH + "/B/Run"]
    if env.get("sniper"):
        sniper_objects = [TOUCH + "/A/Jump", TOUCH + "/B/Jump", TOUCH + "/A/Crouch",
                          TOUCH + "/B/Crouch"]
    else:
        sniper_objects = [TOUCH + "/MiniMap"]
    objects.append(hud(sniper_objects, walking))
    return {"name": "env_" + env["name"], "objects": objects}


def update_build_list(names):
    path = os.path.join(CONTENT, "scenes", "build.json")
    with open(path) as f:
        build = json.load(f)
    scenes = [s for s in build["scenes"] if not s.startswith("env_")]
    if len(scenes) < 2:
        if os.path.exists(os.path.join(CONTENT, "scenes", "menu.json")) and "menu" not in scenes:
            scenes.append("menu")
        else:
            print("build.json: no menu scene at index 1 yet; the environments wait for it", file=sys.stderr)
            return
    build["scenes"] = scenes[:2] + names + scenes[2:]
    with open(path, "w") as f:
        json.dump(build, f)
        f.write("\n")


def main():
    names = []
    for i, env in enumerate(ENVIRONMENTS):
        s = scene(env, i)
        names.append(s["name"])
        with open(os.path.join(CONTENT, "scenes", s["name"] + ".json"), "w") as f:
            json.dump(s, f, indent=1)
            f.write("\n")
    update_build_list(names)
    print("levels: %d scenes" % len(names))


if __name__ == "__main__":
    main()
