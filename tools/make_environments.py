#!/usr/bin/env python3
"""Writes the seven outdoor environments of the levels as data:

  content/templates/env_<name>_art.json   the static art of one place: terrain,
                                          a lower backdrop terrain reaching the
                                          horizon, props with colliders, water,
                                          invisible bounds, and the candidate
                                          enemy spawn slots and patrol waypoints
  content/templates/env_<name>_sky.json   its sun (a directional Light)
  content/scenes/preview_<name>.json      art + sky + a Camera carrying the
                                          place's sky gradient and fog

Run by hand from anywhere (python3 tools/make_environments.py); the output
is committed. Standard library only. Everything is seeded, so a run with
unchanged tables writes the same files.

Scene  Name              Template stem
  2    Green Valley      env_green_valley
  3    Desert Outpost    env_desert_outpost
  4    Snowy Pass        env_snowy_pass
  5    Forest Camp       env_forest_camp
  6    Sniper Ridge      env_sniper_ridge
  7    Riverside Village env_riverside_village
  8    Dusk Quarry       env_dusk_quarry

Looks: Green Valley, a wide flat valley floor among rolling grass hills,
farm huts with fenced paddocks and hay; Desert Outpost, dunes, a walled
compound of flat-roofed bunkers and a tower, sandbag walls and nests, palms;
Snowy Pass, a pass between snow slopes under a ring of snow-capped peaks,
snowy pines, rocks and cabins, close cold fog; Forest Camp, a dense wood of
firs and oaks hemming in the start, tents round a fire, a tower, log piles;
Sniper Ridge, the start on a long high ridge over open fields reaching to far
hills, watchtowers and sandbag nests down below, a mast on the ridge;
Riverside Village, a river right across one side with a plank bridge,
houses, wells, fences and willows; Dusk Quarry, a pit ringed by stepped rock
benches under an orange and violet dusk, diggers, conveyors, gravel piles,
crates and barrels.

Camera settings of each place (the player's camera takes them; the preview
scenes carry the same block) are each ENVIRONMENTS entry's "sky": skyTop,
skyHorizon, fogColor, fogStart, fogEnd, cloudCover; its "sun" gives the
hemisphere ambient (skyAmbient, groundAmbient) and its "ground" the terrain's
materials (GROUND_MATERIALS); see also the Camera in
content/scenes/preview_<name>.json.

Rules every art template keeps (tests/content/environments_test.cpp checks
them through the preview scenes):
  - the player starts at the origin on flat ground (terrain flatRadius);
    no collider but the terrain comes within CENTRE_CLEAR metres of it;
  - every object with a collider is tagged "Environment" (guns and enemies
    treat that tag as world geometry); each prop under Props has colliders
    and is a navigation obstacle (navArea 2); Bounds holds four invisible
    walls; the Backdrop terrain and the Far scenery beyond the bounds, the
    Water plane and the Cover (crop rows) have no colliders;
  - SpawnPoints/Slot0..Slot7 and Waypoints/WP0..WP7 are empty objects on
    the terrain surface, on open ground inside the bounds, at least 12 m
    apart, each with a straight walk to the start no steeper than 38 degrees
    and, by the river, without wading (so they keep to the start's bank);
    Sniper Ridge skips the walk rule: its start is a ridge above the fields.
Props draw the models of tools/art/props.py (content/models/*.glb) where the
primitives they are laid out with stood; the primitives' colliders stay as
they were, and the models take each place's colours as a tint. Trees and
rocks draw a low-detail model beyond LOD_DISTANCE, and nothing is drawn
beyond the fog's end, where it would be all fog colour.

Object heights come from a port of the value noise in
src/platform/terrain/terrain.cpp (TerrainField below): keep the two in step.
"""
import json
import math
import os
import random
import re
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "content", "templates")
SCENES = os.path.join(ROOT, "content", "scenes")
MODELS = os.path.join(ROOT, "content", "models")

CENTRE_CLEAR = 12.0   # metres around the origin kept free of props
SLOT_CLEAR = 3.0      # metres of open ground kept around spawn slots and waypoints
ENV_TAG = "Environment"
OBSTACLE = 2          # NavArea obstacle


# ---------------------------------------------------------------- terrain port

M32 = 0xFFFFFFFF


def _hash2(x, z, seed):
    h = ((x & M32) * 0x8DA6B343) ^ ((z & M32) * 0xD8163841) ^ (seed * 0xCB1AB31F)
    h &= M32
    h ^= h >> 13
    h = (h * 0x85EBCA6B) & M32
    h ^= h >> 16
    return h


def _lattice(x, z, seed):
    return (_hash2(x, z, seed) & 0xFFFFFF) / float(0xFFFFFF)


def _smooth(t):
    return t * t * (3 - 2 * t)


def _value_noise(x, z, seed):
    fx, fz = math.floor(x), math.floor(z)
    ix, iz = int(fx), int(fz)
    tx, tz = _smooth(x - fx), _smooth(z - fz)
    a, b = _lattice(ix, iz, seed), _lattice(ix + 1, iz, seed)
    c, d = _lattice(ix, iz + 1, seed), _lattice(ix + 1, iz + 1, seed)
    ab = a + (b - a) * tx
    return ab + ((c + (d - c) * tx) - ab) * tz


class TerrainField:
    """The samples Terrain::regenerate makes from the same fields, and
    Terrain::heightAt on them. `offset` is the object's world position and
    `stretch` its x and z scale (a stretched field draws long valleys)."""

    def __init__(self, p, offset=(0.0, 0.0, 0.0), stretch=(1.0, 1.0)):
        self.p = p
        self.offset = offset
        self.stretch = stretch
        self.res = res = p["resolution"]
        sx, sz = p["sizeX"], p["sizeZ"]
        octaves, rough, feature = p["octaves"], p["roughness"], p["featureSize"]
        height, base, flat = p["height"], p["baseHeight"], p["flatRadius"]
        norm, amp = 0.0, 1.0
        for _ in range(octaves):
            norm += amp
            amp *= rough
        seed = p["seed"] & M32
        self.h = [0.0] * (res * res)
        for z in range(res):
            pz = (z / (res - 1) - 0.5) * sz
            for x in range(res):
                px = (x / (res - 1) - 0.5) * sx
                s, a, freq = 0.0, 1.0, 1.0 / feature
                for o in range(octaves):
                    s += a * _value_noise(px * freq, pz * freq, (seed + o * 7919) & M32)
                    a *= rough
                    freq *= 2
                v = base + (s / norm - 0.5) * height
                if flat > 0:
                    d = math.hypot(px, pz)
                    t = min(max((d - flat) / (0.5 * flat), 0.0), 1.0)
                    v = base + (v - base) * _smooth(t)
                self.h[z * res + x] = v
        self.low, self.high = min(self.h), max(self.h)

    def local_height(self, lx, lz):
        res, sx, sz = self.res, self.p["sizeX"], self.p["sizeZ"]
        gx = min(max((lx / sx + 0.5) * (res - 1), 0.0), res - 1.0)
        gz = min(max((lz / sz + 0.5) * (res - 1), 0.0), res - 1.0)
        x0, z0 = min(int(gx), res - 2), min(int(gz), res - 2)
        tx, tz = gx - x0, gz - z0
        h = self.h
        a = h[z0 * res + x0] + (h[z0 * res + x0 + 1] - h[z0 * res + x0]) * tx
        b = h[(z0 + 1) * res + x0] + (h[(z0 + 1) * res + x0 + 1] - h[(z0 + 1) * res + x0]) * tx
        return a + (b - a) * tz

    def height(self, x, z):
        ox, oy, oz = self.offset
        return oy + self.local_height((x - ox) / self.stretch[0], (z - oz) / self.stretch[1])

    def span(self, x, z, r):
        """Lowest and highest ground under a disc of radius r."""
        hs = [self.height(x, z)] + [self.height(x + r * math.cos(a), z + r * math.sin(a))
                                    for a in (i * math.pi / 4 for i in range(8))]
        return min(hs), max(hs)

    def slope_deg(self, x, z, step=1.5):
        dx = self.height(x + step, z) - self.height(x - step, z)
        dz = self.height(x, z + step) - self.height(x, z - step)
        return math.degrees(math.atan(math.hypot(dx, dz) / (2 * step)))

    def colour_at(self, local_h):
        lo, hi = self.p["lowColor"], self.p["highColor"]
        t = (local_h - self.low) / max(self.high - self.low, 1e-4)
        return [lo[i] + (hi[i] - lo[i]) * t for i in range(3)]


# ---------------------------------------------------------------- JSON helpers

def r3(v):
    return [round(float(c), 3) for c in v]


def mesh(kind, color, **extra):
    c = {"type": "MeshRenderer", "mesh": kind, "color": r3(color)}
    c.update(extra)
    return c


def box_collider(size=(1, 1, 1), center=None, surface=None):
    c = {"type": "BoxCollider", "navArea": OBSTACLE}
    if tuple(size) != (1, 1, 1):
        c["size"] = r3(size)
    if center is not None:
        c["center"] = r3(center)
    if surface:
        c["surface"] = surface
    return c


def node(name, pos=None, rot=None, scale=None, components=None, children=None, tag=ENV_TAG):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None and any(abs(a) > 1e-6 for a in rot):
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# ---------------------------------------------------------------- models
# The props draw models from content/models (made by tools/art/props.py) in
# place of the primitives they are laid out with: a part's colliders stay
# exactly where the primitives put them, only what is seen changes.

LOD_DISTANCE = 45.0   # metres beyond which trees, rocks, crates and barrels draw their _low model
DRAW_DISTANCE = {"small": 140.0}  # crates, barrels, sandbags, posts: too small to tell further off


def model_colour(name, material):
    """The base colour `material` of content/models/<name>.glb has."""
    with open(os.path.join(MODELS, name + ".glb"), "rb") as f:
        data = f.read()
    length, = struct.unpack_from("<I", data, 12)
    gltf = json.loads(data[20:20 + length])
    for m in gltf["materials"]:
        if m["name"] == material:
            return m.get("pbrMetallicRoughness", {}).get("baseColorFactor", [1, 1, 1, 1])[:3]
    raise SystemExit("%s.glb has no material %s" % (name, material))


def model(name, shade=None, material=None, lod=False, draw=None, alpha=None):
    """A ModelRenderer of `name`; `shade` is the colour the primitives were,
    which the model's `material` takes by the renderer's colour over it.
    Trees, rocks, crates and barrels (`lod`) draw name_low beyond LOD_DISTANCE."""
    c = {"type": "ModelRenderer", "model": name}
    if shade is not None:
        base = model_colour(name, material)
        tint = [min(max(s / max(b, 1e-3), 0.0), 2.0) for s, b in zip(shade, base)]
        c["color"] = r3(tint + ([alpha] if alpha is not None else []))
    if lod:
        c.update(lodModel=name + "_low", lodDistance=LOD_DISTANCE)
    if draw:
        c["drawDistance"] = draw
    return c


def swap(obj, comp):
    """`obj` (a part) draws `comp` instead of its primitive."""
    obj["components"] = [comp if c["type"] == "MeshRenderer" else c for c in obj["components"]]
    return obj


