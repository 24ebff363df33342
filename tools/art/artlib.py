"""Shared helpers for the model scripts: shapes, materials, export and preview.

Every position and size a script passes here is in the engine's frame: +Y up, +Z forward,
metres, left-handed. glTF is right-handed and the engine's loader turns z over, so a point the
engine should see at (x, y, z) is written to the file at (x, y, -z); in Blender (Z up, and the
exporter's +Y up conversion) that is (x, z, y). The helpers do this mapping, so a script never
thinks about it, and Blender's front view (looking along +Y) is the engine's view along +Z.
"""
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PREVIEWS = os.path.join(REPO, "tools", "art", "previews")
SMOOTH_ANGLE = math.radians(40)

_materials = {}


def to_blender(v):
    """Engine (x, up, forward) to Blender (x, forward, up)."""
    return Vector((v[0], v[2], v[1]))


def size_to_blender(s):
    return Vector((s[0], s[2], s[1]))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


def material(name, rgb, metallic=0.0, roughness=0.45):
    """A principled material, one per name for the whole scene."""
    if name in _materials:
        return _materials[name]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (rgb[0], rgb[1], rgb[2], 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    # the glTF defaults, so the exporter writes plain core materials and no extensions
    bsdf.inputs["Specular"].default_value = 0.5
    bsdf.inputs["IOR"].default_value = 1.5
    m.diffuse_color = (rgb[0], rgb[1], rgb[2], 1.0)
    _materials[name] = m
    return m


def _finish(obj, mat, bevel=0.0, segments=3, subdivide=0):
    """Applies the soft edges (bevel, then optional subdivision) and smooth shading."""
    obj.data.materials.clear()
    obj.data.materials.append(mat)
    bpy.context.view_layer.objects.active = obj
    if bevel > 0:
        mod = obj.modifiers.new("Bevel", "BEVEL")
        mod.width = bevel
        mod.segments = segments
        mod.limit_method = "ANGLE"
        mod.angle_limit = math.radians(50)
        mod.harden_normals = False
    if subdivide > 0:
        mod = obj.modifiers.new("Subdivision", "SUBSURF")
        mod.levels = subdivide
        mod.render_levels = subdivide
    for mod in list(obj.modifiers):
        bpy.ops.object.modifier_apply(modifier=mod.name)
    smooth(obj)
    return obj


def smooth(obj):
    for p in obj.data.polygons:
        p.use_smooth = True
    obj.data.use_auto_smooth = True
    obj.data.auto_smooth_angle = SMOOTH_ANGLE


def _place(obj, center, lean):
    obj.location = to_blender(center)
    if lean:
        # degrees about the forward axis; positive tips the top towards -x
        obj.rotation_euler = (0, -math.radians(lean), 0)
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)


def _from_bmesh(name, bm, mat):
    """A new object named `name` holding the built mesh (`bm` is freed), made active and finished."""
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    return _finish(obj, mat)


def plate(name, size, center, facing, mat):
    """A flat rectangle of `size` (width, height) around `center`, facing the engine's +z
    (`facing` 1) or -z (-1): a label or panel face laid on a part, two triangles."""
    w, h = size[0] / 2, size[1] / 2
    cx, cy, cz = center
    corners = [(cx - w, cy - h), (cx + w, cy - h), (cx + w, cy + h), (cx - w, cy + h)]
    if facing > 0:
        corners.reverse()  # counter-clockwise runs towards -z in these axes
    bm = bmesh.new()
    bm.faces.new([bm.verts.new(to_blender((x, y, cz))) for x, y in corners])
    return _from_bmesh(name, bm, mat)


def box(name, size, center, mat, bevel=0.0, segments=3, lean=0.0):
    """A box of `size` around `center`; `bevel` rounds its edges (metres), `lean` tips it
    (degrees about the forward axis, the top towards -x)."""
    bpy.ops.mesh.primitive_cube_add(size=1.0)
    obj = bpy.context.active_object
    obj.name = name
    obj.scale = size_to_blender(size)
    _place(obj, center, lean)
    return _finish(obj, mat, min(bevel, min(size) * 0.49), segments)


