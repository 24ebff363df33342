/*
 * Builds a small idle world in code and gives tests handles to drive it by hand. The constructor
 * sets up the services, two resource types, the mode controller, the joystick and the character;
 * tests then add zones and sites, which take their resources from those types. Carried resources
 * are instantiated from the same templates that zones are given, so tests can compare them by
 * type. The joystick reaches the character last, after a first frame has run.
 */
#include "tests/game/idle/IdleRig.h"

#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpriteRenderer.h"
#include "game/GameTypes.h"

namespace idletest {

using engine::SceneObject;

// The two services are bound in the initializer list because store and tweens are references.
IdleRig::IdleRig()
    : store(rt.emplaceService<engine::Store>()), tweens(rt.emplaceService<engine::TweenSystem>(rt)) {
    game::registerGameTypes();
    rt.emplaceService<engine::PhysicsWorld>(rt);
    rt.activeScene().goLive();
    wood = type("Wood");
    stone = type("Stone");

    SceneObject* g = scene().createObject("GameController");
    game = g->addComponent<game::ArcadeIdleGameController>();
    game->resourceCollectTime = 0.2f;
    // Timings, speed and capacity live in shared assets, so a test can change a Value in mid-run,
    // as the capacity test does, without touching the components.
    creationTime->Value = 0.5f;
    game->resourceCreationTime = creationTime;
    game->zoneFillSpeed = 360;

    SceneObject* pad = box(canvas, "Joystick", {0, -500}, {200, 200});  // centre (500, 500), radius 100
    stick = pad->addComponent<engine::Joystick>();

    playerSpeed->Value = 5;
    SceneObject* p = scene().createObject("Player");
    p->setTag("Player");
    // The rig builds no floor, so with gravity on the character would fall away from height 0.
    p->addComponent<engine::Rigidbody>()->useGravity = false;
    p->addComponent<engine::SphereCollider>()->radius = 0.4f;
    p->addComponent<engine::Animator>();
    player = p->addComponent<game::IdlePlayerController>();
    player->playerSpeed = playerSpeed;
    capacity->Value = 5;
    player->maxResourceCapacity = capacity;
    player->collectedResourceTarget = scene().createObject("Back", p);
    marker = scene().createObject("Max", p);
    marker->setActive(false);
    player->maxText = marker;
    rt.frame(0.02f);
    player->joystick = stick;  // as the gameplay panel hands it over
}

// Takes the sink that logged() searches back out of the log before the base fixture is torn down.
IdleRig::~IdleRig() {
    rt.log().removeSink(logs);
}

// Makes a resource type with its own template object. The detached root is moved into the
// template, which owns it from then on; copies enter the scene through instantiate. The height of
// 0.5 is the step between stacked items, so the second one up sits at y 0.5.
std::shared_ptr<game::ArcadeIdleResources> IdleRig::type(const std::string& name) {
    auto root = SceneObject::createDetached(name);
    root->setTag("Resource");
    root->addComponent<engine::MeshRenderer>();
    auto t = std::make_shared<game::ArcadeIdleResources>();
    t->setId(name);
    t->resourcePrefab = std::make_shared<engine::Template>(name, std::move(root));
    t->resourceString = name;
    t->resourceHeight = 0.5f;
    return t;
}

namespace {

// A zone's own object: tagged, a trigger volume and a ring.
SceneObject* zoneObject(engine::Scene& scene, const std::string& name) {
    SceneObject* z = scene.createObject(name);
    z->setTag("Zone");
    auto* box = z->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The ring must be the first child created, because collectZone and site both fetch it as
    // child 0.
    scene.createObject("Ring", z)->addComponent<engine::SpriteRenderer>();
    return z;
}

}  // namespace

game::CollectZoneController* IdleRig::collectZone(std::shared_ptr<game::ArcadeIdleResources> data,
                                                  int capacity) {
    // The name is read from data here, before data is moved into the zone further down; swapping
    // the two would read an empty pointer. The type must not be null.
    SceneObject* z = zoneObject(scene(), data->resourceString + " Zone");
    z->setPosition({10, 0, 10});  // out of the character's way: tests step in by hand
    SceneObject* max = scene().createObject("Max", z);
    max->setActive(false);
    auto* zone = z->addComponent<game::CollectZoneController>();
    zone->zoneSpriteRenderer = z->child(0)->getComponent<engine::SpriteRenderer>();
    zone->createdResorucesParent = scene().createObject("Pile", z);
    zone->maxText = max;
    zone->resourceData = std::move(data);
    zone->totalCapacity = capacity;
    zone->resourceTextField = scene().createObject("Label", z)->addComponent<engine::SceneText>();
    return zone;
}

// Needs keep the order given, so neededResources[0] is the first pair passed. The site stands well
// away from the character at the origin, as the collect zones do.
game::GenerateZoneController* IdleRig::site(
    std::vector<std::pair<std::shared_ptr<game::ArcadeIdleResources>, int>> needs) {
    SceneObject* z = zoneObject(scene(), "Site");
    z->setPosition({-10, 0, 10});
    auto* site = z->addComponent<game::GenerateZoneController>();
    site->zoneSpriteRenderer = z->child(0)->getComponent<engine::SpriteRenderer>();
    site->creationZoneTarget = scene().createObject("Delivered", z);
    site->creationZoneTextField = scene().createObject("Title", z)->addComponent<engine::SceneText>();
    for (auto& [t, n] : needs) site->neededResources.push_back({t, n});
    return site;
}

// Makes a fresh copy and hands it straight to the character, so a test can build a stack without a
// zone or any waiting.
void IdleRig::carry(const std::shared_ptr<game::ArcadeIdleResources>& data) {
    SceneObject* r = data->resourcePrefab->instantiate(scene());
    player->GetResource(*r, data);
}

// Presses at the pad's centre and drags from there; with a radius of 100, an axis of 1 is 100
// pixels, so {0, -1} ends at (500, 400). No release follows, so the deflection lasts until the
// next call.
void IdleRig::deflect(engine::Vec2 axes) {
    stick->pointerDown({{500, 500}, {500, 500}, {}});
    stick->drag({{500 + axes.x * 100, 500 + axes.y * 100}, {500, 500}, {}});
}

}  // namespace idletest