def strip(obj):
    """Drops every primitive left below `obj` and the objects that only
    carried one; colliders and models stay. Returns `obj`, or None when
    nothing is left of it."""
    comps = [c for c in obj.get("components", []) if c["type"] != "MeshRenderer"]
    kids = [k for k in (strip(k) for k in obj.get("children", [])) if k is not None]
    for key, v in (("components", comps), ("children", kids)):
        if v:
            obj[key] = v
        else:
            obj.pop(key, None)
    return obj if comps or kids else None


def dressed(obj, *models):
    """`obj` with its primitives gone and `models` [(component, scale)] on
    children of its origin."""
    strip(obj)
    kids = obj.setdefault("children", [])
    for i, (comp, scale) in enumerate(models):
        kids.append(node("Model" if i == 0 else "Model%d" % i, scale=scale, components=[comp], tag=None))
    return obj


def part(name, kind, pos, scale, color, rot=None, collide=True, collider=None, surface=None, **extra):
    """One primitive; its collider (a box of the mesh's extent unless given)
    makes it a navigation obstacle, struck as `surface` (else as its name
    says)."""
    comps = [mesh(kind, color, **extra)]
    if collide:
        comps.append(dict(collider or box_collider(BOX_FIT.get(kind, (1, 1, 1)))))
        surface = surface or SURFACE_OF_PART.get(re.match(r"[A-Za-z]*", name).group(0))
        if surface:
            comps[-1]["surface"] = surface
    return node(name, pos, rot, scale, comps)


# What a shot strikes, by the part's name less its number: splinters from
# wood, sparks from stone and metal; anything else raises dust.
SURFACE_OF_PART = {
    **dict.fromkeys(("Trunk", "Box", "Crate", "Top", "Leg", "Floor", "Rail", "Pillar", "Log", "Post", "Deck",
                       "Ramp"), "Wood"),
    **dict.fromkeys(("Stone", "Rock", "Walls", "Block", "Cap", "Chimney", "Bench", "Ring"), "Stone"),
    **dict.fromkeys(("Drum", "Base", "Body", "Cab", "Frame", "Pole"), "Metal"),
}


# A box inside each primitive's unit shape, as its collider.
BOX_FIT = {"box": (1, 1, 1), "sphere": (0.78, 0.78, 0.78), "cylinder": (0.85, 1, 0.85),
           "cone": (0.55, 0.8, 0.55), "capsule": (0.8, 1, 0.8)}


def jitter(rng, c, amount=0.04):
    return [min(max(v + rng.uniform(-amount, amount), 0.0), 1.0) for v in c]


# ---------------------------------------------------------------- prop builders
# Each returns (object, footprint radius). Positions are the group's origin on
# the ground; parts are local to it, y up from the ground.

def rock(rng, name, size, color, snow=None):
    sx = size * rng.uniform(0.9, 1.4)
    sz = size * rng.uniform(0.8, 1.2)
    sy = size * rng.uniform(0.45, 0.75)
    parts = [part("Stone", "sphere", (0, sy * 0.3, 0), (sx, sy, sz), jitter(rng, color, 0.05),
                  rot=(rng.uniform(-8, 8), 0, rng.uniform(-8, 8)))]
    swap(parts[0], model("rock_snow" if snow else "rock", color, "Stone", lod=True))
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=parts), max(sx, sz) * 0.5


def pine(rng, name, height, crown, trunk=(0.36, 0.24, 0.14), snow=None, far=False):
    """A fir of stacked cones; `far` ones (beyond the bounds) are one cone
    on a box stump, to spare vertices."""
    h = height
    tw = 0.28 + 0.03 * h
    kind = "tree_pine_snow" if snow else "tree_pine"
    if far:
        jitter(rng, crown, 0.03)  # the seeded layout draws as it always has
        return node(name, components=[model(kind + "_low", crown, "Needles")], scale=(h, h, h)), tw
    parts = [part("Trunk", "cylinder", (0, h * 0.2, 0), (tw, h * 0.4, tw), trunk,
                  collider=box_collider((0.85, 1, 0.85)))]
    layers = 2
    for i in range(layers):
        w = h * (0.52 - 0.16 * i)
        ch = h * (0.55 - 0.1 * i)
        y = h * (0.25 + 0.3 * i) + ch * 0.5
        parts.append(part("Crown%d" % i, "cone", (0, y, 0), (w, ch, w), jitter(rng, crown, 0.03),
                          collide=False))
    return dressed(node(name, rot=(0, rng.uniform(0, 360), 0), children=parts),
                   (model(kind, crown, "Needles", lod=True), (h, h, h))), tw


def broadleaf(rng, name, height, crown, trunk=(0.4, 0.28, 0.16), far=False):
    h = height
    tw = 0.3 + 0.03 * h
    cw = h * rng.uniform(0.55, 0.7)
    parts = [part("Trunk", "box" if far else "cylinder", (0, h * 0.3, 0), (tw, h * 0.6, tw), trunk,
                  collide=not far, collider=box_collider((0.85, 1, 0.85))),
             part("Crown", "sphere", (0, h * 0.68, 0), (cw, cw * 0.85, cw), jitter(rng, crown, 0.04),
                  collide=False)]
    if far:
        return dressed(node(name, rot=(0, rng.uniform(0, 360), 0), children=parts),
                       (model("tree_broadleaf_low", crown, "Leaves"), (cw, h, cw))), tw
    jitter(rng, crown, 0.03)
    return dressed(node(name, rot=(0, rng.uniform(0, 360), 0), children=parts),
                   (model("tree_broadleaf", crown, "Leaves", lod=True), (cw, h, cw))), tw


def palm(rng, name, height):
    h = height
    lean = rng.uniform(6, 14)
    parts = []
    seg = h / 3
    x = y = 0.0
    for i in range(3):
        a = math.radians(lean * (i + 1) / 2)
        cx, cy = x + math.sin(a) * seg * 0.5, y + math.cos(a) * seg * 0.5
        parts.append(part("Trunk%d" % i, "cylinder", (cx, cy, 0), (0.34 - 0.04 * i, seg * 1.05, 0.34 - 0.04 * i),
                          (0.55, 0.42, 0.27), rot=(0, 0, -lean * (i + 1) / 2), collide=(i == 0),
                          collider=box_collider((0.85, 1, 0.85))))
        x += math.sin(a) * seg
        y += math.cos(a) * seg
    for i in range(6):
        yaw = i * 60 + rng.uniform(-10, 10)
        parts.append(node("Frond%d" % i, (x, y, 0), (0, yaw, 0), children=[
            part("Leaf", "box", (0, -0.35, 1.3), (0.7, 0.08, 2.8), jitter(rng, (0.25, 0.48, 0.18), 0.04),
                 rot=(22, 0, 0), collide=False)]))
    return dressed(node(name, rot=(0, rng.uniform(0, 360), 0), children=parts),
                   (model("tree_palm", lod=True), (h, h, h))), 0.3


def gable_roof(name, width, depth, rise, y, color, overhang=0.35):
    """A ridge roof along local z from a box turned 45 degrees about its
    length; the lower half hides inside the walls."""
    side = (width * 0.5 + overhang) * math.sqrt(2)
    sy = rise / (width * 0.5 + overhang)
    return node(name, (0, y, 0), scale=(1, sy, 1), children=[
        part("Slope", "box", (0, 0, 0), (side, side, depth + 2 * overhang), color, rot=(0, 0, 45),
             collide=False)])


def hut(rng, name, w, d, h, wall, roof, door=(0.3, 0.2, 0.12), flat_roof=False, kind=None):
    parts = [part("Walls", "box", (0, h * 0.5, 0), (w, h, d), wall),
             part("Door", "box", (0, 0.95, -d * 0.5 - 0.03), (1.0, 1.9, 0.08), door, collide=False),
             part("WindowL", "box", (-w * 0.3, h * 0.6, -d * 0.5 - 0.03), (0.7, 0.6, 0.06), (0.12, 0.14, 0.16),
                  collide=False),
             part("WindowR", "box", (w * 0.3, h * 0.6, -d * 0.5 - 0.03), (0.7, 0.6, 0.06), (0.12, 0.14, 0.16),
                  collide=False)]
    if flat_roof:
        parts.append(part("Roof", "box", (0, h + 0.15, 0), (w + 0.4, 0.3, d + 0.4), roof, collide=False))
        parts.append(part("Parapet", "box", (0, h + 0.45, d * 0.5 + 0.1), (w + 0.4, 0.4, 0.2), roof, collide=False))
    else:
        parts.append(gable_roof("Roof", w, d, h * 0.45, h, roof))
    kind = kind or ("hut_flat" if flat_roof else "hut")
    return dressed(node(name, rot=(0, rng.uniform(0, 360), 0), children=parts),
                   (model(kind, wall, "Walls"), (w, h, d))), math.hypot(w, d) * 0.5


def house(rng, name, wall, roof):
    w, d, h = rng.uniform(5, 7), rng.uniform(6, 8.5), rng.uniform(3.2, 4.2)
    return hut(rng, name, w, d, h, wall, roof, kind="hut_house")


def tent(rng, name, color):
    w, d, h = rng.uniform(2.6, 3.4), rng.uniform(3.5, 4.5), rng.uniform(1.8, 2.3)
    side = w * 0.5 * math.sqrt(2)
    parts = [node("Canvas", (0, 0, 0), scale=(1, h / (w * 0.5), 1), children=[
        part("Prism", "box", (0, 0, 0), (side, side, d), color, rot=(0, 0, 45), collide=False)]),
        part("Opening", "box", (0, h * 0.3, -d * 0.5 - 0.02), (w * 0.35, h * 0.6, 0.05), (0.12, 0.1, 0.08),
             collide=False),
        node("Body", (0, h * 0.4, 0), components=[box_collider((w * 0.75, h * 0.8, d))])]
    return dressed(node(name, rot=(0, rng.uniform(0, 360), 0), children=parts),
                   (model("tent", color, "Canvas"), (w, h, d))), math.hypot(w, d) * 0.5


def crate(rng, name, size, color=(0.55, 0.4, 0.22)):
    return strip(node(name, rot=(0, rng.uniform(0, 90), 0), children=[
        swap(part("Box", "box", (0, size * 0.5, 0), (size, size, size), jitter(rng, color, 0.04)),
             model("crate", color, "Planks", lod=True, draw=DRAW_DISTANCE["small"])),
        part("Band", "box", (0, size * 0.5, 0), (size * 1.02, size * 0.16, size * 1.02),
             [c * 0.6 for c in color], collide=False)])), size * 0.72


def crate_stack(rng, name, color=(0.55, 0.4, 0.22)):
    s = rng.uniform(1.0, 1.3)
    kids = []
    spots = [(-s * 0.55, 0), (s * 0.55, 0), (0, s * 1.1)]
    for i, (x, z) in enumerate(spots):
        kids.append(part("Crate%d" % i, "box", (x, s * 0.5, z), (s, s, s), jitter(rng, color, 0.05),
                         rot=(0, rng.uniform(-8, 8), 0)))
    kids.append(part("Top", "box", (0, s * 1.5, s * 0.3), (s * 0.9, s, s * 0.9), jitter(rng, color, 0.05),
                     rot=(0, rng.uniform(0, 40), 0)))
    for k in kids:
        swap(k, model("crate", color, "Planks", lod=True, draw=DRAW_DISTANCE["small"]))
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=kids), s * 1.5


