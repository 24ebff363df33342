/*
 * Checks which element a screen point resolves to. elementAt() is asked directly, without pointer
 * events, while the tests vary sibling order, canvas order, visibility, clipping and rotation.
 * Points are in screen units with y up, and (500, 1000) is the centre of the fixture's canvas.
 */
#include "UiFixture.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"

using namespace engine;
using uitest::UiFixture;

namespace {

TEST_F(UiFixture, TopmostElementWins) {
    SceneObject* back = box(canvas, "Back", {0, 0}, {600, 600});
    SceneObject* front = box(canvas, "Front", {0, 0}, {200, 200});
    SceneObject* child = box(back, "Child", {250, 0}, {100, 100});  // sticks out at the right, under nothing
    EXPECT_EQ(ui().elementAt({500, 1000}), front);                  // later sibling above earlier
    EXPECT_EQ(ui().elementAt({750, 1000}), child);                  // child above its parent
    EXPECT_EQ(ui().elementAt({300, 1000}), back);
    EXPECT_EQ(ui().elementAt({900, 1000}), nullptr);

    // A canvas with a higher sortOrder covers one created later with a lower order.
    SceneObject* overlay = rt.activeScene().createObject("Overlay");
    overlay->addComponent<Canvas>()->sortOrder = -1;
    box(overlay, "Low", {0, 0}, {1000, 2000});
    canvas->getComponent<Canvas>()->sortOrder = 0;
    EXPECT_EQ(ui().elementAt({500, 1000}), front);
    // Low covers the whole screen, so canvas order alone decides between it and Front: it loses at
    // -1 against 0 and wins at 5.
    overlay->getComponent<Canvas>()->sortOrder = 5;
    EXPECT_EQ(ui().elementAt({500, 1000}), overlay->child(0));
}

TEST_F(UiFixture, HitTestSkipsWhatCannotBeHit) {
    SceneObject* back = box(canvas, "Back", {0, 0}, {600, 600});
    SceneObject* front = box(canvas, "Front", {0, 0}, {200, 200});
    SceneObject* label = rect(canvas, "Label", {0, 0}, {300, 300});
    label->addComponent<TextLabel>()->text = "over everything";

    EXPECT_EQ(ui().elementAt({500, 1000}), front);  // labels are not targets by default
    front->setActive(false);
    EXPECT_EQ(ui().elementAt({500, 1000}), back);
    front->setActive(true);
    front->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(ui().elementAt({500, 1000}), back);
    // Disabled before raycastTarget goes back on, so that the disabled image is the only reason
    // left for the miss.
    front->getComponent<Image>()->setEnabled(false);
    front->getComponent<Image>()->raycastTarget = true;
    EXPECT_EQ(ui().elementAt({500, 1000}), back);
    canvas->setActive(false);
    EXPECT_EQ(ui().elementAt({500, 1000}), nullptr);
}

TEST_F(UiFixture, ScrollListClipsItsChildren) {
    SceneObject* list = box(canvas, "List", {0, 0}, {400, 200});  // 300..700 x 900..1100
    list->addComponent<ScrollList>();
    // Tall hangs from the list's top edge at 1100 down to 500, so the point at y 800 lies inside
    // it but under the viewport's lower edge at 900.
    SceneObject* tall = box(list, "Tall", {0, 0}, {0, 600});
    rt.frame();
    EXPECT_EQ(ui().elementAt({500, 1050}), tall);
    EXPECT_EQ(ui().elementAt({500, 800}), nullptr);  // below the viewport: clipped away
    list->getComponent<ScrollList>()->clipChildren = false;
    EXPECT_EQ(ui().elementAt({500, 800}), tall);
}

TEST_F(UiFixture, RotatedElementsAreHitInTheirOwnSpace) {
    SceneObject* bar = box(canvas, "Bar", {0, 0}, {400, 20});
    // Turned upright, the bar covers x 490..510 and y 800..1200. The second point lies within its
    // unrotated width but misses it now.
    bar->setLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(ui().elementAt({500, 1150}), bar);
    EXPECT_EQ(ui().elementAt({650, 1000}), nullptr);
}

}  // namespace
