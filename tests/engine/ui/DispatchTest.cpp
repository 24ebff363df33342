/*
 * Checks how a queued pointer event becomes a click, a press callback, a list drag or a named
 * operation. Events wait in the input queue until a frame runs; the UI then finds the element
 * under the pointer, passes the press up to the nearest ancestor that handles it, and remembers
 * that object until the release. Most expectations therefore come after a frame, and the order in
 * which events are queued matters. The screen is 1000 by 2000 with y pointing up, so a box at
 * offset (0, 0) is centred on (500, 1000).
 */
#include "UiFixture.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiActions.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// One pointer gesture and the clicks that button A should count. With sameFrame set, the press and
// the release are queued before a single frame and upAt is not used.
struct ClickCase {
    const char* name;
    Vec2 downAt, upAt;
    bool interactable, sameFrame;
    int clicksOnA;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failures
// instead of the raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the parameter through WithParamInterface because UiFixture already brings in the test base
// class.
class Clicks : public uitest::UiFixture, public ::testing::WithParamInterface<ClickCase> {};

// Two buttons side by side: A at x 200..400, B at x 600..800, both y 900..1100.
TEST_P(Clicks, ClickNeedsDownAndUpOnTheSameInteractableButton) {
    const ClickCase& c = GetParam();
    SceneObject* a = box(canvas, "A", {-200, 0}, {200, 200});
    SceneObject* b = box(canvas, "B", {200, 0}, {200, 200});
    int clicksA = 0, clicksB = 0;
    auto* ba = a->addComponent<Button>();
    ba->interactable = c.interactable;
    ba->onClick.subscribe([&] { ++clicksA; });
    b->addComponent<Button>()->onClick.subscribe([&] { ++clicksB; });

    rt.input().queuePointerDown(c.downAt);
    if (!c.sameFrame) {
        rt.frame();
        // pressed() tells where the press landed, not whether it may click: the notInteractable
        // case expects true here and still gets no click.
        EXPECT_EQ(ba->pressed(), (c.downAt == Vec2{300, 1000}));
        rt.input().queuePointerMove(c.upAt);
    }
    // The release carries no position of its own and takes effect where the pointer last was, so
    // the move has to be queued before it.
    rt.input().queuePointerUp();
    rt.frame();
    EXPECT_EQ(clicksA, c.clicksOnA);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(ba->pressed());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Clicks,
    ::testing::Values(ClickCase{"downUpOnA", {300, 1000}, {300, 1000}, true, false, 1},
                      ClickCase{"tapWithinOneFrame", {300, 1000}, {300, 1000}, true, true, 1},
                      ClickCase{"slideWithinA", {300, 1000}, {380, 950}, true, false, 1},
                      ClickCase{"downOnAUpOnB", {300, 1000}, {700, 1000}, true, false, 0},
                      ClickCase{"downOnBUpOnA", {700, 1000}, {300, 1000}, true, false, 0},
                      ClickCase{"upOutside", {300, 1000}, {300, 500}, true, false, 0},
                      ClickCase{"notInteractable", {300, 1000}, {300, 1000}, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, PressesBubbleToTheNearestHandler) {
    // A full-screen start area whose picture has a label child: touching the child starts it.
    SceneObject* area = box(canvas, "StartArea", {0, 0}, {1000, 2000});
    SceneObject* art = box(area, "Art", {0, 0}, {300, 300});
    SceneObject* button = box(area, "Settings", {0, 800}, {100, 100});
    int downs = 0, clicks = 0;
    area->addComponent<PointerDownTrigger>()->onPointerDown.subscribe([&] { ++downs; });
    button->addComponent<Button>()->onClick.subscribe([&] { ++clicks; });

    down({500, 1000});    // on Art
    EXPECT_EQ(downs, 1);  // fires on the way down, not on release
    // Art has no handler, so the press climbs to its parent, and the object held as pressed is the
    // one that handles it, not the one that was touched.
    EXPECT_EQ(ui().pressedObject(), area);
    up();
    EXPECT_EQ(downs, 1);

    tap({500, 1800});  // the button takes it; the area behind does not
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui().isPointerOverUi());
    (void)art;
}

TEST_F(UiFixture, HandlersThatThrowOrDisappearDoNotStopTheFrame) {
    SceneObject* a = box(canvas, "A", {0, 0}, {200, 200});
    auto* b = a->addComponent<Button>();
    int later = 0;
    b->onClick.subscribe([] { throw std::runtime_error("boom"); });
    b->onClick.subscribe([&] { ++later; });
    tap({500, 1000});
    EXPECT_TRUE(logs->contains("boom"));
    // An exception ends the event's remaining subscribers as well as its own, but it is logged and
    // the frame goes on.
    EXPECT_EQ(later, 0);

    // The pressed button is destroyed while held: the release is harmless.
    down({500, 1000});
    a->destroy();
    rt.frame();
    up();
    EXPECT_EQ(ui().pressedObject(), nullptr);
}

TEST_F(UiFixture, DraggingAListCancelsTheClickOfAnItem) {
    SceneObject* list = box(canvas, "List", {0, 0}, {400, 400});  // 300..700 x 800..1200
    auto* scroll = list->addComponent<ScrollList>();
    scroll->spacing = 0;
    int clicks = 0;
    for (int i = 0; i < 5; ++i)
        box(list, "Row" + std::to_string(i), {0, 0}, {0, 200})
            ->addComponent<Button>()
            ->onClick.subscribe([&] { ++clicks; });
    rt.frame();
    // Five rows of 200 make 1000 units of content in a 400-unit viewport, which leaves 600 to
    // scroll.
    EXPECT_FLOAT_EQ(scroll->maxScroll(), 600);
    EXPECT_EQ(list->child(1)->getComponent<RectTransform>()->screenRect(), (ScreenRect{300, 800, 400, 200}));

    down({500, 900});
    move({500, 1150});
    move({500, 1500});  // past the end: clamped
    up();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 600);
    // Scrolling by 600 lifts the last row from y 200 to y 800, the place row 1 had before the
    // drag.
    EXPECT_EQ(list->child(4)->getComponent<RectTransform>()->screenRect(), (ScreenRect{300, 800, 400, 200}));

    tap({500, 900});  // a plain tap still clicks
    EXPECT_EQ(clicks, 1);
}

// Stands in for game code whose method is reached by name from a click binding.
struct Page : Component {
    int started = 0;
    void StartGame() { ++started; }
};

TEST_F(UiFixture, ClickBindingsRunNamedOperations) {
    // Both registries are shared by the whole process, so these entries outlast the test. The
    // registered type name is also the one that appears in the log message below.
    TypeRegistry::instance().add<Page, Component>("UiTestPage");
    UiActions::instance().add<Page>("StartGame", &Page::StartGame);
    auto* page = rt.activeScene().createObject("Page")->addComponent<Page>();
    SceneObject* a = box(canvas, "Start", {0, 0}, {200, 200});
    a->addComponent<Button>();
    auto* good = a->addComponent<ClickBinding>();
    good->target = page;
    good->action = "StartGame";
    auto* bad = a->addComponent<ClickBinding>();
    bad->target = page;
    bad->action = "Launch";
    // The unknown operation is reported during this frame, before any click. The faulty binding
    // does not keep the good one on the same button from running.
    rt.frame();
    EXPECT_TRUE(logs->contains("Canvas/Start: click binding: UiTestPage has no operation 'Launch'"));
    tap({500, 1000});
    EXPECT_EQ(page->started, 1);
}

}  // namespace
