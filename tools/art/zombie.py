"""The zombie: a hunched, pale figure in torn clothes. Bone names and pivots
are those of the zombie template's rig objects (Body, Head, ArmL, ArmR,
LegL, LegR); the clip names are the ones its behaviour plays."""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

BONES = {
    "Body": (0, 1.15, 0),
    "Head": (0, 1.72, 0.05),
    "ArmL": (-0.35, 1.2, 0),
    "ArmR": (0.35, 1.2, 0),
    "LegL": (-0.13, 0.42, 0),
    "LegR": (0.13, 0.42, 0),
}
# The body is modelled stooped: shoulders forward of the hips, the head low
# and out in front. Limbs turn about the joints of that stoop, these offsets
# from their bones.
SHOULDER = {"ArmL": (-0.26, 1.42, 0.12), "ArmR": (0.26, 1.42, 0.12)}
NECK = (0, 1.47, 0.17)
HINGES = {
    "ArmL": tuple(s - b for s, b in zip(SHOULDER["ArmL"], BONES["ArmL"])),
    "ArmR": tuple(s - b for s, b in zip(SHOULDER["ArmR"], BONES["ArmR"])),
    "LegL": (0, 0.42, 0),
    "LegR": (0, 0.42, 0),
    "Head": tuple(n - b for n, b in zip(NECK, BONES["Head"])),
}


def body(b, m):
    rnd = random.Random(17)
    # Legs: torn trousers, the left leg ripped off above the knee, bare feet.
    for side, bone in ((-1, "LegL"), (1, "LegR")):
        x = 0.13 * side
        knee = (x * 1.05, 0.47, 0.05)
        b.cylinder((x, 0.88, 0), knee, 0.09, m["trousers"], bone, radius_b=0.078)
        if side < 0:
            c.shreds(b, rnd, m["trousers"], bone, 0.5, (0.075, 0.075), (x, 0.05), count=7, length=(0.03, 0.1))
            b.cylinder(knee, (x, 0.1, 0), 0.055, m["skin"], bone, radius_b=0.045)
        else:
            b.cylinder(knee, (x, 0.12, 0), 0.075, m["trousers"], bone, radius_b=0.07)
            c.shreds(b, rnd, m["trousers"], bone, 0.14, (0.07, 0.07), (x, 0.0), count=6, length=(0.02, 0.07))
        b.box((x, 0.04, 0.05), (0.1, 0.08, 0.24), m["skin_dark"], bone)
    # Torso, stooped forward: hips, belly, chest out in front of them.
    b.box((0, 0.92, 0), (0.34, 0.16, 0.22), m["trousers"], "Body")
    b.cylinder((0, 0.96, 0), (0, 1.2, 0.05), 0.17, m["shirt"], "Body", segments=8, radius_b=0.19)
    b.cylinder((0, 1.2, 0.05), (0, 1.42, 0.13), 0.19, m["shirt"], "Body", segments=8, radius_b=0.2)
    b.box((0, 1.39, 0.11), (0.5, 0.1, 0.22), m["shirt"], "Body")  # shoulders
    b.box((0.06, 1.08, 0.16), (0.14, 0.16, 0.03), m["skin"], "Body")  # bare belly through a rip
    b.box((-0.08, 1.26, 0.2), (0.08, 0.07, 0.02), m["wound"], "Body")
    b.box((0.0, 1.33, -0.1), (0.26, 0.08, 0.05), m["skin"], "Body")  # hunched back through the cloth
    c.shreds(b, rnd, m["shirt"], "Body", 0.97, (0.18, 0.14), count=12)
    b.cylinder((0, 1.4, 0.13), NECK, 0.06, m["skin"], "Body")
    # Head hung low and forward: sunken eyes, a slack jaw, thin hair.
    hx, hy, hz = NECK[0], NECK[1] + 0.1, NECK[2] + 0.07
    b.sphere((hx, hy, hz), 0.11, m["skin"], "Head", segments=10, rings=7, scale=(0.92, 1.08, 1.0))
    for ex in (-0.04, 0.04):
        b.box((ex, hy + 0.02, hz + 0.095), (0.035, 0.025, 0.02), m["dark"], "Head")
    b.box((0, hy - 0.07, hz + 0.07), (0.09, 0.035, 0.06), m["wound"], "Head")  # gaping mouth
    b.dome((hx, hy + 0.02, hz - 0.01), 0.112, m["hair"], "Head", segments=8, scale=(0.95, 0.9, 1.0))
    # Arms hang long and thin; the clips lift them.
    for side, bone in ((-1, "ArmL"), (1, "ArmR")):
        sx, sy, sz = SHOULDER[bone]
        elbow = (sx + 0.06 * side, sy - 0.3, sz + 0.02)
        hand = (sx + 0.06 * side, sy - 0.6, sz + 0.06)
        b.sphere((sx, sy, sz), 0.075, m["shirt"], bone, segments=8, rings=5)
        b.cylinder((sx, sy, sz), (sx + 0.05 * side, sy - 0.16, sz + 0.01), 0.065, m["shirt"], bone, radius_b=0.06)
        c.shreds(b, rnd, m["shirt"], bone, sy - 0.15, (0.06, 0.06), (sx + 0.05 * side, sz + 0.01), count=5,
               length=(0.03, 0.08))
        b.cylinder((sx + 0.05 * side, sy - 0.16, sz + 0.01), elbow, 0.045, m["skin"], bone, radius_b=0.04)
        b.cylinder(elbow, hand, 0.04, m["skin"], bone, radius_b=0.032)
        b.box((hand[0], hand[1] - 0.05, hand[2]), (0.06, 0.1, 0.035), m["skin_dark"], bone)  # hand, claws


