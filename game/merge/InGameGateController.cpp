/*
 * Decides on every update whether the gate may shoot, and passes the answer to its shooter as
 * canShoot. While armed, it also copies power, range and fire rate for the gate's version from
 * three list assets and turns the shooter to match the holder. If a needed component or asset is
 * missing, it logs that and disables itself.
 */
#include "game/merge/InGameGateController.h"

#include "engine/core/TypeRegistry.h"
#include "game/merge/HolderController.h"
#include "game/merge/MergeGateController.h"
#include "game/merge/MergeGateLevelController.h"
#include "game/minigames/Shooter.h"

namespace game {

namespace {

// Versions past the end use the last value: with {1, 2, 4}, version 1 gives 2 and version 7 gives
// 4. An empty list gives 0.
float byVersion(const FloatListVariable& asset, int version) {
    const std::vector<float>& values = asset.Value;
    if (values.empty()) return 0;
    auto i = static_cast<std::size_t>(version);
    return i < values.size() ? values[i] : values.back();
}

}  // namespace

// Gate and holder must point at each other. Lifting clears the holder's currentGate, so a dragged
// gate fails here even while its own currentHolder is still set.
bool InGameGateController::onInGameHolder(const MergeGateController& gate) {
    auto* holder = gate.currentHolder ? gate.currentHolder->getComponent<HolderController>() : nullptr;
    return gate.isSelectable && holder && holder->GetHolderType() == HolderController::HolderType::inGame &&
           holder->GetCurrentObject() == &gate.object();
}

void InGameGateController::onUpdate() {
    auto* gate = getComponent<MergeGateController>();
    const bool tuned = powerByVersion && rangeByVersion && fireRateByVersion;
    if (!gate || !shooter || !tuned) {
        if (!gate) object().logError("InGameGateController: no MergeGateController on the gate");
        if (!shooter) object().logError("InGameGateController: no shooter on the gate");
        if (!tuned)
            object().logError(
                "InGameGateController: powerByVersion, rangeByVersion and fireRateByVersion each need a "
                "FloatListVariable asset; the gate holds fire");
        setEnabled(false);  // once: the gate stays as it is, without play
        return;
    }
    isArmed = onInGameHolder(*gate) && MergeGateLevelController::IsWaveRunning();
    // The shooter gets its values and turn before canShoot is raised. canShoot is written when
    // false too, so the gate stops firing once the wave ends or it is lifted.
    if (isArmed) arm(*shooter, *gate);
    shooter->canShoot = isArmed;
}

// Relies on onInGameHolder having confirmed currentHolder, which is dereferenced below. The lists
// are read again on every armed update, so a new version or an edited asset takes effect at the
// next one.
void InGameGateController::arm(Shooter& s, const MergeGateController& gate) {
    const int version = gate.GetAvailableVersion();
    s.power = byVersion(*powerByVersion, version);
    s.range = byVersion(*rangeByVersion, version);
    s.fireRate = byVersion(*fireRateByVersion, version);
    constexpr engine::Vec3 kSettledTurn{0, 90, 0};
    // The quarter turn about y is applied in the holder's own frame, so the shooter follows
    // however the holder is turned.
    s.object().setRotation(gate.currentHolder->rotation() * engine::Quat::euler(kSettledTurn));
}

void InGameGateController::reflect(engine::TypeBuilder<InGameGateController>& t) {
    t.field("powerByVersion", &InGameGateController::powerByVersion)
        .field("rangeByVersion", &InGameGateController::rangeByVersion)
        .field("fireRateByVersion", &InGameGateController::fireRateByVersion)
        .field("shooter", &InGameGateController::shooter)
        .field("isArmed", &InGameGateController::isArmed);
}

}  // namespace game
