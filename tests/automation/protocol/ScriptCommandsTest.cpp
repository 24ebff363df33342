// Each area of the protocol as one script with the JSON lines it must print.
#include "ScriptFixture.h"
#include "automation/targets/TargetResolver.h"

namespace automationtest {

// Both frames and wait answer with totals since the run began, not with their own share. After
// frames 3, wait 1 adds 60 frames of 1/60 s and so answers 63 / 60 = 1.05, and frames 0 then reads
// 63 without advancing the game.
TEST_F(ScriptTest, SceneFlowAndClocks) {
    int code = 0;
    auto lines = run(R"(boot
scene
load "Level 1"

# frames count from the start of the run
frames 3
wait 1
frames 0
load Nowhere
scene
panel
quit
frames 1
)",
                     {}, &code);
    std::vector<std::string> expected = {
        R"({"cmd":"boot","ok":true,"value":"Loader"})",
        R"({"cmd":"scene","ok":true,"value":"Loader"})",
        R"({"cmd":"load","ok":true,"value":"Level 1"})",
        R"({"cmd":"frames","ok":true,"value":3})",
        R"({"cmd":"wait","ok":true,"value":1.05})",
        R"({"cmd":"frames","ok":true,"value":63})",
        R"({"cmd":"load","ok":false,"error":"line 9: Scene 'Nowhere' is not in the build list"})",
        R"({"cmd":"scene","ok":true,"value":"Level 1"})",
        R"({"cmd":"panel","ok":true,"value":null})",
        R"({"cmd":"quit","ok":true,"value":null})",
    };
    EXPECT_EQ(lines, expected);
    // One failed command is enough for exit code 1, even though later commands succeed and quit
    // ends the run normally.
    EXPECT_EQ(code, 1);
}

// The commands share one scene, so their order matters: values are read, changed and read back,
// and text @Probe.target reaches Player only because an earlier set pointed target there. Enemy/#1
// picks a child by zero-based index, so with the children Eye and Hidden it lands on Hidden. Since
// find Enemy also returns Boss, it matches on more than the name.
TEST_F(ScriptTest, InspectingAndChangingTheScene) {
    // How set reads its argument depends on the field: two words and Player are taken as plain
    // text for a string and an object field, while speed needs JSON. So fast fails as JSON, but
    // "\"x\"" unquotes to the valid JSON string "x" and fails only at the number check.
    expectLines(
        R"(load "Level 1"
get Enemy
get Enemy/#1
field Player:Probe speed
field @Probe offset
field @Probe target
field @Probe partner
field @Probe steps
set @Probe speed 2.25
set @Probe label "two words"
set @Probe steps [3,4,5]
set @Probe target Player
set @Probe partner Enemy
field @Probe speed
field @Probe label
field @Probe steps
field @Probe target
field @Probe partner
find Enemy
find Nobody
text Sign
text @Probe.target
set @Probe speed fast
set @Probe speed "\"x\""
set @Probe target Nobody
field Player speed
field @Probe nothing
)",
        {
            R"({"cmd":"load","ok":true,"value":"Level 1"})",
            R"({"cmd":"get","ok":true,"value":{"name":"Enemy","tag":"Enemy","active":true,"activeInHierarchy":true,)"
            R"("position":[0.1,0.0,5.0],"localPosition":[0.1,0.0,5.0],"localScale":[1.0,1.0,1.0],)"
            R"("rotation":[0.0,0.0,0.0],"children":["Eye","Hidden"],"components":["FancyProbe"]}})",
            R"({"cmd":"get","ok":true,"value":{"name":"Hidden","tag":"Untagged","active":false,"activeInHierarchy":false,)"
            R"("position":[0.1,0.0,5.0],"localPosition":[0.0,0.0,0.0],"localScale":[1.0,1.0,1.0],)"
            R"("rotation":[0.0,0.0,0.0],"children":[],"components":[]}})",
            R"({"cmd":"field","ok":true,"value":1.5})",
            R"({"cmd":"field","ok":true,"value":[1.0,2.0,3.0]})",
            R"({"cmd":"field","ok":true,"value":"Enemy/Hidden"})",
            R"({"cmd":"field","ok":true,"value":"Enemy:FancyProbe"})",
            R"({"cmd":"field","ok":true,"value":[1,2]})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"set","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":2.25})",
            R"({"cmd":"field","ok":true,"value":"two words"})",
            R"({"cmd":"field","ok":true,"value":[3,4,5]})",
            R"({"cmd":"field","ok":true,"value":"Player"})",
            R"({"cmd":"field","ok":true,"value":"Enemy:FancyProbe"})",
            R"({"cmd":"find","ok":true,"value":["Enemy","Boss"]})",
            R"({"cmd":"find","ok":true,"value":[]})",
            R"({"cmd":"text","ok":true,"value":"Level 1"})",
            R"({"cmd":"text","ok":false,"error":"line 22: 'Player' has no text label"})",
            R"({"cmd":"set","ok":false,"error":"line 23: 'fast' is not a JSON value"})",
            R"({"cmd":"set","ok":false,"error":"line 24: field 'speed' of Probe on Player: expected a number"})",
            R"({"cmd":"set","ok":false,"error":"line 25: field 'target' of Probe on Player: no object at 'Nobody'"})",
            R"J({"cmd":"field","ok":false,"error":"line 26: 'Player' names an object, not a component (write PATH:Type or @Type); an object's states are position, localPosition, rotation, localScale or active"})J",
            R"({"cmd":"field","ok":false,"error":"line 27: Probe on Player has no field 'nothing'"})",
        });
}

