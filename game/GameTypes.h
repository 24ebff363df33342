#pragma once

namespace game {

// Registers every engine and game type (idempotent).
void registerGameTypes();

}  // namespace game
