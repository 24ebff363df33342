/*
 * Runs the fill, colour and position tweens side by side on a fixture canvas, checks them midway
 * and after their end, then destroys a target in mid-tween to see its tween leave the tween
 * system.
 */
#include "UiFixture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using uitest::UiFixture;

namespace {

TEST_F(UiFixture, UiTweensReachTheirEndAndStopWithTheirTarget) {
    SceneObject* bar = box(canvas, "Bar", {0, 0}, {200, 20});
    auto* image = bar->getComponent<Image>();
    image->setFillAmount(0);
    auto* label = rect(canvas, "Label", {0, 0}, {200, 50})->addComponent<TextLabel>();
    auto* moving = box(canvas, "Coin", {0, 0}, {40, 40})->getComponent<RectTransform>();

    UiTweens::fill(*image, 1, 0.5f).setEase(Ease::Linear);
    UiTweens::color(*image, Color::red(), 0.5f);
    UiTweens::color(*label, Color::clear(), 0.5f);
    UiTweens::anchoredPosition(*moving, {100, -300}, 0.5f);
    rt.frames(15);  // a quarter second of 1/60 s frames
    // Fifteen frames are half of the 0.5 s tween. One frame moves the fill by 1/30, about 0.033,
    // so the tolerance is tighter than a frame.
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.02f);
    rt.frames(20);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(image->color, Color::red());
    EXPECT_EQ(label->color, Color::clear());
    EXPECT_EQ(moving->screenRect().center(), (Vec2{600, 700}));

    UiTweens::fill(*image, 0, 1);
    bar->destroy();
    rt.frames(2);
    // The last fill had nearly a full second to run, so a count of zero means it went with its
    // target.
    EXPECT_EQ(TweenSystem::of(rt).activeCount(), 0u);
}

}  // namespace
