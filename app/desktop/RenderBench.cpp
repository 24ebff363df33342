// `--bench-render`: the heaviest shipped level played by its bot through the desktop renderer, as
// fast as the GL driver allows.
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopView.h"
#include "automation/bots/BotRegistry.h"
#include "automation/protocol/ScriptContext.h"
#include "game/session/GameSession.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kBenchLevel = "Level 5";

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

game::SessionOptions benchSession(const DesktopOptions& o) {
    game::SessionOptions s;
    s.variant = "press";
    s.contentDir = o.contentDir;
    s.storeMode = game::StoreMode::Temporary;  // never the player's save
    s.headless = true;                         // no sound or rumble devices: only the picture counts
    s.width = o.width, s.height = o.height;
    return s;
}

}  // namespace

int benchRender(const DesktopOptions& options) {
    DesktopView view;
    std::string error;
    if (!view.open("jellypress bench", options.width, options.height, false, error)) {
        std::fprintf(stderr, "jellypress: %s\n", error.c_str());
        return 1;
    }
    view.window().setVsync(false);
    game::SessionOptions so = benchSession(options);
    so.width = view.width(), so.height = view.height();
    game::GameSession session(so);
    engine::Runtime& rt = session.runtime();
    if (!view.attach(rt, {}, error) || !session.loadContent(error) || !session.boot(error)) {
        std::fprintf(stderr, "jellypress: %s\n", error.c_str());
        return 1;
    }
    automation::ScriptContext context(session);
    Clock::duration drawing{};
    context.setFrameHook([&] {
        view.pumpEvents(false);
        auto t0 = Clock::now();
        view.draw();
        view.present();
        drawing += Clock::now() - t0;
    });
    context.frames(5);
    if (!rt.loadScene(kBenchLevel)) {
        std::fprintf(stderr, "jellypress: cannot load '%s': %s\n", kBenchLevel, rt.lastLoadError().c_str());
        return 1;
    }
    context.autoplay().start(automation::BotRegistry::instance().create(so.variant, context.targets()));
    context.frames(60);  // the bot starts the run; textures and shader variants warm up
    glFinish();
    drawing = {};
    int n = std::max(options.benchFrames, 1);
    auto start = Clock::now();
    context.frames(n);
    auto t0 = Clock::now();
    glFinish();
    drawing += Clock::now() - t0;
    double total = seconds(Clock::now() - start), render = seconds(drawing);
    const RenderStats& stats = view.renderer().stats();
    std::printf(
        "render: %d frames of %s at %dx%d in %.2f s = %.1f fps; drawing alone %.1f fps (%.2f ms a frame); "
        "%d meshes, %d draw calls, %d + %d shadow triangles a frame on %s\n",
        n, kBenchLevel, view.width(), view.height(), total, n / total, n / render, 1000 * render / n,
        stats.meshes, stats.drawCalls, stats.triangles, stats.shadowTriangles,
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (options.screenshotPath.empty()) return 0;
    error = view.writePng(options.screenshotPath);  // what was measured, to look at
    if (error.empty()) return 0;
    std::fprintf(stderr, "jellypress: %s\n", error.c_str());
    return 1;
}

}  // namespace app
