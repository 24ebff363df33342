/*
 * Draws the 3D part of a frame from the scene tree. render finds the camera, walks the tree into
 * lists of meshes, paint surfaces and overlays, then culls and sorts the meshes before any
 * drawing. The passes follow in a fixed order: shadow map, solid meshes, outlines, sky,
 * see-through meshes, paint, then sprites, particles and text. The lists hold pointers into the
 * scene and into each other, so they are rebuilt for each frame and hold good only within it.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/UiRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/DirectionalLight.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Paint.h"
#include "engine/presentation/ParticleObject.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpringBone.h"
#include "engine/presentation/SpriteRenderer.h"

namespace app {

using engine::Color;
using engine::Vec3;

namespace {

// The deformation keeps the base at y = -0.5. Full squash takes the top from 0.5 to -0.3 and
// widens the sides to 1.6 times; full bulge widens the middle by half and leaves top and bottom
// alone. The shear grows with the square of the height, so the base stays planted while the top
// leans. The extrusion comes last, in world space, so the model's scale doesn't change an
// outline's thickness.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel, uViewProj, uLightVP;
uniform mat3 uNormalMatrix;
uniform vec2 uBlend;     // squash and bulge, 0..1
uniform vec3 uShear;     // world offset of the top of the shape
uniform float uExtrude;  // outline thickness in world units
out vec3 vWorld; out vec3 vNormal; out vec2 vUv; out vec4 vLight;
void main() {
    vec3 p = aPosition;
    float h = clamp(p.y + 0.5, 0.0, 1.0);
    p.y = -0.5 + (p.y + 0.5) * (1.0 - 0.8 * uBlend.x);
    float side = 1.0 + 0.6 * uBlend.x + 0.5 * uBlend.y * (1.0 - 4.0 * aPosition.y * aPosition.y);
    p.xz *= side;
    vec4 w = uModel * vec4(p, 1.0);
    w.xyz += uShear * h * h;
    vec3 n = normalize(uNormalMatrix * aNormal);
    w.xyz += n * uExtrude;
    vWorld = w.xyz; vNormal = n; vUv = aUv;
    vLight = uLightVP * w;
    gl_Position = uViewProj * w;
})";

// Points outside the shadow map count as lit, so the map's border casts no edge into the scene.
// The wrapped light gives a surface edge-on to the light 0.5 squared, or 0.25, instead of black,
// and full shadow still leaves 0.35 of the direct light. Fog starts 60 units from the camera and
// is complete at 200, where it replaces 80% of the colour. Outlines take the unlit exit and skip
// all of this.
const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld; in vec3 vNormal; in vec2 vUv; in vec4 vLight;
uniform vec4 uColor;
uniform sampler2D uTex; uniform int uHasTex; uniform vec4 uTexST;
uniform sampler2DShadow uShadow; uniform int uShadows;
uniform vec3 uLightDir; uniform vec3 uLightColor; uniform vec3 uAmbient; uniform float uIntensity;
uniform vec3 uCamPos; uniform int uUnlit; uniform vec3 uFog;
out vec4 outColor;
float shadowAt(vec3 n, vec3 l) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - max(dot(n, l), 0.0));
    float s = 0.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    // Four bilinear-filtered compares give a soft edge at a quarter of a 3x3 kernel's cost.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) s += texture(uShadow, vec3(p.xy + (vec2(x, y) - 0.5) * texel * 1.5, p.z - bias));
    return s / 4.0;
}
void main() {
    vec4 base = uColor;
    if (uHasTex == 1) base *= texture(uTex, vUv * uTexST.xy + uTexST.zw);
    if (uUnlit == 1) { outColor = base; return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(uLightDir);
    float wrap = clamp(dot(n, l) * 0.5 + 0.5, 0.0, 1.0);
    float shadow = uShadows == 1 ? shadowAt(n, l) : 1.0;
    float direct = wrap * wrap * mix(0.35, 1.0, shadow);
    vec3 v = normalize(uCamPos - vWorld);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
    float spec = pow(max(dot(n, normalize(l + v)), 0.0), 40.0) * 0.18 * shadow;
    vec3 col = base.rgb * (uAmbient * 0.55 + uLightColor * uIntensity * direct * 0.62) + vec3(rim + spec);
    float fog = clamp((length(uCamPos - vWorld) - 60.0) / 140.0, 0.0, 1.0);
    outColor = vec4(mix(col, uFog, fog * 0.8), base.a);
})";

// Repeats the squash, bulge and shear of kMeshVertex. The two must change together, or shadows no
// longer match the shapes that cast them.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel, uLightVP; uniform vec2 uBlend; uniform vec3 uShear;
void main() {
    vec3 p = aPosition;
    float h = clamp(p.y + 0.5, 0.0, 1.0);
    p.y = -0.5 + (p.y + 0.5) * (1.0 - 0.8 * uBlend.x);
    p.xz *= 1.0 + 0.6 * uBlend.x + 0.5 * uBlend.y * (1.0 - 4.0 * aPosition.y * aPosition.y);
    vec4 w = uModel * vec4(p, 1.0);
    w.xyz += uShear * h * h;
    gl_Position = uLightVP * w;
})";

const char* kShadowFragment = R"(#version 330 core
void main() {})";

// Vertex numbers 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle that covers the
// whole screen without a vertex buffer. Depth 0.9999 puts it behind nearly everything the depth
// buffer can hold.
const char* kSkyVertex = R"(#version 330 core
out float vY;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vY = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 0.9999, 1.0);
})";

const char* kSkyFragment = R"(#version 330 core
in float vY; uniform vec3 uTop; uniform vec3 uHorizon; out vec4 outColor;
void main() { outColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, vY)), 1.0); })";

Mat4 local(const engine::SceneObject& o) {
    return Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
}

// The inverse transpose of the model's 3x3 part, so normals stay square to stretched surfaces.
void setNormalMatrix(const GlProgram& p, const Mat4& m) {
    float a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = m.at(r, c);
    // Taking the indices in cyclic order gives each cofactor its sign without a separate step. For
    // a scale of (2, 1, 1) the cofactors are (1, 2, 2) and the determinant 2, so normals scale by
    // (0.5, 1, 1).
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
        }
    float det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    // A model flattened to zero volume has no inverse; k = 0 avoids dividing by zero.
    float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // inverse(A)^T = cofactor(A) / det; GL wants column-major, so column c holds cof[.][c].
    float out[9];
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * k;
    glUniformMatrix3fv(p.loc("uNormalMatrix"), 1, GL_FALSE, out);
}

// Whether a sphere may show through a view-projection: it is not wholly outside any of the six
// clip planes (taken from the matrix's rows).
bool inFrustum(const Mat4& vp, Vec3 c, float r) {
    // Each plane is row 3 plus or minus row i, and dividing by len turns the result into a
    // distance in world units. The test only rejects: a sphere near a corner of the volume may
    // pass although nothing of it shows, which costs a draw but never drops a visible mesh.
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            float a = vp.at(3, 0) + sign * vp.at(i, 0), b = vp.at(3, 1) + sign * vp.at(i, 1);
            float cz = vp.at(3, 2) + sign * vp.at(i, 2), d = vp.at(3, 3) + sign * vp.at(i, 3);
            float len = std::sqrt(a * a + b * b + cz * cz);
            if (len > 0 && (a * c.x + b * c.y + cz * c.z + d) / len < -r) return false;
        }
    return true;
}

// The same pair gives the same number from 0 to 1 on each call, which lets drawParticles recompute
// its spray each frame without storing it. The arithmetic is unsigned so that overflow wraps in a
// defined way.
float hash01(int a, int b) {
    auto h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

}  // namespace

// Deleting GL objects needs their context to be current, so the renderer has to go before the
// window that owns it.
SceneRenderer::~SceneRenderer() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::init(std::string& error) {
    meshProgram_ = GlProgram(kMeshVertex, kMeshFragment);
    shadowProgram_ = GlProgram(kShadowVertex, kShadowFragment);
    skyProgram_ = GlProgram(kSkyVertex, kSkyFragment);
    for (const GlProgram* p : {&meshProgram_, &shadowProgram_, &skyProgram_})
        if (!p->valid()) {
            error = "scene shader: " + p->error();
            return false;
        }
    // drawMeshes and drawShadows look meshes up with at(), which throws for a kind that isn't in
    // this list; a new MeshKind has to be added here as well.
    for (auto kind :
         {engine::MeshKind::Box, engine::MeshKind::RoundedBox, engine::MeshKind::Cylinder,
          engine::MeshKind::Sphere, engine::MeshKind::Plane, engine::MeshKind::Quad, engine::MeshKind::Ring})
        meshes_.emplace(kind, GlMesh(makeMesh(kind)));
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a lookup returns the result of a depth test instead of the depth, as
    // sampler2DShadow requires. Together with the linear filter it blends the tests of
    // neighbouring texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // The framebuffer has depth only, so colour drawing and reading are switched off for it.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    // The sky reads no vertex attributes, but a core profile still needs a vertex array bound to
    // draw.
    glGenVertexArrays(1, &skyVao_);
    return true;
}

CameraView SceneRenderer::findView(engine::Runtime& rt) {
    CameraView v;
    if (const engine::Camera* cam = engine::Camera::main(rt)) {
        v.position = cam->object().position();
        v.rotation = cam->object().rotation();
        // The limits keep the projection finite whatever the camera holds: a near plane of 0
        // becomes 0.001, and the far plane is at least twice the near one.
        v.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        v.nearClip = std::max(cam->nearClip, 1e-3f);
        v.farClip = std::max(cam->farClip, v.nearClip * 2);
        const Color& b = cam->backgroundColor;
        v.skyTop = {b.r, b.g, b.b};
        v.skyHorizon = Vec3::lerp(v.skyTop, Vec3{1, 1, 1}, 0.45f);
        return v;
    }
    // Without a camera component, an object tagged MainCamera still gives the position and
    // rotation, with the active scene asked first. If there is none, CameraView's defaults stand.
    for (engine::Scene* s : {&rt.activeScene(), &rt.persistentScene()}) {
        auto tagged = s->findWithTag("MainCamera");
        if (tagged.empty()) continue;
        v.position = tagged.front()->position();
        v.rotation = tagged.front()->rotation();
        break;
    }
    return v;
}

// inh is passed by value, so an outline or shear found here reaches this object's meshes and its
// descendants but not its siblings. An inactive object hides its whole subtree.
void SceneRenderer::visit(engine::SceneObject& o, const Mat4& parent, Inherited inh) {
    if (!o.activeSelf()) return;
    Mat4 m = parent * local(o);
    // A pass of its own ahead of the meshes, so an Outline or SpringBone listed after the mesh on
    // the same object still applies to it. An outline that isn't visible leaves an inherited one
    // in place. The first light met is kept.
    for (auto& cp : o.components()) {
        engine::Component* c = cp.get();
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* ol = dynamic_cast<engine::Outline*>(c); ol && ol->visible())
            inh.outline = ol;
        else if (auto* sb = dynamic_cast<engine::SpringBone*>(c))
            inh.shear = sb->offset;
        else if (auto* l = dynamic_cast<engine::DirectionalLight*>(c); l && !light_)
            light_ = l;
    }
    for (auto& cp : o.components()) {
        engine::Component* c = cp.get();
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* mr = dynamic_cast<engine::MeshRenderer*>(c)) {
            items_.push_back({m, mr, mr->mesh, 0, 0, inh.shear, inh.outline});
        } else if (auto* sk = dynamic_cast<engine::SkinnedMeshRenderer*>(c)) {
            // Blend weights are percentages: 50 becomes 0.5, and 150 is held at 1, the range the
            // shader and the culling radius expect.
            items_.push_back(
                {m, sk, sk->mesh,
                 std::clamp(sk->getBlendShapeWeight(engine::SkinnedMeshRenderer::kSquash) / 100.0f, 0.0f,
                            1.0f),
                 std::clamp(sk->getBlendShapeWeight(engine::SkinnedMeshRenderer::kBulge) / 100.0f, 0.0f,
                            1.0f),
                 inh.shear, inh.outline});
        } else if (auto* ps = dynamic_cast<engine::PaintSurface*>(c)) {
            paints_.push_back({m, ps});
        } else if (dynamic_cast<engine::SpriteRenderer*>(c) || dynamic_cast<engine::SceneText*>(c) ||
                   dynamic_cast<engine::ParticleObject*>(c)) {
            Vec3 p = m.axis(3);
            // Depth is measured along the view direction, not as the distance to the camera, and
            // collect sorts by it.
            overlays_.push_back({m, c, Vec3::dot(p - view_.position, camForward_)});
        }
    }
    for (auto& child : o.children()) visit(*child, m, inh);
}

void SceneRenderer::collect(engine::Runtime& rt) {
    items_.clear();
    overlays_.clear();
    paints_.clear();
    light_ = nullptr;
    // The persistent scene goes first, so its light wins over one in the active scene.
    for (engine::Scene* s : {&rt.persistentScene(), &rt.activeScene()})
        for (auto& root : s->roots()) visit(*root, Mat4{}, {});
    // Far to near, so see-through things blend over what is behind them.
    std::sort(overlays_.begin(), overlays_.end(),
              [](const Overlay& a, const Overlay& b) { return a.depth > b.depth; });
}

void SceneRenderer::sortAndCull() {
    // These lists point into items_, so nothing may be added to items_ until the frame is drawn.
    solid_.clear(), seeThrough_.clear(), visible_.clear(), casters_.clear();
    for (MeshItem& it : items_) {
        // The longest axis serves for all directions, which keeps the sphere large enough for a
        // model stretched one way.
        float scale =
            std::max({it.model.axis(0).length(), it.model.axis(1).length(), it.model.axis(2).length()});
        // The unit meshes fit a sphere of radius sqrt(3)/2; squash and bulge widen them.
        it.radius = 0.8661f * scale * (1 + 0.6f * it.squash + 0.5f * it.bulge) + it.shear.length();
        it.centre = it.model.axis(3);
        it.depth = Vec3::dot(it.centre - view_.position, camForward_);
        // One see-through material puts the whole mesh in the late pass, its solid materials
        // included.
        it.seeThrough = std::any_of(it.renderer->materials.begin(), it.renderer->materials.end(),
                                    [](const engine::Material& m) { return m.color.a < 0.999f; });
        // Tested against the light's volume before the camera's cull, so an object out of view can
        // still throw its shadow into view.
        if (it.renderer->castShadows && inFrustum(lightViewProj_, it.centre, it.radius))
            casters_.push_back(&it);
        if (!inFrustum(viewProj_, it.centre, it.radius)) {
            ++stats_.culled;
            continue;
        }
        visible_.push_back(&it);
        (it.seeThrough ? seeThrough_ : solid_).push_back(&it);
    }
    // Solid meshes go near to far, so the depth test rejects hidden pixels before they are shaded;
    // see-through ones go far to near to blend correctly.
    std::sort(solid_.begin(), solid_.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    std::sort(seeThrough_.begin(), seeThrough_.end(), [](auto* a, auto* b) { return a->depth > b->depth; });
}

void SceneRenderer::render(engine::Runtime& rt, int width, int height) {
    stats_ = {};
    // The camera's position and axes must be set before collect, which measures overlay depths
    // with them.
    view_ = findView(rt);
    camRight_ = view_.rotation * Vec3::right();
    camUp_ = view_.rotation * Vec3::up();
    camForward_ = view_.rotation * Vec3::forward();
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    viewProj_ = Mat4::perspective(view_.fieldOfView, aspect, view_.nearClip, view_.farClip) *
                Mat4::view(view_.position, view_.rotation);
    // The world height of one pixel at distance 1, used to size outlines. With a 60 degree view
    // and 960 rows it is 2 * tan(30°) / 960, about 0.0012.
    pixelWorld_ =
        2 * std::tan(view_.fieldOfView * 3.14159265f / 360.0f) / static_cast<float>(std::max(height, 1));
    collect(rt);

    // The light's box covers the stretch of the world in front of the camera.
    Vec3 dir = light_ ? light_->direction : engine::DirectionalLight{}.direction;
    if (dir.sqrLength() < 1e-8f) dir = {0, -1, 0};
    dir = dir.normalized();
    Vec3 focus = view_.position + camForward_ * 16.0f;
    // An up vector parallel to the view direction defines no rotation, so a light pointing almost
    // straight up or down uses forward instead.
    engine::Quat lightRot =
        engine::Quat::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
    // The box is 48 units square, centred 16 units ahead of the camera. The light's eye sits 60
    // units back from that centre and sees 120, so casters on both sides of it are covered.
    lightViewProj_ = Mat4::ortho(-24, 24, -24, 24, 0.5f, 120) * Mat4::view(focus - dir * 60.0f, lightRot);
    bool shadows = !light_ || light_->shadows;
    // Needs both view-projections, and fills the casters_ list that drawShadows reads.
    sortAndCull();
    if (shadows) drawShadows();

    // drawShadows leaves its own framebuffer and viewport set, so both are put back to the
    // window's here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(view_.skyHorizon.x, view_.skyHorizon.y, view_.skyHorizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    meshProgram_.use();
    setLight(meshProgram_);
    meshProgram_.set("uShadows", shadows ? 1 : 0);
    drawMeshes(solid_, false);
    // Goes over visible_ and not solid_, so see-through meshes get outlines too.
    drawMeshes(visible_, true);
    // The sky fills only what the solid meshes left uncovered.
    drawSky();
    // The sky switched programs; the light's uniforms set earlier belong to meshProgram_ and are
    // still in place.
    meshProgram_.use();
    drawMeshes(seeThrough_, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawPaint();
    drawOverlays(width, height);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::drawShadows() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, so that lit surfaces don't shadow
    // themselves in stripes.
    glPolygonOffset(1.5f, 2.0f);
    shadowProgram_.use();
    shadowProgram_.set("uLightVP", lightViewProj_);
    for (const MeshItem* item : casters_) {
        const MeshItem& it = *item;
        shadowProgram_.set("uModel", it.model);
        shadowProgram_.set("uBlend", engine::Vec2{it.squash, it.bulge});
        shadowProgram_.set("uShear", it.shear);
        meshes_.at(it.kind).draw();
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawSky() {
    // The depth test stays on while writing is off: the sky is hidden by solid meshes but never
    // hides what is drawn after it.
    glDepthMask(GL_FALSE);
    skyProgram_.use();
    skyProgram_.set("uTop", view_.skyTop);
    skyProgram_.set("uHorizon", view_.skyHorizon);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

// The program must already be in use. The shadow map stays bound to unit 1, which is left active,
// so later code selects unit 0 before binding its own textures.
void SceneRenderer::setLight(const GlProgram& p) {
    engine::DirectionalLight fallback;
    const engine::DirectionalLight& l = light_ ? *light_ : fallback;
    p.set("uViewProj", viewProj_);
    p.set("uLightVP", lightViewProj_);
    p.set("uLightDir", l.direction.sqrLength() > 1e-8f ? l.direction : Vec3{0, -1, 0});
    p.set("uLightColor", Vec3{l.color.r, l.color.g, l.color.b});
    p.set("uAmbient", Vec3{l.ambient.r, l.ambient.g, l.ambient.b});
    p.set("uIntensity", l.intensity);
    p.set("uCamPos", view_.position);
    p.set("uFog", view_.skyHorizon);
    p.set("uTex", 0);
    p.set("uShadow", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
}

void SceneRenderer::drawMeshes(const std::vector<const MeshItem*>& items, bool outlines) {
    const GlProgram& p = meshProgram_;
    p.set("uUnlit", outlines ? 1 : 0);
    if (outlines) {
        // With front faces culled, only the far side of the enlarged shape is drawn, and the mesh
        // already in the depth buffer hides all of it but a rim.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
    }
    for (const MeshItem* item : items) {
        const MeshItem& it = *item;
        if (outlines && !it.outline) continue;
        p.set("uModel", it.model);
        setNormalMatrix(p, it.model);
        p.set("uBlend", engine::Vec2{it.squash, it.bulge});
        p.set("uShear", it.shear);
        float extrude = 0;
        if (outlines) {
            // Scaling by depth keeps the outline's width constant in pixels: width 3 at depth 10
            // with 0.0012 per pixel gives 0.036 world units. The floor of 0.5 keeps it from
            // vanishing or turning negative close to the camera.
            float depth = std::max(Vec3::dot(it.model.axis(3) - view_.position, camForward_), 0.5f);
            extrude = it.outline->width * pixelWorld_ * depth;
        }
        p.set("uExtrude", extrude);
        // A mesh with several materials draws once per material, as submeshes would, the last on top.
        const auto& mats = it.renderer->materials;
        // A mesh without materials still draws once, with a default Material; an outline needs a
        // single pass whatever the materials.
        std::size_t count = outlines ? 1 : std::max<std::size_t>(mats.size(), 1);
        for (std::size_t i = 0; i < count; ++i) {
            engine::Material fallback;
            const engine::Material& m = i < mats.size() ? mats[i] : fallback;
            p.set("uColor", outlines ? it.outline->color : m.color);
            GLuint tex = outlines ? 0 : art_.texture(m.mainTexture);
            p.set("uHasTex", tex ? 1 : 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, tex ? tex : batch_.whiteTexture());
            p.set("uTexST", m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                  m.mainTextureOffset.y);
            // See-through materials blend and leave the depth buffer to what is solid.
            bool seeThrough = m.color.a < 0.999f && !outlines;
            if (seeThrough) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            meshes_.at(it.kind).draw();
            // Restored after each draw, so a solid material following a see-through one writes
            // depth again.
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            ++stats_.drawCalls;
        }
        ++stats_.meshes;
    }
    if (outlines) glDisable(GL_CULL_FACE);
}

// Returns 0, which drawPaint skips, when the cell arrays don't match the grid's size; the loop
// below would otherwise read past their ends.
GLuint SceneRenderer::paintTexture(const engine::PaintSurface& s) {
    PaintTexture& t = paintTextures_[s.lifetimeToken().get()];
    std::size_t n = static_cast<std::size_t>(s.cellsX) * static_cast<std::size_t>(s.cellsZ);
    if (s.cells.size() != n || s.cellColors.size() != n) return 0;
    if (!t.surface || t.texture.width() != s.cellsX || t.texture.height() != s.cellsZ) {
        t.surface = &s;
        t.texture = GlTexture(Pixmap(s.cellsX, s.cellsZ), false, false);
        // Forces the upload below, since a new texture holds none of the surface's cells yet.
        t.revision = -1;
    }
    if (t.revision != s.revision) {
        // Row z of the grid is texture row z, so v follows local z like the plane mesh's UVs.
        Pixmap p(s.cellsX, s.cellsZ);
        for (int z = 0; z < s.cellsZ; ++z)
            for (int x = 0; x < s.cellsX; ++x) {
                // Cells are stored row by row: with 10 columns, x = 3 and z = 2 is cell 23.
                auto i = static_cast<std::size_t>(z * s.cellsX + x);
                p.set(x, z, s.cells[i] ? s.cellColors[i] : Color::clear());
            }
        t.texture.update(p.data());
        t.revision = s.revision;
    }
    return t.texture.id();
}

void SceneRenderer::drawPaint() {
    // Runs before the early return, so textures whose surface is gone are dropped even in a frame
    // without paint.
    for (auto it = paintTextures_.begin(); it != paintTextures_.end();)
        it = it->second.surface ? std::next(it) : paintTextures_.erase(it);
    if (paints_.empty()) return;
    const GlProgram& p = meshProgram_;
    p.use();
    // drawMeshes leaves the last mesh's values in these uniforms, so each one that could distort
    // or tint the decal is reset.
    p.set("uUnlit", 0);
    p.set("uBlend", engine::Vec2{0, 0});
    p.set("uShear", Vec3{});
    p.set("uExtrude", 0.0f);
    p.set("uTexST", 1, 1, 0, 0);
    p.set("uHasTex", 1);
    p.set("uColor", Color::white());
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The negative offset pulls the decal towards the viewer, so it wins the depth test against
    // the surface it lies on.
    glPolygonOffset(-2, -2);
    for (auto& [model, surface] : paints_) {
        GLuint tex = paintTexture(*surface);
        if (!tex) continue;
        // The decal lies on the surface's local xz square, just above it.
        Mat4 m = model * Mat4::trs({0, 0.002f, 0}, {}, {surface->size.x, 1, surface->size.y});
        p.set("uModel", m);
        setNormalMatrix(p, m);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        meshes_.at(engine::MeshKind::Plane).draw();
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawOverlays(int, int) {
    // Overlays are hidden by solid meshes but write no depth, so their far-to-near order alone
    // settles how they cover each other. The batch keeps that order.
    glDepthMask(GL_FALSE);
    batch_.begin(viewProj_);
    for (const Overlay& o : overlays_) {
        if (dynamic_cast<const engine::SpriteRenderer*>(o.component))
            drawSprite(o);
        else if (dynamic_cast<const engine::ParticleObject*>(o.component))
            drawParticles(o);
        else
            drawLabel(o);
        ++stats_.overlays;
    }
    batch_.end();
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawSprite(const Overlay& o) {
    const auto& s = static_cast<const engine::SpriteRenderer&>(*o.component);
    // Half axes, because the corners lie on both sides of the centre. A billboard keeps their
    // lengths and only turns them to face the camera.
    Vec3 c = o.model.axis(3), ax = o.model.axis(0) * 0.5f, ay = o.model.axis(1) * 0.5f;
    if (s.billboard) {
        ax = camRight_ * (ax.length());
        ay = camUp_ * (ay.length());
    }
    const Vec3 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    QuadStyle st;
    st.color = s.color;
    // Fill 3 is the radial cut of the quad shader: an arc of 0.25 shows a quarter of the sprite,
    // and one of almost 1 skips the cut.
    if (s.arc < 0.999f) st.fill = 3, st.fillAmount = std::max(s.arc, 0.0f);
    batch_.quad(corners, art_.picture(s.sprite), st);
}

void SceneRenderer::drawParticles(const Overlay& o) {
    const auto& p = static_cast<const engine::ParticleObject&>(*o.component);
    // The duration is divided by below, so zero must stop here.
    if (!p.isPlaying() || p.duration <= 0) return;
    Vec3 origin = o.model.axis(3);
    GLuint tex = art_.picture("circle");
    int count = std::clamp(p.burstCount, 0, 2000);
    for (int i = 0; i < count; ++i) {
        // Looping particles are spread evenly over the duration: with duration 2, 4 particles and
        // 0.3 elapsed, the second is at 0.8 and the fourth at 1.8. Without looping they all share
        // one age, as a single burst.
        float t = p.looping
                      ? std::fmod(p.elapsed + p.duration * static_cast<float>(i) / static_cast<float>(count),
                                  p.duration)
                      : p.elapsed;
        float life = t / p.duration;
        if (life >= 1) continue;
        // A repeatable spray: directions on the upper hemisphere, speeds a little spread.
        float a = hash01(p.playCount, i * 3) * 6.2831853f,
              up = 0.35f + 0.65f * hash01(p.playCount, i * 3 + 1);
        float sp = p.startSpeed * (0.6f + 0.4f * hash01(p.playCount, i * 3 + 2));
        // Chosen so that side and up form a unit vector, which leaves sp as the actual speed.
        float side = std::sqrt(std::max(0.0f, 1 - up * up));
        Vec3 v{std::cos(a) * side * sp, up * sp, std::sin(a) * side * sp};
        // The position follows directly from the age, so no particle state is kept between frames.
        Vec3 pos = origin + v * t + Vec3{0, -0.5f * p.gravity * t * t, 0};
        float size = p.startSize * (1 - life * 0.7f) * 0.5f;
        Color c = p.color;
        // Fades slowly at first: halfway through its life a particle still has 0.75 of its alpha.
        c.a *= 1 - life * life;
        Vec3 ax = camRight_ * size, ay = camUp_ * size;
        const Vec3 corners[4] = {pos - ax - ay, pos + ax - ay, pos + ax + ay, pos - ax + ay};
        QuadStyle st;
        st.color = c;
        batch_.quad(corners, tex, st);
    }
}

void SceneRenderer::drawLabel(const Overlay& o) {
    const auto& t = static_cast<const engine::SceneText&>(*o.component);
    if (t.text.empty()) return;
    Vec3 c = o.model.axis(3);
    Vec3 ax = o.model.axis(0), ay = o.model.axis(1);
    float sx = ax.length(), sy = ay.length();
    if (t.billboard) ax = camRight_ * sx, ay = camUp_ * sy;
    const FontAtlas& font = art_.font();
    float size = t.fontSize;
    const auto lines = FontAtlas::splitLines(t.text);
    float lineHeight = (font.ascent(size) - font.descent(size)) * 1.1f;
    // The block of lines is centred on the object; each line is centred on its own width.
    float firstBase = -(font.ascent(size) - font.descent(size)) * 0.5f - lineHeight * 0.5f * (lines.size() - 1);
    QuadStyle st;
    Color shadow{0.15f, 0.15f, 0.25f, t.color.a * 0.35f};
    // The shadow of the whole text goes down before any of its letters, so no letter is darkened
    // by a neighbour's shadow.
    for (int pass = 0; pass < 2; ++pass) {
        st.color = pass == 0 ? shadow : t.color;
        Vec3 nudge = pass == 0 ? (ax * 0.04f - ay * 0.05f) * size : Vec3{};
        for (std::size_t li = 0; li < lines.size(); ++li) {
            float w = font.width(lines[li], size);
            float base = firstBase + lineHeight * static_cast<float>(li);
            for (const GlyphQuad& g : font.layout(lines[li], size)) {
                // Glyph coordinates grow downwards and the world's up axis upwards, so y is
                // negated and the glyph's lower edge y1 gives the quad's bottom. Subtracting half
                // the line's width centres it.
                float x0 = g.x0 - w * 0.5f, x1 = g.x1 - w * 0.5f, y0 = -(g.y1) - base, y1 = -(g.y0) - base;
                const Vec3 corners[4] = {c + nudge + ax * x0 + ay * y0, c + nudge + ax * x1 + ay * y0,
                                         c + nudge + ax * x1 + ay * y1, c + nudge + ax * x0 + ay * y1};
                st.u0 = g.u0, st.v0 = g.v0, st.u1 = g.u1, st.v1 = g.v1;
                batch_.quad(corners, art_.fontTexture(), st);
            }
        }
    }
}

}  // namespace app
