"""The props the environments stand about: trees (broadleaf, pine, palm,
each with a low-detail `_low` model for distance), bushes, rocks, crates
and barrels (with `_low` models too), huts, walls, watchtowers, fences,
sandbags, tents and a water surface.

Each model is authored in the unit its template scales it by
(tools/make_environments.py places them):
  - trees, bushes: standing on the origin, 1 m tall; broadleaf and bush
    crowns 1 m across, pines' lowest boughs 0.52 m, palms lean to +X;
  - rocks, crates, barrels, sandbags, posts, rails, wall blocks: filling the
    unit primitive they replace (a 1 m box or sphere centred on the origin);
  - huts, tents: walls 1 x 1 x 1 standing on the origin, the door on -Z;
  - the watchtower: 3 m square, its platform at 6 m;
  - water: a 1 m square at y 0.
Colours are each thing's natural one; a place's own shade is the template's
colour over it.
"""
import math
import os
import random
import sys
from functools import partial

import bmesh
from mathutils import Matrix, Vector

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def blob(b, center, radius, mat, subdiv=1, scale=(1, 1, 1), rough=0.0, seed=0, snow=None, snow_up=0.55):
    """A lumpy icosphere: a crown of leaves, a bush or a rock. With `snow`,
    faces turned up past `snow_up` take that material."""
    sx, sy, sz = scale
    m = Matrix.Translation(c.g(*center)) @ Matrix.Diagonal((sx, sz, sy, 1))
    verts = bmesh.ops.create_icosphere(b.bm, subdivisions=subdiv, radius=radius, matrix=m)["verts"]
    rnd = random.Random(seed)
    mid = c.g(*center)
    for v in verts:
        d = v.co - mid
        v.co = mid + d * (1 + rnd.uniform(-rough, rough))
    b._finish(verts, mat, None, 2.0)
    if snow is not None:
        si = b._mat(snow)
        for f in {f for v in verts for f in v.link_faces}:
            f.normal_update()
            if f.normal.z > snow_up:
                f.material_index = si


# ---------------------------------------------------------------- trees

def broadleaf(b, m, low=False):
    if low:
        b.cylinder((0, 0, 0), (0, 0.6, 0), 0.05, m["bark"], segments=4, radius_b=0.035)
        blob(b, (0, 0.68, 0), 0.5, m["leaves"], subdiv=1, scale=(1, 0.85, 1), rough=0.08, seed=3)
        return
    b.cylinder((0, 0, 0), (0, 0.62, 0), 0.055, m["bark"], segments=7, radius_b=0.035)
    b.cylinder((0, 0.42, 0), (0.18, 0.62, 0.05), 0.025, m["bark"], segments=5, radius_b=0.015)
    b.cylinder((0, 0.46, 0), (-0.15, 0.64, -0.08), 0.022, m["bark"], segments=5, radius_b=0.014)
    for i, (x, y, z, r) in enumerate(((0, 0.7, 0, 0.36), (0.22, 0.66, 0.08, 0.26), (-0.2, 0.68, -0.1, 0.27),
                                       (0.05, 0.86, -0.06, 0.25), (-0.06, 0.62, 0.22, 0.22))):
        blob(b, (x, y, z), r, m["leaves" if i % 2 == 0 else "leaves2"], subdiv=1, scale=(1, 0.85, 1),
             rough=0.12, seed=10 + i)


def pine(b, m, low=False, snow=False):
    if low:
        b.cylinder((0, 0, 0), (0, 0.3, 0), 0.04, m["bark"], segments=4)
        b.cylinder((0, 0.2, 0), (0, 1.0, 0), 0.3, m["needles"], segments=6, radius_b=0.0)
        if snow:
            b.cylinder((0, 0.72, 0), (0, 1.0, 0), 0.1, m["snow"], segments=6, radius_b=0.0)
        return
    b.cylinder((0, 0, 0), (0, 0.45, 0), 0.045, m["bark"], segments=6, radius_b=0.03)
    tiers = ((0.22, 0.52, 0.3), (0.38, 0.62, 0.25), (0.54, 0.76, 0.19), (0.7, 1.0, 0.12))
    for i, (y0, y1, r) in enumerate(tiers):
        b.cylinder((0, y0, 0), (0, y1, 0), r, m["needles" if i % 2 == 0 else "needles2"], segments=9, radius_b=0.0)
        if snow:  # a cap on each tier's upper half
            t = 0.55
            b.cylinder((0, y0 + (y1 - y0) * t, 0), (0, y1 + 0.005, 0), r * (1 - t) * 1.05, m["snow"], segments=9,
                       radius_b=0.0)


