// Pressing cubes: which are pressed and how far, the refused and metal cubes, and the sheet's
// ride along the band into the machine.
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpringBone.h"
#include "game/minigames/LevelBarController.h"
#include "game/minigames/MiniGamePlaneController.h"
#include "game/runner/BodyRenderer.h"
#include "game/runner/PressedObjectMovement.h"
#include "tests/game/runner/RunnerRig.h"

namespace runnertest {
namespace {

using Press = RunnerRig;

// Asks for a bone's own flag and not its activity in the hierarchy. Otherwise switching off the
// whole cube would make every bone count as hidden.
int hiddenBones(engine::SceneObject* c) {
    int n = 0;
    for (auto& b : c->getComponent<game::PressedObjectController>()->bones) n += b->activeSelf() ? 0 : 1;
    return n;
}

// Child 2 is the label because cube() creates base, body and label in that order.
engine::Color labelColor(engine::SceneObject* c) {
    return c->child(2)->getComponent<engine::SceneText>()->color;
}

engine::Color bodyColor(game::PressedObjectMovement& sheet) {
    return game::bodyRenderer(sheet.object())->material().color;
}

// Searches the scene again on each call, so the list shows sheets made or destroyed since the last
// one. The pointers are good only as long as their sheets live.
std::vector<game::PressedObjectMovement*> sheets(engine::Scene& s) {
    return s.findComponents<game::PressedObjectMovement>();
}

TEST_F(Press, APlayerOfPowerFivePressesPartlyRefusesAndPressesWhole) {
    // Two levels of 2 give a power of 5. The cubes are chosen around three times that: 15 is still
    // pressed in part, 15.5 is refused, and 2 lies below the power and is pressed whole.
    setUpgradeLevels(2, 2);
    engine::SceneObject* partly = cube(15);
    engine::SceneObject* refused = cube(15.5f);
    engine::SceneObject* whole = cube(2);
    rt.frame();
    EXPECT_EQ(partly->child(2)->getComponent<engine::SceneText>()->text, "Level 15");
    EXPECT_EQ(labelColor(partly), engine::Color::green());
    EXPECT_EQ(labelColor(refused), engine::Color::red());
    EXPECT_EQ(labelColor(whole), engine::Color::green());

    touch(*partly);
    EXPECT_EQ(partly->tag(), "Untagged");
    EXPECT_FLOAT_EQ(player->power, 5);
    // An assert, because the lines below index into the list and would read past its end if it
    // were empty.
    ASSERT_EQ(sheets(scene()).size(), 1u);
    // The share pressed is power over cube power, 5 / 15.
    EXPECT_NEAR(sheets(scene())[0]->percentage, 1.0f / 3, 1e-6f);
    EXPECT_EQ(sheets(scene())[0]->jellyObj.get(), partly);
    EXPECT_EQ(bodyColor(*sheets(scene())[0]), (engine::Color{0.9f, 0.2f, 0.5f, 1}));
    EXPECT_TRUE(machinePart(game::MachinePart::Roller)->activeSelf());
    EXPECT_TRUE(machinePart(game::MachinePart::Particles)->child(1)->activeSelf());  // smoke
    seconds(2);
    // A third of ten bones is 3.33, and four are expected to be hidden.
    EXPECT_EQ(hiddenBones(partly), 4);
    EXPECT_TRUE(partly->activeSelf());
    EXPECT_FALSE(partly->getComponent<engine::SpringBone>()->enabled());
    EXPECT_FALSE(partly->getComponent<engine::Rigidbody>()->isKinematic);  // thrown aside
    // The thrown cube hangs under no parent, so it no longer moves with the player.
    EXPECT_EQ(partly->parent(), nullptr);
    EXPECT_FALSE(machinePart(game::MachinePart::Particles)->child(1)->activeSelf());

    touch(*refused);
    // The one sheet is still the first cube's, which has no machine here to take it in.
    EXPECT_EQ(sheets(scene()).size(), 1u);  // no sheet for it
    EXPECT_TRUE(machinePart(game::MachinePart::Indicator)->activeSelf());
    seconds(1.5);
    EXPECT_EQ(hiddenBones(refused), 0);
    EXPECT_FALSE(refused->getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(machinePart(game::MachinePart::Indicator)->activeSelf());
    EXPECT_FLOAT_EQ(follower->followSpeed, 5);

    touch(*whole);
    seconds(2);
    // A cube pressed whole loses all ten bones and is switched off, so it has nothing left to
    // throw and its body stays kinematic.
    EXPECT_EQ(hiddenBones(whole), 10);
    EXPECT_FALSE(whole->activeSelf());
    EXPECT_TRUE(whole->getComponent<engine::Rigidbody>()->isKinematic);  // not thrown
}

TEST_F(Press, APressedSheetRidesTheBandIntoTheMachineAndFeedsItOnce) {
    // The bar and the machine share one parent, as siblings at the end of the band.
    engine::SceneObject* holder = scene().createObject("BandEnd");
    scene().createObject("LevelBar", holder)->addComponent<game::LevelBarController>();
    engine::SceneObject* machine = scene().createObject("Machine", holder);
    machine->setTag("Machine");
    auto* machineCollider = machine->addComponent<engine::BoxCollider>();
    machine->addComponent<game::MiniGamePlaneController>();
    std::vector<engine::SceneObject*> arrived;
    // The listener writes into a local vector and is removed further down, before that vector goes
    // out of scope.
    auto id = game::PressedObjectMovement::OnPressedObjectArrived.subscribe(
        [&](engine::SceneObject* o) { arrived.push_back(o); });

    engine::SceneObject* c = cube(2);
    touch(*c);
    game::PressedObjectMovement* sheet = sheets(scene())[0];
    // The raw sheet pointer can't tell whether the sheet still exists. This handle can, and the
    // last checks depend on it.
    engine::Handle<engine::SceneObject> sheetObject(&sheet->object());
    // Long enough for the press to finish and for the sheet to leave the player and settle on the
    // band's line. Its x and y are then fixed and z alone is measured.
    seconds(3);
    ASSERT_TRUE(sheetObject);
    EXPECT_EQ(sheetObject->parent(), nullptr);
    EXPECT_NEAR(sheetObject->position().x, -6.15f, 1e-4f);
    EXPECT_NEAR(sheetObject->position().y, 0.5f, 1e-4f);
    float z = sheetObject->position().z;
    seconds(1);
    EXPECT_NEAR(sheetObject->position().z - z, 25, 0.5f);  // 25 units a second along the band

    // A gate or a pickup on the way does nothing; the machine takes it in, once.
    sheet->onTriggerBegin(*tagged("Other", "Collectable")->getComponent<engine::Collider>());
    EXPECT_TRUE(arrived.empty());
    sheet->onTriggerBegin(*machineCollider);
    // The repeated contact must not announce a second arrival. The event names the pressed cube,
    // not the sheet.
    sheet->onTriggerBegin(*machineCollider);
    game::PressedObjectMovement::OnPressedObjectArrived.unsubscribe(id);
    EXPECT_EQ(arrived, std::vector<engine::SceneObject*>{c});
    EXPECT_EQ(sheetObject->parent(), machine);
    EXPECT_TRUE(logged("k"));
    // Feeding takes about a second: the sheet still exists after 0.9 s and is gone by 1.1 s.
    seconds(0.9);
    EXPECT_TRUE(sheetObject);
    seconds(0.2);
    EXPECT_FALSE(sheetObject);  // lifted, pushed in, fed to the planes and the bar, gone
}

TEST_F(Press, AMetalCubeIsSpatOutAndCostsFiveLengthASecondLater) {
    // Gives the player power to lose. With no upgrade levels stored, 10 in the level comes to 11
    // in all.
    player->powerInLevel = 10;
    player->RecalculatePower();
    engine::SceneObject* metal = cube(1);
    // Replaces the "Cube" tag set by cube(), which sends the touch down the metal path. No sheet
    // is made.
    metal->setTag("MetalCube");
    int length = 0;
    auto id = game::PlayerController::OnLengthGateBuffAdded.subscribe([&](int v) { length = v; });
    touch(*metal);
    EXPECT_FALSE(metal->getComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(machinePart(game::MachinePart::Particles)->child(0)->activeSelf());  // sparkle
    EXPECT_TRUE(sheets(scene()).empty());
    // Checked on both sides of one second: at 0.9 s the power is still 11, and at 1.1 s the length
    // event has brought -5 and the power is 6.
    seconds(0.9);
    EXPECT_FLOAT_EQ(player->power, 11);
    seconds(0.2);
    game::PlayerController::OnLengthGateBuffAdded.unsubscribe(id);
    EXPECT_EQ(length, -5);
    EXPECT_FLOAT_EQ(player->power, 6);
    seconds(1);
    EXPECT_FALSE(metal->getComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(Press, CubeLabelsRecolourAgainstTheNewPowerAfterAGate) {
    // The two cubes lie on either side of the limit the gate leaves behind, so one label has to
    // change and the other must not. The labels change during the touch, with no frame run in
    // between.
    engine::SceneObject* near = cube(13);
    engine::SceneObject* far = cube(16);
    rt.frame();
    EXPECT_EQ(labelColor(near), engine::Color::red());
    touch(*gate(game::GateBuffType::Power, 3));
    EXPECT_EQ(labelColor(near), engine::Color::green());
    EXPECT_EQ(labelColor(far), engine::Color::red());
}

TEST_F(Press, ACubeWithoutItsBodyIsReportedAndNotPressed) {
    engine::SceneObject* c = cube(1);
    c->child(1)->destroyImmediate();
    // Removing the body moves the label down to index 1, so the same call now removes the label.
    // Just the base is left.
    c->child(1)->destroyImmediate();
    touch(*c);
    EXPECT_TRUE(sheets(scene()).empty());
    EXPECT_TRUE(logged(c->name()));
}

}  // namespace
}  // namespace runnertest
