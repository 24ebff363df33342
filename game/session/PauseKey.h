#pragma once
// The desktop's keys that act on the game: Esc does what a tap on the shown pause button does. A
// press in the window and one played back from a replay both go through `pressKey`, so each is
// kept in the session's replay once and acts the same way, in a window or headless.
#include <string>

namespace engine {
class Runtime;
}

namespace game {

// Clicks the interactable "PauseButton" of the active or surviving scene; false when none is shown.
bool pressShownPauseButton(engine::Runtime& runtime);

// A key with an action of its own ("escape"): kept in the session's replay when one is recorded,
// then acted on. False when it did nothing (no pause button shown, or a key with no action).
bool pressKey(engine::Runtime& runtime, const std::string& name);

}  // namespace game
