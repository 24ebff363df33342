/*
 * Compares the asset's runtime type with each known class; an unlisted class becomes Other, which
 * gets no editor rows and no icon. A new kind needs a test here and a case in both eachRow and
 * Icons.
 */
#include "game/devtools/VariableKind.h"

#include <typeinfo>

#include "game/core/Variables.h"

namespace game {

VariableKind kindOf(const engine::Asset& asset) {
    const std::type_info& t = typeid(asset);
    if (t == typeid(IntListVariable)) return VariableKind::IntList;
    if (t == typeid(FloatListVariable)) return VariableKind::FloatList;
    if (t == typeid(BoolVariable)) return VariableKind::Bool;
    if (t == typeid(ClampVariable)) return VariableKind::Clamp;
    if (t == typeid(FloatVariable)) return VariableKind::Float;
    if (t == typeid(IntVariable)) return VariableKind::Int;
    if (t == typeid(StringVariable)) return VariableKind::String;
    if (t == typeid(UpgradeVariable)) return VariableKind::Upgrade;
    return VariableKind::Other;
}

}  // namespace game
