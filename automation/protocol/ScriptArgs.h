#pragma once
// Reading a command's arguments: numbers and JSON values, each failing with what was expected.
#include <optional>
#include <string>

#include "automation/protocol/ObjectJson.h"

namespace automation {

// Each returns nullopt and fills `error` ("X must be a number, got 'abc'") when malformed.
std::optional<double> argNumber(const std::string& text, const char* what, std::string& error);
// A whole number from 0 to `max`.
std::optional<int> argCount(const std::string& text, const char* what, std::string& error,
                            int max = 1'000'000'000);
std::optional<engine::Json> argJson(const std::string& text, std::string& error);
// A value for a field or argument of `kind`: JSON, or for kinds whose values are names (text,
// enumerations, references) also an unquoted word, so scripts need not quote a path or a name.
std::optional<engine::Json> argValue(const std::string& text, engine::FieldKind kind, std::string& error);

}  // namespace automation
