// Reaching every object of a kind, an object's transform and state, the hierarchy, and a
// component's operations through the protocol.
#include "ScriptFixture.h"

namespace automationtest {

// `@Type` gathers components of a kind, derived types included, and `#N` picks one counting from
// 0. In Level 1, Player's Probe is #0 and Enemy's FancyProbe is #1.
TEST_F(ScriptTest, ObjectsOfAKindAreListedAndNumbered) {
    // Speed is set through `@Probe#1` and read back through `Enemy:Probe` to show that both name
    // one component. A search without a match, as on Boss, is a success with an empty list.
    // `@Probe#0.target` follows the reference to Hidden, which is an object: `field` refuses it,
    // while `get` reads its active state as false.
    expectLines(
        R"(load "Level 1"
find @Probe
find Enemy:Probe
find Boss:Probe
field @Probe#1 speed
set @Probe#1 speed 3
field Enemy:Probe speed
field @Probe#0.target activeInHierarchy
get @Probe#0.target active
)",
        {
            R"({"cmd":"load","ok":true,"value":"Level 1"})",
            R"({"cmd":"find","ok":true,"value":["Player","Enemy"]})",
            R"({"cmd":"find","ok":true,"value":["Enemy"]})",
            R"({"cmd":"find","ok":true,"value":[]})",
            R"({"cmd":"field","ok":true,"value":1.5})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":3.0})",
            R"({"cmd":"field","ok":false,"error":"line 8: '@Probe#0.target' names an object, not a component (write PATH:Type or @Type); an object's states are position, localPosition, rotation, localScale or active"})",
            R"({"cmd":"get","ok":true,"value":false})",
        });
}

// Moves Player under Enemy and back, checking that reparenting keeps the world pose and that later
// changes to the parent carry through to the child.
TEST_F(ScriptTest, TransformsStateAndTheHierarchyChange) {
    // Enemy stands at [0.1,0,5], so Player at [1,2,3] becomes local [0.9,2,-2]. Doubling Enemy's
    // scale gives 0.1 + 1.8 = 1.9, then 4, then 5 - 4 = 1. Local [0,1,0] puts Player on Enemy's y
    // axis at [0.1,2,5], so the turn by 90 degrees changes its rotation and not its position. The
    // path changes with the parent, so the script must say Enemy/Player until the move to null.
    // With Enemy inactive, Player keeps its own active flag but is inactive in the hierarchy, and
    // can still be reached.
    expectLines(
        R"(load "Level 1"
set Player position [1,2,3]
parent Player Enemy
get Enemy/Player position
get Enemy/Player localPosition
set Enemy localScale [2,2,2]
get Enemy/Player position
set Enemy/Player localPosition [0,1,0]
set Enemy rotation [0,90,0]
get Enemy/Player rotation
set Enemy active false
get Enemy/Player
set @FancyProbe enabled false
field @FancyProbe enabled
field Enemy:Probe enabled
parent Enemy/Player null
get Player position
parent Enemy Enemy/Eye
)",
        {
            R"({"cmd":"load","ok":true,"value":"Level 1"})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"parent","ok":true,"value":"Enemy/Player"})",
            R"({"cmd":"get","ok":true,"value":[1.0,2.0,3.0]})",  // the world pose is kept
            R"({"cmd":"get","ok":true,"value":[0.9,2.0,-2.0]})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"get","ok":true,"value":[1.9,4.0,1.0]})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"get","ok":true,"value":[0.0,90.0,0.0]})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"get","ok":true,"value":{"name":"Player","tag":"Untagged","active":true,"activeInHierarchy":false,)"
            R"("position":[0.1,2.0,5.0],"localPosition":[0.0,1.0,0.0],"localScale":[1.0,1.0,1.0],)"
            R"("rotation":[0.0,90.0,0.0],"children":[],"components":["Probe"]}})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":false})",
            R"({"cmd":"field","ok":true,"value":false})",
            R"({"cmd":"parent","ok":true,"value":"Player"})",
            R"({"cmd":"get","ok":true,"value":[0.1,2.0,5.0]})",
            R"({"cmd":"parent","ok":false,"error":"line 18: 'Enemy' cannot move under itself or its own child"})",
        });
}

// Covers the three operations of Probe, then the ways a call can be refused. A refused or throwing
// call does not end the script: the lines after it are still answered.
TEST_F(ScriptTest, OperationsTakeTypedArgumentsAndReportThrows) {
    // Speed is 1.5, so Scaled 2 3 gives 1.5 * 2 * 3 = 9 and Scaled 0.5 1 gives 0.75. Without a
    // number `@Probe` means the first one, on Player, so the two renames reach different objects.
    // A text argument may be a bare word and needs quotes only for its space, but a number must be
    // valid JSON, and 2.5 is refused for an integer rather than cut to 2. Two expected lines use
    // the J delimiter because their text contains a bracket followed by a quote, which would end a
    // plain raw string.
    expectLines(
        R"(load "Level 1"
call @Probe Scaled 2 3
call Player Scaled 0.5 1
call @Probe#1 Rename "big boss"
field Enemy:Probe label
call @Probe Rename plain
field @Probe label
call @Probe Explode
frames 1
call @Probe Scaled 2
call @Probe Scaled x 3
call @Probe Scaled 2 2.5
call @Probe Nope
call Sign Nope
call @Probe Rename a b
)",
        {
            R"({"cmd":"load","ok":true,"value":"Level 1"})",
            R"({"cmd":"call","ok":true,"value":9.0})",
            R"({"cmd":"call","ok":true,"value":0.75})",  // an object: its component that has it
            R"({"cmd":"call","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":"big boss"})",
            R"({"cmd":"call","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":"plain"})",
            R"({"cmd":"call","ok":false,"error":"line 8: Explode of Probe on Player threw: boom"})",
            R"({"cmd":"frames","ok":true,"value":1})",
            R"({"cmd":"call","ok":false,"error":"line 10: Scaled of Probe on Player takes 2 arguments as Scaled(by: number, times: integer), got 1"})",
            R"({"cmd":"call","ok":false,"error":"line 11: Scaled of Probe on Player, argument 1 (by): 'x' is not a JSON value"})",
            R"({"cmd":"call","ok":false,"error":"line 12: Scaled of Probe on Player as Scaled(by: number, times: integer), argument 2: expected an integer"})",
            R"J({"cmd":"call","ok":false,"error":"line 13: Probe on Player has no operation 'Nope' (its operations: Explode(), Rename(to: string), Scaled(by: number, times: integer))"})J",
            R"J({"cmd":"call","ok":false,"error":"line 14: no component on 'Sign' has an operation 'Nope' (TextLabel: none)"})J",
            R"({"cmd":"call","ok":false,"error":"line 15: Rename of Probe on Player takes 1 argument as Rename(to: string), got 2"})",
        });
}

