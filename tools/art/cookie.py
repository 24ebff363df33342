"""The mini game's cookies and its cookie cutter.

Cookie.glb holds one mesh, "Cookie", that the mini game's falling cookie and every cookie model
(CookieModel0..7) draw, each in its own colours (their `materials`: dough, then chips); it fills
the unit box like the cylinder it replaces (modelled as a 1 x 0.2 x 1 cookie, then stretched onto
the box, so the content's scale of about 0.2 in height gives it back its shape). One mesh rather
than one per colour: a ninth of the file to read when a level loads, one set of buffers to draw.
The preview shows it in the eight models' colours. CookieCutter.glb holds the mesh
"Cutter" in the unit box, modelled at the 0.7 x 0.25 x 0.7 the content gives it.

Both are small on screen (a cookie a sixth of its width at most): 20 steps round the cookie and
32 round the cutter's eight flutes keep the outlines round, and the chips are six-sided.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

COOKIES = [
    ("Cookie0", (0.85, 0.65, 0.4)),
    ("Cookie1", (0.75, 0.5, 0.3)),
    ("Cookie2", (0.55, 0.35, 0.2)),
    ("Cookie3", (0.95, 0.8, 0.55)),
    ("Cookie4", (0.9, 0.45, 0.5)),
    ("Cookie5", (0.5, 0.75, 0.45)),
    ("Cookie6", (0.45, 0.55, 0.9)),
    ("Cookie7", (0.95, 0.85, 0.2)),
    ("Cookie", (0.85, 0.65, 0.4)),
]
COOKIE_SIZE = (1.0, 0.2, 1.0)
CUTTER_SIZE = (0.7, 0.25, 0.7)


def cookie(name, colour):
    dough = A.material(name + "Dough", colour, roughness=0.7)
    chip_colour = (0.32, 0.18, 0.1) if colour[2] < 0.5 and colour[0] > colour[1] else tuple(c * 0.55 for c in colour)
    chips = A.material(name + "Chips", chip_colour, roughness=0.5)
    # a soft-edged disc a little domed on top
    profile = [(0.0, -0.1), (0.4, -0.1), (0.47, -0.085), (0.5, -0.04), (0.5, 0.02), (0.47, 0.065),
               (0.4, 0.085), (0.2, 0.097), (0.0, 0.1)]
    parts = [A.lathe(name, profile, dough, steps=20, wobble=lambda a: 1.0 + 0.012 * math.sin(7 * a))]
    rnd = random.Random("Cookie")  # every colour the same chips: it is one mesh in the file
    for i in range(9):
        r = 0.12 + 0.26 * math.sqrt((i + 0.5) / 9)
        a = i * 2.4 + rnd.uniform(-0.3, 0.3)
        x, z = r * math.cos(a), r * math.sin(a)
        top = 0.092 - 0.035 * (r / 0.45) ** 2
        parts.append(A.sphere("%sChip%d" % (name, i), 0.065, (x, top, z), chips, scale=(1, 0.4, 1), segments=6,
                              rings=4))
    # the chips stand a little proud of the dough; the whole cookie, chips and all, fills the box
    return A.fill_unit(name, parts)


def cutter():
    steel = A.material("CutterSteel", (0.75, 0.78, 0.85), metallic=0.85, roughness=0.25)
    handle = A.material("CutterGrip", (0.95, 0.45, 0.55), roughness=0.5)
    h = CUTTER_SIZE[1] / 2
    # a thin fluted wall with a rolled rim at the top, the cutting edge at the bottom
    wall = [(0.335, -h), (0.335, h - 0.03), (0.35, h - 0.01), (0.33, h), (0.31, h - 0.02), (0.318, -h + 0.01)]
    parts = [A.lathe("Wall", wall, steel, steps=32, closed=True, wobble=lambda a: (1.0 + 0.04 * math.cos(8 * a)) / 1.04)]
    # a rounded grip across the top
    parts.append(A.box("Grip", (0.56, 0.06, 0.09), (0, h - 0.03, 0), handle, bevel=0.028, segments=2))
    obj = A.join("Cutter", parts)
    A.fit_unit(obj, CUTTER_SIZE)
    return obj


def build():
    A.reset()
    objs = []
    for i, (name, colour) in enumerate(COOKIES):
        o = cookie(name, colour)
        o.location = A.to_blender(((i % 3) * 1.15, 0, (i // 3) * 1.15))
        objs.append(o)
    A.preview("Cookie", objs, view=(0.2, 1.0, 0.6), real_size=COOKIE_SIZE)
    shipped = [o for o in objs if o.name == "Cookie"]
    shipped[0].location = (0, 0, 0)
    A.export("content/games/press/models/Cookie.glb", shipped)
    A.reset()
    cut = cutter()
    A.export("content/games/press/models/CookieCutter.glb", [cut])
    A.preview("CookieCutter", [cut], view=(1.0, 1.2, 1.5), real_size=CUTTER_SIZE)


A.main_guard(build)
