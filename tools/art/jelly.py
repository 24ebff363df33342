"""The jelly cubes' segments (Jelly.glb).

A jelly cube is a stack of ten 1.1 x 0.11 x 1.1 rounded-box segments in its colour. The meshes
"Blue", "Green", "Purple", "Red" and "Yellow" are glossy pillow-shaped slabs (sides bulging a
little, so the stack reads as soft ribs), modelled at the segment's size and filling the unit
box, to replace each segment's rounded box in "Runner Jelly <colour>".
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

SEGMENT_SIZE = (1.1, 0.11, 1.1)
JELLIES = [("Blue", (0.25, 0.5, 0.95)), ("Green", (0.3, 0.85, 0.35)), ("Purple", (0.65, 0.35, 0.9)),
           ("Red", (0.95, 0.25, 0.3)), ("Yellow", (0.98, 0.8, 0.2))]


def segment(name, colour):
    jelly = A.material("Jelly" + name, colour, roughness=0.12)
    w, h, d = SEGMENT_SIZE
    obj = A.box(name, (w - 0.06, h, d - 0.06), (0, 0, 0), jelly, bevel=0.045, segments=3)
    # bulge the sides: widest at mid-height, pulled in towards the top and bottom faces
    for v in obj.data.vertices:
        t = v.co.z / (h / 2)
        f = 1.0 + 0.055 * (1.0 - t * t)
        v.co.x *= f
        v.co.y *= f
    obj.data.update()
    return A.fill_unit(name, [obj])


def build():
    A.reset()
    objs = [segment(n, c) for n, c in JELLIES]
    A.export("content/games/press/models/Jelly.glb", objs)
    stack = []
    for i, o in enumerate(objs):
        for k in range(10):
            s = o.copy()
            A.link(s)
            s.location = A.to_blender((i * 1.5 - 3.0, 0.175 + k * 0.11, -abs(i - 2) * 0.6))
            stack.append(s)
        o.hide_render = True
    A.preview("Jelly", stack, real_size=SEGMENT_SIZE, view=(0.3, 0.8, 1.5))


A.main_guard(build)
