"""The pressing machine's body and cab, one file per tier (MachineTier1..3.glb).

Each file holds the meshes "Body" and "Cab", modelled at the real size of the tier's "Body" and
"Cab" parts and fitted into the unit box, so a part's MeshRenderer names its mesh in `model`
and keeps its pose and scale: the level code stretches "Body" along z as the machine grows,
which a template in its place would not follow. The player sees the machine from behind, so
the back carries the most detail; the cab has windows front and back.

The machine fills a fifth of the screen's width: the shells keep two-segment bevels (the soft
outline), the panels, trims and windows chamfers, and the bolts, louvres, vents and the front lip
(a few pixels each, or out of sight) no rounding at all. Bolts, lip and lamp base are in the trim's dark grey rather than a steel of
their own: a material slot is a draw, and these are a few pixels each.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

TIERS = [
    # name, body colour, body width
    ("MachineTier1", (0.15, 0.7, 0.75), 1.6),
    ("MachineTier2", (0.95, 0.55, 0.15), 1.84),
    ("MachineTier3", (0.6, 0.3, 0.85), 2.08),
]
BODY_CENTER = (0, 0.6, -0.3)
BODY_SIZE_YZ = (0.9, 1.3)
CAB_CENTER = (0, 1.55, -0.7)
CAB_SIZE = (1.1, 0.6, 0.5)


def shade(rgb, f):
    return tuple(min(1.0, c * f) for c in rgb)


def bolts(prefix, points, mat, facing):
    """Round-headed bolts, their flat side against a face pointing along `facing` ('z' or 'x')."""
    out = []
    for i, p in enumerate(points):
        out.append(A.cylinder("%sBolt%d" % (prefix, i), 0.035, 0.04, p, mat, axis=facing, vertices=6))
    return out


def body(colour, width):
    cx, cy, cz = BODY_CENTER
    h, d = BODY_SIZE_YZ
    back = cz - d / 2
    front = cz + d / 2
    paint = A.material("Paint", colour, roughness=0.35)
    panel = A.material("Panel", shade(colour, 0.8), roughness=0.4)
    dark = A.material("Trim", (0.2, 0.22, 0.26), roughness=0.6)
    parts = [A.box("Shell", (width - 0.04, h - 0.04, d - 0.04), BODY_CENTER, paint, bevel=0.12, segments=2)]
    # a dark plinth where the body meets the frame of the ends
    parts.append(A.box("Plinth", (width, 0.12, d), (cx, cy - h / 2 + 0.06, cz), dark, bevel=0.04, segments=1))
    # back: an inset panel with four bolts and three louvres
    pw, ph = width * 0.62, h * 0.5
    pz = back + 0.005
    parts.append(A.box("BackPanel", (pw, ph, 0.05), (cx, cy + 0.06, pz), panel, bevel=0.03, segments=1))
    bx, by = pw / 2 - 0.07, ph / 2 - 0.07
    parts += bolts("Back", [(sx * bx, cy + 0.06 + sy * by, pz - 0.03) for sx in (-1, 1) for sy in (-1, 1)],
                   dark, "z")
    for i in range(3):
        parts.append(A.box("Louvre%d" % i, (pw * 0.6, 0.035, 0.04), (cx, cy + 0.06 + (i - 1) * 0.08, pz - 0.03),
                           dark))
    # sides: a rounded vent grille on each flank
    for sx in (-1, 1):
        x = sx * (width / 2 - 0.015)
        parts.append(A.box("SidePanel%d" % sx, (0.05, h * 0.45, d * 0.55), (x, cy + 0.05, cz), panel,
                           bevel=0.03, segments=1))
        for i in range(4):
            parts.append(A.box("Vent%d_%d" % (sx, i), (0.05, 0.03, d * 0.4),
                               (x + sx * 0.02, cy + 0.05 + (i - 1.5) * 0.075, cz), dark))
    # front: a lip over the roller (out of the player's sight)
    parts.append(A.box("Lip", (width * 0.9, 0.08, 0.1), (cx, cy + h / 2 - 0.12, front - 0.02), dark))
    obj = A.join("Body", parts)
    A.fit_unit(obj, (width,) + BODY_SIZE_YZ, BODY_CENTER)
    return obj


def cab():
    cx, cy, cz = CAB_CENTER
    w, h, d = CAB_SIZE
    white = A.material("CabWhite", (0.95, 0.95, 0.95), roughness=0.4)
    glass = A.material("Glass", (0.35, 0.6, 0.85), metallic=0.1, roughness=0.1)
    dark = A.material("Trim", (0.2, 0.22, 0.26), roughness=0.6)
    lamp = A.material("Lamp", (1.0, 0.78, 0.2), roughness=0.3)
    parts = [A.box("CabShell", (w, h - 0.03, d - 0.03), CAB_CENTER, white, bevel=0.1, segments=2)]
    # a roof that overhangs a little
    parts.append(A.box("Roof", (w + 0.06, 0.07, d + 0.04), (cx, cy + h / 2 - 0.035, cz), dark, bevel=0.03,
                       segments=1))
    # windows on both faces, each in a dark frame
    for sz in (-1, 1):
        z = cz + sz * (d / 2 - 0.012)
        parts.append(A.box("Frame%d" % sz, (w * 0.74, h * 0.5, 0.04), (cx, cy + 0.03, z), dark, bevel=0.03,
                           segments=1))
        parts.append(A.box("Window%d" % sz, (w * 0.66, h * 0.4, 0.04), (cx, cy + 0.03, z + sz * 0.012), glass,
                           bevel=0.025, segments=1))
    # a warning lamp on the roof and bolts along the roof edge at the back
    parts.append(A.cylinder("LampBase", 0.07, 0.04, (cx + 0.3, cy + h / 2 + 0.02, cz), dark, vertices=8))
    parts.append(A.sphere("Lamp", 0.065, (cx + 0.3, cy + h / 2 + 0.06, cz), lamp, scale=(1, 0.8, 1), segments=10,
                          rings=5))
    parts += bolts("Cab", [(x, cy - h / 2 + 0.07, cz - d / 2 + 0.01) for x in (-0.4, -0.2, 0.2, 0.4)], dark, "z")
    obj = A.join("Cab", parts)
    A.fit_unit(obj, CAB_SIZE, CAB_CENTER)
    return obj


def build():
    for name, colour, width in TIERS:
        A.reset()
        objs = [body(colour, width), cab()]
        A.export("content/games/press/models/%s.glb" % name, objs)
        # the preview puts the parts back where the tier has them
        for o, centre, size in zip(objs, (BODY_CENTER, CAB_CENTER), ((width,) + BODY_SIZE_YZ, CAB_SIZE)):
            o.location = A.to_blender(centre)
            o.scale = A.size_to_blender(size)
        A.preview(name, objs, view=(1.0, 0.9, -1.5))


A.main_guard(build)
