/*
 * Builds the start panel as a tree of scene objects. One helper makes an object with a
 * RectTransform laid out from a Place, the image and text helpers put a component on such an
 * object, and the two button helpers combine these into a background, a Button and children.
 * buildDemoUi hangs the parts, with fixed sample texts and amounts, from a panel under a canvas
 * and takes the scene live once the tree is complete.
 */
#include "tests/app/demo/DemoUi.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace app {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

// Sways the tap hint's hand from side to side.
class DemoHandSway : public engine::Component {
  public:
    void onUpdate() override {
        auto* r = object().getComponent<engine::RectTransform>();
        // Unscaled time keeps the hand moving at a time scale of 0. At 3 radians a second one full
        // sway takes about 2.1 seconds and reaches 50 units to each side.
        float t = static_cast<float>(time().unscaledTime());
        if (r) r->setAnchoredPosition({std::sin(t * 3.0f) * 50.0f, r->anchoredPosition().y});
    }
};

// The anchor is a fraction of the parent, so {1, 1} is its top right corner, and position is the
// offset from there. An empty Place means a 100 by 100 box at the parent's centre.
struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

SceneObject* element(engine::Scene& s, const std::string& name, SceneObject* parent, Place p) {
    SceneObject* o = s.createObject(name, parent);
    auto* r = o->addComponent<engine::RectTransform>();
    // Both anchor corners take the same point, so the element does not stretch with its parent and
    // sizeDelta is its plain size.
    r->anchorMin = r->anchorMax = p.anchor;
    r->sizeDelta = p.size;
    r->setAnchoredPosition(p.position);
    return o;
}

engine::Image* image(engine::Scene& s, const std::string& name, SceneObject* parent, Place p,
                     const std::string& picture, Color c = Color::white()) {
    auto* img = element(s, name, parent, p)->addComponent<engine::Image>();
    img->picture = picture, img->color = c;
    return img;
}

engine::TextLabel* text(engine::Scene& s, const std::string& name, SceneObject* parent, Place p,
                        const std::string& t, float size) {
    auto* l = element(s, name, parent, p)->addComponent<engine::TextLabel>();
    l->text = t, l->fontSize = size;
    return l;
}

void iconButton(engine::Scene& s, const std::string& name, SceneObject* parent, Vec2 pos,
                const std::string& icon) {
    SceneObject* b = element(s, name, parent, {{0, 1}, pos, {56, 56}});
    b->addComponent<engine::Image>()->color = {0.55f, 0.6f, 0.95f, 1};
    b->addComponent<engine::Button>();
    image(s, "Icon", b, {{0.5f, 0.5f}, {}, {36, 36}}, icon);
}

void upgradeButton(engine::Scene& s, const std::string& name, SceneObject* parent, float x, Color c,
                   const std::string& icon, const std::string& caption, bool affordable, bool pressed) {
    SceneObject* b = element(s, name, parent, {{0.5f, 0}, {x, 86}, {200, 92}});
    b->addComponent<engine::Image>()->color = c;
    auto* button = b->addComponent<engine::Button>();
    button->interactable = affordable;
    // The press is sent straight to the button with no release after it, so it stays held, as a
    // screenshot needs. It comes after interactable is set.
    if (pressed) button->pointerDown({});
    image(s, "Icon", b, {{0, 0.5f}, {34, 0}, {46, 46}}, icon);
    text(s, "Cost", b, {{0.5f, 0.5f}, {22, 0}, {140, 92}}, caption, 28)->bold = true;
}

}  // namespace

void buildDemoUi(engine::Runtime& rt, int pressedButton) {
    engine::Scene& s = rt.activeScene();
    SceneObject* root = s.createObject("Canvas");
    root->addComponent<engine::Canvas>();
    SceneObject* panel = element(s, "StartPanel", root, {});
    // Spreads the anchors to the corners of the canvas, so that children anchored at {0, 1} or {1,
    // 1} follow the corners of the screen.
    panel->getComponent<engine::RectTransform>()->setAnchors({0, 0}, {1, 1});

    text(s, "LevelText", panel, {{0.5f, 1}, {0, -90}, {540, 60}}, "Level 1", 46)->bold = true;
    image(s, "LevelBarBack", panel, {{0.5f, 1}, {0, -147}, {324, 26}}, {}, {0.25f, 0.25f, 0.35f, 0.35f});
    auto* bar =
        image(s, "LevelBarFill", panel, {{0.5f, 1}, {0, -147}, {324, 26}}, {}, {0.45f, 0.85f, 0.5f, 1});
    // The fill has the same place and size as the back behind it; 0.65 of 324 units shows about
    // 211 of them.
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->setFillAmount(0.65f);

    SceneObject* pill =
        &image(s, "MoneyPill", panel, {{1, 1}, {-110, -40}, {180, 48}}, {}, {0.2f, 0.2f, 0.3f, 0.45f})
             ->object();
    image(s, "Coin", pill, {{0, 0.5f}, {24, 0}, {40, 40}}, "coin");
    text(s, "MoneyText", pill, {{0.5f, 0.5f}, {18, 0}, {128, 48}}, "1.25K", 30);
    iconButton(s, "SettingsButton", panel, {48, -42}, "settings");
    iconButton(s, "SoundButton", panel, {114, -42}, "sound_on");

    text(s, "TapText", panel, {{0.5f, 0.36f}, {0, 30}, {540, 60}}, "TAP TO PLAY", 40);
    image(s, "Hand", panel, {{0.5f, 0.26f}, {0, 45}, {90, 90}}, "hand")
        ->object()
        .addComponent<DemoHandSway>();

    // The centres lie 224 units apart and each button is 200 wide, which leaves a gap of 24. A
    // pressedButton other than 1 or 2 matches neither call.
    upgradeButton(s, "PressUpgrade", panel, -112, {1.0f, 0.62f, 0.45f, 1}, "upgrade_press", "250", true,
                  pressedButton == 1);
    upgradeButton(s, "PowerUpgrade", panel, 112, {0.5f, 0.72f, 1.0f, 1}, "upgrade_power", "900", false,
                  pressedButton == 2);

    SceneObject* unlock =
        &image(s, "Unlock", panel, {{1, 0.55f}, {-58, 38}, {76, 76}}, "circle", {0.2f, 0.2f, 0.3f, 0.35f})
             ->object();
    auto* meter = image(s, "Meter", unlock, {{0.5f, 0.5f}, {}, {76, 76}}, "ring", {1.0f, 0.8f, 0.3f, 1});
    meter->fillMethod = engine::FillMethod::Radial360;
    meter->fillOrigin = 2;
    // 0.4 of a full turn is an arc of 144 degrees.
    meter->setFillAmount(0.4f);
    image(s, "Lock", unlock, {{0.5f, 0.5f}, {}, {44, 44}}, "lock");
    // A scene that is already live, because its caller started it, must not be started again here.
    if (!s.live()) s.goLive();
}

}  // namespace app
