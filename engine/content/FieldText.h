#pragma once
// Small text helpers shared by the builders of objects and assets.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {

// "speed, target" — the fields of a type (bases first), for "expected one of" messages.
std::string fieldNames(const TypeInfo& type);

// List fields report a bad element as "[i]: what"; that index belongs to the JSON path, so it
// moves from the message onto `where`.
void moveIndexToPath(std::string& where, std::string& message);

// Ids that name files (scenes, templates): not empty, no path separators, no leading dot, no
// control characters. Content cannot reach outside its own folder through them.
bool isSafeFileId(const std::string& id);

}  // namespace engine
