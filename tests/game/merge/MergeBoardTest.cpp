// The merge board played with a finger on a real physics world: lifting, settling, moving, merging,
// refusing, the outline and tints a drag shows, the ray grid's tie rule, and the add-gate button.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "game/core/Data.h"
#include "game/core/Variables.h"
#include "game/merge/AddGateUpgradeButtonController.h"
#include "game/ui/PausePanel.h"
#include "tests/game/merge/MergeRig.h"

namespace {

using engine::SceneObject;
using game::HolderController;
using game::MergeGateController;
using States = MergeGateController::CurrentStates;

// Alpha 130/255 is about 0.51. Both tints and the grey that comes back after a drag share it, so
// the checks tell them apart by the other channels.
constexpr engine::Color kGreenTint{0, 1, 0, 130.0f / 255};
constexpr engine::Color kRedTint{1, 0, 0, 130.0f / 255};
constexpr float kGrey = 65.0f / 255;

// Colours are compared channel by channel with a tolerance, because fractions such as 130/255 are
// not exact in floating point.
void expectColor(engine::Color a, engine::Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-5);
    EXPECT_NEAR(a.g, b.g, 1e-5);
    EXPECT_NEAR(a.b, b.b, 1e-5);
    EXPECT_NEAR(a.a, b.a, 1e-5);
}

class MergeBoardTest : public mergetest::MergeRig {
  public:
    // Dereferences the lookup directly, so it works only for gates that have an Outline on a
    // child, as the rig's template puts on Body.
    engine::Outline& outlineOf(MergeGateController* g) {
        return *g->object().getComponentInChildren<engine::Outline>();
    }
    // Returned by reference, so a later call reads the tint and texture as they are after the
    // latest frame.
    engine::Material& laneMaterial() {
        return inGame()->object().getComponent<engine::MeshRenderer>()->material();
    }
    // A pixel near the corner of the 1080 x 1920 screen with no holder under it. A gate dragged
    // there goes back to the plain selected state.
    engine::Vec2 offBoard() const { return {1000, 1850}; }
};

TEST_F(MergeBoardTest, APressAndReleaseWithNoHeldFrameLiftsTheGateAndSettlesItBack) {
    MergeGateController* g = place(holder(0), 0);
    // Taken after place(), so events raised while the gate was put down don't count and the last
    // check sees just the one from settling back.
    const int events = placedEvents;
    down(screenOf(holder(0)));
    EXPECT_EQ(board()->selectedObject.get(), &g->object());
    EXPECT_EQ(g->object().parent(), nullptr);
    EXPECT_EQ(holder(0)->tempRemovedGate.get(), &g->object());
    EXPECT_FALSE(holder(0)->IsHolderAvailable());
    EXPECT_GT(g->object().localScale().x, 1.0f);  // scaling up to 1.2
    up();
    EXPECT_EQ(g->currentState, States::selected);  // no holder was found: back to the origin
    EXPECT_EQ(board()->selectedObject.get(), nullptr);
    // The settle takes 0.1 s; waiting twice that leaves room for frame rounding before the final
    // parent, scale and position are read.
    seconds(0.2);
    EXPECT_EQ(holder(0)->GetCurrentObject(), &g->object());
    EXPECT_EQ(g->object().parent(), &holder(0)->object());
    EXPECT_TRUE(g->isSelectable);
    EXPECT_FLOAT_EQ(g->object().localScale().x, 1);
    EXPECT_NEAR(g->object().localPosition().y, 0.5f, 1e-4);
    EXPECT_EQ(placedEvents, events + 1);
}

TEST_F(MergeBoardTest, AClickWithinOneFrameStillDropsTheGate) {
    MergeGateController* g = place(holder(0), 0);
    // Both events are queued before a single frame runs. The rig's down() and up() would each run
    // a frame of their own and never put press and release in the same one.
    rt.input().queuePointerDown(screenOf(holder(0)));
    rt.input().queuePointerUp();
    frames(1);
    EXPECT_EQ(board()->selectedObject.get(), nullptr);
    seconds(0.2);
    EXPECT_EQ(holder(0)->GetCurrentObject(), &g->object());
    EXPECT_TRUE(g->isSelectable);
}

