"""The brute, the second zombie kind: a bloated, broad-shouldered hulk in
torn overalls, bare-chested, its small head sunk between its shoulders.
It shares the zombie template's rig objects (Body, Head, ArmL, ArmR, LegL,
LegR) and the clip names its behaviour plays; only the figure and the way
it moves differ."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
from zombie import BONES  # noqa: E402  (the same rig as the first kind)

SHOULDER = {"ArmL": (-0.4, 1.5, 0.04), "ArmR": (0.4, 1.5, 0.04)}
NECK = (0, 1.58, 0.1)
HIP = 0.78
HINGES = {
    "ArmL": tuple(s - b for s, b in zip(SHOULDER["ArmL"], BONES["ArmL"])),
    "ArmR": tuple(s - b for s, b in zip(SHOULDER["ArmR"], BONES["ArmR"])),
    "LegL": (0, HIP - BONES["LegL"][1], 0),
    "LegR": (0, HIP - BONES["LegR"][1], 0),
    "Head": tuple(n - b for n, b in zip(NECK, BONES["Head"])),
}


def body(b, m):
    rnd = random.Random(29)
    # Short, thick legs in overall trousers, heavy boots.
    for side, bone in ((-1, "LegL"), (1, "LegR")):
        x = 0.17 * side
        knee = (x, 0.42, 0.04)
        b.cylinder((x, HIP + 0.05, 0), knee, 0.14, m["overalls"], bone, segments=10, radius_b=0.12)
        b.cylinder(knee, (x, 0.13, 0), 0.12, m["overalls"], bone, segments=10, radius_b=0.11)
        c.shreds(b, rnd, m["overalls"], bone, 0.17, (0.11, 0.11), (x, 0.0), count=7, length=(0.03, 0.08))
        b.box((x, 0.06, 0.05), (0.18, 0.12, 0.32), m["boot"], bone)
    # A vast gut hanging over the belt, a barrel chest, a hump of muscle
    # behind the neck.
    b.cylinder((0, HIP, 0), (0, HIP + 0.14, 0), 0.3, m["overalls"], "Body", segments=12, radius_b=0.32)
    b.box((0, HIP + 0.12, 0.02), (0.66, 0.06, 0.5), m["belt"], "Body")
    b.sphere((0, 1.05, 0.1), 0.34, m["skin"], "Body", segments=14, rings=9, scale=(1.05, 0.95, 1.0))
    b.sphere((0, 1.33, 0.04), 0.33, m["skin"], "Body", segments=12, rings=8, scale=(1.25, 0.8, 0.85))
    b.sphere((0, 1.47, -0.08), 0.22, m["skin"], "Body", segments=10, rings=6, scale=(1.5, 0.7, 0.9))
    # Overall straps over the shoulders, bruises and stitched wounds.
    for side in (-1, 1):
        b.box((0.17 * side, 1.2, 0.33), (0.08, 0.5, 0.03), m["overalls"], "Body")
        b.box((0.17 * side, 1.2, -0.26), (0.08, 0.5, 0.03), m["overalls"], "Body")
    b.box((-0.13, 1.08, 0.43), (0.14, 0.12, 0.02), m["bruise"], "Body")
    b.box((0.16, 1.34, 0.31), (0.12, 0.09, 0.02), m["bruise"], "Body")
    b.box((0.05, 0.96, 0.44), (0.22, 0.03, 0.02), m["wound"], "Body")
    for k in range(5):
        b.box((-0.04 + 0.045 * k, 0.96, 0.45), (0.012, 0.07, 0.012), m["dark"], "Body")  # stitches
    b.cylinder((0, 1.48, 0.08), NECK, 0.12, m["skin"], "Body", segments=8)
    # A small, bald head with a heavy brow and an underbite.
    hx, hy, hz = NECK[0], NECK[1] + 0.1, NECK[2] + 0.06
    b.sphere((hx, hy, hz), 0.12, m["skin"], "Head", segments=10, rings=7, scale=(1.0, 0.95, 1.0))
    b.box((hx, hy + 0.04, hz + 0.1), (0.2, 0.04, 0.05), m["skin_dark"], "Head")  # brow
    for ex in (-0.045, 0.045):
        b.box((ex, hy + 0.005, hz + 0.11), (0.03, 0.02, 0.02), m["eye"], "Head")
    b.box((hx, hy - 0.07, hz + 0.08), (0.15, 0.06, 0.08), m["skin_dark"], "Head")  # jaw
    b.box((hx, hy - 0.05, hz + 0.125), (0.1, 0.02, 0.01), m["wound"], "Head")  # mouth
    # Huge arms: swollen forearms, fists like hammers.
    for side, bone in ((-1, "ArmL"), (1, "ArmR")):
        sx, sy, sz = SHOULDER[bone]
        elbow = (sx + 0.08 * side, sy - 0.36, sz + 0.04)
        fist = (sx + 0.07 * side, sy - 0.74, sz + 0.08)
        b.sphere((sx, sy, sz), 0.15, m["skin"], bone, segments=10, rings=6)
        b.cylinder((sx, sy, sz), elbow, 0.12, m["skin"], bone, segments=10, radius_b=0.1)
        b.cylinder(elbow, fist, 0.12, m["skin_dark"], bone, segments=10, radius_b=0.1)
        b.sphere((fist[0], fist[1] - 0.05, fist[2]), 0.11, m["skin_dark"], bone, segments=8, rings=6)
        b.box((sx + 0.03 * side, sy - 0.22, sz + 0.1), (0.08, 0.08, 0.02), m["bruise"], bone)


def clips(arm):
    # Breathes heavily, the gut heaving, the fists hanging.
    c.clip(arm, "idle break02", 2.4, hinges=HINGES, keys={
        "Body": [(0, (6, 0, 0)), (1.2, (10, 0, -3)), (2.4, (6, 0, 0))],
        "Head": [(0, (-6, 0, 0)), (1.2, (4, -12, 0)), (2.4, (-6, 0, 0))],
        "ArmL": [(0, (-8, 0, -8)), (1.2, (-12, 0, -12)), (2.4, (-8, 0, -8))],
        "ArmR": [(0, (-10, 0, 8)), (1.2, (-6, 0, 12)), (2.4, (-10, 0, 8))],
    }, moves={"Body": [(0, (0, 0, 0)), (1.2, (0, -0.02, 0)), (2.4, (0, 0, 0))]})
    # A heavy, rolling charge: short strides, the whole body rocking from
    # side to side, the fists swinging low.
    length, leg = 0.8, 30
    h, q = length / 2, length / 4
    c.clip(arm, "run", length, hinges=HINGES, keys={
        "LegL": [(0, (0, 0, 0)), (q, (leg, 0, 0)), (h, (0, 0, 0)), (h + q, (-leg, 0, 0)), (length, (0, 0, 0))],
        "LegR": [(0, (0, 0, 0)), (q, (-leg, 0, 0)), (h, (0, 0, 0)), (h + q, (leg, 0, 0)), (length, (0, 0, 0))],
        "ArmL": [(0, (-15, 0, -10)), (q, (-40, 0, -10)), (h, (-15, 0, -10)), (h + q, (10, 0, -10)),
                 (length, (-15, 0, -10))],
        "ArmR": [(0, (-15, 0, 10)), (q, (10, 0, 10)), (h, (-15, 0, 10)), (h + q, (-40, 0, 10)),
                 (length, (-15, 0, 10))],
        "Body": [(0, (14, 0, -7)), (h, (14, 0, 7)), (length, (14, 0, -7))],
        "Head": [(0, (-10, 0, 5)), (h, (-10, 0, -5)), (length, (-10, 0, 5))],
    }, moves={"Body": [(0, (0, 0, 0)), (q, (0, 0.04, 0)), (h, (0, 0, 0)), (h + q, (0, 0.04, 0)),
                       (length, (0, 0, 0))]})
    # Both fists raised together over the head, then hammered down.
    c.clip(arm, "attack double", 0.9, hinges=HINGES, keys={
        "ArmL": [(0, (-30, 0, 0)), (0.4, (-170, 0, 10)), (0.55, (-40, 0, 0)), (0.9, (-30, 0, 0))],
        "ArmR": [(0, (-30, 0, 0)), (0.4, (-170, 0, -10)), (0.55, (-40, 0, 0)), (0.9, (-30, 0, 0))],
        "Body": [(0, (0, 0, 0)), (0.4, (-12, 0, 0)), (0.55, (22, 0, 0)), (0.9, (0, 0, 0))],
        "Head": [(0, (0, 0, 0)), (0.4, (-15, 0, 0)), (0.55, (10, 0, 0)), (0.9, (0, 0, 0))],
    })
    # Topples backwards like a felled tree and lands on its back.
    pivot = (0, 0, -0.35)
    fall = {name: tuple(p - b for p, b in zip(pivot, place)) for name, place in BONES.items()}
    tip = [(0, (0, 0, 0)), (0.5, (-20, 0, 4)), (1.1, (-86, 0, 6)), (1.3, (-86, 0, 6))]
    rise = [(0, (0, 0, 0)), (1.1, (0, 0.2, 0)), (1.3, (0, 0.2, 0))]
    c.clip(arm, "die02", 1.3, loop=False, hinges=fall,
           keys={name: tip for name in BONES}, moves={name: rise for name in BONES})


def build():
    c.reset()
    overalls = c.camo_image("overalls_brute", [(0.2, 0.26, 0.38), (0.17, 0.22, 0.32), (0.24, 0.2, 0.17),
                                               (0.1, 0.09, 0.1)], seed=71)
    m = {
        "overalls": c.material("Overalls", (1, 1, 1), rough=0.95, image=overalls),
        "skin": c.material("Skin", (0.62, 0.6, 0.42), rough=0.7),
        "skin_dark": c.material("SkinDark", (0.46, 0.44, 0.3), rough=0.75),
        "bruise": c.material("Bruise", (0.36, 0.22, 0.34), rough=0.7),
        "wound": c.material("Wound", (0.35, 0.04, 0.04), rough=0.5),
        "belt": c.material("Belt", (0.16, 0.1, 0.06), rough=0.6),
        "boot": c.material("Boot", (0.1, 0.08, 0.07), rough=0.7),
        "eye": c.material("Eye", (0.85, 0.8, 0.35), rough=0.3),
        "dark": c.material("Dark", (0.04, 0.03, 0.03), rough=0.4),
    }
    arm = c.armature("Rig", BONES)
    b = c.Builder("zombie_brute")
    body(b, m)
    b.to_object(arm)
    clips(arm)
    c.export("zombie_brute")


build()
