// Every game's play HUD at the phone shapes players hold: no button or box covers another and all
// of them stay inside the safe area (a notch on the tall screen). A game's own controls (buy and
// merge buttons, its start control) are checked with the shared top bar, and each of them holds
// its parts and its text inside its own face, measured with the font the app draws with.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/desktop/art/FontAtlas.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/session/GameSession.h"
#include "game/ui/PanelManager.h"
#include "game/ui/StartPanel.h"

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

}  // namespace

TEST(HudLayout, NoGamesHudOverlapsOrLeavesTheSafeAreaAtAnyPhoneShape) {
    const GameHud games[] = {{"press", {}},
                             {"clicker", {"AddBallButton", "MergeButton"}},
                             {"idle", {}},
                             {"merge-gates", {"GateButton", "StartButton"}},
                             {"merge-runner", {"WeaponButton", "MetalButton", "StartButton"}}};
    const Shape shapes[] = {{1080, 1920, {0, 0, 1080, 1920}},
                            {1080, 2340, {0, 102, 1080, 2340 - 102 - 132}},
                            {1440, 1920, {0, 0, 1440, 1920}}};
    const char* hud[] = {"RetryButton",  "PauseButton", "Collectable",        "Level",
                         "CurrentLevel", "NextLevel",   "CollectableCounter", "EconomyButton"};
    for (const GameHud& game : games)
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(game.game) + " at " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            game::SessionOptions o;
            o.variant = game.game;
            o.contentDir = std::string(JP_SOURCE_DIR) + "/content";
            o.width = shape.width, o.height = shape.height;
            game::GameSession session(o);
            std::string error;
            ASSERT_TRUE(session.loadContent(error) && session.boot(error)) << error;
            engine::Runtime& rt = session.runtime();
            rt.service<engine::Screen>()->setSafeArea(shape.safe);
            rt.frames(10);
            auto* start = game::PanelManager::GetPanel<game::StartPanel>();
            ASSERT_NE(start, nullptr);
            start->StartGameButtonClicked();
            rt.frames(10);
            engine::SceneObject* panel = rt.activeScene().findPath("//GamePlayPanel");
            ASSERT_NE(panel, nullptr);
            std::vector<std::pair<std::string, engine::ScreenRect>> rects;
            // The top bar's boxes are checked shown or hidden (a game hides some of them);
            // a game's own controls must be on screen while it is played.
            auto box = [&](const engine::SceneObject* o, const std::string& name) {
                ASSERT_NE(o, nullptr) << name;
                auto* rect = o->getComponent<engine::RectTransform>();
                ASSERT_NE(rect, nullptr) << name;
                rects.emplace_back(name, rect->screenRect());
                EXPECT_TRUE(inside(rects.back().second, shape.safe)) << name;
            };
            for (const char* name : hud) box(panel->findDescendant(name), name);
            for (const char* name : game.own) {
                const engine::SceneObject* control = rt.activeScene().findPath(std::string("//") + name);
                box(control, name);
                if (!control) continue;
                EXPECT_TRUE(control->activeInHierarchy()) << name;
                expectPartsOnTheFace(*control, rects.back().second);
            }
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_TRUE(apart(rects[i].second, rects[j].second))
                        << rects[i].first << " and " << rects[j].first;
        }
}