def barrel(rng, name, color):
    drum = part("Drum", "cylinder", (0, 0.45, 0), (0.6, 0.9, 0.6), jitter(rng, color, 0.05))
    swap(drum, model("barrel", color, "Paint", lod=True, draw=DRAW_DISTANCE["small"]))
    return node(name, children=[drum]), 0.4


def sandbag_wall(rng, name, length, rows=3, color=(0.72, 0.64, 0.45)):
    kids = []
    n = max(2, int(length / 0.9))
    for r in range(rows):
        off = 0.45 if r % 2 else 0
        for i in range(n - (r % 2)):
            x = -length * 0.5 + 0.45 + i * 0.9 + off
            kids.append(swap(part("Bag%d_%d" % (r, i), "box", (x, 0.15 + r * 0.3, rng.uniform(-0.04, 0.04)),
                                  (0.84, 0.3, 0.5), jitter(rng, color, 0.05), rot=(0, rng.uniform(-6, 6), 0),
                                  collide=False), model("sandbag", color, "Sacking", draw=DRAW_DISTANCE["small"])))
    kids.append(node("Body", (0, rows * 0.15, 0), components=[box_collider((length, rows * 0.3 + 0.1, 0.6))]))
    return node(name, children=kids)


def sandbag_nest(rng, name, radius=2.2, gap=70):
    """A ring of sandbag walls open on one side."""
    kids = []
    segs = 5
    for i in range(segs):
        a = math.radians(gap / 2 + (360 - gap) * (i + 0.5) / segs)
        seg_len = 2 * radius * math.sin(math.radians((360 - gap) / segs / 2)) + 0.2
        w = sandbag_wall(rng, "Wall%d" % i, seg_len)
        w["position"] = r3((math.sin(a) * radius, 0, math.cos(a) * radius))
        w["rotation"] = r3((0, math.degrees(a) + 90, 0))
        kids.append(w)
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=kids), radius + 0.6


def watchtower(rng, name, height, wood=(0.45, 0.33, 0.2), roof=(0.35, 0.25, 0.15)):
    s = 3.0
    kids = []
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1))):
        kids.append(part("Leg%d" % i, "box", (x * s * 0.45, height * 0.5, z * s * 0.45), (0.3, height, 0.3), wood))
    kids.append(part("Floor", "box", (0, height, 0), (s + 0.3, 0.25, s + 0.3), wood))
    for i, (x, z, sx, sz) in enumerate(((0, -1, s, 0.1), (0, 1, s, 0.1), (-1, 0, 0.1, s), (1, 0, 0.1, s))):
        kids.append(part("Rail%d" % i, "box", (x * s * 0.5, height + 0.6, z * s * 0.5), (sx + 0.1, 1.0, sz + 0.1),
                         wood))
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (1, 1), (-1, 1))):
        kids.append(part("Pillar%d" % i, "box", (x * s * 0.45, height + 1.4, z * s * 0.45), (0.15, 2.6, 0.15),
                         wood, collide=False))
    kids.append(part("Roof", "cone", (0, height + 3.1, 0), (s * 1.6, 1.2, s * 1.6), roof, collide=False))
    kids.append(part("BraceA", "box", (0, height * 0.45, -s * 0.45), (0.12, height * 1.05, 0.12), wood,
                     rot=(0, 0, 38), collide=False))
    kids.append(part("BraceB", "box", (0, height * 0.45, s * 0.45), (0.12, height * 1.05, 0.12), wood,
                     rot=(0, 0, -38), collide=False))
    return dressed(node(name, rot=(0, rng.uniform(0, 90), 0), children=kids),
                   (model("watchtower", wood, "Wood"), (1, height / 6.0, 1))), s * 0.75


def mast(rng, name, height=14.0):
    steel = (0.55, 0.56, 0.58)
    kids = [part("Pole", "box", (0, height / 2, 0), (0.35, height, 0.35), steel),
            part("Base", "box", (0, 0.4, 0), (1.6, 0.8, 1.6), (0.4, 0.4, 0.42)),
            part("Dish", "cylinder", (0.45, height * 0.75, 0), (1.2, 0.15, 1.2), (0.85, 0.85, 0.85),
                 rot=(0, 0, 80), collide=False),
            part("Light", "sphere", (0, height + 0.2, 0), (0.4, 0.4, 0.4), (1.0, 0.2, 0.1), collide=False,
                 unlit=True)]
    for i, y in enumerate((height * 0.4, height * 0.85)):
        kids.append(part("Arm%d" % i, "box", (0, y, 0), (2.2, 0.12, 0.12), steel, collide=False))
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=kids), 1.2


def log_pile(rng, name, color=(0.42, 0.3, 0.18)):
    L = rng.uniform(3, 4.5)
    kids = [part("Log%d" % i, "cylinder", (x, y, 0), (0.45, L, 0.45), jitter(rng, color, 0.04),
                 rot=(90, 0, 0), collide=False)
            for i, (x, y) in enumerate(((-0.24, 0.22), (0.24, 0.22), (0, 0.6)))]
    kids.append(node("Body", (0, 0.4, 0), components=[box_collider((0.95, 0.8, L), surface="Wood")]))  # stands for the logs
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=kids), L * 0.5


def hay_bale(rng, name):
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=[
        part("Bale", "cylinder", (0, 0.7, 0), (1.4, 1.5, 1.4), jitter(rng, (0.85, 0.74, 0.4), 0.04),
             rot=(0, 0, 90))]), 0.9


def machine(rng, name, color):
    kids = [part("Base", "box", (0, 0.6, 0), (3.2, 1.2, 5.2), (0.2, 0.2, 0.2)),
            part("Body", "box", (0, 1.8, 0.4), (3.0, 1.4, 3.6), color),
            part("Cab", "box", (0.7, 3.0, -0.4), (1.4, 1.2, 1.6), jitter(rng, color, 0.03), collide=False),
            part("Glass", "box", (0.7, 3.05, -1.22), (1.2, 0.8, 0.04), (0.15, 0.2, 0.25), collide=False),
            node("Arm", (-0.6, 2.4, -1.6), (-35, 0, 0), children=[
                part("Boom", "box", (0, 0, -2.2), (0.5, 0.5, 4.6), color, collide=False),
                part("Bucket", "box", (0, -0.3, -4.6), (1.3, 0.9, 0.9), (0.25, 0.22, 0.2), collide=False)])]
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=kids), 3.5


def conveyor(rng, name, color):
    L = rng.uniform(10, 14)
    tilt = 18
    top = math.sin(math.radians(tilt)) * L
    kids = [node("Belt", (0, top * 0.5 + 0.8, 0), (-tilt, 0, 0), children=[
        part("Frame", "box", (0, 0, 0), (1.2, 0.35, L), color, collide=False),
        part("Rubber", "box", (0, 0.2, 0), (0.9, 0.06, L), (0.12, 0.12, 0.12), collide=False)])]
    for i, t in enumerate((-0.35, 0.05, 0.42)):
        z = t * L * math.cos(math.radians(tilt))
        y = top * 0.5 + 0.8 + t * L * math.sin(math.radians(tilt))
        kids.append(part("Leg%d" % i, "box", (0, y * 0.5, z), (0.25, y, 0.25), (0.25, 0.25, 0.25)))
    kids.append(part("Pile", "cone", (0, 1.6, -L * 0.5 - 0.8), (4.5, 3.2, 4.5), (0.55, 0.48, 0.4),
                     collider=box_collider((0.6, 0.9, 0.6))))
    return node(name, rot=(0, rng.uniform(0, 360), 0), children=kids), L * 0.5 + 2.5


def gravel_pile(rng, name, color):
    s = rng.uniform(3, 6)
    return node(name, children=[part("Pile", "cone", (0, s * 0.3, 0), (s, s * 0.6, s), jitter(rng, color, 0.04),
                                     collider=box_collider((0.55, 0.8, 0.55), (0, -0.1, 0)))]), s * 0.5


def bush(rng, name, size, color):
    return dressed(node(name, children=[
        part("Leaves", "sphere", (0, size * 0.3, 0), (size, size * 0.7, size * 0.9), jitter(rng, color, 0.05)),
        part("Leaves2", "sphere", (size * 0.3, size * 0.25, size * 0.2), (size * 0.7, size * 0.55, size * 0.6),
             jitter(rng, color, 0.05), collide=False)]),
        (model("bush", color, "Leaves", draw=DRAW_DISTANCE["small"]), (size, size, size))), size * 0.55


def well(rng, name):
    return node(name, children=[
        part("Ring", "cylinder", (0, 0.45, 0), (1.8, 0.9, 1.8), (0.55, 0.53, 0.5)),
        part("Water", "cylinder", (0, 0.86, 0), (1.5, 0.04, 1.5), (0.15, 0.3, 0.4), collide=False),
        part("PostL", "box", (-0.8, 1.4, 0), (0.15, 1.9, 0.15), (0.4, 0.3, 0.18), collide=False),
        part("PostR", "box", (0.8, 1.4, 0), (0.15, 1.9, 0.15), (0.4, 0.3, 0.18), collide=False),
        gable_roof("Roof", 1.8, 1.6, 0.6, 2.35, (0.5, 0.22, 0.15), overhang=0.15)]), 1.1


def campfire(rng, name):
    kids = []
    for i in range(7):
        a = i * 2 * math.pi / 7
        kids.append(part("Stone%d" % i, "sphere", (math.cos(a) * 0.8, 0.1, math.sin(a) * 0.8), (0.4, 0.28, 0.35),
                         (0.4, 0.4, 0.4), collide=False))
    for i in range(3):
        kids.append(part("Stick%d" % i, "cylinder", (0, 0.25, 0), (0.14, 1.2, 0.14), (0.3, 0.2, 0.12),
                         rot=(60, i * 120, 0), collide=False))
    kids.append(part("Embers", "sphere", (0, 0.12, 0), (0.7, 0.2, 0.7), (1.0, 0.45, 0.1), collide=False, unlit=True))
    kids.append(node("Body", (0, 0.2, 0), components=[box_collider((1.8, 0.4, 1.8))]))
    return node(name, children=kids), 1.1


# ---------------------------------------------------------------- placement