TEST_F(MergeBoardTest, DroppingOnTheOriginMovesTheGateBackThroughTheMoveBranch) {
    MergeGateController* g = place(holder(0), 0);
    // Start and end are the same point, but dragTo still runs four move frames. The gate therefore
    // looks for a holder and finds its own origin, which counts as free; with no held frame the
    // state would stay selected.
    dragTo(screenOf(holder(0)), screenOf(holder(0)));
    EXPECT_TRUE(g->changedGreen);
    up();
    EXPECT_EQ(g->currentState, States::onAvailableSpot);
    seconds(0.2);
    EXPECT_EQ(holder(0)->GetCurrentObject(), &g->object());
    EXPECT_TRUE(holder(0)->tempRemovedGate.get() == nullptr);
}

TEST_F(MergeBoardTest, AGateMovesToAnEmptyHolderAndFreesItsOrigin) {
    MergeGateController* g = place(holder(0), 2);
    dragTo(screenOf(holder(0)), screenOf(holder(2)));
    up();
    seconds(0.2);
    // During the drag the origin stays reserved through tempRemovedGate. It becomes available only
    // because the gate settled elsewhere.
    EXPECT_TRUE(holder(0)->IsHolderAvailable());
    EXPECT_EQ(holder(2)->GetCurrentObject(), &g->object());
    EXPECT_EQ(g->currentHolder.get(), &holder(2)->object());
}

// Versions count from zero, while the label on a gate shows the version plus one: version 1 reads
// "2".
struct MergeCase {
    int dragged, target;
    bool merges;
    int result;  // the target's version afterwards
};