def palm(b, m, low=False):
    """A trunk bending to +X in four segments and a head of drooping fronds."""
    lean = 12
    segs = 2 if low else 4
    x = y = 0.0
    seg = 0.92 / segs
    for i in range(segs):
        a = math.radians(lean * (i + 1) / segs * 1.5)
        nx, ny = x + math.sin(a) * seg, y + math.cos(a) * seg
        b.cylinder((x, y, 0), (nx, ny, 0), 0.028 - 0.004 * i * 4 / segs, m["palm_bark"], segments=5 if low else 7,
                   radius_b=0.025 - 0.004 * i * 4 / segs)
        x, y = nx, ny
    fronds = 5 if low else 8
    for i in range(fronds):
        yaw = math.radians(i * 360 / fronds + (0 if low else 17 * (i % 3)))
        dx, dz = math.sin(yaw), math.cos(yaw)
        pts = [(0, 0), (0.12, 0.05), (0.26, 0.02), (0.36, -0.08)] if not low else [(0, 0), (0.18, 0.03), (0.34, -0.08)]
        for (d0, h0), (d1, h1) in zip(pts, pts[1:]):
            w0 = 0.045 if d0 > 0 else 0.02
            w1 = 0.02 if d1 > 0.3 else 0.045
            a0 = Vector((x + dx * d0, y + h0, dz * d0))
            a1 = Vector((x + dx * d1, y + h1, dz * d1))
            side = Vector((dz, 0, -dx))
            quad = [a0 - side * w0, a0 + side * w0, a1 + side * w1, a1 - side * w1]
            leaf(b, quad, m["fronds"])
    if not low:
        for i in range(3):
            a = i * 2 * math.pi / 3
            b.sphere((x + math.cos(a) * 0.03, y - 0.03, math.sin(a) * 0.03), 0.025, m["nuts"], segments=5, rings=4)


def leaf(b, quad, mat):
    """A flat leaf seen from both sides: the quad and its mirror, with a
    slight fold along its length."""
    vs = [b.bm.verts.new(c.g(*p)) for p in quad]
    back = [b.bm.verts.new(c.g(*p) + Vector((0, 0, -0.004))) for p in quad]
    b.bm.faces.new(vs)
    b.bm.faces.new(list(reversed(back)))
    b._finish(vs + back, mat, None, 2.0)


def bush(b, m):
    for i, (x, y, z, r) in enumerate(((0, 0.32, 0, 0.42), (0.28, 0.25, 0.18, 0.3), (-0.25, 0.24, -0.12, 0.3),
                                       (0.05, 0.5, -0.05, 0.26))):
        blob(b, (x, y, z), r, m["leaves" if i % 2 == 0 else "leaves2"], subdiv=1, scale=(1, 0.72, 0.95),
             rough=0.15, seed=30 + i)


def rock(b, m, low=False, snow=False):
    blob(b, (0, 0, 0), 0.5, m["stone"], subdiv=1 if low else 2, rough=0.14, seed=7, scale=(1, 0.92, 1),
         snow=m["snow"] if snow else None)
    fit(b, (1, 0.92, 1))


def fit(b, size):
    """Scales everything built so far to fill a box of game-space `size`
    centred on the origin: the low model then matches the full one."""
    lo = Vector([min(v.co[i] for v in b.bm.verts) for i in range(3)])
    hi = Vector([max(v.co[i] for v in b.bm.verts) for i in range(3)])
    want = c.g(*size)
    for v in b.bm.verts:
        for i in range(3):
            v.co[i] = ((v.co[i] - lo[i]) / (hi[i] - lo[i]) - 0.5) * abs(want[i])


# ---------------------------------------------------------------- buildings

