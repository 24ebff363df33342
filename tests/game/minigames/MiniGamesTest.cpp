// The level bar and cookie display, the cookie cutter, the plane slots and the money slider.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Paint.h"
#include "engine/presentation/Renderer.h"
#include "game/minigames/CookieController.h"
#include "game/minigames/CookieLevelController.h"
#include "game/minigames/LevelBarController.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/MiniGamePlaneController.h"
#include "game/minigames/MinigameTotalMoneyController.h"
#include "game/minigames/PlaneController.h"
#include "game/minigames/RunnerLinks.h"
#include "game/runner/PlayerController.h"
#include "tests/game/minigames/MiniGameRig.h"

namespace {

using engine::SceneObject;

// The bar (child 0 of the station) and the cookie display (child 1) with four cookie models.
class LevelBar : public minigametest::MiniGameRig {
  public:
    // Child numbers follow creation order, so the order of the make calls matters: the bar must be
    // made before the display, and the fill before the caption.
    LevelBar() {
        SceneObject* station = make("Station");
        SceneObject* barObject = make("LevelBar", station);
        fill = addFill(*barObject);
        caption = addLabel(*barObject, "Caption");
        bar = barObject->addComponent<game::LevelBarController>();
        SceneObject* displayObject = make("Display", station);
        // Stands in for the model of level 1, so the display already has a child 0 for shown() to
        // read and for the first upgrade to replace.
        make("Cookie 0", displayObject);
        display = displayObject->addComponent<game::CookieLevelController>();
        // Four templates make 0 to 3 the valid indexes. Level n shows model n - 1, so level 4 uses
        // the last one.
        for (int i = 0; i < 4; ++i)
            display->cookies.push_back(makeTemplate("Cookie " + std::to_string(i), [](SceneObject&) {}));
    }
    // Reads only child 0, so it names the current model once a swap has finished; the tests let
    // time run before they call it.
    std::string shown() const { return display->object().child(0)->name(); }

    engine::Image* fill = nullptr;
    engine::TextLabel* caption = nullptr;
    game::LevelBarController* bar = nullptr;
    game::CookieLevelController* display = nullptr;
};

// Both calls come before any frame runs, so the second amount has to add to the first: 0.5 + 0.7 =
// 1.2, which is one full bar (level 2) with 0.2 left over. The later 1.8 brings the total to 3.0,
// which ends at level 4 with an empty bar.
TEST_F(LevelBar, ProgressRunsThroughEveryLevelItPasses) {
    bar->FillBar(0.5f);
    bar->FillBar(0.7f);
    seconds(1);
    EXPECT_EQ(bar->level, 2);
    EXPECT_EQ(caption->text, "LEVEL 2");
    EXPECT_EQ(shown(), "Cookie 1");
    EXPECT_NEAR(fill->fillAmount(), 0.2f, 1e-4f);

    bar->FillBar(1.8f);  // rate 3.0: through level 3 and, exactly at 3, level 4 too
    seconds(1.5);
    EXPECT_EQ(bar->level, 4);
    EXPECT_EQ(caption->text, "LEVEL 4");
    EXPECT_EQ(shown(), "Cookie 3");
    // Passing level 3 on the way to level 4 must not leave an extra model behind.
    EXPECT_EQ(display->object().childCount(), 1u);
    EXPECT_NEAR(fill->fillAmount(), 0, 1e-4f);
}

// Index 4 is the first one past the four models. Asking for index 1 twice is not ignored: the
// second call shrinks the model again and still ends with a single "Cookie 1".
TEST_F(LevelBar, CookieDisplayRefusesAnIndexBeyondItsModelsAndRepeatsOne) {
    display->UpgradeCookie(4);
    EXPECT_TRUE(loggedError("no cookie model for index 4"));
    display->UpgradeCookie(1);
    seconds(0.5);
    display->UpgradeCookie(1);
    seconds(0.1);
    EXPECT_LT(display->object().child(0)->localScale().x, 1);  // shrinking first
    seconds(0.4);
    EXPECT_EQ(shown(), "Cookie 1");
    EXPECT_EQ(display->object().childCount(), 1u);
}

// The cutter: child 0 paints, child 1 is the cookie model.
class Cutter : public minigametest::MiniGameRig {
  public:
    // The tests count on speed 2: it makes the down stroke 0.125 s and the up stroke 0.375 s long.
    Cutter() {
        SceneObject* o = make("Cutter");
        painter = make("Brush", o)->addComponent<engine::Painter>();
        SceneObject* model = make("Cookie", o);
        model->addComponent<engine::Rigidbody>();
        model->setActive(false);
        cutter = o->addComponent<game::CookieController>();
        cutter->speed = 2;
        // The event is static and outlives the fixture, while the handler captures this. The id is
        // kept so that the destructor can remove the handler.
        paid =
            game::CookieController::OnCookieGiveMoney.subscribe([this](float a) { payments.push_back(a); });
    }
    ~Cutter() override { game::CookieController::OnCookieGiveMoney.unsubscribe(paid); }
    // Counts thrown cookies only. The model is also named "Cookie" but is a child of the cutter,
    // not a root, and roots already marked destroyed are skipped.
    std::size_t cookies() const {
        std::size_t n = 0;
        for (auto& r : rt.activeScene().roots()) n += r->name() == "Cookie" && !r->destroyed();
        return n;
    }

