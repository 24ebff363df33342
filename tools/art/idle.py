"""The idle game's character and its resources.

IdleCharacter.glb: "Body" (a pink work shirt with arms and little legs, modelled at the
0.7 x 0.9 x 0.6 of the character's "Body" part) and "Head" (skin, hair and eyes on the +Z side,
modelled at the head's 0.55 diameter), each fitted into the unit box to replace the part's
primitive; the "Nose" part stays as it is.
IdleResources.glb: "Wood" (three logs), "Stone" (a lumpy rock) and "Gem" (a cut crystal), each
modelled at its resource's `resourceScale` (idle.json) and fitted into the unit box, so the
piles the zones stack up are made of them.
IdlePiles.glb: "WoodPile", "StonePile" and "GemPile", heaps of those resources at their real
size with the origin on the ground at the heap's centre, to dress a zone as a template.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

BODY_SIZE = (0.7, 0.9, 0.6)
HEAD_SIZE = (0.55, 0.55, 0.55)
WOOD_SIZE = (0.8, 0.4, 0.5)
STONE_SIZE = (0.7, 0.4, 0.7)
GEM_SIZE = (0.5, 0.4, 0.5)


def body():
    shirt = A.material("Shirt", (0.95, 0.45, 0.55), roughness=0.5)
    apron = A.material("Overall", (0.35, 0.45, 0.75), roughness=0.6)
    skin = A.material("Skin", (1.0, 0.85, 0.72), roughness=0.6)
    boots = A.material("Boots", (0.45, 0.3, 0.2), roughness=0.6)
    parts = [A.box("Torso", (0.5, 0.6, 0.46), (0, 0.1, 0), shirt, bevel=0.18, segments=3),
             A.box("Overall", (0.46, 0.34, 0.48), (0, -0.08, 0.0), apron, bevel=0.12, segments=3)]
    for sx in (-1, 1):
        parts.append(A.box("Arm%d" % sx, (0.12, 0.4, 0.14), (sx * 0.27, 0.12, 0), shirt, bevel=0.055, segments=3,
                           lean=sx * 10))
        parts.append(A.sphere("Hand%d" % sx, 0.065, (sx * 0.28, -0.1, 0), skin, segments=10, rings=6))
        parts.append(A.box("Leg%d" % sx, (0.15, 0.2, 0.18), (sx * 0.11, -0.3, 0), apron, bevel=0.06, segments=2))
        parts.append(A.box("Boot%d" % sx, (0.17, 0.08, 0.24), (sx * 0.11, -0.41, 0.03), boots, bevel=0.035,
                           segments=2))
    obj = A.join("Body", parts)
    A.fit_unit(obj, BODY_SIZE)
    return obj


def head():
    skin = A.material("Skin", (1.0, 0.85, 0.72), roughness=0.6)
    hair = A.material("Hair", (0.3, 0.2, 0.15), roughness=0.6)
    eyes = A.material("Eyes", (0.12, 0.1, 0.15), roughness=0.3)
    cheeks = A.material("Cheeks", (1.0, 0.6, 0.6), roughness=0.6)
    r = HEAD_SIZE[0] / 2
    parts = [A.sphere("Head", r - 0.005, (0, 0, 0), skin, segments=20, rings=10),
             A.sphere("Hair", r, (0, 0.075, -0.035), hair, scale=(1.03, 0.8, 0.95), segments=20, rings=10)]
    for sx in (-1, 1):
        parts.append(A.sphere("Eye%d" % sx, 0.035, (sx * 0.09, 0.03, r - 0.03), eyes, scale=(1, 1.3, 0.6),
                              segments=10, rings=6))
        parts.append(A.sphere("Cheek%d" % sx, 0.04, (sx * 0.15, -0.05, r - 0.06), cheeks, scale=(1, 0.6, 0.5),
                              segments=10, rings=6))
    obj = A.join("Head", parts)
    A.fit_unit(obj, HEAD_SIZE)
    return obj


def wood():
    bark = A.material("Bark", (0.62, 0.4, 0.2), roughness=0.7)
    ring = A.material("Rings", (0.95, 0.78, 0.5), roughness=0.6)
    r, dz = 0.105, 0.13
    dy = math.sqrt((2 * r) ** 2 - dz ** 2)
    low = -WOOD_SIZE[1] / 2 + r + 0.005
    parts = []
    for i, (y, z) in enumerate(((low, -dz), (low, dz), (low + dy, 0))):
        length = WOOD_SIZE[0] - 0.02 * i
        parts.append(A.cylinder("Log%d" % i, r, length - 0.02, (0, y, z), bark, axis="x", vertices=12,
                                bevel=0.02))
        for sx in (-1, 1):
            parts.append(A.cylinder("End%d%d" % (i, sx), r - 0.02, 0.02, (sx * (length / 2 - 0.015), y, z), ring,
                                    axis="x", vertices=12))
    return A.fill_unit("Wood", parts)


def stone():
    grey = A.material("Stone", (0.6, 0.62, 0.66), roughness=0.7)
    import bpy
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=2, radius=0.5)
    obj = bpy.context.active_object
    rnd = random.Random(7)
    for v in obj.data.vertices:
        v.co *= 1.0 + rnd.uniform(-0.07, 0.07)
    obj.data.update()
    obj.scale = A.size_to_blender(STONE_SIZE)
    bpy.ops.object.transform_apply(location=False, rotation=False, scale=True)
    A._finish(obj, grey, subdivide=1)
    return A.fill_unit("Stone", [obj])


def gem():
    crystal = A.material("Gem", (0.3, 0.85, 0.9), metallic=0.1, roughness=0.08)
    h = GEM_SIZE[1] / 2
    profile = [(0.0, -h), (0.25, 0.06), (0.17, h), (0.0, h)]
    obj = A.lathe("Gem", profile, crystal, steps=8)
    for p in obj.data.polygons:
        p.use_smooth = False
    return A.fill_unit("Gem", [obj])


def heap(name, src, size, places):
    """One mesh of copies of the unit-box mesh `src`, each stretched to `size` and put at
    (x, y, z, yaw degrees) with y its bottom, the origin on the ground."""
    from mathutils import Matrix
    parts = []
    for i, (x, y, z, yaw) in enumerate(places):
        o = src.copy()
        o.data = src.data.copy()
        o.name = "%s%d" % (name, i)
        A.link(o)
        o.location = (0, 0, 0)
        m = (Matrix.Translation(A.to_blender((x, y + size[1] / 2, z))) @ Matrix.Rotation(math.radians(yaw), 4, "Z")
             @ Matrix.Diagonal(tuple(A.size_to_blender(size)) + (1,)))
        o.data.transform(m)
        parts.append(o)
    return A.join(name, parts)


def piles(wood_mesh, stone_mesh, gem_mesh):
    h = WOOD_SIZE[1]
    wood_pile = heap("WoodPile", wood_mesh, WOOD_SIZE,
                     [(0, 0, -0.27, 0), (0, 0, 0.27, 4), (0.02, h - 0.02, 0, -6)])
    s = STONE_SIZE
    stone_pile = heap("StonePile", stone_mesh, s,
                      [(-0.3, 0, -0.15, 0), (0.32, 0, -0.1, 40), (0, 0, 0.35, 75), (0.02, s[1] - 0.08, 0.02, 20)])
    g = GEM_SIZE
    gem_pile = heap("GemPile", gem_mesh, g,
                    [(-0.22, 0, -0.1, 0), (0.22, 0, -0.12, 20), (0, 0, 0.25, 10), (0.0, g[1] - 0.1, 0.0, 30)])
    return [wood_pile, stone_pile, gem_pile]


def build():
    A.reset()
    b, h = body(), head()
    A.export("content/games/idle/models/IdleCharacter.glb", [b, h])
    b.location = A.to_blender((0, 0.55, 0))
    h.location = A.to_blender((0, 1.25, 0))
    b.scale = A.size_to_blender(BODY_SIZE)
    h.scale = A.size_to_blender(HEAD_SIZE)
    A.preview("IdleCharacter", [b, h], view=(0.8, 0.5, 1.5))
    A.reset()
    res = [wood(), stone(), gem()]
    A.export("content/games/idle/models/IdleResources.glb", res)
    for i, (o, s) in enumerate(zip(res, (WOOD_SIZE, STONE_SIZE, GEM_SIZE))):
        o.location = A.to_blender((i * 0.9, 0, 0))
        o.scale = A.size_to_blender(s)
    A.preview("IdleResources", res, view=(0.5, 1.0, 1.5))
    for o in res:
        o.location = (0, 0, 0)
        o.scale = (1, 1, 1)
    heaps = piles(*res)
    for o in res:
        o.hide_render = True
    A.export("content/games/idle/models/IdlePiles.glb", heaps)
    for i, o in enumerate(heaps):
        o.location = A.to_blender((i * 1.6, 0, 0))
    A.preview("IdlePiles", heaps, view=(0.5, 0.9, 1.5))


A.main_guard(build)