def box_rows(name, size, center, mat, rows, bevel=0.0, segments=3):
    """A box like `box` whose sides are cut into `rows` rows of faces up the y axis, so that a
    skin can bend it smoothly along its height."""
    bpy.ops.mesh.primitive_cube_add(size=1.0)
    obj = bpy.context.active_object
    obj.name = name
    obj.scale = size_to_blender(size)
    obj.location = to_blender(center)
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    upright = [e for e in bm.edges if abs(e.verts[0].co.z - e.verts[1].co.z) > 1e-4]
    bmesh.ops.subdivide_edges(bm, edges=upright, cuts=rows - 1, use_grid_fill=True)
    bm.to_mesh(obj.data)
    bm.free()
    return _finish(obj, mat, min(bevel, min(size) * 0.49), segments)


def cylinder(name, radius, height, center, mat, axis="y", vertices=24, bevel=0.0, segments=2):
    """A cylinder along the engine axis `axis`, `height` long, centred on `center`."""
    bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=radius, depth=height)
    obj = bpy.context.active_object
    obj.name = name
    obj.rotation_euler = {"y": (0, 0, 0), "x": (0, math.pi / 2, 0), "z": (math.pi / 2, 0, 0)}[axis]
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    _place(obj, center, 0.0)
    return _finish(obj, mat, min(bevel, radius * 0.49, height * 0.49), segments)


def column(name, size, center, mat, radius=0.05, segments=2, axis="y", open_ends=False):
    """A box of `size` around `center` whose edges along `axis` are rounded (`radius`, in
    `segments` steps) and whose end faces stay flat: a post, bar or band whose ends are hidden
    or never seen costs a third of a box bevelled all round. `open_ends` leaves the end faces
    out, for a column whose ends are inside other parts."""
    long = "xyz".index(axis)
    across = [i for i in range(3) if i != long]
    a, b = size[across[0]] / 2, size[across[1]] / 2
    r = min(radius, a * 0.99, b * 0.99)
    # Each corner turns in segments + 1 equal steps (30 degrees for two segments: shaded smooth
    # at the 40 degree auto-smooth angle) on points just outside the arc, so the flat sides
    # still lie on the box's faces.
    n = segments + 1
    reach = r / math.cos(math.radians(45 / n))
    outline = []
    for cx, cy, start in ((a - r, b - r, 0), (-(a - r), b - r, 90), (-(a - r), -(b - r), 180), (a - r, -(b - r), 270)):
        for k in range(n):
            t = math.radians(start + 90 * (2 * k + 1) / (2 * n))
            outline.append((cx + reach * math.cos(t), cy + reach * math.sin(t)))
    bm = bmesh.new()
    ends = []
    for h in (-size[long] / 2, size[long] / 2):
        ring = []
        for u, v in outline:
            p = [0.0, 0.0, 0.0]
            p[across[0]], p[across[1]], p[long] = u, v, h
            ring.append(bm.verts.new(to_blender((center[0] + p[0], center[1] + p[1], center[2] + p[2]))))
        ends.append(ring)
    n = len(outline)
    for i in range(n):
        j = (i + 1) % n
        bm.faces.new((ends[0][i], ends[0][j], ends[1][j], ends[1][i]))
    if not open_ends:
        bm.faces.new(ends[0])
        bm.faces.new(list(reversed(ends[1])))
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-6)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _from_bmesh(name, bm, mat)


def sphere(name, radius, center, mat, scale=(1, 1, 1), segments=16, rings=8):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=radius)
    obj = bpy.context.active_object
    obj.name = name
    obj.scale = size_to_blender(scale)
    _place(obj, center, 0.0)
    return _finish(obj, mat)


def torus(name, major, minor, center, mat, major_segments=32, minor_segments=10, axis="y"):
    bpy.ops.mesh.primitive_torus_add(major_radius=major, minor_radius=minor,
                                     major_segments=major_segments, minor_segments=minor_segments)
    obj = bpy.context.active_object
    obj.name = name
    if axis == "z":
        obj.rotation_euler = (math.pi / 2, 0, 0)
    elif axis == "x":
        obj.rotation_euler = (0, math.pi / 2, 0)
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    _place(obj, center, 0.0)
    return _finish(obj, mat)


