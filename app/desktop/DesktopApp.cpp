#include "app/desktop/DesktopApp.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/desktop/AudioOutput.h"
#include "app/desktop/DemoScene.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/FrameRenderer.h"
#include "app/desktop/GamepadRumble.h"
#include "app/desktop/GlWindow.h"
#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Screen.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

engine::Screen& screenOf(engine::Runtime& rt) {
    if (auto* s = rt.service<engine::Screen>()) return *s;
    return rt.emplaceService<engine::Screen>();
}

struct Session {
    engine::Runtime rt;
    std::shared_ptr<engine::ConsoleLogSink> console = std::make_shared<engine::ConsoleLogSink>(true);
    Session() {
        engine::registerEngineTypes();
        rt.log().addSink(console);
    }
};

// Sleeps off what is left of the frame at the target rate (none when the rate is not set).
void pace(Clock::time_point frameStart, int targetFps) {
    if (targetFps <= 0) return;
    auto budget = std::chrono::duration<double>(1.0 / targetFps);
    auto left = budget - (Clock::now() - frameStart);
    if (left > std::chrono::milliseconds(1)) std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
    while (Clock::now() - frameStart < budget) std::this_thread::yield();
}

}  // namespace

std::string saveFolder(const std::string& variant) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = xdg && *xdg     ? std::filesystem::path(xdg)
                                 : home && *home ? std::filesystem::path(home) / ".local/share"
                                                 : std::filesystem::temp_directory_path();
    return (base / "jellypress" / variant).string();
}

int runDesktop(const DesktopOptions& options) {
    Session session;
    engine::Runtime& rt = session.rt;
    if (rt.time().targetFrameRate() <= 0) rt.time().setTargetFrameRate(60);
    GlWindow window;
    std::string error;
    if (!window.open("jellypress", options.width, options.height, true, error)) {
        std::fprintf(stderr, "jellypress: %s\n", error.c_str());
        return 1;
    }
    if (options.fullscreen) window.toggleFullscreen();
    FrameRenderer renderer(&rt.log());
    if (!renderer.init(error)) {
        std::fprintf(stderr, "jellypress: %s\n", error.c_str());
        return 1;
    }
    AudioOutput audio;
    if (!audio.open(error)) rt.log().debug("sound off: " + error);
    GamepadRumble rumble;
    rumble.refresh();

    bool running = true;
    int pw = 0, ph = 0, ww = 0, wh = 0, shots = 0;
    window.drawableSize(pw, ph);
    screenOf(rt).resize(pw, ph);
    buildDemoScene(rt);
    UiDrawList ui;
    DesktopHooks hooks;
    hooks.quit = [&] { running = false; };
    hooks.fullscreen = [&] { window.toggleFullscreen(); };
    hooks.escape = [&] { rt.log().debug("escape: no pause button is shown"); };
    hooks.screenshot = [&] {
        std::string path = saveFolder(options.variant) + "/screenshot-" + std::to_string(++shots) + ".png";
        if (renderer.writePng(path, pw, ph, error))
            rt.log().debug("screenshot saved: " + path);
        else
            rt.log().error(error);
    };
    DesktopInput input(rt, hooks);
    SDL_StartTextInput();

    auto last = Clock::now();
    for (int frame = 0; running && !rt.quitRequested(); ++frame) {
        auto start = Clock::now();
        SDL_GetWindowSize(window.handle(), &ww, &wh);
        window.drawableSize(pw, ph);
        if (pw != screenOf(rt).width() || ph != screenOf(rt).height()) screenOf(rt).resize(pw, ph);
        input.setSizes(ww, wh, pw, ph);
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle(e);
        // A fixed step for scripted and screenshot runs keeps them repeatable; play uses real time.
        float dt = options.frames > 0 ? 1.0f / 60.0f
                                      : std::min(std::chrono::duration<float>(start - last).count(), 0.1f);
        last = start;
        rt.frame(dt);
        ui.clear();
        buildDemoUi(ui, pw, ph, rt.time().unscaledTime());
        renderer.render(rt, ui, pw, ph);
        rumble.update(SDL_GetTicks());
        if (options.frames > 0 && frame + 1 >= options.frames) {
            int code = 0;
            if (!options.screenshotPath.empty()) {
                if (!renderer.writePng(options.screenshotPath, pw, ph, error)) {
                    std::fprintf(stderr, "jellypress: %s\n", error.c_str());
                    code = 1;
                }
            }
            return code;
        }
        window.swap();
        if (options.frames <= 0) pace(start, rt.time().targetFrameRate());
    }
    return 0;
}

int benchRender(const DesktopOptions& options) {
    Session session;
    engine::Runtime& rt = session.rt;
    GlWindow window;
    std::string error;
    if (!window.open("jellypress bench", options.width, options.height, false, error)) {
        std::fprintf(stderr, "jellypress: %s\n", error.c_str());
        return 1;
    }
    window.setVsync(false);
    FrameRenderer renderer(&rt.log());
    if (!renderer.init(error)) {
        std::fprintf(stderr, "jellypress: %s\n", error.c_str());
        return 1;
    }
    int pw = 0, ph = 0;
    window.drawableSize(pw, ph);
    screenOf(rt).resize(pw, ph);
    buildDemoScene(rt, true);
    UiDrawList ui;
    auto frame = [&] {
        rt.frame(1.0f / 60.0f);
        ui.clear();
        buildDemoUi(ui, pw, ph, rt.time().unscaledTime());
        renderer.render(rt, ui, pw, ph);
        window.swap();
    };
    for (int i = 0; i < 10; ++i) frame();  // warm up: textures, shader variants
    glFinish();
    int n = std::max(options.benchFrames, 1);
    auto start = Clock::now();
    for (int i = 0; i < n; ++i) frame();
    glFinish();
    double s = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("render: %d frames at %dx%d in %.2f s = %.1f fps (%d meshes, %d draw calls a frame) on %s\n",
                n, pw, ph, s, n / s, renderer.stats().meshes, renderer.stats().drawCalls,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return 0;
}

}  // namespace app
