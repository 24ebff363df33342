// Where the press runner's bot slides the cookie cutter it sees over the planes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "automation/bots/PressRunnerBot.h"

namespace {

using automation::VisibleObject;

// The gameplay panel over a scene of the given tagged objects.
class CookieRunView : public automation::BotView {
  public:
    explicit CookieRunView(std::vector<VisibleObject> seen) : seen_(std::move(seen)) {}
    engine::Vec2 screenSize() const override { return {540, 960}; }
    std::optional<std::string> panel() const override { return "GamePlayPanel"; }
    bool panelIsA(const std::string& typeName) const override { return typeName == "GamePlayPanel"; }
    std::vector<automation::VisibleButton> buttons() const override { return {}; }
    std::vector<std::string> texts() const override { return {}; }
    std::optional<engine::Vec2> screenPoint(const engine::SceneObject&) const override {
        return std::nullopt;
    }
    std::vector<VisibleObject> sceneObjects() const override { return seen_; }
    double gameSeconds() const override { return 0; }

  private:
    std::vector<VisibleObject> seen_;
};

// Remembers where the finger went down and where it last moved to.
struct FingerTrace : automation::BotInput {
    std::optional<float> downX, movedX;
    void down(engine::Vec2 p) override { downX = p.x; }
    void move(engine::Vec2 p) override { movedX = p.x; }
    void up() override {}
};

VisibleObject tagged(const char* tag, float x, float z, float halfWidth) {
    VisibleObject o;
    o.tag = tag;
    o.world = {x, 0, z};
    o.worldMin = {x - halfWidth, 0, z - 1};
    o.worldMax = {x + halfWidth, 0, z + 1};
    return o;
}

struct CutterCase {
    const char* what;
    std::optional<float> cutterX;  // nullopt: no cutter in view
    int slide;                     // the finger's way across: -1 left, 0 stays, +1 right
};

void PrintTo(const CutterCase& c, std::ostream* os) {
    *os << c.what;
}

class CutterSteering : public ::testing::TestWithParam<CutterCase> {};

TEST_P(CutterSteering, FollowsTheCutterItSees) {
    const CutterCase& c = GetParam();
    // A wide plane under the cutter and one ahead, both reaching 2.19 right of the road's middle.
    std::vector<VisibleObject> seen{tagged("Plane", 0, 10, 2.19f), tagged("Plane", 0, 12, 2.19f)};
    if (c.cutterX) seen.push_back(tagged("Cutter", *c.cutterX, 9, 0.35f));
    CookieRunView view(seen);
    automation::PressRunnerBot bot;
    FingerTrace finger;
    bot.step(view, finger);  // looks, and puts the finger down
    bot.step(view, finger);  // slides it
    ASSERT_EQ(finger.downX.has_value(), c.cutterX.has_value()) << c.what;
    if (!finger.downX) return;
    float dx = finger.movedX.value_or(*finger.downX) - *finger.downX;
    EXPECT_EQ((dx > 0) - (dx < 0), c.slide) << c.what << ": the finger moved " << dx;
}

INSTANTIATE_TEST_SUITE_P(
    Planes, CutterSteering,
    ::testing::Values(CutterCase{"from the middle toward the planes' right reach", 0.0f, +1},
                      CutterCase{"back left when past the reach", 2.1f, -1},
                      CutterCase{"held at the reach", 1.85f, 0},
                      CutterCase{"no cutter in view: the finger stays off the glass", std::nullopt, 0}));

}  // namespace
