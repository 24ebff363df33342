"""The level-end obstacle (LevelEndObstacle.glb): one soft block skinned to ten joints.

An obstacle ("LevelEndObstacle", red; "LevelEndBigObstacle", purple, its whole object stretched
4.5 wide) is pressed segment by segment like a jelly cube: the press squashes the objects
"Obstacle/Base/Segment 0..9" (or "BigObstacle/...") from the bottom up. The mesh "Obstacle" is
the whole block on its plinth (bottom at y = 0, 1.22 tall), skinned to ten joints "Segment 0" to
"Segment 9" where those objects stand (0, 0.175 + 0.11 k, 0), for the body's SkinnedMeshRenderer.
Two materials, as the press reads them: 0 the dark plinth, 1 the block in the obstacle's colour.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

WIDTH, HEIGHT, PLINTH = 1.0, 1.22, 0.1
ROWS = 11
JOINTS = [("Segment %d" % k, 0.175 + 0.11 * k) for k in range(10)]


def block():
    base = A.material("ObstacleBase", (0.25, 0.22, 0.28), roughness=0.6)
    body = A.material("ObstacleBody", (0.9, 0.3, 0.3), roughness=0.45)
    tall = HEIGHT - PLINTH
    parts = [A.box_rows("Obstacle", (WIDTH - 0.04, tall, WIDTH - 0.04), (0, PLINTH + tall / 2, 0), body, ROWS,
                        bevel=0.06, segments=2),
             A.box("ObstaclePlinth", (WIDTH, PLINTH, WIDTH), (0, PLINTH / 2, 0), base, bevel=0.025, segments=1)]
    # both parts list the materials in the order the press reads them, so the join keeps it
    for part, index in zip(parts, (1, 0)):
        part.data.materials.clear()
        part.data.materials.append(base)
        part.data.materials.append(body)
        for poly in part.data.polygons:
            poly.material_index = index
    return A.join("Obstacle", parts)


def build():
    A.reset()
    obj = block()
    arm = A.stack_skin(obj, "ObstacleRig", JOINTS)
    A.export("content/games/press/models/LevelEndObstacle.glb", [obj, arm])
    A.preview("LevelEndObstacle", [obj], view=(0.4, 0.6, 1.5))


A.main_guard(build)
