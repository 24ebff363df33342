#pragma once
// The authoring command framework: a command reads one scene file of a variant, changes its JSON,
// and the framework checks the result loads before writing it back in the stable form
// (engine/content/JsonFormat.h). A command that fails or produces content that does not load
// leaves the file untouched.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/TypeRegistry.h"

namespace CLI {
class App;
}

namespace tools {

struct AuthoringContext {
    engine::ContentLibrary& library;
    engine::Json& scene;  // the scene document, changed in place
    std::string sceneName;
};

class AuthoringCommand {
public:
    virtual ~AuthoringCommand() = default;
    virtual std::string name() const = 0;
    virtual std::string description() const = 0;
    // Declares the command's own options on its subcommand.
    virtual void addOptions(CLI::App& app) = 0;
    // Changes the scene document. Returns "" on success, else what went wrong.
    virtual std::string apply(AuthoringContext& context) = 0;
};

// Every command jp-content offers.
std::vector<std::unique_ptr<AuthoringCommand>> allAuthoringCommands();

// Applies `command` to scenes/<scene>.json of the variant and writes it back. Returns the errors
// (empty on success).
std::vector<std::string> runAuthoringCommand(AuthoringCommand& command, const std::filesystem::path& variantDir,
                                             const std::string& scene);

// Rewrites every JSON file of a variant in the stable form; with `checkOnly`, writes nothing and
// lists the files that are not in it instead. Returns those lines and any errors.
std::vector<std::string> formatVariant(const std::filesystem::path& variantDir, bool checkOnly);

}  // namespace tools
