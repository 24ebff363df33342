// The jellypress executable: plays in a window, or runs headless for scripts, bots and checks.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/Version.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/DesktopReplay.h"
#include "automation/replay/ReplayRun.h"
#include "automation/run/CommandLine.h"
#include "automation/run/HeadlessRun.h"

namespace {

app::DesktopOptions desktopOptions(const automation::CommandLine& c) {
    app::DesktopOptions d;
    d.variant = c.session.variant;
    d.contentDir = c.session.contentDir;
    d.storePath = c.session.storePath;
    d.scriptPath = c.scriptPath;
    d.screenshotPath = c.screenshotPath;
    d.frames = c.frames;
    d.developer = c.session.developer;
    d.scene = c.session.scene;
    d.fullscreen = c.fullscreen;
    d.replayPath = c.replayPath;
    d.replayUntil = c.untilFrame;
    d.replayForce = c.force;
    if (c.screenGiven) {
        d.width = c.session.width;
        d.height = c.session.height;
    }
    return d;
}

int runScript(const automation::CommandLine& c) {
    if (c.scriptPath == "-") return automation::runHeadlessScript(c, std::cin, std::cout, std::cerr);
    std::ifstream file(c.scriptPath);
    if (!file) {
        std::cerr << "jellypress: cannot read the script '" << c.scriptPath << "'\n";
        return 1;
    }
    return automation::runHeadlessScript(c, file, std::cout, std::cerr);
}

// A replay; its script (when given) runs once the replay has stopped.
int runReplay(const automation::CommandLine& c) {
    std::ifstream file;
    if (!c.scriptPath.empty() && c.scriptPath != "-") {
        file.open(c.scriptPath);
        if (!file) {
            std::cerr << "jellypress: cannot read the script '" << c.scriptPath << "'\n";
            return 1;
        }
    }
    return automation::runHeadlessReplay(c, c.scriptPath == "-" ? std::cin : file, std::cout, std::cerr);
}

}  // namespace

// A fatal error is caught here rather than left to terminate the process: unwinding closes the
// session, so the last save is flushed and a temporary store folder removed.
int main(int argc, char** argv) try {
    auto parsed = automation::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exit) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    const automation::CommandLine& c = parsed.line;
    if (c.version) {
        std::cout << "jellypress " << app::version() << " (revision " << app::sourceRevision() << ")\n";
        return 0;
    }
    if (c.checkContent) return automation::runContentCheck(c, std::cout, std::cerr);
    if (c.benchRender) {
        app::DesktopOptions d = desktopOptions(c);
        if (c.frames > 0) d.benchFrames = c.frames, d.frames = 0;  // --frames N times N frames
        return app::benchRender(d);
    }
    if (!c.headless && !c.replayPath.empty()) return app::runDesktopReplay(desktopOptions(c));
    if (!c.headless) return app::runDesktop(desktopOptions(c));
    if (!c.replayPath.empty()) return runReplay(c);
    if (!c.scriptPath.empty()) return runScript(c);
    if (c.autoplay) return automation::runAutoplayLevels(c, std::cout, std::cerr);
    std::cerr << "jellypress: --headless needs --script FILE, --autoplay or --check-content\n";
    return 2;
} catch (const std::exception& e) {
    std::cerr << "jellypress: fatal error: " << e.what() << '\n';
    return 1;
}