    engine::Painter* painter = nullptr;
    game::CookieController* cutter = nullptr;
    std::vector<float> payments;
    engine::Event<float>::Id paid = 0;
};

TEST_F(Cutter, PaymentGrowsToTheRight) {
    // The x values sit on both sides of each step: -1.48 still pays the base 5 and -1.47 pays
    // double, while 1.48 pays double and 1.49 triple.
    const std::pair<float, float> table[] = {{-3, 5}, {-1.48f, 5}, {-1.47f, 10}, {1.48f, 10}, {1.49f, 15}};
    for (auto [x, amount] : table) EXPECT_EQ(game::CookieController::PaymentAt(x, 5), amount) << x;
    SceneObject* cookie = make("Loose");
    cutter->GiveMoney(*cookie, 2);
    // Comparing the whole vector also checks that the event was raised exactly once.
    EXPECT_EQ(payments, std::vector<float>{3});
}

TEST_F(Cutter, OnlyAStrokeThatTouchedAPlaneThrowsACookie) {
    frames(1);
    seconds(0.5);  // turned into place; the stamping loop has begun
    // Set by hand in place of a contact with a plane. It has to be set before the down stroke
    // ends, because that is when the cookie is thrown and paid for.
    cutter->canSpawn = true;
    seconds(0.15);  // down stroke of 0.25 / 2 s
    EXPECT_EQ(cookies(), 1u);
    EXPECT_EQ(payments.size(), 1u);
    EXPECT_FALSE(painter->enabled());
    // 0.15 + 0.4 = 0.55 s have now passed, beyond the 0.5 s that both strokes take together, so
    // the contact is cleared and the brush paints again.
    seconds(0.4);  // up stroke of 0.75 / 2 s clears the contact
    EXPECT_FALSE(cutter->canSpawn);
    EXPECT_TRUE(painter->enabled());
    seconds(0.5);  // the next stamp, with no plane touched
    EXPECT_EQ(payments.size(), 1u);
    // About 1.35 s after canSpawn was set and 1.2 s after the throw, so the cookie's lifetime has
    // run out.
    seconds(0.3);
    EXPECT_EQ(cookies(), 0u);  // the thrown cookie lived about a second
}

// The band: children 2 and 3 are side walls, child 6 the plane row, child 7 the machine.
class Planes : public minigametest::MiniGameRig {
  public:
    // The six parts fill child numbers 0 to 5, which puts the row at 6 and the machine at 7. "Part
    // 2" and "Part 3" thereby become the side walls.
    Planes() {
        SceneObject* band = make("Band");
        for (int i = 0; i < 6; ++i) make("Part " + std::to_string(i), band);
        SceneObject* row = make("Planes", band);
        row->setPosition({0, 0, 50});
        machine = make("Machine", band)->addComponent<game::MiniGamePlaneController>();
        end = make("End");
        end->setPosition({1, 2, 5});
        planes = row->addComponent<game::PlaneController>();
        planes->end = end;
        // The order of the names fixes the child numbers that AddPlane chooses between: 0 is
        // Empty, 1 to 3 are the widths. Only Empty starts active, so a slot shows no plane until
        // one is added.
        planes->plane = makeTemplate("Slot", [](SceneObject& root) {
            for (const char* name : {"Empty", "Narrow", "Middle", "Wide"}) {
                SceneObject* part = root.adoptChild(SceneObject::createDetached(name));
                part->addComponent<engine::MeshRenderer>();
                part->adoptChild(SceneObject::createDetached("Decal"))->addComponent<engine::PaintSurface>();
                part->setActive(std::string(name) == "Empty");
            }
        });
        savedScaleWall = game::RunnerLinks::scaleWall;
        // The hook is shared by the whole program, so the old one is saved first. The replacement
        // records each wall's name and count instead of scaling anything.
        game::RunnerLinks::scaleWall = [this](SceneObject& wall, int count) {
            walls.emplace_back(wall.name(), count);
        };
    }
    // Without this the shared hook would keep a lambda that points at a destroyed fixture.
    ~Planes() override { game::RunnerLinks::scaleWall = savedScaleWall; }
    // Cubes must be added before the first frame, when the row lays out one slot per entry of
    // ingameObjects. The colour sits on child 1, so Frame has to be made before Body.
    SceneObject* cube(engine::Color color) {
        SceneObject* c = make("Cube " + std::to_string(planes->ingameObjects.size()));
        make("Frame", c);
        make("Body", c)->addComponent<engine::SkinnedMeshRenderer>()->material().color = color;
        planes->ingameObjects.push_back(c);
        return c;
    }
    SceneObject* slot(std::size_t i) const { return planes->object().child(i); }

