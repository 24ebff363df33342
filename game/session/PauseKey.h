#pragma once
// The desktop's Esc key: it does what a tap on the shown pause button does. Kept here so that a
// replay of a windowed session presses it the same way headless.
namespace engine {
class Runtime;
}

namespace game {

// Clicks the interactable "PauseButton" of the active or surviving scene; false when none is shown.
bool pressShownPauseButton(engine::Runtime& runtime);

}  // namespace game
