#pragma once
// Runs the game in a window (or SDL's offscreen driver) with rendering, sound, rumble and input.
#include <cstdint>
#include <string>

namespace app {

struct DesktopOptions {
    std::string variant = "press";
    std::string contentDir;      // empty: the shipped content
    std::string storePath;       // empty: the player's save for the variant (scripts: a temporary one)
    std::string scriptPath;      // optional automation script to run with rendering on ("-": stdin)
    std::string screenshotPath;  // with frames > 0: write a PNG after that many frames
    int frames = 0;              // > 0: stop after this many frames
    int width = 540, height = 960;
    bool fullscreen = false;  // start in desktop fullscreen (F11 toggles)
    int benchFrames = 300;    // frames timed by benchRender

    bool developer = false;         // the start panels show the developer-page button
    std::string scene;              // start in this scene of the build instead of the first
    std::string replayPath;         // play this replay (DesktopReplay.h)
    std::int64_t replayUntil = -1;  // stop the replay at this frame (-1: its end)
    bool replayForce = false;       // play it even when the content differs
};

// Prints "jellypress: ERROR" on standard error; returns the exit code of a failed run, 1.
int reportFailure(const std::string& error);

// Plays the variant's content from its first scene (a script, when given, drives the run and
// boots it itself). The store is saved when the run ends. Returns the process exit code.
int runDesktop(const DesktopOptions& options);

// Plays `benchFrames` frames of the heaviest shipped press level (its bot steering) at the options'
// size as fast as the GL driver allows and prints "render: N frames of LEVEL at WxH in S s = F fps"
// with the drawing's share on standard output. Returns the process exit code (1 when no GL context
// can be made or the level cannot load).
int benchRender(const DesktopOptions& options);

}  // namespace app
