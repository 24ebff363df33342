/*
 * Checks the small UI pieces that sit beside the main panels: a level slider, a safe area fitter
 * and a hand that follows the finger. The arithmetic is tested through static functions with
 * tables of cases, and the components are then run in a rig scene to see that they apply it. Scene
 * objects are added through extend, which must be set before startLevel(), or are kept inactive
 * until their parts are in place.
 */
#include "engine/core/SceneObject.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LevelSliderController.h"
#include "game/ui/RecordingPanel.h"
#include "game/ui/SafeAreaFitter.h"
#include "tests/game/core/GameRig.h"

namespace {

struct Helpers : gametest::GameRig {};

TEST_F(Helpers, LevelSliderShowsThisAndTheNextLevel) {
    // Called ahead of startLevel() so that the store can be given its version and level before the
    // level is built.
    installServices();
    store->setFloat("Version", 1);
    store->setInt("Level", 7);
    extend = [](engine::Scene& s, engine::SceneObject& canvas) {
        auto* slider = s.createObject("Slider", &canvas);
        // The controller is added before its two label objects exist, so the slider stays inactive
        // until the test switches it on with each field set.
        slider->setActive(false);
        s.createObject("Fill", slider)->addComponent<engine::Image>();
        auto* c = slider->addComponent<game::LevelSliderController>();
        c->currentLevelText = s.createObject("Current", slider);
        c->currentLevelText->addComponent<engine::TextLabel>();
        c->nextLevelText = s.createObject("Next", slider);
        c->nextLevelText->addComponent<engine::TextLabel>();
    };
    startLevel();
    auto* slider = rt.activeScene().findPath("Canvas/Slider");
    slider->setActive(true);
    EXPECT_EQ(slider->findChild("Current")->getComponent<engine::TextLabel>()->text, "7");
    EXPECT_EQ(slider->findChild("Next")->getComponent<engine::TextLabel>()->text, "8");
    // The value is static and so shared by all sliders; setting it here keeps the result free of
    // what ran earlier.
    game::LevelSliderController::value = 0;
    rt.frames(2);
    EXPECT_EQ(slider->findChild("Fill")->getComponent<engine::Image>()->fillAmount(), 0);
}

TEST(LevelSliderFill, ValueOverMaxCappedAtOne) {
    // Ratios are held between 0 and 1: 5/10 gives 0.5, 20/10 stops at 1 and -5/10 at 0. A max of 0
    // has no ratio, so the sign of the value decides: 3 gives a full bar, 0 and -3 an empty one.
    struct Case {
        float value, max, fill;
    } cases[] = {{0, 0, 0}, {0, 10, 0}, {5, 10, 0.5f}, {20, 10, 1}, {3, 0, 1}, {-3, 0, 0}, {-5, 10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(game::LevelSliderController::fillFor(c.value, c.max), c.fill) << c.value << "/" << c.max;
}

TEST(SafeArea, AnchorsAreTheSafeAreaOverTheScreen) {
    struct Case {
        // Given as x, y, width and height. In the second case the lower anchor is 96 / 1920 = 0.05
        // and the upper one (96 + 1728) / 1920 = 0.95; the third does the same across the width
        // with 54 / 1080 and (54 + 972) / 1080.
        engine::ScreenRect safe;
        float minX, minY, maxX, maxY;
    } cases[] = {{{0, 0, 1080, 1920}, 0, 0, 1, 1},
                 {{0, 96, 1080, 1728}, 0, 0.05f, 1, 0.95f},
                 {{54, 0, 972, 1920}, 0.05f, 0, 0.95f, 1}};
    for (const Case& c : cases) {
        auto a = game::SafeAreaFitter::anchorsFor(c.safe, 1080, 1920);
        EXPECT_FLOAT_EQ(a.minX, c.minX);
        EXPECT_FLOAT_EQ(a.minY, c.minY);
        EXPECT_FLOAT_EQ(a.maxX, c.maxX);
        EXPECT_FLOAT_EQ(a.maxY, c.maxY);
    }
}

TEST_F(Helpers, SafeAreaFitterSetsItsRectAtCreation) {
    auto& screen = rt.emplaceService<engine::Screen>(1000, 2000);
    screen.setSafeArea({0, 100, 1000, 1800});
    auto* o = rt.activeScene().createObject("Safe");
    // Kept inactive while the parts are added, so the rect is already there when the fitter
    // starts.
    o->setActive(false);
    auto* rect = o->addComponent<engine::RectTransform>();
    o->addComponent<game::SafeAreaFitter>();
    o->setActive(true);
    // No frame has run since the object was switched on, so the fitting happens on activation. The
    // anchors are 100 / 2000 and (100 + 1800) / 2000.
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.95f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
}

// Adds a recording panel with a hand image to the canvas, tied to gameplay alone. The constructor
// only stores the builder; it runs when the level is built, so a test must set `always` before
// startLevel() for it to count.
struct Recording : gametest::GameRig {
    Recording() {
        extend = [this](engine::Scene& s, engine::SceneObject& canvas) {
            auto* rp = s.createObject("Recording", &canvas)->addComponent<game::RecordingPanel>();
            rp->recordingPanelShownPanels = game::Panel::SidePanels::gamePlayPanel;
            rp->handImage = "hand";
            rp->tapHandImage = "tap";
            rp->showHandAlways = always;
            rp->imageObject = s.createObject("Hand", &rp->object());
            rp->imageObject->addComponent<engine::Image>();
            // Joins the manager's list like the stock panels do.
            canvas.getComponent<game::PanelManager>()->_panels.emplace_back(rp);
        };
    }
    engine::SceneObject* hand() { return rt.activeScene().findPath("Canvas/Recording/Hand"); }
    bool always = false;
};

TEST_F(Recording, FollowsTheFingerBesideGameplayOnly) {
    startLevel();
    auto* panelObject = rt.activeScene().findPath("Canvas/Recording");
    EXPECT_FALSE(panelObject->activeSelf());
    during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    EXPECT_TRUE(panelObject->activeSelf());
    // A tap shorter than a frame still shows and hides the hand.
    rt.input().queuePointerDown({100, 200});
    rt.input().queuePointerUp();
    // Switched off before the frame, so the new position checked below can only come from the
    // queued press being handled.
    hand()->setActive(false);
    rt.frame();
    EXPECT_FALSE(hand()->activeSelf());
    // The hand is offset from the finger by +40 in x and -60 in y: (100, 200) becomes (140, 140),
    // and after the later move (310, 420) becomes (350, 360).
    EXPECT_EQ(hand()->position(), engine::Vec3(140, 140, 0));
    rt.input().queuePointerDown({300, 400});
    rt.frame();
    EXPECT_TRUE(hand()->activeSelf());
    rt.input().queuePointerMove({310, 420});
    rt.frame();
    EXPECT_EQ(hand()->position(), engine::Vec3(350, 360, 0));
    rt.input().queuePointerUp();
    rt.frame();
    EXPECT_FALSE(hand()->activeSelf());
}

TEST_F(Recording, AnAlwaysShownHandSwapsItsPictureWhilePressed) {
    always = true;
    startLevel();
    during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    rt.input().queuePointerDown({10, 100});
    rt.frame();
    EXPECT_EQ(hand()->getComponent<engine::Image>()->picture, "tap");
    rt.input().queuePointerUp();
    rt.frame();
    // Letting go changes only the picture; the hand stays active, unlike in the test above.
    EXPECT_EQ(hand()->getComponent<engine::Image>()->picture, "hand");
    EXPECT_TRUE(hand()->activeSelf());
}

}  // namespace
