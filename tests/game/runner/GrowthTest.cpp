// The machine's tiers and length, the power label, and the camera following a swapped machine.
#include "engine/core/Scene.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/VirtualCameraRig.h"
#include "game/runner/CameraController.h"
#include "game/runner/PlayerLevelController.h"
#include "game/runner/PlayerLevelTextController.h"
#include "game/ui/UpgradeButtonController.h"
#include "tests/game/runner/RunnerRig.h"

namespace runnertest {
namespace {

using engine::SceneObject;

// A tier template: child 0 holds the length pieces (0, 1, 5, 6 stretch; 4 holds 0, 1, 2).
std::shared_ptr<engine::Template> tierTemplate(const std::string& name) {
    // The root carries the tier's name, and that is how the tests tell which tier is standing in
    // the scene.
    auto root = SceneObject::createDetached(name);
    SceneObject* pieces = root->adoptChild(SceneObject::createDetached("Machine"));
    for (int i = 0; i < 7; ++i) {
        SceneObject* piece = pieces->adoptChild(SceneObject::createDetached("Piece " + std::to_string(i)));
        if (i == 4)
            for (int j = 0; j < 3; ++j)
                piece->adoptChild(SceneObject::createDetached("End " + std::to_string(j)));
    }
    return std::make_shared<engine::Template>(name, std::move(root));
}

// Fixture with a holder whose child 0 is the machine on show. The rig's own player and track stay
// in place beside it.
struct Growth : RunnerRig {
    SceneObject* holder = nullptr;
    game::PlayerLevelController* levels = nullptr;

