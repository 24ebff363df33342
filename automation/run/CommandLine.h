#pragma once
// The jellypress command line: what to run and how the game session is set up.
#include <cstdint>
#include <string>
#include <vector>

#include "game/session/SessionOptions.h"

namespace automation {

struct CommandLine {
    game::SessionOptions session;
    bool headless = false;
    std::string scriptPath;  // "-" reads standard input
    bool strict = false;
    bool autoplay = false;
    int levels = 1;
    double seconds = 0;  // with --autoplay: game seconds to play instead of levels
    bool checkContent = false;
    std::string screenshotPath;
    int frames = 0;
    bool benchRender = false;
    bool fullscreen = false;  // the window starts in desktop fullscreen
    bool version = false;
    bool storeGiven = false;
    bool screenGiven = false;
    bool helpScript = false;       // print every script command and exit
    std::string replayPath;        // play this replay (headless: as fast as it can)
    std::int64_t untilFrame = -1;  // with replayPath: stop at this frame (-1: its end)
    bool force = false;            // with replayPath: play it even when the content differs
};

struct ParsedCommandLine {
    CommandLine line;
    bool exit = false;  // help was printed or the arguments were wrong
    int exitCode = 0;
    std::string message;  // help text or the error, for the caller to print
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);  // args without argv[0]

}  // namespace automation
