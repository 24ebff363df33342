/*
 * Turns the running scene into the buttons, texts and tagged objects that the bots choose from,
 * and passes their touches back as queued pointer events. Buttons are found through the canvases
 * and a press test at their centre, while scene objects are projected through the main camera and
 * kept when their origin is on the screen and something in their tree is drawn. Buttons, texts and
 * objects are read afresh on each call, so a bot should keep one result while it compares entries.
 */
#include "automation/bots/SceneBotView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "automation/protocol/Probes.h"
#include "automation/protocol/UiActions.h"
#include "automation/targets/TextReader.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace automation {

engine::Vec2 SceneBotView::screenSize() const {
    // Without a screen service the size is zero, and sceneObjects then drops anything that does
    // not project exactly onto the corner.
    if (auto* s = runtime_.service<engine::Screen>())
        return {static_cast<float>(s->width()), static_cast<float>(s->height())};
    return {};
}

std::optional<std::string> SceneBotView::panel() const {
    return panels_ ? panels_->currentPanelType() : std::nullopt;
}

bool SceneBotView::panelIsA(const std::string& typeName) const {
    // With no panel source each type test fails, so a bot takes its path for other panels.
    return panels_ && panels_->isA(typeName);
}

namespace {

// Lower case matters here: the bots search these labels for words such as "gate" or "fight". A
// button reading "Power" with a child label "50" gives "power 50".
std::string lowerLabel(const engine::SceneObject& o) {
    std::string label;
    auto add = [&](const engine::SceneObject& x) {
        if (auto t = readShownText(x)) label += (label.empty() ? "" : " ") + *t;
    };
    add(o);
    // The object's own text was added first; adding it again would double it.
    for (auto* l : o.getComponentsInChildren<engine::TextLabel>())
        if (&l->object() != &o) add(l->object());
    for (char& ch : label) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return label;
}

}  // namespace

// Buttons a finger can reach now: active, on the screen and not covered at their centre.
std::vector<VisibleButton> SceneBotView::buttons() const {
    std::vector<VisibleButton> out;
    for (engine::Canvas* canvas : engine::UiSystem::of(runtime_).canvases())
        for (engine::Button* b : canvas->object().getComponentsInChildren<engine::Button>()) {
            engine::SceneObject& o = b->object();
            auto* rect = o.getComponent<engine::RectTransform>();
            if (!rect) continue;
            engine::Vec2 centre = rect->screenRect().center();
            // A button whose centre resolves to another object, or to none, is left out. The
            // interactable flag is passed on, not filtered, so callers must test it.
            if (pressTargetAt(runtime_, centre) != &o) continue;
            out.push_back({o.path(), centre, b->interactable, lowerLabel(o)});
        }
    // A caller that takes the first match therefore gets the topmost one.
    std::reverse(out.begin(), out.end());  // later canvases and siblings are drawn on top
    return out;
}

std::vector<std::string> SceneBotView::texts() const {
    std::vector<std::string> out;
    // Persistent objects count here too, whereas sceneObjects looks at the active scene alone.
    // Position is not tested, so text outside the view is included.
    for (engine::Scene* scene : {&runtime_.activeScene(), &runtime_.persistentScene()})
        scene->forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto text = readShownText(o)) out.push_back(*text);
        });
    return out;
}

std::optional<engine::Vec2> SceneBotView::screenPoint(const engine::SceneObject& object) const {
    engine::Camera* camera = engine::Camera::main(runtime_);
    if (!camera) return std::nullopt;
    engine::Vec3 p = camera->worldToScreenPoint(object.position());
    // Only points behind the camera are refused; the result may still lie outside the screen.
    if (p.z <= 0) return std::nullopt;
    return engine::Vec2{p.x, p.y};
}

