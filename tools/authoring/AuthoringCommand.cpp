/*
 * Edits scene files through commands and keeps a variant's JSON in one stable form. A scene is
 * read into memory, changed by the command, built once in a scratch runtime and only then written
 * over its file, so each earlier failure returns before the disk is touched. Formatting walks the
 * variant's folder and skips the trial build. Both paths replace files through the same
 * temporary-file step and report problems as lines of text, an empty list meaning success.
 */
#include "authoring/AuthoringCommand.h"

#include <fstream>

#include "authoring/GridCommand.h"
#include "commands/CreateLevelEndCommand.h"
#include "engine/content/JsonFile.h"
#include "engine/content/JsonFormat.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/services/Authoring.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> texts(const engine::ContentErrors& errors) {
    std::vector<std::string> out;
    for (auto& e : errors) out.push_back(e.text());
    return out;
}

// Writes next to the file first, so an interrupted write never leaves half a scene.
bool writeFileAtomically(const fs::path& path, const std::string& text) {
    // The temporary file sits in the same folder, so the rename stays on one filesystem and swaps
    // the whole file at once.
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered text reaches the
        // temporary file first.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!(out << text)) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

std::vector<std::unique_ptr<AuthoringCommand>> allAuthoringCommands() {
    std::vector<std::unique_ptr<AuthoringCommand>> out;
    out.push_back(std::make_unique<GridCommand>());
    out.push_back(std::make_unique<CreateLevelEndCommand>());
    return out;
}

std::vector<std::string> runAuthoringCommand(AuthoringCommand& command, const fs::path& variantDir,
                                             const std::string& scene) {
    // Set before the library loads and the scene is built, so both run with the flag on.
    engine::Authoring::setAuthoring(true);
    engine::ContentLibrary library(variantDir);
    library.load();  // the scene below reports what it needs from a broken library
    fs::path file = library.scenePath(scene);
    engine::ContentErrors errors;
    auto doc = engine::readJsonFile(file, errors);
    if (!doc) return texts(errors);
    // The context refers to `doc` itself, so the command's edits are what gets built and written
    // below.
    AuthoringContext context{library, *doc, scene};
    if (std::string e = command.apply(context); !e.empty()) return {command.name() + ": " + e};
    // The runtime is declared before the scene that uses it, so it is destroyed after it.
    engine::Runtime scratch;
    engine::Scene check(scratch, scene, -1);
    if (!library.buildScene(*doc, file.string(), check, errors)) return texts(errors);
    if (!writeFileAtomically(file, engine::formatJson(*doc)))
        return {file.string() + ": cannot write the file"};
    return {};
}

std::vector<std::string> formatVariant(const fs::path& variantDir, bool checkOnly) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(variantDir, ec), end; !ec && it != end; it.increment(ec)) {
        // A temporary file such as a.json.tmp has the extension .tmp, so the walk passes over it.
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::string text;
        engine::ContentErrors errors;
        if (!engine::readTextFile(it->path(), text)) continue;
        auto doc = engine::parseJson(text, it->path().string(), errors);
        if (!doc) {
            // A file that does not parse adds its errors, and the walk goes on to the next one.
            auto t = texts(errors);
            out.insert(out.end(), t.begin(), t.end());
            continue;
        }
        std::string stable = engine::formatJson(*doc);
        // The comparison is on the exact text, so a file already in the stable form is not
        // rewritten.
        if (stable == text) continue;
        if (checkOnly)
            out.push_back(it->path().string() + ": not in the stable form (run jp-content format)");
        else if (!writeFileAtomically(it->path(), stable))
            out.push_back(it->path().string() + ": cannot write the file");
    }
    return out;
}

}  // namespace tools