def lathe(name, profile, mat, steps=32, closed=False, wobble=None):
    """A solid of revolution about the up axis through `center`'s column: `profile` is a list of
    (radius, height) points, `closed` joins its last point back to its first (a ring's wall), and
    `wobble(angle)` scales the radius round the turn (a fluted or flower-shaped outline)."""
    bm = bmesh.new()
    rings = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        f = wobble(a) if wobble else 1.0
        rings.append([bm.verts.new((r * f * math.cos(a), r * f * math.sin(a), h)) for r, h in profile])
    count = len(profile) if closed else len(profile) - 1
    for i in range(steps):
        a, b = rings[i], rings[(i + 1) % steps]
        for k in range(count):
            k2 = (k + 1) % len(profile)
            bm.faces.new((a[k], b[k], b[k2], a[k2]))
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.dissolve_degenerate(bm, edges=bm.edges, dist=1e-5)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    return _from_bmesh(name, bm, mat)


def join(name, parts):
    """One object (one glTF mesh, one primitive per material) from several parts."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    bpy.ops.object.join()
    obj = bpy.context.active_object
    obj.name = name
    obj.data.name = name
    return obj


def link(obj):
    """Puts a copied object into the scene (for previews that show a model several times)."""
    bpy.context.collection.objects.link(obj)


def set_origin(obj, point):
    """Moves the object's origin to `point` (engine frame) without moving its geometry."""
    p = to_blender(point)
    obj.data.transform(Matrix.Translation(obj.location - p))
    obj.location = p


def fit_unit(obj, real_size, center=(0, 0, 0)):
    """Rescales a part modelled at its real size into the unit box (-0.5..0.5) around its
    centre, so content that stretches a unit primitive by `real_size` draws it at that size."""
    set_origin(obj, center)
    obj.location = (0, 0, 0)
    s = size_to_blender(real_size)
    obj.data.transform(Matrix.Diagonal((1 / s[0], 1 / s[1], 1 / s[2], 1)))
    obj.data.update()


def fill_unit(name, parts):
    """Joins the parts and stretches their bounds onto the unit box, for a model that should
    fill the box it replaces exactly (and so sit on a stack or pile the way that box did)."""
    obj = join(name, parts) if len(parts) > 1 else parts[0]
    obj.name = name
    cos = [obj.matrix_world @ v.co for v in obj.data.vertices]
    lo = Vector([min(c[i] for c in cos) for i in range(3)])
    hi = Vector([max(c[i] for c in cos) for i in range(3)])
    obj.data.transform(Matrix.Translation(obj.location - (lo + hi) / 2))
    obj.location = (0, 0, 0)
    ext = hi - lo
    obj.data.transform(Matrix.Diagonal((1 / ext[0], 1 / ext[1], 1 / ext[2], 1)))
    obj.data.update()
    return obj


def triangles(objs):
    total = 0
    for o in objs:
        if o.type != "MESH":
            continue
        for p in o.data.polygons:
            total += len(p.vertices) - 2
    return total


def export(path_in_repo, objs):
    """Writes `objs` (each a node, its mesh named as the object) as a binary glTF file."""
    path = os.path.join(REPO, path_in_repo)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.object.select_all(action="DESELECT")
    for o in objs:
        o.data.name = o.name
        o.select_set(True)
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", use_selection=True, export_apply=True,
                              export_yup=True, export_texcoords=True, export_normals=True,
                              export_materials="EXPORT", export_cameras=False, export_lights=False,
                              export_extras=False)
    print("ART %s: %d triangles" % (path_in_repo, triangles(objs)))


