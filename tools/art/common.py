"""Shared helpers for the model scripts, run inside headless Blender.

Scripts author in game coordinates: metres, +Y up, +Z the model's front,
-X its left. `g()` turns such a point into Blender's Z-up space (front -Y),
which the glTF exporter then turns into glTF's Y-up space; the game's loader
mirrors X on the way in.
"""
import math
import os
import random

import bpy
import bmesh
from mathutils import Matrix, Vector

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MODELS = os.path.join(ROOT, "content", "models")


def g(x, y, z):
    return Vector((-x, -z, y))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = 30
    return scene


# --- textures -------------------------------------------------------------

def noise_field(size, cells, seed):
    """Smooth value noise in [0, 1] on a size x size grid that tiles."""
    rnd = random.Random(seed)
    grid = [[rnd.random() for _ in range(cells)] for _ in range(cells)]
    out = []
    for y in range(size):
        fy = y / size * cells
        y0 = int(fy)
        ty = fy - y0
        ty = ty * ty * (3 - 2 * ty)
        row = []
        for x in range(size):
            fx = x / size * cells
            x0 = int(fx)
            tx = fx - x0
            tx = tx * tx * (3 - 2 * tx)
            a = grid[y0 % cells][x0 % cells]
            b = grid[y0 % cells][(x0 + 1) % cells]
            c = grid[(y0 + 1) % cells][x0 % cells]
            d = grid[(y0 + 1) % cells][(x0 + 1) % cells]
            row.append((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
        out.append(row)
    return out


def camo_image(name, colors, seed, size=64):
    """A woodland-style camouflage: three noise octaves thresholded into
    blotches of `colors` (darkest last)."""
    n1 = noise_field(size, 4, seed)
    n2 = noise_field(size, 8, seed + 1)
    n3 = noise_field(size, 16, seed + 2)
    img = bpy.data.images.new(name, size, size, alpha=False)
    px = []
    for y in range(size):
        for x in range(size):
            v = n1[y][x] * 0.6 + n2[y][x] * 0.3 + n3[y][x] * 0.1
            idx = min(int(max(v - 0.25, 0) / 0.5 * len(colors)), len(colors) - 1)
            r, gr, b = colors[idx]
            px += [r, gr, b, 1.0]
    img.pixels = px
    img.pack()
    return img


def normal_image(name, height, size=64, strength=2.0):
    """A tangent-space normal map of the tiling relief `height(x, y)` (0..1
    over pixel x, y; y up the image), `strength` its slope's steepness."""
    h = [[height(x, y) for x in range(size)] for y in range(size)]
    img = bpy.data.images.new(name, size, size, alpha=False)
    img.colorspace_settings.name = "Non-Color"
    px = []
    for y in range(size):
        for x in range(size):
            dx = (h[y][(x + 1) % size] - h[y][(x - 1) % size]) * strength
            dy = (h[(y + 1) % size][x] - h[(y - 1) % size][x]) * strength
            n = Vector((-dx, -dy, 1.0)).normalized()
            px += [n.x * 0.5 + 0.5, n.y * 0.5 + 0.5, n.z * 0.5 + 0.5, 1.0]
    img.pixels = px
    img.pack()
    return img


def weave_normals(name, threads=16, size=64):
    """Plain-weave cloth: threads over and under each other in a checker."""
    p = size / threads

    def height(x, y):
        over = (int(x // p) + int(y // p)) % 2
        across = math.sin(math.pi * (x % p) / p) ** 2
        along = math.sin(math.pi * (y % p) / p) ** 2
        return 0.35 + 0.65 * (across if over else along)
    return normal_image(name, height, size)


def knurl_normals(name, ridges=40, size=128):
    """Diamond knurling, as on a grip: two sets of crossed grooves."""
    k = math.pi * ridges / size
    return normal_image(name, lambda x, y: abs(math.sin(k * (x + y))) * abs(math.sin(k * (x - y))), size, 1.0)


def material(name, color, rough=0.8, metal=0.0, image=None, normals=None):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color, 1.0)
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if image is not None:
        tex = mat.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = image
        tex.interpolation = "Closest"
        mat.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    if normals is not None:  # a normal map (normal_image), drawn where lighting is per pixel
        tex = mat.node_tree.nodes.new("ShaderNodeTexImage")
        tex.image = normals
        bend = mat.node_tree.nodes.new("ShaderNodeNormalMap")
        mat.node_tree.links.new(tex.outputs["Color"], bend.inputs["Color"])
        mat.node_tree.links.new(bend.outputs["Normal"], bsdf.inputs["Normal"])
    return mat


# --- shapes ---------------------------------------------------------------

class Builder:
    """Collects parts into one mesh: each part has a material and the bone
    whose vertex group it joins (rigid skinning), or no bone."""

    def __init__(self, name):
        self.bm = bmesh.new()
        self.uv = self.bm.loops.layers.uv.new("UVMap")
        self.deform = self.bm.verts.layers.deform.verify()
        self.name = name
        self.materials = []
        self.groups = []

    def _mat(self, mat):
        if mat not in self.materials:
            self.materials.append(mat)
        return self.materials.index(mat)

    def _group(self, bone):
        if bone not in self.groups:
            self.groups.append(bone)
        return self.groups.index(bone)

    def _finish(self, geom, mat, bone, uv_scale):
        verts = [e for e in geom if isinstance(e, bmesh.types.BMVert)]
        faces = {f for v in verts for f in v.link_faces}
        mi = self._mat(mat)
        gi = self._group(bone) if bone else None
        for v in verts:
            if gi is not None:
                v[self.deform][gi] = 1.0
        for f in faces:
            f.material_index = mi
            f.smooth = False
            n = f.normal
            ax = max(range(3), key=lambda i: abs(n[i]))
            for loop in f.loops:
                co = loop.vert.co
                u, v = [(co.y, co.z), (co.x, co.z), (co.x, co.y)][ax]
                loop[self.uv].uv = (u * uv_scale, v * uv_scale)
        return verts

    def box(self, center, size, mat, bone=None, uv_scale=2.0):
        sx, sy, sz = size
        m = Matrix.Translation(g(*center)) @ Matrix.Diagonal((sx, sz, sy, 1))
        geom = bmesh.ops.create_cube(self.bm, size=1.0, matrix=m)["verts"]
        return self._finish(geom, mat, bone, uv_scale)

    def cylinder(self, a, b, radius, mat, bone=None, segments=8, radius_b=None, uv_scale=2.0):
        """A closed cylinder (or cone frustum) from game point a to b."""
        pa, pb = g(*a), g(*b)
        axis = pb - pa
        rot = axis.to_track_quat("Z", "Y").to_matrix().to_4x4()
        m = Matrix.Translation((pa + pb) / 2) @ rot
        geom = bmesh.ops.create_cone(self.bm, cap_ends=True, segments=segments, radius1=radius,
                                     radius2=radius if radius_b is None else radius_b,
                                     depth=axis.length, matrix=m)["verts"]
        return self._finish(geom, mat, bone, uv_scale)

    def sphere(self, center, radius, mat, bone=None, segments=8, rings=6, scale=(1, 1, 1), uv_scale=2.0):
        sx, sy, sz = scale
        m = Matrix.Translation(g(*center)) @ Matrix.Diagonal((sx, sz, sy, 1))
        geom = bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings,
                                         radius=radius, matrix=m)["verts"]
        return self._finish(geom, mat, bone, uv_scale)

    def convex(self, points, mat, bone=None, uv_scale=2.0):
        """The convex hull of game-space points: wedges, sloped armour, hulls."""
        verts = [self.bm.verts.new(g(*p)) for p in points]
        hull = bmesh.ops.convex_hull(self.bm, input=verts)
        bmesh.ops.delete(self.bm, geom=[v for v in hull["geom_unused"] + hull["geom_interior"]
                                        if isinstance(v, bmesh.types.BMVert)], context="VERTS")
        geom = [v for v in hull["geom"] if isinstance(v, bmesh.types.BMVert)]
        return self._finish(geom, mat, bone, uv_scale)

    def dome(self, center, radius, mat, bone=None, segments=10, scale=(1, 1, 1)):
        """The upper half of a sphere (a helmet), flat side down."""
        verts = self.sphere(center, radius, mat, bone, segments, 6, scale)
        cut = g(*center).z - 0.001
        doomed = [v for v in verts if v.co.z < cut]
        bmesh.ops.delete(self.bm, geom=doomed, context="VERTS")

    def turn(self, verts, pivot, axis, degrees):
        """Turns parts already made (the verts a shape returned) about the
        game-space `axis` through `pivot`."""
        rot = Matrix.Rotation(math.radians(degrees), 3, g(*axis) - g(0, 0, 0))
        bmesh.ops.rotate(self.bm, verts=verts, cent=g(*pivot), matrix=rot)

    def shift(self, offset):
        """Moves everything made so far by the game-space `offset`."""
        bmesh.ops.translate(self.bm, verts=self.bm.verts[:], vec=g(*offset) - g(0, 0, 0))

    def to_object(self, armature=None):
        me = bpy.data.meshes.new(self.name)
        self.bm.normal_update()
        self.bm.to_mesh(me)
        self.bm.free()
        for mat in self.materials:
            me.materials.append(mat)
        obj = bpy.data.objects.new(self.name, me)
        bpy.context.scene.collection.objects.link(obj)
        for bone in self.groups:
            obj.vertex_groups.new(name=bone)
        if armature is not None:
            obj.parent = armature
            mod = obj.modifiers.new("Armature", "ARMATURE")
            mod.object = armature
        return obj


def shreds(b, rnd, mat, bone, y, radius, centre=(0, 0), count=10, length=(0.04, 0.14)):
    """Torn strips hanging from a hem at height `y` round an ellipse."""
    cx, cz = centre
    for i in range(count):
        a = 2 * math.pi * (i + rnd.random() * 0.4) / count
        ln = rnd.uniform(*length)
        x, z = cx + math.sin(a) * radius[0], cz + math.cos(a) * radius[1]
        b.box((x, y - ln / 2, z), (0.07, ln, 0.025), mat, bone)


# --- skeleton and clips ---------------------------------------------------

def armature(name, bones):
    """Flat bones (no parents) at game-space pivots, each pointing up so its
    rest rotation is the identity once exported: the game's own rig
    objects carry the same pivots."""
    arm_data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, arm_data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for bone_name, pivot in bones.items():
        eb = arm_data.edit_bones.new(bone_name)
        eb.head = g(*pivot)
        eb.tail = eb.head + Vector((0, 0, 0.1))
        eb.roll = 0
    bpy.ops.object.mode_set(mode="OBJECT")
    return arm


def euler_q(pitch=0.0, yaw=0.0, roll=0.0):
    """A pose rotation from game-space degrees: pitch about the model's
    right axis (positive tips the top forward), yaw about up (positive
    turns the front to the model's right), roll about the front axis."""
    from mathutils import Euler
    # Bone axes at rest: X = Blender X (the game's -X), Y = up, Z = the front.
    e = Euler((math.radians(pitch), math.radians(-yaw), math.radians(roll)), "YXZ")
    return e.to_quaternion()


def bone_local(v):
    """A game-space offset in a rest bone's axes: X = the game's -X, Y = up, Z = front."""
    return Vector((-v[0], v[1], v[2]))


def sample(frames, t):
    """The value of [(time, (a, b, c)), ...] at `t`, linear between keys."""
    if t <= frames[0][0]:
        return frames[0][1]
    for (t0, v0), (t1, v1) in zip(frames, frames[1:]):
        if t <= t1:
            f = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
            return tuple(a + (b - a) * f for a, b in zip(v0, v1))
    return frames[-1][1]


def clip(arm, name, length, keys, loop=True, moves=None, hinges=None):
    """An action `name` of `length` seconds from keys
    {bone: [(time, (pitch, yaw, roll)), ...]} and `moves`
    {bone: [(time, (dx, dy, dz)), ...]} (game-space offsets from the rest
    place), pushed to its own NLA track so the exporter writes it as its
    own animation. A bone in `hinges` {bone: offset} turns about that
    game-space offset from its head (a shoulder above an arm's middle),
    its place keyed to keep the hinge still."""
    fps = bpy.context.scene.render.fps
    arm.animation_data_create()
    action = bpy.data.actions.new(name)
    action["wrap"] = "loop" if loop else "once"  # exported as the animation's extras
    arm.animation_data.action = action
    # Every bone is keyed, rotation and place: a clip sets the whole pose,
    # so nothing one clip moved stays moved when the next one plays.
    for pb in arm.pose.bones:
        pb.rotation_mode = "QUATERNION"
        frames = keys.get(pb.name, [(0, (0, 0, 0)), (length, (0, 0, 0))])
        hinge = bone_local((hinges or {}).get(pb.name, (0, 0, 0)))
        moved = dict((moves or {}).get(pb.name, []))
        times = sorted({t for t, _ in frames} | set(moved))
        for t in times:
            q = euler_q(*sample(frames, t))
            pb.rotation_quaternion = q
            pb.location = hinge - q @ hinge + bone_local(sample(sorted(moved.items()), t) if moved else (0, 0, 0))
            pb.keyframe_insert("rotation_quaternion", frame=1 + round(t * fps))
            pb.keyframe_insert("location", frame=1 + round(t * fps))
    for pb in arm.pose.bones:
        pb.rotation_quaternion = (1, 0, 0, 0)
        pb.location = (0, 0, 0)
    track = arm.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 1, action)
    arm.animation_data.action = None


def export(name, objects=None, animations=True):
    """Writes content/models/<name>.glb: the whole scene, or only `objects`
    (a mesh and its armature, say) when given."""
    os.makedirs(MODELS, exist_ok=True)
    path = os.path.join(MODELS, name + ".glb")
    if objects is not None:
        for o in bpy.context.scene.objects:
            o.select_set(o in objects)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_yup=True,
                              use_selection=objects is not None,
                              export_apply=False, export_animations=animations, export_skins=True,
                              export_nla_strips=True, export_force_sampling=True,
                              export_optimize_animation_size=True,
                              export_texcoords=True, export_normals=True, export_materials="EXPORT",
                              export_colors=False, export_extras=True, export_cameras=False, export_lights=False)
    print("wrote", path)
