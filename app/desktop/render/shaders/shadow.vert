layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
layout(location = 12) in vec3 iShear;
layout(location = 13) in vec3 iShape;
uniform mat4 uLightVP;
void main() {
    vec4 w = deformedWorld(aPosition, iModel, iShear, iShape.xy);
    gl_Position = uLightVP * w;
}