// The commands down, move and up only queue input and take no frame themselves, so the script
// follows each with frames 1 to let the game see it. A tap advances the game on its own by two
// frames, which is why the first count after it is 3.
TEST_F(ScriptTest, PointerAndAppCommandsGoThroughTheInputQueue) {
    // The three downs and three ups come from the tap, the separate down and up, and the drag. The
    // pause and resume counts are read right after background and foreground, with no frames
    // command between them.
    expectLines(R"(load "Level 1"
tap 100 200
field @Probe lastX
down 10 20
frames 1
move 30 40
frames 1
up
frames 1
field @Probe lastY
drag 0 0 60 120 0.05
field @Probe downs
field @Probe ups
field @Probe lastY
frames 0
background
foreground
field @Probe pauses
field @Probe resumes
)",
                {
                    R"({"cmd":"load","ok":true,"value":"Level 1"})",
                    R"({"cmd":"tap","ok":true,"value":null})",
                    R"({"cmd":"field","ok":true,"value":100.0})",
                    R"({"cmd":"down","ok":true,"value":null})",
                    R"({"cmd":"frames","ok":true,"value":3})",
                    R"({"cmd":"move","ok":true,"value":null})",
                    R"({"cmd":"frames","ok":true,"value":4})",
                    R"({"cmd":"up","ok":true,"value":null})",
                    R"({"cmd":"frames","ok":true,"value":5})",
                    R"({"cmd":"field","ok":true,"value":40.0})",
                    R"({"cmd":"drag","ok":true,"value":null})",
                    R"({"cmd":"field","ok":true,"value":3})",
                    R"({"cmd":"field","ok":true,"value":3})",
                    R"({"cmd":"field","ok":true,"value":120.0})",
                    // drag: down, three moves (0.05 s at 1/60), up: five frames
                    R"({"cmd":"frames","ok":true,"value":10})",
                    R"({"cmd":"background","ok":true,"value":null})",
                    R"({"cmd":"foreground","ok":true,"value":null})",
                    R"({"cmd":"field","ok":true,"value":1})",
                    R"({"cmd":"field","ok":true,"value":1})",
                });
}