// SetUp has already registered the game types, so the call below is at least the second;
// operations that piled up would give 10 or more here.
TEST_F(ScriptTest, RegisteringTypesAgainKeepsOneOfEachOperation) {
    game::registerGameTypes();  // every session registers them
    const engine::TypeInfo* t = engine::TypeRegistry::instance().find("MergeClickerGameController");
    // Stops the test on an unknown type name, since the next line reads through the pointer.
    ASSERT_NE(t, nullptr);
    // The number of operations this type registers; adding or removing one there means changing it
    // here.
    EXPECT_EQ(t->operations.size(), 5u);
}

// Bump is registered with UiActions and not in Clicks::reflect, so this shows that `call` searches
// both places.
TEST_F(ScriptTest, ButtonActionsAreCalledLikeOperations) {
    // Start has no Button, so the click count of 1 comes from the call alone. The last error lists
    // the components in the order buildMenu adds them.
    expectLines(
        R"(load Menu
call Canvas/Start Bump
field Canvas/Start:Clicks clicks
call Canvas/Start Bump 1
call Canvas/Start Nope
)",
        {
            R"({"cmd":"load","ok":true,"value":"Menu"})",
            R"({"cmd":"call","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":1})",
            R"({"cmd":"call","ok":false,"error":"line 4: Bump of Clicks on Canvas/Start takes no arguments, got 1"})",
            R"J({"cmd":"call","ok":false,"error":"line 5: no component on 'Canvas/Start' has an operation 'Nope' (RectTransform: none; Image: none; PointerDownTrigger: none; Clicks: Bump())"})J",
        });
}

// Slows and then stops game time to show which values follow it: waits are counted in real time,
// while the tween and the pending call advance in game time.
TEST_F(ScriptTest, TimeScaleTweensAndScreenPositions) {
    // The first frame moves the tween on by 1/60 s; one real second at scale 0.5 adds 0.5, giving
    // 0.516667, and brings the routine from 4 to 3.5 seconds left. The second wait runs at scale 0
    // and moves nothing. The tween eases out: at 0.516667 / 2 = 0.258333 of its time it has
    // covered 1 - 0.741667 squared = 0.449931 of 20 units, which is 8.99861. Ahead, Behind and
    // Mover share the screen point 540, 960, so the negative depth is what tells that Behind is
    // out of view.
    expectLines(
        R"(load Stage
frames 1
tweens Mover
timescale 0.5
wait 1
tweens Mover
timescale
timescale 0
wait 1
field Mover position
screen Ahead
screen Behind
screen Mover
screen Ghost
)",
        {
            R"({"cmd":"load","ok":true,"value":"Stage"})",
            R"({"cmd":"frames","ok":true,"value":1})",
            R"({"cmd":"tweens","ok":true,"value":[{"kind":"move","target":"Mover","elapsed":0.016667,"duration":2.0,"delay":0.0,"loops":1,"loopsDone":0},)"
            R"({"kind":"routine","target":"Mover on Mover","elapsed":0.0,"remaining":4.0},)"
            R"({"kind":"invoke","target":"Mover on Mover","name":"Ping","remaining":3.0,"interval":0.0}]})",
            R"({"cmd":"timescale","ok":true,"value":0.5})",
            R"({"cmd":"wait","ok":true,"value":1.016667})",
            // half a second of game time in a second of real time; the tween made its first step at once
            R"({"cmd":"tweens","ok":true,"value":[{"kind":"move","target":"Mover","elapsed":0.516667,"duration":2.0,"delay":0.0,"loops":1,"loopsDone":0},)"
            R"({"kind":"routine","target":"Mover on Mover","elapsed":1.0,"remaining":3.5},)"
            R"({"kind":"invoke","target":"Mover on Mover","name":"Ping","remaining":2.5,"interval":0.0}]})",
            R"({"cmd":"timescale","ok":true,"value":0.5})",
            R"({"cmd":"timescale","ok":true,"value":0.0})",
            R"({"cmd":"wait","ok":true,"value":2.016667})",
            R"({"cmd":"field","ok":true,"value":[0.0,0.0,8.99861]})",  // frozen since
            R"({"cmd":"screen","ok":true,"value":{"x":540.0,"y":960.0,"depth":10.0,"inView":true}})",
            R"({"cmd":"screen","ok":true,"value":{"x":540.0,"y":960.0,"depth":-5.0,"inView":false}})",
            R"({"cmd":"screen","ok":true,"value":{"x":540.0,"y":960.0,"depth":8.99861,"inView":true}})",
            R"({"cmd":"screen","ok":false,"error":"line 14: no object at 'Ghost'"})",
        });
}

}  // namespace automationtest
