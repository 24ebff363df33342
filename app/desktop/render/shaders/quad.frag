// Screen and world quads: a picture tinted by a colour, rounded corners, and the fill kinds
// (1 horizontal, 2 vertical, 3 radial) that cut away what is past the fill amount.
in vec2 vUv; in vec4 vColor; in vec2 vLocal; in vec4 vParams; in vec2 vSize;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 c = vColor * texture(uTex, vUv);
    int mode = int(vParams.x + 0.5);
    float amount = vParams.y;
    bool flip = vParams.z > 0.5;
    float radius = vParams.w;
    if (radius > 0.0) {
        vec2 p = (vLocal - 0.5) * vSize;
        vec2 q = abs(p) - (vSize * 0.5 - radius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (mode == 1 && (flip ? 1.0 - vLocal.x : vLocal.x) > amount) discard;
    if (mode == 2 && (flip ? 1.0 - vLocal.y : vLocal.y) > amount) discard;
    if (mode == 3) {
        // params.z: the start as a turn clockwise from the top, plus 2 when the wedge runs
        // counter-clockwise.
        vec2 d = vLocal - 0.5;
        float turn = atan(d.x, d.y) / 6.2831853;
        bool ccw = vParams.z >= 1.5;
        float start = vParams.z - (ccw ? 2.0 : 0.0);
        float t = fract(ccw ? start - turn : turn - start);
        if (t > amount) discard;
    }
    if (c.a <= 0.003) discard;
    outColor = c;
}
