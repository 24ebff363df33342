"""The gate's frame and sign board (GateFrame.glb).

Today a gate is its two coloured panels (3.6 wide, 3 high, standing on the gate's origin) and a
white sign box above them; nothing holds them up. The file's one node, "Frame", adds two rounded
posts with feet and caps just outside the panels and a rounded board of the sign's real size and
pose (0, 3.2, 0), so one instance under "Gate" frames the panels and replaces the sign's box.
Origin: the gate's origin on the ground.

A level shows a dozen gates at once, most of them a few dozen pixels tall, so the budget is small:
posts, bands, feet and board are columns rounded only along their length or height (their ends
hide in the caps, feet and posts, or are flat), the bands and feet have chamfers, the caps are low
spheres and the board's faces flat. Posts and board share one white, feet and board edge one blue, bands and caps one yellow,
and the whole gate is one mesh: three draws (one per material) however many gates show.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

PANEL_WIDTH = 3.6
SIGN_CENTER = (0, 3.2, 0)
SIGN_SIZE = (3.6, 0.35, 0.25)
POST = 0.24
POST_HEIGHT = 3.3


def frame(white, band, trim):
    parts = []
    for sx in (-1, 1):
        x = sx * (PANEL_WIDTH / 2 + POST / 2 - 0.04)
        # its ends are inside the cap and the foot
        parts.append(A.column("Post%d" % sx, (POST, POST_HEIGHT, POST), (x, POST_HEIGHT / 2, 0), white, radius=0.07,
                              open_ends=True))
        for i, y in enumerate((0.9, 1.9)):
            parts.append(A.column("Band%d_%d" % (sx, i), (POST + 0.03, 0.16, POST + 0.03), (x, y, 0), band,
                                  radius=0.06, segments=1))
        parts.append(A.column("Foot%d" % sx, (0.44, 0.14, 0.56), (x, 0.07, 0), trim, radius=0.06, segments=1))
        parts.append(A.sphere("Cap%d" % sx, 0.17, (x, POST_HEIGHT + 0.1, 0), band, segments=10, rings=5))
    return parts


def sign(white, trim):
    cx, cy, cz = SIGN_CENTER
    w, h, d = SIGN_SIZE
    # its ends are inside the posts
    parts = [A.column("Edge", (w, h, d * 0.8), SIGN_CENTER, trim, radius=0.09, axis="x", open_ends=True)]
    for sz in (-1, 1):
        parts.append(A.plate("Face%d" % sz, (w - 0.12, h - 0.1), (cx, cy, cz + sz * (d / 2 - 0.01)), sz, white))
    return parts


def build():
    A.reset()
    white = A.material("White", (0.97, 0.97, 0.98), roughness=0.4)
    band = A.material("Band", (1.0, 0.8, 0.25), roughness=0.4)
    trim = A.material("Trim", (0.3, 0.55, 0.95), roughness=0.4)
    obj = A.join("Frame", frame(white, band, trim) + sign(white, trim))
    A.set_origin(obj, (0, 0, 0))
    objs = [obj]
    A.export("content/games/press/models/GateFrame.glb", objs)
    A.preview("GateFrame", objs, view=(0.6, 0.5, -1.5))


A.main_guard(build)