def preview(name, objs, size=280, view=(1.0, 0.9, 1.5), real_size=None):
    """Renders the objects into tools/art/previews/NAME.png, seen from the
    front-right (engine +Z is the front) and a little above; `real_size` stretches unit-box
    models back to the size content gives them, for the picture only."""
    if real_size:
        for o in objs:
            o.scale = size_to_blender(real_size)
    bpy.context.view_layer.update()
    lo = Vector((1e9, 1e9, 1e9))
    hi = Vector((-1e9, -1e9, -1e9))
    for o in objs:
        for c in o.bound_box:
            w = o.matrix_world @ Vector(c)
            lo = Vector((min(lo[i], w[i]) for i in range(3)))
            hi = Vector((max(hi[i], w[i]) for i in range(3)))
    centre = (lo + hi) / 2
    radius = (hi - lo).length / 2
    scene = bpy.context.scene
    cam_data = bpy.data.cameras.new("PreviewCamera")
    cam_data.type = "ORTHO"
    cam_data.ortho_scale = radius * 2.1
    cam = bpy.data.objects.new("PreviewCamera", cam_data)
    scene.collection.objects.link(cam)
    d = to_blender(view).normalized()
    cam.location = centre + d * radius * 4
    cam.rotation_euler = (-d).to_track_quat("-Z", "Y").to_euler()
    cam_data.clip_end = radius * 10
    scene.camera = cam
    # Cycles on the CPU at few samples: slow enough to show the principled materials as a
    # renderer with lights would, and it needs no GL context.
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 24
    scene.cycles.use_denoising = False
    scene.cycles.max_bounces = 3
    scene.render.resolution_x = size
    scene.render.resolution_y = size
    scene.render.film_transparent = False
    scene.view_settings.view_transform = "Standard"
    if scene.world is None:
        scene.world = bpy.data.worlds.new("PreviewWorld")
    scene.world.use_nodes = True
    scene.world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.78, 0.86, 0.95, 1)
    scene.world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.45
    sun_data = bpy.data.lights.new("PreviewSun", "SUN")
    sun_data.energy = 1.7
    sun_data.angle = math.radians(20)
    sun = bpy.data.objects.new("PreviewSun", sun_data)
    scene.collection.objects.link(sun)
    sun.rotation_euler = (-to_blender((0.4, 1.0, 0.6) if view[2] > 0 else (0.4, 1.0, -0.6))).to_track_quat(
        "-Z", "Y").to_euler()
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.compression = 90
    os.makedirs(PREVIEWS, exist_ok=True)
    scene.render.filepath = os.path.join(PREVIEWS, name + ".png")
    bpy.ops.render.render(write_still=True)
    bpy.data.objects.remove(cam)
    bpy.data.objects.remove(sun)
    for o in objs:
        o.scale = (1, 1, 1)


def main_guard(fn):
    """Runs a script's build and exits with an error code when it raises, so build-all stops."""
    try:
        fn()
    except Exception:
        import traceback
        traceback.print_exc()
        sys.exit(1)


def stack_skin(obj, name, joints):
    """Skins `obj` to a stack of joints up the engine's y axis: `joints` lists (bone name, y) from
    the bottom up, each joint at (0, y, 0) and unrotated, so a scene object placed there with no
    rotation and scale 1 is its bone. A vertex follows the two joints it lies between, by height
    (below the first or above the last, that one alone). Returns the armature; export it with
    the mesh."""
    arm_data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, arm_data)
    bpy.context.collection.objects.link(arm)
    bpy.ops.object.select_all(action="DESELECT")
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for k, (bone, y) in enumerate(joints):
        b = arm_data.edit_bones.new(bone)
        # Pointing up with no roll: the exporter writes such a joint unrotated.
        b.head = to_blender((0, y, 0))
        step = joints[k + 1][1] - y if k + 1 < len(joints) else y - joints[k - 1][1]
        b.tail = to_blender((0, y + step, 0))
        b.roll = 0
    bpy.ops.object.mode_set(mode="OBJECT")
    heights = [y for _, y in joints]
    groups = [obj.vertex_groups.new(name=bone) for bone, _ in joints]
    for v in obj.data.vertices:
        y = (obj.matrix_world @ v.co).z
        if y <= heights[0]:
            groups[0].add([v.index], 1.0, "REPLACE")
            continue
        if y >= heights[-1]:
            groups[-1].add([v.index], 1.0, "REPLACE")
            continue
        k = max(i for i in range(len(heights)) if heights[i] <= y)
        t = (y - heights[k]) / (heights[k + 1] - heights[k])
        if t < 1.0:
            groups[k].add([v.index], 1.0 - t, "REPLACE")
        if t > 0.0:
            groups[k + 1].add([v.index], t, "REPLACE")
    mod = obj.modifiers.new("Armature", "ARMATURE")
    mod.object = arm
    obj.parent = arm
    return arm
