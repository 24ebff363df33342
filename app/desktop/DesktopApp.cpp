#include "app/desktop/DesktopApp.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "app/desktop/DesktopView.h"
#include "app/desktop/platform/DesktopDevices.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/protocol/ScriptRunner.h"
#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Screen.h"
#include "game/session/GameSession.h"

namespace app {

int reportFailure(const std::string& error) {
    std::fprintf(stderr, "jellypress: %s\n", error.c_str());
    return 1;
}

namespace {

using Clock = std::chrono::steady_clock;

// Sleeps off what is left of the frame at the target rate (none when the rate is not set).
void pace(Clock::time_point frameStart, int targetFps) {
    if (targetFps <= 0) return;
    auto budget = std::chrono::duration<double>(1.0 / targetFps);
    auto left = budget - (Clock::now() - frameStart);
    if (left > std::chrono::milliseconds(1)) std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
    while (Clock::now() - frameStart < budget) std::this_thread::yield();
}

// Timed and scripted runs are repeatable (a fixed seed and step); play is not.
bool repeatable(const DesktopOptions& o) {
    return o.frames > 0 || !o.scriptPath.empty();
}

game::SessionOptions sessionOptions(const DesktopOptions& o, int width, int height) {
    game::SessionOptions s;
    s.variant = o.variant;
    s.contentDir = o.contentDir;
    s.storePath = o.storePath;
    // A script never touches the player's save unless it names a store, as in headless runs.
    s.storeMode = o.scriptPath.empty() ? game::StoreMode::Player : game::StoreMode::Temporary;
    s.headless = false;
    s.developer = o.developer;
    s.scene = o.scene;
    s.width = width, s.height = height;
    if (!repeatable(o)) s.seed = std::random_device{}();
    return s;
}

// Puts the game into the session; a script boots the game itself.
bool startGame(game::GameSession& session, const DesktopOptions& o, std::string& error) {
    if (!session.loadContent(error)) return false;
    return !o.scriptPath.empty() || session.boot(error);
}

int play(DesktopView& view, DesktopDevices& devices, engine::Runtime& rt, const DesktopOptions& o) {
    if (rt.time().targetFrameRate() <= 0) rt.time().setTargetFrameRate(60);
    auto last = Clock::now();
    for (int frame = 0; view.pumpEvents() && !rt.quitRequested(); ++frame) {
        auto start = Clock::now();
        float dt =
            repeatable(o) ? 1.0f / 60.0f : std::min(std::chrono::duration<float>(start - last).count(), 0.1f);
        last = start;
        rt.frame(dt);
        devices.update();
        view.draw();
        if (o.frames > 0 && frame + 1 >= o.frames) {
            if (o.screenshotPath.empty()) return 0;
            std::string error = view.writePng(o.screenshotPath);
            return error.empty() ? 0 : reportFailure(error);
        }
        view.present();
        if (o.frames <= 0) pace(start, rt.time().targetFrameRate());
    }
    return 0;
}

int runScript(DesktopView& view, DesktopDevices& devices, game::GameSession& session,
              const DesktopOptions& o) {
    std::ifstream file;
    if (o.scriptPath != "-") {
        file.open(o.scriptPath);
        if (!file) return reportFailure("cannot read the script '" + o.scriptPath + "'");
    }
    automation::ScriptContext context(session);
    context.setScreenshotProvider(&view);
    // A script in a window runs at the game's own pace, so what it shows and what it sounds like
    // (the audio device plays in real time) stay together: each frame takes at least its step.
    auto frameStart = Clock::now();
    engine::Runtime& rt = session.runtime();
    context.setFrameHook([&] {
        // The script is the only player: the window's pointer and keys stay out of the run.
        if (!view.pumpEvents(false)) context.requestQuit();
        devices.update();
        view.draw();
        view.present();
        float step = rt.time().unscaledDeltaTime();
        if (step > 0) pace(frameStart, static_cast<int>(std::lround(1.0f / step)));
        frameStart = Clock::now();
    });
    automation::ScriptRunner runner(context, std::cout);
    return runner.run(o.scriptPath == "-" ? std::cin : file);
}

}  // namespace

int runDesktop(const DesktopOptions& options) {
    DesktopView view;
    std::string error;
    if (!view.open("jellypress", options.width, options.height, true, error)) return reportFailure(error);
    if (options.fullscreen) view.window().toggleFullscreen();
    game::GameSession session(sessionOptions(options, view.width(), view.height()));
    engine::Runtime& rt = session.runtime();
    if (!view.attach(rt, session.saveFolder(), error)) return reportFailure(error);
    DesktopDevices devices;
    devices.install(rt, session.storePath());
    if (!startGame(session, options, error)) return reportFailure(error);
    int code = options.scriptPath.empty() ? play(view, devices, rt, options)
                                          : runScript(view, devices, session, options);
    // Writes are staged until a save; closing the window must not lose them.
    if (!saveStore(rt)) code = code ? code : reportFailure("the save could not be written");
    return code;
}

}  // namespace app
