in float vY; uniform vec3 uTop; uniform vec3 uHorizon; out vec4 outColor;
void main() { outColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, vY)), 1.0); }
