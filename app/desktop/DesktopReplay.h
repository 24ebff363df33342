#pragma once
// `jellypress --replay FILE`: plays a replay in the window at the speed it was played, then prints
// the replay's end line. `--until FRAME` stops there; a script (when given) then drives the game as
// the replay left it, else the window stays open and the player can play on from there.
#include "app/desktop/DesktopApp.h"

namespace app {

int runDesktopReplay(const DesktopOptions& options);

}  // namespace app
