"""The gunship: a cabin with a tinted canopy on landing skids, a tapering
tail boom with a fin, a four-bladed main rotor and a two-bladed tail rotor,
a gun under the nose. Each part is skinned whole to the helicopter
template's object of the same name (Body; Tail, Gun and the rotors below
it), so the rotors spin as those objects do."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

BONES = {
    "Body": (0, 0, 0),
    "Tail": (0, 0.3, -3.9),
    "Gun": (0, -1.1, 1.8),
    "Rotor": (0, 1.25, 0),
    "TailRotor": (0.3, 0.9, -5.45),
}


def cabin(b, m):
    # A rounded cabin: wide in the middle, narrowing to the nose and the tail.
    sections = [(-2.1, 0.55, 0.5, -0.55), (-1.2, 0.95, 0.85, -0.85), (0.4, 1.0, 0.9, -0.9),
                (1.5, 0.8, 0.55, -0.85), (2.2, 0.45, 0.1, -0.6)]
    pts = []
    for z, half, top, bottom in sections:
        for k in range(8):
            a = 2 * math.pi * k / 8
            pts.append((math.sin(a) * half, (top + bottom) / 2 + math.cos(a) * (top - bottom) / 2, z))
    b.convex(pts, m["paint"], "Body")
    # Canopy over the two crew seats, stepped, tinted.
    b.convex([(x, y, z) for x in (-0.5, 0.5) for y, z in ((0.2, 2.15), (0.2, 1.1), (0.85, 1.1), (0.7, 1.75))] +
             [(0, 0.35, 2.3)], m["glass"], "Body")
    b.convex([(x, y, z) for x in (-0.45, 0.45) for y, z in ((0.8, 1.1), (0.8, 0.2), (1.05, 0.35), (1.02, 1.0))],
             m["glass"], "Body")
    # Engine housing and intakes on the roof, the rotor mast.
    b.convex([(x, y, z) for x in (-0.55, 0.55) for y in (0.85, 1.15) for z in (-1.8, 0.5)] +
             [(0, 1.25, -1.2), (0, 1.25, 0.2)], m["paint_dark"], "Body")
    for x in (-0.56, 0.56):
        b.cylinder((x, 1.0, 0.35), (x, 1.0, 0.6), 0.14, m["dark"], "Body", segments=8)
        b.cylinder((x, 1.0, -1.75), (x * 1.1, 1.05, -2.05), 0.12, m["dark"], "Body", segments=8)  # exhausts
    b.cylinder((0, 1.1, -0.35), (0, 1.25, -0.35), 0.12, m["dark"], "Body", segments=8)
    # Stub wings with rocket pods, a door, landing skids.
    for side in (-1, 1):
        b.box((1.25 * side, -0.2, -0.4), (1.0, 0.06, 0.6), m["paint_dark"], "Body")
        b.cylinder((1.55 * side, -0.38, 0.05), (1.55 * side, -0.38, -0.85), 0.14, m["dark"], "Body", segments=8)
        b.box((0.93 * side, 0.05, -0.2), (0.03, 0.9, 1.1), m["paint_dark"], "Body")  # door
        x = 0.85 * side
        b.cylinder((x, -1.35, 1.7), (x, -1.35, -1.6), 0.05, m["dark"], "Body", segments=6)
        b.cylinder((x, -1.35, 1.7), (x, -1.2, 2.0), 0.05, m["dark"], "Body", segments=6)
        for z in (0.9, -0.9):
            b.cylinder((x * 0.75, -0.8, z), (x, -1.35, z), 0.04, m["dark"], "Body", segments=6)
    b.box((0, 0.2, 2.0), (0.08, 0.08, 0.4), m["dark"], "Body")  # sensor under the canopy


def tail(b, m):
    # The boom tapers back from the cabin to the fin; horizontal stabilisers.
    b.cylinder((0, 0.45, -2.0), (0, 0.55, -5.5), 0.32, m["paint"], "Tail", segments=10, radius_b=0.12)
    b.convex([(x, y, z) for x in (-0.05, 0.05) for y, z in ((0.5, -4.9), (0.55, -5.7), (1.45, -5.95),
                                                            (1.35, -5.5))], m["paint_dark"], "Tail")
    b.convex([(x, 0.5, z) for x in (-0.9, 0.9) for z in (-4.6, -4.95)] +
             [(x, 0.56, z) for x in (-0.2, 0.2) for z in (-4.5, -5.0)], m["paint_dark"], "Tail")
    b.cylinder((0.06, 0.9, -5.45), (0.26, 0.9, -5.45), 0.05, m["dark"], "Tail", segments=6)  # tail rotor shaft


def gun(b, m):
    b.sphere((0, -0.95, 1.8), 0.2, m["dark"], "Gun", segments=10, rings=6)  # turret
    for dx in (-0.04, 0.04):
        b.cylinder((dx, -1.1, 1.8), (dx, -1.1, 2.5), 0.03, m["dark"], "Gun", segments=6)
    b.cylinder((0, -1.1, 1.75), (0, -1.1, 2.0), 0.08, m["dark"], "Gun", segments=8)


def rotors(b, m):
    # Main rotor: hub and four long blades, a little droop at the tips.
    b.cylinder((0, 1.22, 0), (0, 1.38, 0), 0.2, m["dark"], "Rotor", segments=10)
    for k in range(4):
        a = math.pi / 2 * k + math.pi / 4
        dx, dz = math.sin(a), math.cos(a)
        for r0, r1, y in ((0.2, 2.2, 1.32), (2.2, 4.1, 1.28)):
            mid = (dx * (r0 + r1) / 2, y, dz * (r0 + r1) / 2)
            length = r1 - r0
            # A blade as a flat wedge along its direction.
            px, pz = -dz * 0.14, dx * 0.14
            b.convex([(mid[0] + dx * s * length / 2 + px * w, mid[1] + t, mid[2] + dz * s * length / 2 + pz * w)
                      for s in (-1, 1) for w in (-1, 1) for t in (-0.02, 0.02)], m["blade"], "Rotor")
    # Tail rotor on the left of the fin: two blades in the upright plane.
    x, y, z = BONES["TailRotor"]
    b.cylinder((x - 0.04, y, z), (x + 0.06, y, z), 0.08, m["dark"], "TailRotor", segments=8)
    for s in (-1, 1):
        b.box((x, y + 0.38 * s, z), (0.03, 0.68, 0.12), m["blade"], "TailRotor")


def build():
    c.reset()
    camo = c.camo_image("camo_helicopter", [(0.3, 0.33, 0.25), (0.27, 0.3, 0.23), (0.22, 0.23, 0.19),
                                            (0.15, 0.16, 0.14)], seed=113)
    m = {
        "paint": c.material("Paint", (1, 1, 1), rough=0.6, metal=0.2, image=camo),
        "paint_dark": c.material("PaintDark", (0.2, 0.22, 0.18), rough=0.6, metal=0.2),
        "glass": c.material("Canopy", (0.1, 0.14, 0.18), rough=0.1, metal=0.7),
        "blade": c.material("Blade", (0.12, 0.12, 0.12), rough=0.5, metal=0.3),
        "dark": c.material("Dark", (0.06, 0.06, 0.06), rough=0.5, metal=0.6),
    }
    arm = c.armature("Rig", BONES)
    b = c.Builder("helicopter")
    cabin(b, m)
    tail(b, m)
    gun(b, m)
    rotors(b, m)
    b.to_object(arm)
    c.export("helicopter")


build()
