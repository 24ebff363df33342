// Gates: their labels and growth, taking one, pairs, and the buffs they give the player.
#include "engine/core/Scene.h"
#include "engine/presentation/Paint.h"
#include "engine/presentation/SceneText.h"
#include "game/core/Data.h"
#include "game/runner/DoubleGateManager.h"
#include "tests/game/runner/RunnerRig.h"

namespace runnertest {
namespace {

using game::GateBuffType;
using game::GateController;
using Gates = RunnerRig;

// Dereferences without a check, so the object must carry a GateController.
GateController& controller(engine::SceneObject* g) {
    return *g->getComponent<GateController>();
}

std::string label(engine::SceneObject* g) {
    return controller(g).GateText->text;
}

// Zero counts as positive, in its sign as well as its model. Whole amounts print without decimals
// and others with two. Adding 5 to -2.5 gives 2.5, which has to switch the label and the model
// back.
TEST_F(Gates, TheLabelAndModelFollowTheAmount) {
    engine::SceneObject* zero = gate(GateBuffType::Power, 0);
    EXPECT_EQ(label(zero), "+0\nPower");
    EXPECT_TRUE(controller(zero).PositiveModel->activeSelf());
    EXPECT_FALSE(controller(zero).NegativeModel->activeSelf());

    engine::SceneObject* minus = gate(GateBuffType::Length, -2.5f);
    EXPECT_EQ(label(minus), "-2.50\nLength");
    EXPECT_FALSE(controller(minus).PositiveModel->activeSelf());
    EXPECT_TRUE(controller(minus).NegativeModel->activeSelf());

    controller(minus).BuffGateAmount(5);
    EXPECT_EQ(label(minus), "+2.50\nLength");
    EXPECT_TRUE(controller(minus).PositiveModel->activeSelf());
}

TEST_F(Gates, AmountsGrowWithTheSavedLevelWhenAsked) {
    // Must be stored before the gate enters the scene, because the amount grows at that moment and
    // not later.
    store.setInt(game::Data::Level, 9);
    // The flag is read at the gate's creation: a gate made with it set grows once.
    auto grown = engine::SceneObject::createDetached("Gate");
    grown->setTag("Gate");
    grown->addComponent<engine::BoxCollider>()->isTrigger = true;
    auto* text =
        grown->adoptChild(engine::SceneObject::createDetached("Label"))->addComponent<engine::SceneText>();
    auto* gc = grown->addComponent<GateController>();
    gc->BuffAmount = 3;
    gc->shouldIncreaseAmountPerLevel = true;
    gc->increasePerLevelMultiplier = 1.5f;
    gc->GateText = text;
    // The gate is built detached so that the flag, the multiplier and the label are set before
    // this call starts the controller. No frame runs between here and the checks.
    scene().adoptRoot(std::move(grown));
    EXPECT_FLOAT_EQ(gc->BuffAmount, 12);
    EXPECT_EQ(text->text, "+12\nPower");
    EXPECT_FLOAT_EQ(controller(gate(GateBuffType::Power, 3)).BuffAmount, 3);  // without the flag
}

TEST_F(Gates, APowerGateRaisesPowerPunchesAndShrinksAwayWithItsEffect) {
    setUpgradeLevels(1, 1);
    engine::SceneObject* g = gate(GateBuffType::Power, 3);
    // Fetched before the touch, because taking the gate detaches the sign and child 2 would then
    // no longer be it.
    engine::SceneObject* sign = g->child(2);
    int powerEvents = 0, lastPowerEvent = 0, textEvents = 0;
    auto a = game::PlayerController::OnPowerGateBuffAdded.subscribe(
        [&](int v) { ++powerEvents, lastPowerEvent = v; });
    auto b = game::PlayerController::OnJellyTextControl.subscribe([&](int v) { textEvents = v; });
    touch(*g);
    // The handlers refer to local variables and the events are static, so they must be removed
    // before the test ends.
    game::PlayerController::OnPowerGateBuffAdded.unsubscribe(a);
    game::PlayerController::OnJellyTextControl.unsubscribe(b);
    EXPECT_EQ(powerEvents, 1);
    EXPECT_EQ(lastPowerEvent, 3);
    // The text event carries the player's new total power, 6, whereas the buff event carries only
    // the gate's own 3.
    EXPECT_EQ(textEvents, 6);
    EXPECT_FLOAT_EQ(player->power, 6);
    EXPECT_FLOAT_EQ(follower->followSpeed, 5);
    EXPECT_EQ(sign->parent(), nullptr);  // detached, left where it stood
    // Both colliders are switched off at once, so neither the sign nor the shrinking gate can be
    // touched again.
    EXPECT_FALSE(sign->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(g->getComponent<engine::BoxCollider>()->enabled());
    auto pulses = haptics->take();
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].kind, engine::HapticKind::Medium);
    seconds(0.5);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_FLOAT_EQ(player->object().localScale().x, 1);  // the punch ends where it started
}

TEST_F(Gates, APairGivesOneBuffAndItsPartnerVanishesSilently) {
    engine::SceneObject* pair = scene().createObject("Pair");
    pair->addComponent<game::DoubleGateManager>();
    engine::SceneObject* left = gate(GateBuffType::Power, 2, pair);
    engine::SceneObject* right = gate(GateBuffType::Length, 4, pair);
    // The manager marks its gates as a pair only once a frame has run; touching one earlier would
    // not test a pair.
    rt.frame();
    ASSERT_TRUE(controller(left).isDoubleGate);
    touch(*left);
    EXPECT_TRUE(controller(right).IsDeactivated());
    EXPECT_EQ(haptics->take().size(), 1u);  // only the taken gate pulses
    // The partner is already deactivated, so its 4 must not be added: powerInLevel stays at 2.
    touch(*right);
    EXPECT_TRUE(logged("Cannot get the gate buffs because it is deactivated before."));
    EXPECT_FLOAT_EQ(player->powerInLevel, 2);
    EXPECT_EQ(right->childCount(), 4u);  // its sign was not taken
    seconds(0.5);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
}

// An unsupported kind changes neither power nor speed, but the gate is still used up.
TEST_F(Gates, BuffKindsThePlayerCannotUseOnlyLogAndStillTakeTheGate) {
    engine::SceneObject* g = gate(GateBuffType::FireRate, 5);
    touch(*g);
    EXPECT_TRUE(logged("No buff type found"));
    EXPECT_FLOAT_EQ(player->powerInLevel, 0);
    EXPECT_FLOAT_EQ(follower->followSpeed, 5);
    EXPECT_TRUE(controller(g).IsDeactivated());
}

// The event carries an int, so -2.5 is cut towards zero to -2, while powerInLevel keeps the exact
// -2.5. With powerInLevel set to 10, DecreaseLength sends -5 and power ends at 6.
TEST_F(Gates, LengthGatesAndDecreaseLengthCarryTruncatedAmounts) {
    std::vector<int> lengths;
    auto id = game::PlayerController::OnLengthGateBuffAdded.subscribe([&](int v) { lengths.push_back(v); });
    touch(*gate(GateBuffType::Length, -2.5f));
    EXPECT_FLOAT_EQ(player->powerInLevel, -2.5f);
    EXPECT_FLOAT_EQ(player->power, 1);  // never below 1
    player->powerInLevel = 10;
    player->DecreaseLength();
    game::PlayerController::OnLengthGateBuffAdded.unsubscribe(id);
    EXPECT_EQ(lengths, (std::vector<int>{-2, -5}));
    EXPECT_FLOAT_EQ(player->power, 6);
}

// The gate has no children at all, so there is no sign to take. It must stay active, give no buff
// and be named in the log.
TEST_F(Gates, AGateWithoutItsSignIsReportedAndGivesNothing) {
    engine::SceneObject* g = tagged("Bare", "Gate");
    auto* gc = g->addComponent<GateController>();
    touch(*g);
    EXPECT_FALSE(gc->IsDeactivated());
    EXPECT_FLOAT_EQ(player->powerInLevel, 0);
    EXPECT_TRUE(logged("Bare"));
}

TEST_F(Gates, TouchingThePaintLineGrowsTheAmountByTheUnpaintedShare) {
    engine::SceneObject* g = gate(GateBuffType::Power, 1);
    engine::SceneObject* line = scene().createObject("Line", g);
    line->setTag("GateLine");
    auto* lineCollider = line->addComponent<engine::BoxCollider>();
    // Takes child 0, so that the paint surface becomes child 1 of the line.
    scene().createObject("Base", line);
    auto* counter = scene().createObject("Paint", line)->addComponent<engine::PaintSurface>();
    counter->ratio = 0.25f;
    // The line has no GateController of its own; the gate that grows is its parent. A quarter is
    // painted, so the unpainted share is 0.75, and each call adds 0.2 * 0.75 = 0.15: two calls
    // take 1 to 1.3.
    player->onTriggerContinue(*lineCollider);
    player->onTriggerContinue(*lineCollider);
    EXPECT_FLOAT_EQ(controller(g).BuffAmount, 1.3f);
    EXPECT_EQ(label(g), "+1.30\nPower");
}

}  // namespace
}  // namespace runnertest