    game::MiniGamePlaneController* machine = nullptr;
    game::PlaneController* planes = nullptr;
    SceneObject* end = nullptr;
    std::vector<std::pair<std::string, int>> walls;
    std::function<void(SceneObject&, int)> savedScaleWall;
};

// Slots follow the order of the cubes and stand 2 apart from the row's z of 50, so slot 1 is at
// 52. The end moves by 2 for each slot: 5 + 2 * 2 = 9, with x and y unchanged.
TEST_F(Planes, SlotsAreLaidOutTintedAndReachedByArrivals) {
    engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    cube(red);
    SceneObject* second = cube(blue);
    frames(1);
    ASSERT_EQ(planes->object().childCount(), 2u);
    EXPECT_FLOAT_EQ(slot(1)->position().z, 52);
    EXPECT_NEAR(slot(1)->eulerAngles().y, 180, 1e-3f);
    // Goes through the inactive widths too, since they must already have the right colour when
    // AddPlane shows them.
    for (auto& part : slot(1)->children()) {
        EXPECT_EQ(part->getComponent<engine::MeshRenderer>()->material().color, blue);
        EXPECT_EQ(part->child(0)->getComponent<engine::PaintSurface>()->color, blue);
    }
    EXPECT_EQ(slot(0)->child(2)->getComponent<engine::MeshRenderer>()->material().color, red);
    EXPECT_EQ(end->position(), (engine::Vec3{1, 2, 9}));
    EXPECT_EQ(walls, (std::vector<std::pair<std::string, int>>{{"Part 2", 2}, {"Part 3", 2}}));

    // This object is not in ingameObjects, so it has no slot and must not keep the next arrival
    // from being handled. The second cube has index 1, which sends the machine to z 52.
    game::RunnerLinks::pressedObjectArrived().raise(make("Stranger"));
    game::RunnerLinks::pressedObjectArrived().raise(second);
    seconds(0.3);
    EXPECT_EQ(machine->index, 1);
    EXPECT_FLOAT_EQ(machine->object().position().z, 52);
}

// The range 0 to 1 is split into thirds, with values just below and above each border. The x scale
// is 1.46 times the child number, for example 2 * 1.46 = 2.92. A value above 1 adds no plane:
// Empty stays and the scale remains 1.
TEST_F(Planes, PressPercentagePicksThePlaneWidth) {
    struct Case {
        float percentage;
        std::size_t child;
        float xScale;
    };
    const Case table[] = {{0, 1, 1.46f},     {0.33f, 1, 1.46f}, {0.34f, 2, 2.92f}, {0.66f, 2, 2.92f},
                          {0.67f, 3, 4.38f}, {1, 3, 4.38f},     {1.01f, 0, 1}};
    for (std::size_t i = 0; i < std::size(table); ++i) cube({1, 1, 1, 1});
    frames(1);
    for (std::size_t i = 0; i < std::size(table); ++i) {
        // Set directly instead of through an arrival, so that each case works on its own slot and
        // all of them can run in the same 0.3 s.
        machine->index = static_cast<int>(i);
        machine->AddPlane(table[i].percentage, {});
    }
    seconds(0.3);
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].percentage);
        SceneObject* s = slot(i);
        EXPECT_EQ(s->child(0)->activeSelf(), table[i].child == 0);
        for (std::size_t c = 1; c <= 3; ++c) EXPECT_EQ(s->child(c)->activeSelf(), c == table[i].child);
        EXPECT_NEAR(s->localScale().x, table[i].xScale, 1e-5f);
    }
}

