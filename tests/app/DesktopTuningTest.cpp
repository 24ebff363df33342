// The tuning page in the desktop game: the window's mouse and keyboard events (SDL text input)
// reach its input fields, so a tester edits a value by clicking a row and typing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "app/desktop/platform/DesktopInput.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Variables.h"
#include "game/session/GameSession.h"

namespace {

constexpr int kW = 1080, kH = 1920;

// Boots a whole game session with developer options on and feeds it hand-made SDL events through
// DesktopInput, so no real window is needed.
class DesktopTuningTest : public ::testing::Test {
  protected:
    DesktopTuningTest() : session_(options()), input_(session_.runtime(), {}) {
        // Both size pairs are equal, so a click's window coordinates match the screen's pixels.
        input_.setSizes(kW, kH, kW, kH);
        std::string error;
        // boot runs only if the content loaded, and error holds the message of whichever step
        // failed.
        EXPECT_TRUE(session_.loadContent(error) && session_.boot(error)) << error;
        rt().frames(10);
    }
    static game::SessionOptions options() {
        game::SessionOptions o;
        o.contentDir = std::string(JP_SOURCE_DIR) + "/content";
        o.developer = true;
        o.width = kW, o.height = kH;
        return o;
    }
    engine::Runtime& rt() { return session_.runtime(); }
    engine::SceneObject* find(const std::string& path) { return rt().activeScene().findPath(path); }

    // A left click at the centre of an object's rectangle, as the window reports it (y down).
    void clickOn(const std::string& path) {
        engine::SceneObject* o = find(path);
        // This ends clickOn only; the calling test carries on after the failure.
        ASSERT_NE(o, nullptr) << path;
        engine::Vec2 c = o->getComponent<engine::RectTransform>()->screenRect().center();
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(c.x);
            // Screen rectangles have y up and SDL has y down: a centre at 1500 is sent as 1920 -
            // 1500 = 420.
            e.button.y = static_cast<Sint32>(static_cast<float>(kH) - c.y);
            input_.handle(e);
            // Running a frame after each event puts press and release in separate frames.
            rt().frame();
        }
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        input_.handle(e);
    }
    void typeText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer, so the zeroed last byte still ends the
        // string.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        input_.handle(e);
    }

    // Declared before input_, which is constructed from this session's runtime.
    game::GameSession session_;
    app::DesktopInput input_;
};

TEST_F(DesktopTuningTest, ClickingARowAndTypingEditsTheValue) {
    clickOn("//DeveloperPageButton");
    clickOn("//DeveloperPage/List/playerSpeed");
    clickOn("//Editor/Rows/Value/Field");
    auto* field = find("//Editor/Rows/Value/Field")->getComponent<engine::InputField>();
    ASSERT_TRUE(field->focused());
    // The length is read once, before any deletion, so one backspace is sent per character shown
    // at the start.
    for (std::size_t i = field->text().size(); i > 0; --i) key(SDLK_BACKSPACE);  // the shown value
    // Two separate events must append to give 16, not replace each other.
    typeText("1");
    typeText("6");
    key(SDLK_RETURN);
    rt().frame();
    clickOn("//Editor/SaveButton");
    std::string error;
    // Reads the variable itself, not the field's text, to prove the edit reached the game's data.
    auto speed = std::dynamic_pointer_cast<game::FloatVariable>(
        session_.findAsset("playerSpeed", typeid(game::FloatVariable), error));
    ASSERT_TRUE(speed) << error;
    EXPECT_EQ(speed->Value, 16);
    EXPECT_FALSE(find("//Editor")->activeSelf());
}

}  // namespace
