/*
 * Builds the clicker's level in code and gives tests short ways to act on it. The constructor sets
 * up the services, the ball template and the upgrade data, then hands the runtime a scene source
 * that reads them from the rig at each load. The helpers go through the live controller and then
 * run frames where the game needs time. Saved data lives in the store, outside the scene, so it
 * outlasts a restart.
 */
#include "tests/game/clicker/ClickerRig.h"

#include "engine/content/Template.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/GameTypes.h"

namespace clickertest {

using engine::SceneObject;

namespace {

// Keeps a reference to the rig, so the rig's template and upgrades must be filled in before a load
// and the rig must outlive this source.
class Builder : public engine::SceneSource {
  public:
    explicit Builder(ClickerRig& rig) : rig_(rig) {}
    bool populate(engine::Scene& scene, std::string&) override;

  private:
    ClickerRig& rig_;
};

std::shared_ptr<engine::Template> makeBall() {
    auto root = SceneObject::createDetached("Ball");
    root->setTag("Ball");
    root->addComponent<engine::MeshRenderer>()->mesh = engine::MeshKind::Sphere;
    auto* label = root->adoptChild(SceneObject::createDetached("Label"))->addComponent<engine::SceneText>();
    auto* ball = root->addComponent<game::BallController>();
    ball->ballLevelText = label;
    // One grey per ball level, darkest first, so a test can tell a ball's level by its material
    // colour.
    for (float shade : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
        engine::Material m;
        m.color = {shade, shade, shade, 1};
        ball->ballMaterials.push_back(m);
    }
    return std::make_shared<engine::Template>("Ball", std::move(root));
}

// Assembles the button detached and wires its texts and icon before it joins the parent. Ownership
// moves with adoptChild, so the controller is fetched again from the object that call returns.
template <class B>
B* button(SceneObject& parent, const char* name, const std::shared_ptr<game::UpgradeVariable>& var) {
    auto o = SceneObject::createDetached(name);
    o->addComponent<engine::Button>();
    auto* b = o->addComponent<B>();
    b->upgradeVar = var;
    b->buttonLevelText =
        o->adoptChild(SceneObject::createDetached("Level"))->addComponent<engine::TextLabel>();
    b->buttonPriceText =
        o->adoptChild(SceneObject::createDetached("Price"))->addComponent<engine::TextLabel>();
    b->buttonIcon = o->adoptChild(SceneObject::createDetached("Icon"))->addComponent<engine::Image>();
    return parent.adoptChild(std::move(o))->getComponent<B>();
}

// The controller's fields are filled before it is adopted into the scene. The rig's two button
// pointers are overwritten at each load, so they follow the newest scene, and a copy taken before
// a restart must not be used after it.
bool Builder::populate(engine::Scene& scene, std::string&) {
    auto controller = SceneObject::createDetached("GameController");
    auto* gc = controller->addComponent<game::MergeClickerGameController>();
    gc->ballPrefab = rig_.ballTemplate;
    gc->totalCurrency = rig_.total;
    gc->Upgrades = {rig_.addUpgrade, rig_.mergeUpgrade};
    gc->gameSpeed = 1;
    scene.adoptRoot(std::move(controller));
    SceneObject* buttons = scene.createObject("Buttons");
    rig_.addButton = button<game::AddBallUpgradeButtonController>(*buttons, "AddBall", rig_.addUpgrade);
    rig_.mergeButton = button<game::MergeBallUpgradeButtonController>(*buttons, "Merge", rig_.mergeUpgrade);
    return true;
}

}  // namespace

// The store reference is bound from rt, so rt must stay declared ahead of store in the class. The
// restart comes last because it runs the builder, which needs the template and the upgrades.
ClickerRig::ClickerRig() : store(rt.emplaceService<engine::Store>()) {
    game::registerGameTypes();
    rt.log().addSink(logs);
    rt.emplaceService<engine::TweenSystem>(rt);
    rt.emplaceService<engine::Haptics>(std::make_shared<engine::RecordingHapticDevice>());
    ballTemplate = makeBall();
    addUpgrade->UpgradeName = "Ball";
    addUpgrade->InitialPrice = 10;
    addUpgrade->increasePerLevel = 5;
    mergeUpgrade->UpgradeName = "Merge";
    mergeUpgrade->InitialPrice = 20;
    rt.setBuildList({"Loader", "Level 1", "Range"});
    rt.setSceneSource(std::make_shared<Builder>(*this));
    restart();
}

ClickerRig::~ClickerRig() {
    rt.log().removeSink(logs);
}

void ClickerRig::restart() {
    rt.loadScene("Level 1");
    rt.frame();
}

// Writes the saved total directly, then raises the event by hand so that its listeners look at the
// new amount.
void ClickerRig::money(float m) {
    store.setFloat("TotalCurrency", m);
    game::GameController::OnTotalMoneyChanged.raise();
}

bool ClickerRig::ball(Level level, int count) {
    bool ok = true;
    // CreateBall stands on the left of && so that it still runs after an earlier refusal; ok then
    // stays false.
    for (int i = 0; i < count; ++i) ok = gc()->CreateBall(level, 0, 1.5f, -3) && ok;
    seconds(0.6);  // past the flight to the slot
    return ok;
}

// Gives null for an index past the end or an entry whose object is gone. The level itself is not
// checked and must be a valid index into ballsInGame.
game::BallController* ClickerRig::ballAt(Level level, std::size_t i) const {
    const auto& list = gc()->ballsInGame[static_cast<std::size_t>(level)];
    if (i >= list.size() || !list[i]) return nullptr;
    return list[i]->getComponent<game::BallController>();
}

// Returns whether the button took the click; the frame runs either way.
bool ClickerRig::click(game::UpgradeButtonController* b) {
    bool clicked = b->button->click();
    rt.frame();
    return clicked;
}

}  // namespace clickertest
