#pragma once
// The value one store key holds.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using StoreValue = std::variant<std::int32_t, float, std::string>;

}  // namespace engine
