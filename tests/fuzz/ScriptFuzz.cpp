// Feeds arbitrary bytes as an automation script through the line parser, the argument checks and
// every command, on a small session built in code. Whatever the input, each line must end in one
// answer, ok or an error: never a crash, a leak or undefined behaviour. A script may ask for
// millions of frames, so each input gets a frame budget: past it the run is asked to stop, as a
// stop signal would, and every frame loop must then end.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "../automation/ScriptFixture.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptLine.h"

namespace {

constexpr long long kFrameBudget = 120;

std::unique_ptr<game::GameSession> makeSession() {
    static const bool registered = [] {
        automationtest::registerTestTypes();
        return true;
    }();
    (void)registered;
    auto session = std::make_unique<game::GameSession>(game::SessionOptions{});
    auto scenes = std::make_shared<automationtest::CodeScenes>();
    scenes->builders["Loader"] = automationtest::buildLoader;
    scenes->builders["Level 1"] = automationtest::buildLevel;
    scenes->builders["Menu"] = automationtest::buildMenu;
    scenes->builders["Stage"] = automationtest::buildStage;
    session->useContent({{"Loader", "Level 1", "Menu", "Stage"}, scenes, {}});
    return session;
}

// The words of every line through the argument readers, whatever command they belong to.
void checkArguments(std::string_view text) {
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        automation::ScriptLine parsed = automation::splitScriptLine(line, ++number);
        if (!parsed.error.empty() && !parsed.words.empty()) __builtin_trap();  // a fault has no words
        for (const std::string& word : parsed.words) {
            std::string error;
            if (!automation::argNumber(word, "X", error) && error.empty()) __builtin_trap();
            error.clear();
            if (!automation::argCount(word, "N", error) && error.empty()) __builtin_trap();
            error.clear();
            if (!automation::argJson(word, error) && error.empty()) __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    checkArguments(text);

    auto session = makeSession();
    automation::ScriptContext context(*session);
    long long frames = 0;
    context.setFrameHook([&] {
        if (++frames >= kFrameBudget) context.requestQuit();
    });
    std::ostringstream out;
    automation::ScriptRunner runner(context, out);
    std::istringstream script{std::string(text)};
    runner.run(script);
    // Loops that ignore a stop request would run far past the budget (a few frames of a command's
    // own epilogue are allowed).
    if (frames > kFrameBudget + 4) __builtin_trap();
    return 0;
}
