#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "app/desktop/platform/GlWindow.h"
#include "app/desktop/render/FrameRenderer.h"
#include "app/desktop/render/UiCollector.h"
#include "automation/protocol/Probes.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/protocol/ScriptRunner.h"
#include "engine/EngineTypes.h"
#include "engine/presentation/DirectionalLight.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/session/GameSession.h"
#include "tests/app/demo/DemoScene.h"
#include "tests/app/demo/DemoUi.h"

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

struct Rgb {
    int r, g, b;
};

Rgb at(const std::vector<std::uint8_t>& px, int w, int x, int y) {
    const std::uint8_t* p = &px[static_cast<std::size_t>(y * w + x) * 4];
    return {p[0], p[1], p[2]};
}

// Pixels of the region that look like `test`.
int count(const std::vector<std::uint8_t>& px, int w, Region r, bool (*test)(Rgb)) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) n += test(at(px, w, x, y)) ? 1 : 0;
    return n;
}

// Two surfaces fighting over a pixel row show as rows that flip between two colours: count the
// columns of a region where the colour changes sharply from row to row and back again.
int flickeringColumns(const std::vector<std::uint8_t>& px, int w, Region r) {
    auto diff = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    int columns = 0;
    for (int x = r.x0; x < r.x1; ++x) {
        int flips = 0;
        for (int y = r.y0 + 1; y + 1 < r.y1; ++y) {
            Rgb above = at(px, w, x, y - 1), here = at(px, w, x, y), below = at(px, w, x, y + 1);
            if (diff(above, here) > 60 && diff(here, below) > 60 && diff(above, below) < 30) ++flips;
        }
        columns += flips >= 4 ? 1 : 0;
    }
    return columns;
}

// The screenshots a script asks for, kept in memory by name (and written out when asked to).
class Shots : public automation::ScreenshotProvider {
  public:
    std::function<std::vector<std::uint8_t>(const std::string&)> take;
    std::map<std::string, std::vector<std::uint8_t>> taken;
    std::string writePng(const std::string& path) override {
        taken[path] = take(path);
        return {};
    }
};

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

    // The shipped content on a screen the size of the window.
    game::SessionOptions shippedGame() const {
        game::SessionOptions options;
        options.contentDir = std::string(JP_SOURCE_DIR) + "/content";
        options.width = w_, options.height = h_;
        return options;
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
    game::GameSession session(shippedGame());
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

// The moments a player meets in Level 1, rendered as the bot plays it: the start panel, a gate
// contact, the mini-game, the level end and the level-completed panel. JP_SCREENSHOT_DIR keeps
// them (the README's images).
TEST_F(RenderSmokeTest, ThePressGameShowsEveryMomentOfALevelClearly) {
    game::GameSession session(shippedGame());
    std::string error;
    ASSERT_TRUE(session.loadContent(error)) << error;
    engine::Runtime& rt = session.runtime();
    Shots shots;
    shots.take = [&](const std::string& name) {
        auto px = draw(rt);
        save(name);
        return px;
    };
    automation::ScriptContext context(session);
    context.setScreenshotProvider(&shots);
    std::istringstream script(
        "boot\nuntil StartPanel 5\nscreenshot start-panel.png\nautoplay on\nwait 5.2\n"
        "screenshot gate.png\nwait 22.6\nscreenshot mini-game.png\nwait 6\nscreenshot level-end.png\n"
        "until LevelCompletedPanel 30\nwait 1\nscreenshot level-completed.png\n");
    std::ostringstream out;
    automation::ScriptRunner runner(context, out);
    ASSERT_EQ(runner.run(script), 0) << out.str();
    ASSERT_EQ(shots.taken.size(), 5u);
    auto px = [&](const char* name) { return shots.taken.at(name); };
    int w = w_, h = h_;
    auto box = [&](float x0, float y0, float x1, float y1) {
        return Region{static_cast<int>(x0 * w), static_cast<int>(y0 * h), static_cast<int>(x1 * w),
                      static_cast<int>(y1 * h)};
    };

    // The level end: the health bar above the machine is filled green.
    auto green = [](Rgb c) { return c.g > 170 && c.r < 140 && c.b < 140; };
    EXPECT_GT(count(px("level-end.png"), w, box(0.3f, 0.35f, 0.7f, 0.75f), green), 200)
        << "a filled health bar";
    // The mini-game: the cutter (grey) and the planes are in view, and the money slider is on screen.
    auto cutterGrey = [](Rgb c) { return std::abs(c.r - c.b) < 25 && c.r > 110 && c.r < 190 && c.g < 200; };
    EXPECT_GT(count(px("mini-game.png"), w, box(0.2f, 0.45f, 1, 1), cutterGrey), 150) << "the cutter";
    auto sliderFill = [](Rgb c) { return c.g > 150 && c.r < 130 && c.b < 130; };
    EXPECT_GT(count(px("mini-game.png"), w, box(0.2f, 0.2f, 0.8f, 0.3f), sliderFill), 20)
        << "the money slider";
    // No surface fights another: the gate's paint line on the track, the planes on the mini-game
    // floor and the level-end floor on the track are free of row-by-row flicker.
    const std::pair<const char*, Region> laid[] = {{"gate.png", box(0.35f, 0.44f, 0.8f, 0.56f)},
                                                   {"mini-game.png", box(0.25f, 0.4f, 0.75f, 0.9f)},
                                                   {"level-end.png", box(0.05f, 0.72f, 0.9f, 1)}};
    for (const auto& [name, region] : laid) EXPECT_LT(flickeringColumns(px(name), w, region), w / 50) << name;
    // The level-completed card is opaque: its middle is one flat colour, nothing of the scene shows.
    EXPECT_LT(variance(px("level-completed.png"), w, box(0.12f, 0.45f, 0.3f, 0.52f)), 4.0)
        << "an opaque card";

    // The HUD's buttons and boxes do not cover one another.
    const char* hud[] = {"RetryButton",  "PauseButton", "Collectable",       "Level",
                         "CurrentLevel", "NextLevel",   "CollectableCounter"};
    std::vector<std::pair<std::string, engine::ScreenRect>> rects;
    engine::SceneObject* bar = rt.activeScene().findPath("//GamePlayPanel");
    ASSERT_NE(bar, nullptr);
    for (const char* name : hud) {
        engine::SceneObject* o = bar->findDescendant(name);
        ASSERT_NE(o, nullptr) << name;
        auto* rect = o->getComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << name;
        rects.emplace_back(name, rect->screenRect());
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const engine::ScreenRect &a = rects[i].second, &b = rects[j].second;
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first;
        }
    expectNoErrors(session.logCapture());
}

}  // namespace
