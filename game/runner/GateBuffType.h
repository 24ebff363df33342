#pragma once
// The buff a gate gives. Stored content names the kinds by these names; the values are fixed.
#include <cstdint>
#include <string>

namespace game {

enum class GateBuffType : std::int32_t { Length = 0, Power = 1, Range = 2, FireRate = 3 };

// The code name of a kind ("FireRate"); "" for a value outside the enumeration.
std::string gateBuffTypeName(GateBuffType type);

}  // namespace game
