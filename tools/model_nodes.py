"""Reads what the scene generators need from a committed model
(content/models/<name>.glb): its nodes' places and its skin's joints, in the
game's space (the file's X mirrored, as the game's loader does)."""
import json
import os
import struct

MODELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "models")


def _gltf(name):
    with open(os.path.join(MODELS, name + ".glb"), "rb") as f:
        data = f.read()
    length = struct.unpack("<I", data[12:16])[0]
    return json.loads(data[20:20 + length])


def places(name):
    """{node name: [x, y, z]} of every node of the model."""
    out = {}
    for n in _gltf(name)["nodes"]:
        x, y, z = n.get("translation", [0, 0, 0])
        out[n["name"]] = [round(-x, 4) + 0.0, round(y, 4) + 0.0, round(z, 4) + 0.0]
    return out


def rig(name):
    """The objects a ModelRenderer of the model needs below it: one empty
    object per joint of its skin, at the joint's rest place."""
    g = _gltf(name)
    at = places(name)
    return [{"name": g["nodes"][j]["name"], "position": at[g["nodes"][j]["name"]]}
            for skin in g.get("skins", []) for j in skin["joints"]]


def extent(name):
    """(min, max) corners of the model's rest pose, game space."""
    g = _gltf(name)
    lo, hi = [1e9] * 3, [-1e9] * 3
    for mesh in g["meshes"]:
        for prim in mesh["primitives"]:
            acc = g["accessors"][prim["attributes"]["POSITION"]]
            (x0, y0, z0), (x1, y1, z1) = acc["min"], acc["max"]
            for i, (a, b) in enumerate(((-x1, -x0), (y0, y1), (z0, z1))):
                lo[i], hi[i] = min(lo[i], a), max(hi[i], b)
    return lo, hi
