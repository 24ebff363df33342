/*
 * Builds the small world the runner tests share: a straight track with a follower, and under it a
 * player carrying a stub machine, with services for storage, tweens, haptics and physics. The
 * constructor leaves the player already running, and tests then add cubes, gates or tagged
 * triggers and bring them into contact through touch(), which calls the player's handler without
 * moving anything. Because objects are found by child index in several places, the order in which
 * children are created here is part of the contract with the tests.
 */
#include "tests/game/runner/RunnerRig.h"

#include "engine/core/Scene.h"
#include "engine/path/Path.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpringBone.h"
#include "game/GameTypes.h"
#include "game/core/Data.h"
#include "game/runner/PressedObjectMovement.h"

namespace runnertest {

using engine::SceneObject;

namespace {

// Creates the object through the parent's scene, so the parent must already be in one. Detached
// trees use adoptChild() instead.
SceneObject* child(SceneObject& parent, const std::string& name, bool active = true) {
    SceneObject* o = parent.scene()->createObject(name, &parent);
    o->setActive(active);
    return o;
}

void buildMachine(SceneObject& player) {
    SceneObject* m = child(player, "Machine");
    // These five fill indices 0 to 4 and put the roller at 5, the sheet template at 6, the
    // indicator at 7, the particles at 8 and the health bar at 9. Insert nothing between them.
    for (int i = 0; i < 5; ++i) child(*m, "Part " + std::to_string(i));
    child(*m, "Roller", false)->addComponent<engine::MeshRenderer>();
    SceneObject* strip = child(*m, "SheetTemplate", false);
    strip->addComponent<engine::SkinnedMeshRenderer>();
    child(*strip, "Scroll", false)->addComponent<engine::MeshRenderer>();
    child(*m, "Indicator", false);
    SceneObject* particles = child(*m, "Particles");
    // The tests read sparkle as child 0 and smoke as child 1. Both start inactive, so seeing one
    // active means that the press switched it on.
    child(*particles, "Sparkle", false);
    child(*particles, "Smoke", false);
    child(*m, "HealthBar", false);
}

// Keeps the cube's layout, with the base at child 0 and the skinned body at child 1.
std::shared_ptr<engine::Template> makeSheetTemplate() {
    auto root = SceneObject::createDetached("Sheet");
    root->addComponent<game::PressedObjectMovement>();
    root->adoptChild(SceneObject::createDetached("Base"));
    root->adoptChild(SceneObject::createDetached("Skin"))->addComponent<engine::SkinnedMeshRenderer>();
    return std::make_shared<engine::Template>("Sheet", std::move(root));
}

}  // namespace

// The runtime owns the services, and the store and tween members merely refer to them, so they are
// usable only while it lives.
RunnerRig::RunnerRig()
    : store(rt.emplaceService<engine::Store>()), tweens(rt.emplaceService<engine::TweenSystem>(rt)) {
    game::registerGameTypes();
    // Attached before the scene is built, so messages logged during setup can be checked too. The
    // destructor detaches it.
    rt.log().addSink(logs);
    rt.emplaceService<engine::Haptics>(haptics);
    rt.emplaceService<engine::PhysicsWorld>(rt);
    rt.activeScene().goLive();
    store.setString(game::Data::Vibration, game::Data::Enabled);
    playerSpeed->Value = 6;
    limits->MinValue = -2;
    limits->MaxValue = 2;
    sheetTemplate = makeSheetTemplate();

    track = scene().createObject("Track");
    auto* path = track->addComponent<engine::Path>();
    // A straight line of 100 units along z, which makes one unit one percent of the path and keeps
    // the expected positions easy to work out.
    path->controlPoints = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    follower = track->addComponent<engine::PathFollower>();
    follower->path = path;
    SceneObject* p = child(*track, "Player");
    p->setTag("Player");
    // The machine is complete before the controller is added and runs its first frame.
    buildMachine(*p);
    player = p->addComponent<game::PlayerController>();
    player->playerSpeed = playerSpeed;
    player->platformLimits = limits;
    // Lets the new components start before the gameplay panel is reported as shown.
    rt.frame();
    player->SetGameplayPanelVariable();
    rt.frame();  // the first movement frame finds the follower and starts it
}

RunnerRig::~RunnerRig() {
    rt.log().removeSink(logs);
}

// A failed assert leaves this function but not the calling test, which carries on without the
// contact having happened.
void RunnerRig::touch(SceneObject& o) {
    auto* collider = o.getComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr) << o.name();
    player->onTriggerBegin(*collider);
}

// Writes to the store and tells no one. Call it before the components that read the levels are
// created, or raise the upgrade event afterwards.
void RunnerRig::setUpgradeLevels(int press, int power) {
    store.setInt(game::Data::LevelKey(game::Data::Press), press);
    store.setInt(game::Data::LevelKey(game::Data::Power), power);
}

SceneObject* RunnerRig::tagged(const std::string& name, const std::string& tag) {
    SceneObject* o = scene().createObject(name);
    o->setTag(tag);
    o->addComponent<engine::BoxCollider>()->isTrigger = true;
    return o;
}

// Builds a cube with base, body and label as children 0, 1 and 2, the indices the press tests use.
SceneObject* RunnerRig::cube(float power, engine::Color color, float z) {
    SceneObject* c = tagged("Cube " + std::to_string(power), "Cube");
    c->setPosition({0, 0, z});
    child(*c, "Base");
    SceneObject* body = child(*c, "Body");
    body->addComponent<engine::SkinnedMeshRenderer>()->material().color = color;
    child(*c, "Label")->addComponent<engine::SceneText>();
    auto* rb = c->addComponent<engine::Rigidbody>();
    // Starts kinematic, so a later change to non-kinematic shows that the cube was thrown.
    rb->isKinematic = true;
    rb->useGravity = false;
    c->addComponent<engine::SpringBone>();
    auto* pressed = c->addComponent<game::PressedObjectController>();
    pressed->power = power;
    pressed->pressedVersion = sheetTemplate;
    // With ten bones, the number hidden reads as tenths of the cube. They hang under the body and
    // go with it when it is destroyed.
    for (int i = 0; i < 10; ++i) pressed->bones.emplace_back(child(*body, "Bone " + std::to_string(i)));
    return c;
}

SceneObject* RunnerRig::gate(game::GateBuffType type, float amount, SceneObject* parent) {
    // Built aside and then placed, as content is, so the gate's creation sees its fields.
    auto g = SceneObject::createDetached("Gate");
    g->setTag("Gate");
    g->addComponent<engine::BoxCollider>()->isTrigger = true;
    SceneObject* positive = g->adoptChild(SceneObject::createDetached("Positive"));
    SceneObject* negative = g->adoptChild(SceneObject::createDetached("Negative"));
    g->adoptChild(SceneObject::createDetached("Sign"))->addComponent<engine::BoxCollider>();
    auto* label = g->adoptChild(SceneObject::createDetached("Label"))->addComponent<engine::SceneText>();
    auto* gc = g->addComponent<game::GateController>();
    gc->currentGateBuffType = type;
    gc->BuffAmount = amount;
    gc->GateText = label;
    gc->PositiveModel = positive;
    gc->NegativeModel = negative;
    // Ownership passes to the parent or the scene, and the returned pointer merely refers to the
    // gate. The label and model pointers set above stay valid, because the tree is handed over and
    // not copied.
    return parent ? parent->adoptChild(std::move(g)) : scene().adoptRoot(std::move(g));
}

}  // namespace runnertest
