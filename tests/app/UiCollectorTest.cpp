/*
 * Builds small canvas scenes in a bare engine runtime, turns them into a list of draw commands and
 * checks what the commands say about place, fill, text, tint, caret and clipping. The fixture owns
 * the runtime and the canvas; a test hangs elements on the canvas, then collects at a chosen time.
 * The first collect also makes the scene live, so a test that needs a live scene must collect once
 * before it goes on.
 */
#include "app/desktop/render/UiCollector.h"

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"

using namespace app;
using engine::SceneObject;
using engine::Vec2;

namespace {

// A 1000x2000 screen with one canvas; elements are placed by centre and size in pixels.
struct UiCollectorTest : ::testing::Test {
    engine::Runtime rt;
    SceneObject* canvas = nullptr;

    UiCollectorTest() {
        engine::registerEngineTypes();
        rt.emplaceService<engine::Screen>(1000, 2000);
        canvas = rt.activeScene().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }
    // Offsets count from the middle of the parent: {0, 0} with size {200, 200} on the canvas
    // becomes the rect 400, 900, 200, 200, from 500 - 100 and 1000 - 100.
    SceneObject* element(SceneObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject* o = rt.activeScene().createObject(name, parent);
        auto* r = o->addComponent<engine::RectTransform>();
        r->sizeDelta = size;
        r->setAnchoredPosition(centre);
        return o;
    }
    UiDrawList collect(double time = 0.1) {
        // A test may collect several times: the scene goes live once, while the collector and the
        // list are new on each call.
        if (!rt.activeScene().live()) rt.activeScene().goLive();
        UiDrawList list;
        UiCollector().collect(rt, list, time);
        return list;
    }
};

TEST_F(UiCollectorTest, ImagesLabelsAndButtonsDrawInTreeOrderWithTheirLooks) {
    SceneObject* meter = element(canvas, "Meter", {0, 0}, {200, 200});
    auto* img = meter->addComponent<engine::Image>();
    img->picture = "ring", img->fillMethod = engine::FillMethod::Radial360;
    img->fillOrigin = 3, img->fillClockwise = false;
    img->setFillAmount(0.3f);
    SceneObject* caption = element(meter, "Caption", {0, 0}, {200, 50});
    caption->setLocalScale({2, 2, 1});
    auto* label = caption->addComponent<engine::TextLabel>();
    label->text = "Go", label->fontSize = 20, label->alignment = engine::TextAlignment::TopRight;

    SceneObject* locked = element(canvas, "Locked", {0, -300}, {100, 100});
    auto* lockedImg = locked->addComponent<engine::Image>();
    // Red and green differ here (1 and 0.2), so equal channels in the command show that the tint
    // was greyed.
    lockedImg->picture = "lock", lockedImg->color = {1, 0.2f, 0.2f, 1};
    locked->addComponent<engine::Button>()->interactable = false;

    SceneObject* hidden = element(canvas, "Hidden", {0, 300}, {100, 100});
    hidden->addComponent<engine::Image>();
    hidden->setActive(false);
    element(canvas, "Off", {0, 400}, {100, 100})->addComponent<engine::Image>()->setEnabled(false);

    // Caption is a child of Meter, so it comes before Meter's sibling Locked: the order is ring,
    // text, lock.
    UiDrawList list = collect();
    ASSERT_EQ(list.size(), 3u) << "the inactive object and the disabled image draw nothing";
    const UiCommand& m = list.commands()[0];
    EXPECT_EQ(m.rect, (engine::ScreenRect{400, 900, 200, 200}));
    EXPECT_EQ(m.fill, UiFill::Radial360);
    EXPECT_FLOAT_EQ(m.fillAmount, 0.3f);
    EXPECT_EQ(m.fillOrigin, 3);
    EXPECT_FALSE(m.fillClockwise);

    const UiCommand& t = list.commands()[1];
    EXPECT_EQ(t.kind, UiCommand::Kind::Text);
    EXPECT_EQ(t.align, UiAlign::Right);
    EXPECT_EQ(t.valign, UiVAlign::Top);
    EXPECT_FLOAT_EQ(t.fontSize, 40) << "the label's scale scales its text";

    const UiCommand& b = list.commands()[2];
    EXPECT_FLOAT_EQ(b.color.r, b.color.g) << "a button that cannot be pressed is grey";
    EXPECT_FLOAT_EQ(b.color.a, 1.0f) << "greyed, not see-through";
}

TEST_F(UiCollectorTest, FocusedFieldBlinksItsCaretAndAClippingListCutsItsChildren) {
    SceneObject* fieldObject = element(canvas, "Field", {0, 500}, {400, 80});
    fieldObject->addComponent<engine::Image>();
    auto* field = fieldObject->addComponent<engine::InputField>();
    auto* text = element(fieldObject, "Text", {0, 0}, {380, 80})->addComponent<engine::TextLabel>();
    field->textComponent = text;

    SceneObject* listObject = element(canvas, "List", {0, -200}, {300, 400});
    listObject->addComponent<engine::Image>();
    listObject->addComponent<engine::ScrollList>();
    for (int i = 0; i < 6; ++i)
        element(listObject, "Row", {0, 0}, {300, 100})->addComponent<engine::Image>()->picture = "star";

    // The result is dropped: this call makes the scene live before the field takes focus.
    collect();
    field->focus();
    // The two times fall in opposite phases of the blink; nothing else in the scene is changed
    // between the calls.
    UiDrawList on = collect(0.1), off = collect(0.6);
    auto caretOf = [](const UiDrawList& l) {
        for (const UiCommand& c : l.commands())
            if (c.kind == UiCommand::Kind::Text) return c.caret;
        ADD_FAILURE() << "an empty focused field still draws its caret line";
        return false;
    };
    EXPECT_TRUE(caretOf(on));
    EXPECT_FALSE(caretOf(off));

    // The list is centred at 500, 800, so its 300 x 400 box starts at 500 - 150 and 800 - 200.
    engine::ScreenRect viewport{350, 600, 300, 400};
    int rows = 0;
    for (const UiCommand& c : on.commands()) {
        if (c.picture != "star") {
            EXPECT_FALSE(c.clipped) << "the list itself and what lies outside it are not clipped";
            continue;
        }
        ++rows;
        EXPECT_TRUE(c.clipped);
        EXPECT_EQ(c.clip, viewport);
    }
    // Without this count the loop would also pass if the rows were missing from the list.
    EXPECT_EQ(rows, 6);
}

}  // namespace
