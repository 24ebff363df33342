// The lit mesh pass, instanced. Lighting is worked out per vertex (the meshes are either
// flat-faced or finely rounded); a pixel only adds its texture, one filtered shadow compare and
// the fog. Variants: TEXTURED, SHADOWED, UNLIT, and CLIPPED (only the part of the unit shape
// between the instance's x and z bounds draws), PAINTED (an untextured model's parts in one draw).
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iTexST;
layout(location = 12) in vec3 iShear;  // world offset of the top of the shape
layout(location = 13) in vec3 iShape;  // squash, bulge (0..1), outline extrusion in world units
#ifdef CLIPPED
layout(location = 14) in vec4 iClip;  // the unit shape's x from .x to .y, z from .z to .w
out float gl_ClipDistance[4];
#endif
#ifdef PAINTED
// A vertex's uv.x is its part's material slot; the slots' colours (opaque) are packed three
// floats each in the instance's colour, texture and clip fields.
layout(location = 14) in vec4 iPalette;
vec4 baseColor() {
    int s = int(aUv.x + 0.5);
    vec3 c = s == 0   ? iColor.rgb
             : s == 1 ? vec3(iColor.a, iTexST.xy)
             : s == 2 ? vec3(iTexST.zw, iPalette.x)
                      : iPalette.yzw;
    return vec4(c, 1.0);
}
#else
vec4 baseColor() { return iColor; }
#endif
uniform mat4 uViewProj, uLightVP;
uniform vec3 uLightDir, uLightColor, uAmbient, uCamPos, uCamForward;
uniform float uIntensity;
// Few values cross to the pixels, since each costs an interpolation there:
out vec4 vLit;     // rgb: the colour as lit where the light is shadowed; a: alpha
out vec4 vSun;     // rgb: what the light adds where it is not; a: view depth, for the fog
out vec3 vShadow;  // shadow map coordinates and the biased depth to compare
#ifdef TEXTURED
out vec4 vUvGloss;  // uv, rim, specular: the highlights are not tinted by the texture
#endif
void main() {
    vec4 color = baseColor();
    vec4 w = deformedWorld(aPosition, iModel, iShear, iShape.xy);
    vec3 n = normalize(iNormal * aNormal);
    w.xyz += n * iShape.z;
    gl_Position = uViewProj * w;
#ifdef CLIPPED
    gl_ClipDistance[0] = aPosition.x - iClip.x;
    gl_ClipDistance[1] = iClip.y - aPosition.x;
    gl_ClipDistance[2] = aPosition.z - iClip.z;
    gl_ClipDistance[3] = iClip.w - aPosition.z;
#endif
#ifdef UNLIT
    vLit = color;
#else
    vec3 v = normalize(uCamPos - w.xyz);
    if (dot(n, v) < 0.0) n = -n;  // the far side of a plane is lit as its near side
    vec3 l = -normalize(uLightDir);
    float ndl = dot(n, l);
    float wrap = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
    vec3 direct = uLightColor * (uIntensity * wrap * wrap * 0.62);
    // Whole powers by multiplying: a software driver's pow is an exp2 of a log2, many times dearer.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float rim = edge * edge * edge * 0.18;
    float h = max(dot(n, normalize(l + v)), 0.0);
    float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
    float spec = h16 * h16 * h8 * 0.18;  // the 40th power
    vLit = vec4(color.rgb * (uAmbient + 0.35 * direct), color.a);
    vSun = vec4(color.rgb * (0.65 * direct), dot(w.xyz - uCamPos, uCamForward));
#ifdef TEXTURED
    vUvGloss = vec4(aUv * iTexST.xy + iTexST.zw, rim, spec);
#else
    vLit.rgb += rim;
    vSun.rgb += spec;
#endif
    vec3 s = (uLightVP * w).xyz * 0.5 + 0.5;  // an orthographic light: no divide
    vShadow = vec3(s.xy, s.z - 0.0015 - 0.003 * (1.0 - max(ndl, 0.0)));
#endif
}
