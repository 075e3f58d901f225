"""The spent cases the guns throw: a brass rifle and pistol case (a rim, the
extractor groove, a body tapering to the shoulder, a neck) and a shotgun
shell (a brass head with its rim under a red hull, crimped shut).

Each lies along +Z, centred on the origin, the mouth at +Z, the size of the
capsule its template (content/templates/gun_shell*.json) gives it:
  - casing_brass: 0.03 m long, 0.011 m across the rim;
  - casing_shotgun: 0.065 m long, 0.022 m across the rim.
They fly by the dozen, so each is a few stacked eight- or ten-sided rings.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def stack(b, rings, segments):
    """Rings along Z, each (z0, z1, radius at z0, radius at z1, material)."""
    for z0, z1, r0, r1, mat in rings:
        b.cylinder((0, 0, z0), (0, 0, z1), r0, mat, segments=segments, radius_b=r1, uv_scale=40.0)


def brass_case(b, m):
    stack(b, ((-0.015, -0.0137, 0.0055, 0.0055, m["brass"]),    # rim
              (-0.0137, -0.0122, 0.0044, 0.0044, m["dark"]),    # extractor groove
              (-0.0122, 0.0055, 0.0052, 0.0049, m["brass"]),    # body
              (0.0055, 0.0085, 0.0049, 0.0034, m["brass"]),     # shoulder
              (0.0085, 0.015, 0.0034, 0.0034, m["brass"])), 8)  # neck


def shotgun_shell(b, m):
    stack(b, ((-0.0325, -0.031, 0.011, 0.011, m["brass"]),    # rim
              (-0.031, -0.019, 0.0104, 0.0104, m["brass"]),   # head
              (-0.019, 0.029, 0.0101, 0.0101, m["hull"]),     # hull
              (0.029, 0.0325, 0.0101, 0.0075, m["hull"])), 10)  # crimp


def main():
    for name, make in (("casing_brass", brass_case), ("casing_shotgun", shotgun_shell)):
        c.reset()
        m = {
            "brass": c.material("Brass", (0.86, 0.66, 0.28), rough=0.35, metal=0.9),
            "dark": c.material("BrassShadow", (0.45, 0.33, 0.14), rough=0.5, metal=0.9),
            "hull": c.material("Hull", (0.72, 0.08, 0.06), rough=0.6),
        }
        b = c.Builder(name)
        make(b, m)
        b.to_object()
        c.export(name, animations=False)


main()
