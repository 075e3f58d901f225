"""The player's first-person arms: camouflage sleeves with a dark cuff and
gloved hands, made for one gun at a time so each hand closes on that gun's
grip or fore-end. Used by guns.py; points are in the gun's space (metres,
+Z down the barrel, +X to the right, the eye about 0.5 m behind and 0.2 m
above and left of the gun's origin).

Each arm is one rigid piece on its own bone (ArmL, ArmR) whose pivot is
the hand, so a clip that moves the bone carries hand and sleeve together;
the sleeve runs on past the elbow out of view, so no seam ever shows."""
import common as c


def materials():
    sleeve = c.camo_image("sleeve", [(0.33, 0.37, 0.22), (0.25, 0.3, 0.17), (0.4, 0.33, 0.22), (0.13, 0.14, 0.1)],
                          seed=71)
    return {
        "sleeve": c.material("Sleeve", (1, 1, 1), rough=0.95, image=sleeve, normals=c.weave_normals("weave")),
        "cuff": c.material("Cuff", (0.2, 0.21, 0.15), rough=0.95),
        "glove": c.material("Glove", (0.46, 0.37, 0.25), rough=0.8),
        "knuckle": c.material("Knuckle", (0.22, 0.19, 0.14), rough=0.7),
    }


def _sleeve(b, m, bone, wrist, elbow, shoulder):
    b.cylinder(shoulder, elbow, 0.062, m["sleeve"], bone, segments=10, radius_b=0.056)
    b.sphere(elbow, 0.056, m["sleeve"], bone, segments=10, rings=6)
    ax, ay, az = (e - w for e, w in zip(elbow, wrist))
    length = (ax * ax + ay * ay + az * az) ** 0.5
    cuff = tuple(w + d / length * 0.05 for w, d in zip(wrist, (ax, ay, az)))
    b.cylinder(elbow, cuff, 0.053, m["sleeve"], bone, segments=10, radius_b=0.046)
    b.cylinder(cuff, tuple(w + d / length * 0.012 for w, d in zip(wrist, (ax, ay, az))), 0.049, m["cuff"], bone,
               segments=10)
    b.cylinder(tuple(w + d / length * 0.02 for w, d in zip(wrist, (ax, ay, az))), wrist, 0.038, m["glove"], bone,
               segments=8, radius_b=0.034)


def fist(b, m, bone, grip, size, side=1, trigger=True):
    """A hand closed round an upright grip centred at `grip`, `size` its
    (width, height, depth): the back of the hand on the `side` (+1 right)
    of it, fingers round the front, the thumb over the far side."""
    gx, gy, gz = grip
    w, h, d = size
    near = gx + side * (w / 2 + 0.012)
    far = gx - side * (w / 2 + 0.008)
    b.box((near, gy + 0.005, gz - 0.004), (0.022, min(h, 0.09), d + 0.03), m["glove"], bone)
    b.box((gx + side * 0.004, gy + 0.047, gz - d / 2 - 0.006), (w + 0.022, 0.022, 0.03), m["glove"], bone)  # web
    fingers = 3 if trigger else 4
    for i in range(fingers):
        y = gy + (0.01 if trigger else 0.04) - i * 0.022
        front = gz + d / 2 + 0.009
        b.cylinder((near, y, front - 0.004), (far, y, front), 0.0105, m["glove"], bone, segments=6)
        b.box((far, y, gz + d * 0.15), (0.016, 0.019, d * 0.7), m["glove"], bone)
        b.box((near + side * 0.006, y, front - 0.012), (0.012, 0.016, 0.02), m["knuckle"], bone)
    if trigger:  # the index finger along the frame, above the trigger
        b.cylinder((near - side * 0.004, gy + 0.04, gz + d / 2), (near - side * 0.004, gy + 0.046, gz + d / 2 + 0.06),
                   0.0095, m["glove"], bone, segments=6)
    b.cylinder((far - side * 0.004, gy + 0.035, gz - d / 2), (far - side * 0.002, gy + 0.05, gz + d / 2 + 0.02), 0.0105,
               m["glove"], bone, segments=6)  # thumb
    b.box((far, gy - 0.005, gz - d * 0.2), (0.012, min(h, 0.07), d * 0.6), m["glove"], bone)  # thumb's root
    b.box((gx + side * 0.004, gy - 0.005, gz - d / 2 - 0.008), (w + 0.02, min(h, 0.08), 0.016), m["glove"], bone)  # palm


def cup(b, m, bone, axis_point, radius, side=-1, length=0.085):
    """A hand under a round fore-end of `radius` about the point: palm
    beneath, fingers curled up the far side, thumb along the near side."""
    ax, ay, az = axis_point
    b.box((ax + side * 0.006, ay - radius - 0.012, az), (radius * 2 + 0.012, 0.022, length), m["glove"], bone)
    far = ax - side * (radius + 0.008)
    for i in range(4):
        z = az - length / 2 + 0.012 + i * (length - 0.02) / 3
        b.box((far, ay - radius * 0.35, z), (0.016, radius * 1.3, 0.017), m["glove"], bone)
        b.box((far + side * 0.004, ay + radius * 0.35, z), (0.014, 0.014, 0.016), m["knuckle"], bone)
    near = ax + side * (radius + 0.008)
    b.cylinder((near, ay - radius * 0.4, az - length / 2), (near, ay + radius * 0.1, az + length / 2), 0.0105,
               m["glove"], bone, segments=6)


def build(m, right, left, offset=(0, 0, 0)):
    """The two arms as one mesh on their own armature. `right` and `left`
    are dicts: hand (the bone's pivot), wrist, elbow, shoulder and `make`,
    a function (b, m, bone) that shapes the hand; all of it is moved by
    `offset` (the gun's own)."""
    moved = lambda p: tuple(v + o for v, o in zip(p, offset))  # noqa: E731
    arm = c.armature("Arms", {"ArmR": moved(right["hand"]), "ArmL": moved(left["hand"])})
    b = c.Builder("arms")
    for bone, a in (("ArmR", right), ("ArmL", left)):
        _sleeve(b, m, bone, a["wrist"], a["elbow"], a["shoulder"])
        a["make"](b, m, bone)
    b.shift(offset)
    return arm, b.to_object(arm)