class Place:
    """One environment being laid out: its terrain, a seeded random source,
    the discs already taken (x, z, r) and the objects made so far."""

    def __init__(self, env):
        self.env = env
        self.rng = random.Random(env["name"])
        self.ground = TerrainField(env["terrain"], stretch=env["terrain"]["stretch"])
        self.bound = env["bound"]
        self.taken = []
        self.reserved = []  # spawn slots and waypoints
        self.groups = {}
        self.counts = {}
        self.water = env.get("water")
        self.focus = None  # (x, z) the preview camera looks at
        self.far_objs = []  # scenery beyond the bounds
        self.cover = []  # ground cover without colliders

    # --- checks
    def inside(self, x, z, r, margin=3.0):
        b = self.bound - margin - r
        return -b < x < b and -b < z < b

    def dry(self, x, z, r):
        if self.water is None:
            return True
        lo, _ = self.ground.span(x, z, r)
        return lo > self.water["level"] + 0.25

    def free(self, x, z, r, pad=0.8, centre=CENTRE_CLEAR):
        if math.hypot(x, z) < centre + r:
            return False
        for (tx, tz, tr) in self.taken:
            if (x - tx) ** 2 + (z - tz) ** 2 < (r + tr + pad) ** 2:
                return False
        for (tx, tz) in self.reserved:
            if (x - tx) ** 2 + (z - tz) ** 2 < (r + SLOT_CLEAR) ** 2:
                return False
        return True

    def flat_enough(self, x, z, r, step):
        lo, hi = self.ground.span(x, z, r)
        return hi - lo <= step

    # --- placing
    def add(self, group, obj, x, z, r, sink=0.08, settle="lowest"):
        """Puts `obj` at (x, z) with its base at the lowest ground under its
        footprint (minus `sink`), so no corner floats; a round thing
        (settle="centre") sits at the ground under its middle instead, so on a
        slope it is half dug in rather than swallowed."""
        if settle == "centre":
            base = 0.5 * (self.ground.height(x, z) + self.ground.span(x, z, max(r * 0.8, 0.2))[0])
        else:
            base, _ = self.ground.span(x, z, max(r * 0.8, 0.2))
        obj["position"] = r3((x, base - sink, z))
        self.groups.setdefault(group, []).append(obj)
        self.taken.append((x, z, r))
        return obj

    def name(self, stem):
        n = self.counts.get(stem, 0)
        self.counts[stem] = n + 1
        return "%s%02d" % (stem, n)

    def try_spot(self, r, rmin=None, rmax=None, step=None, tries=400, pad=0.8, centre=CENTRE_CLEAR,
                 near=None, spread=None, slope=None):
        rng = self.rng
        rmin = centre + r if rmin is None else rmin
        rmax = self.bound * 1.3 if rmax is None else rmax
        for _ in range(tries):
            if near is not None:
                a = rng.uniform(0, 2 * math.pi)
                d = rng.uniform(0, spread)
                x, z = near[0] + math.cos(a) * d, near[1] + math.sin(a) * d
            else:
                a = rng.uniform(0, 2 * math.pi)
                d = math.sqrt(rng.uniform(rmin * rmin, rmax * rmax))
                x, z = math.cos(a) * d, math.sin(a) * d
            if not self.inside(x, z, r) or not self.free(x, z, r, pad, centre) or not self.dry(x, z, r):
                continue
            if step is not None and not self.flat_enough(x, z, r, step):
                continue
            if slope is not None and self.ground.slope_deg(x, z) > slope:
                continue
            return x, z
        return None

    def scatter(self, group, count, make, r, settle="lowest", **kw):
        placed = 0
        for _ in range(count):
            spot = self.try_spot(r, **kw)
            if spot is None:
                continue
            obj, fr = make()
            self.add(group, obj, spot[0], spot[1], fr, settle=settle)
            placed += 1
        return placed

    def scatter_ring(self, group, count, make, r, rmin, rmax, **kw):
        """Like scatter, one per equal share of the circle, so they spread."""
        phase = self.rng.uniform(0, 2 * math.pi)
        for i in range(count):
            a0 = phase + i * 2 * math.pi / count
            for _ in range(200):
                a = a0 + self.rng.uniform(-0.4, 0.4)
                d = self.rng.uniform(rmin, rmax)
                x, z = math.cos(a) * d, math.sin(a) * d
                step = kw.get("step")
                if (self.inside(x, z, r) and self.free(x, z, r) and self.dry(x, z, r)
                        and (step is None or self.flat_enough(x, z, r, step))):
                    obj, fr = make()
                    self.add(group, obj, x, z, fr)
                    break

    def far(self, count, make):
        """Scenery between the bounds and the terrain's edge: out of reach,
        so it has no colliders and goes in the Far group."""
        edge = 0.5 * min(self.ground.p["sizeX"] * self.ground.stretch[0],
                         self.ground.p["sizeZ"] * self.ground.stretch[1]) - 3
        for _ in range(count):
            for _ in range(50):
                x, z = self.rng.uniform(-edge, edge), self.rng.uniform(-edge, edge)
                if max(abs(x), abs(z)) > self.bound + 4 and self.dry(x, z, 1.0):
                    obj, _ = make()
                    obj["position"] = r3((x, self.ground.height(x, z) - 0.15, z))
                    self.far_objs.append(obj)
                    break

    def wall_line(self, group, x, z, yaw, length, color, height=2.2, thick=0.5, seg=4.0):
        """A wall of boxes along `yaw`, each settled on the ground under it."""
        ya = math.radians(yaw)
        n = max(1, int(round(length / seg)))
        seg = length / n
        for i in range(n):
            t = -length / 2 + seg * (i + 0.5)
            cx, cz = x + math.sin(ya) * t, z + math.cos(ya) * t
            if not (self.inside(cx, cz, seg / 2) and self.free(cx, cz, seg / 2 - 0.3, pad=0.2)
                    and self.dry(cx, cz, seg / 2)):
                continue
            lo, hi = self.ground.span(cx, cz, seg / 2)
            h = height + (hi - lo)
            obj = strip(node(self.name("Wall"), rot=(0, yaw, 0), children=[
                swap(part("Block", "box", (0, h / 2, 0), (thick, h, seg + 0.02), jitter(self.rng, color, 0.02)),
                     model("wall", color, "Walls")),
                part("Cap", "box", (0, h + 0.06, 0), (thick + 0.12, 0.12, seg + 0.06),
                     [c * 0.9 for c in color], collide=False)]))
            obj["position"] = r3((cx, lo - 0.25, cz))
            self.groups.setdefault(group, []).append(obj)
            self.taken.append((cx, cz, seg / 2))

    def line_free(self, x, z, yaw, length, pad=0.6):
        ya = math.radians(yaw)
        n = max(2, int(length / 2) + 1)
        for i in range(n):
            t = -length / 2 + length * i / (n - 1)
            px, pz = x + math.sin(ya) * t, z + math.cos(ya) * t
            if not self.inside(px, pz, 0.3) or not self.free(px, pz, 0.3, pad) or not self.dry(px, pz, 0.3):
                return False
        return True

    def fence_line(self, group, x, z, yaw, length, color, height=1.2, check=True):
        """A post-and-rail fence centred at (x, z) running along `yaw`; every
        post stands on the ground and each span leans with the slope."""
        if check and not self.line_free(x, z, yaw, length):
            return None
        ya = math.radians(yaw)
        n = max(2, int(length / 2.5) + 1)
        zs = [-length / 2 + length * i / (n - 1) for i in range(n)]
        ys = [self.ground.height(x + math.sin(ya) * t, z + math.cos(ya) * t) for t in zs]
        gy = min(ys) - 0.1
        post = model("fence_post", color, "Wood", draw=DRAW_DISTANCE["small"])
        rail = model("fence_rail", color, "Wood", draw=DRAW_DISTANCE["small"])
        kids = []
        for i, (t, y) in enumerate(zip(zs, ys)):
            kids.append(swap(part("Post%d" % i, "box", (0, y - gy + height / 2 - 0.15, t), (0.16, height + 0.3, 0.16),
                                  color, collide=False), post))
        for i in range(n - 1):
            dz, dy = zs[i + 1] - zs[i], ys[i + 1] - ys[i]
            mid_z, mid_y = (zs[i] + zs[i + 1]) / 2, (ys[i] + ys[i + 1]) / 2 - gy
            pitch = -math.degrees(math.atan2(dy, dz))
            span = math.hypot(dz, dy)
            for k, ry in enumerate((height * 0.45, height * 0.85)):
                kids.append(swap(part("Rail%d_%d" % (i, k), "box", (0, mid_y + ry, mid_z), (0.06, 0.12, span + 0.1),
                                      color, rot=(pitch, 0, 0), collide=False), rail))
            kids.append(node("Span%d" % i, (0, mid_y + height / 2 - 0.1, mid_z), (pitch, 0, 0),
                             components=[box_collider((0.3, height + 0.2, span), surface="Wood")]))
        obj = node(self.name("Fence"), (x, gy, z), (0, yaw, 0), children=kids)
        self.groups.setdefault(group, []).append(obj)
        for t in zs:
            self.taken.append((x + math.sin(ya) * t, z + math.cos(ya) * t, 0.4))
        return obj

    def reserve_points(self, count, rmin, rmax, phase, slope=26.0):
        """Spreads `count` points evenly by angle between radii rmin..rmax on
        open, walkable, dry ground; each is returned as (x, y, z)."""
        pts = []
        for i in range(count):
            base = phase + i * 2 * math.pi / count
            best = None
            for t in range(600):
                # near its share of the circle first, then anywhere
                a = base + self.rng.uniform(-0.3, 0.3) if t < 300 else self.rng.uniform(0, 2 * math.pi)
                d = self.rng.uniform(rmin, rmax)
                x, z = math.cos(a) * d, math.sin(a) * d
                if not self.inside(x, z, 1.0, margin=6.0) or not self.dry(x, z, 2.5):
                    continue
                if any((x - px) ** 2 + (z - pz) ** 2 < 12 ** 2 for (px, _, pz) in pts):
                    continue
                if self.ground.slope_deg(x, z) > slope or (self.env.get("reach", True) and not self.reachable(x, z)):
                    continue
                if not self.free(x, z, 0.0, centre=0):
                    continue
                best = (x, z)
                break
            if best is None:
                raise SystemExit("%s: no room for point %d" % (self.env["name"], i))
            pts.append((best[0], self.ground.height(*best), best[1]))
            self.reserved.append(best)
        return pts

    def reachable(self, x, z, limit=38.0):
        """The straight line to the centre never climbs steeper than `limit`."""
        d = math.hypot(x, z)
        n = max(2, int(d / 2))
        prev = self.ground.height(x, z)
        for i in range(1, n + 1):
            t = 1 - i / n
            h = self.ground.height(x * t, z * t)
            if abs(h - prev) / (d / n) > math.tan(math.radians(limit)):
                return False
            if self.water is not None and h < self.water["level"] + 0.2:
                return False  # no wading: enemies keep to their bank
            prev = h
        return True


# ---------------------------------------------------------------- environments
# Each place: terrain fields, a sky, a sun, and a `dress` function that lays
# out its props. Colours are linear 0..1 RGB.

# The ground's materials, painted over each terrain's own low..high colours
# by its TerrainRenderer: an environment's "ground" picks a "slope" material
# and the slope in degrees where it takes over, a "peak" one and the share of
# the height span above which it lies, and a "low" one and the share below.
GROUND_MATERIALS = {
    "rock": [0.45, 0.44, 0.42], "sandstone": [0.72, 0.55, 0.38], "quarry rock": [0.52, 0.44, 0.38],
    "snow": [0.94, 0.95, 0.98], "mud": [0.33, 0.27, 0.19], "gravel": [0.56, 0.52, 0.47],
    "sand": [0.8, 0.7, 0.5], "grass": [0.3, 0.48, 0.2],
}


# How the ground is cut and thinned: tiles of `tileQuads` cells a side,
# which beyond `lodDistance` metres (times the graphics quality's lodScale)
# draw every second sample and every fourth beyond twice that. The play
# area's 2 m cells go in smaller tiles, so the ones behind the player are
# culled and the far ones thinned close to where they start; so do the
# backdrop's, its coarser cells thinned from further off.
TERRAIN_DETAIL = {"ground": {"tileQuads": 16, "lodDistance": 60.0},
                  "backdrop": {"tileQuads": 16, "lodDistance": 100.0}}


