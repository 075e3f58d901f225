"""The stag of the hunt scenes: a red deer with a full head of antlers.
Bone names and pivots are the stag template's rig objects: Body, Head (the
neck, turning at its base), the fore legs ForeLegL/ForeLegR and the hind
legs LegL/LegR, each turning at its top. The clip names are the ones its
behaviour plays, and a walk."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

BONES = {
    "Body": (0, 1.0, 0),
    "Head": (0, 1.28, 0.5),
    "ForeLegL": (-0.13, 0.98, 0.42),
    "ForeLegR": (0.13, 0.98, 0.42),
    "LegL": (-0.13, 1.0, -0.45),
    "LegR": (0.13, 1.0, -0.45),
}
LEGS = ("ForeLegL", "ForeLegR", "LegL", "LegR")


def antler(b, m, side):
    """One antler: a beam sweeping up, out and back, tines forward."""
    base = (0.05 * side, 1.78, 0.82)
    mid = (0.2 * side, 2.0, 0.74)
    top = (0.3 * side, 2.26, 0.62)
    tip = (0.26 * side, 2.44, 0.56)
    b.cylinder(base, mid, 0.025, m["antler"], "Head", segments=6, radius_b=0.021)
    b.cylinder(mid, top, 0.021, m["antler"], "Head", segments=6, radius_b=0.017)
    b.cylinder(top, tip, 0.017, m["antler"], "Head", segments=6, radius_b=0.008)
    for start, end in (((0.1 * side, 1.86, 0.79), (0.14 * side, 1.92, 0.98)),
                       (mid, (0.24 * side, 2.12, 0.92)),
                       (top, (0.4 * side, 2.36, 0.72)),
                       (((0.27 * side, 2.18, 0.66)), (0.2 * side, 2.34, 0.8))):
        b.cylinder(start, end, 0.016, m["antler"], "Head", segments=5, radius_b=0.006)


def body(b, m):
    # Barrel of the body, a deep chest, the haunches, a pale rump and tail.
    b.sphere((0, 1.06, 0.02), 0.3, m["coat"], "Body", segments=14, rings=9, scale=(0.78, 0.9, 2.0))
    b.sphere((0, 1.1, 0.36), 0.27, m["coat"], "Body", segments=12, rings=8, scale=(0.85, 1.05, 1.0))
    b.sphere((0, 1.08, -0.4), 0.26, m["coat"], "Body", segments=12, rings=8, scale=(0.9, 1.0, 1.0))
    b.sphere((0, 1.1, -0.6), 0.14, m["pale"], "Body", segments=10, rings=6, scale=(1.3, 1.2, 0.5))
    b.sphere((0, 1.16, -0.66), 0.06, m["coat_dark"], "Body", segments=6, rings=4, scale=(0.8, 1.4, 0.7))
    b.sphere((0, 0.88, 0.0), 0.2, m["pale"], "Body", segments=10, rings=6, scale=(0.9, 0.5, 2.2))  # belly
    # The neck with its shaggy mane, the head long in the muzzle.
    b.cylinder((0, 1.18, 0.48), (0, 1.64, 0.76), 0.15, m["mane"], "Head", segments=10, radius_b=0.09)
    b.sphere((0, 1.66, 0.83), 0.1, m["coat"], "Head", segments=10, rings=7, scale=(0.85, 0.95, 1.1))
    b.cylinder((0, 1.63, 0.88), (0, 1.56, 1.08), 0.075, m["coat"], "Head", segments=10, radius_b=0.045)
    b.sphere((0, 1.56, 1.09), 0.045, m["dark"], "Head", segments=8, rings=5)  # nose
    b.box((0, 1.53, 1.02), (0.07, 0.03, 0.1), m["pale"], "Head")  # chin
    for side in (-1, 1):
        b.sphere((0.07 * side, 1.68, 0.9), 0.018, m["dark"], "Head", segments=6, rings=4)  # eye
        b.sphere((0.12 * side, 1.74, 0.78), 0.05, m["coat_dark"], "Head", segments=6, rings=4,
                 scale=(1.3, 0.5, 0.6))  # ear
        antler(b, m, side)
    # Legs: muscled tops, thin shanks, dark hooves. The hind legs bend back
    # at the hock.
    for bone in LEGS:
        x, y, z = BONES[bone]
        hind = bone.startswith("Leg")
        if hind:
            b.sphere((x, 0.92, z + 0.02), 0.13, m["coat"], bone, segments=8, rings=6, scale=(0.7, 1.5, 1.0))
            hock = (x, 0.45, z - 0.1)
            b.cylinder((x, 0.8, z), hock, 0.07, m["coat"], bone, segments=8, radius_b=0.04)
        else:
            b.sphere((x, 0.92, z), 0.1, m["coat"], bone, segments=8, rings=6, scale=(0.7, 1.4, 1.0))
            hock = (x, 0.45, z + 0.02)
            b.cylinder((x, 0.8, z), hock, 0.06, m["coat"], bone, segments=8, radius_b=0.04)
        foot = (x, 0.07, hock[2] + 0.04)
        b.cylinder(hock, foot, 0.035, m["coat_dark"], bone, segments=6, radius_b=0.03)
        b.box((foot[0], 0.035, foot[2] + 0.02), (0.06, 0.07, 0.09), m["dark"], bone)


def stride(length, swing, fore_ahead):
    """Leg keys for one gait cycle: diagonal pairs in step (a walk or trot),
    or, with `fore_ahead`, both fore legs then both hind legs (a gallop)."""
    h, q = length / 2, length / 4

    def cycle(sign):
        return [(0, (0, 0, 0)), (q, (sign * swing, 0, 0)), (h, (0, 0, 0)), (h + q, (-sign * swing, 0, 0)),
                (length, (0, 0, 0))]
    if fore_ahead:
        return {"ForeLegL": cycle(-1), "ForeLegR": cycle(-1), "LegL": cycle(1), "LegR": cycle(1)}
    return {"ForeLegL": cycle(-1), "LegR": cycle(-1), "ForeLegR": cycle(1), "LegL": cycle(1)}


def together(track):
    """The same place keys for every bone: the whole deer rises and sinks."""
    return {name: track for name in BONES}


def clips(arm):
    # Stands alert: the head lowers to graze and comes back up, looking round.
    c.clip(arm, "MG_IDLE", 4.0, keys={
        "Head": [(0, (0, 0, 0)), (1.0, (0, 20, 0)), (1.6, (55, 0, 0)), (2.8, (55, 0, 0)), (3.4, (0, -15, 0)),
                 (4.0, (0, 0, 0))],
        "Body": [(0, (0, 0, 0)), (2.0, (0, 0, 1)), (4.0, (0, 0, 0))],
    })
    length = 1.0
    keys = stride(length, 22, fore_ahead=False)
    keys["Head"] = [(0, (5, 0, 0)), (length / 2, (10, 0, 0)), (length, (5, 0, 0))]
    c.clip(arm, "walk", length, keys=keys)
    # A gallop: legs reach far out, the deer rising between strides, the
    # head stretched forward.
    length = 0.5
    keys = stride(length, 45, fore_ahead=True)
    keys["Head"] = [(0, (30, 0, 0)), (length / 2, (40, 0, 0)), (length, (30, 0, 0))]
    c.clip(arm, "MR_Run", length, keys=keys, moves=together(
        [(0, (0, 0, 0)), (length / 4, (0, 0.08, 0)), (length / 2, (0, 0, 0)), (3 * length / 4, (0, 0.08, 0)),
         (length, (0, 0, 0))]))
    # The charge at the player: head down, antlers out in front, stamping
    # and lunging forward.
    length = 0.8
    c.clip(arm, "MRG_FireReady_squat", length, keys={
        "Head": [(0, (70, 0, 0)), (0.3, (85, 0, 8)), (0.5, (60, 0, -6)), (length, (70, 0, 0))],
        "ForeLegL": [(0, (-18, 0, 0)), (0.3, (-30, 0, 0)), (length, (-18, 0, 0))],
        "ForeLegR": [(0, (-12, 0, 0)), (0.5, (-26, 0, 0)), (length, (-12, 0, 0))],
        "LegL": [(0, (18, 0, 0)), (length, (18, 0, 0))],
        "LegR": [(0, (18, 0, 0)), (length, (18, 0, 0))],
    }, moves=together([(0, (0, -0.05, 0)), (0.3, (0, -0.08, 0.1)), (0.5, (0, -0.04, -0.05)),
                       (length, (0, -0.05, 0))]))
    # Collapses onto its left side, the whole body turning about a line
    # along the ground beside its hooves.
    pivot = (-0.3, 0, 0)
    fall = {name: tuple(p - b for p, b in zip(pivot, place)) for name, place in BONES.items()}
    roll = [(0, (0, 0, 0)), (0.3, (10, 0, 5)), (0.9, (0, 0, 84)), (1.2, (0, 0, 84))]
    sink = [(0, (0, 0, 0)), (0.3, (0, -0.15, 0)), (0.9, (0, 0.05, 0)), (1.2, (0, 0.05, 0))]
    c.clip(arm, "death", 1.2, loop=False, hinges=fall, keys={name: roll for name in BONES},
           moves=together(sink))


def build():
    c.reset()
    rnd = random.Random(7)
    coat = c.camo_image("coat_stag", [(0.5, 0.33, 0.2), (0.46, 0.3, 0.18), (0.42, 0.27, 0.16),
                                      (0.36, 0.23, 0.14)], seed=rnd.randint(0, 999))
    m = {
        "coat": c.material("Coat", (1, 1, 1), rough=0.9, image=coat),
        "coat_dark": c.material("CoatDark", (0.26, 0.18, 0.12), rough=0.9),
        "mane": c.material("Mane", (0.3, 0.21, 0.14), rough=0.95),
        "pale": c.material("Pale", (0.82, 0.74, 0.6), rough=0.9),
        "antler": c.material("Antler", (0.72, 0.64, 0.5), rough=0.6),
        "dark": c.material("Dark", (0.05, 0.04, 0.04), rough=0.35),
    }
    arm = c.armature("Rig", BONES)
    b = c.Builder("stag")
    body(b, m)
    b.to_object(arm)
    clips(arm)
    c.export("stag")


build()
