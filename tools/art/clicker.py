"""The clicker's ball (ClickerBall.glb): the mesh "Ball", a glossy ball with a white band round
its middle, filling the unit box like the sphere it replaces."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402


def ball():
    shell = A.material("Ball", (0.98, 0.55, 0.62), roughness=0.25)
    band = A.material("Band", (1.0, 1.0, 1.0), roughness=0.3)
    parts = [A.sphere("Shell", 0.49, (0, 0, 0), shell, segments=28, rings=14),
             A.torus("Band", 0.47, 0.045, (0, 0, 0), band, major_segments=40, minor_segments=8)]
    obj = A.join("Ball", parts)
    A.set_origin(obj, (0, 0, 0))
    return obj


def build():
    A.reset()
    b = ball()
    A.export("content/games/clicker/models/ClickerBall.glb", [b])
    A.preview("ClickerBall", [b], view=(0.7, 0.8, 1.5))


A.main_guard(build)
