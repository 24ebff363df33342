#pragma once
// One line of an automation script split into its words: arguments are separated by spaces, an
// argument with spaces is written in double quotes, and inside quotes \" and \\ stand for a quote
// and a backslash. Blank lines and lines starting with '#' hold no command.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

struct ScriptLine {
    int number = 0;                  // 1-based line number in the script
    std::vector<std::string> words;  // empty: nothing to run
    std::string error;               // a quoting fault; words is then empty
};

ScriptLine splitScriptLine(std::string_view text, int number);

}  // namespace automation
