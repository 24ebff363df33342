#pragma once
// The forward renderer of the engine's scene presentation: a sky gradient, a directional light with
// a soft shadow map and ambient fill, the procedural meshes with their materials (colour, main
// texture with tiling and offset), blend shapes and spring-bone wobble, inverted-hull outlines, paint
// decals, then the see-through things — sprites (with arcs), particles and billboarded scene text.
//
// It is built to keep a software rasteriser at frame rate: meshes go out as instanced draws grouped
// by mesh and texture, each at a detail fitting its size on screen; lighting is worked out per
// vertex, so a pixel costs its texture, its shadow compares and the fog; closed shapes skip their
// far side; solid runs go near to far, floors last; large floors take the shadow compares only
// where a caster's shadow can fall (ShadowCells); the shadow map covers only the ground in view
// and is drawn by the casters in it.
//
// The view is the main camera's (engine::Camera::main: its pose, field of view, clip planes, and
// its background colour at the top of the sky, fading lighter to the horizon). Content whose
// camera object carries no Camera component still gets a view from engine::Camera::mainObject (an
// object tagged as the main camera, looking along its +z) with the default lens and the pastel
// sky; with neither, a default view over the origin is used.
#include <map>
#include <vector>

#include "app/desktop/render/ArtCache.h"
#include "app/desktop/render/GlResources.h"
#include "app/desktop/render/LabelLayout.h"
#include "app/desktop/render/MeshBatch.h"
#include "app/desktop/render/ModelMeshes.h"
#include "app/desktop/render/PassClock.h"
#include "app/desktop/render/QuadBatch.h"
#include "app/desktop/render/ShadowCells.h"
#include "app/desktop/render/SkinnedMeshes.h"
#include "engine/core/Handle.h"
#include "engine/presentation/Renderer.h"

namespace engine {
class Runtime;
class Scene;
class SceneObject;
class PaintSurface;
class Outline;
class SpriteRenderer;
class SceneText;
class ParticleObject;
class DirectionalLight;
}  // namespace engine

namespace app {

struct CameraView {
    engine::Vec3 position{0, 10, -14};
    engine::Quat rotation = engine::Quat::euler(30, 0, 0);
    float fieldOfView = 60, nearClip = 0.3f, farClip = 300;
    engine::Vec3 skyTop{0.55f, 0.78f, 1.0f}, skyHorizon{0.98f, 0.86f, 0.9f};
};

struct RenderStats {
    int meshes = 0, overlays = 0, drawCalls = 0, culled = 0;
    int triangles = 0, shadowTriangles = 0;  // of meshes (the view's passes, the shadow map's)
};

class SceneRenderer {
  public:
    SceneRenderer(QuadBatch& batch, ArtCache& art) : batch_(batch), art_(art), models_(art.log()) {}
    ~SceneRenderer();
    bool init(std::string& error);
    // `coveredByUi`: the screen-space UI drawn over the frame, which no world label may sit under.
    void render(engine::Runtime& rt, int width, int height,
                const std::vector<engine::ScreenRect>& coveredByUi = {});
    const RenderStats& stats() const { return stats_; }
    // The bottom left corner in the drawable of the frame render() draws.
    void setOrigin(int x, int y) { originX_ = x, originY_ = y; }
    // Times the passes when on (the render benchmark's breakdown).
    PassClock& clock() { return clock_; }
    static CameraView findView(engine::Runtime& rt);

  private:
    struct MeshItem {
        Mat4 model;
        const engine::Renderer* renderer;
        engine::MeshKind kind;
        float squash, bulge;
        engine::Vec3 shear;
        const engine::Outline* outline;
        engine::Vec3 centre{};  // bounding sphere, world space
        float radius = 0, depth = 0;
        bool seeThrough = false;
        MeshDetail detail = MeshDetail::Full;
        const engine::ModelMesh* modelMesh = nullptr;  // set: a model mesh drawn instead of `kind`
        const ModelGpuMesh* gpu = nullptr;
        std::size_t caster = kNoCaster;  // its box in casterBoxes_
    };
    // One material of one mesh in the solid pass.
    struct Draw {
        const MeshItem* item;
        const engine::Material* material;
        const GlMesh* mesh;
        GLuint texture;
        int state;
        bool floor;
        int rank;  // the run's place in the near-to-far order
    };
    // The states of a run of mesh draws.
    static constexpr int kBlended = 1, kCulled = 2, kMirrored = 4, kLaid = 8, kDecal = 16;
    static constexpr int kClipped = 32, kUnshadowed = 64;  // a part of a floor (see ShadowCells)
    static constexpr int kPainted = 128;                   // a model's parts in one draw
    static constexpr std::size_t kNoCaster = ~std::size_t{0};
    struct Overlay {
        Mat4 model;
        const engine::Component* component;
        float depth;
        int label = -1;  // a label's entry in labels_
    };
    struct PaintTexture {
        engine::Handle<engine::PaintSurface> surface;
        int revision = -1;
        GlTexture texture;
        std::vector<std::uint8_t> shown;  // the pixels last uploaded
    };
    struct Inherited {
        const engine::Outline* outline = nullptr;
        engine::Vec3 shear;
    };

