// Every game's play HUD at the phone shapes players hold: no button or box covers another and all
// of them stay inside the safe area (a notch on the tall screen).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/presentation/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/session/GameSession.h"

namespace {

struct Shape {
    int width, height;
    engine::ScreenRect safe;  // origin bottom left, y up
};

bool apart(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

bool inside(const engine::ScreenRect& r, const engine::ScreenRect& area) {
    const float slack = 0.5f;
    return r.x >= area.x - slack && r.y >= area.y - slack && r.x + r.width <= area.x + area.width + slack &&
           r.y + r.height <= area.y + area.height + slack;
}

}  // namespace

TEST(HudLayout, NoGamesHudOverlapsOrLeavesTheSafeAreaAtAnyPhoneShape) {
    const char* games[] = {"press", "clicker", "idle", "merge-gates", "merge-runner"};
    const Shape shapes[] = {{1080, 1920, {0, 0, 1080, 1920}},
                            {1080, 2340, {0, 102, 1080, 2340 - 102 - 132}},
                            {1440, 1920, {0, 0, 1440, 1920}}};
    const char* hud[] = {"RetryButton",  "PauseButton", "Collectable",        "Level",
                         "CurrentLevel", "NextLevel",   "CollectableCounter", "EconomyButton"};
    for (const char* game : games)
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(game) + " at " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            game::SessionOptions o;
            o.variant = game;
            o.contentDir = std::string(JP_SOURCE_DIR) + "/content";
            o.width = shape.width, o.height = shape.height;
            game::GameSession session(o);
            std::string error;
            ASSERT_TRUE(session.loadContent(error) && session.boot(error)) << error;
            engine::Runtime& rt = session.runtime();
            rt.service<engine::Screen>()->setSafeArea(shape.safe);
            rt.frames(10);
            engine::SceneObject* panel = rt.activeScene().findPath("//GamePlayPanel");
            ASSERT_NE(panel, nullptr);
            std::vector<std::pair<const char*, engine::ScreenRect>> rects;
            for (const char* name : hud) {
                engine::SceneObject* o = panel->findDescendant(name);
                ASSERT_NE(o, nullptr) << name;
                auto* rect = o->getComponent<engine::RectTransform>();
                ASSERT_NE(rect, nullptr) << name;
                rects.emplace_back(name, rect->screenRect());
                EXPECT_TRUE(inside(rects.back().second, shape.safe)) << name;
            }
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_TRUE(apart(rects[i].second, rects[j].second))
                        << rects[i].first << " and " << rects[j].first;
        }
}
