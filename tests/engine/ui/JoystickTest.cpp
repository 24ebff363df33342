/*
 * Checks how a drag turns into joystick axes. The offset from the centre is divided by the radius
 * of 100, limited to length one and mirrored in the input service, while the handle follows the
 * finger. Release or hiding sets the axes back to zero.
 */
#include "UiFixture.h"
#include "engine/ui/Joystick.h"

using namespace engine;

namespace {

struct JoystickTest : uitest::UiFixture {
    Joystick* stick = nullptr;
    SceneObject* knob = nullptr;
    JoystickTest() {
        SceneObject* o = box(canvas, "Joystick", {0, -500}, {200, 200});  // centre (500, 500), radius 100
        knob = rect(o, "Handle", {0, 0}, {80, 80});
        stick = o->addComponent<Joystick>();
        stick->handle = knob->getComponent<RectTransform>();
    }
    static void expectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.y, b.y, 1e-5f);
    }
};

TEST_F(JoystickTest, DragGivesClampedAxesAndReleaseRecentres) {
    down({500, 500});
    EXPECT_TRUE(stick->held());
    expectNear(stick->direction(), {0, 0});
    move({550, 500});
    expectNear(stick->direction(), {0.5f, 0});
    expectNear(rt.input().joystick(), {0.5f, 0});
    EXPECT_FLOAT_EQ(knob->position().x, 550);
    move({500, 200});  // three radii down: clamped to full deflection
    expectNear(stick->direction(), {0, -1});
    // An offset of (400, 400) is shortened to length one along its own direction, giving about
    // 0.707 on each axis. Clamping the axes separately would give (1, 1).
    move({900, 900});  // diagonal beyond the radius stays on the unit circle
    expectNear(stick->direction(), {0.70710678f, 0.70710678f});
    up();
    EXPECT_FALSE(stick->held());
    expectNear(stick->direction(), {0, 0});
    expectNear(rt.input().joystick(), {0, 0});
    EXPECT_FLOAT_EQ(knob->position().x, 500);
}

TEST_F(JoystickTest, StartsOnlyInsideItsAreaAndStopsWhenHidden) {
    down({900, 1500});
    // Sliding does not pick the stick up; the press itself has to begin inside the area.
    move({950, 1500});
    EXPECT_FALSE(stick->held());
    up();

    stick->floating = true;
    stick->deadZone = 0.2f;
    down({560, 560});  // floating: the centre is where the finger went down
    move({570, 560});
    expectNear(stick->direction(), {0, 0});  // inside the dead zone
    move({620, 560});
    // 60 of 100 units gives 0.6 unchanged: the dead zone cuts off small offsets but does not
    // rescale larger ones.
    expectNear(stick->direction(), {0.6f, 0});
    stick->object().setActive(false);
    expectNear(rt.input().joystick(), {0, 0});
    up();
}

TEST_F(JoystickTest, AFloatingJoysticksBaseMovesToThePressAndBack) {
    SceneObject* base = rect(&stick->object(), "Base", {0, 0}, {200, 200});
    stick->base = base->getComponent<RectTransform>();
    stick->floating = true;
    down({560, 430});
    move({610, 430});
    EXPECT_FLOAT_EQ(base->position().x, 560);
    EXPECT_FLOAT_EQ(base->position().y, 430);
    // The handle sits 50 units from the moved base, not from the resting centre at 500.
    EXPECT_FLOAT_EQ(knob->position().x, 610);
    up();
    EXPECT_FLOAT_EQ(base->position().x, 500);
    EXPECT_FLOAT_EQ(base->position().y, 500);
}

}  // namespace
