#pragma once
// The game in a browser page: the desktop's window, renderer and devices on SDL's browser back-end,
// one frame per animation frame of the page, the store kept in the page's persistent storage, and
// the automation protocol open to the page's scripts one command at a time.
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/desktop/DesktopView.h"
#include "app/desktop/platform/DesktopDevices.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/protocol/ScriptRunner.h"
#include "game/session/GameSession.h"

namespace app {

class WebApp {
  public:
    // `saveRoot` is the folder the page keeps across visits; each variant saves in its own folder.
    WebApp(std::string variant, std::string contentDir, std::string saveRoot);
    // Opens the canvas, loads the content and boots the game; false with the reason.
    bool start(std::string& error);
    // One frame of the page: input, the game (and its bot when on), sound, drawing.
    void tick();
    // Runs one protocol command line and returns its JSON line (empty for a blank or comment line).
    std::string command(std::string_view line);

  private:
    void persistSaves();

    std::string variant_, contentDir_, saveRoot_;
    DesktopView view_;
    DesktopDevices devices_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<automation::ScriptContext> context_;
    std::ostringstream out_;
    std::unique_ptr<automation::ScriptRunner> runner_;
    int lines_ = 0;
    int persistedSaves_ = 0;
    std::chrono::steady_clock::time_point last_;
};

// Whether `variant` is a plain variant name (letters, digits and dashes): it comes from the page's
// address and names a content folder, so nothing else may reach the path.
bool isVariantName(std::string_view variant);

}  // namespace app
