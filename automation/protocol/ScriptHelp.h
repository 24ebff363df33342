#pragma once
// The text of `jellypress --help-script`: every script command on one line with an example.
#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct CommandHelp {
    std::string_view name, does, example;
};

// In the order the help prints them.
const std::vector<CommandHelp>& scriptCommandHelp();
std::string scriptHelpText();

}  // namespace automation