namespace {

// Some enabled renderer in the active part of the tree draws it.
bool drawn(const engine::SceneObject& o) {
    if (!o.activeSelf()) return false;
    for (auto& c : o.components())
        if (auto* r = dynamic_cast<const engine::Renderer*>(c.get()); r && r->enabled() && !r->destroyed())
            return true;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (drawn(*o.child(i))) return true;
    return false;
}

void widenWorldBox(VisibleObject& seen, engine::Vec3 p) {
    seen.worldMin = {std::min(seen.worldMin.x, p.x), std::min(seen.worldMin.y, p.y),
                     std::min(seen.worldMin.z, p.z)};
    seen.worldMax = {std::max(seen.worldMax.x, p.x), std::max(seen.worldMax.y, p.y),
                     std::max(seen.worldMax.z, p.z)};
}

// The world box of the object's own unit mesh (the object's origin when it has none).
void meshBox(const engine::SceneObject& o, VisibleObject& seen) {
    // The origin is the middle of the mesh's corners, so starting from it never makes the box too
    // large.
    seen.worldMin = seen.worldMax = seen.world;
    if (!o.getComponent<engine::Renderer>()) return;
    const engine::Vec3 origin = o.position(), scale = o.lossyScale();
    const engine::Quat turn = o.rotation();
    // An unrotated object at x 2 with scale 3 spans 0.5 to 3.5, which gives LanePlanner a half
    // width of 1.5. A turned one gets the wider box around its corners.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                widenWorldBox(seen, origin + turn * engine::Vec3::scale(scale, {x, y, z}));
}

// The world box of the unit meshes drawn in o's active tree.
void widenDrawnBox(const engine::SceneObject& o, engine::Vec3& lo, engine::Vec3& hi) {
    if (!o.activeSelf()) return;
    if (o.getComponent<engine::Renderer>())
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const engine::Vec3 p = o.transformPoint({x, y, z});
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
                }
    for (std::size_t i = 0; i < o.childCount(); ++i) widenDrawnBox(*o.child(i), lo, hi);
}

// A label exactly `depth` levels below o in its active tree.
const engine::SceneText* labelAtDepth(const engine::SceneObject& o, int depth) {
    if (!o.activeSelf()) return nullptr;
    if (depth == 0) {
        auto* t = o.getComponent<engine::SceneText>();
        return t && !t->destroyed() ? t : nullptr;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (auto* t = labelAtDepth(*o.child(i), depth - 1)) return t;
    return nullptr;
}

// The scene label nearest to the object in its active tree (the object's own, else its children's,
// else theirs, a few levels down): the one a player reads as the object's.
const engine::SceneText* nearestLabel(const engine::SceneObject& root) {
    constexpr int kLevels = 4;
    // Going level by level lets a child's label win over a grandchild's, even one under an earlier
    // child. Depths 0 to 3 are tried.
    for (int depth = 0; depth < kLevels; ++depth)
        if (auto* t = labelAtDepth(root, depth)) return t;
    return nullptr;
}

}  // namespace

std::vector<VisibleObject> SceneBotView::sceneObjects() const {
    std::vector<VisibleObject> out;
    engine::Camera* camera = engine::Camera::main(runtime_);
    if (!camera) return out;
    engine::Vec2 size = screenSize();
    engine::Vec3 across = camera->object().right();
    const engine::ScreenProjection lens = camera->projection();
    runtime_.activeScene().forEachObject([&](engine::SceneObject& o) {
        if (o.tag().empty() || o.tag() == "Untagged" || !o.activeInHierarchy()) return;
        const engine::Vec3 at = o.position();
        engine::Vec3 p = lens.toScreen(at);
        // The origin decides: an object whose mesh reaches into view from outside is dropped.
        // These cheap tests come before the walk through the tree in drawn.
        if (p.z <= 0 || p.x < 0 || p.x > size.x || p.y < 0 || p.y > size.y) return;
        if (!drawn(o)) return;
        VisibleObject seen;
        seen.tag = o.tag();
        seen.screen = {p.x, p.y};
        seen.depth = p.z;
        seen.world = at;
        // One world unit along the camera's right, at the object's own place, measures the local
        // scale. If x moves from 400 to 460, unitPixels is 60, and MergeGateBot matches within 30
        // pixels.
        engine::Vec3 q = lens.toScreen(at + across);
        seen.unitPixels = std::fabs(q.x - p.x);
        meshBox(o, seen);
        // Inverted bounds let the first corner set both ends. A tree without a renderer would
        // leave them so, but drawn has already turned it away.
        engine::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        widenDrawnBox(o, lo, hi);
        const engine::Vec3 middle = lens.toScreen((lo + hi) * 0.5f);
        seen.drawnCenter = {middle.x, middle.y};
        // Without a label the text stays empty, which the merge bots read as version 0 and skip.
        if (auto* label = nearestLabel(o)) {
            seen.label = label->text;
            seen.labelColor = label->color;
        }
        out.push_back(std::move(seen));
    });
    return out;
}

double SceneBotView::gameSeconds() const {
    return runtime_.time().time();
}

// Touches go through the input queue instead of calling a button directly, so a tap needs a down
// and a later up.
void QueueBotInput::down(engine::Vec2 p) {
    runtime_.input().queuePointerDown(p);
}
void QueueBotInput::move(engine::Vec2 p) {
    runtime_.input().queuePointerMove(p);
}
void QueueBotInput::up() {
    runtime_.input().queuePointerUp();
}

}  // namespace automation
