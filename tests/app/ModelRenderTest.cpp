#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/desktop/platform/GlWindow.h"
#include "app/desktop/render/FrameRenderer.h"
#include "app/desktop/render/SceneRenderer.h"
#include "engine/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/model/GltfLoader.h"
#include "engine/model/ModelLibrary.h"
#include "engine/presentation/DirectionalLight.h"
#include "engine/presentation/Screen.h"
#include "tests/engine/model/GltfFixture.h"

using namespace app;
namespace fs = std::filesystem;

namespace {

void appendBytes(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

// A block of a model file, every face drawn with one material: a green picture on white.
testing_gltf::GltfFixture greenBlock() {
    testing_gltf::GltfFixture g;
    std::vector<std::uint8_t> pixels(8 * 8 * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        pixels[i] = 20, pixels[i + 1] = 200, pixels[i + 2] = 40, pixels[i + 3] = 255;
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(appendBytes, &png, 8, 8, 4, pixels.data(), 8 * 4);
    int tex = g.image(png);
    g.doc["materials"] = testing_gltf::Json::array(
        {{{"name", "Green"},
          {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", tex}}}, {"metallicFactor", 0.0}}}}});
    const float lo[3] = {-1.5f, 0, -1}, hi[3] = {1.5f, 3, 1};
    g.box("Block", lo, hi, {0});
    g.doc["nodes"] = testing_gltf::Json::array({{{"name", "Block"}, {"mesh", 0}}});
    return g;
}

class ModelRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!window_.open("model", 540, 960, false, error)) GTEST_SKIP() << "no GL context here: " << error;
        window_.drawableSize(w_, h_);
        renderer_ = std::make_unique<FrameRenderer>(&log_);
        if (!renderer_->init(error)) GTEST_SKIP() << "renderer cannot start here: " << error;
    }

    // The fixture's file as the loader reads it (the file is removed again).
    std::shared_ptr<engine::ModelFile> load(testing_gltf::GltfFixture g, const std::string& id) {
        fs::path file =
            fs::temp_directory_path() / ("jp-model-render-" + std::to_string(::getpid()) + ".gltf");
        g.write(file);
        engine::ContentErrors errors;
        auto model = engine::loadGltf(file, id, errors);
        fs::remove(file);
        EXPECT_TRUE(model) << engine::joinErrors(errors);
        return model;
    }

    // The active scene of `rt`, on this frame's screen and with a light.
    engine::Scene& litScene(engine::Runtime& rt) {
        rt.emplaceService<engine::Screen>(w_, h_);
        engine::Scene& s = rt.activeScene();
        s.createObject("Light")->addComponent<engine::DirectionalLight>();
        return s;
    }

    // Where a world point shows on the frame, through the view the renderer finds (pixels, row 0
    // at the top).
    std::pair<float, float> screenPoint(engine::Runtime& rt, engine::Vec3 c) const {
        CameraView v = SceneRenderer::findView(rt);
        Mat4 vp = Mat4::perspective(v.fieldOfView, static_cast<float>(w_) / static_cast<float>(h_),
                                    v.nearClip, v.farClip) *
                  Mat4::view(v.position, v.rotation);
        engine::Vec3 clip = vp.point(c);
        float w = vp.at(3, 0) * c.x + vp.at(3, 1) * c.y + vp.at(3, 2) * c.z + vp.at(3, 3);
        return {(clip.x / w * 0.5f + 0.5f) * static_cast<float>(w_),
                (0.5f - clip.y / w * 0.5f) * static_cast<float>(h_)};
    }

    std::vector<std::uint8_t> draw(engine::Runtime& rt) {
        UiDrawList ui;
        renderer_->render(rt, ui, w_, h_);
        return renderer_->readPixels(w_, h_);
    }

    GlWindow window_;
    engine::Log log_;
    std::unique_ptr<FrameRenderer> renderer_;
    int w_ = 0, h_ = 0;
};

TEST_F(ModelRenderTest, AModelDrawsItsTexturedSilhouetteWhereItsBoundsProject) {
    engine::registerEngineTypes();
    auto model = load(greenBlock(), "models/Block.gltf");
    ASSERT_TRUE(model);
    engine::Template block("models/Block.gltf", engine::buildModelTree(*model, "Block"));

    engine::Runtime rt;
    engine::Scene& s = litScene(rt);
    rt.frames(1);
    auto sky = draw(rt);
    engine::SceneObject* placed = block.instantiate(s, {0, 0, 2}, engine::Quat{});
    ASSERT_NE(placed, nullptr);
    rt.frames(1);
    auto shown = draw(rt);

    // The screen box of the block's corners, as the default view sees them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const engine::ModelBounds& b = model->meshes[0]->bounds;
    for (int i = 0; i < 8; ++i) {
        auto [px, py] = screenPoint(
            rt, {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, (i & 4 ? b.max.z : b.min.z) + 2});
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    // Every pixel the model changed lies in that box, the box is mostly covered, and what covers
    // it shows the picture's green.
    int inside = 0, outside = 0, green = 0;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            std::size_t i = static_cast<std::size_t>(y * w_ + x) * 4;
            bool changed = std::abs(shown[i] - sky[i]) + std::abs(shown[i + 1] - sky[i + 1]) +
                               std::abs(shown[i + 2] - sky[i + 2]) >
                           30;
            if (!changed) continue;
            bool in = x >= x0 - 2 && x <= x1 + 2 && y >= y0 - 2 && y <= y1 + 2;
            (in ? inside : outside) += 1;
            green += in && shown[i + 1] > shown[i] + 40 && shown[i + 1] > shown[i + 2] + 40 ? 1 : 0;
        }
    float box = (x1 - x0) * (y1 - y0);
    ASSERT_GT(box, 1000.0f) << "the block is on screen";
    EXPECT_EQ(outside, 0) << "pixels drawn outside the model's bounds";
    EXPECT_GT(static_cast<float>(inside), box * 0.6f) << "the silhouette fills its box";
    EXPECT_GT(green, inside * 8 / 10) << "the model's texture shows";
    // Seen from above, the top face (lit from above) is at the top of the box and the front below
    // it; a model drawn inside out shows the darker far walls there instead.
    auto meanGreen = [&](float from, float to) {
        double sum = 0;
        int n = 0;
        int cx = static_cast<int>((x0 + x1) * 0.5f);
        for (int y = static_cast<int>(y0 + (y1 - y0) * from); y < static_cast<int>(y0 + (y1 - y0) * to);
             ++y, ++n)
            sum += shown[static_cast<std::size_t>(y * w_ + cx) * 4 + 1];
        return n ? sum / n : 0.0;
    };
    EXPECT_GT(meanGreen(0.03f, 0.15f), meanGreen(0.5f, 0.9f) + 5) << "the top face is the lit one in front";
}

// Where the frame differs from the bare sky: its top and bottom rows (row 0 at the top) and how
// many pixels.
struct Silhouette {
    int top = 1 << 30, bottom = -1, pixels = 0;
};

Silhouette silhouette(const std::vector<std::uint8_t>& shown, const std::vector<std::uint8_t>& sky, int w,
                      int h) {
    Silhouette s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = static_cast<std::size_t>(y * w + x) * 4;
            if (std::abs(shown[i] - sky[i]) + std::abs(shown[i + 1] - sky[i + 1]) +
                    std::abs(shown[i + 2] - sky[i + 2]) <=
                30)
                continue;
            s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
            ++s.pixels;
        }
    return s;
}

TEST_F(ModelRenderTest, ASkinnedModelIsDrawnWhereItsBonesHaveSquashedIt) {
    engine::registerEngineTypes();
    auto model = load(testing_gltf::skinnedColumn(), "models/Column.gltf");
    ASSERT_TRUE(model);

    engine::Runtime rt;
    engine::Scene& s = litScene(rt);
    rt.frames(1);
    auto sky = draw(rt);
    engine::SceneObject* column = s.createObject("Column");
    column->setLocalPosition({0, 0, 2});
    engine::SceneObject* rig = s.createObject("Rig", column);
    engine::SceneObject* low = s.createObject("Low", rig);
    low->setLocalPosition({0, 0.5f, 0});
    engine::SceneObject* high = s.createObject("High", rig);
    high->setLocalPosition({0, 1.5f, -0.25f});
    auto* skin = s.createObject("Body", column)->addComponent<engine::SkinnedMeshRenderer>();
    skin->model = model->meshes[0];
    skin->materials = {engine::Material{}};
    skin->materials[0].color = {0.9f, 0.2f, 0.3f, 1};
    skin->bones = {low, high};
    rt.frames(1);
    Silhouette standing = silhouette(draw(rt), sky, w_, h_);
    rig->setLocalScale({1, 0.25f, 1});  // the bones pressed down to a quarter of their height
    rt.frames(1);
    Silhouette squashed = silhouette(draw(rt), sky, w_, h_);

    ASSERT_GT(standing.pixels, 1000) << "the column is on screen";
    EXPECT_GT(squashed.top, standing.top + 40) << "the squashed column's top is drawn lower";
    EXPECT_NEAR(squashed.bottom, standing.bottom, 3) << "on the same foot";
    EXPECT_LT(squashed.pixels, standing.pixels * 3 / 4) << "and it covers less of the frame";
    EXPECT_GT(squashed.pixels, 100) << "but is still drawn";
}

// One model of `parts` unit-wide boxes in a row along x, box k its own primitive with material k.
testing_gltf::GltfFixture boxRow(int parts) {
    testing_gltf::GltfFixture g;
    g.doc["meshes"] = testing_gltf::Json::array();
    for (int k = 0; k < parts; ++k) {
        g.doc["materials"].push_back({{"name", "Part " + std::to_string(k)}});
        const float lo[3] = {static_cast<float>(k) - 0.5f * static_cast<float>(parts), 0, -0.5f},
                    hi[3] = {lo[0] + 0.9f, 1, 0.5f};
        g.box("Row", lo, hi, {k});
    }
    for (int k = 1; k < parts; ++k)
        g.doc["meshes"][0]["primitives"].push_back(g.doc["meshes"][k]["primitives"][0]);
    while (g.doc["meshes"].size() > 1) g.doc["meshes"].erase(g.doc["meshes"].size() - 1);
    g.doc["nodes"] = testing_gltf::Json::array({{{"name", "Row"}, {"mesh", 0}}});
    return g;
}

// A model's parts each show their own material's colour, whether they go out in one draw (a few
// untextured parts) or in one draw each (more than one draw packs).
TEST_F(ModelRenderTest, EachPartOfAModelShowsItsOwnMaterialsColour) {
    engine::registerEngineTypes();
    for (int parts : {2, 4, 5}) {
        SCOPED_TRACE(std::to_string(parts) + " parts");
        auto model = load(boxRow(parts), "models/Row.gltf");
        ASSERT_TRUE(model);

        engine::Runtime rt;
        engine::SceneObject* row = litScene(rt).createObject("Row");
        row->setLocalPosition({0, 0, 2});
        auto* r = row->addComponent<engine::MeshRenderer>();
        r->model = model->meshes[0];
        r->materials.assign(static_cast<std::size_t>(parts), engine::Material{});
        for (int k = 0; k < parts; ++k) {  // red, green, blue, red...
            engine::Color c{0.15f, 0.15f, 0.15f, 1};
            (k % 3 == 0 ? c.r : k % 3 == 1 ? c.g : c.b) = 0.95f;
            r->materials[static_cast<std::size_t>(k)].color = c;
        }
        rt.frames(1);
        auto shown = draw(rt);

        for (int k = 0; k < parts; ++k) {
            // The middle of box k's top face.
            auto [fx, fy] =
                screenPoint(rt, {static_cast<float>(k) - 0.5f * static_cast<float>(parts) + 0.45f, 1, 2});
            int px = static_cast<int>(fx), py = static_cast<int>(fy);
            ASSERT_TRUE(px >= 0 && px < w_ && py >= 0 && py < h_) << "part " << k << " on screen";
            const std::uint8_t* rgb = &shown[static_cast<std::size_t>(py * w_ + px) * 4];
            int mine = rgb[k % 3], other = std::max(rgb[(k + 1) % 3], rgb[(k + 2) % 3]);
            EXPECT_GT(mine, other + 60)
                << "part " << k << " shows " << int(rgb[0]) << "," << int(rgb[1]) << "," << int(rgb[2]);
        }
    }
}

}  // namespace
