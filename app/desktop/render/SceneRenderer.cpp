#include "app/desktop/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "app/desktop/render/ShaderText.h"
#include "app/desktop/render/UiRenderer.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/DirectionalLight.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Paint.h"
#include "engine/presentation/ParticleObject.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpringBone.h"
#include "engine/presentation/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

using engine::Color;
using engine::Vec3;

namespace {

// The mesh shaders come in variants (TEXTURED, SHADOWED, UNLIT) so no pixel branches on a
// uniform.
GlProgram meshProgram(bool textured, bool shadowed, bool unlit, bool clipped = false, bool painted = false) {
    std::vector<std::string_view> defines;
    if (painted) defines.push_back("PAINTED");
    if (textured) defines.push_back("TEXTURED");
    if (shadowed) defines.push_back("SHADOWED");
    if (unlit) defines.push_back("UNLIT");
    if (clipped) defines.push_back("CLIPPED");
    return GlProgram(shaderText(shaders::kMeshVert, defines, {shaders::kDeformGlsl}),
                     shaderText(shaders::kMeshFrag, defines));
}

Mat4 local(const engine::SceneObject& o) {
    return Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
}

// Whether a sphere may show through a view-projection: it is not wholly outside any of the six
// clip planes (taken from the matrix's rows).
bool inFrustum(const Mat4& vp, Vec3 c, float r) {
    for (int i = 0; i < 3; ++i)
        for (float sign : {1.0f, -1.0f}) {
            float a = vp.at(3, 0) + sign * vp.at(i, 0), b = vp.at(3, 1) + sign * vp.at(i, 1);
            float cz = vp.at(3, 2) + sign * vp.at(i, 2), d = vp.at(3, 3) + sign * vp.at(i, 3);
            float len = std::sqrt(a * a + b * b + cz * cz);
            if (len > 0 && (a * c.x + b * c.y + cz * c.z + d) / len < -r) return false;
        }
    return true;
}

float hash01(int a, int b) {
    auto h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// WebGL 2 has no clip distances: there floors draw whole.
#ifdef __EMSCRIPTEN__
constexpr bool kSplitFloors = false;
#else
constexpr bool kSplitFloors = true;
#endif

// The clip distances of the CLIPPED variants, on or off.
void useClipDistances(bool on) {
#ifdef __EMSCRIPTEN__
    (void)on;
#else
    for (GLenum plane = GL_CLIP_DISTANCE0; plane < GL_CLIP_DISTANCE0 + 4; ++plane)
        if (on)
            glEnable(plane);
        else
            glDisable(plane);
#endif
}

// The shadow filter reads this many texels around a pixel's place in the map (its four taps,
// each bilinear), with room to spare.
constexpr float kShadowBlurTexels = 2.5f;

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (shadowMap_.fbo) glDeleteFramebuffers(1, &shadowMap_.fbo);
    if (shadowMap_.texture) glDeleteTextures(1, &shadowMap_.texture);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::makeShadowMap(ShadowMap& map) {
    glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map's edge the border reads as far away, so nothing there is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farBorder[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farBorder);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &map.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

bool SceneRenderer::init(std::string& error) {
    for (int shadowed = 0; shadowed < 2; ++shadowed)
        for (int textured = 0; textured < 2; ++textured)
            litPrograms_[shadowed][textured] = meshProgram(textured, shadowed, false);
    for (int shadowed = 0; kSplitFloors && shadowed < 2; ++shadowed)
        for (int textured = 0; textured < 2; ++textured)
            clippedPrograms_[shadowed][textured] = meshProgram(textured, shadowed, false, true);
    for (int shadowed = 0; shadowed < 2; ++shadowed)
        paintedPrograms_[shadowed] = meshProgram(false, shadowed, false, false, true);
    outlineProgram_ = meshProgram(false, false, true);
    shadowProgram_ = GlProgram(shaderText(shaders::kShadowVert, {}, {shaders::kDeformGlsl}),
                               shaderText(shaders::kShadowFrag));
    skyProgram_ = GlProgram(shaderText(shaders::kSkyVert), shaderText(shaders::kSkyFrag));
    for (const GlProgram* p :
         {&litPrograms_[0][0], &litPrograms_[0][1], &litPrograms_[1][0], &litPrograms_[1][1],
          &paintedPrograms_[0], &paintedPrograms_[1], &outlineProgram_, &shadowProgram_, &skyProgram_})
        if (!p->valid()) {
            error = "scene shader: " + p->error();
            return false;
        }
    for (const auto& row : clippedPrograms_)
        for (const GlProgram& p : row)
            if (kSplitFloors && !p.valid()) {
                error = "scene shader: " + p.error();
                return false;
            }
    for (int detail = 0; detail < kMeshDetails; ++detail)
        for (int kind = 0; kind < kMeshKinds; ++kind)
            meshes_[detail][kind] =
                GlMesh(makeMesh(static_cast<engine::MeshKind>(kind), static_cast<MeshDetail>(detail)));
    if (!makeShadowMap(shadowMap_)) {
        error = "the shadow map framebuffer is incomplete";
        return false;
    }
    glGenVertexArrays(1, &skyVao_);
    return true;
}

CameraView SceneRenderer::findView(engine::Runtime& rt) {
    CameraView v;
    if (const engine::Camera* cam = engine::Camera::main(rt)) {
        v.position = cam->object().position();
        v.rotation = cam->object().rotation();
        v.fieldOfView = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        v.nearClip = std::max(cam->nearClip, 1e-3f);
        v.farClip = std::max(cam->farClip, v.nearClip * 2);
        const Color& b = cam->backgroundColor;
        v.skyTop = {b.r, b.g, b.b};
        v.skyHorizon = Vec3::lerp(v.skyTop, Vec3{1, 1, 1}, 0.45f);
        return v;
    }
    if (const engine::SceneObject* o = engine::Camera::mainObject(rt)) {
        v.position = o->position();
        v.rotation = o->rotation();
    }
    return v;
}

void SceneRenderer::visit(engine::SceneObject& o, const Mat4& parent, Inherited inh) {
    if (!o.activeSelf()) return;
    // A canvas's tree is screen-space UI, drawn over the frame by the UI renderer.
    if (o.getComponent<engine::Canvas>()) return;
    Mat4 m = parent * local(o);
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
            useModel(items_.back(), mr->model);
        } else if (auto* sk = dynamic_cast<engine::SkinnedMeshRenderer*>(c)) {
            items_.push_back(
                {m, sk, sk->mesh,
                 std::clamp(sk->getBlendShapeWeight(engine::SkinnedMeshRenderer::kSquash) / 100.0f, 0.0f,
                            1.0f),
                 std::clamp(sk->getBlendShapeWeight(engine::SkinnedMeshRenderer::kBulge) / 100.0f, 0.0f,
                            1.0f),
                 inh.shear, inh.outline});
            useModel(items_.back(), sk->model);
            if (SkinnedMeshes::Shape s = skinned_.shape(*sk, m, viewProj_); s.gpu)
                items_.back().modelMesh = s.mesh, items_.back().gpu = s.gpu;
        } else if (auto* ps = dynamic_cast<engine::PaintSurface*>(c)) {
            paints_.push_back({m, ps});
        } else if (dynamic_cast<engine::SpriteRenderer*>(c) || dynamic_cast<engine::SceneText*>(c) ||
                   dynamic_cast<engine::ParticleObject*>(c) || dynamic_cast<engine::Image*>(c) ||
                   dynamic_cast<engine::TextLabel*>(c)) {
            Vec3 p = m.axis(3);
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
    skinned_.beginFrame();
    for (engine::Scene* s : {&rt.persistentScene(), &rt.activeScene()})
        for (auto& root : s->roots()) visit(*root, Mat4{}, {});
    // Far to near, so see-through things blend over what is behind them.
    std::sort(overlays_.begin(), overlays_.end(),
              [](const Overlay& a, const Overlay& b) { return a.depth > b.depth; });
}

void SceneRenderer::sortAndCull() {
    solid_.clear(), seeThrough_.clear(), visible_.clear(), casters_.clear(), casterBoxes_.clear();
    for (MeshItem& it : items_) {
        float scale =
            std::max({it.model.axis(0).length(), it.model.axis(1).length(), it.model.axis(2).length()});
        // The unit meshes fit a sphere of radius sqrt(3)/2; squash and bulge widen them.
        it.radius = 0.8661f * scale * (1 + 0.6f * it.squash + 0.5f * it.bulge) + it.shear.length();
        it.centre = it.model.axis(3);
        if (it.gpu) modelSphere(it, scale);
        it.depth = Vec3::dot(it.centre - view_.position, camForward_);
        it.seeThrough = std::any_of(it.renderer->materials.begin(), it.renderer->materials.end(),
                                    [](const engine::Material& m) { return m.color.a < 0.999f; });
        if (it.renderer->castShadows && inFrustum(lightViewProj_, it.centre, it.radius)) {
            it.caster = casterBoxes_.size();
            casterBoxes_.push_back(casterBox(it));
            casters_.push_back(&it);
        }
        if (!inFrustum(viewProj_, it.centre, it.radius)) {
            ++stats_.culled;
            continue;
        }
        // What covers a few pixels needs none of the rounding.
        float pixels = it.radius / (std::max(it.depth, view_.nearClip) * pixelWorld_);
        float tiny = it.gpu ? kTinyDetailPixels : kTinyShapePixels;
        it.detail = pixels < tiny                  ? MeshDetail::Tiny
                    : pixels < kLowDetailPixels    ? MeshDetail::Low
                    : pixels < kMediumDetailPixels ? MeshDetail::Medium
                                                   : MeshDetail::Full;
        visible_.push_back(&it);
        (it.seeThrough ? seeThrough_ : solid_).push_back(&it);
    }
    std::sort(solid_.begin(), solid_.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    std::sort(seeThrough_.begin(), seeThrough_.end(), [](auto* a, auto* b) { return a->depth > b->depth; });
}

// The light's box fits the stretch of the view where shadows fall (the ground band up to
// kShadowDistance ahead) in a square whose size changes only in steps and whose place moves in
// whole texels, so shadow edges hold still while the camera glides.
void SceneRenderer::placeLight(float aspect) {
    Vec3 dir = light_ ? light_->direction : engine::DirectionalLight{}.direction;
    if (dir.sqrLength() < 1e-8f) dir = {0, -1, 0};
    dir = dir.normalized();
    engine::Quat lightRot =
        engine::Quat::lookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3::forward() : Vec3::up());
    const Vec3 axes[3] = {lightRot * Vec3::right(), lightRot * Vec3::up(), dir};
    float tanY = std::tan(view_.fieldOfView * 3.14159265f / 360.0f), tanX = tanY * aspect;
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (float depth : {view_.nearClip, std::min(kShadowDistance, view_.farClip)})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                Vec3 p =
                    view_.position + (camForward_ + camRight_ * (sx * tanX) + camUp_ * (sy * tanY)) * depth;
                p.y = std::clamp(p.y, kGroundLow, kGroundHigh);
                for (int i = 0; i < 3; ++i) {
                    float d = Vec3::dot(axes[i], p);
                    lo[i] = std::min(lo[i], d), hi[i] = std::max(hi[i], d);
                }
            }
    float size = std::ceil(std::max(hi[0] - lo[0], hi[1] - lo[1]) / 4.0f) * 4.0f;
    float texel = size / static_cast<float>(kShadowSize);
    lightDir_ = dir, shadowTexel_ = texel;
    float cx = std::floor((lo[0] + hi[0]) * 0.5f / texel) * texel;
    float cy = std::floor((lo[1] + hi[1]) * 0.5f / texel) * texel;
    // Casters up to kCasterReach towards the light still throw their shadows in.
    lightViewProj_ = Mat4::ortho(cx - size * 0.5f, cx + size * 0.5f, cy - size * 0.5f, cy + size * 0.5f,
                                 lo[2] - kCasterReach, hi[2] + 1) *
                     Mat4::view(Vec3{}, lightRot);
}

void SceneRenderer::render(engine::Runtime& rt, int width, int height,
                           const std::vector<engine::ScreenRect>& coveredByUi) {
    stats_ = {};
    view_ = findView(rt);
    camRight_ = view_.rotation * Vec3::right();
    camUp_ = view_.rotation * Vec3::up();
    camForward_ = view_.rotation * Vec3::forward();
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    viewProj_ = Mat4::perspective(view_.fieldOfView, aspect, view_.nearClip, view_.farClip) *
                Mat4::view(view_.position, view_.rotation);
    pixelWorld_ =
        2 * std::tan(view_.fieldOfView * 3.14159265f / 360.0f) / static_cast<float>(std::max(height, 1));
    collect(rt);
    placeLight(aspect);
    shadowed_ = !light_ || light_->shadows;
    sortAndCull();
    clock_.end(PassClock::Collect);
    if (shadowed_) drawShadows();
    clock_.end(PassClock::Shadow);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(originX_, originY_, width, height);
    // The clear stays inside the frame: beside a pillarboxed frame the drawable stays black.
    glEnable(GL_SCISSOR_TEST);
    glScissor(originX_, originY_, width, height);
    glClearColor(view_.skyHorizon.x, view_.skyHorizon.y, view_.skyHorizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    setLight();
    drawSolids();
    clock_.end(PassClock::Solid);
    drawOutlines();
    clock_.end(PassClock::Outline);
    // The sky fills only what the solid meshes left uncovered.
    drawSky();
    clock_.end(PassClock::Sky);
    drawSeeThrough();
    clock_.end(PassClock::SeeThrough);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawPaint();
    clock_.end(PassClock::Paint);
    drawOverlays(width, height, coveredByUi);
    clock_.end(PassClock::Overlay);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::drawShadows() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMap_.fbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    shadowProgram_.use();
    shadowProgram_.set("uLightVP", lightViewProj_);
    // In the map a caster is a few texels across, so its low-detail mesh does; grouped by mesh.
    std::sort(casters_.begin(), casters_.end(),
              [](auto* a, auto* b) { return std::tie(a->kind, a->gpu) < std::tie(b->kind, b->gpu); });
    shadowBatch_.clear();
    for (const MeshItem* it : casters_)
        shadowBatch_.add(meshOf(*it, -1, MeshDetail::Low), 0, 0, instance(*it, nullptr));
    stats_.drawCalls += shadowBatch_.draw([](const MeshBatch::Run&) {});
    stats_.shadowTriangles += shadowBatch_.triangles();
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::drawSky() {
    glDepthMask(GL_FALSE);
    skyProgram_.use();
    skyProgram_.set("uTop", view_.skyTop);
    skyProgram_.set("uHorizon", view_.skyHorizon);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void SceneRenderer::setLight() {
    engine::DirectionalLight fallback;
    const engine::DirectionalLight& l = light_ ? *light_ : fallback;
    std::vector<const GlProgram*> programs{&outlineProgram_, &paintedPrograms_[0], &paintedPrograms_[1]};
    for (auto* variants : {&litPrograms_, &clippedPrograms_})
        for (const auto& row : *variants)
            for (const GlProgram& p : row)
                if (p.valid()) programs.push_back(&p);
    for (const GlProgram* p : programs) {
        p->use();
        p->set("uViewProj", viewProj_);
        p->set("uLightVP", lightViewProj_);
        p->set("uLightDir", l.direction.sqrLength() > 1e-8f ? l.direction : Vec3{0, -1, 0});
        p->set("uLightColor", Vec3{l.color.r, l.color.g, l.color.b});
        p->set("uAmbient", Vec3{l.ambient.r, l.ambient.g, l.ambient.b} * 0.55f);
        p->set("uIntensity", l.intensity);
        p->set("uCamPos", view_.position);
        p->set("uCamForward", camForward_);
        p->set("uFog", view_.skyHorizon);
        p->set("uTex", 0);
        p->set("uShadow", 1);
        p->set("uShadowTexel", engine::Vec2{1.0f / kShadowSize, 1.0f / kShadowSize});
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture);
    // Back to unit 0, or a texture made later in the frame would take the shadow map's place.
    glActiveTexture(GL_TEXTURE0);
}

MeshInstance SceneRenderer::instance(const MeshItem& it, const engine::Material* m) const {
    MeshInstance in{};
    setTransform(in, it.model);
    Color c = m ? m->color : Color::white();
    const float color[4] = {c.r, c.g, c.b, c.a};
    std::copy(color, color + 4, in.color);
    const float st[4] = {m ? m->mainTextureScale.x : 1, m ? m->mainTextureScale.y : 1,
                         m ? m->mainTextureOffset.x : 0, m ? m->mainTextureOffset.y : 0};
    std::copy(st, st + 4, in.texST);
    in.shear[0] = it.shear.x, in.shear[1] = it.shear.y, in.shear[2] = it.shear.z;
    in.shape[0] = it.squash, in.shape[1] = it.bulge;
    return in;
}

// The instance of a painted model: its slots' colours packed as the PAINTED shader reads them,
// three floats each through the colour, texture and clip fields.
MeshInstance SceneRenderer::paintedInstance(const MeshItem& it) const {
    MeshInstance in = instance(it, nullptr);
    float rgb[3 * ModelGpuMesh::kPaintedSlots];
    std::fill(std::begin(rgb), std::end(rgb), 1.0f);
    const auto& mats = it.renderer->materials;
    for (std::size_t i = 0; i < std::min(mats.size(), ModelGpuMesh::kPaintedSlots); ++i)
        rgb[3 * i] = mats[i].color.r, rgb[3 * i + 1] = mats[i].color.g, rgb[3 * i + 2] = mats[i].color.b;
    std::copy(rgb, rgb + 4, in.color);
    std::copy(rgb + 4, rgb + 8, in.texST);
    std::copy(rgb + 8, rgb + 12, in.clip);
    return in;
}

// A model whose parts are all untextured draws them in one call, unless it has none painted
// (one part, more than the shader packs, or a skinned shape made at full detail only).
const GlMesh* SceneRenderer::paintedMesh(const MeshItem& it) {
    if (!it.gpu) return nullptr;
    const GlMesh* painted = it.gpu->paintedAt(it.detail);
    if (!painted) return nullptr;
    for (const engine::Material& m : it.renderer->materials)
        if (textureOf(it, &m) != 0) return nullptr;
    return painted;
}

// Runs of one texture pick the variant that samples it (or not); closed shapes skip their far
// side (a mirroring transform turns its winding over).
void SceneRenderer::useLit(const MeshBatch::Run& r) {
    bool shadowed = shadowed_ && !(r.state & kUnshadowed);
    if (r.state & kPainted)
        paintedPrograms_[shadowed].use();
    else
        (r.state & kClipped ? clippedPrograms_ : litPrograms_)[shadowed][r.texture ? 1 : 0].use();
    useClipDistances(r.state & kClipped);
    if (r.state & kCulled) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(r.state & kMirrored ? GL_CW : GL_CCW);
    } else {
        glDisable(GL_CULL_FACE);
    }
    if (r.state & (kLaid | kDecal)) {
        float k = r.state & kDecal ? -2.0f : -1.0f;
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(k, k);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (!r.texture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.texture);
}

int SceneRenderer::faceState(const MeshItem& it) {
    using engine::MeshKind;
    bool closed = it.kind == MeshKind::Box || it.kind == MeshKind::RoundedBox ||
                  it.kind == MeshKind::Cylinder || it.kind == MeshKind::Sphere;
    if (it.modelMesh && it.modelMesh->doubleSided) return 0;
    closed = closed || it.modelMesh;
    // Flat shapes are laid on other surfaces (floors on the ground, slots on floors): they win the
    // depth test against what they lie on at every distance and angle.
    if (!closed) return it.kind == MeshKind::Plane || it.kind == MeshKind::Quad ? kLaid : 0;
    const Mat4& m = it.model;
    float det = Vec3::dot(m.axis(0), Vec3::cross(m.axis(1), m.axis(2)));
    return kCulled | (det < 0 ? kMirrored : 0);
}

// A box much thinner upwards than across both ways: the ground, a road, a platform.
bool SceneRenderer::isFloor(const MeshItem& it) {
    if (it.gpu || it.kind != engine::MeshKind::Box) return false;
    Vec3 up = it.model.axis(1);
    float height = up.length(), across = std::min(it.model.axis(0).length(), it.model.axis(2).length());
    return height > 0 && std::fabs(up.y) > 0.9f * height && across >= 4 * height;
}

// A mesh with several materials draws once per material, as submeshes would, the last on top.
// When they are all opaque only the last shows, so a procedural mesh draws only its last; a
// model's materials colour parts of their own, which all draw.
//
// Draws go out in runs of one mesh, texture and state (one instanced call each), and the runs
// near to far by their nearest instance, each run's instances near to far too: the depth test
// then skips the shading of what is hidden. Floors go last, since what stands on them hides
// much of them.
void SceneRenderer::drawSolids() {
    draws_.clear();
    for (const MeshItem* it : solid_) {
        const auto& mats = it->renderer->materials;
        std::size_t slots = slotCount(*it);
        bool flat = isFloor(*it);
        if (const GlMesh* painted = paintedMesh(*it))
            draws_.push_back(
                {it, nullptr, painted, 0, faceState(*it) | kPainted, flat, static_cast<int>(draws_.size())});
        else
            for (std::size_t i = it->gpu ? 0 : slots - 1; i < slots; ++i) {
                const engine::Material* m = i < mats.size() ? &mats[i] : nullptr;
                auto order = static_cast<int>(draws_.size());
                draws_.push_back({it, m, &meshOf(*it, static_cast<int>(i), it->detail), textureOf(*it, m),
                                  faceState(*it), flat, order});
            }
        ++stats_.meshes;
    }
    // Runs together, each near to far; then each run ranks by its nearest instance.
    std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) {
        return std::tie(a.floor, a.mesh, a.texture, a.state) < std::tie(b.floor, b.mesh, b.texture, b.state);
    });
    for (std::size_t i = 1; i < draws_.size(); ++i) {
        const Draw &prev = draws_[i - 1], &d = draws_[i];
        if (d.mesh == prev.mesh && d.texture == prev.texture && d.state == prev.state)
            draws_[i].rank = prev.rank;
    }
    std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) {
        return std::tie(a.floor, a.rank) < std::tie(b.floor, b.rank);
    });
    solidBatch_.clear();
    for (const Draw& d : draws_)
        if (d.floor && splitFloor(*d.item))
            drawSplitFloor(d);
        else
            solidBatch_.add(*d.mesh, d.texture, d.state,
                            d.state & kPainted ? paintedInstance(*d.item) : instance(*d.item, d.material));
    stats_.triangles += solidBatch_.triangles();
    stats_.drawCalls += solidBatch_.draw([this](const MeshBatch::Run& r) { useLit(r); });
    useClipDistances(false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// A large rigid floor is split where the frame's shadows can fall on it (ShadowCells), when
// some of it lies beyond them.
bool SceneRenderer::splitFloor(const MeshItem& it) {
    if (!kSplitFloors || !shadowed_ || it.squash != 0 || it.bulge != 0 || it.shear.sqrLength() != 0 ||
        it.radius < kSplitPixels * std::max(it.depth, view_.nearClip) * pixelWorld_)
        return false;
    if (!cells_.split(it.model, lightDir_, kShadowBlurTexels * shadowTexel_, view_.position, casterBoxes_,
                      it.caster))
        return false;
    const auto& rects = cells_.rects();
    return std::any_of(rects.begin(), rects.end(), [](const ShadowCells::Rect& r) { return !r.reached; });
}

// The floor's parts in two runs: those some shadow may reach with the shadow compares, then the
// rest without.
void SceneRenderer::drawSplitFloor(const Draw& d) {
    MeshInstance in = instance(*d.item, d.material);
    for (bool reached : {true, false})
        for (const ShadowCells::Rect& r : cells_.rects()) {
            if (r.reached != reached) continue;
            const float clip[4] = {r.x0, r.x1, r.z0, r.z1};
            std::copy(clip, clip + 4, in.clip);
            solidBatch_.add(*d.mesh, d.texture, d.state | kClipped | (reached ? 0 : kUnshadowed), in);
        }
}

// What a caster's shadow can come from: the unit box of a rigid shape (or its model's bounds),
// else the sphere that bounds it deformed.
WorldBox SceneRenderer::casterBox(const MeshItem& it) {
    if (it.squash != 0 || it.bulge != 0 || it.shear.sqrLength() != 0)
        return WorldBox::around(it.centre, it.radius);
    if (!it.modelMesh) return WorldBox::of(it.model);
    const engine::ModelBounds& b = it.modelMesh->bounds;
    Vec3 size = b.size();
    return {it.model.point(b.centre()),
            {it.model.axis(0) * (0.5f * size.x), it.model.axis(1) * (0.5f * size.y),
             it.model.axis(2) * (0.5f * size.z)}};
}

// Inverted hulls: the back faces of a mesh pushed out along its normals, in the outline colour.
void SceneRenderer::drawOutlines() {
    outlineBatch_.clear();
    for (const MeshItem* it : visible_) {
        if (!it->outline) continue;
        MeshInstance in = instance(*it, nullptr);
        const Color& c = it->outline->color;
        in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
        in.shape[2] = it->outline->width * pixelWorld_ * std::max(it->depth, 0.5f);
        outlineBatch_.add(meshOf(*it, -1, it->detail), 0, faceState(*it) & kMirrored, in);
    }
    if (outlineBatch_.empty()) return;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    outlineProgram_.use();
    stats_.triangles += outlineBatch_.triangles();
    stats_.drawCalls += outlineBatch_.draw(
        [](const MeshBatch::Run& r) { glFrontFace(r.state & kMirrored ? GL_CW : GL_CCW); });
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// Far to near, each material in turn; see-through materials blend and leave the depth buffer to
// what is solid.
void SceneRenderer::drawSeeThrough() {
    seeThroughBatch_.clear();
    for (const MeshItem* it : seeThrough_) {
        const auto& mats = it->renderer->materials;
        for (std::size_t i = 0; i < std::min(mats.size(), slotCount(*it)); ++i)
            seeThroughBatch_.add(meshOf(*it, static_cast<int>(i), it->detail), textureOf(*it, &mats[i]),
                                 mats[i].color.a < 0.999f ? kBlended : 0, instance(*it, &mats[i]));
        ++stats_.meshes;
    }
    stats_.triangles += seeThroughBatch_.triangles();
    stats_.drawCalls += seeThroughBatch_.draw([this](const MeshBatch::Run& r) {
        useLit(r);
        if (r.state & kBlended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::useModel(MeshItem& it, const std::shared_ptr<engine::ModelMesh>& model) {
    if (!model) return;
    it.modelMesh = model.get();
    it.gpu = &models_.meshes(model);
}

std::size_t SceneRenderer::slotCount(const MeshItem& it) {
    return it.gpu ? it.gpu->parts.size() : std::max<std::size_t>(it.renderer->materials.size(), 1);
}

GLuint SceneRenderer::textureOf(const MeshItem& it, const engine::Material* m) {
    if (!m) return 0;
    if (it.modelMesh && ModelMeshes::isModelTexture(m->mainTexture))
        return models_.texture(*it.modelMesh, m->mainTexture);
    return art_.texture(m->mainTexture);
}

// A model's sphere is its bounds' around their centre, not the unit shapes'.
void SceneRenderer::modelSphere(MeshItem& it, float scale) {
    const engine::ModelBounds& b = it.modelMesh->bounds;
    it.centre = it.model.point(b.centre());
    it.radius = b.radius() * scale * (1 + 0.6f * it.squash + 0.5f * it.bulge) + it.shear.length();
}

GLuint SceneRenderer::paintTexture(const engine::PaintSurface& s) {
    PaintTexture& t = paintTextures_[s.lifetimeToken().get()];
    std::size_t n = static_cast<std::size_t>(s.cellsX) * static_cast<std::size_t>(s.cellsZ);
    if (s.cells().size() != n || s.cellColors().size() != n) return 0;
    if (!t.surface || t.texture.width() != s.cellsX || t.texture.height() != s.cellsZ) {
        t.surface = &s;
        t.texture = GlTexture(Pixmap(s.cellsX, s.cellsZ), false, false);
        t.revision = -1;
    }
    if (t.revision != s.revision()) {
        // Row z of the grid is texture row z, so v follows local z like the plane mesh's UVs.
        Pixmap& p = paintScratch_;
        if (p.width() != s.cellsX || p.height() != s.cellsZ) p = Pixmap(s.cellsX, s.cellsZ);
        for (int z = 0; z < s.cellsZ; ++z)
            for (int x = 0; x < s.cellsX; ++x) {
                auto i = static_cast<std::size_t>(z * s.cellsX + x);
                p.set(x, z, s.cells()[i] ? s.cellColors()[i] : Color::clear());
            }
        // A surface's revision also moves when a stroke lands on cells already painted alike, so
        // the upload (which the driver must order after the frame's draws) waits for real change.
        std::size_t bytes = n * 4;
        if (t.shown.size() != bytes || std::memcmp(t.shown.data(), p.data(), bytes) != 0) {
            t.shown.assign(p.data(), p.data() + bytes);
            t.texture.update(p.data());
        }
        t.revision = s.revision();
    }
    return t.texture.id();
}

void SceneRenderer::drawPaint() {
    for (auto it = paintTextures_.begin(); it != paintTextures_.end();)
        it = it->second.surface ? std::next(it) : paintTextures_.erase(it);
    if (paints_.empty()) return;
    paintBatch_.clear();
    for (auto& [model, surface] : paints_) {
        // The decal lies on the surface's local xz square, just above it; a clean surface shows
        // nothing, so its pixels are not shaded at all.
        MeshItem decal{};
        decal.model = model * Mat4::trs({0, 0.002f, 0}, {}, {surface->size.x, 1, surface->size.y});
        float radius = 0.7072f * std::max(decal.model.axis(0).length(), decal.model.axis(2).length());
        if (surface->paintedCells() <= 0 || !inFrustum(viewProj_, decal.model.axis(3), radius)) continue;
        GLuint tex = paintTexture(*surface);
        if (!tex) continue;
        paintBatch_.add(mesh(engine::MeshKind::Plane, MeshDetail::Full), tex, kDecal,
                        instance(decal, nullptr));
    }
    glDepthMask(GL_FALSE);
    stats_.triangles += paintBatch_.triangles();
    stats_.drawCalls += paintBatch_.draw([this](const MeshBatch::Run& r) { useLit(r); });
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// The label's rectangle on screen: its lines' extent at its depth around its projected centre.
LabelLayout::Label SceneRenderer::labelRect(const Overlay& o, const std::string& text, float size, int width,
                                            int height) {
    LabelLayout::Label l;
    l.depth = o.depth;
    if (o.depth <= view_.nearClip) return l;
    Vec3 c = o.model.axis(3);
    Vec3 clip = viewProj_.point(c);
    float w =
        viewProj_.at(3, 0) * c.x + viewProj_.at(3, 1) * c.y + viewProj_.at(3, 2) * c.z + viewProj_.at(3, 3);
    if (w <= 0) return l;
    const FontAtlas& font = art_.font();
    FontAtlas::splitLines(text, lines_);
    float widest = 0;
    for (std::string_view line : lines_) widest = std::max(widest, font.width(line, size));
    float tall = (font.ascent(size) - font.descent(size)) * 1.1f * static_cast<float>(lines_.size());
    float perPixel = pixelWorld_ * o.depth;
    float pw = widest * o.model.axis(0).length() / perPixel, ph = tall * o.model.axis(1).length() / perPixel;
    float px = (clip.x / w * 0.5f + 0.5f) * static_cast<float>(width);
    float py = (clip.y / w * 0.5f + 0.5f) * static_cast<float>(height);
    l.rect = {px - pw * 0.5f, py - ph * 0.5f, pw, ph};
    return l;
}

// Decides which of this frame's labels draw (see LabelLayout).
void SceneRenderer::layOutLabels(int width, int height, const std::vector<engine::ScreenRect>& coveredByUi) {
    labels_.clear();
    for (Overlay& o : overlays_) {
        if (auto* label = dynamic_cast<const engine::TextLabel*>(o.component)) {
            o.label = static_cast<int>(labels_.size());
            labels_.push_back(labelRect(o, label->text, label->fontSize * kWorldUiUnit, width, height));
        } else if (auto* text = dynamic_cast<const engine::SceneText*>(o.component)) {
            o.label = static_cast<int>(labels_.size());
            labels_.push_back(labelRect(o, text->text, text->fontSize, width, height));
        }
    }
    labelLayout_.place(labels_, coveredByUi, static_cast<float>(width), static_cast<float>(height));
}

void SceneRenderer::drawOverlays(int width, int height, const std::vector<engine::ScreenRect>& coveredByUi) {
    layOutLabels(width, height, coveredByUi);
    glDepthMask(GL_FALSE);
    batch_.begin(viewProj_);
    for (const Overlay& o : overlays_) {
        if (o.label >= 0 && !labels_[static_cast<std::size_t>(o.label)].shown) continue;
        if (dynamic_cast<const engine::SpriteRenderer*>(o.component))
            drawSprite(o);
        else if (dynamic_cast<const engine::ParticleObject*>(o.component))
            drawParticles(o);
        else if (dynamic_cast<const engine::Image*>(o.component))
            drawWorldImage(o);
        else if (auto* label = dynamic_cast<const engine::TextLabel*>(o.component))
            drawText(o, label->text, label->color, label->fontSize * kWorldUiUnit, true);
        else if (auto* text = dynamic_cast<const engine::SceneText*>(o.component))
            drawText(o, text->text, text->color, text->fontSize, text->billboard);
        ++stats_.overlays;
    }
    batch_.end();
    glDepthMask(GL_TRUE);
}

void SceneRenderer::drawSprite(const Overlay& o) {
    const auto& s = static_cast<const engine::SpriteRenderer&>(*o.component);
    Vec3 c = o.model.axis(3), ax = o.model.axis(0) * 0.5f, ay = o.model.axis(1) * 0.5f;
    if (s.billboard) {
        ax = camRight_ * (ax.length());
        ay = camUp_ * (ay.length());
    }
    const Vec3 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    QuadStyle st;
    st.color = s.color;
    if (s.arc < 0.999f) st.fill = engine::FillMethod::Radial360, st.fillAmount = std::max(s.arc, 0.0f);
    batch_.quad(corners, art_.picture(s.sprite), st);
}

void SceneRenderer::drawParticles(const Overlay& o) {
    const auto& p = static_cast<const engine::ParticleObject&>(*o.component);
    if (!p.isPlaying() || p.duration <= 0) return;
    Vec3 origin = o.model.axis(3);
    GLuint tex = art_.picture("circle");
    int count = std::clamp(p.burstCount, 0, 2000);
    for (int i = 0; i < count; ++i) {
        float t =
            p.looping
                ? std::fmod(p.elapsed() + p.duration * static_cast<float>(i) / static_cast<float>(count),
                            p.duration)
                : p.elapsed();
        float life = t / p.duration;
        if (life >= 1) continue;
        // A repeatable spray: directions on the upper hemisphere, speeds a little spread.
        float a = hash01(p.playCount(), i * 3) * 6.2831853f,
              up = 0.35f + 0.65f * hash01(p.playCount(), i * 3 + 1);
        float sp = p.startSpeed * (0.6f + 0.4f * hash01(p.playCount(), i * 3 + 2));
        float side = std::sqrt(std::max(0.0f, 1 - up * up));
        Vec3 v{std::cos(a) * side * sp, up * sp, std::sin(a) * side * sp};
        Vec3 pos = origin + v * t + Vec3{0, -0.5f * p.gravity * t * t, 0};
        float size = p.startSize * (1 - life * 0.7f) * 0.5f;
        Color c = p.color;
        c.a *= 1 - life * life;
        Vec3 ax = camRight_ * size, ay = camUp_ * size;
        const Vec3 corners[4] = {pos - ax - ay, pos + ax - ay, pos + ax + ay, pos - ax + ay};
        QuadStyle st;
        st.color = c;
        batch_.quad(corners, tex, st);
    }
}

// A UI image outside any canvas: the unit square of its object's x and y axes, with its picture,
// colour and fill, lifted a hair towards the camera so it lies over the frame it is placed on.
void SceneRenderer::drawWorldImage(const Overlay& o) {
    const auto& img = static_cast<const engine::Image&>(*o.component);
    Vec3 c = towardCamera(o.model.axis(3), o.depth), ax = o.model.axis(0) * 0.5f, ay = o.model.axis(1) * 0.5f;
    const Vec3 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    QuadStyle st;
    st.color = img.color;
    if (img.fillMethod != engine::FillMethod::None) {
        st.fill = img.fillMethod;
        st.fillAmount = img.fillAmount();
        st.fillOrigin = img.fillMethod == engine::FillMethod::Radial360
                            ? radialStart(img.fillOrigin, img.fillClockwise)
                            : static_cast<float>(img.fillOrigin);
    }
    GLuint tex = img.picture.empty() ? 0 : art_.picture(img.picture);
    batch_.quad(corners, tex ? tex : batch_.whiteTexture(), st);
}

Vec3 SceneRenderer::towardCamera(Vec3 p, float depth) const {
    return p - camForward_ * (kWorldUiLift * std::max(depth, 1.0f));
}

void SceneRenderer::drawText(const Overlay& o, const std::string& text, Color color, float size,
                             bool billboard) {
    if (text.empty()) return;
    Vec3 c = towardCamera(o.model.axis(3), o.depth);
    Vec3 ax = o.model.axis(0), ay = o.model.axis(1);
    float sx = ax.length(), sy = ay.length();
    if (billboard) ax = camRight_ * sx, ay = camUp_ * sy;
    const FontAtlas& font = art_.font();
    FontAtlas::splitLines(text, lines_);
    const auto& lines = lines_;
    float lineHeight = (font.ascent(size) - font.descent(size)) * 1.1f;
    // The block of lines is centred on the object; each line is centred on its own width.
    float firstBase =
        -(font.ascent(size) - font.descent(size)) * 0.5f - lineHeight * 0.5f * (lines.size() - 1);
    QuadStyle st;
    Color shadow{0.15f, 0.15f, 0.25f, color.a * 0.35f};
    for (int pass = 0; pass < 2; ++pass) {
        st.color = pass == 0 ? shadow : color;
        Vec3 nudge = pass == 0 ? (ax * 0.04f - ay * 0.05f) * size : Vec3{};
        for (std::size_t li = 0; li < lines.size(); ++li) {
            float w = font.width(lines[li], size);
            float base = firstBase + lineHeight * static_cast<float>(li);
            font.layout(lines[li], size, glyphs_);
            for (const GlyphQuad& g : glyphs_) {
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
