/*
 * Runs one game session inside a browser page. start builds the view, session, devices and script
 * runner in dependency order; after it succeeds, the page calls tick for each frame and command
 * for each protocol line, and both use the same session. Both end in persistSaves, which compares
 * save counts to decide whether the page must copy the store. Neither checks that start succeeded,
 * so the caller has to.
 */
#include "app/web/WebApp.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/store/Store.h"

namespace app {

WebApp::WebApp(std::string variant, std::string contentDir, std::string saveRoot)
    : variant_(std::move(variant)), contentDir_(std::move(contentDir)), saveRoot_(std::move(saveRoot)) {}

bool WebApp::start(std::string& error) {
    // The view opens first because the session takes its width and height from it.
    if (!view_.open("jellypress", 540, 960, false, error)) return false;
    game::SessionOptions s;
    s.variant = variant_;
    s.contentDir = contentDir_;
    // Root "/saves" and variant "press" give "/saves/press/store.sqlite".
    s.storePath = saveRoot_ + "/" + variant_ + "/store.sqlite";
    s.storeMode = game::StoreMode::Player;
    s.headless = false;
    s.width = view_.width(), s.height = view_.height();
    s.seed = std::random_device{}();
    session_ = std::make_unique<game::GameSession>(s);
    engine::Runtime& rt = session_->runtime();
    if (!view_.attach(rt, session_->saveFolder(), error)) return false;
    devices_.install(rt, session_->storePath());
    if (!session_->loadContent(error) || !session_->boot(error)) return false;
    context_ = std::make_unique<automation::ScriptContext>(*session_);
    context_->setScreenshotProvider(&view_);
    // Commands that run frames (waits, taps) run them at once, between two frames of the page.
    context_->setFrameHook([this] { devices_.update(); });
    runner_ = std::make_unique<automation::ScriptRunner>(*context_, out_);
    if (auto* store = rt.service<engine::Store>()) persistedSaves_ = store->saveCount();
    // Read last, so that loading time doesn't count towards the first frame.
    last_ = std::chrono::steady_clock::now();
    return true;
}

void WebApp::tick() {
    engine::Runtime& rt = session_->runtime();
    auto now = std::chrono::steady_clock::now();
    // A page in a background tab gets no frames; coming back must not jump the game ahead.
    float dt = std::min(std::chrono::duration<float>(now - last_).count(), 0.1f);
    // Time beyond the cap is dropped, not caught up: after 5 seconds away the game advances 0.1.
    last_ = now;
    view_.pumpEvents();
    rt.frame(dt);
    context_->autoplay().afterFrame();
    devices_.update();
    view_.draw();
    persistSaves();
}

std::string WebApp::command(std::string_view line) {
    // The runner writes into out_, so the previous answer is emptied first.
    out_.str({});
    runner_->runLine(line, ++lines_);
    persistSaves();
    std::string text = out_.str();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// The store's file lives in the page's memory; after each save it is copied to persistent storage.
void WebApp::persistSaves() {
    auto* store = session_->runtime().service<engine::Store>();
    // Several saves within one frame lead to a single copy.
    if (!store || store->saveCount() == persistedSaves_) return;
    persistedSaves_ = store->saveCount();
    EM_ASM({
        if (Module.persistSaves) Module.persistSaves();
    });
}

bool isVariantName(std::string_view variant) {
    // "press-2" passes; capitals, dots and slashes don't. The lambda takes unsigned char because
    // islower and isdigit are undefined for negative values.
    return !variant.empty() && variant.size() <= 64 &&
           std::all_of(variant.begin(), variant.end(),
                       [](unsigned char c) { return std::islower(c) || std::isdigit(c) || c == '-'; });
}

}  // namespace app
