#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/desktop/DemoScene.h"
#include "app/desktop/DemoUi.h"
#include "app/desktop/FrameRenderer.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/UiCollector.h"
#include "engine/EngineTypes.h"
#include "engine/presentation/DirectionalLight.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/Screen.h"
#include "game/session/GameSession.h"

using namespace app;

// The GL driver's own allocations in modules it unloads cannot be told apart from ours.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace {

struct Region {
    int x0, y0, x1, y1;  // pixels, rows from the top
};

double variance(const std::vector<std::uint8_t>& px, int w, Region r) {
    double sum = 0, sq = 0;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const std::uint8_t* p = &px[static_cast<std::size_t>(y * w + x) * 4];
            double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            sum += l, sq += l * l, ++n;
        }
    double mean = sum / n;
    return sq / n - mean * mean;
}

void expectNoErrors(const engine::CaptureLogSink& capture) {
    for (auto& l : capture.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

// A window and a renderer through SDL's offscreen driver; the test skips where neither can start.
class RenderSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!window_.open("smoke", 540, 960, false, error)) GTEST_SKIP() << "no GL context here: " << error;
        window_.drawableSize(w_, h_);
        renderer_ = std::make_unique<FrameRenderer>(&log_);
        if (!renderer_->init(error)) GTEST_SKIP() << "renderer cannot start here: " << error;
    }

    std::vector<std::uint8_t> draw(engine::Runtime& rt, bool withUi = true) {
        UiDrawList ui;
        if (withUi) collector_.collect(rt, ui, rt.time().unscaledTime());
        renderer_->render(rt, ui, w_, h_);
        return renderer_->readPixels(w_, h_);
    }

    void save(const std::string& name) {
        std::string error;
        if (const char* dir = std::getenv("JP_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer_->writePng(std::string(dir) + "/" + name, w_, h_, error)) << error;
        }
    }

    GlWindow window_;
    engine::Log log_;
    std::unique_ptr<FrameRenderer> renderer_;
    UiCollector collector_;
    int w_ = 0, h_ = 0;
};

TEST_F(RenderSmokeTest, TheDemoFrameIsNotBlankAndShowsTheUiTreesText) {
    engine::registerEngineTypes();
    engine::Runtime rt;
    auto capture = std::make_shared<engine::CaptureLogSink>();
    rt.log().addSink(capture);
    rt.emplaceService<engine::Screen>(w_, h_);
    buildDemoScene(rt);
    buildDemoUi(rt);
    rt.frames(5);
    auto px = draw(rt);
    EXPECT_GT(variance(px, w_, {0, 0, w_, h_}), 200.0) << "the frame has content";
    save("demo.png");

    // The same frame without the UI: the "Level 1" caption (60..120 px below the top at 960 high)
    // must be what changes that band.
    auto bare = draw(rt, false);
    Region caption{w_ / 3, h_ * 60 / 960, w_ * 2 / 3, h_ * 120 / 960};
    int changed = 0;
    for (int y = caption.y0; y < caption.y1; ++y)
        for (int x = caption.x0; x < caption.x1; ++x) {
            auto i = static_cast<std::size_t>(y * w_ + x) * 4;
            changed += std::abs(px[i] - bare[i]) + std::abs(px[i + 1] - bare[i + 1]) > 60 ? 1 : 0;
        }
    int area = (caption.x1 - caption.x0) * (caption.y1 - caption.y0);
    EXPECT_GT(changed, area / 20) << "the caption's letters show";
    EXPECT_LT(changed, area * 3 / 4) << "as letters, not a filled box";
    expectNoErrors(*capture);
}

// Closed shapes skip their far side and outlines are their back faces; a mirroring scale turns a
// mesh's winding over, so a mirrored symmetric shape, outlined or not, must look exactly like the
// unmirrored one (not show its inside, nor an outline over its front).
TEST_F(RenderSmokeTest, AMirroredShapeLooksLikeTheUnmirroredOne) {
    auto frame = [&](float sign) {
        engine::registerEngineTypes();
        engine::Runtime rt;
        rt.emplaceService<engine::Screen>(w_, h_);
        engine::Scene& s = rt.activeScene();
        s.createObject("Light")->addComponent<engine::DirectionalLight>();
        const struct {
            engine::MeshKind kind;
            float x;
        } shapes[] = {{engine::MeshKind::Box, -2.5f},
                      {engine::MeshKind::RoundedBox, 0},
                      {engine::MeshKind::Cylinder, 2.5f}};
        for (const auto& shape : shapes) {
            engine::SceneObject* o = s.createObject("Shape");
            o->setLocalPosition({shape.x, 0, 0});
            o->setLocalScale({sign * 2, 2, 2});
            auto* r = o->addComponent<engine::MeshRenderer>();
            r->mesh = shape.kind;
            r->material().color = {0.9f, 0.5f, 0.3f, 1};
            if (shape.kind == engine::MeshKind::Cylinder) {
                auto* outline = o->addComponent<engine::Outline>();
                outline->color = {0.1f, 0.1f, 0.6f, 1};
                outline->width = 4;
            }
        }
        rt.frames(1);
        return draw(rt, false);
    };
    auto plain = frame(1), mirrored = frame(-1);
    ASSERT_EQ(plain.size(), mirrored.size());
    int differing = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4)
        differing += std::abs(plain[i] - mirrored[i]) + std::abs(plain[i + 1] - mirrored[i + 1]) > 24 ? 1 : 0;
    EXPECT_LT(differing, w_ * h_ / 500) << "pixels that differ";
    EXPECT_GT(variance(plain, w_, {0, 0, w_, h_}), 50.0) << "the shapes show";
}

TEST_F(RenderSmokeTest, TheShippedGameDrawsItsStartAndAMomentOfLevelOne) {
    game::SessionOptions options;
    options.contentDir = std::string(JP_SOURCE_DIR) + "/content";
    options.width = w_, options.height = h_;
    game::GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.loadContent(error)) << error;
    ASSERT_TRUE(session.boot(error)) << error;
    engine::Runtime& rt = session.runtime();
    rt.frames(30);
    auto start = draw(rt);
    EXPECT_GT(variance(start, w_, {0, 0, w_, h_}), 1.0) << "the start frame is not one flat colour";
    save("game-start.png");

    const auto& scenes = rt.buildList();
    if (std::find(scenes.begin(), scenes.end(), "Level 1") != scenes.end()) {
        ASSERT_TRUE(rt.loadScene("Level 1")) << rt.lastLoadError();
        rt.frames(60);
        auto level = draw(rt);
        EXPECT_GT(variance(level, w_, {0, 0, w_, h_}), 1.0);
        save("game-level1.png");
    }
    expectNoErrors(session.logCapture());
}

}  // namespace