def hut(b, m, roof="gable", chimney=False):
    """Walls 1 x 1 x 1 with a door and two windows on -Z; a gable roof
    along Z rising 0.45, or a flat roof with a parapet."""
    b.box((0, 0.5, 0), (1, 1, 1), m["plaster"])
    b.box((0, 0.04, 0), (1.03, 0.08, 1.03), m["stone"])  # footing
    b.box((0, 0.28, -0.505), (0.18, 0.56, 0.02), m["door"])
    for x in (-0.3, 0.3):
        b.box((x, 0.6, -0.505), (0.13, 0.18, 0.02), m["glass"])
        b.box((x, 0.6, -0.51), (0.16, 0.025, 0.02), m["trim"])
        b.box((x, 0.6, 0.505), (0.13, 0.18, 0.02), m["glass"])
    for z in (-0.3, 0.3):
        b.box((0.505, 0.6, z), (0.02, 0.18, 0.13), m["glass"])
        b.box((-0.505, 0.6, z), (0.02, 0.18, 0.13), m["glass"])
    if roof == "gable":
        over = 0.07
        rise = 0.45
        half = 0.5 + over
        # two slopes meeting at the ridge, closed by gable ends
        for side in (-1, 1):
            slope = math.hypot(half, rise)
            ang = math.degrees(math.atan2(rise, half))
            rot = Matrix.Rotation(math.radians(-ang * side), 4, "Y")  # about the game's Z (Blender -Y)
            center = c.g(side * half / 2, 1 + rise / 2 + 0.015, 0)
            mat = Matrix.Translation(center) @ rot @ Matrix.Diagonal((slope + 0.02, 1 + 2 * over, 0.04, 1))
            geom = bmesh.ops.create_cube(b.bm, size=1.0, matrix=mat)["verts"]
            b._finish(geom, m["roof"], None, 2.0)
        for z in (-0.5, 0.5):
            vs = [b.bm.verts.new(c.g(*p)) for p in ((-0.5, 1, z), (0.5, 1, z), (0, 1 + rise * 0.96, z))]
            b.bm.faces.new(list(reversed(vs)) if z > 0 else vs)
            b._finish(vs, m["plaster"], None, 2.0)
        if chimney:
            b.box((0.25, 1.4, 0.2), (0.1, 0.45, 0.09), m["brick"])
    else:
        # a flat roof of the walls' own render, a parapet round it
        b.box((0, 1.04, 0), (1.07, 0.08, 1.07), m["coping"])
        for x, z, sx, sz in ((0, 0.53, 1.07, 0.03), (0, -0.53, 1.07, 0.03), (0.53, 0, 0.03, 1.07),
                             (-0.53, 0, 0.03, 1.07)):
            b.box((x, 1.12, z), (sx, 0.1, sz), m["plaster"])


def tent(b, m):
    """A ridge tent 1 wide, 1 high, 1 long, its opening on -Z."""
    for z0, z1 in ((-0.5, 0.5),):
        pts = [(-0.5, 0, z0), (0.5, 0, z0), (0, 1, z0), (-0.5, 0, z1), (0.5, 0, z1), (0, 1, z1)]
        vs = [b.bm.verts.new(c.g(*p)) for p in pts]
        faces = [(0, 1, 2), (3, 5, 4), (0, 2, 5, 3), (1, 4, 5, 2)]
        for f in faces:
            b.bm.faces.new([vs[i] for i in f])
        b._finish(vs, m["canvas"], None, 2.0)
    vs = [b.bm.verts.new(c.g(*p)) for p in ((-0.17, 0, -0.505), (0.17, 0, -0.505), (0, 0.62, -0.505))]
    b.bm.faces.new([vs[0], vs[1], vs[2]])
    b._finish(vs, m["dark"], None, 2.0)
    for x in (-0.52, 0.52):
        b.cylinder((x, 0, -0.55), (x * 0.3, 0.35, -0.55), 0.01, m["rope"], segments=3)
    b.cylinder((0, 0.98, -0.56), (0, 0.98, 0.56), 0.02, m["rope"], segments=4)


