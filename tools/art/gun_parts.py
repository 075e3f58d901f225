"""The shop's scopes and silencers as parts that mount on any gun:
gun_scope1..4 (a red dot, a 4x, an 8x and a long-range scope) stand on
their origin, the top of a gun's rail, and look down +Z; gun_silencer1..3
(short, standard, long) start at their origin, the muzzle, and run down +Z.
The guns' templates place them at each gun's own mount and muzzle."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def materials():
    return {
        "body": c.material("ScopeBody", (0.1, 0.1, 0.105), rough=0.45, metal=0.6),
        "ring": c.material("Mount", (0.17, 0.17, 0.18), rough=0.4, metal=0.8),
        "lens": c.material("Lens", (0.12, 0.22, 0.35), rough=0.05, metal=0.2),
        "dot": c.material("RedLens", (0.55, 0.08, 0.06), rough=0.1),
        "can": c.material("Silencer", (0.13, 0.13, 0.14), rough=0.55, metal=0.5),
    }


def red_dot(b, m):
    b.box((0, 0.006, 0), (0.026, 0.012, 0.045), m["ring"])
    b.cylinder((0, 0.032, -0.022), (0, 0.032, 0.026), 0.018, m["body"], segments=10)
    b.cylinder((0, 0.032, 0.026), (0, 0.032, 0.028), 0.015, m["dot"], segments=10)
    b.cylinder((0, 0.032, -0.024), (0, 0.032, -0.022), 0.015, m["lens"], segments=10)
    b.box((0.02, 0.032, 0.0), (0.01, 0.012, 0.014), m["body"])  # brightness knob


def tube_scope(b, m, length, tube, objective, height):
    """A telescopic sight: rings on the rail, the tube, a flared objective
    at the front and the eyepiece at the back, turrets on top and side."""
    half = length / 2
    for z in (-half * 0.45, half * 0.45):
        b.box((0, height * 0.35, z), (0.026, height * 0.7, 0.018), m["ring"])
        b.cylinder((0, height, z - 0.009), (0, height, z + 0.009), tube + 0.004, m["ring"], segments=10)
    b.cylinder((0, height, -half * 0.6), (0, height, half * 0.55), tube, m["body"], segments=10)
    b.cylinder((0, height, half * 0.55), (0, height, half * 0.72), tube, m["body"], segments=12, radius_b=objective)
    b.cylinder((0, height, half * 0.72), (0, height, half), objective, m["body"], segments=12)
    b.cylinder((0, height, half), (0, height, half + 0.002), objective * 0.85, m["lens"], segments=12)
    b.cylinder((0, height, -half * 0.6), (0, height, -half * 0.8), tube, m["body"], segments=10,
               radius_b=tube * 1.35)
    b.cylinder((0, height, -half * 0.8), (0, height, -half), tube * 1.35, m["body"], segments=10)
    b.cylinder((0, height, -half - 0.002), (0, height, -half), tube * 1.1, m["lens"], segments=10)
    b.cylinder((0, height + tube, 0), (0, height + tube + 0.014, 0), 0.009, m["ring"], segments=8)
    b.cylinder((tube, height, 0), (tube + 0.014, height, 0), 0.009, m["ring"], segments=8)


SCOPES = {
    "gun_scope1": red_dot,
    "gun_scope2": lambda b, m: tube_scope(b, m, 0.17, 0.0125, 0.018, 0.032),
    "gun_scope3": lambda b, m: tube_scope(b, m, 0.24, 0.0135, 0.024, 0.036),
    "gun_scope4": lambda b, m: tube_scope(b, m, 0.32, 0.015, 0.03, 0.042),
}


def silencer(length, radius):
    def make(b, m):
        b.cylinder((0, 0, 0), (0, 0, 0.02), radius * 0.7, m["ring"], segments=10)  # thread collar
        b.cylinder((0, 0, 0.02), (0, 0, length - 0.006), radius, m["can"], segments=12)
        b.cylinder((0, 0, length - 0.006), (0, 0, length), radius, m["ring"], segments=12, radius_b=radius * 0.8)
        for z in (0.035, length - 0.02):
            b.cylinder((0, 0, z), (0, 0, z + 0.004), radius + 0.001, m["ring"], segments=12)
    return make


SILENCERS = {"gun_silencer1": silencer(0.1, 0.017), "gun_silencer2": silencer(0.14, 0.02),
             "gun_silencer3": silencer(0.18, 0.023)}


def main():
    for name, make in {**SCOPES, **SILENCERS}.items():
        c.reset()
        b = c.Builder(name)
        make(b, materials())
        b.to_object()
        c.export(name, animations=False)


main()
