/*
 * Makes board objects from a type name and a level, starts the run, and checks the saved board
 * against the scene. A created object comes from one of two templates and is switched to its
 * version by RunnerMergeGateController::ActivateGate before the caller gets it. The start button
 * leads to StartGameButton, where slideActive turns later presses away. The check of saved values
 * runs at the first frame and only reads the store.
 */
#include "game/mergerunner/RunnerMergeGameManager.h"

#include <cctype>
#include <set>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/core/Data.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeGateController.h"

namespace game {

void RunnerMergeGameManager::onCreate() {
    // A manager that fails to register must not subscribe, or one press would reach two managers.
    if (!registerInstance()) return;
    if (startButton) startButton->onClick.subscribe(this, &RunnerMergeGameManager::StartGameButton);
}

void RunnerMergeGameManager::onDestroy() {
    if (startButton) startButton->onClick.unsubscribe(this, &RunnerMergeGameManager::StartGameButton);
}

void RunnerMergeGameManager::onFirstFrame() {
    if (!ObjectType1 || !ObjectType2)
        object().logError("RunnerMergeGameManager: an object template is missing");
    if (!Grid) object().logError("RunnerMergeGameManager: no Grid of cell lights");
    reportForeignHolders();
}

engine::SceneObject* RunnerMergeGameManager::CreatedObject(std::string_view objectName, int objectLevel,
                                                           engine::Vec3 gatePosition) {
    // Points at the template field itself, so two failures stay apart until the test below: an
    // unknown name gives a null pointer, a known name with nothing assigned gives an empty
    // template. Both log and return null.
    const std::shared_ptr<engine::Template>* prefab = objectName == Data::ObjectType1   ? &ObjectType1
                                                      : objectName == Data::ObjectType2 ? &ObjectType2
                                                                                        : nullptr;
    if (!prefab || !*prefab) {
        object().logError("RunnerMergeGameManager: no template for the object type \"" +
                          std::string(objectName) + "\"");
        return nullptr;
    }
    engine::SceneObject* o =
        (*prefab)->instantiate(*object().scene(), gatePosition, engine::Quat::identity());
    if (!o) return nullptr;
    auto* gate = o->requireComponent<RunnerMergeGateController>();
    // An object without the gate component could not be shown or merged, so it is removed rather
    // than left loose in the scene.
    if (!gate) {
        o->destroy();
        return nullptr;
    }
    // Levels count from 1 and versions from 0, so level 3 activates version 2. A level out of
    // range is logged by ActivateGate, and the object is still returned.
    gate->ActivateGate(objectLevel - 1);
    return o;
}

void RunnerMergeGameManager::StartGameButton() {
    if (slideActive) return;
    slideActive = true;
    if (playerCam) playerCam->setActive(true);
    if (startButton) startButton->object().setActive(false);
    if (boardControls) boardControls->setActive(false);
}

// A saved holder value is a key that begins with two digits; one whose holder has gone from the
// scene cannot be rebuilt, and says so rather than vanish without a word.
void RunnerMergeGameManager::reportForeignHolders() const {
    engine::Store* store = Data::store();
    if (!store) return;
    std::set<std::string> names;
    for (engine::SceneObject* o : object().scene()->findWithTag("Holder"))
        if (o->getComponent<RunnerHolderController>()) names.insert(o->name());
    for (const std::string& key : store->keys()) {
        // The length test comes first because key[1] needs two characters. The casts matter too:
        // isdigit is undefined for a negative char.
        if (key.size() < 2 || !std::isdigit(static_cast<unsigned char>(key[0])) ||
            !std::isdigit(static_cast<unsigned char>(key[1])))
            continue;
        // A base flag is stored under the holder's name plus "0". With a holder named "03", the
        // key "03" matches directly and "030" matches once its last character is cut off.
        const bool flag = key.back() == '0' && names.count(key.substr(0, key.size() - 1));
        if (names.count(key) || flag) continue;
        log().error("RunnerMergeGameManager: the saved board value \"" + key +
                    "\" names no holder in this scene; skipped");
    }
}

void RunnerMergeGameManager::reflect(engine::TypeBuilder<RunnerMergeGameManager>& t) {
    t.field("ObjectType1", &RunnerMergeGameManager::ObjectType1)
        .field("ObjectType2", &RunnerMergeGameManager::ObjectType2)
        .field("Grid", &RunnerMergeGameManager::Grid)
        .field("currentObjectType1", &RunnerMergeGameManager::currentObjectType1)
        .field("currentObjectType2", &RunnerMergeGameManager::currentObjectType2)
        .field("slideActive", &RunnerMergeGameManager::slideActive)
        .field("playerCam", &RunnerMergeGameManager::playerCam)
        .field("startButton", &RunnerMergeGameManager::startButton)
        .field("boardControls", &RunnerMergeGameManager::boardControls);
}

}  // namespace game