def watchtower(b, m):
    s, h = 3.0, 6.0
    for x, z in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        b.cylinder((x * s * 0.45, 0, z * s * 0.45), (x * s * 0.43, h + 2.7, z * s * 0.43), 0.14, m["wood"],
                   segments=6, radius_b=0.1)
    b.box((0, h, 0), (s + 0.3, 0.25, s + 0.3), m["planks"])
    for (x0, z0), (x1, z1) in (((-1, -1), (1, -1)), ((1, -1), (1, 1)), ((1, 1), (-1, 1)), ((-1, 1), (-1, -1))):
        for y in (h + 0.5, h + 1.05):
            b.cylinder((x0 * s * 0.48, y, z0 * s * 0.48), (x1 * s * 0.48, y, z1 * s * 0.48), 0.06, m["wood"],
                       segments=5)
        mid = ((x0 + x1) * s * 0.24, h + 0.5, (z0 + z1) * s * 0.24)
        size = (abs(x1 - x0) * s * 0.48 + 0.05, 0.9, abs(z1 - z0) * s * 0.48 + 0.05)
        b.box(mid, tuple(max(v, 0.05) for v in size), m["planks"])
        # cross braces between the legs
        for y0, y1 in ((0.3, h * 0.5), (h * 0.5, h - 0.2)):
            b.cylinder((x0 * s * 0.45, y0, z0 * s * 0.45), (x1 * s * 0.45, y1, z1 * s * 0.45), 0.05, m["wood"],
                       segments=4)
    b.cylinder((0, h + 2.7, 0), (0, h + 3.9, 0), s * 0.85, m["thatch"], segments=4, radius_b=0.05)
    for i in range(8):  # a ladder up the -Z side
        b.box((0, 0.4 + i * (h - 0.5) / 8, -s * 0.5 - 0.1), (0.6, 0.05, 0.05), m["wood"])
    for x in (-0.3, 0.3):
        b.box((x, h / 2, -s * 0.5 - 0.1), (0.06, h, 0.06), m["wood"])


def wall(b, m):
    """A unit wall block: plastered, a plinth at the foot and a coping on top."""
    b.box((0, 0, 0), (1, 1, 1), m["plaster"])
    b.box((0, -0.44, 0), (1.08, 0.12, 1.0), m["stone"])
    b.box((0, 0.5, 0), (1.2, 0.04, 1.01), m["coping"])


# ---------------------------------------------------------------- small things

def crate(b, m, low=False):
    """Planks in a frame: rims round the top and bottom, corner posts and a
    diagonal brace on two faces. The low one, for distance, is the planked
    box alone: dozens stand in a yard."""
    if low:
        b.box((0, 0, 0), (1.0, 1.0, 1.0), m["planks"])
        return
    b.box((0, 0, 0), (0.96, 0.96, 0.96), m["planks"])
    for y in (-0.46, 0.46):
        b.box((0, y, 0), (1.0, 0.08, 1.0), m["frame"])
    for x, z in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        b.box((x * 0.46, 0, z * 0.46), (0.08, 0.84, 0.08), m["frame"])
    for z in (-0.485, 0.485):
        geom = b.box((0, 0, z), (1.2, 0.08, 0.02), m["frame"])
        for v in geom:
            v.co = Matrix.Rotation(math.radians(45), 4, "Y") @ (v.co - c.g(0, 0, z)) + c.g(0, 0, z)


def barrel(b, m, low=False):
    """A steel drum with rolling hoops and rims; the low one is a plain
    eight-sided drum."""
    if low:
        b.cylinder((0, -0.5, 0), (0, 0.5, 0), 0.5, m["paint"], segments=8)
        return
    b.cylinder((0, -0.5, 0), (0, -0.25, 0), 0.47, m["paint"], segments=12, radius_b=0.5)
    b.cylinder((0, -0.25, 0), (0, 0.25, 0), 0.5, m["paint"], segments=12)
    b.cylinder((0, 0.25, 0), (0, 0.5, 0), 0.5, m["paint"], segments=12, radius_b=0.47)
    for y in (-0.3, 0.3):
        b.cylinder((0, y - 0.03, 0), (0, y + 0.03, 0), 0.51, m["steel"], segments=12)
    for y in (-0.49, 0.49):
        b.cylinder((0, y - 0.02, 0), (0, y + 0.02, 0), 0.475, m["steel"], segments=12)
    b.cylinder((0.2, 0.5, 0), (0.2, 0.53, 0), 0.06, m["steel"], segments=6)


def sandbag(b, m):
    """A filled bag: a flattened, squared-off pillow. Hundreds stand in a
    nest, so it is smooth-shaded with one corner per vertex: the fewest
    vertices for the software renderer to shade."""
    blob(b, (0, 0, 0), 0.5, m["sacking"], subdiv=2, rough=0.0, seed=1)
    for v in b.bm.verts:  # square the pillow off: fuller ends and corners
        co = v.co
        co.x = math.copysign(min(abs(co.x) * 1.25, 0.5), co.x)
        co.y = math.copysign(min(abs(co.y) * 1.15, 0.5), co.y)
    fit(b, (1, 1, 1))
    for f in b.bm.faces:
        f.smooth = True
        for loop in f.loops:
            loop[b.uv].uv = (0, 0)


