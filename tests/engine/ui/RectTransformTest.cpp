/*
 * Checks how anchors, pivot, offset and size turn into a screen rectangle, and how that rectangle
 * follows its parent, the screen size, the canvas scale and direct moves of the object. Anchors
 * are fractions of the parent's rectangle; sizeDelta is added to the span between them, and
 * anchoredPosition shifts the pivot from its anchor point. Most rectangles are read straight after
 * a change, without a frame in between, so layout has to be up to date on demand.
 */
#include "UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// The rectangle's inputs and the result expected on a 1000 by 2000 canvas, given as left, bottom,
// width and height.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    ScreenRect expected;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayout : public uitest::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, AnchorsAndPivotGiveTheScreenRect) {
    const LayoutCase& c = GetParam();
    SceneObject* o = rect(canvas, "R", c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
    auto* r = o->getComponent<RectTransform>();
    EXPECT_EQ(r->screenRect(), c.expected);
    // The object's world position is its pivot's screen point.
    Vec3 p = o->position();
    EXPECT_FLOAT_EQ(p.x, c.expected.x + c.expected.width * c.pivot.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y + c.expected.height * c.pivot.y);
}

// In topRightPivot the pivot is the rectangle's own corner: 1000 - 10 - 200 = 790 and 2000 - 20 -
// 100 = 1880. In stretchWithMargins the negative size shrinks the full span, 1000 - 100 = 900, and
// the centred pivot leaves 50 on either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{
            "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 950, 200, 100}},
        LayoutCase{"bottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        LayoutCase{"topRightPivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {790, 1880, 200, 100}},
        LayoutCase{
            "offCentrePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}, {500, 900, 200, 100}},
        LayoutCase{"fullStretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        LayoutCase{
            "stretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 900, 1800}},
        LayoutCase{"topBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {0, 1840, 1000, 150}},
        LayoutCase{"safeAreaAnchors",
                   {0.1f, 0.05f},
                   {0.9f, 0.95f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   {100, 100, 800, 1800}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, NestedRectsFollowTheirParent) {
    SceneObject* panel = rect(canvas, "Panel", {100, 0}, {400, 400});  // 400..800 x 800..1200, shifted right
    // Stretched over the panel and 40 smaller in both directions, which is a margin of 20 on each
    // side: 400 + 20 = 420.
    SceneObject* inner = rect(panel, "Inner", {0, 0}, {-40, -40}, {0, 0}, {1, 1});
    SceneObject* corner = rect(inner, "Corner", {0, 0}, {50, 50}, {1, 1}, {1, 1}, {1, 1});
    EXPECT_EQ(inner->getComponent<RectTransform>()->screenRect(), (ScreenRect{420, 820, 360, 360}));
    EXPECT_EQ(corner->getComponent<RectTransform>()->screenRect(), (ScreenRect{730, 1130, 50, 50}));

    // Moving and scaling the parent carries the children with it.
    panel->getComponent<RectTransform>()->setAnchoredPosition({0, 0});
    panel->setLocalScale({0.5f, 0.5f, 1});
    // Around the panel's new centre (500, 1000) the inner size of 360 halves to 180, so the left
    // edge is 500 - 90 = 410.
    EXPECT_EQ(inner->getComponent<RectTransform>()->screenRect(), (ScreenRect{410, 910, 180, 180}));

    // A resized screen re-lays out stretched rectangles.
    rt.service<Screen>()->resize(2000, 2000);
    panel->setLocalScale({1, 1, 1});
    // The centre anchor moves with the width to x = 1000, so the fixed 400-unit panel starts at
    // 800.
    EXPECT_EQ(panel->getComponent<RectTransform>()->screenRect(), (ScreenRect{800, 800, 400, 400}));
}

TEST_F(UiFixture, MovingTheTransformUpdatesAnchoredPosition) {
    SceneObject* panel = rect(canvas, "Panel", {0, 0}, {400, 400});
    SceneObject* icon = rect(panel, "Icon", {0, 0}, {50, 50});
    auto* r = icon->getComponent<RectTransform>();
    EXPECT_EQ(icon->position(), (Vec3{500, 1000, 0}));

    // Game code or a tween moves the object by world position: it stays there.
    icon->setPosition({300, 700, 0});
    // The move is turned back into an offset from the anchor at the panel's centre: 300 - 500 =
    // -200 and 700 - 1000 = -300.
    EXPECT_EQ(r->anchoredPosition(), (Vec2{-200, -300}));
    EXPECT_EQ(r->screenRect(), (ScreenRect{275, 675, 50, 50}));

    // Setting anchoredPosition afterwards wins over an earlier move.
    icon->setPosition({0, 0, 0});
    r->setAnchoredPosition({10, 10});
    // The anchor at 500 plus the offset of 10; the move to the origin leaves no trace.
    EXPECT_EQ(icon->position().x, 510);
}

TEST_F(UiFixture, InstanceAtAPositionKeepsIt) {
    auto proto = SceneObject::createDetached("Coin");
    auto* pr = proto->addComponent<RectTransform>();
    pr->sizeDelta = {40, 40};
    pr->setAnchoredPosition({100, 100});

    SceneObject* plain = rt.activeScene().instantiate(*proto, canvas);
    // The position passed here is a world position and replaces the prototype's offset of (100,
    // 100), which the plain copy above keeps: 500 + 100 = 600.
    SceneObject* placed = rt.activeScene().instantiate(*proto, {250, 260, 0}, Quat(), canvas);
    EXPECT_EQ(plain->getComponent<RectTransform>()->screenRect().center(), (Vec2{600, 1100}));
    EXPECT_EQ(placed->getComponent<RectTransform>()->screenRect().center(), (Vec2{250, 260}));
}

}  // namespace

namespace {

TEST_F(UiFixture, AReferenceResolutionScalesTheCanvasToTheScreen) {
    // The fixture's screen is 1000x2000; content authored for 500x1000 doubles, and a corner
    // button keeps its place and its share of the screen.
    auto* c = canvas->getComponent<Canvas>();
    c->referenceResolution = {500, 1000};
    SceneObject* corner = rect(canvas, "Corner", {-10, -10}, {100, 50}, {1, 1}, {1, 1}, {1, 1});
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
    // Offset and size both double: 1000 - 20 - 200 = 780 and 2000 - 20 - 100 = 1880.
    EXPECT_EQ(corner->getComponent<RectTransform>()->screenRect(), (ScreenRect{780, 1880, 200, 100}));
    // Width-only matching on a screen of another shape follows the width ratio.
    c->referenceResolution = {250, 1000};
    // At 0 only the width counts, 1000 / 250 = 4; at 1 only the height does, 2000 / 1000 = 2.
    c->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 4.0f);
    c->matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c->scaleFactor(), 2.0f);
}

}  // namespace