def terrain_renderer(env, part):
    r = dict({"type": "TerrainRenderer"}, **TERRAIN_DETAIL[part])
    g = env.get("ground", {})
    for key, colour, share in (("slope", "rockColor", "rockSlope"), ("peak", "peakColor", "peakHeight"),
                               ("low", "lowlandColor", "lowlandHeight")):
        if key in g:
            material, amount = g[key]
            r[colour] = GROUND_MATERIALS[material]
            r[share] = amount
    return r


def terrain(seed, low, high, height, feature, octaves=4, rough=0.45, size=240.0, res=121, flat=16.0,
            shape="any", stretch=(1.0, 1.0)):
    """Terrain fields; seed 0 asks pick_seed for one that gives `shape`.
    `size` is in world metres; a stretched field has smaller local sides."""
    return {"shape": shape, "stretch": stretch, "sizeX": size / stretch[0], "sizeZ": size / stretch[1],
            "resolution": res, "height": height, "seed": seed,
            "featureSize": feature, "octaves": octaves, "roughness": rough, "flatRadius": flat,
            "baseHeight": 0.0, "lowColor": low, "highColor": high}


def dress_green_valley(p):
    rng = p.rng
    # Crop fields on the flat valley floor round the start: ground cover
    # without colliders (the player walks through the rows).
    crops = [((0.72, 0.62, 0.3), (0.85, 0.74, 0.32)), ((0.36, 0.3, 0.2), (0.3, 0.55, 0.2)),
             ((0.42, 0.52, 0.22), (0.55, 0.68, 0.25))]
    flat = p.env["terrain"]["flatRadius"]
    for i, (soil, crop) in enumerate(crops):
        a = math.radians(35 + i * 115)
        d = (CENTRE_CLEAR + flat) / 2 + 1
        x, z = math.cos(a) * d, math.sin(a) * d
        w, L = 8.0, 9.0
        rows = [part("Soil", "box", (0, 0.01, 0), (w, 0.04, L), soil, collide=False)]
        for k in range(7):
            rows.append(part("Row%d" % k, "box", (-w / 2 + 0.6 + k * (w - 1.2) / 6, 0.15, 0), (0.45, 0.3, L - 0.6),
                             jitter(rng, crop, 0.03), collide=False))
        p.cover.append(node("Field%d" % i, (x, 0, z), (0, math.degrees(a) + 90, 0), children=rows))
    # Three farms: a hut with a fenced paddock and hay bales.
    for _ in range(3):
        spot = p.try_spot(12, rmin=30, rmax=75, step=1.6)
        if not spot:
            continue
        fx, fz = spot
        p.focus = p.focus or (fx, fz)
        yaw = rng.uniform(0, 360)
        obj, r = hut(rng, p.name("FarmHut"), rng.uniform(5, 6.5), rng.uniform(6, 8), 3.2,
                     jitter(rng, (0.78, 0.7, 0.55), 0.05), (0.55, 0.2, 0.14))
        obj["rotation"] = [0, round(yaw, 1), 0]
        p.add("Farms", obj, fx, fz, r)
        # a paddock fence beside it
        ya = math.radians(yaw)
        px, pz = fx + math.cos(ya) * 12, fz - math.sin(ya) * 12
        half = 6
        for ox, oz, turn in ((0, -half, 90), (0, half, 90), (-half, 0, 0), (half, 0, 0)):
            cx = px + ox * math.cos(ya) + oz * math.sin(ya)
            cz = pz - ox * math.sin(ya) + oz * math.cos(ya)
            p.fence_line("Fences", cx, cz, yaw + turn, 2 * half, (0.5, 0.38, 0.24))
        for _ in range(3):
            s = p.try_spot(1, near=(px, pz), spread=5)
            if s:
                o, fr = hay_bale(rng, p.name("Hay"))
                p.add("Farms", o, s[0], s[1], fr)
    # Long fences along field edges.
    for _ in range(7):
        L = rng.uniform(10, 18)
        spot = p.try_spot(1.0, rmin=22, rmax=95)
        if spot:
            p.fence_line("Fences", spot[0], spot[1], rng.uniform(0, 180), L, (0.5, 0.38, 0.24))
    p.scatter("Trees", 34, lambda: broadleaf(rng, p.name("Oak"), rng.uniform(6, 9.5),
                                             (0.24, 0.46, 0.17)), 3.0, rmin=20)
    p.far(30, lambda: broadleaf(rng, p.name("FarOak"), rng.uniform(7, 11), (0.26, 0.5, 0.18), far=True))
    p.scatter("Bushes", 18, lambda: bush(rng, p.name("Bush"), rng.uniform(1.4, 2.4), (0.22, 0.42, 0.16)), 1.3)
    p.scatter("Rocks", 14, lambda: rock(rng, p.name("Rock"), rng.uniform(1.0, 2.4), (0.5, 0.49, 0.45)), 1.3,
              settle="centre")


def dress_desert_outpost(p):
    rng = p.rng
    # The outpost: flat-roofed buildings behind sandbag walls.
    spot = p.try_spot(19, rmin=42, rmax=62, step=3.0)
    if spot:
        ox, oz = spot
        p.focus = (ox, oz)
        yaw = rng.uniform(0, 360)
        for i in range(3):
            a = math.radians(yaw + i * 120)
            s = p.try_spot(4.5, near=(ox + math.cos(a) * 7, oz + math.sin(a) * 7), spread=3, step=1.5)
            if s:
                o, r = hut(rng, p.name("Bunker"), rng.uniform(5, 7), rng.uniform(5, 7), 3.0,
                           jitter(rng, (0.82, 0.7, 0.52), 0.04), (0.72, 0.6, 0.44), flat_roof=True)
                p.add("Outpost", o, s[0], s[1], r)
        p.add("Outpost", watchtower(rng, p.name("Tower"), 5.5, (0.55, 0.45, 0.3), (0.7, 0.6, 0.42))[0],
              *(p.try_spot(2.5, near=(ox, oz), spread=10) or (ox + 9, oz)), 2.3)
        # a mud-brick compound wall round it, its gate facing the start
        gate = math.degrees(math.atan2(-ox, -oz))
        half = 17
        for k in range(4):
            side = gate + 90 * k
            sa = math.radians(side)
            cx, cz = ox + math.sin(sa) * half, oz + math.cos(sa) * half
            if k == 0:  # two wall pieces either side of the gate
                for off in (-1, 1):
                    ta = math.radians(side + 90)
                    gx, gz = cx + math.sin(ta) * off * 10.5, cz + math.cos(ta) * off * 10.5
                    p.wall_line("Outpost", gx, gz, side + 90, 13, (0.78, 0.65, 0.46))
            else:
                p.wall_line("Outpost", cx, cz, side + 90, 2 * half + 0.5, (0.78, 0.65, 0.46))
    for _ in range(12):
        L = rng.uniform(4, 8)
        spot = p.try_spot(L / 2, rmin=16, rmax=90, step=1.4)
        if spot:
            w = sandbag_wall(rng, p.name("Sandbags"), L)
            w["rotation"] = [0, round(rng.uniform(0, 180), 1), 0]
            p.add("Sandbags", w, spot[0], spot[1], L / 2, sink=0.1)
    p.scatter("Sandbags", 5, lambda: sandbag_nest(rng, p.name("Nest")), 3.0, step=1.0)
    p.scatter("Palms", 18, lambda: palm(rng, p.name("Palm"), rng.uniform(6, 9)), 1.2, rmin=18)
    p.scatter("Crates", 10, lambda: crate_stack(rng, p.name("Crates"), (0.6, 0.5, 0.3)), 1.8, step=0.8)
    p.scatter("Barrels", 12, lambda: barrel(rng, p.name("Barrel"), (0.35, 0.4, 0.25)), 0.5)
    p.scatter("Rocks", 14, lambda: rock(rng, p.name("Rock"), rng.uniform(1.2, 3.0), (0.72, 0.56, 0.4)), 1.5,
              settle="centre")


def dress_snowy_pass(p):
    rng = p.rng
    snow = (0.95, 0.96, 1.0)
    p.scatter("Pines", 56, lambda: pine(rng, p.name("Pine"), rng.uniform(7, 13), (0.13, 0.26, 0.18),
                                        snow=snow), 1.8, rmin=20)
    p.far(16, lambda: pine(rng, p.name("FarPine"), rng.uniform(9, 14), (0.13, 0.26, 0.18), far=True))
    p.scatter("Rocks", 30, lambda: rock(rng, p.name("Rock"), rng.uniform(1.2, 3.5), (0.45, 0.46, 0.5),
                                        snow=snow), 1.8, settle="centre")
    for _ in range(3):
        s = p.try_spot(5, rmin=30, rmax=70, step=1.5)
        if s:
            o, r = hut(rng, p.name("Cabin"), 5, 6, 3.0, (0.42, 0.3, 0.2), snow)
            p.add("Cabins", o, s[0], s[1], r)
    p.scatter("Crates", 6, lambda: crate_stack(rng, p.name("Crates"), (0.45, 0.4, 0.3)), 1.8, step=0.8)


def dress_forest_camp(p):
    rng = p.rng
    # The camp: tents round a fire in a clearing.
    spot = p.try_spot(14, rmin=35, rmax=55, step=2.0)
    if spot:
        cx, cz = spot
        p.focus = (cx, cz)
        o, r = campfire(rng, p.name("Campfire"))
        p.add("Camp", o, cx, cz, r)
        for i in range(4):
            a = i * math.pi / 2 + rng.uniform(-0.3, 0.3)
            s = p.try_spot(2.6, near=(cx + math.cos(a) * 7, cz + math.sin(a) * 7), spread=2, step=1.0, pad=0.5)
            if s:
                o, r = tent(rng, p.name("Tent"), jitter(rng, (0.35, 0.4, 0.22), 0.05))
                o["rotation"] = [0, round(math.degrees(math.atan2(cx - s[0], cz - s[1])), 1), 0]
                p.add("Camp", o, s[0], s[1], r)
        s = p.try_spot(2.5, near=(cx, cz), spread=14)
        if s:
            p.add("Camp", watchtower(rng, p.name("Tower"), 6)[0], s[0], s[1], 2.3)
        for _ in range(3):
            s = p.try_spot(1.8, near=(cx, cz), spread=12)
            if s:
                o, r = crate_stack(rng, p.name("Crates"), (0.4, 0.42, 0.25))
                p.add("Camp", o, s[0], s[1], r)
    p.scatter("Tents", 4, lambda: tent(rng, p.name("Tent"), jitter(rng, (0.35, 0.4, 0.22), 0.05)), 2.6, step=1.0)
    # A ring of trees close round the start hems it in; the rest fill the wood.
    p.scatter("Trees", 26, lambda: pine(rng, p.name("Pine"), rng.uniform(10, 16), (0.12, 0.3, 0.14)), 1.6,
              rmin=15, rmax=30, pad=1.0)
    p.scatter("Trees", 75, lambda: pine(rng, p.name("Pine"), rng.uniform(9, 16), (0.12, 0.3, 0.14)), 1.6,
              rmin=30, pad=1.5)
    p.scatter("Trees", 30, lambda: broadleaf(rng, p.name("Oak"), rng.uniform(8, 12), (0.2, 0.38, 0.14)), 2.5,
              rmin=16, pad=0.5)
    p.far(60, lambda: pine(rng, p.name("FarPine"), rng.uniform(12, 18), (0.12, 0.3, 0.14), far=True))
    p.scatter("Logs", 12, lambda: log_pile(rng, p.name("Logs")), 2.2, step=0.9)
    p.scatter("Bushes", 22, lambda: bush(rng, p.name("Fern"), rng.uniform(1.0, 1.8), (0.2, 0.36, 0.12)), 1.0)
    p.scatter("Rocks", 10, lambda: rock(rng, p.name("Rock"), rng.uniform(0.8, 2.0), (0.42, 0.42, 0.38)), 1.2,
              settle="centre")


