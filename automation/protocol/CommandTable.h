#pragma once
// The script commands by name, each with its argument count and usage text.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "automation/protocol/CommandResult.h"

namespace automation {

class ScriptContext;
using Args = std::vector<std::string>;  // the words after the command's name

struct CommandSpec {
    int minArgs = 0, maxArgs = 0;
    std::string usage;  // "frames N"
    std::function<CommandResult(ScriptContext&, const Args&)> run;
};

class CommandTable {
  public:
    void add(std::string name, CommandSpec spec) { specs_[std::move(name)] = std::move(spec); }
    const CommandSpec* find(const std::string& name) const {
        auto it = specs_.find(name);
        return it == specs_.end() ? nullptr : &it->second;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [name, _] : specs_) out.push_back(name);
        return out;
    }

    // Every command of the protocol.
    static const CommandTable& standard();

  private:
    std::map<std::string, CommandSpec> specs_;
};

// The command groups, each in its own source file.
void addSceneCommands(CommandTable& table);      // boot load scene frames wait until panel quit
void addPointerCommands(CommandTable& table);    // down move up tap drag click press type
void addInspectCommands(CommandTable& table);    // get field set parent text screen find
void addRecordCommands(CommandTable& table);     // store log analytics haptics sounds
void addAppCommands(CommandTable& table);        // background foreground autoplay screenshot
void addOperationCommands(CommandTable& table);  // call
void addAssetCommands(CommandTable& table);      // asset
void addTimeCommands(CommandTable& table);       // timescale tweens
void addReplayCommands(CommandTable& table);     // replay save

}  // namespace automation
