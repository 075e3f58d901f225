"""The tank: a low hull on two tracks of road wheels, a cast turret that
turns on the hull and a long gun. Each part is skinned whole to the tank
template's object of the same name (Hull; Turret; Barrel below it), so
whatever turns the turret turns the model's."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

BONES = {
    "Hull": (0, 0.65, 0),
    "Turret": (0, 1.5, -0.2),
    "Barrel": (0, 1.6, 1.4),  # the template's Turret/Barrel, in the tank's space
}


def hull(b, m):
    # Lower hull between the tracks, the sloped glacis and the engine deck.
    b.convex([(x, y, z) for x in (-1.05, 1.05) for y, z in ((0.35, -2.3), (0.35, 2.2), (0.95, -2.45),
                                                            (0.95, 2.5), (0.6, 2.55))],
             m["armour"], "Hull")
    b.convex([(x, y, z) for x in (-1.55, 1.55) for y, z in ((0.95, -2.45), (0.95, 1.6), (1.25, -2.35),
                                                            (1.25, 0.9))] +
             [(x, 0.95, 2.5) for x in (-1.05, 1.05)], m["armour"], "Hull")
    b.box((0, 1.27, -1.6), (1.6, 0.05, 1.2), m["grille"], "Hull")  # engine grille
    for x in (-0.7, 0.7):
        b.cylinder((x, 0.9, -2.45), (x, 0.9, -2.6), 0.1, m["dark"], "Hull", segments=8)  # exhausts
    b.box((0.75, 1.05, 2.05), (0.28, 0.05, 0.28), m["armour_dark"], "Hull")  # driver's hatch
    b.box((0.75, 1.1, 2.2), (0.22, 0.06, 0.06), m["glass"], "Hull")
    for x in (-0.8, 0.8):
        b.box((x, 0.55, 2.45), (0.12, 0.12, 0.2), m["dark"], "Hull")  # tow hooks
    for k in range(4):  # spare track links on the glacis
        b.box((-0.45 + 0.3 * k, 0.86, 2.47), (0.26, 0.06, 0.05), m["track"], "Hull")
    # Tracks: a band round the road wheels, drive sprocket at the back.
    for side in (-1, 1):
        x = 1.3 * side
        b.box((x, 0.06, 0), (0.5, 0.1, 4.6), m["track"], "Hull")
        b.box((x, 0.9, -0.05), (0.5, 0.06, 4.5), m["track"], "Hull")
        b.cylinder((x - 0.25, 0.48, 2.3), (x + 0.25, 0.48, 2.3), 0.45, m["track"], "Hull", segments=10)
        b.cylinder((x - 0.25, 0.48, -2.3), (x + 0.25, 0.48, -2.3), 0.45, m["track"], "Hull", segments=10)
        for k in range(6):
            z = -1.75 + 0.7 * k
            b.cylinder((x - 0.27, 0.38, z), (x + 0.27, 0.38, z), 0.33, m["wheel"], "Hull", segments=10)
            b.cylinder((x + 0.27 * side, 0.38, z), (x + 0.3 * side, 0.38, z), 0.12, m["dark"], "Hull",
                       segments=8)
        for k in range(4):
            b.cylinder((x - 0.2, 0.82, -1.5 + k), (x + 0.2, 0.82, -1.5 + k), 0.09, m["wheel"], "Hull", segments=6)
        b.box((x, 1.0, 2.45), (0.52, 0.04, 0.3), m["armour"], "Hull")  # mudguards
        b.box((x, 1.0, -2.5), (0.52, 0.04, 0.2), m["armour"], "Hull")


def turret(b, m):
    # A low, rounded cast turret with a bustle at the back.
    ring = []
    import math
    for k in range(12):
        a = 2 * math.pi * k / 12
        ring.append((math.sin(a) * 1.0, 1.25, -0.2 + math.cos(a) * 1.15))
        ring.append((math.sin(a) * 0.78, 1.85, -0.3 + math.cos(a) * 0.85))
    ring += [(x, y, -1.75) for x in (-0.6, 0.6) for y in (1.35, 1.8)]
    b.convex(ring, m["armour"], "Turret")
    b.cylinder((0, 1.1, -0.2), (0, 1.27, -0.2), 1.08, m["armour_dark"], "Turret", segments=16)  # turret ring
    # Commander's cupola with its machine gun, a loader's hatch, stowage.
    b.cylinder((-0.4, 1.83, -0.55), (-0.4, 2.03, -0.55), 0.28, m["armour"], "Turret", segments=10)
    b.cylinder((-0.4, 2.03, -0.55), (-0.4, 2.08, -0.55), 0.24, m["armour_dark"], "Turret", segments=10)
    b.cylinder((-0.4, 2.15, -0.3), (-0.4, 2.15, 0.45), 0.03, m["dark"], "Turret", segments=6)
    b.box((-0.4, 2.12, -0.35), (0.1, 0.12, 0.25), m["dark"], "Turret")
    b.cylinder((0.4, 1.84, -0.7), (0.4, 1.9, -0.7), 0.22, m["armour_dark"], "Turret", segments=10)
    b.box((0, 1.55, -1.85), (1.3, 0.35, 0.2), m["canvas"], "Turret")  # stowage basket
    for x in (-0.9, 0.9):
        b.box((x, 1.5, 0.6), (0.12, 0.25, 0.25), m["dark"], "Turret")  # smoke launchers
    b.cylinder((0.55, 1.85, 0.1), (0.55, 2.6, 0.0), 0.012, m["dark"], "Turret", segments=4)  # aerial


def barrel(b, m):
    # Mantlet, the long gun with a fume extractor and a muzzle brake.
    b.convex([(x, y, z) for x in (-0.45, 0.45) for y in (1.32, 1.88) for z in (0.75, 1.05)], m["armour"], "Barrel")
    b.cylinder((0, 1.6, 1.0), (0, 1.6, 2.75), 0.09, m["armour_dark"], "Barrel", segments=10, radius_b=0.075)
    b.cylinder((0, 1.6, 1.9), (0, 1.6, 2.3), 0.13, m["armour_dark"], "Barrel", segments=10)
    b.cylinder((0, 1.6, 2.65), (0, 1.6, 2.88), 0.12, m["dark"], "Barrel", segments=8)


def build():
    c.reset()
    camo = c.camo_image("camo_tank", [(0.36, 0.38, 0.24), (0.32, 0.34, 0.2), (0.26, 0.24, 0.16),
                                      (0.14, 0.14, 0.11)], seed=91)
    m = {
        "armour": c.material("Armour", (1, 1, 1), rough=0.75, metal=0.3, image=camo),
        "armour_dark": c.material("ArmourDark", (0.22, 0.24, 0.16), rough=0.7, metal=0.3),
        "track": c.material("Track", (0.16, 0.15, 0.14), rough=0.85, metal=0.5),
        "wheel": c.material("Wheel", (0.24, 0.26, 0.18), rough=0.7, metal=0.4),
        "grille": c.material("Grille", (0.08, 0.08, 0.07), rough=0.9),
        "canvas": c.material("Canvas", (0.38, 0.34, 0.24), rough=0.95),
        "glass": c.material("Glass", (0.12, 0.2, 0.22), rough=0.15, metal=0.6),
        "dark": c.material("Dark", (0.07, 0.07, 0.07), rough=0.5, metal=0.6),
    }
    arm = c.armature("Rig", BONES)
    b = c.Builder("tank")
    hull(b, m)
    turret(b, m)
    barrel(b, m)
    b.to_object(arm)
    c.export("tank")


build()