    // Stores the press level before the controller exists, lists the three tiers, then places a
    // model. It runs no frame, so a test has to advance time itself before it looks at the result.
    void build(int pressLevel) {
        setUpgradeLevels(pressLevel, 0);
        holder = scene().createObject("Follower");
        levels = holder->addComponent<game::PlayerLevelController>();
        int start = 1;
        for (const char* name : {"Small", "Middle", "Big"}) {
            levels->ModelDatas.push_back({start, tierTemplate(name)});
            // Gives the tiers the starts 1, 5 and 10, so levels 5 to 9 belong to "Middle".
            start = start == 1 ? 5 : 10;
        }
        // Places "Small" whatever the stored level is. With level 7 the controller therefore has
        // to swap it, which is what the tier test relies on.
        scene().instantiate(*levels->ModelDatas[0].objPrefab->prototype(), holder);
    }
    // Looked up afresh on every call because a swap replaces the object. Don't keep the raw
    // pointer across an upgrade.
    SceneObject* tier() { return holder->child(0); }
    SceneObject* piece(const std::string& path) { return tier()->findPath("Machine/" + path); }
    // Checks the finished shape for a number of length steps. Six steps give a z scale of 1 + 0.02
    // * 6 = 1.12 and move the two outer ends of piece 4 by 0.072 in opposite directions. The
    // tolerance is tight enough to fail while a stretch is still running.
    void expectLength(float count) {
        for (const char* p : {"Piece 0", "Piece 1", "Piece 4/End 1", "Piece 5", "Piece 6"})
            EXPECT_NEAR(piece(p)->localScale().z, 1 + 0.02f * count, 1e-5f) << p;
        EXPECT_NEAR(piece("Piece 4/End 0")->localPosition().z, 0.012f * count, 1e-5f);
        EXPECT_NEAR(piece("Piece 4/End 2")->localPosition().z, -0.012f * count, 1e-5f);
    }
};

TEST_F(Growth, TheUpgradeLevelPicksTheTierAndTheLength) {
    build(7);
    rt.frames(3);
    EXPECT_EQ(levels->currentIndex, 1);
    EXPECT_EQ(tier()->name(), "Middle");
    EXPECT_EQ(holder->childCount(), 1u);
    // Length counts from level 1 and not from the tier's own start, so level 7 means six steps
    // even though "Middle" begins at 5.
    expectLength(6);
    EXPECT_TRUE(logged("Middle 7"));
}

TEST_F(Growth, LengthGatesStretchAndShrinkRelatively) {
    build(3);
    rt.frames(3);
    EXPECT_EQ(tier()->name(), "Small");
    expectLength(2);
    // The gate adds to the length the upgrade gave: 2 + 5 = 7, and taking 5 away again returns to
    // 2.
    game::PlayerController::OnLengthGateBuffAdded.raise(5);
    seconds(0.6);
    expectLength(7);
    game::PlayerController::OnLengthGateBuffAdded.raise(-5);
    seconds(0.6);
    expectLength(2);
}

TEST_F(Growth, AnUpgradeIntoTheNextTierSwapsTheMachineAndRetargetsTheCamera) {
    build(4);
    SceneObject* rig = scene().createObject("Rig");
    rig->addComponent<engine::Animator>()->states = {"Runner", "MiniGame", "LevelEnd"};
    auto* vcam = rig->addComponent<engine::VirtualCameraRig>();
    rig->addComponent<game::CameraController>()->playerParent = holder;
    rt.frames(3);
    expectLength(3);
    // Moves the camera off its runner state first, so that finding "Runner" at the end proves the
    // upgrade brought it back.
    game::PlayerController::OnLevelEndCameraChange.raise();
    EXPECT_EQ(rig->getComponent<engine::Animator>()->currentState(), "LevelEnd");

    // A handle turns false once its object is destroyed, so it can be asked about the old machine
    // after the swap. A raw pointer would dangle.
    engine::Handle<SceneObject> old(tier());
    // The event carries no level, so the new one has to be in the store before it is raised.
    setUpgradeLevels(5, 0);
    game::UpgradeButtonController::OnUpgraded.raise();
    // The index changes at once, while the model takes about half a second: the old one is still
    // there but shrunk at 0.45 s and gone at 0.55 s.
    EXPECT_EQ(levels->currentIndex, 1);
    seconds(0.45);
    EXPECT_TRUE(old);
    EXPECT_LT(old->localScale().x, 0.2f);
    seconds(0.1);
    EXPECT_FALSE(old);
    EXPECT_EQ(tier()->name(), "Middle");
    expectLength(4);
    seconds(0.1);
    EXPECT_EQ(vcam->follow.get(), tier());
    EXPECT_EQ(rig->getComponent<engine::Animator>()->currentState(), "Runner");

    // Within a tier an upgrade only lengthens the machine.
    setUpgradeLevels(6, 0);
    game::UpgradeButtonController::OnUpgraded.raise();
    seconds(0.6);
    EXPECT_EQ(tier()->name(), "Middle");
    expectLength(5);
}

TEST_F(Growth, BelowEveryTierNothingChanges) {
    // Level 0 lies below the first start of 1. The length stays at zero steps and doesn't become
    // -1.
    build(0);
    rt.frames(3);
    EXPECT_EQ(tier()->name(), "Small");
    expectLength(0);
}

TEST_F(Growth, TheLabelShowsUnclampedPowerFromUpgradesAndGates) {
    setUpgradeLevels(1, 1);
    auto* text = scene().createObject("Label")->addComponent<engine::SceneText>();
    auto* label = text->object().addComponent<game::PlayerLevelTextController>();
    rt.frame();
    // The label shows one more than the two levels together: 1 + 1 + 1 = 3.
    EXPECT_EQ(text->text, "Level 3");
    game::PlayerController::OnPowerGateBuffAdded.raise(2);
    EXPECT_EQ(text->text, "Level 5");
    // Length gates count towards power as well, and nothing stops it at zero: 5 - 10 = -5. The
    // text follows within the event, without a frame in between.
    game::PlayerController::OnLengthGateBuffAdded.raise(-10);
    EXPECT_EQ(text->text, "Level -5");
    EXPECT_FLOAT_EQ(label->power, -5);
}

}  // namespace
}  // namespace runnertest
