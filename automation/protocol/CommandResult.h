#pragma once
// What one script command produced: a value, or an error that says what went wrong.
#include <string>

#include "automation/protocol/ObjectJson.h"

namespace automation {

struct CommandResult {
    bool ok = true;
    OJson value;  // null unless the command reports something
    std::string error;

    static CommandResult success(OJson value = nullptr) { return {true, std::move(value), {}}; }
    static CommandResult failure(std::string error) { return {false, nullptr, std::move(error)}; }
};

}  // namespace automation
