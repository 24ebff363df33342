#pragma once
// The kind of a tunable value asset as the tuning page tells them apart: by the asset's exact
// class, so a class derived from one of these is not taken for it.
#include "engine/core/Asset.h"

namespace game {

enum class VariableKind { IntList, FloatList, Bool, Clamp, Float, Int, String, Upgrade, Other };

VariableKind kindOf(const engine::Asset& asset);

}  // namespace game
