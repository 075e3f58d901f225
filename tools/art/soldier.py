"""The enemy soldiers: one body plan, three kinds that differ in camouflage,
headgear, webbing and gun. Bone names and pivots are those of the soldier
template's rig objects (Body, Head, ArmL, ArmR, LegL, LegR, Gun), whose
colliders the hits read; the clip names are the ones the game plays."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

BONES = {
    "Body": (0, 1.15, 0),
    "Head": (0, 1.72, 0),
    "ArmL": (-0.35, 1.2, 0),
    "ArmR": (0.35, 1.2, 0),
    "LegL": (-0.13, 0.4, 0),
    "LegR": (0.13, 0.4, 0),
    "Gun": (0.12, 1.12, 0.3),
}
# The limb bones sit at the middle of their ragdoll bodies; clips turn them
# about their ragdoll joints' anchors instead (shoulders, hips, neck), these
# offsets from the bone, so a pose never strains a joint when the soldier
# falls from it.
HINGES = {
    "ArmL": (0, 0.3, 0),
    "ArmR": (0, 0.3, 0),
    "LegL": (0, 0.4, 0),
    "LegR": (0, 0.4, 0),
    "Head": (0, -0.2, 0),
}

KINDS = {
    "rifleman": {
        "camo": [(0.36, 0.40, 0.22), (0.27, 0.33, 0.17), (0.42, 0.34, 0.22), (0.12, 0.13, 0.09)],
        "webbing": (0.26, 0.24, 0.15), "headgear": "helmet", "bulk": 1.0, "gun": "rifle",
    },
    "sniper": {
        "camo": [(0.55, 0.50, 0.34), (0.40, 0.38, 0.24), (0.30, 0.27, 0.18), (0.18, 0.17, 0.12)],
        "webbing": (0.20, 0.19, 0.13), "headgear": "boonie", "bulk": 0.95, "gun": "sniper",
    },
    "heavy": {
        "camo": [(0.42, 0.43, 0.42), (0.30, 0.31, 0.31), (0.52, 0.52, 0.50), (0.16, 0.17, 0.17)],
        "webbing": (0.14, 0.15, 0.14), "headgear": "helmet", "bulk": 1.2, "gun": "machinegun",
    },
}


def body(b, k, m):
    bulk = k["bulk"]
    # Legs: trousers, knee pads, boots.
    for side, bone in ((-1, "LegL"), (1, "LegR")):
        x = 0.13 * side
        b.cylinder((x, 0.84, 0), (x, 0.48, 0.0), 0.085, m["camo"], bone, radius_b=0.075)
        b.cylinder((x, 0.48, 0.0), (x, 0.13, 0), 0.072, m["camo"], bone, radius_b=0.062)
        b.box((x, 0.46, 0.06), (0.12, 0.1, 0.04), m["webbing"], bone)
        b.box((x, 0.06, 0.04), (0.13, 0.12, 0.27), m["boots"], bone)
    # Torso, belt and vest with pouches.
    b.box((0, 0.9, 0), (0.36, 0.2, 0.22), m["camo"], "Body")
    b.cylinder((0, 0.98, 0), (0, 1.46, 0), 0.2 * bulk, m["camo"], "Body", segments=8, radius_b=0.23 * bulk)
    b.box((0, 0.97, 0), (0.4, 0.07, 0.25), m["webbing"], "Body")
    b.box((0, 1.2, 0), (0.42 * bulk, 0.36, 0.3 * bulk), m["webbing"], "Body")
    for px in (-0.12, 0.0, 0.12):
        b.box((px * bulk, 1.1, 0.16 * bulk), (0.09, 0.12, 0.06), m["webbing"], "Body")
    b.box((0, 1.22, -0.18 * bulk), (0.3, 0.34, 0.1), m["webbing"], "Body")  # pack
    for sx in (-0.13, 0.13):  # shoulder straps
        b.box((sx, 1.36, 0), (0.06, 0.05, 0.32 * bulk), m["webbing"], "Body")
    b.cylinder((0, 1.46, 0), (0, 1.58, 0), 0.06, m["skin"], "Body")
    # Head and headgear.
    b.sphere((0, 1.7, 0.01), 0.115, m["skin"], "Head", segments=10, rings=7, scale=(0.95, 1.1, 1.0))
    b.box((0, 1.69, 0.1), (0.12, 0.035, 0.03), m["dark"], "Head")  # brow shadow / eyes
    if k["headgear"] == "helmet":
        b.dome((0, 1.72, 0), 0.15, m["helmet"], "Head", segments=12, scale=(1.0, 0.85, 1.05))
        b.cylinder((0, 1.715, 0), (0, 1.73, 0), 0.152, m["helmet"], "Head", segments=12)
    else:
        b.cylinder((0, 1.74, 0), (0, 1.75, 0), 0.2, m["camo"], "Head", segments=12)  # brim
        b.dome((0, 1.745, 0), 0.125, m["camo"], "Head", segments=10, scale=(1.0, 0.7, 1.0))
    # Arms, bent to hold the gun in front.
    gx, gy, gz = BONES["Gun"]
    for side, bone, hand in ((1, "ArmR", (gx + 0.02, gy - 0.06, gz - 0.05)),
                             (-1, "ArmL", (gx - 0.05, gy + 0.0, gz + 0.3))):
        shoulder = (0.3 * side * bulk, 1.43, 0)
        elbow = (0.33 * side * bulk, 1.2, 0.1 if side > 0 else 0.2)
        b.sphere(shoulder, 0.085 * bulk, m["camo"], bone, segments=8, rings=5)
        b.cylinder(shoulder, elbow, 0.068 * bulk, m["camo"], bone, radius_b=0.06)
        b.cylinder(elbow, hand, 0.058, m["camo"], bone, radius_b=0.05)
        b.sphere(hand, 0.05, m["skin"], bone, segments=6, rings=4)


def gun(b, kind, m):
    """The gun, along +Z from its grip pivot."""
    x, y, z = BONES["Gun"]
    barrel = {"rifle": 0.45, "sniper": 0.7, "machinegun": 0.55}[kind]
    b.box((x, y, z - 0.12), (0.05, 0.09, 0.22), m["wood" if kind != "machinegun" else "metal"], "Gun")  # stock
    b.box((x, y + 0.01, z + 0.1), (0.06, 0.09, 0.26), m["metal"], "Gun")  # receiver
    b.cylinder((x, y + 0.02, z + 0.2), (x, y + 0.02, z + 0.2 + barrel), 0.014, m["metal"], "Gun", segments=6)
    b.box((x, y - 0.06, z + 0.02), (0.035, 0.1, 0.04), m["metal"], "Gun")  # grip
    if kind == "rifle":
        b.box((x, y - 0.09, z + 0.14), (0.04, 0.14, 0.06), m["metal"], "Gun")  # magazine
        b.box((x, y, z + 0.36), (0.055, 0.06, 0.18), m["wood"], "Gun")  # handguard
    elif kind == "sniper":
        b.cylinder((x, y + 0.09, z + 0.02), (x, y + 0.09, z + 0.3), 0.025, m["dark"], "Gun", segments=8)
        b.box((x, y - 0.06, z + 0.16), (0.035, 0.07, 0.05), m["metal"], "Gun")
    else:
        b.box((x - 0.07, y - 0.03, z + 0.12), (0.1, 0.12, 0.12), m["webbing"], "Gun")  # ammo box
        b.cylinder((x, y + 0.02, z + 0.3), (x, y + 0.02, z + 0.2 + barrel), 0.03, m["metal"], "Gun", segments=8)
        b.box((x, y - 0.05, z + 0.5), (0.02, 0.12, 0.02), m["metal"], "Gun")  # bipod


def clips(arm):
    # At ease: the muzzle lowered, the left hand down with it.
    c.clip(arm, "idle", 2.0, hinges=HINGES, keys={
        "Body": [(0, (0, 0, 0)), (1.0, (2, 0, 0)), (2.0, (0, 0, 0))],
        "ArmL": [(0, (18, 0, 0)), (1.0, (16, 0, 0)), (2.0, (18, 0, 0))],
        "ArmR": [(0, (4, 0, 0)), (1.0, (2, 0, 0)), (2.0, (4, 0, 0))],
        "Gun": [(0, (28, 0, 0)), (1.0, (26, 0, 0)), (2.0, (28, 0, 0))],
        "Head": [(0, (0, 0, 0)), (1.0, (0, 10, 0)), (2.0, (0, 0, 0))],
    })
    # The body leans little: the rig is flat, so the head, arms and legs do
    # not lean with it, and a pose that pulls their ragdoll joints apart
    # throws the body about when the soldier falls from it.
    for name, length, leg, arm_swing, lean in (("Walk", 1.0, 28, 6, 2), ("Run", 0.6, 45, 12, 4)):
        h, q = length / 2, length / 4
        c.clip(arm, name, length, hinges=HINGES, keys={
            "LegL": [(0, (0, 0, 0)), (q, (leg, 0, 0)), (h, (0, 0, 0)), (h + q, (-leg, 0, 0)), (length, (0, 0, 0))],
            "LegR": [(0, (0, 0, 0)), (q, (-leg, 0, 0)), (h, (0, 0, 0)), (h + q, (leg, 0, 0)), (length, (0, 0, 0))],
            "ArmL": [(0, (0, 0, 0)), (q, (-arm_swing, 0, 0)), (h, (0, 0, 0)), (h + q, (arm_swing, 0, 0)), (length, (0, 0, 0))],
            "ArmR": [(0, (0, 0, 0)), (q, (arm_swing, 0, 0)), (h, (0, 0, 0)), (h + q, (-arm_swing, 0, 0)), (length, (0, 0, 0))],
            "Body": [(0, (lean, 0, 0)), (length, (lean, 0, 0))],
        })
    # Aiming raises the gun a little from the hip; firing kicks it back
    # into the shoulders. The hands stay on the gun: the rig is flat, so the
    # gun moves with the arms only as far as the clip moves it too.
    c.clip(arm, "aim", 0.5, hinges=HINGES, keys={
        "Body": [(0, (2, 0, 0)), (0.5, (2, 0, 0))],
        "ArmL": [(0, (-3, 0, 0)), (0.5, (-3, 0, 0))],
        "ArmR": [(0, (-3, 0, 0)), (0.5, (-3, 0, 0))],
        "Gun": [(0, (-3, 0, 0)), (0.5, (-3, 0, 0))],
    })
    c.clip(arm, "fire", 0.3, hinges=HINGES, keys={
        "Body": [(0, (0, 0, 0)), (0.05, (-2, 0, 0)), (0.3, (0, 0, 0))],
        "ArmL": [(0, (0, 0, 0)), (0.05, (-5, 0, 0)), (0.3, (0, 0, 0))],
        "ArmR": [(0, (0, 0, 0)), (0.05, (-5, 0, 0)), (0.3, (0, 0, 0))],
        "Gun": [(0, (0, 0, 0)), (0.05, (-10, 0, 0)), (0.3, (0, 0, 0))],
    })
    c.clip(arm, "hit", 0.4, hinges=HINGES, keys={
        "Body": [(0, (0, 0, 0)), (0.1, (-14, 6, 0)), (0.4, (0, 0, 0))],
        "Head": [(0, (0, 0, 0)), (0.1, (-20, 0, 0)), (0.4, (0, 0, 0))],
        "ArmL": [(0, (0, 0, 0)), (0.1, (20, 0, 0)), (0.4, (0, 0, 0))],
    }, loop=False)
    c.clip(arm, "death", 1.0, hinges=HINGES, keys={
        "Body": [(0, (0, 0, 0)), (0.3, (-20, 0, 0)), (1.0, (-30, 0, 6))],
        "Head": [(0, (0, 0, 0)), (0.3, (-30, 0, 0)), (1.0, (-40, 0, 0))],
        "ArmL": [(0, (0, 0, 0)), (0.3, (60, 0, -20)), (1.0, (90, 0, -30))],
        "ArmR": [(0, (0, 0, 0)), (0.3, (60, 0, 20)), (1.0, (90, 0, 30))],
        "LegL": [(0, (0, 0, 0)), (1.0, (-20, 0, 0))],
        "LegR": [(0, (0, 0, 0)), (1.0, (10, 0, 0))],
    }, loop=False)


def build(kind):
    k = KINDS[kind]
    c.reset()
    camo = c.camo_image("camo_" + kind, k["camo"], seed=len(kind) * 7)
    weave = c.weave_normals("weave")
    m = {
        "camo": c.material("Camo", (1, 1, 1), image=camo, normals=weave),
        "helmet": c.material("Helmet", tuple(v * 0.9 for v in k["camo"][1]), rough=0.6),
        "webbing": c.material("Webbing", k["webbing"], normals=weave),
        "skin": c.material("Skin", (0.78, 0.6, 0.47), rough=0.7),
        "boots": c.material("Boots", (0.08, 0.07, 0.06), rough=0.5),
        "dark": c.material("Dark", (0.05, 0.05, 0.05), rough=0.4),
        "metal": c.material("Metal", (0.13, 0.13, 0.14), rough=0.35, metal=0.8),
        "wood": c.material("Wood", (0.36, 0.22, 0.12), rough=0.6),
    }
    arm = c.armature("Rig", BONES)
    b = c.Builder("soldier_" + kind)
    body(b, k, m)
    gun(b, k["gun"], m)
    b.to_object(arm)
    clips(arm)
    c.export("soldier_" + kind)
