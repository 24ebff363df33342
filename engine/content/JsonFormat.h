#pragma once
// The stable, diff-friendly text form content files are written in: keys sorted, 2-space indent,
// short lists of numbers (vectors, colours) on one line, and numbers in their shortest form that
// reads back to the same value (as a 32-bit float when the value is exactly one, since every
// tuned number in content is).
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {

std::string formatJson(const Json& value);

// The shortest text of a number that reads back to the same value.
std::string formatNumber(double value);

}  // namespace engine
