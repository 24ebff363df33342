#pragma once
// Reading a command's arguments: numbers and JSON values, each failing with what was expected.
#include <optional>
#include <string>

#include "automation/ObjectJson.h"

namespace automation {

// Each returns nullopt and fills `error` ("X must be a number, got 'abc'") when malformed.
std::optional<double> argNumber(const std::string& text, const char* what, std::string& error);
std::optional<int> argCount(const std::string& text, const char* what, std::string& error);  // >= 0
std::optional<engine::Json> argJson(const std::string& text, std::string& error);

}  // namespace automation