// A click is refused unless the finger could really land: the target must exist, be active, have a
// Button, be interactable and be the topmost element at the tapped point. Each of the five
// refusals names the condition that failed. In the same way press asks for a PointerDownTrigger
// and type for an InputField.
TEST_F(ScriptTest, UiCommandsTouchElementsAsAFingerWould) {
    // Reading haptics or sounds also empties the record, so a second read returns an empty list.
    // In its three frames autoplay clicks Canvas/Next once, taking the count from 1 to 2, and the
    // two clicks together leave two haptics, two level_started events and two sounds. The input
    // field keeps only 42 of the typed 42x.
    expectLines(
        R"J(load Menu
click Canvas/Next
field Canvas/Next:Clicks clicks
click Canvas/Locked
click Canvas/Covered
click Canvas/Gone
click Canvas/Name
click Nowhere
press Canvas/Start
field Canvas/Start:Clicks presses
press Canvas/Next
type Canvas/Name 42x
field Canvas/Name:InputField text
type Canvas/Next 1
autoplay on
frames 3
autoplay off
field Canvas/Next:Clicks clicks
haptics
haptics
analytics
sounds
sounds
)J",
        {
            R"({"cmd":"load","ok":true,"value":"Menu"})",
            R"({"cmd":"click","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":1})",
            R"({"cmd":"click","ok":false,"error":"line 4: 'Canvas/Locked' is not interactable"})",
            R"J({"cmd":"click","ok":false,"error":"line 5: a tap at (540, 1160) reaches 'Canvas/Cover' instead of 'Canvas/Covered' (something is on top)"})J",
            R"({"cmd":"click","ok":false,"error":"line 6: 'Canvas/Gone' is inactive"})",
            R"({"cmd":"click","ok":false,"error":"line 7: 'Canvas/Name' has no Button"})",
            R"({"cmd":"click","ok":false,"error":"line 8: no object at 'Nowhere'"})",
            R"({"cmd":"press","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":1})",
            R"({"cmd":"press","ok":false,"error":"line 11: 'Canvas/Next' has no PointerDownTrigger"})",
            R"({"cmd":"type","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":"42"})",
            R"({"cmd":"type","ok":false,"error":"line 14: 'Canvas/Next' has no InputField"})",
            R"({"cmd":"autoplay","ok":true,"value":null})",
            R"({"cmd":"frames","ok":true,"value":7})",
            R"({"cmd":"autoplay","ok":true,"value":null})",
            R"({"cmd":"field","ok":true,"value":2})",
            R"({"cmd":"haptics","ok":true,"value":[{"kind":"medium","ms":40},{"kind":"medium","ms":40}]})",
            R"({"cmd":"haptics","ok":true,"value":[]})",
            R"({"cmd":"analytics","ok":true,"value":[{"event":"level_started","level":1},{"event":"level_started","level":2}]})",
            R"({"cmd":"sounds","ok":true,"value":[{"clip":"tap","volume":0.5,"pitch":1.5},{"clip":"tap","volume":0.5,"pitch":1.5}]})",
            R"({"cmd":"sounds","ok":true,"value":[]})",
        });
}

TEST_F(ScriptTest, AnUninitialisedAnalyticsClientSendsNothing) {
    // The session is built here instead of through run because makeSession needs false as its
    // second argument to leave analytics uninitialised.
    auto session = makeSession(1, false);
    automation::ScriptContext context(*session);
    std::ostringstream out;
    automation::ScriptRunner runner(context, out);
    std::istringstream in("load Menu\nclick Canvas/Next\nanalytics\n");
    EXPECT_EQ(runner.run(in), 0);
    // The same click on Canvas/Next logs a level_started event in the UI test above, so an empty
    // list here comes from the client and not from a missed click.
    EXPECT_NE(out.str().find(R"({"cmd":"analytics","ok":true,"value":[]})"), std::string::npos) << out.str();
}

// A get answers null both for a missing key and for a key stored as another type: Level holds the
// int 3, so asking for it as a float finds nothing. A clear also takes effect after a save, so the
// next read of Level is null again.
TEST_F(ScriptTest, StoreCommandsReadAndWriteTheSavedData) {
    // Ints are checked for form and range before they are stored: 1.5 is not whole and 3000000000
    // exceeds the 32-bit maximum of 2147483647. The argument count appears in the usage message
    // only when store stands alone; a wrong type or a surplus word gets the plain form.
    expectLines(
        R"(store get int Level
store set int Level 3
store set float Money 2.5
store set string Sound "Disabled"
store get int Level
store get float Money
store get string Sound
store get float Level
store save
store clear
store get int Level
store set int Level 1.5
store set int Level 3000000000
store set float Money lots
store get bool Level
store
store save now
)",
        {
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":true,"value":3})",
            R"({"cmd":"store","ok":true,"value":2.5})",
            R"({"cmd":"store","ok":true,"value":"Disabled"})",
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":true,"value":null})",
            R"({"cmd":"store","ok":false,"error":"line 12: VALUE must be a 32-bit integer, got '1.5'"})",
            R"({"cmd":"store","ok":false,"error":"line 13: VALUE must be a 32-bit integer, got '3000000000'"})",
            R"({"cmd":"store","ok":false,"error":"line 14: VALUE must be a number, got 'lots'"})",
            R"J({"cmd":"store","ok":false,"error":"line 15: expected store get int|float|string KEY, store set int|float|string KEY VALUE, store clear or store save"})J",
            R"J({"cmd":"store","ok":false,"error":"line 16: expected store get int|float|string KEY, store set int|float|string KEY VALUE, store clear or store save, got 0 arguments"})J",
            R"J({"cmd":"store","ok":false,"error":"line 17: expected store get int|float|string KEY, store set int|float|string KEY VALUE, store clear or store save"})J",
        });
}

