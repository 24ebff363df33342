#pragma once
// Binds the mini-games' runner hooks (RunnerLinks) to the runner's own classes.

namespace game {

// Idempotent: the sheet-arrival event is forwarded once however often this runs.
void bindRunnerLinks();

}  // namespace game
