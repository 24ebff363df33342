// The jelly deformation of a unit shape (y from -0.5 to 0.5) before the outline extrusion, shared
// by the lit pass and the shadow pass so a squashed cube casts the shadow of its squashed shape:
// squash lowers the top and widens the sides, bulge swells the middle, and the shear moves the
// top by a world offset that fades to nothing at the base.
vec4 deformedWorld(vec3 position, mat4 model, vec3 shear, vec2 squashBulge) {
    vec3 p = position;
    float h = clamp(p.y + 0.5, 0.0, 1.0);
    p.y = -0.5 + (p.y + 0.5) * (1.0 - 0.8 * squashBulge.x);
    p.xz *= 1.0 + 0.6 * squashBulge.x + 0.5 * squashBulge.y * (1.0 - 4.0 * position.y * position.y);
    vec4 w = model * vec4(p, 1.0);
    w.xyz += shear * h * h;
    return w;
}