def ridge_tracks(p, bearings=(0, 90, 180, 270), width=4.0, walkable=1, max_slope=38.0):
    """Earth ramps from the ridge's flat top down to the fields, one per
    bearing (degrees from +z). The ridge's flanks are steeper than anything
    can walk, so without them the top is an island of the navigation mesh:
    zombies, who must reach the player to strike, stood at the foot of the
    drop below him for good. Each ramp is a walkable box from the last point
    of the flat top to the first gentle ground below, the slope kept under
    `max_slope`; it is reserved so no prop blocks it."""
    for b in bearings:
        dx, dz = math.sin(math.radians(b)), math.cos(math.radians(b))
        top = p.ground.height(0, 0)
        r0 = next((r for r in frange(8, 80, 0.5) if p.ground.height(dx * r, dz * r) < top - 0.3), None)
        if r0 is None:
            continue
        r0 -= 1.0
        r1 = next((r for r in frange(r0 + 4, 90, 0.5)
                   if p.ground.slope_deg(dx * r, dz * r) < 12 and p.ground.height(dx * r, dz * r) < top - 2), None)
        if r1 is None:
            continue
        h0, h1 = p.ground.height(dx * r0, dz * r0), p.ground.height(dx * r1, dz * r1)
        # Long enough for the slope limit, running on where the ground is gentle.
        r1 = max(r1, r0 + (h0 - h1) / math.tan(math.radians(max_slope)))
        h1 = p.ground.height(dx * r1, dz * r1)
        run, drop = r1 - r0, h0 - h1
        length = math.hypot(run, drop) + 1.0
        pitch = math.degrees(math.atan2(drop, run))
        mid = (r0 + r1) / 2
        thick = 0.6
        # The top face runs from the ridge edge to the field; the box sits
        # half its thickness under that line.
        cy = (h0 + h1) / 2 - thick / 2 / math.cos(math.radians(pitch))
        ramp = part(p.name("Track"), "box", (dx * mid, cy, dz * mid), (width, thick, length), (0.5, 0.44, 0.32),
                    rot=(pitch, b, 0), collider=dict(box_collider(), navArea=walkable))
        p.groups.setdefault("Tracks", []).append(ramp)
        for t in frange(r0, r1, width / 2):
            p.taken.append((dx * t, dz * t, width / 2 + 0.5))


def dress_sniper_ridge(p):
    rng = p.rng
    ridge_tracks(p)
    # On the ridge: a radio mast and an ammunition dump at its ends.
    for end in (-1, 1):
        s = p.try_spot(2.0, near=(end * 34, 0), spread=6, step=0.5)
        if s:
            o, r = mast(rng, p.name("Mast")) if end > 0 else crate_stack(rng, p.name("Ammo"), (0.35, 0.4, 0.25))
            p.add("Ridge", o, s[0], s[1], r)
    # Watchtowers and sandbag nests down in the fields where enemies stand.
    p.scatter_ring("Towers", 5, lambda: watchtower(rng, p.name("Tower"), rng.uniform(6, 8)), 2.5, 60, 120,
                   step=1.2)
    if p.groups.get("Towers"):
        t = p.groups["Towers"][0]["position"]
        p.focus = (t[0], t[2])
    p.scatter("Nests", 6, lambda: sandbag_nest(rng, p.name("Nest")), 3.0, rmin=40, step=1.0)
    for _ in range(6):
        L = rng.uniform(4, 7)
        s = p.try_spot(L / 2, rmin=14, rmax=30, step=1.0)
        if s:
            w = sandbag_wall(rng, p.name("Cover"), L)
            w["rotation"] = [0, round(math.degrees(math.atan2(s[0], s[1])) + 90, 1), 0]
            p.add("Cover", w, s[0], s[1], L / 2, sink=0.1)
    p.scatter("Rocks", 22, lambda: rock(rng, p.name("Rock"), rng.uniform(1.5, 3.5), (0.55, 0.5, 0.42)), 2.0,
              settle="centre")
    p.scatter("Trees", 16, lambda: broadleaf(rng, p.name("Tree"), rng.uniform(5, 8), (0.35, 0.42, 0.2)), 2.5,
              rmin=40)
    p.scatter("Bushes", 14, lambda: bush(rng, p.name("Bush"), rng.uniform(1.0, 2.0), (0.4, 0.45, 0.22)), 1.0)
    p.scatter("Crates", 5, lambda: crate_stack(rng, p.name("Crates")), 1.8, rmin=40, step=0.8)


def dress_riverside_village(p):
    rng = p.rng
    wl = p.water["level"]
    # The bridge: the narrowest crossing of the river channel near the village.
    side = p.water["side"]
    best = None
    for i in range(-25, 26):
        x = i * 2.0
        zs = [side * (20 + k * 0.5) for k in range(0, 161)]
        hs = [p.ground.height(x, z) for z in zs]
        deepest = min(range(len(zs)), key=lambda k: hs[k])
        if hs[deepest] >= wl - 0.3:
            continue
        lo = hi = deepest
        while lo > 0 and hs[lo - 1] < wl:
            lo -= 1
        while hi < len(zs) - 1 and hs[hi + 1] < wl:
            hi += 1
        if lo == 0 or hi == len(zs) - 1:
            continue  # no dry bank within reach on one side
        a, b = sorted((zs[lo], zs[hi]))
        score = (b - a) + abs(x) * 0.2
        if best is None or score < best[0]:
            best = (score, x, a, b)
    if best:
        _, bx, a, b = best
        length = (b - a) + 8
        cz = (a + b) * 0.5
        deck = max(p.ground.height(bx, a - 3), p.ground.height(bx, b + 3), wl + 0.6) + 0.3
        kids = []
        wood = (0.48, 0.34, 0.2)
        kids.append(part("Deck", "box", (0, 0, 0), (3.2, 0.3, length), wood))
        for side in (-1, 1):
            kids.append(part("Rail%d" % (side > 0), "box", (side * 1.5, 0.7, 0), (0.12, 0.1, length), wood,
                             collide=False))
            kids.append(node("Guard%d" % (side > 0), (side * 1.5, 0.5, 0),
                             components=[box_collider((0.2, 1.0, length), surface="Wood")]))
            n = int(length / 2.5) + 1
            for k in range(n):
                z = -length / 2 + k * length / (n - 1)
                kids.append(part("Post%d_%d" % (side > 0, k), "box", (side * 1.5, 0.4, z), (0.14, 0.8, 0.14), wood,
                                 collide=False))
        for k in range(3):
            z = -length / 4 + k * length / 4
            pile_h = deck - (p.ground.height(bx, cz + z) - 0.5)
            kids.append(part("Pile%d" % k, "cylinder", (0, -pile_h / 2, z), (0.5, pile_h, 0.5), (0.35, 0.26, 0.16),
                             surface="Wood"))
        # ramps down to the banks
        for side in (-1, 1):
            zb = cz + side * (length / 2 + 1.8)
            gb = p.ground.height(bx, zb)
            drop = deck - gb
            if drop > 0.2:
                ang = math.degrees(math.atan2(drop, 3.6))
                kids.append(part("Ramp%d" % (side > 0), "box", (0, -drop / 2, side * (length / 2 + 1.6)),
                                 (3.2, 0.3, math.hypot(3.6, drop)), wood, rot=(side * ang, 0, 0)))
        obj = node("Bridge", (bx, deck, cz), children=kids)
        p.groups.setdefault("Bridges", []).append(obj)
        p.taken.append((bx, cz, length / 2 + 3))
        p.bridge = (bx, cz, length)
        p.focus = (bx, cz)
    # Houses in two rows by the village street.
    palette = [(0.85, 0.8, 0.68), (0.78, 0.62, 0.45), (0.9, 0.88, 0.82), (0.7, 0.55, 0.42)]
    roofs = [(0.55, 0.2, 0.14), (0.35, 0.3, 0.3), (0.5, 0.28, 0.16)]
    p.scatter("Houses", 9, lambda: house(rng, p.name("House"), rng.choice(palette), rng.choice(roofs)), 5.0,
              rmin=20, rmax=70, step=1.5, pad=3.0)
    p.scatter("Village", 2, lambda: well(rng, p.name("Well")), 1.2, rmin=16, rmax=40)
    for _ in range(6):
        L = rng.uniform(8, 14)
        s = p.try_spot(1.0, rmin=18, rmax=80)
        if s:
            p.fence_line("Fences", s[0], s[1], rng.uniform(0, 180), L, (0.55, 0.45, 0.32))
    p.scatter("Trees", 30, lambda: broadleaf(rng, p.name("Willow"), rng.uniform(6, 10), (0.3, 0.48, 0.2)), 3.0,
              rmin=16)
    p.far(24, lambda: broadleaf(rng, p.name("FarWillow"), rng.uniform(7, 10), (0.3, 0.48, 0.2), far=True))
    p.scatter("Crates", 5, lambda: crate_stack(rng, p.name("Crates")), 1.8, step=0.8)
    p.scatter("Barrels", 6, lambda: barrel(rng, p.name("Barrel"), (0.45, 0.32, 0.2)), 0.5)
    p.scatter("Rocks", 12, lambda: rock(rng, p.name("Rock"), rng.uniform(0.8, 1.8), (0.48, 0.47, 0.44)), 1.0,
              settle="centre")


