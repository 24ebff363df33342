// The bot plays levels of a tiny game built in code: a touch on the start panel begins a level,
// which ends after a while with a win (odd levels) or a loss (even levels) and then moves on.
#include <sstream>

#include "ScriptFixture.h"
#include "automation/run/LevelPlaythrough.h"

namespace automationtest {

namespace {

// One counter covers both phases. The touch frame already counts as frame 1, and the result comes
// at 90. In that same update the last condition raises the counter to 91, so the next scene loads
// 59 updates later, at 150.
class MiniGame : public engine::Component {
  public:
    enum class State { Start, Playing, Won, Lost };
    State state = State::Start;
    int level = 1;
    int frames = 0;

    void onUpdate() override {
        // This check has to come first so that the frame of the touch is counted as played.
        if (state == State::Start && input().pointerDown()) state = State::Playing;
        if (state == State::Playing && ++frames == 90) state = level % 2 ? State::Won : State::Lost;
        if ((state == State::Won || state == State::Lost) && ++frames == 150)
            runtime().loadScene(level % 2 ? "Level 2" : "Level 1");
    }
};

class Loader : public engine::Component {
  public:
    // Leaves the boot scene at once, so the bot meets its first start panel in Level 1.
    void onFirstFrame() override { runtime().loadScene("Level 1"); }
};

class MiniGamePanels : public automation::PanelProbe {
  public:
    explicit MiniGamePanels(engine::Runtime& rt) : rt_(rt) {}
    // Searches only the root objects of the active scene, so the game component must sit on a
    // root. In the Loader scene there is none, and no panel is reported.
    std::optional<std::string> currentPanelType() const override {
        for (auto& root : rt_.activeScene().roots())
            if (auto* g = root->getComponent<MiniGame>()) {
                switch (g->state) {
                    case MiniGame::State::Start:
                        return "StartPanel";
                    case MiniGame::State::Playing:
                        return "GamePlayPanel";
                    case MiniGame::State::Won:
                        return "LevelCompletedPanel";
                    case MiniGame::State::Lost:
                        return "GameOverPanel";
                }
            }
        return std::nullopt;
    }
    // An empty optional equals no name, so nothing matches while no game is loaded. Unlike a real
    // panel hierarchy, this knows only exact names.
    bool isA(std::string_view type) const override { return currentPanelType() == type; }

  private:
    engine::Runtime& rt_;
};

}  // namespace

TEST_F(ScriptTest, TheBotPlaysLevelsInARowAndReportsEach) {
    auto session = makeSession();
    auto scenes = std::make_shared<CodeScenes>();
    scenes->builders["Loader"] = [](engine::Scene& s) { s.createObject("Loader")->addComponent<Loader>(); };
    // The builder captures level by value because it runs when the scene is loaded, after this
    // loop has ended.
    for (int level : {1, 2})
        scenes->builders["Level " + std::to_string(level)] = [level](engine::Scene& s) {
            s.createObject("Game")->addComponent<MiniGame>()->level = level;
        };
    // The content must be in place before boot, which starts from its scenes.
    session->useContent({{"Loader", "Level 1", "Level 2"}, scenes, {}});
    std::string error;
    ASSERT_TRUE(session->boot(error)) << error;

    automation::ScriptContext context(*session);
    MiniGamePanels panels(session->runtime());
    context.setPanelProbe(&panels);
    automation::LevelPlaythrough playthrough(context,
                                             {.levelSeconds = 10, .startSeconds = 5, .settleSeconds = 1});

    std::vector<automation::LevelReport> reports;
    // Each call plays the level the game has moved on to, so the third one is back on Level 1.
    for (int i = 0; i < 3; ++i) reports.push_back(playthrough.playOne());
    const char* scenesPlayed[] = {"Level 1", "Level 2", "Level 1"};
    const char* results[] = {"completed", "failed", "completed"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(reports[i].scene, scenesPlayed[i]) << i;
        EXPECT_EQ(reports[i].result, results[i]) << i;
        // The bot's touch lands in the level's first frame; the result comes 90 frames later.
        EXPECT_NEAR(reports[i].gameSeconds, 90.0 / 60.0, 1e-6) << i;
    }

    std::string line = automation::LevelPlaythrough::formatReport(reports[0]);
    // The line is compared only up to wallSeconds, since real time differs from run to run.
    EXPECT_EQ(line.substr(0, line.find(",\"wallSeconds\"")),
              R"({"level":0,"scene":"Level 1","result":"completed","money":0.0,"gameSeconds":1.5)");
}

// No panel probe is set, so no result can be seen and the level runs into its 0.5 s limit. Three
// levels are asked for, but the timeout ends the playthrough: one report line is printed and the
// return value is 1.
TEST_F(ScriptTest, ALevelWithNoResultIsATimeoutAndEndsThePlaythrough) {
    auto session = makeSession();
    std::string error;
    ASSERT_TRUE(session->runtime().loadScene("Level 1"));
    automation::ScriptContext context(*session);
    automation::LevelPlaythrough playthrough(context,
                                             {.levelSeconds = 0.5, .startSeconds = 0.5, .settleSeconds = 0});
    std::ostringstream out;
    EXPECT_EQ(playthrough.play(3, out), 1);
    std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_NE(text.find(R"("result":"timeout")"), std::string::npos) << text;
}

}  // namespace automationtest
