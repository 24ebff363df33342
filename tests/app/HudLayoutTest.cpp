// Every game's play HUD at the phone shapes players hold: no button or box covers another and all
// of them stay inside the safe area (a notch on the tall screen). A game's own controls (buy and
// merge buttons, its start control) are checked with the shared top bar, and each of them holds
// its parts and its text inside its own face, measured with the font the app draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop/art/FontAtlas.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/session/GameSession.h"
#include "game/ui/PanelManager.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UpgradeButtonController.h"

namespace {

struct Shape {
    int width, height;
    engine::ScreenRect safe;  // origin bottom left, y up
};

struct GameHud {
    const char* game;
    std::vector<const char*> own;  // the game's own controls shown while it is played
};

bool apart(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

bool inside(const engine::ScreenRect& r, const engine::ScreenRect& area) {
    const float slack = 0.5f;
    return r.x >= area.x - slack && r.y >= area.y - slack && r.x + r.width <= area.x + area.width + slack &&
           r.y + r.height <= area.y + area.height + slack;
}

const app::FontAtlas* hudFont() {
    static app::FontAtlas font;
    static bool loaded = [] {
        std::string error;
        return font.load(app::FontAtlas::kDefaultPath, 64, error);
    }();
    return loaded ? &font : nullptr;
}

// Every part of a control lies on its face clear of the others (a coin over its price reads as
// neither), and every label's text fits its box as the app draws it (at the canvas's scale, bold
// drawn twice a little apart).
void expectPartsOnTheFace(const engine::SceneObject& control, const engine::ScreenRect& face) {
    std::vector<std::pair<std::string, engine::ScreenRect>> parts;
    for (const auto& child : control.children()) {
        if (!child->activeSelf()) continue;
        const auto* rect = child->getComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::ScreenRect r = rect->screenRect();
        EXPECT_TRUE(inside(r, face)) << control.name() << "/" << child->name();
        for (const auto& [name, other] : parts)
            EXPECT_TRUE(apart(r, other)) << control.name() << ": " << child->name() << " and " << name;
        parts.emplace_back(child->name(), r);
        const auto* label = child->getComponent<engine::TextLabel>();
        const app::FontAtlas* font = hudFont();
        if (label && font) {
            const float size = label->fontSize * r.height / rect->rect().height;
            const float width = font->width(label->text, size) + (label->bold ? size * 0.035f : 0);
            EXPECT_LE(width, r.width)
                << control.name() << "/" << child->name() << " \"" << label->text << "\"";
        }
        expectPartsOnTheFace(*child, face);
    }
}

// The phone shapes: 9:16, 9:19.5 with a notch and a home bar, 3:4.
const Shape kShapes[] = {{1080, 1920, {0, 0, 1080, 1920}},
                         {1080, 2340, {0, 102, 1080, 2340 - 102 - 132}},
                         {1440, 1920, {0, 0, 1440, 1920}}};

std::string nameOf(const char* game, const Shape& shape) {
    return std::string(game) + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

std::unique_ptr<game::GameSession> bootAt(const char* game, const Shape& shape, const char* scene = "") {
    game::SessionOptions o;
    o.variant = game;
    o.scene = scene;
    o.contentDir = std::string(JP_SOURCE_DIR) + "/content";
    o.width = shape.width, o.height = shape.height;
    auto session = std::make_unique<game::GameSession>(o);
    std::string error;
    if (!session->loadContent(error) || !session->boot(error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    session->runtime().service<engine::Screen>()->setSafeArea(shape.safe);
    session->runtime().frames(10);
    return session;
}

using Boxes = std::vector<std::pair<std::string, engine::ScreenRect>>;

// The box of a named object (shown or hidden: a hidden one keeps its layout), checked to lie in
// the safe area.
void addBox(Boxes& boxes, const engine::SceneObject* o, const std::string& name,
            const engine::ScreenRect& safe) {
    ASSERT_NE(o, nullptr) << name;
    auto* rect = o->getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    boxes.emplace_back(name, rect->screenRect());
    EXPECT_TRUE(inside(boxes.back().second, safe)) << name;
}

void expectApart(const Boxes& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_TRUE(apart(boxes[i].second, boxes[j].second))
                << boxes[i].first << " and " << boxes[j].first;
}

// The upgrade buttons a game shows with its level-completed panel, each holding its parts.
void addUpgradeButtonsOnTheResult(game::GameSession& session, Boxes& boxes, const Shape& shape) {
    for (const auto* button :
         session.runtime().activeScene().findComponents<game::UpgradeButtonController>(true)) {
        if (!button->isSelected(game::Panel::SidePanels::levelCompletedPanel)) continue;
        addBox(boxes, &button->object(), button->object().name(), shape.safe);
        expectPartsOnTheFace(button->object(), boxes.back().second);
    }
}

// Where a thing standing in the scene shows: the box around its meshes' unit boxes and its labels
// (a line tall, facing the camera), through the main camera.
engine::ScreenRect shownBox(const engine::SceneObject& thing, const engine::Camera& camera) {
    float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
    auto add = [&](engine::Vec3 world) {
        const engine::Vec3 p = camera.worldToScreenPoint(world);
        lx = std::min(lx, p.x), ly = std::min(ly, p.y), hx = std::max(hx, p.x), hy = std::max(hy, p.y);
    };
    const engine::Vec3 up = camera.object().up();
    std::function<void(const engine::SceneObject&)> walk = [&](const engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        if (o.getComponent<engine::Renderer>())
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) add(o.transformPoint({x, y, z}));
        if (const auto* label = o.getComponent<engine::SceneText>())
            for (float half : {-0.5f, 0.5f})
                add(o.position() + up * (half * label->fontSize * o.lossyScale().y));
        for (const auto& child : o.children()) walk(*child);
    };
    walk(thing);
    return {lx, ly, hx - lx, hy - ly};
}

const char* const kGames[] = {"press", "clicker", "idle", "merge-gates", "merge-runner"};

// Starts the level from the start panel as a tap would; the game-play panel.
engine::SceneObject* startPlaying(game::GameSession& session) {
    auto* start = game::PanelManager::GetPanel<game::StartPanel>();
    if (!start) return nullptr;
    start->StartGameButtonClicked();
    session.runtime().frames(10);
    return session.runtime().activeScene().findPath("//GamePlayPanel");
}

}  // namespace

TEST(HudLayout, NoGamesHudOverlapsOrLeavesTheSafeAreaAtAnyPhoneShape) {
    const GameHud games[] = {{"press", {}},
                             {"clicker", {"AddBallButton", "MergeButton"}},
                             {"idle", {}},
                             {"merge-gates", {"GateButton", "StartButton"}},
                             {"merge-runner", {"WeaponButton", "MetalButton", "StartButton"}}};
    const char* hud[] = {"RetryButton",  "PauseButton", "Collectable",        "Level",
                         "CurrentLevel", "NextLevel",   "CollectableCounter", "EconomyButton"};
    for (const GameHud& game : games)
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(nameOf(game.game, shape));
            auto session = bootAt(game.game, shape);
            if (!session) continue;
            engine::Runtime& rt = session->runtime();
            engine::SceneObject* panel = startPlaying(*session);
            ASSERT_NE(panel, nullptr);
            Boxes boxes;
            // The top bar's boxes are checked shown or hidden (a game hides some of them);
            // a game's own controls must be on screen while it is played.
            for (const char* name : hud) addBox(boxes, panel->findDescendant(name), name, shape.safe);
            for (const char* name : game.own) {
                const engine::SceneObject* control = rt.activeScene().findPath(std::string("//") + name);
                addBox(boxes, control, name, shape.safe);
                if (!control) continue;
                EXPECT_TRUE(control->activeInHierarchy()) << name;
                expectPartsOnTheFace(*control, boxes.back().second);
            }
            expectApart(boxes);
        }
}

// A result or pause card, its button and the money box above it stay clear of each other, so
// the button never covers what the card says on a short screen; the upgrade buttons a game shows
// with its level-completed card keep clear of them too.
TEST(HudLayout, CardsOfEveryGameKeepClearOfTheirButtons) {
    const std::vector<const char*> cards[] = {{"LevelCompletedPanel", "Card", "NextButton", "Collectable"},
                                              {"GameOverPanel", "Card", "RestartButton", "Collectable"},
                                              {"PausePanel", "Card", "ContinueButton"},
                                              {"SettingsPanel", "Card", "CloseButton"}};
    for (const char* game : kGames)
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(nameOf(game, shape));
            auto session = bootAt(game, shape);
            if (!session) continue;
            for (const auto& card : cards) {
                const engine::SceneObject* panel =
                    session->runtime().activeScene().findPath(std::string("//") + card[0]);
                ASSERT_NE(panel, nullptr) << card[0];
                Boxes boxes;
                for (std::size_t i = 1; i < card.size(); ++i)
                    addBox(boxes, panel->findChild(card[i]), std::string(card[0]) + "/" + card[i],
                           shape.safe);
                if (std::string(card[0]) == "LevelCompletedPanel")
                    addUpgradeButtonsOnTheResult(*session, boxes, shape);
                expectApart(boxes);
            }
        }
}

// A game that hides one of the top bar's corner buttons leaves no empty slot in the corner: the
// ones it shows come first from the left.
TEST(HudLayout, AHiddenCornerButtonLeavesNoGapBeforeTheShownOnes) {
    for (const char* game : kGames) {
        SCOPED_TRACE(game);
        auto session = bootAt(game, kShapes[0]);
        if (!session) continue;
        engine::SceneObject* panel = startPlaying(*session);
        ASSERT_NE(panel, nullptr);
        float shownLeft = 1e9f, hiddenLeft = 1e9f;
        for (const char* name : {"RetryButton", "PauseButton"}) {
            const engine::SceneObject* button = panel->findDescendant(name);
            ASSERT_NE(button, nullptr) << name;
            const float x = button->getComponent<engine::RectTransform>()->screenRect().x;
            float& left = button->activeInHierarchy() ? shownLeft : hiddenLeft;
            left = std::min(left, x);
        }
        EXPECT_LT(shownLeft, hiddenLeft);
    }
}

// A merge-gate level's wave shows whole before the fight, every crate with its hit points between
// the top bar and the buy buttons, so none passes behind the HUD on its way to the line.
TEST(HudLayout, AMergeGateWaveShowsWholeBetweenTheTopBarAndTheButtons) {
    const char* hud[] = {"RetryButton", "PauseButton", "Collectable", "Level", "CurrentLevel", "NextLevel"};
    for (const char* level : {"Level 1", "Level 2", "Level 3"})
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(nameOf(level, shape));
            auto session = bootAt("merge-gates", shape, level);
            if (!session) continue;
            engine::SceneObject* panel = startPlaying(*session);
            ASSERT_NE(panel, nullptr);
            engine::Runtime& rt = session->runtime();
            float below = shape.safe.y + shape.safe.height, above = shape.safe.y;
            for (const char* name : hud) {
                const engine::SceneObject* o = panel->findDescendant(name);
                ASSERT_NE(o, nullptr) << name;
                if (o->activeInHierarchy())
                    below = std::min(below, o->getComponent<engine::RectTransform>()->screenRect().y);
            }
            for (const char* name : {"GateButton", "StartButton"}) {
                const engine::SceneObject* button = rt.activeScene().findPath(std::string("//") + name);
                ASSERT_NE(button, nullptr) << name;
                const engine::ScreenRect r = button->getComponent<engine::RectTransform>()->screenRect();
                above = std::max(above, r.y + r.height);
            }
            const engine::Camera* camera = engine::Camera::main(rt);
            const engine::SceneObject* wave = rt.activeScene().findPath("Wave");
            ASSERT_TRUE(camera && wave);
            ASSERT_GT(wave->childCount(), 0u);
            for (const auto& crate : wave->children()) {
                const engine::ScreenRect r = shownBox(*crate, *camera);
                EXPECT_TRUE(r.y >= above && r.y + r.height <= below && r.x >= 0 &&
                            r.x + r.width <= shape.width)
                    << crate->name() << " shows at " << r.x << "," << r.y << " " << r.width << "x" << r.height
                    << ", not between " << above << " and " << below;
            }
        }
}
