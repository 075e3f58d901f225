"""Pickups a player tells apart at 20 m: a white medical kit with a red
cross, an olive ammunition box with brass rounds on top, a green bundle of
notes, a stack of gold bars and a rifle lying on the ground. Each sits on
its object's origin, about 0.4 m across; the template bobs and turns it."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def medkit(b, m):
    b.box((0, 0.14, 0), (0.42, 0.28, 0.24), m["white"])
    b.box((0, 0.30, 0), (0.14, 0.04, 0.06), m["white"])  # handle
    for z in (0.121, -0.121):  # the cross on both faces and the lid
        b.box((0, 0.14, z), (0.2, 0.06, 0.005), m["red"])
        b.box((0, 0.14, z), (0.06, 0.2, 0.005), m["red"])
    b.box((0, 0.281, 0), (0.2, 0.005, 0.06), m["red"])
    b.box((0, 0.281, 0), (0.06, 0.005, 0.2), m["red"])


def ammo(b, m):
    b.box((0, 0.12, 0), (0.44, 0.24, 0.24), m["olive"])
    b.box((0, 0.25, 0), (0.46, 0.03, 0.26), m["dark"])  # lid rim
    b.box((0, 0.12, 0.121), (0.3, 0.06, 0.005), m["yellow"])  # stencil band
    for i in range(5):
        x = -0.12 + i * 0.06
        b.cylinder((x, 0.265, 0), (x, 0.36, 0), 0.016, m["brass"], segments=6, radius_b=0.01)


def cash(b, m):
    for i, (x, z, yaw) in enumerate(((0, 0, 0), (0.05, 0.04, 0), (-0.04, -0.03, 0))):
        y = 0.04 + i * 0.07
        b.box((x, y, z), (0.36, 0.07, 0.18), m["note"])
        b.box((x, y, z), (0.06, 0.075, 0.185), m["band"])  # paper band


def gold(b, m):
    for x, y, z in ((-0.1, 0.05, 0), (0.1, 0.05, 0), (0, 0.15, 0)):
        b.cylinder((x, y, z - 0.12), (x, y, z + 0.12), 0.085, m["gold"], segments=4, radius_b=0.07)


def gun(b, m):
    # A rifle on its side along +Z.
    b.box((0, 0.06, -0.25), (0.06, 0.12, 0.28), m["wood"])
    b.box((0, 0.07, 0.02), (0.07, 0.1, 0.3), m["metal"])
    b.box((0, -0.0, 0.08), (0.05, 0.14, 0.07), m["metal"])  # magazine
    b.box((0, 0.07, 0.28), (0.065, 0.07, 0.2), m["wood"])
    b.cylinder((0, 0.08, 0.3), (0, 0.08, 0.62), 0.016, m["metal"], segments=6)


def main():
    makers = {"pickup_health": medkit, "pickup_ammo": ammo, "pickup_cash": cash, "pickup_gold": gold,
              "pickup_gun": gun}
    for name, make in makers.items():
        c.reset()
        m = {
            "white": c.material("White", (0.92, 0.92, 0.9), rough=0.5),
            "red": c.material("Red", (0.85, 0.06, 0.06)),
            "olive": c.material("Olive", (0.3, 0.34, 0.16)),
            "dark": c.material("Dark", (0.12, 0.13, 0.1)),
            "yellow": c.material("Stencil", (0.85, 0.75, 0.2)),
            "brass": c.material("Brass", (0.85, 0.62, 0.22), rough=0.3, metal=1.0),
            "note": c.material("Note", (0.35, 0.7, 0.35)),
            "band": c.material("Band", (0.95, 0.92, 0.8)),
            "gold": c.material("Gold", (1.0, 0.78, 0.15), rough=0.25, metal=1.0),
            "wood": c.material("Wood", (0.42, 0.26, 0.13), rough=0.6),
            "metal": c.material("Metal", (0.16, 0.16, 0.18), rough=0.35, metal=0.8),
        }
        b = c.Builder(name)
        make(b, m)
        b.to_object()
        c.export(name)


main()
