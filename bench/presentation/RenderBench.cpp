// Times real frames of the heaviest shipped level, played by its bot, through the desktop renderer.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/desktop/DesktopApp.h"

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::DesktopOptions options;
    if (argc > 1) options.benchFrames = std::max(1, std::atoi(argv[1]));
    return app::benchRender(options);
}
