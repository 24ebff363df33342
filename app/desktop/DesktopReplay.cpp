#include "app/desktop/DesktopReplay.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/desktop/DesktopView.h"
#include "app/desktop/platform/DesktopDevices.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/replay/ReplayPlayer.h"
#include "automation/replay/ReplayRun.h"
#include "automation/replay/ReplaySession.h"
#include "engine/presentation/Screen.h"

namespace app {

namespace {

using ReplayClock = std::chrono::steady_clock;

// Window events are handled (close, fullscreen, F9, F12) but the window's own pointer and Esc stay
// out of the replay (it plays the recorded ones), and the game keeps the recorded screen size
// whatever the window does.
void showFrame(DesktopView& view, DesktopDevices& devices, automation::ScriptContext& context,
               bool forwardInput) {
    auto* screen = context.runtime().service<engine::Screen>();
    const int w = screen ? screen->width() : 0, h = screen ? screen->height() : 0;
    if (!view.pumpEvents(forwardInput)) context.requestQuit();
    if (screen && !forwardInput && (screen->width() != w || screen->height() != h)) screen->resize(w, h);
    devices.update();
    view.draw();
    view.present();
}

// After the replay the player plays on from where it stopped (the frame hook now lets the
// window's input in), until the window closes.
void playOn(automation::ScriptContext& context) {
    engine::Runtime& rt = context.runtime();
    rt.setFrameDt(1.0f / 60.0f);
    while (!context.quitRequested() && !rt.quitRequested()) {
        const auto start = ReplayClock::now();
        context.frame();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
}

}  // namespace

int runDesktopReplay(const DesktopOptions& o) {
    std::string error, warning;
    auto replay =
        automation::ReplaySession::open({o.replayPath, o.contentDir, o.replayForce, false}, error, warning);
    if (!replay) return reportFailure(error);
    if (!warning.empty()) std::fprintf(stderr, "jellypress: %s\n", warning.c_str());
    const game::ReplayStart& start = replay->replay().start;
    DesktopView view;
    if (!view.open("jellypress replay", start.width, start.height, true, error)) return reportFailure(error);
    game::GameSession& session = replay->session();
    engine::Runtime& rt = session.runtime();
    if (!view.attach(rt, session.saveFolder(), error)) return reportFailure(error);
    // The game sees the recorded screen, not the window's (which may differ on a HiDPI display).
    if (auto* screen = rt.service<engine::Screen>()) screen->resize(start.width, start.height);
    DesktopDevices devices;
    devices.install(rt, session.storePath());
    automation::ScriptContext context(session);
    context.setScreenshotProvider(&view);
    bool live = false;
    auto frameStart = ReplayClock::now();
    context.setFrameHook([&] {
        showFrame(view, devices, context, live);
        if (live) return;
        // Shown at the speed it was played.
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(rt.frameDt()));
        frameStart = ReplayClock::now();
    });
    automation::ReplayPlayer player(context, replay->replay());
    player.playTo(o.replayUntil);
    live = true;
    if (o.scriptPath.empty()) {
        automation::finishReplay(context, false, false, std::cin, std::cout);
        playOn(context);
        return 0;
    }
    std::ifstream file;
    if (o.scriptPath != "-") {
        file.open(o.scriptPath);
        if (!file) return reportFailure("cannot read the script '" + o.scriptPath + "'");
    }
    return automation::finishReplay(context, true, false, o.scriptPath == "-" ? std::cin : file, std::cout);
}

}  // namespace app