// A failing command becomes an answer with ok false and the script carries on, so eleven faults
// are followed by a scene command that still succeeds.
TEST_F(ScriptTest, FaultsAreDataAndTheRunGoesOn) {
    // The unterminated quote sits at column 8 counting from 1, and its answer still names the
    // command type. The longest drag is 10000000 frames, which at 1/60 s each gives the 166667 s
    // in the message.
    const std::string script = R"(bogus 1
frames
frames 1 2
frames -1
type X "open
get Nobody
screenshot shot.png
autoplay maybe
until StartPanel 1
tap 1 y
drag 0 0 1 1 -1
scene
)";
    int code = 0;
    auto lines = run(script, {}, &code);
    std::vector<std::string> expected = {
        R"({"cmd":"bogus","ok":false,"error":"line 1: unknown command 'bogus'"})",
        R"({"cmd":"frames","ok":false,"error":"line 2: expected frames N, got 0 arguments"})",
        R"({"cmd":"frames","ok":false,"error":"line 3: expected frames N, got 2 arguments"})",
        R"({"cmd":"frames","ok":false,"error":"line 4: N must be a whole number of at least 0, got '-1'"})",
        R"({"cmd":"type","ok":false,"error":"line 5: unterminated quote at column 8"})",
        R"({"cmd":"get","ok":false,"error":"line 6: no object at 'Nobody'"})",
        R"({"cmd":"screenshot","ok":false,"error":"line 7: screenshot needs rendering"})",
        R"({"cmd":"autoplay","ok":false,"error":"line 8: expected autoplay on|off, got 'maybe'"})",
        R"({"cmd":"until","ok":false,"error":"line 9: panels cannot be observed: the game installed no panel probe"})",
        R"({"cmd":"tap","ok":false,"error":"line 10: Y must be a number, got 'y'"})",
        R"({"cmd":"drag","ok":false,"error":"line 11: SECONDS must be from 0 to 166667 s (10000000 frames of 0.0166667 s), got -1"})",
        R"({"cmd":"scene","ok":true,"value":""})",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(code, 1);

    // The true in the options turns on strict mode, where the run stops at the first fault: only
    // the answer for bogus is printed.
    auto strict = run(script, {true}, &code);
    ASSERT_EQ(strict.size(), 1u);
    EXPECT_EQ(code, 1);
    // A run without faults must bring the code back to 0, which also shows that run writes it
    // every time, since it held 1 before.
    run("boot\nscene\n", {}, &code);
    EXPECT_EQ(code, 0);
}

TEST_F(ScriptTest, LogReturnsTheLinesSinceThePreviousLog) {
    expectLines(
        "log\nload Nowhere\nlog\nlog\n",
        {
            R"({"cmd":"log","ok":true,"value":[]})",
            R"({"cmd":"load","ok":false,"error":"line 2: Scene 'Nowhere' is not in the build list"})",
            R"({"cmd":"log","ok":true,"value":[{"level":"error","text":"Scene 'Nowhere' is not in the build list"}]})",
            R"({"cmd":"log","ok":true,"value":[]})",
        });
}

// The start panel shows until the first touch, then the gameplay panel; "Panel" is the base.
class TouchPanels : public automation::PanelProbe {
  public:
    // Holds a reference to the caller's pointer, not a copy, so that variable must outlive the
    // probe and point at a live runtime whenever a panel is asked for.
    explicit TouchPanels(engine::Runtime*& rt) : rt_(rt) {}
    // Looks the component up again on every call, so the answer follows scene loads, and gives no
    // panel while the scene has no Player:Probe.
    std::optional<std::string> currentPanelType() const override {
        automation::TargetResolver r(*rt_);
        auto t = r.resolve("Player:Probe");
        if (!t) return std::nullopt;
        // The cast relies on the resolver having matched the type Probe in the target text;
        // changing that text means changing the cast too.
        return static_cast<Probe*>(t.component)->downs == 0 ? "StartPanel" : "GamePlayPanel";
    }
    // Without a current panel nothing matches, not even the base name Panel.
    bool isA(std::string_view type) const override {
        auto now = currentPanelType();
        return now && (type == "Panel" || *now == type);
    }

  private:
    engine::Runtime*& rt_;
};

