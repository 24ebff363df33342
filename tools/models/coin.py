#!/usr/bin/env python3
"""Writes content/games/press/models/Coin.glb: the runner's coin, a disc with a raised rim on
each face, as a glTF 2.0 binary. Plain Python (no modelling tool needed):

    python3 tools/models/coin.py

The coin fills the unit cylinder (radius 0.5, height 1, axis y), like the procedural cylinder it
stands in for, so the objects that show it keep their scale. One primitive ("Gold"): a level
shows a dozen coins and each material would be a draw of its own; the raised rim reads through
its light, not a colour of its own.
"""
import json
import math
import os
import struct
import sys

# A coin is a few dozen pixels across in play and a level shows a dozen: 20 sides keep its
# outline round at that size, and a ring sunk into the faces (a few pixels) is left out.
SEGMENTS = 20
# The profile from the centre of the top face around the rim to the centre of the bottom face,
# as (radius, height) points; each step is a band of the lathe.
TOP = [(0.0, 0.40), (0.37, 0.40), (0.41, 0.50), (0.50, 0.44)]
PROFILE = TOP + [(r, -y) for r, y in reversed(TOP)]


def band(a, b, prim):
    """The lathe band swept by the profile step a -> b, flat-shaded along the profile. Its rings
    close on themselves and a point on the axis is one vertex (the faces' centre is a fan), so
    the band repeats no vertex (the simplifier of the lower details would keep repeats as seams)."""
    (ra, ya), (rb, yb) = a, b
    dr, dy = rb - ra, yb - ya
    length = math.hypot(dr, dy)
    nr, ny = -dy / length, dr / length  # outward: the profile runs clockwise seen from +z
    rings = [ring(prim, r, y, nr, ny) for r, y in ((ra, ya), (rb, yb))]
    for i in range(SEGMENTS):
        j = (i + 1) % SEGMENTS
        a0, a1 = rings[0][i], rings[0][j]
        b0, b1 = rings[1][i], rings[1][j]
        for tri in ((a0, b0, a1), (a1, b0, b1)):
            if len(set(tri)) == 3:
                prim["idx"] += list(facing_out(prim, tri, (nr, ny)))


def ring(prim, r, y, nr, ny):
    """The vertices of one edge of a band: SEGMENTS round the axis, or one on it."""
    out = []
    for i in range(SEGMENTS if r > 0 else 1):
        t = 2 * math.pi * i / SEGMENTS
        c, s = math.cos(t), math.sin(t)
        out.append(len(prim["pos"]) // 3)
        prim["pos"] += [r * c, y, r * s]
        prim["nrm"] += [nr * c, ny, nr * s]
        prim["uv"] += [0.5 + r * c, 0.5 + r * s]
    return out * SEGMENTS if r == 0 else out


def facing_out(prim, tri, normal):
    """The triangle wound counter-clockwise seen from outside (the file's right-handed axes)."""
    p = [prim["pos"][3 * k:3 * k + 3] for k in tri]
    u = [p[1][j] - p[0][j] for j in range(3)]
    v = [p[2][j] - p[0][j] for j in range(3)]
    cross = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    n = prim["nrm"][3 * tri[0]:3 * tri[0] + 3]
    return tri if sum(cross[j] * n[j] for j in range(3)) >= 0 else (tri[0], tri[2], tri[1])


def pack(doc, bin_, values, fmt, kind, target=None):
    while len(bin_) % 4:
        bin_.append(0)
    offset = len(bin_)
    bin_ += struct.pack("<%d%s" % (len(values), fmt), *values)
    view = {"buffer": 0, "byteOffset": offset, "byteLength": len(bin_) - offset}
    if target:
        view["target"] = target
    doc["bufferViews"].append(view)
    comps = {"SCALAR": 1, "VEC2": 2, "VEC3": 3}[kind]
    acc = {"bufferView": len(doc["bufferViews"]) - 1, "componentType": 5125 if fmt == "I" else 5126,
           "count": len(values) // comps, "type": kind}
    if kind == "VEC3" and fmt == "f":
        acc["min"] = [min(values[j::3]) for j in range(3)]
        acc["max"] = [max(values[j::3]) for j in range(3)]
    doc["accessors"].append(acc)
    return len(doc["accessors"]) - 1


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "content", "games", "press", "models", "Coin.glb")
    prims = [{"pos": [], "nrm": [], "uv": [], "idx": []}]
    for step in range(len(PROFILE) - 1):
        a, b = PROFILE[step], PROFILE[step + 1]
        if a != b:
            band(a, b, prims[0])
    doc = {"asset": {"version": "2.0", "generator": "jellypress tools/models/coin.py"},
           "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"name": "Coin", "mesh": 0}],
           "materials": [
               {"name": "Gold", "pbrMetallicRoughness": {"baseColorFactor": [1.0, 0.84, 0.22, 1.0],
                                                         "metallicFactor": 0.0, "roughnessFactor": 0.4}}],
           "meshes": [{"name": "Coin", "primitives": []}], "bufferViews": [], "accessors": []}
    bin_ = bytearray()
    for m, p in enumerate(prims):
        doc["meshes"][0]["primitives"].append({
            "attributes": {"POSITION": pack(doc, bin_, p["pos"], "f", "VEC3", 34962),
                           "NORMAL": pack(doc, bin_, p["nrm"], "f", "VEC3", 34962),
                           "TEXCOORD_0": pack(doc, bin_, p["uv"], "f", "VEC2", 34962)},
            "indices": pack(doc, bin_, p["idx"], "I", "SCALAR", 34963), "material": m})
    while len(bin_) % 4:
        bin_.append(0)
    doc["buffers"] = [{"byteLength": len(bin_)}]
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    glb = struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(text) + 8 + len(bin_))
    glb += struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(bin_), b"BIN\0") + bytes(bin_)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(glb)
    print("wrote %s (%d bytes)" % (out, len(glb)))


if __name__ == "__main__":
    main()
