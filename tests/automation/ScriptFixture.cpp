/*
 * Builds the small scenes that the script tests load by name, and the components that make them
 * react. The builders only create objects and set their starting state; Clicks then hooks itself
 * to the button or trigger beside it when enabled, and Mover starts its timed work on its first
 * frame. Names, positions, creation order and component order all show up in the answers the tests
 * compare, so a change here changes expected lines there.
 */
#include "ScriptFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/presentation/Camera.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"

namespace automationtest {

void Clicks::onEnable() {
    // Either neighbour may be missing: Next has a Button and no trigger, Start a trigger and no
    // Button. Both are looked up here, so they have to be on the object by the time this runs.
    if (auto* b = getComponent<engine::Button>())
        b->onClick.subscribe([this] {
            ++clicks;
            runtime().service<engine::Haptics>()->medium();
            // The count has just gone up, so the first click reports level 1.
            runtime().service<engine::AnalyticsClient>()->levelStarted(clicks);
            // Looked up at the click rather than on enable, so a source added after Clicks, as on
            // Next, is still found.
            if (auto* source = getComponent<engine::AudioSource>()) source->play();
        });
    if (auto* t = getComponent<engine::PointerDownTrigger>())
        t->onPointerDown.subscribe([this] { ++presses; });
}

namespace {

engine::Routine waitFour() {
    co_await engine::waitSeconds(4);
}

}  // namespace

void Mover::onFirstFrame() {
    engine::TweenSystem::of(runtime()).move(object(), {0, 0, 20}, 2);
    startRoutine(waitFour());
    // The callback is empty: the call is there to be listed while it is pending, and nothing in
    // the scene changes when it fires.
    invoke("Ping", 3, [] {});
}

void buildStage(engine::Scene& s) {
    auto* eye = s.createObject("Camera");
    eye->setTag(std::string(engine::Camera::kMainTag));
    eye->addComponent<engine::Camera>();
    // Ahead, Behind and Mover all lie on the camera's axis, so they share one screen point and
    // differ only in depth.
    s.createObject("Ahead")->setLocalPosition({0, 0, 10});
    s.createObject("Behind")->setLocalPosition({0, 0, -5});
    s.createObject("Mover")->addComponent<Mover>();
}

namespace {

engine::SceneObject* box(engine::Scene& s, engine::SceneObject* parent, std::string name, engine::Vec2 pos) {
    auto* o = s.createObject(std::move(name), parent);
    auto* r = o->addComponent<engine::RectTransform>();
    r->sizeDelta = {300, 120};
    r->setAnchoredPosition(pos);
    o->addComponent<engine::Image>();
    return o;
}

engine::SceneObject* button(engine::Scene& s, engine::SceneObject* parent, std::string name,
                            engine::Vec2 pos) {
    auto* o = box(s, parent, std::move(name), pos);
    // Button goes on before Clicks, which searches for it when enabled.
    o->addComponent<engine::Button>();
    o->addComponent<Clicks>();
    return o;
}

}  // namespace

void buildMenu(engine::Scene& s) {
    auto* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto* next = button(s, canvas, "Next", {0, -200});
    s.createObject("Label", next)->addComponent<engine::TextLabel>()->text = "Next level";
    auto* source = next->addComponent<engine::AudioSource>();
    source->clip = std::make_shared<engine::AudioClip>();
    source->clip->synth.value = "tap";
    source->volume = 0.5f;
    source->pitch = 1.5f;
    // Leaves the click handler as what plays this sound.
    source->playOnAwake = false;
    button(s, canvas, "Locked", {0, 0})->getComponent<engine::Button>()->interactable = false;
    button(s, canvas, "Covered", {0, 200});
    // Same position and size as Covered, and created later under the same parent, so it lies over
    // the whole button.
    box(s, canvas, "Cover", {0, 200})->addComponent<engine::PointerDownTrigger>();
    button(s, canvas, "Gone", {0, 400})->setActive(false);
    auto* start = box(s, canvas, "Start", {0, 600});
    start->addComponent<engine::PointerDownTrigger>();
    start->addComponent<Clicks>();
    box(s, canvas, "Name", {0, -400})->addComponent<engine::InputField>()->contentType =
        engine::ContentType::IntegerNumber;
}

void buildLoader(engine::Scene& s) {
    // A plain object with no Canvas component; this scene offers paths and a label to look up, not
    // a laid-out UI.
    auto* canvas = s.createObject("Canvas");
    auto* panel = s.createObject("StartPanel", canvas);
    s.createObject("Title", panel)->addComponent<engine::TextLabel>()->text = "Tap to play";
    s.createObject("Play", panel);
}

void buildLevel(engine::Scene& s) {
    auto* player = s.createObject("Player");
    auto* probe = player->addComponent<Probe>();
    auto* enemy = s.createObject("Enemy");
    enemy->setTag("Enemy");
    // The odd 0.1 makes world and local positions differ in x as well once Player is put under
    // Enemy.
    enemy->setLocalPosition({0.1f, 0, 5});
    auto* fancy = enemy->addComponent<FancyProbe>();
    s.createObject("Eye", enemy);
    auto* hidden = s.createObject("Hidden", enemy);
    hidden->setActive(false);
    s.createObject("Boss")->setTag("Enemy");
    s.createObject("Sign")->addComponent<engine::TextLabel>()->text = "Level 1";
    // A reference to an inactive object, for scripts that follow a field to its target.
    probe->target = hidden;
    probe->partner = fancy;
}

}  // namespace automationtest
