in vec4 vLit; in vec4 vSun; in vec3 vShadow;
#ifdef TEXTURED
in vec4 vUvGloss;
uniform sampler2D uTex;
#endif
uniform sampler2DShadow uShadow; uniform vec2 uShadowTexel;
uniform vec3 uFog;
out vec4 outColor;
void main() {
#ifdef UNLIT
    outColor = vLit;
#else
#ifdef SHADOWED
    // Four bilinear compares (sixteen texels) soften the edge.
    vec2 t = 0.75 * uShadowTexel;
    float shadow = 0.25 * (texture(uShadow, vShadow + vec3(-t.x, -t.y, 0.0)) +
                           texture(uShadow, vShadow + vec3(t.x, -t.y, 0.0)) +
                           texture(uShadow, vShadow + vec3(-t.x, t.y, 0.0)) +
                           texture(uShadow, vShadow + vec3(t.x, t.y, 0.0)));
#else
    float shadow = 1.0;
#endif
    vec3 col = vLit.rgb + vSun.rgb * shadow;
    float alpha = vLit.a;
#ifdef TEXTURED
    vec4 tex = texture(uTex, vUvGloss.xy);
    col = col * tex.rgb + (vUvGloss.z + vUvGloss.w * shadow);
    alpha *= tex.a;
#endif
    float fog = clamp((vSun.a - 60.0) / 140.0, 0.0, 1.0) * 0.8;
    outColor = vec4(mix(col, uFog, fog), alpha);
#endif
}
