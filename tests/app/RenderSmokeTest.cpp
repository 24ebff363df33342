#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/desktop/DemoScene.h"
#include "app/desktop/FrameRenderer.h"
#include "app/desktop/GlWindow.h"
#include "engine/EngineTypes.h"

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

TEST(RenderSmokeTest, TheDemoFrameIsNotBlankAndShowsTheUiText) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GlWindow window;
    std::string error;
    if (!window.open("smoke", 540, 960, false, error)) GTEST_SKIP() << "no GL context here: " << error;

    engine::registerEngineTypes();
    engine::Runtime rt;
    auto capture = std::make_shared<engine::CaptureLogSink>();
    rt.log().addSink(capture);
    auto renderer = std::make_unique<FrameRenderer>(&rt.log());
    if (!renderer->init(error)) GTEST_SKIP() << "renderer cannot start here: " << error;
    buildDemoScene(rt);
    UiDrawList ui;
    int w = 0, h = 0;
    window.drawableSize(w, h);
    for (int i = 0; i < 5; ++i) {
        rt.frame();
        ui.clear();
        buildDemoUi(ui, w, h, 0);
        renderer->render(rt, ui, w, h);
    }
    auto px = renderer->readPixels(w, h);
    EXPECT_GT(variance(px, w, {0, 0, w, h}), 200.0) << "the frame has content";
    if (const char* dir = std::getenv("JP_SCREENSHOT_DIR")) {
        EXPECT_TRUE(renderer->writePng(std::string(dir) + "/demo.png", w, h, error)) << error;
    }

    // The same frame without the UI: the "Level 1" caption (60..120 px below the top at 960 high)
    // must be what changes that band.
    renderer->render(rt, UiDrawList{}, w, h);
    auto bare = renderer->readPixels(w, h);
    Region caption{w / 3, h * 60 / 960, w * 2 / 3, h * 120 / 960};
    int changed = 0;
    for (int y = caption.y0; y < caption.y1; ++y)
        for (int x = caption.x0; x < caption.x1; ++x) {
            auto i = static_cast<std::size_t>(y * w + x) * 4;
            changed += std::abs(px[i] - bare[i]) + std::abs(px[i + 1] - bare[i + 1]) > 60 ? 1 : 0;
        }
    int area = (caption.x1 - caption.x0) * (caption.y1 - caption.y0);
    EXPECT_GT(changed, area / 20) << "the caption's letters show";
    EXPECT_LT(changed, area * 3 / 4) << "as letters, not a filled box";
    for (auto& l : capture->lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

}  // namespace
