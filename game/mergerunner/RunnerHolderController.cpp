/*
 * Keeps one board cell in step with the saved settings. SetCurrentObject writes the type and level
 * of the object held, and the first frame reads them back and has the manager recreate the object.
 * A separate base flag marks the cell whose object is equipped: it switches the cell's light in
 * the manager's Grid, blocks selection, and leads to the holder being reported to the manager as
 * the current one for its type.
 */
#include "game/mergerunner/RunnerHolderController.h"

#include <cctype>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/StoredSettings.h"
#include "game/core/Data.h"
#include "game/mergerunner/RunnerMergeAreaController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"
#include "game/mergerunner/RunnerMergeGateController.h"

namespace game {

// Seeds a fresh save with level 1 of both types. The IngameObjectSaved flag makes this happen
// once, so later starts keep what the player has equipped.
void RunnerHolderController::onCreate() {
    if (holderType != HolderType::inGame || Data::GetInt(Data::IngameObjectSaved, 0) != 0) return;
    Data::SetInt(Data::IngameWeapon, 1);
    Data::SetInt(Data::IngameMetal, 1);
    Data::SetInt(Data::IngameObjectSaved, 1);
    Data::Save();
}

void RunnerHolderController::onFirstFrame() {
    // The rebuild comes first because BaseReportStart looks for the object among this holder's
    // children.
    InitializeSavedObjects();
    if (holderType == HolderType::mergeArea && GetBaseHolder()) BaseReportStart();
}

void RunnerHolderController::InitializeSavedObjects() {
    engine::Store* store = Data::store();
    if (!store) return;
    const engine::Vec2 saved = engine::StoredSettings::getVector2(*store, objectKey(), log());
    // The saved pair holds the type in x and the level in y, both counted from 1: (2, 3) is
    // ObjectType2 at level 3, and (0, 0) is an empty cell.
    const int type = static_cast<int>(std::trunc(saved.x));
    const int level = static_cast<int>(std::trunc(saved.y));
    if (type == 0 && level == 0) {
        // A base flag without an object (the app stopped while a merge was moving): nothing is
        // equipped here any more.
        if (Data::GetInt(baseKey(), 0) == 1) Data::SetInt(baseKey(), 0);
        return;
    }
    // A half-empty pair such as (0, 3) ends up here too. The cell stays empty and the stored value
    // is left as it was.
    if ((type != 1 && type != 2) || level < 1 || level > RunnerMergeGateController::kVersionCount) {
        log().error("RunnerHolderController: the saved board value \"" + objectKey() +
                    "\" names no object (type " + std::to_string(type) + ", level " + std::to_string(level) +
                    "); skipped");
        return;
    }
    auto* manager = RunnerMergeGameManager::Instance();
    if (!manager) {
        object().logError("RunnerHolderController: no RunnerMergeGameManager to rebuild the saved object");
        return;
    }
    engine::SceneObject* o =
        manager->CreatedObject(type == 1 ? Data::ObjectType1 : Data::ObjectType2, level, object().position());
    auto* gate = o ? o->getComponent<RunnerMergeGateController>() : nullptr;
    if (!gate) return;
    // Set before GatePlaced, so the placing starts from an object of no size.
    o->setLocalScale({0, 0, 0});
    gate->GatePlaced(&object());
}

engine::SceneObject* RunnerHolderController::IsHolderSelectable() {
    // The object of a base cell cannot be picked up. The occupancy test runs first, so an empty
    // cell skips the flag lookup and its light update.
    if (!IsOccupied() || GetBaseHolder()) return nullptr;
    return HolderController::IsHolderSelectable();
}

void RunnerHolderController::SetCurrentObject(engine::SceneObject* _currentObject) {
    HolderController::SetCurrentObject(_currentObject);
    auto* gate = _currentObject ? _currentObject->getComponent<RunnerMergeGateController>() : nullptr;
    engine::Vec2 value{};
    // Both enums start at 0, so one is added to each: type value 1 with version value 2 is saved
    // as (2, 3). Without a gate the pair stays (0, 0), which reads back as empty.
    if (gate)
        value = {static_cast<float>(gate->objectType) + 1,
                 static_cast<float>(gate->GetAvailableVersion()) + 1};
    engine::Store* store = Data::store();
    // A rebuilt board settles every object again on its own holder: nothing to write then.
    if (!store || store->getString(objectKey(), "") == engine::StoredSettings::encodeVector2(value)) return;
    engine::StoredSettings::setVector2(*store, objectKey(), value);
    store->save();
}

int RunnerHolderController::cellNumber() const {
    const std::string& name = object().name();
    // The number is the first two characters of the object's name: "07" gives 7. Other names give
    // 0, which SetLight rejects. The casts matter because isdigit is undefined for negative char
    // values.
    if (name.size() < 2 || !std::isdigit(static_cast<unsigned char>(name[0])) ||
        !std::isdigit(static_cast<unsigned char>(name[1])))
        return 0;
    return (name[0] - '0') * 10 + (name[1] - '0');
}

// More than a getter: each call also sets the cell's light to match the saved flag.
bool RunnerHolderController::GetBaseHolder() {
    const bool flag = Data::GetInt(baseKey(), 0) == 1;
    SetLight(flag);
    return flag;
}

void RunnerHolderController::SetBaseHolder(bool baseBool) {
    // The flag is saved before the light is touched, so it holds even when SetLight finds no light
    // for this cell.
    Data::SetInt(baseKey(), baseBool ? 1 : 0);
    Data::Save();
    SetLight(baseBool);
    if (baseBool) BaseReport();
}

void RunnerHolderController::SetLight(bool baseBool) {
    auto* manager = RunnerMergeGameManager::Instance();
    engine::SceneObject* grid = manager ? manager->Grid.get() : nullptr;
    const int n = cellNumber();
    if (!grid || n < 1 || static_cast<std::size_t>(n) > grid->childCount()) {
        object().logError("RunnerHolderController: no cell light " + std::to_string(n) +
                          " in the manager's Grid for this holder");
        return;
    }
    // Cells count from 1 and Grid children from 0, so cell 7 lights child 6.
    grid->child(static_cast<std::size_t>(n - 1))->setActive(baseBool);
}

void RunnerHolderController::report(engine::SceneObject* typed) {
    auto* manager = RunnerMergeGameManager::Instance();
    if (!manager || !typed) return;
    // The tag picks the slot, and an object with any tag other than ObjectType1 fills the second
    // one.
    if (typed->compareTag(Data::ObjectType1))
        manager->currentObjectType1 = &object();
    else
        manager->currentObjectType2 = &object();
}

void RunnerHolderController::BaseReport() {
    auto* board = RunnerMergeAreaController::Instance();
    engine::SceneObject* dropped = board ? board->selectedObject.get() : nullptr;
    // The object selected on the board takes precedence over the one this holder has, which is the
    // fallback when nothing is selected.
    report(dropped ? dropped : GetCurrentObject());
}

void RunnerHolderController::BaseReportStart() {
    // Startup goes by the first child rather than the board's selection; an empty holder passes
    // null, which report ignores.
    report(object().childCount() > 0 ? object().child(0) : nullptr);
}

void RunnerHolderController::Back2theArea() {
    // The flag is cleared before the gate resets the skin, so code reached from there already
    // finds this cell no longer a base.
    SetBaseHolder(false);
    auto* gate = currentGate ? currentGate->getComponent<RunnerMergeGateController>() : nullptr;
    if (gate) gate->ResetSkinFunc();
}

}  // namespace game
