"""The player's guns in first person, one model per gun template, each with
its pair of arms (arms.py) in a model of their own: gun_<family>.glb and
gun_<family>_arms.glb.

A gun is authored in its template's Pivot/Model space (metres, +Z down the
barrel). Its moving parts (Mag, Bolt, Slide, Pump, Lever, Round) and the
rest of it (Frame) are bones, so the template's rig objects of those names
carry them; the arms' bones are ArmL and ArmR. Both armatures get the same
clips: "fire" and "reload" timed to the game's own Fire and Reload clips
(0.15 s and 1.5 s before their speeds), which the templates join them to,
and "rest", every part home, joined to Ready and Neutral so a cut-short
clip leaves nothing out of place.

Empty nodes Muzzle, ShellPoint, ScopeMount and SilencerMount mark where the
template's muzzle flash, shell ejector, scopes and silencers go."""
import os
import sys

import bmesh
import bpy
from mathutils import Matrix

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import arms as a  # noqa: E402
import common as c  # noqa: E402


def materials():
    return {
        "black": c.material("Polymer", (0.14, 0.14, 0.15), rough=0.7, normals=c.knurl_normals("knurl")),
        "dark": c.material("Steel", (0.24, 0.24, 0.26), rough=0.4, metal=0.85),
        "steel": c.material("BrightSteel", (0.42, 0.42, 0.44), rough=0.3, metal=1.0),
        "rubber": c.material("Rubber", (0.07, 0.07, 0.07), rough=0.95),
        "tan": c.material("Tan", (0.5, 0.43, 0.3), rough=0.8),
        "olive": c.material("Olive", (0.27, 0.3, 0.2), rough=0.8),
        "wood": c.material("Wood", (0.42, 0.23, 0.11), rough=0.6),
        "brass": c.material("Brass", (0.85, 0.62, 0.22), rough=0.3, metal=1.0),
    }


def made(b, fn):
    """The verts `fn` adds to builder `b`."""
    first = len(b.bm.verts)
    fn()
    b.bm.verts.ensure_lookup_table()
    return [b.bm.verts[i] for i in range(first, len(b.bm.verts))]


def rail(b, m, z0, z1, y, bone="Frame"):
    """A toothed mounting rail along the top, its top face at `y`."""
    b.box((0, y - 0.006, (z0 + z1) / 2), (0.022, 0.009, z1 - z0), m["black"], bone)
    z = z0 + 0.006
    while z < z1 - 0.004:
        b.box((0, y - 0.0015, z), (0.024, 0.003, 0.006), m["black"], bone)
        z += 0.014


def bore(b, m, z0, z1, y, r, mat="dark", bone="Frame", r_end=None, segments=8):
    return b.cylinder((0, y, z0), (0, y, z1), r, m[mat], bone, segments=segments, radius_b=r_end)


# --- the guns -------------------------------------------------------------
# Each returns its design: bones {name: pivot}, shape(b, m), the arms
# {right, left}, anchors, and the clips {clip: (length, moves, keys)} of
# the gun's bones and of the arms' bones.

def magazine_swap(grab, mag_drop=0.3, arm=None):
    """Mag and left-arm moves of a magazine change in the 1.5 s Reload:
    the hand goes to the magazine (offset `grab` from its rest), pulls it
    down out of view, brings a full one up and goes back."""
    gx, gy, gz = grab
    d = mag_drop
    mag = [(0, (0, 0, 0)), (0.3, (0, 0, 0)), (0.5, (0, -d, 0.03)), (0.75, (0, -d - 0.08, 0)),
           (0.8, (0, -d, 0)), (1.0, (0, -0.015, 0)), (1.05, (0, 0, 0)), (1.5, (0, 0, 0))]
    hand = [(0, (0, 0, 0)), (0.3, (gx, gy, gz))]
    hand += [(t, (gx + dx, gy + dy, gz + dz)) for t, (dx, dy, dz) in mag[2:6]]
    hand += [(1.05, (gx, gy, gz)), (1.3, (0, 0, 0)), (1.5, (0, 0, 0))]
    return mag, hand


def kick(part_back, at=0.03, back=0.09, length=0.15):
    return [(0, (0, 0, 0)), (at, (0, 0, -part_back)), (back, (0, 0, 0)), (length, (0, 0, 0))]