def post(b, m):
    """A fence post filling a unit box: squared, its top cut to a point."""
    b.cylinder((0, -0.5, 0), (0, 0.42, 0), 0.5, m["wood"], segments=6, radius_b=0.46)
    b.cylinder((0, 0.42, 0), (0, 0.5, 0), 0.46, m["wood"], segments=6, radius_b=0.12)


def rail(b, m):
    """A split rail along Z filling a unit box."""
    b.cylinder((0, 0, -0.5), (0, 0, 0.5), 0.5, m["wood"], segments=5)


def water(b, m):
    """A 1 m square of still water at y 0, facing up."""
    vs = [b.bm.verts.new(c.g(*p)) for p in ((-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5), (-0.5, 0, 0.5))]
    b.bm.faces.new(vs)
    b._finish(vs, m["water"], None, 1.0)


# ---------------------------------------------------------------- output

def materials():
    mk = c.material
    return {
        "bark": mk("Bark", (0.3, 0.2, 0.12), rough=0.95),
        "palm_bark": mk("PalmBark", (0.5, 0.4, 0.26), rough=0.95),
        "leaves": mk("Leaves", (0.24, 0.46, 0.17), rough=0.9),
        "leaves2": mk("Leaves2", (0.27, 0.52, 0.19), rough=0.9),
        "needles": mk("Needles", (0.12, 0.28, 0.16), rough=0.9),
        "needles2": mk("Needles2", (0.14, 0.32, 0.18), rough=0.9),
        "fronds": mk("Fronds", (0.26, 0.5, 0.18), rough=0.85),
        "nuts": mk("Nuts", (0.35, 0.27, 0.13)),
        "snow": mk("Snow", (0.95, 0.96, 1.0), rough=0.6),
        "stone": mk("Stone", (0.5, 0.49, 0.46), rough=0.95),
        "plaster": mk("Walls", (0.82, 0.76, 0.64), rough=0.9),
        "roof": mk("Roof", (0.55, 0.22, 0.15), rough=0.8),
        "door": mk("Door", (0.34, 0.22, 0.12)),
        "glass": mk("Glass", (0.12, 0.15, 0.18), rough=0.2),
        "trim": mk("Trim", (0.85, 0.82, 0.75)),
        "brick": mk("Brick", (0.45, 0.3, 0.25)),
        "canvas": mk("Canvas", (0.38, 0.42, 0.24), rough=0.95),
        "dark": mk("Opening", (0.1, 0.09, 0.07)),
        "rope": mk("Rope", (0.6, 0.55, 0.4)),
        "wood": mk("Wood", (0.45, 0.33, 0.2), rough=0.9),
        "planks": mk("Planks", (0.55, 0.41, 0.24), rough=0.9),
        "thatch": mk("Thatch", (0.5, 0.4, 0.22), rough=0.95),
        "coping": mk("Coping", (0.7, 0.62, 0.5), rough=0.9),
        "frame": mk("Frame", (0.38, 0.27, 0.15), rough=0.9),
        "paint": mk("Paint", (0.36, 0.4, 0.26), rough=0.5, metal=0.3),
        "steel": mk("Steel", (0.22, 0.22, 0.22), rough=0.4, metal=0.8),
        "sacking": mk("Sacking", (0.72, 0.64, 0.45), rough=1.0),
        "water": mk("Water", (0.2, 0.42, 0.58), rough=0.1),
    }


MODELS = {
    "bush": bush,
    "hut": hut,
    "hut_house": partial(hut, chimney=True),
    "hut_flat": partial(hut, roof="flat"),
    "tent": tent,
    "watchtower": watchtower,
    "wall": wall,
    "sandbag": sandbag,
    "fence_post": post,
    "fence_rail": rail,
    "water": water,
}
# Every tree, rock, crate and barrel, and its low-detail model for distance.
for name, make, kw in (("tree_broadleaf", broadleaf, {}), ("tree_pine", pine, {}),
                       ("tree_pine_snow", pine, {"snow": True}), ("tree_palm", palm, {}),
                       ("rock", rock, {}), ("rock_snow", rock, {"snow": True}),
                       ("crate", crate, {}), ("barrel", barrel, {})):
    MODELS[name] = partial(make, **kw)
    MODELS[name + "_low"] = partial(make, low=True, **kw)


def main():
    only = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    for name, make in MODELS.items():
        if only and name not in only:
            continue
        c.reset()
        b = c.Builder(name)
        make(b, materials())
        b.to_object()
        c.export(name)


main()
