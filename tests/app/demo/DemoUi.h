#pragma once
// The demo's start panel as an engine UI tree: the level caption and bar, the money pill, the
// settings and sound buttons, the tap hint with its swaying hand, the two upgrade buttons (one
// affordable, one not) and a radial unlock meter.
#include "engine/core/Runtime.h"

namespace app {

// Builds the panel into the run's active scene. `pressedButton` (0 none, 1 or 2) holds that
// upgrade button down.
void buildDemoUi(engine::Runtime& rt, int pressedButton = 0);

}  // namespace app