def dress_dusk_quarry(p):
    rng = p.rng
    # The pit: three stepped benches of rock around the floor.
    wall_col = (0.58, 0.42, 0.3)
    radius0 = p.env["pit_radius"]
    segs = 28
    for tier in range(3):
        rad = radius0 + tier * 7
        hgt = 4.0 + tier * 4.5
        for i in range(segs):
            a = 2 * math.pi * (i + 0.5 * tier) / segs
            x, z = math.cos(a) * (rad + 4), math.sin(a) * (rad + 4)
            seg_len = 2 * math.pi * (rad + 4) / segs + 1.5
            lo, hi = p.ground.span(x, z, 4.5)
            top = hi + hgt + rng.uniform(-0.8, 0.8)
            h = top - (lo - 1.5)
            col = jitter(rng, [c * (1 - 0.06 * tier) for c in wall_col], 0.03)
            o = part("Bench%d_%02d" % (tier, i), "box", (0, h / 2, 0), (seg_len, h, 9), col)
            g = node(p.name("Rim"), rot=(0, -math.degrees(a) + 90, 0), children=[o])
            g["position"] = r3((x, lo - 1.5, z))
            p.groups.setdefault("PitWalls", []).append(g)
    p.pit = radius0
    inner = radius0 - 3
    p.scatter("Machinery", 3, lambda: machine(rng, p.name("Digger"), jitter(rng, (0.85, 0.62, 0.12), 0.04)), 3.5,
              rmin=22, rmax=inner, step=1.2)
    p.scatter("Machinery", 2, lambda: conveyor(rng, p.name("Conveyor"), (0.4, 0.38, 0.34)), 8.0, rmin=25,
              rmax=inner, step=2.0)
    p.scatter("Piles", 8, lambda: gravel_pile(rng, p.name("Gravel"), (0.6, 0.5, 0.42)), 3.0, rmax=inner)
    p.scatter("Crates", 12, lambda: crate_stack(rng, p.name("Crates"), (0.5, 0.42, 0.3)), 1.8, rmax=inner,
              step=0.8)
    p.scatter("Crates", 10, lambda: crate(rng, p.name("Crate"), rng.uniform(0.9, 1.4)), 1.0, rmax=inner)
    p.scatter("Barrels", 10, lambda: barrel(rng, p.name("Barrel"), (0.6, 0.18, 0.1)), 0.5, rmax=inner)
    p.scatter("Rocks", 24, lambda: rock(rng, p.name("Boulder"), rng.uniform(1.5, 3.5), (0.55, 0.42, 0.32)), 2.0,
              rmax=inner, settle="centre")
    o, r = hut(rng, p.name("Shed"), 6, 8, 3.2, (0.45, 0.45, 0.48), (0.3, 0.3, 0.32), flat_roof=True)
    s = p.try_spot(r, rmin=25, rmax=inner, step=1.2)
    if s:
        p.add("Sheds", o, s[0], s[1], r)


ENVIRONMENTS = [
    {"name": "green_valley", "title": "Green Valley", "scene": 2, "bound": 100.0,
     "terrain": terrain(0, [0.28, 0.5, 0.18], [0.52, 0.62, 0.28], 30, 120, flat=26.0, shape="valley"),
     "sky": {"skyTop": [0.26, 0.48, 0.86], "skyHorizon": [0.76, 0.85, 0.93], "fogColor": [0.74, 0.83, 0.9],
             "fogStart": 60, "fogEnd": 300, "cloudCover": 0.45},
     "sun": {"rotation": [48, 35, 0], "color": [1.0, 0.96, 0.88], "intensity": 0.85,
             "skyAmbient": [0.3, 0.36, 0.46], "groundAmbient": [0.2, 0.22, 0.14]},
     "ground": {"slope": ("rock", 28)},
     "spawn": (30, 80), "waypoints": (20, 55),
     "dress": dress_green_valley},
    {"name": "desert_outpost", "title": "Desert Outpost", "scene": 3, "bound": 100.0,
     "terrain": terrain(0, [0.8, 0.64, 0.42], [0.97, 0.87, 0.63], 16, 46, octaves=3, rough=0.3, shape="dunes"),
     "sky": {"skyTop": [0.3, 0.52, 0.84], "skyHorizon": [0.94, 0.86, 0.7], "fogColor": [0.92, 0.84, 0.68],
             "fogStart": 50, "fogEnd": 260, "cloudCover": 0.2},
     "sun": {"rotation": [62, -40, 0], "color": [1.0, 0.94, 0.8], "intensity": 0.95,
             "skyAmbient": [0.36, 0.38, 0.44], "groundAmbient": [0.34, 0.28, 0.2]},
     "ground": {"slope": ("sandstone", 20)},
     "spawn": (28, 80), "waypoints": (18, 55),
     "dress": dress_desert_outpost},
    {"name": "snowy_pass", "title": "Snowy Pass", "scene": 4, "bound": 100.0,
     "terrain": terrain(0, [0.8, 0.83, 0.88], [1.0, 1.0, 1.0], 46, 100, octaves=5, rough=0.45, flat=20.0,
                        shape="pass"),
     "sky": {"skyTop": [0.52, 0.6, 0.72], "skyHorizon": [0.84, 0.87, 0.92], "fogColor": [0.82, 0.85, 0.9],
             "fogStart": 20, "fogEnd": 190, "cloudCover": 0.6},
     "sun": {"rotation": [40, 160, 0], "color": [0.9, 0.94, 1.0], "intensity": 0.9,
             "skyAmbient": [0.4, 0.44, 0.52], "groundAmbient": [0.36, 0.38, 0.42]},
     "ground": {"slope": ("rock", 32)},
     "spawn": (28, 78), "waypoints": (18, 50),
     "mountains": {"count": 10, "rmin": 180, "rmax": 260, "height": (70, 140), "rock": [0.42, 0.44, 0.5],
                   "snow": [0.95, 0.96, 1.0]},
     "dress": dress_snowy_pass},
    {"name": "forest_camp", "title": "Forest Camp", "scene": 5, "bound": 100.0,
     "terrain": terrain(0, [0.2, 0.32, 0.13], [0.36, 0.38, 0.2], 9, 45, octaves=4, rough=0.5, shape="any"),
     "sky": {"skyTop": [0.34, 0.48, 0.62], "skyHorizon": [0.6, 0.68, 0.6], "fogColor": [0.58, 0.66, 0.58],
             "fogStart": 12, "fogEnd": 125, "farClip": 140, "cloudCover": 0.5},
     "sun": {"rotation": [55, 60, 0], "color": [1.0, 0.95, 0.82], "intensity": 0.8,
             "skyAmbient": [0.26, 0.32, 0.34], "groundAmbient": [0.14, 0.17, 0.1]},
     "ground": {"slope": ("rock", 30), "low": ("mud", 0.22)},
     "spawn": (26, 75), "waypoints": (18, 50),
     "dress": dress_forest_camp},
    {"name": "sniper_ridge", "title": "Sniper Ridge", "scene": 6, "bound": 130.0,
     "terrain": terrain(0, [0.5, 0.52, 0.3], [0.62, 0.55, 0.42], 44, 90, octaves=4, rough=0.4, size=300.0,
                        flat=20.0, shape="ridge", stretch=(2.5, 1.0)),
     "sky": {"skyTop": [0.2, 0.42, 0.85], "skyHorizon": [0.74, 0.82, 0.92], "fogColor": [0.72, 0.8, 0.9],
             "fogStart": 140, "fogEnd": 420, "cloudCover": 0.35},
     "sun": {"rotation": [40, -20, 0], "color": [1.0, 0.97, 0.9], "intensity": 0.9,
             "skyAmbient": [0.28, 0.34, 0.46], "groundAmbient": [0.2, 0.2, 0.14]},
     "ground": {"slope": ("rock", 26)},
     "spawn": (55, 115), "waypoints": (40, 95), "reach": False,
     "mountains": {"count": 9, "rmin": 340, "rmax": 395, "height": (22, 40), "rock": [0.5, 0.5, 0.4],
                   "ranges": True},
     "dress": dress_sniper_ridge},
    {"name": "riverside_village", "title": "Riverside Village", "scene": 7, "bound": 100.0,
     "terrain": terrain(0, [0.36, 0.42, 0.24], [0.4, 0.56, 0.24], 10, 40, octaves=4, rough=0.45, shape="river",
                        stretch=(3.0, 1.0)),
     "sky": {"skyTop": [0.3, 0.5, 0.82], "skyHorizon": [0.8, 0.85, 0.9], "fogColor": [0.78, 0.83, 0.88],
             "fogStart": 50, "fogEnd": 260, "cloudCover": 0.5},
     "sun": {"rotation": [42, 110, 0], "color": [1.0, 0.96, 0.9], "intensity": 0.85,
             "skyAmbient": [0.3, 0.36, 0.44], "groundAmbient": [0.18, 0.22, 0.16]},
     "ground": {"slope": ("rock", 30), "low": ("mud", 0.2)},
     "spawn": (26, 78), "waypoints": (18, 55),
     "water": {"level": -1.4, "color": [0.2, 0.42, 0.58, 0.72]},
     "dress": dress_riverside_village},
    {"name": "dusk_quarry", "title": "Dusk Quarry", "scene": 8, "bound": 100.0,
     "terrain": terrain(0, [0.42, 0.34, 0.28], [0.68, 0.52, 0.38], 40, 110, octaves=5, rough=0.4, flat=42.0,
                        shape="pit"),
     "sky": {"skyTop": [0.24, 0.2, 0.42], "skyHorizon": [0.98, 0.56, 0.3], "fogColor": [0.82, 0.5, 0.34],
             "fogStart": 30, "fogEnd": 230, "cloudCover": 0.4},
     "sun": {"rotation": [22, 250, 0], "color": [1.0, 0.68, 0.42], "intensity": 0.95,
             "skyAmbient": [0.36, 0.3, 0.42], "groundAmbient": [0.3, 0.2, 0.15]},
     "ground": {"slope": ("quarry rock", 24), "low": ("gravel", 0.12)},
     "spawn": (24, 58), "waypoints": (16, 48),
     "pit_radius": 66.0,
     "dress": dress_dusk_quarry},
]


# ---------------------------------------------------------------- terrain choice

TERRAIN_FIELDS = ("sizeX", "sizeZ", "resolution", "height", "seed", "featureSize", "octaves", "roughness",
                  "flatRadius", "baseHeight", "lowColor", "highColor")


def point_height(p, seed, x, z):
    """The terrain formula at world (x, z) (no grid), for scoring seeds."""
    x, z = x / p.get("stretch", (1, 1))[0], z / p.get("stretch", (1, 1))[1]
    norm, amp = 0.0, 1.0
    for _ in range(p["octaves"]):
        norm += amp
        amp *= p["roughness"]
    s, a, freq = 0.0, 1.0, 1.0 / p["featureSize"]
    for o in range(p["octaves"]):
        s += a * _value_noise(x * freq, z * freq, (seed + o * 7919) & M32)
        a *= p["roughness"]
        freq *= 2
    v = p["baseHeight"] + (s / norm - 0.5) * p["height"]
    d = math.hypot(x, z)
    flat = p["flatRadius"]
    if flat > 0:
        t = min(max((d - flat) / (0.5 * flat), 0.0), 1.0)
        v = p["baseHeight"] + (v - p["baseHeight"]) * _smooth(t)
    return v


def ring(rmin, rmax, n=10, m=24):
    for i in range(n):
        d = rmin + (rmax - rmin) * (i + 0.5) / n
        for j in range(m):
            a = 2 * math.pi * (j + 0.5 * (i % 2)) / m
            yield math.cos(a) * d, math.sin(a) * d


def shape_score(env, seed):
    """Higher is better for the place's intended landform. Except for the
    pit and the ridge, the ground just outside the flat start must stay near
    its height, or the flat disc reads as a step."""
    p, shape = env["terrain"], env["terrain"]["shape"]
    h = lambda x, z: point_height(p, seed, x, z)  # noqa: E731
    f = p["flatRadius"]
    rim = [abs(h(x, z)) for x, z in ring(f * 1.2, f * 2.0, 3)]
    rim = sum(rim) / len(rim)
    if shape == "valley":  # hills all round a low middle
        vals = [h(x, z) for x, z in ring(55, 110)]
        return sum(vals) / len(vals) + min(vals) - 3 * rim
    if shape == "pit":  # walls all round a wide floor
        vals = [h(x, z) for x, z in ring(f * 1.5, f * 2.4)]
        return sum(vals) / len(vals) + min(vals)
    if shape == "pass":  # high east and west, open north and south
        ew = [h(x, z) for x, z in ring(45, 115) if abs(x) > abs(z) * 1.5]
        ns = [h(x, z) for x, z in ring(30, 100) if abs(z) > abs(x) * 1.5]
        return sum(ew) / len(ew) - abs(sum(ns) / len(ns)) - 3 * rim
    if shape == "ridge":  # the start on high ground above open fields, no hill higher nearby
        near = [h(x, z) for x, z in ring(40, 140)]
        return -sum(near) / len(near) - max(near)
    if shape == "river":  # a band of water right across, off the start
        level, frac, near, _ = river_level(p, seed)
        if near:
            return -1e9
        return -abs(frac - 0.12) * 60 - rim
    return -rim


