layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aParams;
layout(location = 5) in vec2 aSize;
uniform mat4 uMatrix;
out vec2 vUv; out vec4 vColor; out vec2 vLocal; out vec4 vParams; out vec2 vSize;
void main() {
    vUv = aUv; vColor = aColor; vLocal = aLocal; vParams = aParams; vSize = aSize;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
