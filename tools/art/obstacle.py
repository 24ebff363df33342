"""The level-end obstacles' segments (LevelEndObstacle.glb).

Each obstacle is a stack of ten 1 x 0.11 x 1 box segments (red on "LevelEndObstacle", purple on
"LevelEndBigObstacle", which stretches the stack 4.5 wide). The meshes "Segment" and
"BigSegment" are soft-edged slabs with a lighter top, modelled at the segment's real size and
fitted into the unit box, to replace each segment's box.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

SEGMENT_SIZE = (1.0, 0.11, 1.0)
SEGMENTS = [("Segment", (0.9, 0.3, 0.3)), ("BigSegment", (0.6, 0.2, 0.7))]


def segment(name, colour):
    body = A.material(name + "Body", colour, roughness=0.45)
    top = A.material(name + "Top", tuple(min(1.0, c * 1.25 + 0.08) for c in colour), roughness=0.4)
    w, h, d = SEGMENT_SIZE
    parts = [A.box(name, (w - 0.02, h - 0.015, d - 0.02), (0, -0.0075, 0), body, bevel=0.035, segments=2),
             A.box(name + "Rim", (w, 0.03, d), (0, h / 2 - 0.015, 0), top, bevel=0.014, segments=2)]
    obj = A.join(name, parts)
    A.fit_unit(obj, SEGMENT_SIZE)
    return obj


def build():
    A.reset()
    objs = [segment(n, c) for n, c in SEGMENTS]
    A.export("content/games/press/models/LevelEndObstacle.glb", objs)
    # the preview shows a stack of each, as the obstacles stand
    stack = []
    for i, (n, c) in enumerate(SEGMENTS):
        for k in range(10):
            o = objs[i].copy()
            A.link(o)
            o.location = A.to_blender((i * 1.4, 0.175 + k * 0.11, 0))
            stack.append(o)
    for o in objs:
        o.hide_render = True
    A.preview("LevelEndObstacle", stack, real_size=SEGMENT_SIZE)


A.main_guard(build)