    void collect(engine::Runtime& rt);
    // Culls the meshes against the view and the light, and orders them: solid ones near to far
    // (the depth test then skips hidden pixels' shading), see-through ones far to near.
    void sortAndCull();
    void visit(engine::SceneObject& o, const Mat4& parent, Inherited inherited);
    void placeLight(float aspect);
    void drawShadows();
    void drawSky();
    void drawSolids();
    bool splitFloor(const MeshItem& it);
    void drawSplitFloor(const Draw& d);
    static WorldBox casterBox(const MeshItem& it);
    void drawOutlines();
    void drawSeeThrough();
    void drawPaint();
    void drawOverlays(int width, int height, const std::vector<engine::ScreenRect>& coveredByUi);
    void drawSprite(const Overlay& o);
    void drawParticles(const Overlay& o);
    void drawWorldImage(const Overlay& o);
    LabelLayout::Label labelRect(const Overlay& o, const std::string& text, float size, int width,
                                 int height);
    void layOutLabels(int width, int height, const std::vector<engine::ScreenRect>& coveredByUi);
    void drawText(const Overlay& o, const std::string& text, engine::Color color, float size, bool billboard);
    engine::Vec3 towardCamera(engine::Vec3 p, float depth) const;
    // UI placed in the scene: a label's font size in pixels becomes this many world units each, and
    // images and labels are lifted this fraction of their depth towards the camera.
    static constexpr float kWorldUiUnit = 0.01f, kWorldUiLift = 0.004f;
    void setLight();
    void useLit(const MeshBatch::Run& r);
    static int faceState(const MeshItem& it);
    static bool isFloor(const MeshItem& it);
    MeshInstance instance(const MeshItem& it, const engine::Material* m) const;
    MeshInstance paintedInstance(const MeshItem& it) const;
    const GlMesh* paintedMesh(const MeshItem& it);
    const GlMesh& mesh(engine::MeshKind kind, MeshDetail detail) const {
        return meshes_[static_cast<int>(detail)][static_cast<int>(kind)];
    }
    GLuint paintTexture(const engine::PaintSurface& s);
    // Model meshes (ModelMeshes.h): the mesh of a material slot (-1: all of it), how many slots
    // draw, the texture of a material, and the bounding sphere.
    const GlMesh& meshOf(const MeshItem& it, int slot, MeshDetail detail) const {
        return it.gpu ? it.gpu->at(slot, detail) : mesh(it.kind, detail);
    }
    void useModel(MeshItem& it, const std::shared_ptr<engine::ModelMesh>& model);
    static std::size_t slotCount(const MeshItem& it);
    GLuint textureOf(const MeshItem& it, const engine::Material* m);
    static void modelSphere(MeshItem& it, float scale);

    QuadBatch& batch_;
    ArtCache& art_;
    ModelMeshes models_;
    SkinnedMeshes skinned_;
    GlProgram litPrograms_[2][2];      // [shadowed][textured]
    GlProgram clippedPrograms_[2][2];  // the same, CLIPPED
    GlProgram paintedPrograms_[2];     // [shadowed], PAINTED
    GlProgram outlineProgram_, shadowProgram_, skyProgram_;
    static constexpr int kMeshKinds = static_cast<int>(engine::MeshKind::Ring) + 1;
    GlMesh meshes_[kMeshDetails][kMeshKinds];
    struct ShadowMap {
        GLuint fbo = 0, texture = 0;
    };
    bool makeShadowMap(ShadowMap& map);
    ShadowMap shadowMap_;
    GLuint skyVao_ = 0;
    static constexpr int kShadowSize = 512;
    // Shadows fall on what lies between these heights, up to this far ahead; casters as far as
    // kCasterReach towards the light throw them.
    static constexpr float kShadowDistance = 40, kGroundLow = -1, kGroundHigh = 5, kCasterReach = 40;
    // Below these apparent radii in pixels a mesh draws at medium, low or tiny detail. The
    // procedural shapes go tiny sooner: only the rounded box changes there, to a plain box whose
    // corners stray under half a pixel at that size; a model's tiny mesh strays further.
    static constexpr float kMediumDetailPixels = 40, kLowDetailPixels = 16, kTinyDetailPixels = 4,
                           kTinyShapePixels = 8;
    // Floors of this apparent radius in pixels and more are split where shadows can fall.
    static constexpr float kSplitPixels = 150;
    bool shadowed_ = true;
    // One per pass, so no pass rewrites a buffer that earlier draws of the frame still read.
    MeshBatch shadowBatch_, solidBatch_, outlineBatch_, seeThroughBatch_, paintBatch_;
    // Reused from frame to frame, so a frame allocates nothing once the scene is steady.
    std::vector<Draw> draws_;
    std::vector<WorldBox> casterBoxes_;
    ShadowCells cells_;
    Pixmap paintScratch_;
    std::vector<std::string_view> lines_;
    std::vector<GlyphQuad> glyphs_;

    std::vector<MeshItem> items_;
    std::vector<const MeshItem*> solid_, seeThrough_, visible_, casters_;
    std::vector<Overlay> overlays_;
    std::vector<LabelLayout::Label> labels_;
    LabelLayout labelLayout_;
    std::vector<std::pair<Mat4, const engine::PaintSurface*>> paints_;
    std::map<const void*, PaintTexture> paintTextures_;
    const engine::DirectionalLight* light_ = nullptr;
    CameraView view_;
    Mat4 viewProj_, lightViewProj_;
    engine::Vec3 lightDir_{0, -1, 0};
    float shadowTexel_ = 0;  // world units a texel of the shadow map spans
    engine::Vec3 camRight_, camUp_, camForward_;
    float pixelWorld_ = 0.01f;  // world units per pixel at one unit of depth
    RenderStats stats_;
    int originX_ = 0, originY_ = 0;
    PassClock clock_;
};

}  // namespace app