def river_level(p, seed):
    """The lowest water level that makes a river right across the play area
    (along x, on one side of the start): (level, wet fraction of the area,
    whether water comes near the start, the side: +1 north, -1 south)."""
    best = None
    for side in (1, -1):
        line = []
        for x in frange(-110, 110, 10):
            line.append(min(point_height(p, seed, x, side * z) for z in frange(28, 88, 6)))
        level = max(line) + 0.5
        if best is None or level < best[0]:
            best = (level, side)
    best, side = best
    cells = [(x, z) for x in frange(-110, 110, 10) for z in frange(-110, 110, 10)]
    wet = [(x, z) for x, z in cells if point_height(p, seed, x, z) < best]
    near = any(math.hypot(x, z) < 24 for x, z in wet)
    return best, len(wet) / len(cells), near, side


def pick_seed(env, taken):
    """The best-scoring seed not used by an earlier place (each place is its own land)."""
    p = env["terrain"]
    if p["seed"]:
        return p["seed"]
    count = 400
    return max((s for s in range(1, count) if s not in taken), key=lambda s: (shape_score(env, s), -s))


# ---------------------------------------------------------------- assembly

def terrain_component(p):
    c = {"type": "Terrain"}
    for k in TERRAIN_FIELDS:
        v = p[k]
        c[k] = r3(v) if isinstance(v, list) else (round(v, 3) if isinstance(v, float) else v)
    return c


def backdrop(place):
    """A wide, coarse terrain of the same noise under the playable one: it
    carries the land on to the horizon. It sits low enough that it never
    shows through inside, and its colours follow the same height ramp."""
    main = place.ground
    env = place.env
    size = env.get("backdrop_size", 620.0 if env["bound"] <= 100 else 820.0)
    p = dict(main.p)
    p.update(sizeX=size / main.stretch[0], sizeZ=size / main.stretch[1], resolution=env.get("backdrop_res", 113))
    coarse = TerrainField(p, stretch=main.stretch)
    worst = max(coarse.local_height(*main_xz) - main.local_height(*main_xz)
                for main_xz in ((x, z) for x in frange(-main.p["sizeX"] / 2, main.p["sizeX"] / 2, 1.0 / main.stretch[0])
                                for z in frange(-main.p["sizeZ"] / 2, main.p["sizeZ"] / 2, 1.0 / main.stretch[1])))
    drop = round(max(worst, 0.0) + 0.35, 2)
    p["lowColor"] = [min(max(c, 0.0), 1.0) for c in main.colour_at(coarse.low)]
    p["highColor"] = [min(max(c, 0.0), 1.0) for c in main.colour_at(coarse.high)]
    coarse.offset = (0.0, -drop, 0.0)
    place.backdrop = coarse
    return p, drop


def frange(a, b, step):
    n = int(round((b - a) / step))
    return [a + i * step for i in range(n + 1)]


def mountains(place, peaks):
    rng = random.Random(place.env["name"] + "/mountains")
    kids = []
    for i in range(peaks["count"]):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / peaks["count"] + 0.3
        d = rng.uniform(peaks["rmin"], peaks["rmax"])
        x, z = math.cos(a) * d, math.sin(a) * d
        hgt = rng.uniform(*peaks["height"])
        ground = place.backdrop.height(x, z) - 4
        if peaks.get("ranges"):  # long rounded ridges, half sunk
            w = rng.uniform(160, 260)
            body = part("Rock", "sphere", (0, 0, 0), (w, hgt * 2, w * rng.uniform(0.25, 0.4)),
                        jitter(rng, peaks["rock"], 0.03), collide=False)
            yaw = math.degrees(a) + 90 + rng.uniform(-20, 20)
            kids.append(node("Range%02d" % i, (x, ground - hgt * 0.25, z), (0, yaw, 0), children=[body]))
        else:
            w = hgt * rng.uniform(1.5, 2.2)
            body = part("Rock", "cone", (0, hgt / 2, 0), (w, hgt, w * rng.uniform(0.8, 1.1)),
                        jitter(rng, peaks["rock"], 0.03), collide=False)
            f = rng.uniform(0.32, 0.45)
            cap = part("Snow", "cone", (0, hgt - f * hgt / 2 + 0.3, 0), (w * f * 1.05, hgt * f, w * f * 1.05),
                       peaks["snow"], collide=False)
            kids.append(node("Peak%02d" % i, (x, ground, z), (0, rng.uniform(0, 360), 0), children=[body, cap]))
    return kids


def bounds(place):
    b = place.bound
    g = place.ground
    lo, hi = g.low - 5, g.high + 30
    y, h = (lo + hi) / 2, hi - lo
    walls = []
    for name, pos, size in (("North", (0, y, b + 0.5), (2 * b + 2, h, 1)),
                            ("South", (0, y, -b - 0.5), (2 * b + 2, h, 1)),
                            ("East", (b + 0.5, y, 0), (1, h, 2 * b + 2)),
                            ("West", (-b - 0.5, y, 0), (1, h, 2 * b + 2))):
        walls.append(node(name, pos, components=[box_collider(size)]))
    return node("Bounds", children=walls)


def points(stem, pts):
    return [node("%s%d" % (stem, i), (x, y, z), tag=None) for i, (x, y, z) in enumerate(pts)]


def camel(name):
    return "".join(w.capitalize() for w in name.split("_"))


def build(env, taken_seeds):
    env["terrain"]["seed"] = pick_seed(env, taken_seeds)
    taken_seeds.add(env["terrain"]["seed"])
    if env["terrain"]["shape"] == "river":
        level, _, _, side = river_level(env["terrain"], env["terrain"]["seed"])
        env["water"].update(level=round(level, 2), side=side)
    place = Place(env)
    sp_min, sp_max = env["spawn"]
    wp_min, wp_max = env["waypoints"]
    spawns = place.reserve_points(8, sp_min, sp_max, phase=0.2)
    waypoints = place.reserve_points(8, wp_min, wp_max, phase=0.2 + math.pi / 8)
    env["dress"](place)

    st = env["terrain"]["stretch"]
    scale = [st[0], 1, st[1]] if tuple(st) != (1.0, 1.0) else None
    ground = node("Ground", scale=scale, components=[terrain_component(env["terrain"]), terrain_renderer(env, "ground"),
                                                     {"type": "TerrainCollider"}])
    bp, drop = backdrop(place)
    back_kids = (mountains(place, env["mountains"]) if "mountains" in env else []) + place.far_objs
    back = node("Backdrop", scale=scale, components=[terrain_component(bp), terrain_renderer(env, "backdrop")])
    back["position"] = [0, -drop, 0]
    props = [node(g, children=objs, tag=None) for g, objs in place.groups.items()]
    kids = [ground, back, bounds(place), node("Props", children=props, tag=None)]
    if back_kids:
        kids.insert(2, node("Far", children=back_kids, tag=None))
    if place.cover:
        kids.append(node("Cover", children=place.cover, tag=None))
    if place.water:
        w = place.water
        size = bp["sizeX"] * place.ground.stretch[0]
        kids.append(node("Water", (0, w["level"], 0), scale=(size, 1, size), components=[
            model("water", w["color"][:3], "Water", alpha=w["color"][3])]))
    kids.append(node("SpawnPoints", children=points("Slot", spawns), tag=None))
    kids.append(node("Waypoints", children=points("WP", waypoints), tag=None))
    art = node("Env" + camel(env["name"]), children=kids, tag=None)

    s = env["sun"]
    sky = node(camel(env["name"]) + "Sun", rot=s["rotation"], tag=None, components=[
        {"type": "Light", "lightType": 0, "color": r3(s["color"]), "intensity": s["intensity"],
         "skyAmbient": r3(s["skyAmbient"]), "groundAmbient": r3(s["groundAmbient"])}])

    # The preview looks from just behind the start towards the place's main
    # feature, from a little above eye height.
    fx, fz = place.focus if place.focus else (0.0, 40.0)
    d = math.hypot(fx, fz)
    yaw = math.degrees(math.atan2(fx, fz))
    eye = env.get("preview_height", 4.0)
    cam_pos = (-fx / d * 6, eye, -fz / d * 6)
    pitch = math.degrees(math.atan2(eye - place.ground.height(fx, fz) - 1.0, d + 6))
    cam_rot = (round(pitch, 1), round(yaw, 1), 0)
    camera = dict(type="Camera", fieldOfView=60, clearFlags=0, fog=True, farClip=1000)
    camera.update({k: (r3(v) if isinstance(v, list) else v) for k, v in env["sky"].items()})
    preview = {"name": "preview_" + env["name"], "objects": [
        {"template": "env_%s_art" % env["name"]},
        {"template": "env_%s_sky" % env["name"]},
        node("Camera", cam_pos, cam_rot, tag=None, components=[camera, {"type": "AudioListener"}])]}
    return art, sky, preview, place


def _compact(v):
    return json.dumps(v, separators=(", ", ": "))


def _emit(o, pad):
    """An object on one line, its children one per line below it."""
    if not isinstance(o, dict) or "children" not in o:
        return pad + _compact(o)
    head = ", ".join("%s: %s" % (json.dumps(k), _compact(v)) for k, v in o.items() if k != "children")
    kids = ",\n".join(_emit(c, pad + "  ") for c in o["children"])
    return "%s{%s%s\"children\": [\n%s\n%s]}" % (pad, head, ", " if head else "", kids, pad)


def dump(obj, path):
    if "objects" in obj:  # a scene
        body = ",\n".join(_emit(o, "  ") for o in obj["objects"])
        text = "{\"name\": %s, \"objects\": [\n%s\n]}" % (json.dumps(obj["name"]), body)
    else:
        text = _emit(obj, "")
    json.loads(text)  # the layout must stay valid JSON
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    import sys
    only = set(sys.argv[1:])
    seeds = set()
    for env in ENVIRONMENTS:
        art, sky, preview, place = build(env, seeds)
        if only and env["name"] not in only:
            continue
        dump(art, os.path.join(TEMPLATES, "env_%s_art.json" % env["name"]))
        dump(sky, os.path.join(TEMPLATES, "env_%s_sky.json" % env["name"]))
        dump(preview, os.path.join(SCENES, "preview_%s.json" % env["name"]))
        n = sum(len(v) for v in place.groups.values())
        print("%-18s seed %3d  props %3d  ground %.1f..%.1f" % (env["name"], env["terrain"]["seed"], n,
                                                                 place.ground.low, place.ground.high))


if __name__ == "__main__":
    main()
