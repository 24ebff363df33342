#pragma once
// A session over scenes built in code, and a helper that runs a script and returns its lines.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "automation/protocol/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiActions.h"
#include "game/GameTypes.h"
#include "game/session/GameSession.h"

namespace automationtest {

// Counts pointer events and app pauses, and keeps a few fields of every kind for field / set.
class Probe : public engine::Component {
  public:
    int downs = 0, ups = 0, pauses = 0, resumes = 0;
    float lastX = 0, lastY = 0;
    float speed = 1.5f;
    std::string label = "hello";
    engine::Vec3 offset{1, 2, 3};
    std::vector<int> steps{1, 2};
    engine::Handle<engine::SceneObject> target;
    engine::Handle<Probe> partner;
    int rolled = 0;  // a random roll each frame, for determinism checks

    void onUpdate() override {
        if (input().pointerDown()) ++downs;
        if (input().pointerUp()) ++ups;
        if (input().pointerHeld() || input().pointerUp()) {
            lastX = input().pointerPosition().x;
            lastY = input().pointerPosition().y;
        }
        rolled = random().range(0, 1000);
    }
    void onAppPause(bool paused) override { ++(paused ? pauses : resumes); }

    // Operations for `call`: typed arguments and a result, text, and one that throws.
    float Scaled(float by, int times) const { return speed * by * static_cast<float>(times); }
    void Rename(const std::string& to) { label = to; }
    void Explode() { throw std::runtime_error("boom"); }

    static void reflect(engine::TypeBuilder<Probe>& t) {
        t.operation("Scaled", &Probe::Scaled, {"by", "times"})
            .operation("Rename", &Probe::Rename, {"to"})
            .operation("Explode", &Probe::Explode);
        t.field("downs", &Probe::downs)
            .field("ups", &Probe::ups)
            .field("pauses", &Probe::pauses)
            .field("resumes", &Probe::resumes)
            .field("lastX", &Probe::lastX)
            .field("lastY", &Probe::lastY)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("offset", &Probe::offset)
            .field("steps", &Probe::steps)
            .field("target", &Probe::target)
            .field("partner", &Probe::partner)
            .field("rolled", &Probe::rolled);
    }
};

// Counts the clicks of the button and the presses of the trigger on its object; on a click it also
// fires a medium haptic pulse, a level-started event and its object's sound, as game code would.
class Clicks : public engine::Component {
  public:
    int clicks = 0, presses = 0;
    void onEnable() override;
    void Bump() { ++clicks; }  // a parameterless action content could bind to a button
    static void reflect(engine::TypeBuilder<Clicks>& t) {
        t.field("clicks", &Clicks::clicks).field("presses", &Clicks::presses);
    }
};

// On its first frame: a two-second move to z 20, a routine that waits four seconds and a call in
// three seconds, so `tweens` has each kind to list.
class Mover : public engine::Component {
  public:
    void onFirstFrame() override;
};

// A probe subclass, to show that derived types match.
class FancyProbe : public Probe {};

inline void registerTestTypes() {
    game::registerGameTypes();
    auto& r = engine::TypeRegistry::instance();
    r.add<Probe, engine::Component>("Probe");
    r.add<FancyProbe, Probe>("FancyProbe");
    r.add<Clicks, engine::Component>("Clicks");
    r.add<Mover, engine::Component>("Mover");
    engine::UiActions::instance().add<Clicks>("Bump", &Clicks::Bump);
}

// Builds scenes by name with code.
class CodeScenes : public engine::SceneSource {
  public:
    using Builder = std::function<void(engine::Scene&)>;
    std::map<std::string, Builder> builders;
    bool populate(engine::Scene& scene, std::string& error) override {
        auto it = builders.find(scene.name());
        if (it == builders.end()) {
            error = "no builder";
            return false;
        }
        it->second(scene);
        return true;
    }
};

// "Loader" holds Canvas/StartPanel/{Title,Play}; "Level 1" holds Player (Probe), Enemy
// (FancyProbe, tag Enemy) with children Eye and Hidden (inactive), Boss (tag Enemy) and Sign (a
// label).
void buildLoader(engine::Scene& s);
void buildLevel(engine::Scene& s);
// "Menu": a canvas with buttons Next (labelled "Next level"), Locked (not interactable), Covered
// (under Cover, a pointer-down area), Gone (inactive), a pointer-down area Start and an integer
// input field Name.
void buildMenu(engine::Scene& s);
// "Stage": a main camera at the origin looking along +z, Ahead 10 in front of it, Behind 5 behind
// it, and Mover (a Mover) at the origin.
void buildStage(engine::Scene& s);

class ScriptTest : public ::testing::Test {
  protected:
    void SetUp() override { registerTestTypes(); }

    std::unique_ptr<game::GameSession> makeSession(std::uint32_t seed = 1, bool analytics = true) {
        game::SessionOptions o;
        o.seed = seed;
        o.analytics = analytics;
        auto session = std::make_unique<game::GameSession>(o);
        auto scenes = std::make_shared<CodeScenes>();
        scenes->builders["Loader"] = buildLoader;
        scenes->builders["Level 1"] = buildLevel;
        scenes->builders["Menu"] = buildMenu;
        scenes->builders["Stage"] = buildStage;
        session->useContent({{"Loader", "Level 1", "Menu", "Stage"}, scenes, {}});
        return session;
    }

    // Runs the script on a new session; returns the printed lines.
    std::vector<std::string> run(const std::string& script, automation::ScriptRunOptions options = {},
                                 int* exitCode = nullptr, std::uint32_t seed = 1,
                                 const automation::PanelProbe* panels = nullptr) {
        auto session = makeSession(seed);
        automation::ScriptContext context(*session);
        context.setPanelProbe(panels);
        std::ostringstream out;
        automation::ScriptRunner runner(context, out, options);
        std::istringstream in(script);
        int code = runner.run(in);
        if (exitCode) *exitCode = code;
        std::vector<std::string> lines;
        std::istringstream split(out.str());
        for (std::string l; std::getline(split, l);) lines.push_back(l);
        return lines;
    }

    void expectLines(const std::string& script, const std::vector<std::string>& expected,
                     const automation::PanelProbe* panels = nullptr) {
        auto lines = run(script, {}, nullptr, 1, panels);
        ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
};

}  // namespace automationtest