TEST(MoneySliderText, PercentHasAtMostTwoDecimalsAndMoneyIsPlain) {
    using game::MinigameTotalMoneyController;
    // The value is money / 400 * 100, with trailing zeros dropped: 30 gives 7.5 and 133.33 gives
    // 33.3325, shown as 33.33. It is not capped at 100, and 0.005 shows as 0.
    const std::pair<float, const char*> percents[] = {{30, "%7.5"},  {1, "%0.25"},        {0, "%0"},
                                                      {500, "%125"}, {133.33f, "%33.33"}, {0.02f, "%0"}};
    for (auto [money, text] : percents)
        EXPECT_EQ(MinigameTotalMoneyController::PercentText(money, 400), text);
    EXPECT_EQ(MinigameTotalMoneyController::MoneyText(12), "$12");
    EXPECT_EQ(MinigameTotalMoneyController::MoneyText(7.5f), "$7.5");
}

class MoneySlider : public minigametest::MiniGameRig {};

TEST_F(MoneySlider, CountsStampsDuringTheMiniGameOnly) {
    SceneObject* o = make("Slider");
    SceneObject* barObject = make("Bar", o);
    auto* fill = make("Fill", barObject)->addComponent<engine::Image>();
    auto* percent = addLabel(*barObject, "Percent");
    auto* money = addLabel(*o, "Money");
    auto* slider = o->addComponent<game::MinigameTotalMoneyController>();
    // A value set before the first frame does not last: the component puts 400 in its place, and
    // the percentages below depend on that.
    slider->maxMoney = 10;
    frames(1);
    EXPECT_EQ(slider->maxMoney, 400);
    EXPECT_EQ(money->text, "$0");

    game::PlayerController::OnMiniGameCameraChange.raise();
    EXPECT_TRUE(barObject->activeSelf());
    game::CookieController::OnCookieGiveMoney.raise(20);
    game::CookieController::OnCookieGiveMoney.raise(10);
    // Gives the display time to catch up with 20 + 10 = 30, which is 30 / 400 = 0.075 of the bar.
    seconds(0.2);
    EXPECT_EQ(money->text, "$30");
    EXPECT_EQ(percent->text, "%7.5");
    EXPECT_NEAR(fill->fillAmount(), 0.075f, 1e-5f);

    // Leaving the mini-game hides the bar and the label and also clears the sum, so the next
    // mini-game starts from $0.
    game::PlayerController::OnNormalCameraChange.raise();
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_FALSE(money->object().activeSelf());
    EXPECT_EQ(slider->currentMoney, 0);
    EXPECT_EQ(money->text, "$0");
}

// The finished look appears at once, while the playing one stays for about a second, so both are
// active for a while. The two are told apart by child number, so Playing must be made first.
TEST_F(MoneySlider, MiniGameAreaShowsItsFinishedLookWhenTheRunResumes) {
    SceneObject* area = make("Area");
    SceneObject* playing = make("Playing", area);
    SceneObject* finished = make("Finished", area);
    finished->setActive(false);
    area->addComponent<game::MiniGameController>();
    game::PlayerController::OnNormalCameraChange.raise();
    EXPECT_TRUE(finished->activeSelf());
    EXPECT_TRUE(playing->activeSelf());
    seconds(1.1);
    EXPECT_FALSE(playing->activeSelf());
}

}  // namespace
