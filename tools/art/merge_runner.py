"""The runner-merge character and its equipment.

RunnerCharacter.glb: the mesh "Body", a small runner (legs, shirt, arms, head with hair and eyes
on the +Z side), modelled at the 0.8 x 1.6 x 0.6 of the character's "Body" part and fitted into
the unit box to replace its rounded box.
RunnerEquipment.glb: "Sword1".."Sword6" for "Weapon Look/Level N" (blade up, in the level's
colour) and "Armor1".."Armor6" for "Metal Look/Level N" (a back plate with rivets on its -Z side,
which faces the camera), each modelled at that part's size and fitted into the unit box.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib as A  # noqa: E402

BODY_SIZE = (0.8, 1.6, 0.6)
LEVEL_COLOURS = [(0.75, 0.75, 0.8), (0.55, 0.85, 0.55), (0.35, 0.6, 1.0), (0.7, 0.4, 0.95), (1.0, 0.6, 0.2),
                 (1.0, 0.25, 0.3)]
ARMOR_COLOURS = [(0.6, 0.55, 0.5), (0.8, 0.8, 0.85), (1.0, 0.85, 0.3), (0.4, 0.9, 0.9), (0.3, 0.4, 0.9),
                 (0.15, 0.15, 0.2)]


def sword_size(level):
    return (0.15, 0.7 + 0.12 * (level - 1), 0.15)


def armor_size(level):
    return (0.9, 0.5 + 0.06 * (level - 1), 0.3 + 0.05 * (level - 1))


def character():
    skin = A.material("Skin", (0.98, 0.72, 0.55), roughness=0.6)
    shirt = A.material("Shirt", (0.3, 0.65, 0.95), roughness=0.5)
    pants = A.material("Pants", (0.3, 0.3, 0.45), roughness=0.6)
    shoes = A.material("Shoes", (0.95, 0.95, 0.95), roughness=0.5)
    hair = A.material("Hair", (0.45, 0.28, 0.18), roughness=0.6)
    eyes = A.material("Eyes", (0.12, 0.1, 0.15), roughness=0.3)
    parts = []
    for sx in (-1, 1):
        parts.append(A.box("Leg%d" % sx, (0.2, 0.5, 0.24), (sx * 0.13, -0.5, 0), pants, bevel=0.08, segments=3))
        parts.append(A.box("Shoe%d" % sx, (0.22, 0.11, 0.32), (sx * 0.13, -0.745, 0.035), shoes, bevel=0.05,
                           segments=2))
        parts.append(A.box("Arm%d" % sx, (0.13, 0.5, 0.15), (sx * 0.31, -0.03, 0), shirt, bevel=0.06, segments=3,
                           lean=sx * 8))
        parts.append(A.sphere("Hand%d" % sx, 0.07, (sx * 0.325, -0.3, 0), skin, segments=10, rings=6))
        parts.append(A.sphere("Eye%d" % sx, 0.04, (sx * 0.1, 0.48, 0.27), eyes, scale=(1, 1.3, 0.6), segments=10,
                              rings=6))
    parts.append(A.box("Torso", (0.5, 0.58, 0.36), (0, -0.02, 0), shirt, bevel=0.14, segments=3))
    parts.append(A.box("Belt", (0.52, 0.07, 0.38), (0, -0.27, 0), pants, bevel=0.03, segments=2))
    parts.append(A.sphere("Head", 0.3, (0, 0.46, 0), skin, segments=20, rings=10))
    parts.append(A.sphere("Hair", 0.315, (0, 0.52, -0.02), hair, scale=(1, 0.85, 0.93), segments=20, rings=10))
    obj = A.join("Body", parts)
    A.fit_unit(obj, BODY_SIZE)
    return obj


def sword(level):
    w, h, d = sword_size(level)
    blade = A.material("Blade%d" % level, LEVEL_COLOURS[level - 1], metallic=0.6, roughness=0.25)
    gold = A.material("Guard", (1.0, 0.8, 0.3), metallic=0.7, roughness=0.3)
    grip = A.material("Grip", (0.45, 0.28, 0.18), roughness=0.6)
    bottom = -h / 2
    grip_len = 0.17
    parts = [A.sphere("Pommel", 0.035, (0, bottom + 0.035, 0), gold, segments=10, rings=6),
             A.cylinder("Handle", 0.024, grip_len, (0, bottom + 0.05 + grip_len / 2, 0), grip, vertices=10,
                        bevel=0.008)]
    guard_y = bottom + 0.05 + grip_len + 0.02
    parts.append(A.box("Guard", (w, 0.05, 0.08), (0, guard_y, 0), gold, bevel=0.018, segments=2))
    blade_len = h / 2 - guard_y - 0.02
    b = A.box("Blade", (0.11, blade_len, 0.04), (0, guard_y + 0.02 + blade_len / 2, 0), blade, bevel=0.01,
              segments=2)
    # taper the blade's upper end to a point
    top = (guard_y + 0.02 + blade_len) - (guard_y + 0.02 + blade_len / 2)
    for v in b.data.vertices:
        t = (v.co.z - (top - 0.09)) / 0.09
        if t > 0:
            v.co.x *= max(0.08, 1 - t)
    b.data.update()
    parts.append(b)
    obj = A.join("Sword%d" % level, parts)
    A.fit_unit(obj, (w, h, d))
    return obj


def armor(level):
    w, h, d = armor_size(level)
    c = ARMOR_COLOURS[level - 1]
    shell = A.material("Armor%d" % level, c, metallic=0.5, roughness=0.35)
    plate = A.material("ArmorPlate%d" % level, tuple(min(1.0, x * 1.2 + 0.08) for x in c), metallic=0.5,
                       roughness=0.3)
    rivet = A.material("Rivet", (1.0, 0.8, 0.3), metallic=0.7, roughness=0.3)
    parts = [A.box("Shell", (w - 0.02, h - 0.02, d - 0.03), (0, 0, 0.015), shell, bevel=min(0.12, d * 0.4),
                   segments=3)]
    back = -d / 2
    parts.append(A.box("Plate", (w * 0.6, h * 0.6, 0.05), (0, 0, back + 0.02), plate, bevel=0.04, segments=2))
    for sx in (-1, 1):
        for sy in (-1, 1):
            parts.append(A.sphere("Rivet%d%d" % (sx, sy), 0.03, (sx * w * 0.36, sy * h * 0.36, back + 0.01),
                                  rivet, scale=(1, 1, 0.6), segments=8, rings=4))
    obj = A.join("Armor%d" % level, parts)
    A.fit_unit(obj, (w, h, d))
    return obj


def build():
    A.reset()
    body = character()
    A.export("content/games/merge-runner/models/RunnerCharacter.glb", [body])
    A.preview("RunnerCharacter", [body], real_size=BODY_SIZE, view=(0.8, 0.5, 1.5))
    A.reset()
    swords = [sword(i) for i in range(1, 7)]
    armors = [armor(i) for i in range(1, 7)]
    A.export("content/games/merge-runner/models/RunnerEquipment.glb", swords + armors)
    for i, o in enumerate(swords):
        o.location = A.to_blender((-i * 0.3 + 0.5, 0, 0))
        o.scale = A.size_to_blender(sword_size(i + 1))
    for i, o in enumerate(armors):
        o.location = A.to_blender((-(i % 3) * 1.0 + 0.5, 1.0 + (i // 3) * 0.9, 0.3))
        o.scale = A.size_to_blender(armor_size(i + 1))
    A.preview("RunnerEquipment", swords + armors, view=(0.5, 0.4, -1.5))


A.main_guard(build)
