/*
 * Builds a small merge board with three merge-area holders and one lane, and plays it through
 * queued pointer input on a real physics world. The constructor prepares the gate template,
 * services and scene callback, and only then starts the level. The pointer helpers queue an event
 * and run one frame, so its effect can be checked when they return. Tests turn holders into screen
 * points, drag between them and let time pass for gates to settle.
 */
#include "tests/game/merge/MergeRig.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/Screen.h"

namespace mergetest {

using engine::SceneObject;

namespace {

// The detached root owns its children, and the raw pointers stay usable because moving the root
// into the template does not move the objects. The label and the body have separate renderers, so
// each can be given its own look.
std::shared_ptr<engine::Template> makeGateTemplate() {
    auto root = SceneObject::createDetached("Gate");
    root->setTag("Gate");
    auto* gate = root->addComponent<game::MergeGateController>();
    SceneObject* text = root->adoptChild(SceneObject::createDetached("LevelText"));
    text->addComponent<engine::MeshRenderer>();
    text->addComponent<engine::SceneText>();
    SceneObject* body = root->adoptChild(SceneObject::createDetached("Body"));
    body->addComponent<engine::MeshRenderer>();
    body->addComponent<engine::Outline>();
    gate->levelTextObject = text;
    gate->gateMesh = body;
    // Both lists need one entry per version, in the same order. Six entries make 0 to 5 the valid
    // versions and 6 the first one out of range.
    for (int v = 0; v < 6; ++v) {
        engine::Material m;
        m.mainTexture = "badge" + std::to_string(v);
        gate->levelTextMaterials.push_back(m);
        gate->objectMaterials.push_back({0.1f * static_cast<float>(v), 0, 0, 1});
    }
    return std::make_shared<engine::Template>("Gate", std::move(root));
}

SceneObject* makeHolder(engine::Scene& s, SceneObject& parent, const std::string& name, engine::Vec3 at,
                        game::HolderController::HolderType type) {
    SceneObject* o = s.createObject(name, &parent);
    o->setTag("Holder");
    o->setPosition(at);
    // Holders stand 2 units apart and the boxes are 1.6 wide, which leaves a 0.4 gap where a ray
    // hits neither.
    o->addComponent<engine::BoxCollider>()->size = {1.6f, 1, 1.6f};
    auto* renderer = o->addComponent<engine::MeshRenderer>();
    renderer->material().mainTexture = "grid";
    auto* h = o->addComponent<game::HolderController>();
    h->holderType = type;
    // The resting place of a settled gate relative to its holder; tests compare the gate's local
    // height with this 0.5.
    h->localPosition = {0, 0.5f, 0};
    h->gateScale = 1;
    return o;
}

}  // namespace

MergeRig::MergeRig() {
    // Gates can be lifted only while the gameplay panel is showing, so the level opens on it.
    options.startWithGamePlay = true;
    gateTemplate = makeGateTemplate();
    installServices();
    rt.emplaceService<engine::Screen>(1080, 1920);
    rt.emplaceService<engine::PhysicsWorld>(rt);
    extend = [this](engine::Scene& s, SceneObject&) {
        SceneObject* cam = s.createObject("Camera");
        cam->setTag(std::string(engine::Camera::kMainTag));
        cam->setPosition({0, 20, -14});  // the gates are dragged 15 units in front of it, above the board
        cam->setEulerAngles({50, 0, 0});
        cam->addComponent<engine::Camera>();
        SceneObject* boardObject = s.createObject("Board");
        boardObject->addComponent<game::MergeAreaController>()->objectPrefab = gateTemplate;
        // Emptied first so that building the scene again leaves no handles to old holders and the
        // indices stay right: 0 to 2 are the merge area at x -2, 0 and 2, and 3 is the lane.
        holders.clear();
        for (int i = 0; i < 3; ++i)
            holders.emplace_back(makeHolder(s, *boardObject, "Holder " + std::to_string(i + 1),
                                            {-2.0f + 2.0f * static_cast<float>(i), 0, 0},
                                            game::HolderController::HolderType::mergeArea)
                                     ->getComponent<game::HolderController>());
        holders.emplace_back(
            makeHolder(s, *boardObject, "Lane", {0, 0, 3}, game::HolderController::HolderType::inGame)
                ->getComponent<game::HolderController>());
    };
    // Subscribed before the level starts so no placement goes uncounted. The callback captures
    // this rig, and the event outlives it, hence the unsubscribe in the destructor.
    placedSubscription_ = game::MergeGateController::OnGateObjectPlaced.subscribe([this] { ++placedEvents; });
    startLevel();
    frames(1);
}

MergeRig::~MergeRig() {
    game::MergeGateController::OnGateObjectPlaced.unsubscribe(placedSubscription_);
}

// Gives null for a null holder, for an empty one, and for one whose gate is lifted by a drag.
game::MergeGateController* MergeRig::gateOn(game::HolderController* h) const {
    SceneObject* o = h ? h->GetCurrentObject() : nullptr;
    return o ? o->getComponent<game::MergeGateController>() : nullptr;
}

// Waits out the 0.1 s settle, so the gate returned can be picked up straight away.
game::MergeGateController* MergeRig::place(game::HolderController* h, int version) {
    SceneObject* o = board()->InstantiateGate(h->object(), version);
    seconds(0.2);
    return o ? o->getComponent<game::MergeGateController>() : nullptr;
}

engine::Vec2 MergeRig::screenOf(const game::HolderController* h) const {
    engine::Vec3 p = engine::Camera::main(rt)->worldToScreenPoint(h->object().position());
    return {p.x, p.y};
}

void MergeRig::down(engine::Vec2 p) {
    rt.input().queuePointerDown(p);
    frames(1);
}
void MergeRig::move(engine::Vec2 p) {
    rt.input().queuePointerMove(p);
    frames(1);
}
void MergeRig::up() {
    rt.input().queuePointerUp();
    frames(1);
}

// Five frames in all: the press, then moves at 25, 50, 75 and 100 percent of the way, the last
// exactly on the target. The finger stays down so a test can look at the tints before calling
// up().
void MergeRig::dragTo(engine::Vec2 from, engine::Vec2 to) {
    down(from);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps;
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

bool MergeRig::loggedError(const std::string& text) const {
    return logs->containsError(text);
}

}  // namespace mergetest