class MergeCases : public MergeBoardTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeCases, EqualVersionsBelowTheLastMergeOthersGoBack) {
    const MergeCase c = GetParam();
    MergeGateController* a = place(holder(0), c.dragged);
    MergeGateController* b = place(holder(1), c.target);
    // A merge destroys the dragged gate, which would leave the raw pointer dangling. The handle
    // turns false instead, so it is checked before the pointer is used again after the wait.
    engine::Handle<MergeGateController> dragged(a);
    dragTo(screenOf(holder(0)), screenOf(holder(1)));
    EXPECT_EQ(a->changedGreen, c.merges);
    EXPECT_EQ(a->changedRed, !c.merges);
    expectColor(outlineOf(a).color, c.merges ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    up();
    // Reading through the raw pointer is still fine here even for a merge, since the dragged gate
    // is not gone until the merge completes during the wait below.
    EXPECT_FLOAT_EQ(outlineOf(a).width, 0);  // the drop always hides the outline
    if (c.merges) {
        EXPECT_FALSE(b->isSelectable);  // until its upgrade
        EXPECT_TRUE(holder(0)->IsHolderAvailable());
    }
    seconds(0.2);
    EXPECT_EQ(b->GetAvailableVersion(), c.result);
    EXPECT_EQ(holder(1)->GetCurrentObject(), &b->object());
    EXPECT_TRUE(b->isSelectable);
    if (c.merges) {
        EXPECT_FALSE(dragged);
        EXPECT_TRUE(holder(0)->IsHolderAvailable());
        EXPECT_EQ(holder(1)->object().childCount(), 1u);
        EXPECT_TRUE(b->scaleUpTween.isActive());  // the punch
        // The label counts from one and the badge textures from zero: merging 1 and 1 gives
        // version 2, label "3" and texture "badge2".
        EXPECT_EQ(b->levelTextObject->getComponent<engine::SceneText>()->text, std::to_string(c.result + 1));
        EXPECT_EQ(b->levelTextObject->getComponent<engine::MeshRenderer>()->material().mainTexture,
                  "badge" + std::to_string(c.result));
    } else {
        ASSERT_TRUE(dragged);
        EXPECT_EQ(holder(0)->GetCurrentObject(), &a->object());
        EXPECT_EQ(a->GetAvailableVersion(), c.dragged);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, MergeCases,
                         ::testing::Values(MergeCase{1, 1, true, 2},     // two + two = three
                                           MergeCase{4, 4, true, 5},     // two fives make the unnamed 5
                                           MergeCase{5, 5, false, 5},    // which never merges
                                           MergeCase{0, 2, false, 2}));  // different versions

TEST_F(MergeBoardTest, ADragOutlinesAndTintsWhatADropWouldDo) {
    MergeGateController* g = place(holder(0), 0);
    place(holder(1), 1);
    // The path visits the outcomes in turn: an empty holder, a holder with another version, the
    // empty lane, then no holder. Each move runs one frame, so each check sees the result of the
    // latest position only.
    dragTo(screenOf(holder(0)), screenOf(holder(2)));
    EXPECT_EQ(g->currentState, States::onAvailableSpot);
    EXPECT_FLOAT_EQ(outlineOf(g).width, 7);
    move(screenOf(holder(1)));
    EXPECT_EQ(g->currentState, States::onNotAvailableSpot);
    EXPECT_TRUE(g->changedRed);
    move(screenOf(inGame()));
    EXPECT_TRUE(g->changedGreen);
    expectColor(laneMaterial().color, kGreenTint);
    EXPECT_EQ(laneMaterial().mainTexture, "");
    // Leaving the lane must undo its tint at once, without waiting for the release, or the lane
    // would stay green while the gate is elsewhere.
    move(offBoard());
    EXPECT_EQ(g->currentState, States::selected);
    EXPECT_FLOAT_EQ(outlineOf(g).width, 0);
    expectColor(laneMaterial().color, {kGrey, kGrey, kGrey, 130.0f / 255});
    EXPECT_EQ(laneMaterial().mainTexture, "grid");
    up();
    seconds(0.2);
    // A gate on the in-game holder hides its mesh; a drag of another version over it tints it red
    // and a refused drop takes the tint off again.
    dragTo(screenOf(holder(0)), screenOf(inGame()));
    up();
    seconds(0.2);
    EXPECT_FALSE(inGame()->object().getComponent<engine::MeshRenderer>()->enabled());
    // The lane now holds version 0 and the dragged gate is version 1, so the drop is refused. The
    // tint must show although the occupied lane had its mesh hidden.
    dragTo(screenOf(holder(1)), screenOf(inGame()));
    expectColor(laneMaterial().color, kRedTint);
    up();
    EXPECT_FALSE(inGame()->isDetected);
    EXPECT_EQ(laneMaterial().mainTexture, "grid");
}

TEST_F(MergeBoardTest, NoDragStartsOnASettlingGateOrOffTheGameplayPanel) {
    // Calls InstantiateGate directly, because place() waits 0.2 s and would let the settle finish
    // before the press.
    SceneObject* fresh = board()->InstantiateGate(holder(0)->object(), 0);
    frames(1);
    down(screenOf(holder(0)));  // its 0.1 s settle has not finished
    EXPECT_EQ(board()->selectedObject.get(), nullptr);
    up();
    // The gate has settled by the end of this wait, so the panel is the only thing left that can
    // refuse the next press.
    seconds(0.2);
    game::PanelManager::ShowPanel<game::PausePanel>(false, false);
    frames(1);
    down(screenOf(holder(0)));
    EXPECT_EQ(board()->selectedObject.get(), nullptr);
    EXPECT_EQ(holder(0)->GetCurrentObject(), fresh);
    up();
}

// The ray grid under a dragged gate: among holders hit equally often the first hit in ray order
// (columns from x + 0.8 to x - 0.8) wins; more hits win whatever the order.
struct TieCase {
    // Measured from the gate's x. Below zero the wall misses the centre column of rays; above zero
    // it catches that column too.
    float rightInnerEdge;  // where the -x holder ends toward the gate's x
    const char* winner;
};

class TieRule : public MergeBoardTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(TieRule, EqualCountsGoToTheFirstHitHolder) {
    const TieCase c = GetParam();
    // Far from the rig's board, so rays cast along +z from here meet the two walls and none of the
    // board's holders.
    const engine::Vec3 gate{50, 5, 50};
    auto wall = [&](const char* name, float x0, float x1) {
        SceneObject* o = scene().createObject(name);
        o->setTag("Holder");
        o->addComponent<HolderController>();
        // The offsets are edges relative to the gate, so the centre is their mean and the width
        // their difference: 0.05 to 1.0 gives a box 0.95 wide centred at x 50.525.
        o->setPosition({gate.x + (x0 + x1) / 2, gate.y - 0.35f, gate.z + 10});
        o->addComponent<engine::BoxCollider>()->size = {x1 - x0, 2, 1};
    };
    wall("Plus", 0.05f, 1.0f);               // the columns from x + 0.8 to x + 0.1
    wall("Minus", -1.0f, c.rightInnerEdge);  // from x - 0.8 toward x
    auto* g = place(holder(0), 0);
    // The gate must leave its holder first; otherwise it would remain a child of the board while
    // being placed by hand.
    g->object().setParent(nullptr, true);
    g->object().setPosition(gate);
    SceneObject* found = g->ThrowRay({0, 0, 1});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name(), c.winner);
}

// Each column holds 8 rays. An edge at -0.05 leaves 8 columns on either side, 64 rays each, and
// Plus is hit first. An edge at 0.02 adds the centre column to Minus, making 9 columns and 72
// rays.
INSTANTIATE_TEST_SUITE_P(Counts, TieRule,
                         ::testing::Values(TieCase{-0.05f, "Plus"},    // 64 rays each
                                           TieCase{0.02f, "Minus"}));  // 72 against 64

class AddGateButtonTest : public MergeBoardTest {
  public:
    // The rig has already started the level when this body runs. The upgrade is assigned before
    // the first frame so the controller has it when it starts, and 1000 in currency against a
    // price of 10 keeps money from being what disables the button.
    AddGateButtonTest() {
        upgrade->UpgradeName = "Gate";
        upgrade->InitialPrice = 10;
        upgrade->UpgradeMaxLevel = -1;
        game::Data::SetFloat(game::Data::TotalCurrency, 1000);
        SceneObject* o = scene().createObject("Buy");
        o->addComponent<engine::Button>();
        button = o->addComponent<game::AddGateUpgradeButtonController>();
        button->upgradeVar = upgrade;
        frames(1);
    }
    bool enabled() const { return button->button->interactable; }
    // Calls Upgrade() directly instead of tapping, so a disabled button's refusal has to come from
    // the controller itself. The wait lets the new gate settle.
    void buy() {
        button->Upgrade();
        seconds(0.2);
    }
    std::shared_ptr<game::UpgradeVariable> upgrade = std::make_shared<game::UpgradeVariable>();
    game::AddGateUpgradeButtonController* button = nullptr;
};

TEST_F(AddGateButtonTest, BuysIntoTheFirstFreeHolderUntilTheAreaIsFull) {
    EXPECT_TRUE(enabled());
    buy();
    buy();
    EXPECT_NE(gateOn(holder(0)), nullptr);
    EXPECT_NE(gateOn(holder(1)), nullptr);
    EXPECT_TRUE(enabled());
    buy();
    EXPECT_FALSE(enabled());  // money left, no merge-area holder free (the in-game one never counts)
    EXPECT_TRUE(inGame()->IsHolderAvailable());
    EXPECT_GT(game::Data::GetFloat(game::Data::TotalCurrency), 900);
    // Three purchases take the level from 1 to 4.
    EXPECT_EQ(game::Data::GetInt("GateLevel"), 4);
    const int gates = static_cast<int>(scene().findWithTag("Gate").size());
    buy();  // the disabled button buys nothing
    EXPECT_EQ(static_cast<int>(scene().findWithTag("Gate").size()), gates);
}

// The origin holder is free as soon as the finger lifts, but the button follows the end of the
// merge, so it stays disabled for the frame of the release.
TEST_F(AddGateButtonTest, AMergeThatFreesAHolderEnablesTheButtonWhenItCompletes) {
    buy();
    buy();
    buy();
    ASSERT_FALSE(enabled());
    dragTo(screenOf(holder(0)), screenOf(holder(1)));
    up();
    EXPECT_FALSE(enabled());  // not before the merge completes
    seconds(0.2);
    EXPECT_TRUE(enabled());
}

TEST_F(AddGateButtonTest, AGateBoughtDuringADragNeverLandsOnTheDraggedGatesOrigin) {
    buy();
    MergeGateController* lifted = gateOn(holder(0));
    dragTo(screenOf(holder(0)), offBoard());
    // The finger is still down throughout this purchase. Holder 1 looks empty by GetCurrentObject,
    // yet its reservation for the lifted gate makes the purchase skip it and land on the next one.
    buy();
    EXPECT_NE(gateOn(holder(1)), nullptr);
    EXPECT_EQ(holder(0)->GetCurrentObject(), nullptr);
    up();
    seconds(0.2);
    EXPECT_EQ(gateOn(holder(0)), lifted);
}

TEST_F(MergeBoardTest, BrokenContentLogsTheObjectAndChangesNothing) {
    MergeGateController* g = place(holder(0), 1);
    g->ActivateGate(6);  // past the six-entry arrays
    EXPECT_TRUE(loggedError("version 6 is outside"));
    EXPECT_EQ(g->GetAvailableVersion(), 1);
    // Version 2 is valid, so only the missing label can stop this call. The version staying at 1
    // shows that the check comes before any change.
    g->levelTextObject = nullptr;
    g->ActivateGate(2);
    EXPECT_TRUE(loggedError("no levelTextObject"));
    EXPECT_EQ(g->GetAvailableVersion(), 1);
    // Destroyed immediately, so the renderer is already gone when ChangeMaterial looks for it on
    // the next line.
    inGame()->object().getComponent<engine::MeshRenderer>()->destroyImmediate();
    inGame()->ChangeMaterial();
    EXPECT_TRUE(loggedError("has no MeshRenderer"));
    EXPECT_FALSE(inGame()->isDetected);
}

}  // namespace