// The probe is handed over as a plain pointer, so it is declared before the context and outlives
// it. The first until times out because nothing touches the screen; with autoplay on, the second
// succeeds after two frames, 2 / 60 = 0.033333 s.
TEST_F(ScriptTest, PanelsAutoplayAndUntil) {
    auto session = makeSession();
    engine::Runtime* rt = &session->runtime();
    TouchPanels panels(rt);
    automation::ScriptContext context(*session);
    context.setPanelProbe(&panels);
    std::ostringstream out;
    automation::ScriptRunner runner(context, out);
    // The condition is checked before a frame is run, so until Panel 1 answers 0.0 when a panel
    // already shows. The script contains no tap, so the last field proves that autoplay made the
    // touch.
    std::istringstream in(R"(load "Level 1"
panel
until GamePlayPanel 0.5
autoplay on
until GamePlayPanel 2
autoplay off
panel
until Panel 1
field @Probe lastY
)");
    // The timed-out until alone makes the exit code 1.
    EXPECT_EQ(runner.run(in), 1);
    EXPECT_EQ(out.str(),
              R"J({"cmd":"load","ok":true,"value":"Level 1"}
{"cmd":"panel","ok":true,"value":"StartPanel"}
{"cmd":"until","ok":false,"error":"line 3: no GamePlayPanel after 0.5 s (the panel is StartPanel)"}
{"cmd":"autoplay","ok":true,"value":null}
{"cmd":"until","ok":true,"value":0.033333}
{"cmd":"autoplay","ok":true,"value":null}
{"cmd":"panel","ok":true,"value":"GamePlayPanel"}
{"cmd":"until","ok":true,"value":0.0}
{"cmd":"field","ok":true,"value":768.0}
)J");
}

// The seeds are fixed, so the outcome is repeatable. The rolled field is what should tell seed 8
// from seed 7; without a seed-dependent value in the script the last check could not hold.
TEST_F(ScriptTest, TheSameScriptAndSeedPrintTheSameLines) {
    const std::string script = "load \"Level 1\"\ntap 5 5\nframes 30\nfield @Probe rolled\nwait 0.5\nlog\n";
    auto first = run(script, {}, nullptr, 7);
    EXPECT_EQ(first, run(script, {}, nullptr, 7));
    EXPECT_NE(first, run(script, {}, nullptr, 8));
}

// Shows a StartPanel for ever, so `until` waits on anything else.
class StartPanelForEver : public automation::PanelProbe {
  public:
    std::optional<std::string> currentPanelType() const override { return "StartPanel"; }
    bool isA(std::string_view type) const override { return type == "StartPanel"; }
};

// Each command would run for far longer than the test could wait, so ending within a few frames
// proves that its loop looks at the stop request.
TEST_F(ScriptTest, EveryFrameLoopEndsAtAStopRequest) {
    // A stop request arrives during the third frame, as a stop signal's frame hook makes it.
    struct Case {
        const char* command;
        // The result runLine must return: until fails because its panel never appeared, while
        // frames, wait and drag count as done even when cut short.
        bool ok;
    } cases[] = {{"frames 1000000", true},
                 {"wait 1000", true},
                 {"until GamePlayPanel 1000", false},
                 {"drag 0 0 10 10 1000", true}};
    StartPanelForEver panels;
    for (auto& c : cases) {
        // A fresh session and context per case keep one case's stop request from ending the next
        // at once.
        auto session = makeSession();
        automation::ScriptContext context(*session);
        context.setPanelProbe(&panels);
        int frames = 0;
        // The hook runs once per frame and refers to locals of this loop pass, so no frame may be
        // run through this context after the pass ends.
        context.setFrameHook([&] {
            if (++frames == 3) context.requestQuit();
        });
        std::ostringstream out;
        automation::ScriptRunner runner(context, out);
        EXPECT_EQ(runner.runLine(c.command, 1), c.ok) << c.command;
        EXPECT_LE(frames, 4) << c.command;  // a drag still lifts its finger in one more frame
        if (!c.ok) {
            // The raw strings need the delimiter x because the message itself contains a closing
            // parenthesis followed by a quote, which would end a plain raw string early.
            EXPECT_EQ(out.str(),
                      R"x({"cmd":"until","ok":false,"error":"line 1: stopped before GamePlayPanel )x"
                      R"x((the panel is StartPanel)"})x"
                      "\n");
        }
    }
}

}  // namespace automationtest
