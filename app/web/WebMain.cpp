// The browser page's program: plays the variant the page names (first argument, "press" when none
// or not a plain name) and answers the page's protocol commands through jp_command.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/web/WebApp.h"

namespace {

std::unique_ptr<app::WebApp> webApp;

void webFrame() {
    webApp->tick();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* jp_command(const char* line) {
    static std::string answer;
    answer =
        webApp ? webApp->command(line ? line : "") : R"({"ok":false,"error":"the game has not started"})";
    return answer.c_str();
}

int main(int argc, char** argv) {
    std::string variant = argc > 1 ? argv[1] : "press";
    if (!app::isVariantName(variant)) {
        std::fprintf(stderr, "jellypress: '%s' is not a variant name; playing press\n", variant.c_str());
        variant = "press";
    }
    webApp = std::make_unique<app::WebApp>(variant, "/content", "/saves");
    std::string error;
    if (!webApp->start(error)) {
        std::fprintf(stderr, "jellypress: %s\n", error.c_str());
        webApp.reset();
        EM_ASM({
            if (Module.gameFailed) Module.gameFailed();
        });
        return 1;
    }
    EM_ASM({
        if (Module.gameStarted) Module.gameStarted();
    });
    // The browser calls the frame at its display rate; main returns to it and the game lives on.
    emscripten_set_main_loop(webFrame, 0, false);
    return 0;
}