def clips(arm):
    c.clip(arm, "idle break02", 2.0, hinges=HINGES, keys={
        "Body": [(0, (0, 0, 0)), (1.0, (4, 0, 3)), (2.0, (0, 0, 0))],
        "Head": [(0, (0, 0, 8)), (1.0, (10, 10, -6)), (2.0, (0, 0, 8))],
        "ArmL": [(0, (-20, 0, 0)), (1.0, (-30, 0, 4)), (2.0, (-20, 0, 0))],
        "ArmR": [(0, (-28, 0, 0)), (1.0, (-18, 0, -4)), (2.0, (-28, 0, 0))],
    })
    # A lurching run, both arms out in front reaching for the player.
    length, leg = 0.7, 35
    h, q = length / 2, length / 4
    c.clip(arm, "run", length, hinges=HINGES, keys={
        "LegL": [(0, (0, 0, 0)), (q, (leg, 0, 0)), (h, (0, 0, 0)), (h + q, (-leg, 0, 0)), (length, (0, 0, 0))],
        "LegR": [(0, (0, 0, 0)), (q, (-leg, 0, 0)), (h, (0, 0, 0)), (h + q, (leg, 0, 0)), (length, (0, 0, 0))],
        "ArmL": [(0, (-80, 0, 0)), (h, (-72, 0, 0)), (length, (-80, 0, 0))],
        "ArmR": [(0, (-72, 0, 0)), (h, (-80, 0, 0)), (length, (-72, 0, 0))],
        "Body": [(0, (0, 0, -3)), (h, (0, 0, 3)), (length, (0, 0, -3))],
        "Head": [(0, (0, 0, 6)), (h, (0, 0, -6)), (length, (0, 0, 6))],
    })
    # Two clawing blows, left then right, raised high and brought down.
    c.clip(arm, "attack double", 0.9, hinges=HINGES, keys={
        "ArmL": [(0, (-80, 0, 0)), (0.3, (-140, 0, 0)), (0.45, (-60, 0, 0)), (0.9, (-80, 0, 0))],
        "ArmR": [(0, (-80, 0, 0)), (0.45, (-80, 0, 0)), (0.75, (-140, 0, 0)), (0.9, (-60, 0, 0))],
        "Body": [(0, (0, 0, 0)), (0.45, (6, 4, 0)), (0.9, (6, -4, 0))],
        "Head": [(0, (0, 0, 0)), (0.45, (12, 0, 0)), (0.9, (0, 0, 0))],
    })
    # Falls forward on its face, the whole body turning about a point on
    # the ground just in front of its feet.
    pivot = (0, 0, 0.2)
    fall = {name: tuple(p - b for p, b in zip(pivot, place)) for name, place in BONES.items()}
    tip = [(0, (0, 0, 0)), (0.4, (20, 0, 0)), (1.0, (84, 0, 0)), (1.2, (84, 0, 0))]
    rise = [(0, (0, 0, 0)), (1.0, (0, 0.12, 0)), (1.2, (0, 0.12, 0))]
    c.clip(arm, "die02", 1.2, loop=False, hinges=fall,
           keys={name: tip for name in BONES}, moves={name: rise for name in BONES})


def build():
    c.reset()
    shirt = c.camo_image("shirt_zombie", [(0.42, 0.4, 0.33), (0.36, 0.33, 0.27), (0.3, 0.22, 0.18), (0.2, 0.12, 0.1)],
                         seed=41)
    trousers = c.camo_image("trousers_zombie", [(0.2, 0.22, 0.28), (0.17, 0.18, 0.22), (0.22, 0.17, 0.14),
                                                (0.1, 0.08, 0.07)], seed=53)
    m = {
        "shirt": c.material("Shirt", (1, 1, 1), rough=0.95, image=shirt),
        "trousers": c.material("Trousers", (1, 1, 1), rough=0.95, image=trousers),
        "skin": c.material("Skin", (0.66, 0.7, 0.6), rough=0.75),
        "skin_dark": c.material("SkinDark", (0.45, 0.47, 0.4), rough=0.8),
        "wound": c.material("Wound", (0.32, 0.05, 0.04), rough=0.5),
        "hair": c.material("Hair", (0.12, 0.11, 0.1), rough=0.9),
        "dark": c.material("Dark", (0.04, 0.03, 0.03), rough=0.4),
    }
    arm = c.armature("Rig", BONES)
    b = c.Builder("zombie")
    body(b, m)
    b.to_object(arm)
    clips(arm)
    c.export("zombie")


if __name__ == "__main__":
    build()