def rifle(m):
    y = 0.03

    def shape(b):
        b.box((0, y, 0), (0.05, 0.052, 0.25), m["black"], "Frame")  # upper receiver
        b.box((0, -0.01, -0.02), (0.044, 0.034, 0.19), m["dark"], "Frame")  # lower
        b.box((0, -0.04, 0.062), (0.05, 0.04, 0.078), m["dark"], "Frame")  # magazine well
        b.box((0, -0.068, -0.062), (0.03, 0.08, 0.038), m["black"], "Frame")  # pistol grip
        b.box((0, -0.045, -0.012), (0.008, 0.005, 0.06), m["dark"], "Frame")  # trigger guard
        b.box((0, -0.034, -0.02), (0.006, 0.02, 0.006), m["steel"], "Frame")
        bore(b, m, 0.125, 0.36, y, 0.029, "black")  # handguard
        for z in (0.16, 0.22, 0.28, 0.34):  # its vents
            b.box((0.029, y, z), (0.004, 0.012, 0.03), m["rubber"], "Frame")
            b.box((-0.029, y, z), (0.004, 0.012, 0.03), m["rubber"], "Frame")
        rail(b, m, -0.12, 0.355, 0.07)
        bore(b, m, 0.36, 0.5, y, 0.0095)
        b.box((0, y + 0.016, 0.39), (0.018, 0.03, 0.02), m["dark"], "Frame")  # gas block, front sight
        b.box((0, y + 0.05, 0.39), (0.004, 0.03, 0.004), m["dark"], "Frame")
        bore(b, m, 0.5, 0.545, y, 0.013, segments=6)  # flash hider
        bore(b, m, -0.125, -0.3, 0.035, 0.016, "black")  # buffer tube
        b.box((0, 0.015, -0.29), (0.042, 0.085, 0.13), m["black"], "Frame")  # stock
        b.box((0, 0.005, -0.36), (0.044, 0.12, 0.02), m["rubber"], "Frame")
        b.box((0, 0.082, -0.09), (0.02, 0.022, 0.02), m["dark"], "Frame")  # rear sight
        b.box((0.0255, y, 0.025), (0.002, 0.024, 0.072), m["rubber"], "Frame")  # ejection port
        b.box((0.027, y, 0.025), (0.006, 0.016, 0.05), m["steel"], "Bolt")
        b.box((0, -0.085, 0.066), (0.028, 0.07, 0.066), m["dark"], "Mag")  # curved magazine
        b.box((0, -0.14, 0.079), (0.028, 0.06, 0.062), m["dark"], "Mag")
        b.box((0, -0.176, 0.086), (0.034, 0.014, 0.07), m["black"], "Mag")

    mag, hand = magazine_swap((0, -0.2, -0.19))
    return {
        "grip": (0, -0.03, -0.06),
        "bones": {"Frame": (0, 0, 0), "Mag": (0, -0.06, 0.066), "Bolt": (0.027, y, 0.025)},
        "shape": shape,
        "right": {"hand": (0, -0.068, -0.062), "wrist": (0.012, -0.105, -0.115), "elbow": (0.12, -0.25, -0.36),
                  "shoulder": (0.18, -0.3, -0.75),
                  "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.068, -0.062), (0.03, 0.08, 0.038))},
        "left": {"hand": (0, y, 0.27), "wrist": (-0.015, -0.025, 0.215), "elbow": (-0.25, -0.3, 0.0),
                 "shoulder": (-0.3, -0.25, -0.5), "make": lambda b, m, bone: a.cup(b, m, bone, (0, y, 0.27), 0.029)},
        "anchors": {"Muzzle": (0, y, 0.545), "ShellPoint": (0.03, y, 0.025), "ScopeMount": (0, 0.07, -0.02),
                    "SilencerMount": (0, y, 0.53)},
        "fire": {"Bolt": kick(0.035)},
        "reload": {"Mag": mag, "ArmL": hand, "Bolt": [(0, (0, 0, 0)), (1.12, (0, 0, 0)), (1.2, (0, 0, -0.045)),
                                                       (1.26, (0, 0, 0)), (1.5, (0, 0, 0))]},
    }


def burst_rifle(m):
    """A tan bullpup: the magazine behind the grip, a vertical fore-grip."""
    y = 0.03

    def shape(b):
        b.box((0, 0.012, -0.05), (0.056, 0.09, 0.42), m["tan"], "Frame")  # body
        b.box((0, 0.0, -0.285), (0.054, 0.115, 0.05), m["rubber"], "Frame")  # butt
        b.box((0, 0.062, -0.18), (0.05, 0.02, 0.14), m["black"], "Frame")  # cheek rest
        b.box((0, 0.02, 0.22), (0.05, 0.062, 0.12), m["tan"], "Frame")  # handguard
        b.box((0, -0.05, 0.22), (0.028, 0.07, 0.032), m["black"], "Frame")  # fore-grip
        b.box((0, -0.07, 0.04), (0.03, 0.076, 0.038), m["black"], "Frame")  # pistol grip
        b.box((0, -0.045, 0.09), (0.03, 0.006, 0.085), m["tan"], "Frame")  # long trigger guard
        b.box((0, -0.02, 0.13), (0.03, 0.05, 0.006), m["tan"], "Frame")
        b.box((0, -0.034, 0.07), (0.006, 0.02, 0.006), m["steel"], "Frame")
        rail(b, m, -0.14, 0.27, 0.083)
        bore(b, m, 0.28, 0.42, y, 0.01)
        bore(b, m, 0.42, 0.465, y, 0.015)  # muzzle brake
        b.box((0.0285, y, -0.12), (0.002, 0.026, 0.07), m["rubber"], "Frame")  # ejection port
        b.box((0.03, y, -0.12), (0.006, 0.018, 0.05), m["steel"], "Bolt")
        b.box((0, -0.07, -0.1), (0.052, 0.02, 0.075), m["tan"], "Frame")  # magazine well
        b.box((0, -0.1, -0.1), (0.028, 0.08, 0.06), m["black"], "Mag")
        b.box((0, -0.16, -0.088), (0.028, 0.06, 0.058), m["black"], "Mag")
        b.box((0, -0.193, -0.084), (0.034, 0.012, 0.064), m["dark"], "Mag")

    mag, hand = magazine_swap((0, -0.15, -0.31))
    return {
        "grip": (0, -0.03, 0.04),
        "bones": {"Frame": (0, 0, 0), "Mag": (0, -0.08, -0.1), "Bolt": (0.03, y, -0.12)},
        "shape": shape,
        "right": {"hand": (0, -0.07, 0.04), "wrist": (0.012, -0.108, -0.012), "elbow": (0.13, -0.25, -0.3),
                  "shoulder": (0.2, -0.3, -0.7),
                  "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.07, 0.04), (0.03, 0.076, 0.038))},
        "left": {"hand": (0, -0.05, 0.22), "wrist": (-0.015, -0.1, 0.18), "elbow": (-0.25, -0.33, 0.0),
                 "shoulder": (-0.3, -0.3, -0.5),
                 "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.05, 0.22), (0.028, 0.07, 0.032), side=-1,
                                                   trigger=False)},
        "anchors": {"Muzzle": (0, y, 0.465), "ShellPoint": (0.034, y, -0.12), "ScopeMount": (0, 0.083, -0.03),
                    "SilencerMount": (0, y, 0.45)},
        "fire": {"Bolt": kick(0.03)},
        "reload": {"Mag": mag, "ArmL": hand},
    }


def smg(m):
    """A compact sub-machine gun: short receiver, stubby barrel, a box
    magazine ahead of the trigger guard and a folding wire stock, carried
    folded."""
    y = 0.03

    def shape(b):
        b.box((0, 0.025, 0), (0.044, 0.05, 0.2), m["black"], "Frame")  # receiver
        b.box((0, -0.008, -0.02), (0.04, 0.026, 0.15), m["dark"], "Frame")  # lower
        b.box((0, -0.062, -0.055), (0.03, 0.075, 0.036), m["black"], "Frame")  # pistol grip
        b.box((0, -0.04, -0.01), (0.008, 0.005, 0.055), m["dark"], "Frame")  # trigger guard
        b.box((0, -0.03, -0.02), (0.006, 0.018, 0.006), m["steel"], "Frame")
        b.box((0, -0.032, 0.065), (0.034, 0.026, 0.05), m["dark"], "Frame")  # magazine well
        bore(b, m, 0.1, 0.2, y, 0.024, "black")  # short handguard
        for z in (0.125, 0.16):
            b.box((0.024, y, z), (0.004, 0.01, 0.022), m["rubber"], "Frame")
            b.box((-0.024, y, z), (0.004, 0.01, 0.022), m["rubber"], "Frame")
        rail(b, m, -0.09, 0.19, 0.057)
        bore(b, m, 0.2, 0.27, y, 0.009)  # stubby barrel
        bore(b, m, 0.27, 0.3, y, 0.012, segments=6)  # muzzle
        b.box((0, y + 0.03, 0.18), (0.004, 0.022, 0.004), m["dark"], "Frame")  # front sight
        b.box((0, 0.062, -0.08), (0.018, 0.016, 0.014), m["dark"], "Frame")  # rear sight
        b.box((0, 0.02, -0.108), (0.04, 0.032, 0.016), m["dark"], "Frame")  # stock hinge
        # The wire stock folded forward along the left side, its butt plate
        # flat against the magazine well.
        b.box((-0.026, 0.02, -0.114), (0.012, 0.024, 0.014), m["dark"], "Frame")
        for h in (0.012, -0.012):
            b.box((-0.026, h, -0.025), (0.006, 0.008, 0.17), m["dark"], "Frame")
        b.box((-0.03, 0.0, 0.068), (0.008, 0.06, 0.03), m["rubber"], "Frame")
        b.box((0.0225, y, 0.0), (0.002, 0.02, 0.055), m["rubber"], "Frame")  # ejection port
        b.box((0.024, y, 0.0), (0.006, 0.014, 0.04), m["steel"], "Bolt")
        b.box((-0.026, 0.042, 0.04), (0.012, 0.01, 0.018), m["steel"], "Bolt")  # charging handle
        b.box((0, -0.1, 0.068), (0.026, 0.11, 0.04), m["dark"], "Mag")  # box magazine, a slight curve
        b.box((0, -0.168, 0.074), (0.026, 0.036, 0.038), m["dark"], "Mag")
        b.box((0, -0.192, 0.077), (0.032, 0.012, 0.046), m["black"], "Mag")

    mag, hand = magazine_swap((0, -0.16, -0.09))
    return {
        "grip": (0, -0.03, -0.055),
        "bones": {"Frame": (0, 0, 0), "Mag": (0, -0.05, 0.068), "Bolt": (0.024, y, 0.0)},
        "shape": shape,
        "right": {"hand": (0, -0.062, -0.055), "wrist": (0.012, -0.1, -0.105), "elbow": (0.12, -0.25, -0.36),
                  "shoulder": (0.18, -0.3, -0.75),
                  "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.062, -0.055), (0.03, 0.075, 0.036))},
        "left": {"hand": (0, y, 0.16), "wrist": (-0.015, -0.025, 0.105), "elbow": (-0.25, -0.3, -0.08),
                 "shoulder": (-0.3, -0.25, -0.55), "make": lambda b, m, bone: a.cup(b, m, bone, (0, y, 0.16), 0.024)},
        "anchors": {"Muzzle": (0, y, 0.3), "ShellPoint": (0.028, y, 0.0), "ScopeMount": (0, 0.057, -0.02),
                    "SilencerMount": (0, y, 0.29)},
        "fire": {"Bolt": kick(0.03)},
        "reload": {"Mag": mag, "ArmL": hand, "Bolt": [(0, (0, 0, 0)), (1.12, (0, 0, 0)), (1.2, (0, 0, -0.04)),
                                                       (1.26, (0, 0, 0)), (1.5, (0, 0, 0))]},
    }


def pistol(m):
    y = 0.03

    def shape(b):
        b.box((0, y + 0.002, 0.035), (0.03, 0.032, 0.19), m["dark"], "Slide")
        for i in range(5):  # grip serrations at the back of the slide
            z = -0.05 + i * 0.008
            for s in (1, -1):
                b.box((s * 0.0155, y + 0.004, z), (0.002, 0.022, 0.003), m["rubber"], "Slide")
        b.box((0, y + 0.021, -0.05), (0.024, 0.008, 0.01), m["black"], "Slide")  # rear sight
        b.box((0, y + 0.021, 0.12), (0.005, 0.008, 0.008), m["black"], "Slide")  # front sight
        b.box((0.0155, y + 0.006, 0.02), (0.002, 0.012, 0.03), m["rubber"], "Slide")  # ejection port
        b.box((0, 0.005, 0.04), (0.028, 0.022, 0.17), m["black"], "Frame")
        bore(b, m, 0.125, 0.133, y, 0.007, "steel")
        b.box((0, -0.045, -0.03), (0.03, 0.085, 0.042), m["black"], "Frame")  # grip
        for s in (1, -1):
            b.box((s * 0.0155, -0.045, -0.03), (0.002, 0.06, 0.03), m["rubber"], "Frame")
        b.box((0, -0.02, 0.02), (0.01, 0.006, 0.05), m["black"], "Frame")  # trigger guard
        b.box((0, -0.01, 0.045), (0.01, 0.02, 0.006), m["black"], "Frame")
        b.box((0, -0.008, 0.012), (0.006, 0.018, 0.006), m["steel"], "Frame")
        b.box((0, -0.09, -0.03), (0.032, 0.01, 0.046), m["dark"], "Mag")
        b.box((0, -0.045, -0.03), (0.024, 0.08, 0.036), m["dark"], "Mag")

    mag = [(0, (0, 0, 0)), (0.3, (0, 0, 0)), (0.45, (0, -0.3, 0)), (0.75, (0, -0.3, 0)), (1.0, (0, 0, 0)),
           (1.5, (0, 0, 0))]
    hand = [(0, (0, 0, 0)), (0.3, (0, -0.05, 0)), (0.55, (-0.05, -0.35, -0.05)), (0.75, (0.004, -0.37, -0.01)),
            (1.0, (0.004, -0.07, -0.01)), (1.15, (0.004, -0.07, -0.01)), (1.35, (0, 0, 0)), (1.5, (0, 0, 0))]
    return {
        "grip": (0, -0.01, -0.03),
        "bones": {"Frame": (0, 0, 0), "Mag": (0, -0.06, -0.03), "Slide": (0, y, 0.035)},
        "shape": shape,
        "right": {"hand": (0, -0.045, -0.03), "wrist": (0.01, -0.09, -0.08), "elbow": (0.12, -0.22, -0.35),
                  "shoulder": (0.2, -0.3, -0.7),
                  "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.045, -0.03), (0.03, 0.085, 0.042))},
        "left": {"hand": (-0.004, -0.055, -0.02), "wrist": (-0.035, -0.1, -0.06), "elbow": (-0.2, -0.22, -0.32),
                 "shoulder": (-0.3, -0.3, -0.7),
                 "make": lambda b, m, bone: a.fist(b, m, bone, (-0.004, -0.058, -0.02), (0.052, 0.06, 0.066), side=-1,
                                                   trigger=False)},
        "anchors": {"Muzzle": (0, y, 0.133), "ShellPoint": (0.018, y + 0.008, 0.02), "ScopeMount": (0, y + 0.018, 0.0),
                    "SilencerMount": (0, y, 0.13)},
        "fire": {"Slide": kick(0.035, back=0.09, length=0.15)},
        "reload": {"Mag": mag, "ArmL": hand, "Slide": [(0, (0, 0, 0)), (0.3, (0, 0, -0.04)), (1.15, (0, 0, -0.04)),
                                                         (1.2, (0, 0, 0)), (1.5, (0, 0, 0))]},
    }


def shotgun(m):
    """A pump gun fed from a box magazine."""
    y = 0.035

    def shape(b):
        b.box((0, 0.025, 0), (0.05, 0.065, 0.22), m["dark"], "Frame")  # receiver
        b.box((0.0255, y, 0.02), (0.002, 0.025, 0.06), m["rubber"], "Frame")  # ejection port
        bore(b, m, 0.11, 0.58, y, 0.013)
        b.box((0, y + 0.015, 0.34), (0.008, 0.004, 0.46), m["dark"], "Frame")  # rib
        b.sphere((0, y + 0.02, 0.575), 0.004, m["steel"], "Frame", segments=6, rings=4)
        bore(b, m, 0.11, 0.5, 0.005, 0.011)  # the pump's slide tube
        bore(b, m, 0.2, 0.36, 0.005, 0.024, "wood", "Pump", segments=10)
        for z in (0.23, 0.26, 0.29, 0.32):
            bore(b, m, z, z + 0.006, 0.005, 0.0245, "rubber", "Pump", segments=10)
        b.box((0, -0.015, 0.04), (0.05, 0.025, 0.08), m["dark"], "Frame")  # magazine well
        b.box((0, -0.07, 0.045), (0.034, 0.1, 0.07), m["black"], "Mag")
        b.box((0, -0.125, 0.048), (0.04, 0.012, 0.076), m["dark"], "Mag")
        b.box((0, -0.055, -0.085), (0.032, 0.08, 0.04), m["black"], "Frame")  # grip
        b.box((0, -0.012, -0.045), (0.01, 0.006, 0.055), m["dark"], "Frame")  # trigger guard
        b.box((0, 0.005, -0.24), (0.042, 0.07, 0.22), m["wood"], "Frame")  # stock
        b.box((0, 0.0, -0.36), (0.044, 0.11, 0.03), m["rubber"], "Frame")

    pump = [(0, (0, 0, 0)), (0.12, (0, 0, 0)), (0.28, (0, 0, -0.09)), (0.45, (0, 0, 0)), (0.6, (0, 0, 0))]
    mag, hand = magazine_swap((0, -0.14, -0.23))
    hand = hand[:-2] + [(1.2, (0, 0, 0)), (1.3, (0, 0, -0.09)), (1.42, (0, 0, 0)), (1.5, (0, 0, 0))]
    return {
        "grip": (0, -0.02, -0.085),
        "bones": {"Frame": (0, 0, 0), "Mag": (0, -0.03, 0.045), "Pump": (0, 0.005, 0.28)},
        "shape": shape,
        "right": {"hand": (0, -0.055, -0.085), "wrist": (0.012, -0.09, -0.135), "elbow": (0.12, -0.25, -0.4),
                  "shoulder": (0.18, -0.3, -0.8),
                  "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.055, -0.085), (0.032, 0.08, 0.04))},
        "left": {"hand": (0, 0.005, 0.28), "wrist": (-0.02, -0.04, 0.21), "elbow": (-0.25, -0.3, 0.0),
                 "shoulder": (-0.3, -0.26, -0.5), "make": lambda b, m, bone: a.cup(b, m, bone, (0, 0.005, 0.28), 0.024)},
        "anchors": {"Muzzle": (0, y, 0.58), "ShellPoint": (0.03, y, 0.02), "ScopeMount": (0, 0.058, -0.02),
                    "SilencerMount": (0, y, 0.575)},
        "fire": {"Pump": pump, "ArmL": pump},
        "reload": {"Mag": mag, "ArmL": hand, "Pump": [(0, (0, 0, 0)), (1.2, (0, 0, 0)), (1.3, (0, 0, -0.09)),
                                                       (1.42, (0, 0, 0)), (1.5, (0, 0, 0))]},
    }


def sniper(m):
    """A bolt-action rifle in an olive stock."""
    y = 0.035

    def shape(b):
        b.box((0, 0.0, 0.2), (0.05, 0.05, 0.32), m["olive"], "Frame")  # fore-end
        b.box((0, 0.0, -0.02), (0.052, 0.06, 0.14), m["olive"], "Frame")
        b.box((0, -0.05, -0.09), (0.034, 0.07, 0.04), m["olive"], "Frame")  # grip
        b.box((0, 0.0, -0.135), (0.044, 0.05, 0.1), m["olive"], "Frame")  # wrist
        b.box((0, 0.01, -0.3), (0.045, 0.1, 0.26), m["olive"], "Frame")  # butt
        b.box((0, 0.005, -0.44), (0.046, 0.12, 0.02), m["rubber"], "Frame")
        b.box((0, 0.07, -0.3), (0.03, 0.02, 0.14), m["black"], "Frame")  # cheek riser
        bore(b, m, -0.09, 0.12, y, 0.017)  # receiver
        bore(b, m, 0.12, 0.7, y, 0.013, r_end=0.01)
        bore(b, m, 0.7, 0.74, y, 0.016)  # muzzle brake
        b.box((0, -0.032, -0.03), (0.01, 0.005, 0.06), m["dark"], "Frame")  # trigger guard
        b.box((0, -0.022, -0.035), (0.006, 0.018, 0.006), m["steel"], "Frame")
        bore(b, m, -0.105, -0.05, y, 0.011, "steel", "Bolt")
        b.cylinder((0, y, -0.065), (0.05, y - 0.005, -0.07), 0.005, m["steel"], "Bolt", segments=6)
        b.sphere((0.052, y - 0.005, -0.07), 0.01, m["black"], "Bolt", segments=8, rings=5)
        b.box((0, -0.04, 0.04), (0.03, 0.04, 0.07), m["black"], "Mag")

    bolt_keys = [(0, (0, 0, 0)), (0.15, (0, 0, 0)), (0.3, (0, 0, -60)), (0.6, (0, 0, -60)), (0.75, (0, 0, 0)),
                 (1.0, (0, 0, 0))]
    bolt_moves = [(0, (0, 0, 0)), (0.3, (0, 0, 0)), (0.45, (0, 0, -0.08)), (0.6, (0, 0, 0)), (1.0, (0, 0, 0))]
    knob = [(0, (0, 0, 0)), (0.12, (0.055, 0.08, 0.02)), (0.3, (0.035, 0.115, 0.02)), (0.45, (0.035, 0.115, -0.06)),
            (0.6, (0.035, 0.115, 0.02)), (0.75, (0.055, 0.08, 0.02)), (0.9, (0, 0, 0)), (1.0, (0, 0, 0))]
    mag, hand = magazine_swap((0, -0.07, -0.26), mag_drop=0.25)
    late = [(t + 0.6, v) for t, v in bolt_keys[1:5]]
    return {
        "grip": (0, -0.02, -0.09),
        "bones": {"Frame": (0, 0, 0), "Mag": (0, -0.03, 0.04), "Bolt": (0, y, -0.06)},
        "shape": shape,
        "right": {"hand": (0, -0.05, -0.09), "wrist": (0.012, -0.088, -0.14), "elbow": (0.12, -0.25, -0.4),
                  "shoulder": (0.18, -0.3, -0.8),
                  "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.05, -0.09), (0.034, 0.07, 0.04))},
        "left": {"hand": (0, 0.0, 0.3), "wrist": (-0.015, -0.05, 0.245), "elbow": (-0.25, -0.3, 0.03),
                 "shoulder": (-0.3, -0.25, -0.5), "make": lambda b, m, bone: a.cup(b, m, bone, (0, 0.0, 0.3), 0.025)},
        "anchors": {"Muzzle": (0, y, 0.74), "ShellPoint": (0.02, y + 0.01, 0.0), "ScopeMount": (0, y + 0.017, 0.01),
                    "SilencerMount": (0, y, 0.73)},
        "fire": {"Bolt": (bolt_keys, bolt_moves), "ArmR": knob},
        "reload": {"Mag": mag, "ArmL": hand,
                   "Bolt": ([(0, (0, 0, 0))] + late + [(1.5, (0, 0, 0))],
                            [(0, (0, 0, 0)), (0.9, (0, 0, 0)), (1.05, (0, 0, -0.08)), (1.2, (0, 0, 0)), (1.5, (0, 0, 0))])},
    }


def lever_rifle(m):
    """Wood and steel, loaded a round at a time through a gate on the right."""
    y = 0.04

    def shape(b):
        b.box((0, 0.02, 0), (0.04, 0.07, 0.16), m["dark"], "Frame")  # receiver
        b.box((0.0205, 0.01, 0.0), (0.002, 0.014, 0.03), m["rubber"], "Frame")  # loading gate
        bore(b, m, 0.08, 0.64, y, 0.011)
        bore(b, m, 0.08, 0.56, 0.012, 0.009)  # magazine tube
        b.box((0, 0.026, 0.52), (0.026, 0.04, 0.012), m["dark"], "Frame")  # barrel band
        b.box((0, 0.017, 0.2), (0.036, 0.035, 0.22), m["wood"], "Frame")  # fore-end
        b.box((0, y + 0.016, 0.62), (0.004, 0.014, 0.008), m["dark"], "Frame")  # sights
        b.box((0, y + 0.014, 0.2), (0.018, 0.008, 0.006), m["dark"], "Frame")
        b.box((0, -0.005, -0.12), (0.034, 0.045, 0.1), m["wood"], "Frame")  # wrist
        b.box((0, -0.02, -0.3), (0.04, 0.095, 0.26), m["wood"], "Frame")  # butt
        b.box((0, -0.02, -0.435), (0.042, 0.11, 0.012), m["dark"], "Frame")
        b.box((0, -0.012, -0.02), (0.006, 0.02, 0.006), m["steel"], "Frame")  # trigger
        # The lever's loop, hinged at its front end under the receiver.
        b.box((0, -0.022, -0.015), (0.01, 0.008, 0.13), m["dark"], "Lever")
        b.box((0, -0.05, -0.076), (0.01, 0.056, 0.008), m["dark"], "Lever")
        b.box((0, -0.078, -0.115), (0.01, 0.008, 0.085), m["dark"], "Lever")
        b.box((0, -0.06, -0.155), (0.01, 0.04, 0.008), m["dark"], "Lever")
        b.cylinder((0, 0.01, -0.025), (0, 0.01, 0.025), 0.006, m["brass"], "Round", segments=6)

    lever = [(0, (0, 0, 0)), (0.08, (0, 0, 0)), (0.22, (-50, 0, 0)), (0.4, (0, 0, 0)), (0.5, (0, 0, 0))]
    # Per round only the first 0.35 s of Reload plays before it starts again;
    # the last round plays it through and the hand goes back.
    gate = (0.05, -0.025, -0.245)
    hand = [(0, gate), (0.3, gate), (0.4, gate), (1.3, (0, 0, 0)), (1.5, (0, 0, 0))]
    rnd = [(0, (0.04, -0.01, -0.03)), (0.12, (0.04, -0.01, -0.03)), (0.3, (0, 0, 0)), (1.5, (0, 0, 0))]
    return {
        "grip": (0, -0.01, -0.125),
        "bones": {"Frame": (0, 0, 0), "Lever": (0, -0.022, 0.05), "Round": (0, 0.01, 0)},
        "shape": shape,
        "right": {"hand": (0, -0.035, -0.125), "wrist": (0.012, -0.075, -0.175), "elbow": (0.12, -0.25, -0.42),
                  "shoulder": (0.18, -0.3, -0.8),
                  "make": lambda b, m, bone: a.fist(b, m, bone, (0, -0.035, -0.125), (0.034, 0.06, 0.05),
                                                    trigger=False)},
        "left": {"hand": (0, 0.017, 0.25), "wrist": (-0.015, -0.03, 0.195), "elbow": (-0.25, -0.3, 0.0),
                 "shoulder": (-0.3, -0.25, -0.5), "make": lambda b, m, bone: a.cup(b, m, bone, (0, 0.017, 0.25), 0.02)},
        "anchors": {"Muzzle": (0, y, 0.64), "ShellPoint": (0.0, 0.06, 0.0), "ScopeMount": (0, 0.055, 0.0),
                    "SilencerMount": (0, y, 0.635)},
        "fire": {"Lever": (lever, None)},
        "reload": {"ArmL": hand, "Round": rnd},
    }


def knife(m):
    """A fighting knife held point up and forward; it has no moving parts."""
    tilt = -55  # degrees about the gun's X: the point leans forward

    def shape(b):
        verts = made(b, lambda: (
            b.cylinder((0, -0.06, 0), (0, 0.035, 0), 0.014, m["rubber"], segments=8),
            [b.cylinder((0, yy, 0), (0, yy + 0.006, 0), 0.0148, m["black"], segments=8) for yy in (-0.04, -0.02, 0.0)],
            b.sphere((0, -0.065, 0), 0.016, m["dark"], segments=8, rings=5),
            b.box((0, 0.04, 0), (0.012, 0.01, 0.055), m["dark"]),  # guard
            b.box((0, 0.11, 0.002), (0.004, 0.13, 0.032), m["steel"]),  # blade
            b.box((0, 0.105, -0.013), (0.006, 0.12, 0.004), m["dark"]),  # spine
        ))
        tip = made(b, lambda: b.cylinder((0, 0.175, 0.002), (0, 0.215, -0.006), 0.017, m["steel"], segments=4,
                                         radius_b=0.001))
        bmesh.ops.scale(b.bm, vec=(0.15, 1, 1), space=Matrix.Translation(-c.g(0, 0.19, 0)), verts=tip)
        b.turn(verts + tip, (0, 0, 0), (1, 0, 0), tilt)

    def right_hand(b, mm, bone):
        b.turn(made(b, lambda: a.fist(b, mm, bone, (0, -0.012, 0), (0.036, 0.09, 0.038), trigger=False)),
               (0, 0, 0), (1, 0, 0), tilt)

    return {
        "bones": None,
        "shape": shape,
        "right": {"hand": (0, 0, 0), "wrist": (0.012, -0.06, -0.06), "elbow": (0.12, -0.24, -0.33),
                  "shoulder": (0.18, -0.3, -0.75), "make": right_hand},
        # The free hand hangs below the view.
        "left": {"hand": (-0.3, -0.42, 0.05), "wrist": (-0.3, -0.44, 0.0), "elbow": (-0.32, -0.5, -0.25),
                 "shoulder": (-0.34, -0.5, -0.6), "make": lambda b, mm, bone: a.cup(b, mm, bone, (-0.3, -0.42, 0.05), 0.02)},
        "anchors": {},
    }


GUNS = {"gun_rifle": rifle, "gun_burst_rifle": burst_rifle, "gun_smg": smg, "gun_pistol": pistol, "gun_shotgun": shotgun,
        "gun_sniper": sniper, "gun_lever_rifle": lever_rifle, "gun_knife": knife}
FIRE_LENGTH, RELOAD_LENGTH = 0.15, 1.5


def clips(arm, design, bones):
    """fire, reload and rest on `arm` for those of `bones` the design moves.
    A part's entry is moves, or (rotation keys, moves)."""
    for clip, length in (("fire", FIRE_LENGTH), ("reload", RELOAD_LENGTH), ("rest", 0.1)):
        keys, moves = {}, {}
        for bone, track in (design.get(clip) or {}).items():
            if bone not in bones:
                continue
            rot, mov = track if isinstance(track, tuple) else (None, track)
            if rot:
                keys[bone] = rot
            if mov:
                moves[bone] = mov
        ends = [t for tracks in (keys, moves) for frames in tracks.values() for t, _ in frames]
        total = max([length] + ends)
        for tracks in (keys, moves):  # every track runs the clip's whole length
            for bone, frames in tracks.items():
                if frames[-1][0] < total:
                    frames.append((total, frames[-1][1]))
        c.clip(arm, clip, total, keys=keys, moves=moves, loop=False)


def build(name, make):
    c.reset()
    m = materials()
    design = make(m)
    # The model's origin is the top of its grip, under the right hand: the
    # game's clips turn the gun about it.
    offset = tuple(-v for v in design.get("grip", (0, 0, 0)))
    moved = lambda p: tuple(v + o for v, o in zip(p, offset))  # noqa: E731
    gun_bones = {bone: moved(p) for bone, p in design["bones"].items()} if design["bones"] else None
    gun_arm = c.armature("Gun", gun_bones) if gun_bones else None
    b = c.Builder(name)
    design["shape"](b)
    b.shift(offset)
    gun = b.to_object(gun_arm)
    marks = []
    for mark, place in design["anchors"].items():
        e = bpy.data.objects.new(mark, None)
        e.location = c.g(*moved(place))
        bpy.context.scene.collection.objects.link(e)
        marks.append(e)
    arms_arm, arms = a.build(a.materials(), design["right"], design["left"], offset)
    if gun_arm:
        clips(gun_arm, design, gun_bones)
        clips(arms_arm, design, ("ArmL", "ArmR"))
    gun_objects = [gun] + marks + ([gun_arm] if gun_arm else [])
    c.export(name, gun_objects, animations=gun_arm is not None)
    c.export(name + "_arms", [arms, arms_arm], animations=gun_arm is not None)


for gun_name, maker in GUNS.items():
    build(gun_name, maker)
