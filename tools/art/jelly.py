"""The jelly cube (Jelly.glb): one soft, glossy rounded cube skinned to ten joints.

A jelly cube in "Runner Jelly <colour>" is pressed segment by segment: the press squashes the
objects "Jelly Cube/Base/Segment 0..9" from the bottom up. The mesh "Jelly" is the whole cube
(its bottom on the ground at y = 0, 1.22 tall), skinned to ten joints "Segment 0".."Segment 9"
that stand where those objects stand (0, 0.175 + 0.11 k, 0), so the body's SkinnedMeshRenderer
draws one cube that the segments deform. One material: the templates give the colour.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

WIDTH, HEIGHT = 1.16, 1.22
ROWS = 12  # rows of faces up the sides, about one per joint, so each squash bends smoothly
JOINTS = [("Segment %d" % k, 0.175 + 0.11 * k) for k in range(10)]


def cube():
    jelly = A.material("Jelly", (0.25, 0.5, 0.95), roughness=0.12)
    obj = A.box_rows("Jelly", (WIDTH, HEIGHT, WIDTH), (0, HEIGHT / 2, 0), jelly, ROWS, bevel=0.14, segments=2)
    # a soft pillow: each side swells a little at mid-height, the top a little in the middle
    for v in obj.data.vertices:
        t = (v.co.z - HEIGHT / 2) / (HEIGHT / 2)
        f = 1.0 + 0.04 * (1.0 - t * t)
        v.co.x *= f
        v.co.y *= f
        if v.co.z > HEIGHT - 0.05:
            r = (v.co.x ** 2 + v.co.y ** 2) / (WIDTH * WIDTH / 2)
            v.co.z += 0.025 * max(0.0, 1.0 - r)
    obj.data.update()
    return obj


def squash(arm, pressed):
    """Poses the first `pressed` joints as the press leaves them (for the preview)."""
    for k in range(pressed):
        arm.pose.bones[JOINTS[k][0]].scale = (1.0, 0.01, 0.01)


def build():
    A.reset()
    obj = cube()
    arm = A.stack_skin(obj, "JellyRig", JOINTS)
    A.export("content/games/press/models/Jelly.glb", [obj, arm])
    # the preview: the cube as it stands, and pressed by four segments
    pressed = obj.copy()
    pressed.data = obj.data
    A.link(pressed)
    arm2 = arm.copy()
    A.link(arm2)
    pressed.parent = arm2
    pressed.modifiers["Armature"].object = arm2
    arm2.location = A.to_blender((1.6, 0, 0))
    squash(arm2, 4)
    A.preview("Jelly", [obj, pressed], view=(0.3, 0.5, 1.5))


A.main_guard(build)
