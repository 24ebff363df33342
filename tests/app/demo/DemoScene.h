#pragma once
// A press-runner level built in code, for the window, the screenshot smoke test and the render
// benchmark while no game session is plugged in: a track with side walls, the pressing machine, a
// pair of gates, jelly cubes with labels and wobble, a conveyor band with sheets, plane slots with
// paint, cookies, a ring and a particle burst. Its start panel is in DemoUi.
#include "engine/core/Runtime.h"

namespace app {

// Builds the demo into the run's active scene (the run needs no content). `heavy` adds many more
// cubes, planes and labels for the render benchmark.
void buildDemoScene(engine::Runtime& rt, bool heavy = false);

}  // namespace app
