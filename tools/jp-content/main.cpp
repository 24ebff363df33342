// jp-content: checks content and runs the authoring commands on scene files.
//   jp-content check [--content DIR]            every scene and template of every variant
//   jp-content format [--content DIR] [--check] rewrite (or only report) files not in the stable form
//   jp-content grid --scene NAME [--variant V] --template ID --count N ...
#include <CLI/CLI.hpp>
#include <iostream>

#include "authoring/AuthoringCommand.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/services/Authoring.h"
#include "game/GameTypes.h"
#include "game/session/SessionPaths.h"

namespace {

namespace fs = std::filesystem;

// Any line at all counts as failure: the lines go to stderr and the exit code is 1. With none,
// okText goes to stdout and the code is 0.
int report(const std::vector<std::string>& lines, const std::string& okText) {
    for (auto& l : lines) std::cerr << l << "\n";
    if (lines.empty()) std::cout << okText << "\n";
    return lines.empty() ? 0 : 1;
}

std::vector<fs::path> variantDirs(const fs::path& contentDir) {
    std::vector<fs::path> out;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable "games" folder from throwing; the
    // result is then an empty list or the folders read so far. The order is whatever the file
    // system gives.
    for (fs::directory_iterator it(contentDir / "games", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) out.push_back(it->path());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Authoring::setAuthoring(true);
    // Types must be registered before content is read, because scenes and templates name their
    // components by type.
    game::registerGameTypes();
    CLI::App app{"jellypress content tool"};
    app.require_subcommand(1);
    // The content this build or install ships; the source tree's when neither is found.
    std::string contentDir = game::shippedContentDir();
    // Both fallbacks are settled before the option is added, so --content replaces them when given
    // and they stand otherwise.
    if (contentDir.empty()) contentDir = engine::defaultContentDir().string();
    std::string variant = "press";
    app.add_option("--content", contentDir, "content folder (holding games/<variant>/)");

    auto* check = app.add_subcommand("check", "load every scene and template of every variant");
    auto* format = app.add_subcommand("format", "rewrite content files in the stable form");
    bool checkOnly = false;
    format->add_flag("--check", checkOnly, "only list the files that are not in the stable form");

    auto commands = tools::allAuthoringCommands();
    // One scene and one variant variable serve every authoring subcommand, which works because
    // require_subcommand(1) lets exactly one be parsed.
    std::string scene;
    // The pointers are borrowed: CLI::App owns the subcommands and `commands` owns the command
    // objects, so both must live until the dispatch below.
    std::vector<std::pair<CLI::App*, tools::AuthoringCommand*>> subs;
    for (auto& c : commands) {
        auto* sub = app.add_subcommand(c->name(), c->description());
        sub->add_option("--scene", scene, "scene name (the file scenes/<name>.json)")->required();
        sub->add_option("--variant", variant, "game variant (default press)");
        c->addOptions(*sub);
        subs.emplace_back(sub, c.get());
    }
    // On bad arguments or --help this macro returns from main with CLI11's exit code, so the code
    // below sees parsed options only.
    CLI11_PARSE(app, argc, argv);

    if (check->parsed()) return report(engine::checkContent(contentDir), "content OK");
    if (format->parsed()) {
        std::vector<std::string> lines;
        std::vector<fs::path> folders = variantDirs(contentDir);
        std::error_code ec;
        // The shared folder lies beside "games", so variantDirs does not list it. It is optional
        // and is formatted last.
        if (fs::path shared = fs::path(contentDir) / "shared"; fs::is_directory(shared, ec))
            folders.push_back(shared);
        for (auto& v : folders) {
            auto part = tools::formatVariant(v, checkOnly);
            lines.insert(lines.end(), part.begin(), part.end());
        }
        return report(lines, checkOnly ? "content is in the stable form" : "content formatted");
    }
    for (auto& [sub, command] : subs)
        if (sub->parsed()) {
            fs::path dir = engine::ContentLibrary::variantDir(contentDir, variant);
            return report(tools::runAuthoringCommand(*command, dir, scene),
                          command->name() + ": wrote " + scene);
        }
    // A fallback for the compiler and for a subcommand with no branch above; a parsed one has
    // already returned.
    return 1;
}
