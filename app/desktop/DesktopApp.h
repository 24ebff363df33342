#pragma once
// Runs the game in a window (or SDL's offscreen driver) with rendering, sound and input.
#include <string>

namespace app {

struct DesktopOptions {
    std::string variant = "press";
    std::string contentDir;  // empty: the shipped content
    std::string storePath;   // empty: the player's save for the variant
    std::string scriptPath;  // optional automation script to run with rendering on
    std::string screenshotPath;  // with frames > 0: write a PNG after that many frames
    int frames = 0;
    int width = 540, height = 960;
};

// Returns the process exit code.
int runDesktop(const DesktopOptions& options);

}  // namespace app
